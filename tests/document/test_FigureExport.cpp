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

#include "document/FigureExport.h"
#include "document/GFigure.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "platform/RecordingCanvas.h"
#include "support/ScriptedMessages.h"

namespace {

constexpr TColor kLineColor = 0x0000C8;  // a red of our own, not the highlight's

std::uint32_t u32At(const QByteArray& b, int at) {
  return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8) |
         (static_cast<std::uint8_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24);
}
int i32At(const QByteArray& b, int at) { return static_cast<std::int32_t>(u32At(b, at)); }
int u16At(const QByteArray& b, int at) {
  return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8);
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    figure.drawIt(2, false, {0, 0, 1100, 850});
    screen.clear();
  }

  QString path(const QString& name) const { return dir.filePath(name); }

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
    EXPECT_NEAR(g.zoom, c.zoom, 5e-5);
    EXPECT_EQ(g.frame, (TRect{c.margin, c.margin, c.margin + c.frameWidth, c.margin + c.frameHeight}));
    EXPECT_EQ(g.clip, (TRect{0, 0, 2 * c.width, 2 * c.height}));
    EXPECT_FALSE(g.print);
  }
}

TEST(FigureExportGeometry, MetafileAt120PixelsPerInch) {
  TGFigure figure;
  TExportGeometry g = metafileGeometry(figure);
  EXPECT_EQ(g.width, 1271);
  EXPECT_EQ(g.height, 973);
  EXPECT_EQ(g.ppi, 120);
  EXPECT_DOUBLE_EQ(g.zoom, 1);
  EXPECT_EQ(g.frame, (TRect{144, 144, 1169, 853}));
  EXPECT_EQ(g.clip, (TRect{0, 0, 2050, 1418}));

  addLegendRow(figure, 0);
  g = metafileGeometry(figure);
  EXPECT_EQ(g.width, 1412);
  EXPECT_EQ(g.height, 973);
  EXPECT_EQ(g.frame, (TRect{144, 144, 1169, 853}));

  figure.getFrame()->setXLength(100);
  figure.getFrame()->setYLength(50);
  g = metafileGeometry(figure);
  EXPECT_EQ(g.width, 798);  // (100 / 25.4 + 2.05) * 120 / 0.9
  EXPECT_EQ(g.height, 500);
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
    EXPECT_EQ(g.clip, (TRect{10, 10, 10 + c.width, 10 + c.height}));
    EXPECT_DOUBLE_EQ(g.zoom, c.zoom);
  }
  // The room for the legend is made only when it has rows to show.
  TGFigure empty;
  empty.getLegend()->setPosition(4);
  EXPECT_EQ(screenGeometry(empty, 1, 96).width, 1100);
}

TEST(FigureExportGeometry, BitmapHeightFollowsTheFrameProportions) {
  EXPECT_EQ(bitmapHeightFor(217, 150, 640), 504);  // 759 / 964 * 640
  EXPECT_EQ(bitmapHeightFor(217, 150, 964), 759);
  EXPECT_EQ(bitmapHeightFor(100, 100, 300), 328);  // 570 / 522 * 300
}

TEST(FigureExportGeometry, PictureTypeByExtensionInAnyCase) {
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
    EXPECT_NE(call.pen.color, clRed) << call.op;
    if (call.pen.color == kLineColor && call.op == "lineTo") ++lineCalls;
  }
  EXPECT_GE(lineCalls, 1);
  EXPECT_EQ(figure.getSelected(), line);
  EXPECT_EQ(line->getPenColor(), kLineColor);
}

