// Pictures of the figure: the geometry of each kind, the files read back (EMF and WMF headers,
// BMP bit depth, PNG pixels, SVG and PDF), the figure's screen state after every export, and
// the errors a writer answers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "document/FigureExport.h"
#include "document/GFigure.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "platform/RecordingCanvas.h"
#include "support/ScriptedMessages.h"

namespace {

// Checks the pictures made of a figure in three stages: the geometry computed for each kind of
// picture, the drawing on a recording canvas, and the finished files read back. The geometry tests
// work on bare figures. The fixture's tests start from a figure already laid out for a screen
// canvas, export it, and use expectScreenState to see that target, zoom, frame and pixels are the
// screen's again. Small byte helpers parse the BMP, EMF and WMF files by offset, and pdfPageOf
// unpacks a PDF's drawing. This colour marks the fixture's line, so its calls and pixels can be
// told from others.
constexpr TColor kLineColor = 0x0000C8;  // a red of our own, not the highlight's

// Reads four bytes, lowest first: D7 CD C6 9A gives 0x9AC6CDD7. Each byte passes through an
// unsigned type, otherwise one above 0x7F would be extended with its sign and spoil the higher
// bits; the top byte is widened before the shift so that it cannot overflow an int. The caller has
// to make sure that four bytes are there.
std::uint32_t u32At(const QByteArray& b, int at) {
  return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8) |
         (static_cast<std::uint8_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24);
}
// The signed reading is needed for metafile bounds and for a BMP's height, which may be negative.
int i32At(const QByteArray& b, int at) { return static_cast<std::int32_t>(u32At(b, at)); }
int u16At(const QByteArray& b, int at) {
  return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8);
}

// A file that cannot be opened gives an empty array, so the size checks in the tests fail before
// any offset is read.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The drawing of a PDF page as Qt writes it: the content stream inflated, and the scale of
// its first "cm" from pixels to points.
struct PdfPage {
  QByteArray content;
  double scale = 0;
};

// Walks through the streams of the file, inflates each and stops at the first one with a matching
// scale. If none matches, the scale stays 0, which callers have to test before they use the page.
PdfPage pdfPageOf(const QByteArray& pdf) {
  PdfPage page;
  qsizetype at = 0;
  while ((at = pdf.indexOf("stream", at)) >= 0) {
    // Skips the six letters of the keyword and then its line end, which may be CR LF or LF alone;
    // the packed data starts right after it.
    qsizetype begin = at + 6;
    if (begin < pdf.size() && pdf[begin] == '\r') ++begin;
    if (begin < pdf.size() && pdf[begin] == '\n') ++begin;
    const qsizetype end = pdf.indexOf("endstream", begin);
    if (end < 0) break;
    // Moves past the nine letters of the closing keyword. It contains the word searched for, so a
    // search from its start would find it as another stream.
    at = end + 9;
    QByteArray packed = pdf.mid(begin, end - begin);
    // qUncompress takes the zlib data behind its expected size.
    const quint32 guess = quint32(packed.size()) * 16 + 1024;
    packed.prepend(char(guess & 0xFF)).prepend(char((guess >> 8) & 0xFF)).prepend(char((guess >> 16) & 0xFF))
        .prepend(char(guess >> 24));
    const QByteArray plain = qUncompress(packed);
    // The minus sign in the pattern is the turned y axis: PDF counts upwards from the bottom, the
    // picture downwards from the top. Streams that do not inflate come out empty and cannot match.
    const QRegularExpressionMatch cm =
        QRegularExpression(QStringLiteral("([0-9.]+) 0 0 -([0-9.]+) [0-9.]+ [0-9.]+ cm")).match(QString::fromLatin1(plain));
    if (cm.hasMatch()) {
      page.content = plain;
      page.scale = cm.captured(1).toDouble();
      break;
    }
  }
  return page;
}

// The record types of an EMF or a WMF, in their order.
std::vector<unsigned> emfRecordTypes(const QByteArray& b) {
  std::vector<unsigned> types;
  int at = 0;
  while (at + 8 <= b.size()) {
    const std::uint32_t size = u32At(b, at + 4);
    types.push_back(u32At(b, at));
    // A record's size includes its own 8 bytes of type and size. A smaller value ends the walk,
    // for a size of 0 would keep it on the same spot for ever.
    if (size < 8) break;
    at += int(size);
  }
  return types;
}

