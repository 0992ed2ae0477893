// The system clipboard's stand-ins: the one in memory and the desktop's, with content of our own
// that is written only when asked for and known as ours while the clipboard holds it; the kinds
// of pictures Paste tells apart.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/SystemClipboard.h"

namespace {

// Puts content objects on the memory clipboard and on the desktop's, then reads them back through
// the same interface. TwoForms offers two formats and counts each request for bytes, which shows
// when a clipboard really asks for data. The tests then replace the content from outside and
// expect heldContent to turn null. The last test needs no clipboard: it maps format lists to a
// kind of picture.
class TwoForms : public TClipboardContent {
 public:
  // Mutable because data() is const and still has to count its calls.
  mutable int writes = 0;
  QStringList formats() const override { return {QStringLiteral("application/x-test"), QStringLiteral("text/plain")}; }
  QByteArray data(const QString& mimeType) const override {
    ++writes;
    if (mimeType == QLatin1String("text/plain")) return QStringLiteral("0,5\t1\n").toUtf8();
    if (mimeType == QLatin1String("application/x-test")) return "objects";
    return {};
  }
};

}  // namespace

TEST(SystemClipboard, MemoryClipboardHoldsOursUntilAnotherProgramPutsSomethingThere) {
  TMemoryClipboard c;
  EXPECT_TRUE(c.formats().isEmpty());
  EXPECT_FALSE(c.hasText());
  auto ours = std::make_shared<TwoForms>();
  c.setData(ours);
  EXPECT_EQ(c.heldContent(), ours);
  EXPECT_EQ(c.formats(), ours->formats());
  EXPECT_EQ(ours->writes, 0);
  EXPECT_TRUE(c.hasText());
  EXPECT_EQ(c.text(), QStringLiteral("0,5\t1\n"));
  EXPECT_EQ(c.data(QStringLiteral("application/x-test")), QByteArray("objects"));
  EXPECT_TRUE(c.data(QStringLiteral("image/png")).isEmpty());
  // Two requests so far: the text and the application/x-test bytes. Listing formats, hasText and
  // asking for image/png, which is not on offer, never reach the content.
  EXPECT_EQ(ours->writes, 2);
  EXPECT_EQ(c.dataRequests(), 2);

  c.setText(QStringLiteral("1 2"));
  EXPECT_EQ(c.heldContent(), nullptr);
  EXPECT_EQ(c.formats(), QStringList{"text/plain"});
  EXPECT_EQ(c.text(), QStringLiteral("1 2"));
  c.setBytes(QStringLiteral("text/plain;charset=utf-8"), QByteArray("x"));
  // The type with a charset is an entry of its own beside text/plain, whereas setting image/x-emf
  // twice below replaces the first bytes.
  EXPECT_EQ(c.formats().size(), 2);
  c.setBytes(QStringLiteral("image/x-emf"), QByteArray("emf"));
  c.setBytes(QStringLiteral("image/x-emf"), QByteArray("emf2"));
  EXPECT_EQ(c.data(QStringLiteral("image/x-emf")), QByteArray("emf2"));
  c.clear();
  EXPECT_TRUE(c.formats().isEmpty());
  EXPECT_EQ(c.text(), QString());
}

TEST(SystemClipboard, TheDesktopClipboardAsksOurContentOnlyForWhatItIsAskedFor) {
  QClipboard* desktop = QGuiApplication::clipboard();
  ASSERT_NE(desktop, nullptr);
  TQtClipboard c;
  auto ours = std::make_shared<TwoForms>();
  c.setData(ours);
  EXPECT_EQ(c.heldContent(), ours);
  EXPECT_EQ(ours->writes, 0);
  EXPECT_TRUE(c.formats().contains(QStringLiteral("application/x-test")));
  EXPECT_TRUE(c.hasText());
  EXPECT_EQ(c.text(), QStringLiteral("0,5\t1\n"));
  EXPECT_EQ(c.data(QStringLiteral("application/x-test")), QByteArray("objects"));
  // A lower bound, because the desktop's clipboard may ask for the same data more than once.
  EXPECT_GE(ours->writes, 2);

  desktop->setText(QStringLiteral("from another program"));
  EXPECT_EQ(c.heldContent(), nullptr);
  EXPECT_EQ(c.text(), QStringLiteral("from another program"));
  EXPECT_FALSE(c.hasFormat(QStringLiteral("application/x-test")));
  // The desktop clipboard is shared by the whole process, so the test leaves it empty.
  desktop->clear();
}

// A bitmap wins over a metafile when both are offered, whatever their order in the list:
// image/x-emf before image/bmp still gives Bitmap.
TEST(SystemClipboard, PicturesAreToldApartInTheOrderPasteLooksForThem) {
  const struct {
    QStringList formats;
    TClipboardPicture kind;
  } cases[] = {
      {{}, TClipboardPicture::None},
      {{"text/plain"}, TClipboardPicture::None},
      {{"image/png"}, TClipboardPicture::Bitmap},
      {{"application/x-qt-image", "image/png"}, TClipboardPicture::Bitmap},
      {{"image/x-emf"}, TClipboardPicture::Metafile},
      {{"image/wmf"}, TClipboardPicture::Metafile},
      {{"image/x-emf", "image/bmp"}, TClipboardPicture::Bitmap},
      {{"image/svg+xml"}, TClipboardPicture::Picture},
      {{"application/pdf"}, TClipboardPicture::None},
  };
  for (const auto& c : cases) EXPECT_EQ(clipboardPictureOf(c.formats), c.kind) << c.formats.join(',').toStdString();
}
