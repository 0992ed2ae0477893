#include "platform/SafeFile.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {
QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }
}  // namespace

QString writeFailureText(const QString& fileName, const QString& reason) {
  return QStringLiteral("Cannot write file \"%1\": %2").arg(fileName, reason);
}

TSafeFile::TSafeFile(const QString& fileName) : m_fileName(fileName) {}

TSafeFile::~TSafeFile() {
  if (m_state == State::Open) cancel();
}

bool TSafeFile::open() {
  if (m_state != State::Closed) return m_state == State::Open;
  m_file = std::make_unique<QSaveFile>(m_fileName);
  // Never write into the target itself, whatever the folder allows.
  m_file->setDirectWriteFallback(false);
  // Unbuffered: every byte reaches the system in write(), where its count is checked. A buffer
  // emptied inside commit() could fail without commit() saying so.
  if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    fail(m_file->errorString());
    return false;
  }
  m_state = State::Open;
  return true;
}

bool TSafeFile::write(const char* data, qint64 size) {
  if (m_state != State::Open) return false;
  qint64 done = 0;
  while (done < size) {
    const qint64 n = m_file->write(data + done, size - done);
    // A short write is tried again for the rest: the system then says why it stopped.
    if (n <= 0) {
      const QString reason = m_file->errorString();
      fail(reason.isEmpty() ? QStringLiteral("Write error") : reason);
      return false;
    }
    done += n;
  }
  return true;
}

bool TSafeFile::commit() {
  if (m_state == State::Closed) fail(QStringLiteral("The file was not opened"));
  if (m_state != State::Open) return false;
  if (::fsync(m_file->handle()) != 0) {
    fail(systemReason(errno));
    return false;
  }
  if (!m_file->commit()) {
    const QString reason = m_file->errorString();
    fail(reason.isEmpty() ? QStringLiteral("Cannot replace the file") : reason);
    return false;
  }
  m_file.reset();
  m_state = State::Committed;
  return true;
}

void TSafeFile::cancel() {
  // A failure keeps its own reason; a committed file is no longer ours to take back.
  if (m_state != State::Open && m_state != State::Closed) return;
  discard();
  m_state = State::Cancelled;
  m_error = QStringLiteral("Cancelled");
}

QString TSafeFile::failureText() const { return writeFailureText(m_fileName, m_error); }

void TSafeFile::fail(const QString& reason) {
  discard();
  m_state = State::Failed;
  m_error = reason;
}

void TSafeFile::discard() {
  if (!m_file) return;
  // A cancelled save file removes its new file when it is closed.
  m_file->cancelWriting();
  m_file->commit();
  m_file.reset();
}
