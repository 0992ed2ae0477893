#pragma once
// TSafeFile: the one way Plexa writes a file. The bytes go into a new file beside the target;
// every write is checked for its full count, and commit() flushes, syncs the data to the disk and
// only then puts the new file in the target's place. Any failure, or a cancel by the caller,
// throws the new file away: the target stays byte for byte as it was and no stray file is left.
// The reason of a failure is the system's own ("No space left on device").
//
//   TSafeFile out(path);
//   if (!out.open() || !out.write(bytes) || !out.commit()) showError(out.failureText());
//
// Writing and committing after a failure or a cancel do nothing and answer false.

#include <QByteArray>
#include <QString>

#include <memory>

class QSaveFile;

class TSafeFile {
 public:
  explicit TSafeFile(const QString& fileName);
  // Cancels when the file was opened and not committed.
  ~TSafeFile();
  TSafeFile(const TSafeFile&) = delete;
  TSafeFile& operator=(const TSafeFile&) = delete;

  // Creates the new file beside the target; false when the folder does not let it.
  bool open();
  // Writes all of data or fails; a short write is a failure with the system's reason.
  bool write(const char* data, qint64 size);
  bool write(const QByteArray& data) { return write(data.constData(), data.size()); }
  // Flushes, syncs to the disk and renames the new file over the target.
  bool commit();
  // Throws the new file away at once; the target keeps what it held. commit() then fails.
  void cancel();

  bool isOpen() const { return m_state == State::Open; }
  bool failed() const { return m_state == State::Failed || m_state == State::Cancelled; }
  bool isCancelled() const { return m_state == State::Cancelled; }
  const QString& fileName() const { return m_fileName; }
  // The system's reason of the failure, or "Cancelled"; empty while nothing failed.
  const QString& errorString() const { return m_error; }
  // "Cannot write file "NAME": REASON", the text every writer reports.
  QString failureText() const;

 private:
  enum class State { Closed, Open, Committed, Failed, Cancelled };
  void fail(const QString& reason);
  void discard();

  QString m_fileName;
  std::unique_ptr<QSaveFile> m_file;
  State m_state = State::Closed;
  QString m_error;
};

// The text of a file that cannot be written: "Cannot write file "NAME": REASON".
QString writeFailureText(const QString& fileName, const QString& reason);