std::vector<unsigned> wmfRecordTypes(const QByteArray& b) {
  std::vector<unsigned> types;
  int at = 22 + 18;  // the placeable header and META_HEADER
  while (at + 6 <= b.size()) {
    // WMF sizes count words of two bytes and include the record's head of three words. A line-to
    // of 5 words therefore moves the walk on by 10 bytes, and fewer than 3 ends it.
    const std::uint32_t words = u32At(b, at);
    types.push_back(unsigned(u16At(b, at + 4)));
    if (words < 3) break;
    at += int(words) * 2;
  }
  return types;
}

// One row is enough for the legend to claim room in the picture. In the screen layout, position 4
// widens the picture and position 5 makes it higher.
void addLegendRow(TGFigure& figure, int position) {
  figure.getLegend()->addItem(1, 10, clBlue, QStringLiteral("liquid"));
  figure.getLegend()->setPosition(position);
}

// The default 217 x 150 mm frame with a horizontal line across the middle, 1 mm wide, and a
// stored symbol at (0.25, 0.75); laid out as the screen shows it at 100 % with a canvas of its own.
struct ExportFixture : ::testing::Test {
  TGFigure figure;
  TRecordingCanvas screen;
  QTemporaryDir dir;
  TMessageScope msgs;

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    TGLine line;
    line.setColor(kLineColor);
    line.setWidth(1);
    TGPoint p;
    p.setStored(true);
    p.setXY(0, 0.5);
    line.addPoint(&p);
    p.setXY(1, 0.5);
    line.addPoint(&p);
    line.setStored(true);
    figure.addItem(&line);
    TGSymbol symbol;
    symbol.setXY(0.25, 0.75);
    symbol.setColor(clBlue);
    symbol.setStored(true);
    figure.addItem(&symbol);
    figure.setZoom(1);
    figure.setFrameRect(110, 1010, 760, 110);
    figure.setTarget(&screen);
    // Draws once for the screen so that the items get the pixel positions which the state check
    // compares later.
    figure.drawIt(2, false, {0, 0, 1100, 850});
    // The calls of that first drawing are dropped; whatever the screen canvas holds afterwards was
    // drawn during an export.
    screen.clear();
  }

  QString path(const QString& name) const { return dir.filePath(name); }

  // Run after successful and failed exports alike: an export borrows the figure's target, zoom and
  // frame, and has to return them on every way out.
  void expectScreenState(const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(figure.getTarget(), &screen);
    EXPECT_DOUBLE_EQ(figure.getZoom(), 1);
    EXPECT_DOUBLE_EQ(figure.getFrame()->getZoom(), 1);
    const TGFrame* f = figure.getFrame();
    EXPECT_EQ((TRect{f->getX1(), f->getY1(), f->getX2(), f->getY2()}), (TRect{110, 110, 1010, 760}));
    EXPECT_EQ(figure.getFrame()->getTarget(), &screen);
    EXPECT_EQ(figure.getItem(1)->getTarget(), &screen);
    // The symbol's pixel is the screen's again, for the mouse.
    const auto* symbol = static_cast<TGPoint*>(figure.getItem(2));
    // The frame is 900 by 650 pixels from (110, 110). x is 110 + 0.25 * 900 = 335, and y is 760 -
    // 0.75 * 650 = 272.5, which ends as 272.
    EXPECT_EQ(symbol->getPixelX(), 335);
    EXPECT_EQ(symbol->getPixelY(), 272);
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Geometry

TEST(FigureExportGeometry, BitmapFromTheDialogsAnswers) {
  struct Case {
    bool legend;
    int width, height;
    double zoom;
    int margin, frameWidth, frameHeight;
  };
  // The frame keeps its true proportions at the zoom found: 217 mm at 96 per inch are 820.2
  // pixels, times 0.6638 gives 544, and 150 mm give 376. With a legend row the smaller zoom 0.6268
  // makes 514 by 355.
  const Case cases[] = {
      {false, 640, 504, 0.6638, 76, 544, 376},
      {true, 711, 504, 0.6268, 72, 514, 355},  // the dialog's 640 widened by 1 / 0.9
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.legend ? "with legend rows" : "without legend rows");
    TGFigure figure;
    if (c.legend) addLegendRow(figure, 4);
    const TExportGeometry g = bitmapGeometry(figure, 640, 504);
    EXPECT_EQ(g.width, c.width);
    EXPECT_EQ(g.height, c.height);
    EXPECT_EQ(g.ppi, 96);
    // The table gives the zoom to four decimals, so the tolerance is half of the last one.
    EXPECT_NEAR(g.zoom, c.zoom, 5e-5);
    EXPECT_EQ(g.frame, (TRect{c.margin, c.margin, c.margin + c.frameWidth, c.margin + c.frameHeight}));
    // The clip reaches to twice the picture's size, 1280 by 1008 in the first case, so it cuts
    // nothing off at the right and bottom edges.
    EXPECT_EQ(g.clip, (TRect{0, 0, 2 * c.width, 2 * c.height}));
    EXPECT_FALSE(g.print);
  }
}

