#pragma once
// The debug and information writers. Drawables hold a TDebugSink (their `debug` window) and
// are handed a TInfoSink for their info dumps; with none attached nothing is written.

#include <QString>

#include "platform/Types.h"

class TDebugSink {
 public:
  virtual ~TDebugSink() = default;
  // Appends one line in the given colour.
  virtual void writeLine(TColor color, const QString& text) = 0;
};

class TInfoSink {
 public:
  virtual ~TInfoSink() = default;
  // Appends one line (already numbered by infoWrite) in the given colour.
  virtual void appendLine(TColor color, const QString& text) = 0;
  virtual int lineCount() const = 0;
  // The colour of plain lines; the window lets the user choose it.
  virtual TColor textColor() const { return clBlack; }
};

// Writes text as a new line in the given colour; nothing without a sink.
void debugWrite(TDebugSink* debug, TColor color, const QString& text);
// Writes text as a numbered line ("%6d - text"), in the sink's text colour or the given one.
// The text also goes to the debugger output (standard error when PLEXA_DEBUG_OUTPUT is built in).
void infoWrite(TInfoSink* info, const QString& text);
void infoWriteColored(TInfoSink* info, TColor color, const QString& text);
