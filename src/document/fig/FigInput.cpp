#include "document/fig/FigInput.h"

#include <QIODevice>

#include <cstring>
#include <limits>

#include "document/fig/FigCodec.h"
#include "document/fig/FigNumbers.h"

const char* const kInvalidNumericInput = "Invalid numeric input";

namespace {
constexpr qsizetype kNoLimit = std::numeric_limits<qsizetype>::max();

bool aboveBlank(char c) { return static_cast<unsigned char>(c) > ' '; }
}  // namespace

TFigInput::TFigInput(QByteArray data) : m_owned(std::move(data)) {
  // Const access only: the bytes are shared with the caller, never copied.
  m_data = std::as_const(m_owned).constData();
  m_size = m_owned.size();
}

TFigInput::TFigInput(QIODevice& device, qsizetype bufferSize)
    : m_device(&device), m_buffer(std::make_unique<char[]>(static_cast<std::size_t>(std::max<qsizetype>(1, bufferSize)))),
      m_capacity(std::max<qsizetype>(1, bufferSize)) {
  m_data = m_buffer.get();
}

TFigInput::~TFigInput() = default;

QByteArrayView TFigInput::start(qsizetype n) {
  if (!m_device) return QByteArrayView(m_data, std::min(n, m_size));
  if (m_base != 0 || m_size != 0 || !m_ahead.isEmpty()) return QByteArrayView(m_ahead);
  m_ahead.resize(n);
  qsizetype got = 0;
  while (got < n) {
    const qint64 k = m_device->read(m_ahead.data() + got, n - got);
    if (k <= 0) break;
    got += static_cast<qsizetype>(k);
  }
  m_ahead.resize(got);
  return QByteArrayView(m_ahead);
}

bool TFigInput::refill() {
  if (!m_device) return false;
  qint64 n = 0;
  if (m_aheadPos < m_ahead.size()) {
    // The bytes read ahead go first, a buffer at a time like the rest.
    n = std::min<qint64>(m_capacity, m_ahead.size() - m_aheadPos);
    std::memcpy(m_buffer.get(), m_ahead.constData() + m_aheadPos, static_cast<std::size_t>(n));
    m_aheadPos += static_cast<qsizetype>(n);
  } else {
    n = m_device->read(m_buffer.get(), m_capacity);
  }
  if (n <= 0) return false;
  m_base += m_size;
  m_size = static_cast<qsizetype>(n);
  m_pos = 0;
  return true;
}

template <class Keep>
QByteArrayView TFigInput::take(Keep keep, qsizetype limit) {
  qsizetype taken = 0;
  qsizetype start = m_pos;
  auto scan = [&] {
    while (m_pos < m_size && taken < limit && keep(m_data[m_pos])) {
      ++m_pos;
      ++taken;
    }
  };
  scan();
  if (m_pos < m_size || taken == limit || !m_device) return QByteArrayView(m_data + start, m_pos - start);
  // The piece runs up to the end of the buffer: it may go on in the next one.
  m_gather.assign(m_data + start, static_cast<std::size_t>(m_pos - start));
  while (taken < limit && refill()) {
    start = m_pos;
    scan();
    m_gather.append(m_data + start, static_cast<std::size_t>(m_pos - start));
    if (m_pos < m_size) break;
  }
  return QByteArrayView(m_gather.data(), static_cast<qsizetype>(m_gather.size()));
}

template <class Keep>
void TFigInput::skip(Keep keep) {
  while (more() && keep(m_data[m_pos])) ++m_pos;
}

bool TFigInput::atEnd() { return !more(); }

QByteArrayView TFigInput::readCode() {
  return take([](char c) { return !isLineEnd(c); }, 6);
}

QByteArrayView TFigInput::nextToken() {
  // The blanks and line ends before the token, counting the lines: a CR LF is one line end.
  bool afterCR = false;
  bool found = false;
  while (!found) {
    while (m_pos < m_size) {
      const char c = m_data[m_pos];
      if (aboveBlank(c)) {
        found = true;
        break;
      }
      ++m_pos;
      if (c == '\r' || (c == '\n' && !afterCR)) ++m_line;
      afterCR = c == '\r';
    }
    if (!found && !refill()) break;
  }
  // Nearly always the token lies in the buffer at hand.
  qsizetype e = m_pos;
  while (e < m_size && aboveBlank(m_data[e])) ++e;
  if (e < m_size || !m_device) {
    const qsizetype b = m_pos;
    m_pos = e;
    return QByteArrayView(m_data + b, e - b);
  }
  return take([](char c) { return aboveBlank(c); }, kNoLimit);
}

int TFigInput::readInt() {
  const QByteArrayView t = nextToken();
  if (const auto v = parseFigInt(t.data(), t.data() + t.size())) return *v;
  throw TFigReadError(kInvalidNumericInput);
}

double TFigInput::readReal() {
  // Most numbers of a file are in the writer's form of 22 characters (23 with a minus) after
  // their blank: taken whole, without looking for the token's end first.
  qsizetype b = m_pos;
  while (b < m_size && m_data[b] == ' ') ++b;
  const qsizetype n = b < m_size && m_data[b] == '-' ? 23 : 22;
  if (b + n < m_size && !aboveBlank(m_data[b + n]) && aboveBlank(m_data[b + n - 1])) {
    if (const auto v = parseFigReal(m_data + b, m_data + b + n)) {
      m_pos = b + n;
      return *v;
    }
  }
  const QByteArrayView t = nextToken();
  if (const auto v = parseFigReal(t.data(), t.data() + t.size())) return *v;
  throw TFigReadError(kInvalidNumericInput);
}

QString TFigInput::readText() {
  const QByteArrayView t = take([](char c) { return !isLineEnd(c); }, kNoLimit);
  return decodeCp1252(t.data(), t.size());
}

QString TFigInput::readChars(int n) {
  const QByteArrayView t = take([](char c) { return !isLineEnd(c); }, std::max(0, n));
  return decodeCp1252(t.data(), t.size());
}

void TFigInput::skipLine() {
  skip([](char c) { return !isLineEnd(c); });
  if (!more()) return;
  ++m_line;
  const char end = m_data[m_pos++];
  if (end == '\r' && more() && m_data[m_pos] == '\n') ++m_pos;
}

QByteArray TFigInput::readRawLine() {
  const QByteArrayView t = take([](char c) { return !isLineEnd(c); }, kNoLimit);
  QByteArray line(t.data(), t.size());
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