TEST(FigureExportGeometry, MetafileAt120PixelsPerInch) {
  TGFigure figure;
  TExportGeometry g = metafileGeometry(figure);
  // 217 mm are 8.543 inches; with 2.05 inches added and 120 pixels per inch that makes 1271.2. The
  // frame itself is 1025 by 709 pixels and starts at 144, which puts its far corner at (1169,
  // 853).
  EXPECT_EQ(g.width, 1271);
  EXPECT_EQ(g.height, 973);
  EXPECT_EQ(g.ppi, 120);
  EXPECT_DOUBLE_EQ(g.zoom, 1);
  EXPECT_EQ(g.frame, (TRect{144, 144, 1169, 853}));
  EXPECT_EQ(g.clip, (TRect{0, 0, 2050, 1418}));

  addLegendRow(figure, 0);
  g = metafileGeometry(figure);
  // The legend widens the picture by 1 / 0.9, from 1271.2 to 1412, and leaves height and frame
  // alone. This happens at position 0 too, where the screen layout makes no room.
  EXPECT_EQ(g.width, 1412);
  EXPECT_EQ(g.height, 973);
  EXPECT_EQ(g.frame, (TRect{144, 144, 1169, 853}));

  figure.getFrame()->setXLength(100);
  figure.getFrame()->setYLength(50);
  g = metafileGeometry(figure);
  EXPECT_EQ(g.width, 798);  // (100 / 25.4 + 2.05) * 120 / 0.9
  EXPECT_EQ(g.height, 500);
  // 100 mm are 472 pixels and 50 mm are 236, each counted from the margin of 144.
  EXPECT_EQ(g.frame, (TRect{144, 144, 616, 380}));
}

