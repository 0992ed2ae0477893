#include "document/plo/PloInput.h"

#include <algorithm>
#include <cstring>

#include "document/fig/FigNumbers.h"
#include "platform/CodePage.h"
#include "platform/Progress.h"

namespace {
constexpr qsizetype kChunk = 64 * 1024;
}  // namespace

bool TPloInput::fill() {
  if (m_deviceAtEnd) return false;
  // What is left of the buffer moves to its front, and the buffer keeps room for a chunk: a
  // line longer than the buffer doubles it, so that a huge line costs no more than its length.
  const qsizetype left = m_end - m_pos;
  if (m_pos > 0) {
    std::memmove(m_buffer.data(), m_buffer.constData() + m_pos, std::size_t(left));
    m_pos = 0;
    m_end = left;
  }
  if (m_buffer.size() < m_end + kChunk) m_buffer.resize(std::max(2 * m_buffer.size(), m_end + kChunk));
  const qint64 got = m_device.read(m_buffer.data() + m_end, m_buffer.size() - m_end);
  if (got < 0) {
    // The part of a line before the failure is no line: it goes too.
    m_deviceAtEnd = true;
    m_pos = m_end = 0;
    throw TPloReadError(m_device.errorString().toStdString());
  }
  if (got == 0) {
    m_deviceAtEnd = true;
    return false;
  }
  m_end += qsizetype(got);
  m_taken += got;
  return true;
}

bool TPloInput::readLine(QByteArrayView& line) {
  if (m_meter && !m_meter->advanceTo(bytesConsumed())) throw TPloCancelled{};
  qsizetype scanned = 0;  // bytes after m_pos already known to hold no line end
  for (;;) {
    const char* data = m_buffer.constData();
    qsizetype i = m_pos + scanned;
    while (i < m_end && data[i] != '\n' && data[i] != '\r') ++i;
    if (i < m_end) {
      // A CR at the end of the buffer may be the first half of a CR LF.
      if (data[i] == '\r' && i + 1 == m_end && !m_deviceAtEnd) {
        scanned = i - m_pos;
        fill();
        continue;
      }
      line = QByteArrayView(data + m_pos, i - m_pos);
      m_pos = i + 1;
      if (data[i] == '\r' && m_pos < m_end && data[m_pos] == '\n') ++m_pos;
      return true;
    }
    scanned = m_end - m_pos;
    if (!fill()) {
      if (m_end == m_pos) return false;
      line = QByteArrayView(m_buffer.constData() + m_pos, m_end - m_pos);
      m_pos = m_end;
      return true;
    }
  }
}

QByteArrayView ploTrimmed(QByteArrayView text) {
  qsizetype b = 0;
  qsizetype e = text.size();
  while (b < e && isPloBlank(text[b])) ++b;
  while (e > b && isPloBlank(text[e - 1])) --e;
  return text.sliced(b, e - b);
}

QByteArrayView ploNextToken(QByteArrayView text, qsizetype& from) {
  qsizetype i = from;
  const qsizetype n = text.size();
  while (i < n && isPloBlank(text[i])) ++i;
  const qsizetype start = i;
  while (i < n && !isPloBlank(text[i])) ++i;
  from = i;
  return text.sliced(start, i - start);
}

std::optional<int> ploInt(QByteArrayView token) {
  return parseFigInt(token.data(), token.data() + token.size());
}

std::optional<double> ploReal(QByteArrayView token) {
  return parseFigReal(token.data(), token.data() + token.size());
}

QByteArrayView ploHeaderField(QByteArrayView line, int i) {
  const qsizetype start = qsizetype(4) * (i - 1);
  if (i < 1 || start >= line.size()) return {};
  return ploTrimmed(line.sliced(start, std::min<qsizetype>(4, line.size() - start)));
}

bool isPloCurveHeader(QByteArrayView line) {
  if (line.size() < 29) return false;
  for (int i = 1; i <= 7; ++i) {
    const QByteArrayView field = ploHeaderField(line, i);
    if (!field.isEmpty() && !ploInt(field)) return false;
  }
  const QByteArrayView name = ploTrimmed(line.sliced(28));
  return !name.isEmpty() && name.front() == '\'';
}

QString ploText(QByteArrayView bytes) { return ploTrimmedText(decodeCp1252(bytes.data(), bytes.size())); }

QString ploTrimmedText(const QString& text) {
  auto blank = [](QChar c) { return c.unicode() <= ' ' || c.isSpace(); };
  qsizetype b = 0;
  qsizetype e = text.size();
  while (b < e && blank(text.at(b))) ++b;
  while (e > b && blank(text.at(e - 1))) --e;
  return text.mid(b, e - b);
}

QString ploUnquoted(QByteArrayView text) {
  QByteArray bytes = ploTrimmed(text).toByteArray();
  if (bytes.startsWith('\'')) bytes.remove(0, 1);
  if (bytes.endsWith('\'')) bytes.chop(1);
  bytes.replace('~', '\'');
  return ploText(bytes);
}
