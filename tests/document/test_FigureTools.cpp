// Figure work without a window: converting figure files into pictures and FIG files, the info
// dump, and the message boxes of the command line.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/stat.h>

#include <set>

#include "document/FigureExport.h"
#include "document/FigureTools.h"
#include "document/GFigure.h"
#include "support/ScriptedMessages.h"
#include "support/Pictures.h"
#include "support/TestFiles.h"

namespace {
// This figure shows a legend, so its picture comes out a fifth wider than the drawing surface; the
// ternary one below gets no such extra width. The size checks depend on that difference.
const QString kBinary = QStringLiteral(PLEXA_EXAMPLES "/binary_eutectic.fig");
const QString kTernary = QStringLiteral(PLEXA_EXAMPLES "/ternary_cao_al2o3_sio2.fig");

// Creates the output folder on demand, which succeeds as well when it already exists. Pictures
// written here stay after the run and can be looked at, while those put in the fixture's dir go
// away with it.
QString outputPath(const QString& name) {
  QDir().mkpath(QStringLiteral(PLEXA_TEST_OUTPUT));
  return QStringLiteral(PLEXA_TEST_OUTPUT "/") + name;
}

QByteArray readAllOf(const QString& path) { return readFileBytes(path); }

// The grey value runs from 0 for black to 255 for white, so a limit of 100 still accepts a line
// whose edge is blended a little with the white background.
bool isDark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 100; }

// GoogleTest builds a new instance for each test, so neither messages nor files carry over from
// one test to the next.
class FigureToolsTest : public ::testing::Test {
 protected:
  TMessageScope msgs;
  // The folder and its content are removed when the fixture is destroyed.
  QTemporaryDir dir;
};
}  // namespace

TEST_F(FigureToolsTest, APngIsTheScreenLayoutAtTheZoom) {
  const QString png = outputPath(QStringLiteral("fig_binary_eutectic_100.png"));
  ASSERT_EQ(convertFigure(kBinary, png, 100), kFigureToolOk);
  QImage image(png);
  ASSERT_FALSE(image.isNull());
  // 1100 x 850 at 100 %, a fifth wider for the legend at the right.
  EXPECT_EQ(image.size(), QSize(1320, 850));
  // Two points near opposite corners show that the background was filled. qRgb gives an alpha of
  // 255, so a transparent pixel would fail here too.
  EXPECT_EQ(image.pixel(3, 3), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(1315, 845), qRgb(255, 255, 255));
  // The frame is drawn 100 pixels inside the surface, which lies 10 pixels into the window:
  // its left side at x = 110, its bottom at y = 760.
  EXPECT_TRUE(isDark(image, 110, 435));
  // The frame spans x 110 to 1010 and y 110 to 760, so (110, 435) is the middle of its left side
  // and (560, 760) the middle of its bottom.
  EXPECT_TRUE(isDark(image, 560, 760));
  // A point just outside the frame must be light. Without the 10 pixels between window and surface
  // the left side would fall on x = 100 and fail here.
  EXPECT_FALSE(isDark(image, 100, 435));
  // The legend box 2 % of the frame width to the right of it.
  EXPECT_TRUE(isDark(image, 1028, 435));
  EXPECT_EQ(msgs->count(), 0);

  const QString half = outputPath(QStringLiteral("fig_ternary_50.png"));
  ASSERT_EQ(convertFigure(kTernary, half, 50), kFigureToolOk);
  // Half of 1100 x 850. With room for a legend the width would be 660.
  EXPECT_EQ(QImage(half).size(), QSize(550, 425));
}

// The copy is compared by what a second reading finds in it, not byte by byte, so the writer may
// format records differently from the source file.
TEST_F(FigureToolsTest, AFigFileIsRewrittenThroughTheReaderAndWriter) {
  const QString out = dir.filePath("copy.fig");
  ASSERT_EQ(convertFigure(kBinary, out, 100), kFigureToolOk);
  TGFigure original, copy;
  original.readFromFile(false, kBinary);
  copy.readFromFile(false, out);
  EXPECT_EQ(copy.getItemCount(), original.getItemCount());
  EXPECT_EQ(copy.getFrame()->getTitle(), original.getFrame()->getTitle());
}