TEST(FigureExportGeometry, ScreenLayoutAtAZoom) {
  struct Case {
    const char* what;
    int legendPosition;  // -1: no legend rows
    double zoom;
    int width, height;
    TRect frame;
  };
  // At 100 % the frame is 900 by 650 pixels in a picture of 1100 by 850, and both scale with the
  // zoom. The frame starts at 10 + 100 * zoom, so at 60 for 50 % and 160 for 150 %. A legend at
  // the right or bottom makes that side 1.2 times as long: 1320 or 1020.
  const Case cases[] = {
      {"100 %", -1, 1, 1100, 850, {110, 110, 1010, 760}},
      {"50 %", -1, 0.5, 550, 425, {60, 60, 510, 385}},
      {"legend at the right", 4, 1, 1320, 850, {110, 110, 1010, 760}},
      {"legend at the bottom", 5, 1, 1100, 1020, {110, 110, 1010, 760}},
      {"legend elsewhere", 0, 1, 1100, 850, {110, 110, 1010, 760}},
      {"150 %", -1, 1.5, 1650, 1275, {160, 160, 1510, 1135}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGFigure figure;
    if (c.legendPosition >= 0) addLegendRow(figure, c.legendPosition);
    const TExportGeometry g = screenGeometry(figure, c.zoom, 96);
    EXPECT_EQ(g.width, c.width);
    EXPECT_EQ(g.height, c.height);
    EXPECT_EQ(g.frame, c.frame);
    // The clip is shifted by the same fixed 10 pixels as the frame, which do not scale with the
    // zoom.
    EXPECT_EQ(g.clip, (TRect{10, 10, 10 + c.width, 10 + c.height}));
    EXPECT_DOUBLE_EQ(g.zoom, c.zoom);
  }
  // The room for the legend is made only when it has rows to show.
  TGFigure empty;
  empty.getLegend()->setPosition(4);
  // Position 4 would give 1320, but the legend has no rows and the width stays at 1100.
  EXPECT_EQ(screenGeometry(empty, 1, 96).width, 1100);
}

TEST(FigureExportGeometry, BitmapHeightFollowsTheFrameProportions) {
  EXPECT_EQ(bitmapHeightFor(217, 150, 640), 504);  // 759 / 964 * 640
  EXPECT_EQ(bitmapHeightFor(217, 150, 964), 759);
  // The numbers in these notes fit (mm / 25.4 + 1.5) * 96 for the width and (mm / 25.4 + 2) * 96
  // for the height: 100 mm give 522 and 570. A square frame therefore still needs a picture higher
  // than wide.
  EXPECT_EQ(bitmapHeightFor(100, 100, 300), 328);  // 570 / 522 * 300
}

TEST(FigureExportGeometry, PictureTypeByExtensionInAnyCase) {
  // A dot in a folder's name does not count as the start of the extension, a name ending in a dot
  // has none, and a bare "png" is a name and not a type.
  const std::pair<const char*, TPictureType> cases[] = {
      {"a.png", TPictureType::Png}, {"a.PNG", TPictureType::Png}, {"a.bmp", TPictureType::Bmp},
      {"A.Bmp", TPictureType::Bmp}, {"a.svg", TPictureType::Svg}, {"a.pdf", TPictureType::Pdf},
      {"a.emf", TPictureType::Emf}, {"a.WMF", TPictureType::Wmf}, {"dir.x/a.fig", TPictureType::Fig},
      {"a.txt", TPictureType::Unknown}, {"a", TPictureType::Unknown}, {"a.", TPictureType::Unknown},
      {"png", TPictureType::Unknown},
  };
  for (const auto& [name, type] : cases) EXPECT_EQ(pictureTypeOf(QString::fromLatin1(name)), type) << name;
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST_F(ExportFixture, DrawsInTheGeometryAndGivesTheScreenItsStateBack) {
  // The canvas has the 120 pixels per inch of the metafile geometry, so lengths in millimetres
  // match the frame rectangle.
  TRecordingCanvas picture(120);
  drawFigureOn(figure, picture, metafileGeometry(figure));
  // The frame's top side runs along the picture's frame rectangle.
  bool topSide = false;
  for (const TCanvasCall& call : picture.callsOf("lineTo"))
    if (call.from == TPixel{144, 144} && call.args == std::vector<int>{1169, 144}) topSide = true;
  EXPECT_TRUE(topSide) << picture.dump().toStdString();
  // The line across the middle: y = 853 - 709 / 2, halves to even.
  bool middle = false;
  for (const TCanvasCall& call : picture.callsOf("lineTo"))
    if (call.pen.color == kLineColor && call.from.y == 498 && call.args[1] == 498) middle = true;
  EXPECT_TRUE(middle) << picture.dump().toStdString();
  // The screen's list was emptied at the end of SetUp, so a single call in it would mean that the
  // export drew on the screen.
  EXPECT_TRUE(screen.calls().empty());
  expectScreenState("after drawing");
}

TEST_F(ExportFixture, TheSelectionIsNeitherDrawnHighlightedNorLost) {
  TGDraw* line = figure.getItem(1);
  figure.setSelected(line);
  TRecordingCanvas picture(120);
  drawFigureOn(figure, picture, metafileGeometry(figure));
  int lineCalls = 0;
  for (const TCanvasCall& call : picture.calls()) {
    // Looks for the highlight's colour in each call. This works because the line is 0x0000C8 and
    // the symbol blue, so neither brings clRed in by itself.
    EXPECT_NE(call.pen.color, clRed) << call.op;
    if (call.pen.color == kLineColor && call.op == "lineTo") ++lineCalls;
  }
  EXPECT_GE(lineCalls, 1);
  EXPECT_EQ(figure.getSelected(), line);
  // The object has its own pen colour after the export, although it is still the selected one.
  EXPECT_EQ(line->getPenColor(), kLineColor);
}

TEST_F(ExportFixture, EveryWriterGivesTheScreenItsStateBack) {
  // The selection is made once, before the loop, so it has to survive all seven exports in a row.
  figure.setSelected(figure.getItem(2));
  for (const char* name : {"s.bmp", "s.emf", "s.wmf", "s.png", "s.svg", "s.pdf", "s.fig"}) {
    QString error;
    EXPECT_TRUE(exportFigure(figure, path(QString::fromLatin1(name)), {0.5}, &error))
        << name << ": " << error.toStdString();
    // A floor on the size catches a writer that reports success but leaves an empty file or little
    // more than a header.
    EXPECT_GT(QFileInfo(path(QString::fromLatin1(name))).size(), 100) << name;
    expectScreenState(name);
    EXPECT_EQ(figure.getSelected(), figure.getItem(2)) << name;
  }
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
}

// ---------------------------------------------------------------------------------------------
// Files read back

TEST_F(ExportFixture, EmfOfTheDefaultFrameIs1271By973) {
  QString error;
  ASSERT_TRUE(saveFigureToMetafile(figure, path("f.emf"), 3, &error)) << error.toStdString();
  const QByteArray b = readAll(path("f.emf"));
  // 88 bytes are the smallest EMF header, which covers the offsets read below.
  ASSERT_GE(b.size(), 88);
  EXPECT_EQ(u32At(b, 0), 1u);           // EMR_HEADER
  EXPECT_EQ(u32At(b, 40), 0x464D4520u);  // " EMF"
  EXPECT_EQ(i32At(b, 8), 0);
  EXPECT_EQ(i32At(b, 12), 0);
  EXPECT_EQ(i32At(b, 16) + 1, 1271);  // inclusive bounds
  EXPECT_EQ(i32At(b, 20) + 1, 973);
  // The header repeats the length of the whole file, which is known only once the last record is
  // written.
  EXPECT_EQ(u32At(b, 48), static_cast<std::uint32_t>(b.size()));

  addLegendRow(figure, 4);
  ASSERT_TRUE(saveFigureToMetafile(figure, path("g.emf"), 3, &error)) << error.toStdString();
  const QByteArray g = readAll(path("g.emf"));
  ASSERT_GE(g.size(), 88);
  EXPECT_EQ(i32At(g, 16) + 1, 1412);
  EXPECT_EQ(i32At(g, 20) + 1, 973);
}

TEST_F(ExportFixture, WmfHasThePlaceableHeaderOfThePicture) {
  QString error;
  ASSERT_TRUE(saveFigureToMetafile(figure, path("f.wmf"), 4, &error)) << error.toStdString();
  const QByteArray b = readAll(path("f.wmf"));
  // The 40 bytes are the placeable header of 22 and the standard header of 18.
  ASSERT_GE(b.size(), 40);
  EXPECT_EQ(u32At(b, 0), 0x9AC6CDD7u);
  // Offsets 10 and 12 hold the right and bottom edges of the picture's box and 14 the units per
  // inch. At 120 units the picture is 1271 / 120 = 10.59 inches wide.
  EXPECT_EQ(u16At(b, 10), 1271);
  EXPECT_EQ(u16At(b, 12), 973);
  EXPECT_EQ(u16At(b, 14), 120);
}

TEST_F(ExportFixture, BmpIs24BitInColourAnd1BitInBlackAndWhite) {
  struct Case {
    bool monochrome;
    int bits;
  };
  for (const Case c : {Case{false, 24}, Case{true, 1}}) {
    SCOPED_TRACE(c.bits);
    const QString file = path(QStringLiteral("b%1.bmp").arg(c.bits));
    QString error;
    ASSERT_TRUE(saveFigureToBitmap(figure, file, {640, 504, c.monochrome}, &error)) << error.toStdString();
    const QByteArray b = readAll(file);
    // 54 bytes are the file header of 14 and the info header of 40, where width, height and bit
    // depth stand at 18, 22 and 28.
    ASSERT_GE(b.size(), 54);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    EXPECT_EQ(i32At(b, 18), 640);
    // A negative height marks a BMP stored from the top row down; both directions are accepted.
    EXPECT_EQ(std::abs(i32At(b, 22)), 504);
    EXPECT_EQ(u16At(b, 28), c.bits);

    QImage img(file);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(640, 504));
    img = img.convertToFormat(QImage::Format_RGB32);
    // White outside the frame; the frame's top side at the margin of 76 pixels.
    EXPECT_EQ(img.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(300, 76), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(300, 75), qRgb(255, 255, 255));
    // The line across the middle of the frame (76 + 376 / 2): red, or black when monochrome.
    const QRgb middle = img.pixel(300, 264);
    if (c.monochrome)
      EXPECT_EQ(middle, qRgb(0, 0, 0));
    else
      EXPECT_EQ(middle, qRgb(0xC8, 0, 0));
    // Samples the picture in steps of 7 rows and 5 columns. ASSERT stops at the first grey or
    // coloured pixel, which keeps a failure from printing thousands of lines.
    if (c.monochrome)
      for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 5) {
          const QRgb p = img.pixel(x, y);
          ASSERT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255)) << x << "," << y;
        }
  }
}

