#pragma once
// The system clipboard as the editing commands see it: the formats it holds (MIME types), its
// text, the data of one format, and content of our own put there. The main window is given one
// (TFormTools::setSystemClipboard); the desktop's is TQtClipboard, and TMemoryClipboard keeps
// everything in memory, so that tests and several windows can share one without a desktop.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

// Content this program puts on the clipboard. Its data is made only when someone asks for it.
class TClipboardContent {
 public:
  virtual ~TClipboardContent() = default;
  virtual QStringList formats() const = 0;
  // The data of one of the formats; empty for another.
  virtual QByteArray data(const QString& mimeType) const = 0;
};

class TSystemClipboard {
 public:
  virtual ~TSystemClipboard() = default;
  virtual QStringList formats() const = 0;
  bool hasFormat(const QString& mimeType) const { return formats().contains(mimeType); }
  virtual bool hasText() const = 0;
  virtual QString text() const = 0;
  virtual QByteArray data(const QString& mimeType) const = 0;
  // Puts the content on the clipboard in place of what it held.
  virtual void setData(std::shared_ptr<const TClipboardContent> content) = 0;
  // The content this program put there, as long as the clipboard still holds it; none when
  // another program (or a clipboard manager re-offering it) has put something there since.
  virtual std::shared_ptr<const TClipboardContent> heldContent() const = 0;
};

// The desktop's clipboard, through Qt.
class TQtClipboard : public TSystemClipboard {
 public:
  QStringList formats() const override;
  bool hasText() const override;
  QString text() const override;
  QByteArray data(const QString& mimeType) const override;
  void setData(std::shared_ptr<const TClipboardContent> content) override;
  std::shared_ptr<const TClipboardContent> heldContent() const override;
};

// A clipboard in memory. setText and setBytes stand for what another program puts there.
class TMemoryClipboard : public TSystemClipboard {
 public:
  void setText(const QString& text);
  // Adds a format to what another program offers (setText and clear start afresh).
  void setBytes(const QString& mimeType, const QByteArray& data);
  void clear();

  QStringList formats() const override;
  bool hasText() const override;
  QString text() const override;
  QByteArray data(const QString& mimeType) const override;
  void setData(std::shared_ptr<const TClipboardContent> content) override;
  std::shared_ptr<const TClipboardContent> heldContent() const override { return m_content; }
  // How often a format of our own content was asked for.
  int dataRequests() const { return m_requests; }

 private:
  std::shared_ptr<const TClipboardContent> m_content;
  std::vector<std::pair<QString, QByteArray>> m_offered;
  mutable int m_requests = 0;
};

// What kind of picture the clipboard holds, in the order Paste looks for them: a bitmap (PNG,
// BMP, JPEG, ... or Qt's own image), a metafile (EMF, WMF), any other image (an SVG drawing).
enum class TClipboardPicture { None, Bitmap, Metafile, Picture };
TClipboardPicture clipboardPictureOf(const QStringList& formats);

extern const char* const kTextMimeType;  // "text/plain"