TEST_F(FigureToolsTest, TheStatusTellsWhatFailed) {
  EXPECT_EQ(convertFigure(dir.filePath("missing.fig"), dir.filePath("x.png"), 100), kFigureToolUnreadable);
  EXPECT_TRUE(msgs->last().text.contains(QStringLiteral("missing.fig")));
  QFile text(dir.filePath("notes.txt"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  // One line in the form of a figure record is not enough to have this file converted.
  text.write("220EXP 1 10 0 0\r\n");
  text.close();
  EXPECT_EQ(convertFigure(dir.filePath("notes.txt"), dir.filePath("x.png"), 100), kFigureToolUnreadable);
  for (const char* kind : {"x.bmp", "x.svg", "x.pdf", "x.emf", "x.wmf"}) {
    EXPECT_EQ(convertFigure(kBinary, dir.filePath(QLatin1String(kind)), 100), kFigureToolOk) << kind;
    EXPECT_GT(QFileInfo(dir.filePath(QLatin1String(kind))).size(), 0) << kind;
  }
  // The unreadable inputs above left their messages; they are cleared so that the count below
  // belongs to the refused jpeg alone.
  msgs->clear();
  EXPECT_EQ(convertFigure(kBinary, dir.filePath("x.jpeg"), 100), kFigureToolUnwritable);
  EXPECT_EQ(msgs->count(), 1);
  EXPECT_FALSE(QFile::exists(dir.filePath("x.jpeg")));
  // A zoom of 0 is reported as a failure of the output, although both the input and the file name
  // are good.
  EXPECT_EQ(convertFigure(kBinary, dir.filePath("x.png"), 0), kFigureToolUnwritable);
  // Folders missing from the output path are not created.
  EXPECT_EQ(convertFigure(kBinary, dir.filePath("no/folder/x.png"), 100), kFigureToolUnwritable);
}

// What is no figure is never converted, not even onto itself: exit 1, nothing written.
TEST_F(FigureToolsTest, WhatIsNoFigureExitsOneAndLeavesTheInputAsItWas) {
  QStringList inputs = makeNonRegularFiles(QDir(dir.path()), QStringLiteral(".fig"));
  // Relies on the helper putting a folder second in its list; the last check of the test confirms
  // that it is one and that it survived.
  const QString folder = inputs[1];
  const QStringList copied = {"fig_refused_png_picture.fig", "fig_refused_random_bytes.fig", "fig_refused_plain_text.fig"};
  for (const QString& name : copied) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(PLEXA_TEST_DATA "/") + name, dir.filePath(name)));
    inputs << dir.filePath(name);
  }
  for (const QString& in : inputs) {
    SCOPED_TRACE(in.toStdString());
    // Only a regular file has bytes to compare afterwards; for the other inputs the status and the
    // message have to do.
    const QByteArray before = QFileInfo(in).isFile() ? readAllOf(in) : QByteArray();
    msgs->clear();
    // Onto itself, and onto a picture beside it.
    EXPECT_EQ(convertFigure(in, in, 100), kFigureToolUnreadable);
    // All inputs share this one output name, so a single check after the loop covers every one of
    // them.
    EXPECT_EQ(convertFigure(in, dir.filePath("out.png"), 100), kFigureToolUnreadable);
    // One message for each conversion. The count is taken before the info dump, which is therefore
    // not part of it.
    EXPECT_EQ(msgs->count(), 2);
    EXPECT_TRUE(msgs->last().text.contains(in));
    if (QFileInfo(in).isFile()) {
      EXPECT_EQ(readAllOf(in), before);
    }
    QString text;
    QTextStream out(&text);
    EXPECT_EQ(dumpFigureInfo(in, out), kFigureToolUnreadable);
    EXPECT_TRUE(text.isEmpty());
  }
  EXPECT_FALSE(QFile::exists(dir.filePath("out.png")));
  EXPECT_TRUE(QFileInfo(folder).isDir());
}