TEST_F(ExportFixture, PngOfASmallFigureShowsFrameLineAndSymbol) {
  const QString file = QStringLiteral(PLEXA_TEST_OUTPUT) + QStringLiteral("/figure_export_50.png");
  // This picture goes to the test output folder and not to the temporary one, so it is still there
  // after the run. The folder has to exist first, since a writer fails when it is missing.
  QDir().mkpath(QStringLiteral(PLEXA_TEST_OUTPUT));
  QString error;
  ASSERT_TRUE(saveFigureToPicture(figure, file, 0.5, &error)) << error.toStdString();
  QImage img(file);
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.size(), QSize(550, 425));
  img = img.convertToFormat(QImage::Format_RGB32);
  const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), red = qRgb(0xC8, 0, 0);
  EXPECT_EQ(img.pixel(3, 3), white);
  EXPECT_EQ(img.pixel(540, 415), white);
  // Frame (60, 60)-(510, 385), 10 pixels in as on the screen: its four sides.
  EXPECT_EQ(img.pixel(285, 60), black);
  EXPECT_EQ(img.pixel(285, 385), black);
  EXPECT_EQ(img.pixel(60, 210), black);
  EXPECT_EQ(img.pixel(510, 210), black);
  EXPECT_EQ(img.pixel(285, 58), white);
  // The line across the middle, 2 pixels wide at 50 %.
  EXPECT_EQ(img.pixel(285, 222), red);
  // The line's row comes from 385 - 0.5 * 325 = 222.5, taken as 222. Row 215 lies seven rows
  // higher, well clear of a line two pixels wide.
  EXPECT_EQ(img.pixel(285, 215), white);
  // The symbol at (0.25, 0.75): pixel (172, 141), drawn in blue around it.
  int blue = 0;
  // Counts pure blue in a square of 21 by 21 pixels around the symbol's centre. A low bound is
  // used because the exact number depends on how the outline is drawn.
  for (int y = 131; y <= 151; ++y)
    for (int x = 162; x <= 182; ++x)
      if (img.pixel(x, y) == qRgb(0, 0, 255)) ++blue;
  EXPECT_GT(blue, 4);
}

