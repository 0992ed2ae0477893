#pragma once
// Debug and information windows for the tests: they keep every line, with its colour, in memory.

#include <QString>
#include <QStringList>

#include <vector>

#include "platform/Sinks.h"

struct TSinkLine {
  TColor color;
  QString text;
};

class TTestDebugSink : public TDebugSink {
 public:
  void writeLine(TColor color, const QString& text) override;

  const std::vector<TSinkLine>& lines() const { return m_lines; }
  QStringList texts() const;
  // True when some line contains the part.
  bool containsText(const QString& part) const;
  void clear() { m_lines.clear(); }

 private:
  std::vector<TSinkLine> m_lines;
};

class TTestInfoSink : public TInfoSink {
 public:
  explicit TTestInfoSink(TColor textColor = clBlack) : m_textColor(textColor) {}

  void appendLine(TColor color, const QString& text) override;
  int lineCount() const override { return static_cast<int>(m_lines.size()); }
  TColor textColor() const override { return m_textColor; }
  void setTextColor(TColor c) { m_textColor = c; }

  const std::vector<TSinkLine>& lines() const { return m_lines; }
  // The lines as written, numbering included ("     0 - TGDraw 0000ABCD").
  QStringList texts() const;
  // The lines without their "%6d - " numbering.
  QStringList plainTexts() const;
  void clear() { m_lines.clear(); }

 private:
  TColor m_textColor;
  std::vector<TSinkLine> m_lines;
};
