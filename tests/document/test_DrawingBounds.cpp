// Every value a file or an option can hold is drawn without leaving the int range: far-away
// points, enormous fonts and pens, axes of 1e300 mm and huge zooms. Pixels stop at the end of the
// pixel range, sizes are checked in double before any pixel arithmetic, and a picture that cannot
// be made is refused in words. (The sanitizers of the test build stop at any overflow.)
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "document/FigureExport.h"
#include "document/FigureTools.h"
#include "document/GFigure.h"
#include "document/fig/FigWriter.h"
#include "objects/GSymbol.h"
#include "platform/Numbers.h"
#include "platform/RecordingCanvas.h"
#include "support/ScriptedMessages.h"

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString output(const QString& name) {
  QDir().mkpath(QStringLiteral(PLEXA_TEST_OUTPUT "/bounds"));
  return QStringLiteral(PLEXA_TEST_OUTPUT "/bounds/") + name;
}

struct TBoundsCase {
  const char* fixture;
  const char* extension;
  bool made;  // false: refused as too large
};

void PrintTo(const TBoundsCase& c, std::ostream* os) { *os << c.fixture << c.extension; }

class DrawingBounds : public ::testing::TestWithParam<TBoundsCase> {};

// Each fixture through each picture kind, every item highlighted as a selection draws it.
TEST_P(DrawingBounds, EveryPictureKindDrawsOrRefusesInWords) {
  const TBoundsCase& c = GetParam();
  TMessageScope msgs;
  TGFigure figure;
  figure.readFromFile(false, QStringLiteral(PLEXA_TEST_DATA "/") + QLatin1String(c.fixture) + QStringLiteral(".fig"));
  ASSERT_TRUE(figure.getReadError().isEmpty());
  figure.getLegend()->setVisible(true);
  const QString out = output(QLatin1String(c.fixture) + QLatin1String(c.extension));
  QFile::remove(out);
  QString error;
  EXPECT_EQ(exportFigure(figure, out, {}, &error), c.made) << error.toStdString();
  EXPECT_EQ(QFileInfo(out).isFile(), c.made);
  if (!c.made) {
    EXPECT_TRUE(error.startsWith(QStringLiteral("Not enough memory for a picture of "))) << error.toStdString();
  }

  TRecordingCanvas canvas;
  figure.setTarget(&canvas);
  figure.setFrameRect(110, 1010, 760, 110);
  figure.computeAllPixels();
  for (const auto& item : figure.getItems()) {
    const TRect r = item->getHighlightedRectangle();
    EXPECT_LE(r.Left, r.Right);
    item->drawHighlighted();
  }
  figure.setTarget(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DrawingBounds,
    ::testing::Values(TBoundsCase{"fig_far_values", ".png", true}, TBoundsCase{"fig_far_values", ".bmp", true},
                      TBoundsCase{"fig_far_values", ".svg", true}, TBoundsCase{"fig_far_values", ".pdf", true},
                      TBoundsCase{"fig_far_values", ".emf", true}, TBoundsCase{"fig_far_values", ".wmf", true},
                      TBoundsCase{"fig_far_values", ".fig", true}, TBoundsCase{"fig_huge_font", ".png", true},
                      TBoundsCase{"fig_huge_font", ".bmp", true}, TBoundsCase{"fig_huge_font", ".svg", true},
                      TBoundsCase{"fig_huge_font", ".pdf", true}, TBoundsCase{"fig_huge_font", ".emf", true},
                      TBoundsCase{"fig_huge_font", ".wmf", true}, TBoundsCase{"fig_huge_font", ".fig", true},
                      TBoundsCase{"fig_huge_length", ".png", false}, TBoundsCase{"fig_huge_length", ".bmp", false},
                      TBoundsCase{"fig_huge_length", ".svg", false}, TBoundsCase{"fig_huge_length", ".pdf", false},
                      TBoundsCase{"fig_huge_length", ".emf", false}, TBoundsCase{"fig_huge_length", ".wmf", false},
                      TBoundsCase{"fig_huge_length", ".fig", true}),
    [](const auto& info) {
      return std::string(info.param.fixture) + "_" + std::string(info.param.extension + 1);
    });

// A huge zoom asks for a picture no machine holds: refused with its size, in double.
TEST(DrawingBoundsZoom, AHugeZoomIsRefusedWithTheSizeItAskedFor) {
  TMessageScope msgs;
  const QString in = QStringLiteral(PLEXA_EXAMPLES "/binary_eutectic.fig");
  struct Case {
    const char* extension;
    double percent;
    const char* size;
  };
  // The zoom scales the raster pictures; the vector ones are true size whatever it says.
  const Case cases[] = {{".png", 5e8, "6600000000 x 4250000000"},
                        {".png", 1e300, "1.32E301 x 8.5E300"},
                        {".bmp", 5e8, "5356430447 x 3795619957"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    msgs->clear();
    const QString out = output(QStringLiteral("zoom") + QLatin1String(c.extension));
    QFile::remove(out);
    EXPECT_EQ(convertFigure(in, out, c.percent), kFigureToolUnwritable);
    EXPECT_EQ(msgs->texts(),
              QStringList{QStringLiteral("Not enough memory for a picture of %1 pixels").arg(QLatin1String(c.size))});
    EXPECT_FALSE(QFile::exists(out));
  }
}

// Positions far outside the frame stop at the end of the pixel range, leaving room for what
// drawing adds to them; sizes stop at theirs.
TEST(DrawingBoundsPixels, FarAwayPositionsAndHugeSizesStopAtTheirLimits) {
  TGFigure figure;
  figure.setFrameRect(110, 1010, 760, 110);
  struct Case {
    double x, y;
    int px, py;
  };
  const Case cases[] = {{1e307, -1e307, kPixelLimit, kPixelLimit},
                        {-1e307, 1e307, -kPixelLimit, -kPixelLimit},
                        {1e300, -1e300, kPixelLimit, kPixelLimit},
                        {0.5, 0.5, 560, 435}};
  for (const Case& c : cases) {
    TGPoint p;
    p.setXY(c.x, c.y);
    figure.computePixel(&p);
    EXPECT_EQ(p.getPixelX(), c.px);
    EXPECT_EQ(p.getPixelY(), c.py);
  }
  EXPECT_EQ(saturatedPixel(1e300), kPixelLimit);
  EXPECT_EQ(saturatedPixel(-1e300), -kPixelLimit);
  EXPECT_EQ(saturatedPixel(NAN), 0);
  EXPECT_EQ(saturatedPixel(2.5), 2);
  EXPECT_EQ(saturatedPixelSize(1e300), kPixelSizeLimit);
  EXPECT_EQ(saturatedPixelSize(3.5), 4);

  // A frame rectangle beyond the range (the printed page of an enormous axis) stops there too.
  figure.setFrameRect(-2147483647, 2147483647, 2147483647, -2147483647);
  EXPECT_EQ(figure.getFrame()->getX1(), -kPixelLimit);
  EXPECT_EQ(figure.getFrame()->getX2(), kPixelLimit);
}

// The model keeps what the file said, however large: only the drawing is bounded.
TEST(DrawingBoundsPixels, TheFileValuesAreWrittenBackUnchanged) {
  TMessageScope msgs;
  TGFigure figure;
  figure.readFromFile(false, QStringLiteral(PLEXA_TEST_DATA "/fig_huge_font.fig"));
  const QByteArray text = TFigWriter(figure).toBytes();
  EXPECT_TRUE(text.contains("101FNT 2000000000 Arial")) << text.constData();
  TGFigure length;
  length.readFromFile(false, QStringLiteral(PLEXA_TEST_DATA "/fig_huge_length.fig"));
  EXPECT_TRUE(TFigWriter(length).toBytes().contains("100XLG  1.00000000000000E+0300 mm"));
}

}  // namespace