// A figure with a few bad lines is still a figure: each is reported and the rest is read.
TEST_F(FigureToolsTest, AFileWithTwoMalformedRecordsConvertsWithTwoMessages) {
  const QString in = QStringLiteral(PLEXA_TEST_DATA "/fig_two_malformed_records.fig");
  EXPECT_EQ(convertFigure(in, dir.filePath("two.png"), 100), kFigureToolOk);
  ASSERT_EQ(msgs->count(), 2);
  EXPECT_TRUE(msgs->shown()[0].text.contains(QStringLiteral("at line #3 of type 120EXP")));
  EXPECT_TRUE(msgs->shown()[1].text.contains(QStringLiteral("of type 040LIM")));
  // Read again because convertFigure returns only a status. The messages are checked before this,
  // as a second reading could add to them.
  TGFigure figure;
  figure.readFromFile(false, in);
  EXPECT_EQ(figure.getItemCount(), 3);  // the line, the symbol and the label after the bad lines
  // Malformed records are reported as messages but do not set the read error, so the figure still
  // counts as read.
  EXPECT_TRUE(figure.getReadError().isEmpty());
}

TEST_F(FigureToolsTest, TheInfoDumpCoversFrameLegendAndEveryItem) {
  QString text;
  QTextStream out(&text);
  ASSERT_EQ(dumpFigureInfo(kBinary, out), kFigureToolOk);
  const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  EXPECT_TRUE(lines.first().contains(QStringLiteral("TGFrame ")));
  // Matches the end of a line because the dump puts a number in front of the text. "END OF
  // TGLegendItem" does not end with "END OF TGLegend", so the two classes are counted apart.
  auto endings = [&](const char* cls) {
    int n = 0;
    for (const QString& l : lines)
      if (l.endsWith(QStringLiteral("END OF ") + QLatin1String(cls))) ++n;
    return n;
  };
  EXPECT_EQ(endings("TGFrame"), 1);
  EXPECT_EQ(endings("TGLegend"), 1);
  TGFigure figure;
  // The expected counts come from a separate reading of the same file, so they follow the example
  // if its items change.
  figure.readFromFile(false, kBinary);
  int figureLines = 0;
  for (const auto& item : figure.getItems())
    if (item->getClassName() == QLatin1String("TGLine")) ++figureLines;
  EXPECT_EQ(endings("TGLine"), figureLines);
  EXPECT_EQ(endings("TGLegendItem"), figure.getLegend()->getItemCount());
  EXPECT_TRUE(lines.first().contains(QStringLiteral("     0 - ")));

  QString none;
  QTextStream noneOut(&none);
  EXPECT_EQ(dumpFigureInfo(dir.filePath("missing.fig"), noneOut), kFigureToolUnreadable);
  EXPECT_TRUE(none.isEmpty());
}

// A plot file converts as File > Open reads it, legend shown; one that cannot be read fails.
TEST_F(FigureToolsTest, APlotFileConvertsAsOpenReadsIt) {
  const QString plo = QStringLiteral(PLEXA_EXAMPLES "/binary_al_si.plo");
  const QString out = dir.filePath("al_si.fig");
  ASSERT_EQ(convertFigure(plo, out, 100), kFigureToolOk);
  EXPECT_EQ(msgs->count(), 0);
  TGFigure direct, converted;
  direct.readFromFile(false, plo);
  converted.readFromFile(false, out);
  EXPECT_EQ(converted.getItemCount(), direct.getItemCount());
  // Fixed numbers back up the comparison above, which would also hold if both readings had lost
  // the same items.
  EXPECT_EQ(converted.getItemCount(), 4);
  EXPECT_EQ(converted.getLegend()->getItemCount(), 4);
  EXPECT_EQ(converted.getFrame()->getLogo(), QStringLiteral("Molvane"));
  EXPECT_EQ(converted.getFrame()->getYMax(), 1300);

  const QString png = outputPath(QStringLiteral("plo_binary_al_si.png"));
  ASSERT_EQ(convertFigure(plo, png, 100), kFigureToolOk);
  EXPECT_EQ(QImage(png).size(), QSize(1320, 850));  // room for the legend at the right
  EXPECT_TRUE(isDark(QImage(png), 1028, 435));      // the legend box

  QString text;
  QTextStream info(&text);
  ASSERT_EQ(dumpFigureInfo(plo, info), kFigureToolOk);
  EXPECT_TRUE(text.contains(QStringLiteral("Liquidus (Si)")));

  msgs->clear();
  EXPECT_EQ(convertFigure(QStringLiteral(PLEXA_TEST_DATA "/plo_bad_empty.plo"), dir.filePath("x.png"), 100),
            kFigureToolUnreadable);
  EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Invalid numeric input")});
  EXPECT_FALSE(QFile::exists(dir.filePath("x.png")));
}

