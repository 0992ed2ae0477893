// The pictures of a figure: decoded once and shared by every record, the logo and every copy;
// kept, and written back, when their file is missing; warned about once when their file is there
// but no readable picture.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include "document/GFigure.h"
#include "document/fig/FigWriter.h"
#include "objects/GBmp.h"
#include "platform/RecordingCanvas.h"
#include "support/ScriptedMessages.h"
#include "support/TestSinks.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kOrange = QStringLiteral(PLEXA_TEST_DATA "/bmp_100x50_orange.bmp");
const QString kPurple = QStringLiteral(PLEXA_TEST_DATA "/bmp_4x2_purple_corner.png");

class FigurePictures : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  QString path(const QString& name) const { return dir.filePath(name); }

  void read(const QStringList& lines, bool superimpose = false) {
    const QString file = path(QStringLiteral("figure.fig"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    f.close();
    fig.readFromFile(superimpose, file);
  }

  std::vector<TGBmp*> bitmaps() const {
    std::vector<TGBmp*> out;
    for (const auto& item : fig.getItems())
      if (item && item->getClassName() == QLatin1String("TGBmp")) out.push_back(static_cast<TGBmp*>(item.get()));
    return out;
  }

  static qint64 keyOf(const TGBmp& b) { return b.getBitmap()->picture().cacheKey(); }

  TMessageScope msgs;
  QTemporaryDir dir;
  TGFigure fig;
};

TEST_F(FigurePictures, ManyRecordsNamingOnePictureShareOneImage) {
  ASSERT_TRUE(QFile::copy(kOrange, path("pic.bmp")));
  QStringList lines{QStringLiteral("101LGO 1 pic.bmp")};
  for (int i = 0; i < 60; ++i)
    lines << QStringLiteral("531BMP  0  0 255 255 255  1.0 %1 0.5 pic.bmp").arg(i / 60.0);
  lines << QStringLiteral("541BMP  1  0 255 255 255  1.0 0.3 0.3 0.4 pic.bmp");
  read(lines);
  const auto bs = bitmaps();
  ASSERT_EQ(bs.size(), 61u);
  const qint64 key = keyOf(*bs.front());
  ASSERT_NE(key, 0);
  for (const TGBmp* b : bs) {
    EXPECT_EQ(keyOf(*b), key);
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(b->isStored());
  }
  // The logo is the same decoded picture.
  EXPECT_EQ(fig.getFrame()->getLogoBitmap()->getBitmap()->picture().cacheKey(), key);
  EXPECT_EQ(fig.getPictureCache().count(), 1);
  // A copy shares it too.
  fig.addItem(bs.front());
  EXPECT_EQ(keyOf(*bitmaps().back()), key);
  EXPECT_EQ(QImageReader::allocationLimit(), 256);
  EXPECT_EQ(msgs->count(), 0);

  fig.reset();
  EXPECT_EQ(fig.getPictureCache().count(), 0);
}

// A file changed on disk is a new picture; an unchanged one is not read again.
TEST_F(FigurePictures, TheCacheKnowsAFileByItsPathAndModificationTime) {
  const QString pic = path("pic.bmp");
  ASSERT_TRUE(QFile::copy(kOrange, pic));
  TPictureCache cache;
  const TPictureRead first = cache.load(pic);
  ASSERT_EQ(first.status, TPictureRead::Loaded);
  EXPECT_EQ(cache.load(dir.path() + QStringLiteral("/./pic.bmp")).image.cacheKey(), first.image.cacheKey());
  EXPECT_EQ(cache.count(), 1);

  ASSERT_TRUE(QFile::remove(pic));
  ASSERT_TRUE(QFile::copy(kPurple, pic));
  QFile touched(pic);
  ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
  ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
  touched.close();
  const TPictureRead second = cache.load(pic);
  ASSERT_EQ(second.status, TPictureRead::Loaded);
  EXPECT_NE(second.image.cacheKey(), first.image.cacheKey());
  EXPECT_EQ(second.image.width(), 4);

  EXPECT_EQ(cache.load(path("missing.bmp")).status, TPictureRead::Missing);
  cache.clear();
  EXPECT_EQ(cache.count(), 0);
}

// A copy made after the file went (an added object, a paste, an undo) keeps the picture, is
// shown, drawn and saved.
TEST_F(FigurePictures, ACopyOfABitmapWhoseFileWasDeletedStaysVisibleStoredAndDrawn) {
  ASSERT_TRUE(QFile::copy(kOrange, path("pic.bmp")));
  read({QStringLiteral("531BMP  0  0 255 255 255  1.0 0.2 0.8 pic.bmp")});
  ASSERT_TRUE(QFile::remove(path("pic.bmp")));
  TGBmp* original = bitmaps().front();
  fig.addItem(original);
  TGBmp* copy = bitmaps().back();
  ASSERT_NE(copy, original);
  EXPECT_TRUE(copy->isVisible());
  EXPECT_TRUE(copy->isStored());
  EXPECT_EQ(copy->getBitmapWidth(), 100);

  TRecordingCanvas canvas;
  fig.setFrameRect(110, 1010, 760, 110);
  fig.setTarget(&canvas);
  fig.drawIt(2, false, {0, 0, 1100, 850});
  fig.setTarget(nullptr);
  int pictures = 0;
  for (const TCanvasCall& call : canvas.calls())
    if (call.op == "stretchDraw" && call.pictureSize == QSize(100, 50)) ++pictures;
  EXPECT_EQ(pictures, 2);
  EXPECT_EQ(TFigWriter(fig).toBytes().count("531BMP"), 2);
}

// Opened where its pictures are not (another machine, a moved folder), a figure keeps their
// records and writes them back as they were read.
TEST_F(FigurePictures, AFigureReadWhileAPictureIsMissingWritesItsRecordBack) {
  const QByteArray plain =
      "531BMP  1  0 255 255 255  5.00000000000000E-0001  1.00000000000000E-0001  2.00000000000000E-0001 "
      "pictures/missing.bmp";
  const QByteArray ternary =
      "541BMP  0  0   0 128 255  2.00000000000000E+0000  3.00000000000000E-0001  3.00000000000000E-0001  "
      "4.00000000000000E-0001 pictures/gone.bmp";
  read({QString::fromLatin1(plain), QString::fromLatin1(ternary)});
  EXPECT_EQ(msgs->count(), 0);  // a missing picture is silent
  const auto bs = bitmaps();
  ASSERT_EQ(bs.size(), 2u);
  for (const TGBmp* b : bs) {
    EXPECT_TRUE(b->isStored());
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(b->getFileStatus(), TPictureRead::Missing);
  }
  const QByteArray written = TFigWriter(fig).toBytes();
  EXPECT_TRUE(written.contains(plain + "\r\n")) << written.constData();
  EXPECT_TRUE(written.contains(ternary + "\r\n")) << written.constData();

  // Its info says so.
  TTestInfoSink sink;
  bs.front()->info(&sink);
  EXPECT_TRUE(sink.plainTexts().contains(QStringLiteral("  picture           : file missing")));
  EXPECT_TRUE(sink.plainTexts().contains(QStringLiteral("  file name         : pictures/missing.bmp")));
  EXPECT_EQ(sink.plainTexts().last(), QStringLiteral("END OF TGBmp"));
}

// A file that is there but no picture the decoder takes is warned about once per reading and
// then kept like a missing one. A tiny picture that claims an enormous size is one of them.
TEST_F(FigurePictures, AnUnreadablePictureIsWarnedAboutOncePerReading) {
  struct Case {
    QString source;
    const char* name;
    QString reason;  // empty: the decoder's own
  };
  const Case cases[] = {{QStringLiteral(PLEXA_TEST_DATA "/bmp_png_claims_huge_size.png"), "huge.png",
                         QStringLiteral("a picture of 100000 x 100000 pixels is larger than 256 MB")},
                        {QStringLiteral(PLEXA_TEST_DATA "/bmp_not_a_picture.bmp"), "notapicture.bmp", QString()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = path(QLatin1String(c.name));
    ASSERT_TRUE(QFile::copy(c.source, file));
    msgs->clear();
    fig.reset();
    read({QStringLiteral("531BMP  0  0 255 255 255  1.0 0.2 0.8 %1").arg(file),
          QStringLiteral("531BMP  0  0 255 255 255  1.0 0.4 0.8 %1").arg(file), QStringLiteral("101LGO 1 %1").arg(file)});
    ASSERT_EQ(msgs->count(), 1) << msgs->texts().join(" | ").toStdString();
    EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
    EXPECT_TRUE(msgs->last().text.startsWith(QStringLiteral("Cannot read picture \"%1\": ").arg(file)));
    EXPECT_GT(msgs->last().text.size(), QStringLiteral("Cannot read picture \"%1\": ").arg(file).size());
    if (!c.reason.isEmpty()) {
      EXPECT_EQ(msgs->last().text, QStringLiteral("Cannot read picture \"%1\": %2").arg(file, c.reason));
    }
    const auto bs = bitmaps();
    ASSERT_EQ(bs.size(), 2u);
    EXPECT_TRUE(bs[0]->isStored());
    EXPECT_FALSE(bs[0]->isVisible());
    EXPECT_EQ(bs[0]->getFileStatus(), TPictureRead::Unreadable);
    // The logo of an unreadable file is the missing logo's text.
    EXPECT_EQ(fig.getFrame()->getLogo(), QStringLiteral("Kalvio"));

    // Read again, it is warned about again.
    msgs->clear();
    fig.reset();
    read({QStringLiteral("531BMP  0  0 255 255 255  1.0 0.2 0.8 %1").arg(file)});
    EXPECT_EQ(msgs->count(), 1);
  }
}

}  // namespace