// SVG and PDF are true size, as the metafiles: 1271 x 973 pixels at 120 per inch, the
// 217 x 150 mm frame 1025 x 709 pixels from (144, 144), whatever the zoom and the screen.
TEST_F(ExportFixture, SvgAndPdfAreWholeDocumentsAtTheMetafileSize) {
  QString error;
  // The zoom of 0.5 is passed on purpose: it would halve the picture if the writer followed it.
  ASSERT_TRUE(saveFigureToPicture(figure, path("f.svg"), 0.5, &error)) << error.toStdString();
  QSvgRenderer svg(path("f.svg"));
  ASSERT_TRUE(svg.isValid());
  EXPECT_EQ(svg.viewBox(), QRect(0, 0, 1271, 973));
  const QString svgText = QString::fromUtf8(readAll(path("f.svg")));
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("<svg width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\"")).match(svgText);
  ASSERT_TRUE(size.hasMatch()) << svgText.left(300).toStdString();
  EXPECT_NEAR(size.captured(1).toDouble(), 1271 * 25.4 / 120, 0.01);
  EXPECT_NEAR(size.captured(2).toDouble(), 973 * 25.4 / 120, 0.01);
  QImage shown(1271, 973, QImage::Format_RGB32);
  // Starts from grey, so that a picture without a background of its own would leave grey in the
  // corner.
  shown.fill(Qt::gray);
  {
    // The painter ends with this block, before the image it draws on is read.
    QPainter p(&shown);
    svg.render(&p);
  }
  EXPECT_EQ(shown.pixel(3, 3), qRgb(255, 255, 255));  // filled white, not transparent
  EXPECT_EQ(qGray(shown.pixel(600, 144)), 0) << "the frame's top side";
  EXPECT_EQ(qGray(shown.pixel(600, 853)), 0) << "its bottom side";

  ASSERT_TRUE(saveFigureToPicture(figure, path("f.pdf"), 0.5, &error)) << error.toStdString();
  const QByteArray pdf = readAll(path("f.pdf"));
  EXPECT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
  // 1271 x 973 pixels at 120 per inch: 762.6 x 583.8 points, on a page of whole points.
  const QRegularExpressionMatch box =
      QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(pdf));
  ASSERT_TRUE(box.hasMatch());
  EXPECT_DOUBLE_EQ(box.captured(1).toDouble(), 763);
  EXPECT_DOUBLE_EQ(box.captured(2).toDouble(), 584);
  const PdfPage page = pdfPageOf(pdf);
  ASSERT_GT(page.scale, 0) << page.content.left(400).toStdString();
  // A PDF point is 1/72 inch, so one pixel at 120 per inch is 72 / 120 = 0.6 points.
  EXPECT_DOUBLE_EQ(page.scale, 0.6) << "72 points to 120 pixels";
  // The frame's top side runs 1025 pixels from the centre of (144, 144): 216.96 mm.
  const QRegularExpression top(QStringLiteral("144\\.5\\d* 144\\.5\\d* m\\s+(\\d+\\.\\d+) 144\\.5\\d* l"));
  const QRegularExpressionMatch side = top.match(QString::fromLatin1(page.content));
  ASSERT_TRUE(side.hasMatch()) << page.content.left(1200).toStdString();
  // The side ends at 1169.5, and 1025 pixels times 0.6 are 615 points or 216.96 mm. It falls just
  // short of 217 mm because the frame has whole pixels.
  EXPECT_NEAR((side.captured(1).toDouble() - 144.5) * page.scale * 25.4 / 72, 1025 * 25.4 / 120, 0.001);
}