// In these five cases No is the reply wherever it is offered, and otherwise the agreeing button
// is. Answering No to the cancel question lets a long reading continue, and No to the save
// question avoids Cancel.
TEST(TConsoleMessages, QuestionsAreAnsweredSoThatTheWorkGoesOn) {
  TConsoleMessages console;
  EXPECT_EQ(console.show(TMsgKind::Confirmation, QStringLiteral("Figure read 25000 lines.  Cancel (Y/N)?"),
                         TMsgButtons::YesNo),
            TMsgAnswer::No);
  EXPECT_EQ(console.show(TMsgKind::Confirmation, QStringLiteral("Save current file?"), TMsgButtons::YesNoCancel),
            TMsgAnswer::No);
  EXPECT_EQ(console.show(TMsgKind::Confirmation, QStringLiteral("reset?"), TMsgButtons::OKCancel), TMsgAnswer::OK);
  EXPECT_EQ(console.show(TMsgKind::Warning, QStringLiteral("read error"), TMsgButtons::Yes), TMsgAnswer::Yes);
  EXPECT_EQ(console.show(TMsgKind::Error, QStringLiteral("error"), TMsgButtons::OK), TMsgAnswer::OK);
}

// Smooth drawing shades the edges of a PNG and a colour BMP; a black-and-white BMP keeps two
// colours whatever is asked, and the vector pictures take no notice.
TEST_F(FigureToolsTest, SmoothPicturesHaveMoreColoursThanExactOnes) {
  for (const char* kind : {"png", "bmp"}) {
    SCOPED_TRACE(kind);
    const QString on = dir.filePath(QStringLiteral("on.") + QLatin1String(kind));
    const QString off = dir.filePath(QStringLiteral("off.") + QLatin1String(kind));
    ASSERT_EQ(convertFigure(kTernary, on, 100, true), kFigureToolOk);
    ASSERT_EQ(convertFigure(kTernary, off, 100, false), kFigureToolOk);
    EXPECT_EQ(QImage(on).size(), QImage(off).size());
    // The margin keeps a chance difference from passing: with 4 colours in the exact picture, the
    // smooth one needs at least 55.
    EXPECT_GT(colourCount(on), colourCount(off) + 50) << colourCount(on) << " against " << colourCount(off);
  }
  TGFigure figure;
  figure.readFromFile(false, kTernary);
  TBitmapRequest request;
  // Both options are set together to show that monochrome wins over smooth.
  request.monochrome = true;
  request.smooth = true;
  ASSERT_TRUE(saveFigureToBitmap(figure, dir.filePath("mono_on.bmp"), request));
  request.smooth = false;
  ASSERT_TRUE(saveFigureToBitmap(figure, dir.filePath("mono_off.bmp"), request));
  EXPECT_EQ(QImage(dir.filePath("mono_on.bmp")), QImage(dir.filePath("mono_off.bmp")));
  // Equality alone would also hold for two blank pictures; exactly two colours proves that
  // something was drawn.
  EXPECT_EQ(colourCount(dir.filePath("mono_on.bmp")), 2u);
}

TEST(FigureToolsKinds, ZoomAndSmoothChangeOnlyRasterPictures) {
  // The upper-case name shows that the case of the extension does not matter.
  for (const char* name : {"a.png", "a.BMP", "a.bmp"}) EXPECT_TRUE(conversionIsRaster(QLatin1String(name))) << name;
  // A false result does not mean a vector picture: the figure format and the unsupported jpeg give
  // it as well.
  for (const char* name : {"a.svg", "a.pdf", "a.emf", "a.wmf", "a.fig", "a.jpeg"})
    EXPECT_FALSE(conversionIsRaster(QLatin1String(name))) << name;
}
