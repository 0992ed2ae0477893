/*
 * Passes lines to the attached sink, numbering the information lines first.
 */
#include "platform/Sinks.h"

#include <cstdio>

void debugWrite(TDebugSink* debug, TColor color, const QString& text) {
  if (debug) debug->writeLine(color, text);
}

void infoWriteColored(TInfoSink* info, TColor color, const QString& text) {
#ifdef PLEXA_DEBUG_OUTPUT
  std::fprintf(stderr, "%s\n\r", text.toLocal8Bit().constData());
#endif
  if (!info) return;
  // The number is the line count before appending, right-aligned in six places: with 12 lines
  // present, "    12 - ".
  info->appendLine(color, QStringLiteral("%1 - ").arg(info->lineCount(), 6) + text);
}

void infoWrite(TInfoSink* info, const QString& text) {
  infoWriteColored(info, info ? info->textColor() : clBlack, text);
}