// Every pen of a PDF has a width: thin ones are one picture pixel, never the viewer's
// zero-width hairline.
TEST_F(ExportFixture, PdfHasNoZeroLineWidth) {
  // The line gets a dash style but no width, which makes it one of the thin pens this test is
  // about.
  TGLine dashed;
  dashed.setPenStyle(psDash);
  TGPoint p;
  p.setStored(true);
  p.setXY(0, 0.25);
  dashed.addPoint(&p);
  p.setXY(1, 0.25);
  dashed.addPoint(&p);
  dashed.setStored(true);
  figure.addItem(&dashed);
  QString error;
  ASSERT_TRUE(saveFigureToPicture(figure, path("w.pdf"), 1, &error)) << error.toStdString();
  const PdfPage page = pdfPageOf(readAll(path("w.pdf")));
  const QString content = QString::fromLatin1(page.content);
  QStringList widths;
  // Collects the number in front of each "w" operator, which sets the line width in a PDF's
  // drawing.
  for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("(?:^|\\s)(\\S+) w\\b")).globalMatch(content))
    widths << m.captured(1);
  // Without a width found, the loop below would check nothing and pass.
  ASSERT_FALSE(widths.isEmpty()) << content.left(600).toStdString();
  for (const QString& w : widths) EXPECT_GT(w.toDouble(), 0) << w.toStdString();
  EXPECT_TRUE(content.contains(QStringLiteral("[18 6 ]"))) << "the screen's dashes";
}

// ---------------------------------------------------------------------------------------------
// Errors

