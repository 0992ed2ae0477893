#include "document/fig/FigInput.h"

#include "document/fig/FigCodec.h"
#include "document/fig/FigNumbers.h"

const char* const kInvalidNumericInput = "Invalid numeric input";

QByteArray TFigInput::readCode() {
  const qsizetype start = m_pos;
  const qsizetype size = m_data.size();
  while (m_pos < size && m_pos - start < 6 && !isLineEnd(m_data[m_pos])) ++m_pos;
  return m_data.mid(start, m_pos - start);
}

std::pair<const char*, const char*> TFigInput::nextToken() {
  const char* data = m_data.constData();
  const qsizetype size = m_data.size();
  bool afterCR = false;
  while (m_pos < size && static_cast<unsigned char>(data[m_pos]) <= ' ') {
    const char c = data[m_pos++];
    if (c == '\r' || (c == '\n' && !afterCR)) ++m_line;
    afterCR = c == '\r';
  }
  const qsizetype start = m_pos;
  while (m_pos < size && static_cast<unsigned char>(data[m_pos]) > ' ') ++m_pos;
  return {data + start, data + m_pos};
}

int TFigInput::readInt() {
  const auto [b, e] = nextToken();
  if (const auto v = parseFigInt(b, e)) return *v;
  throw TFigReadError(kInvalidNumericInput);
}

double TFigInput::readReal() {
  const auto [b, e] = nextToken();
  if (const auto v = parseFigReal(b, e)) return *v;
  throw TFigReadError(kInvalidNumericInput);
}

QString TFigInput::readText() {
  const qsizetype start = m_pos;
  const qsizetype size = m_data.size();
  while (m_pos < size && !isLineEnd(m_data[m_pos])) ++m_pos;
  return decodeCp1252(m_data.constData() + start, m_pos - start);
}

QString TFigInput::readChars(int n) {
  const qsizetype start = m_pos;
  const qsizetype size = m_data.size();
  while (m_pos < size && m_pos - start < n && !isLineEnd(m_data[m_pos])) ++m_pos;
  return decodeCp1252(m_data.constData() + start, m_pos - start);
}

void TFigInput::skipLine() {
  const qsizetype size = m_data.size();
  while (m_pos < size && !isLineEnd(m_data[m_pos])) ++m_pos;
  if (m_pos >= size) return;
  ++m_line;
  if (m_data[m_pos] == '\r') ++m_pos;
  else {
    ++m_pos;  // '\n'
    return;
  }
  if (m_pos < size && m_data[m_pos] == '\n') ++m_pos;
}

QByteArray TFigInput::readRawLine() {
  const qsizetype start = m_pos;
  const qsizetype size = m_data.size();
  while (m_pos < size && !isLineEnd(m_data[m_pos])) ++m_pos;
  QByteArray line = m_data.mid(start, m_pos - start);
  skipLine();
  return line;
}

QString trimmedField(const QString& text) {
  qsizetype b = 0;
  qsizetype e = text.size();
  while (b < e && text.at(b).unicode() <= ' ') ++b;
  while (e > b && text.at(e - 1).unicode() <= ' ') --e;
  return text.mid(b, e - b);
}