TEST_F(ExportFixture, EveryWriterGivesTheScreenItsStateBack) {
  figure.setSelected(figure.getItem(2));
  for (const char* name : {"s.bmp", "s.emf", "s.wmf", "s.png", "s.svg", "s.pdf", "s.fig"}) {
    QString error;
    EXPECT_TRUE(exportFigure(figure, path(QString::fromLatin1(name)), {0.5}, &error))
        << name << ": " << error.toStdString();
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
  ASSERT_GE(b.size(), 88);
  EXPECT_EQ(u32At(b, 0), 1u);           // EMR_HEADER
  EXPECT_EQ(u32At(b, 40), 0x464D4520u);  // " EMF"
  EXPECT_EQ(i32At(b, 8), 0);
  EXPECT_EQ(i32At(b, 12), 0);
  EXPECT_EQ(i32At(b, 16) + 1, 1271);  // inclusive bounds
  EXPECT_EQ(i32At(b, 20) + 1, 973);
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
  ASSERT_GE(b.size(), 40);
  EXPECT_EQ(u32At(b, 0), 0x9AC6CDD7u);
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
    ASSERT_GE(b.size(), 54);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    EXPECT_EQ(i32At(b, 18), 640);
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
  EXPECT_EQ(img.pixel(285, 215), white);
  // The symbol at (0.25, 0.75): pixel (172, 141), drawn in blue around it.
  int blue = 0;
  for (int y = 131; y <= 151; ++y)
    for (int x = 162; x <= 182; ++x)
      if (img.pixel(x, y) == qRgb(0, 0, 255)) ++blue;
  EXPECT_GT(blue, 4);
}

TEST_F(ExportFixture, SvgAndPdfAreWholeDocuments) {
  QString error;
  ASSERT_TRUE(saveFigureToPicture(figure, path("f.svg"), 1, &error)) << error.toStdString();
  QSvgRenderer svg(path("f.svg"));
  ASSERT_TRUE(svg.isValid());
  EXPECT_EQ(svg.viewBox(), QRect(0, 0, 1100, 850));
  QImage shown(550, 425, QImage::Format_RGB32);
  shown.fill(Qt::gray);
  {
    QPainter p(&shown);
    svg.render(&p);
  }
  EXPECT_EQ(shown.pixel(3, 3), qRgb(255, 255, 255));  // filled white, not transparent

  ASSERT_TRUE(saveFigureToPicture(figure, path("f.pdf"), 1, &error)) << error.toStdString();
  const QByteArray pdf = readAll(path("f.pdf"));
  EXPECT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
  // 1100 x 850 pixels at 96 per inch: 825 x 637.5 points, on a page of whole points.
  const QRegularExpressionMatch box =
      QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(pdf));
  ASSERT_TRUE(box.hasMatch());
  EXPECT_DOUBLE_EQ(box.captured(1).toDouble(), 825);
  EXPECT_DOUBLE_EQ(box.captured(2).toDouble(), 638);
}

// ---------------------------------------------------------------------------------------------
// Errors

TEST_F(ExportFixture, WritersAnswerWhyTheyFailedAndLeaveOldFilesWhole) {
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
    expectScreenState(c.what);
  }
  EXPECT_EQ(readAll(old), QByteArray("old picture"));
  EXPECT_FALSE(QFile::exists(path("z.png")));
  EXPECT_FALSE(QFile::exists(path("m.emf")));
}

TEST_F(ExportFixture, ConverterBitmapTakesItsSizeFromTheZoom) {
  QString error;
  TExportOptions options;
  options.zoom = 1;
  ASSERT_TRUE(exportFigure(figure, path("z.bmp"), options, &error)) << error.toStdString();
  EXPECT_EQ(QImage(path("z.bmp")).size(), QSize(964, 759));
  options.bitmapWidth = 320;
  options.monochrome = true;
  ASSERT_TRUE(exportFigure(figure, path("w.bmp"), options, &error)) << error.toStdString();
  const QByteArray b = readAll(path("w.bmp"));
  ASSERT_GE(b.size(), 54);
  EXPECT_EQ(i32At(b, 18), 320);
  EXPECT_EQ(std::abs(i32At(b, 22)), 252);
  EXPECT_EQ(u16At(b, 28), 1);
}