TEST_F(ExportFixture, WritersAnswerWhyTheyFailedAndLeaveOldFilesWhole) {
  // A file with known text stands where two of the failing bitmaps are to be written, so damage
  // done before the error shows.
  const QString old = path("old.bmp");
  {
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old picture");
  }
  struct Case {
    const char* what;
    std::function<bool(QString*)> run;
    QString mentions;
  };
  const QString missing = path("no/such/dir/x.png");
  // Each case fails for a reason of its own and its message has to name it. 900000 by 700000 are
  // 630 billion pixels, more than can be held in memory; a metafile of type 2 fails because 3
  // stands for EMF and 4 for WMF.
  const Case cases[] = {
      {"no size", [&](QString* e) { return saveFigureToBitmap(figure, old, {0, 504, false}, e); },
       QStringLiteral("Invalid bitmap size")},
      {"too large", [&](QString* e) { return saveFigureToBitmap(figure, old, {900000, 700000, false}, e); },
       QStringLiteral("memory")},
      {"no zoom", [&](QString* e) { return saveFigureToPicture(figure, path("z.png"), 0, e); },
       QStringLiteral("zoom")},
      {"unknown kind", [&](QString* e) { return exportFigure(figure, path("x.txt"), {}, e); },
       QStringLiteral("x.txt")},
      {"no such folder", [&](QString* e) { return exportFigure(figure, missing, {}, e); }, missing},
      {"no metafile type", [&](QString* e) { return saveFigureToMetafile(figure, path("m.emf"), 2, e); },
       QStringLiteral("type")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QString error;
    EXPECT_FALSE(c.run(&error));
    EXPECT_TRUE(error.contains(c.mentions)) << error.toStdString();
    // A failed export has to give the screen its state back just as a finished one does.
    expectScreenState(c.what);
  }
  EXPECT_EQ(readAll(old), QByteArray("old picture"));
  // The refused zoom and the refused type must be noticed before a file is created, so that no
  // empty one is left.
  EXPECT_FALSE(QFile::exists(path("z.png")));
  EXPECT_FALSE(QFile::exists(path("m.emf")));
}

TEST_F(ExportFixture, ConverterBitmapTakesItsSizeFromTheZoom) {
  QString error;
  TExportOptions options;
  options.zoom = 1;
  ASSERT_TRUE(exportFigure(figure, path("z.bmp"), options, &error)) << error.toStdString();
  EXPECT_EQ(QImage(path("z.bmp")).size(), QSize(964, 759));
  // The zoom is still 1, so the result shows that a given width takes precedence. The height
  // follows from the proportions: 759 / 964 * 320 gives 252.
  options.bitmapWidth = 320;
  options.monochrome = true;
  ASSERT_TRUE(exportFigure(figure, path("w.bmp"), options, &error)) << error.toStdString();
  const QByteArray b = readAll(path("w.bmp"));
  ASSERT_GE(b.size(), 54);
  EXPECT_EQ(i32At(b, 18), 320);
  EXPECT_EQ(std::abs(i32At(b, 22)), 252);
  EXPECT_EQ(u16At(b, 28), 1);
}

// ---------------------------------------------------------------------------------------------
// Metafiles as viewers play them

// A line-to relies on the current position only straight after the line-to that left it there.
// In the reciprocal example a line starts where another ended after a symbol changed the pen.
TEST(FigureExportMetafiles, EveryLineToFollowsAMoveToOrALineTo) {
  TMessageScope msgs;
  QTemporaryDir dir;
  TGFigure figure;
  figure.readFromFile(false, QStringLiteral(PLEXA_EXAMPLES "/reciprocal_na_k_cl_br.fig"));
  ASSERT_GT(figure.getItemCount(), 0);
  struct Format {
    const char* file;
    int type;
    unsigned moveTo, lineTo;
  };
  // The numbers are the move-to and line-to records of each format: 27 and 54 in an EMF, 0x0214
  // and 0x0213 in a WMF.
  for (const Format f : {Format{"r.emf", 3, 27, 54}, Format{"r.wmf", 4, 0x0214, 0x0213}}) {
    SCOPED_TRACE(f.file);
    QString error;
    const QString file = dir.filePath(QString::fromLatin1(f.file));
    ASSERT_TRUE(saveFigureToMetafile(figure, file, f.type, &error)) << error.toStdString();
    const QByteArray b = readAll(file);
    const std::vector<unsigned> types = f.type == 3 ? emfRecordTypes(b) : wmfRecordTypes(b);
    int lineTos = 0;
    for (std::size_t i = 0; i < types.size(); ++i) {
      if (types[i] != f.lineTo) continue;
      ++lineTos;
      // A line-to as the very first record would have nothing before it, and the next check reads
      // the record before.
      ASSERT_GT(i, 0u);
      EXPECT_TRUE(types[i - 1] == f.moveTo || types[i - 1] == f.lineTo) << "record " << i << " follows " << types[i - 1];
    }
    // Makes sure that the walk really met the drawing; with no line-to found, the loop would have
    // passed without a check.
    EXPECT_GT(lineTos, 100);
  }
}

// An EMF clears the inside of hollow symbols with the stock null brush, which every viewer
// leaves unfilled.
TEST_F(ExportFixture, HollowSymbolsSelectTheStockNullBrushInAnEmf) {
  QString error;
  ASSERT_TRUE(saveFigureToMetafile(figure, path("h.emf"), 3, &error)) << error.toStdString();
  const QByteArray b = readAll(path("h.emf"));
  // Holds the brush in force while the records are walked in order, so that each ellipse can be
  // judged by what was selected just before it.
  std::uint32_t brush = 0;
  std::set<std::uint32_t> brushes;  // the handles of the brushes created
  int ellipses = 0;
  int at = 0;
  while (at + 8 <= b.size()) {
    const std::uint32_t type = u32At(b, at), size = u32At(b, at + 4);
    if (type == 39) {  // EMR_CREATEBRUSHINDIRECT
      brushes.insert(u32At(b, at + 8));
      EXPECT_NE(u32At(b, at + 12), 1u) << "no brush of style BS_NULL is created";
    }
    // These types create pens and fonts. They share one table of handles with the brushes, so a
    // handle once used for a brush may now mean something else and has to leave the set.
    if (type == 38 || type == 95 || type == 82) brushes.erase(u32At(b, at + 8));  // a handle reused
    if (type == 37) {  // EMR_SELECTOBJECT
      const std::uint32_t object = u32At(b, at + 8);
      // Selecting a pen or a font leaves the brush as it is, so the handle is taken over only if
      // it belongs to a brush. 0x80000005 is the stock null brush: the high bit marks stock
      // objects and 5 is its number.
      if (object == 0x80000005u || brushes.count(object)) brush = object;
    }
    if (type == 42) {  // EMR_ELLIPSE: the symbol is the figure's only one
      ++ellipses;
      EXPECT_EQ(brush, 0x80000005u);
    }
    if (size < 8) break;
    at += int(size);
  }
  // At least one ellipse must have been met, otherwise the brush was never compared.
  EXPECT_GE(ellipses, 1);
}
