// The QPainter canvas on images (exact pixels, raster modes, text, pictures) and on a vector
// device (what it leaves out there).
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <functional>
#include <set>
#include <utility>

#include "platform/QPainterCanvas.h"
#include "support/Pictures.h"

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// The fill is needed because a QImage built from a size and a format starts with undefined pixels.
// The default format RGB32 carries no alpha, so tests compare plain colours.
QImage blank(int w, int h, TColor c = clWhite, QImage::Format f = QImage::Format_RGB32) {
  QImage img(w, h, f);
  img.fill(toQColor(c));
  return img;
}

// Goes back through fromQColor, the counterpart of the toQColor in blank(), so that a pixel
// compares directly with TColor constants whatever the image format.
TColor at(const QImage& img, int x, int y) { return fromQColor(img.pixelColor(x, y)); }

// Matches the colour exactly: a shade left by antialiasing counts as neither the ink nor the
// background. Tests rely on this to prove that drawing without smoothing is pixel exact.
PixelSet pixelsOf(const QImage& img, TColor c) {
  PixelSet out;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (at(img, x, y) == c) out.insert({x, y});
  return out;
}

// Compares the pixel values with their alpha, which matters for the premultiplied format. The
// loops run over the size of a, so b must be at least as large.
PixelSet changed(const QImage& a, const QImage& b) {
  PixelSet out;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) out.insert({x, y});
  return out;
}

// The set is ordered by x and then y, so the list in a failure message reads column by column.
std::string show(const PixelSet& s) {
  std::string out;
  for (const auto& [x, y] : s) out += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
  return out;
}

// A background where every pixel differs, so a pixel painted twice cannot hide.
QImage noise(int w, int h, QImage::Format f = QImage::Format_RGB32) {
  // qRgb gives opaque pixels, so the premultiplied format holds the same channel values as RGB32.
  // As examples, pixel (1, 0) becomes red 37, green 5, blue 13, and pixel (0, 1) becomes 11, 91,
  // 13.
  QImage img(w, h, f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(x, y, qRgb((x * 37 + y * 11) & 0xFF, (x * 5 + y * 91) & 0xFF, (x * y * 7 + 13) & 0xFF));
  return img;
}

using Draw = std::function<void(TCanvas&)>;

// The name shows up in failure messages; for the entries of shapes() it also becomes part of the
// test name.
struct NamedDraw {
  const char* name;
  Draw draw;
};

// The coordinates stay below 48, the size of the images the shape tests use. An entry sets only
// the pen or brush attribute it is about and leaves the change behind, so a test must set pen and
// brush before calling it. The colour and the mode come from the test.
const std::vector<NamedDraw>& shapes() {
  // Built on the first call. The list is already needed when gtest registers the parameterised
  // tests, which is before any test body runs.
  static const std::vector<NamedDraw> kShapes = {
      {"line", [](TCanvas& c) { c.moveTo(3, 4); c.lineTo(40, 17); }},
      {"steep line", [](TCanvas& c) { c.moveTo(30, 2); c.lineTo(25, 45); }},
      {"closed polyline", [](TCanvas& c) { c.polyline({{5, 5}, {40, 8}, {30, 40}, {6, 30}, {5, 5}}); }},
      {"lineTo chain", [](TCanvas& c) { c.moveTo(5, 40); c.lineTo(25, 5); c.lineTo(45, 40); c.lineTo(5, 40); }},
      {"rectangle", [](TCanvas& c) { c.setBrushStyle(bsClear); c.rectangle(4, 6, 41, 33); }},
      {"filled rectangle", [](TCanvas& c) { c.rectangle(4, 6, 41, 33); }},
      {"one-pixel-wide rectangle", [](TCanvas& c) { c.rectangle(10, 6, 11, 33); }},
      {"ellipse", [](TCanvas& c) { c.setBrushStyle(bsClear); c.ellipse(3, 5, 44, 30); }},
      {"filled ellipse", [](TCanvas& c) { c.ellipse(3, 5, 44, 30); }},
      {"self-crossing polygon", [](TCanvas& c) { c.polygon({{5, 5}, {45, 40}, {45, 5}, {5, 40}}); }},
      {"polygon", [](TCanvas& c) { c.polygon({{5, 5}, {45, 12}, {20, 44}}); }},
      {"hollow polygon", [](TCanvas& c) { c.setBrushStyle(bsClear); c.polygon({{5, 5}, {45, 12}, {20, 44}}); }},
      {"arc", [](TCanvas& c) { c.arc(2, 2, 46, 40, 46, 21, 2, 30); }},
      {"dashed polyline", [](TCanvas& c) { c.setPenStyle(psDashDot); c.polyline({{2, 2}, {45, 2}, {45, 45}, {2, 2}}); }},
      {"dotted ellipse", [](TCanvas& c) { c.setPenStyle(psDot); c.setBrushStyle(bsClear); c.ellipse(3, 5, 44, 30); }},
      {"wide line", [](TCanvas& c) { c.setPenWidth(5); c.moveTo(3, 4); c.lineTo(40, 30); }},
      {"wide sharp polyline", [](TCanvas& c) { c.setPenWidth(6); c.polyline({{3, 40}, {45, 20}, {3, 10}}); }},
      {"wide filled rectangle", [](TCanvas& c) { c.setPenWidth(4); c.rectangle(6, 6, 40, 30); }},
      {"wide filled ellipse", [](TCanvas& c) { c.setPenWidth(3); c.ellipse(6, 6, 40, 30); }},
      {"hatched polygon", [](TCanvas& c) { c.setBrushStyle(bsDiagCross); c.polygon({{5, 5}, {45, 12}, {20, 44}}); }},
  };
  return kShapes;
}

// The parameter is an index into shapes(), so a new entry in that list gets all the tests of this
// suite without further changes.
class CanvasShapes : public ::testing::TestWithParam<size_t> {};

// Rubber bands are drawn twice: the second drawing must give back every pixel.
TEST_P(CanvasShapes, InvertingModesDrawnTwiceRestoreEveryPixel) {
  const NamedDraw& s = shapes()[GetParam()];
  for (auto fmt : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    for (TPenMode mode : {pmNot, pmXor, pmNotXor, pmMergePenNot}) {
      // Kept as the reference. The copy below shares its pixels only until the canvas starts to
      // write, so painting on img leaves this one as it was.
      const QImage before = noise(48, 48, fmt);
      QImage img = before;
      {
        TQPainterCanvas c(&img, 96);
        ASSERT_TRUE(c.hasRasterOps());
        for (int i = 0; i < 2; ++i) {
          // Set again on each pass because a shape may have changed width or style; both passes so
          // start from the same state. Pen and brush have different colours, so outline and fill
          // change a pixel by different amounts.
          c.setPen(TCanvasPen{0x3366CC, psSolid, 1, mode});
          c.setBrush(TCanvasBrush{0x11AA44, bsSolid});
          s.draw(c);
        }
      }
      // This mode computes P | ~D. Applied twice it gives P | ~(P | ~D), which is P | D, and that
      // equals D only where the pen has no extra bits. The xor modes do cancel: (D ^ P) ^ P is D.
      if (mode == pmMergePenNot) continue;  // not an involution; it only must not crash
      EXPECT_TRUE(changed(before, img).empty())
          << s.name << " mode " << int(mode) << " format " << int(fmt) << ": "
          << show(changed(before, img));
    }
  }
}

// The smooth mode leaves the inverting and mixing modes exact: drawn twice, they still
// restore every pixel, also over what was drawn smooth.
TEST_P(CanvasShapes, SmoothModeKeepsInvertingModesExact) {
  const NamedDraw& s = shapes()[GetParam()];
  // The reference includes the smooth ellipse drawn below, so the shades at its edge are part of
  // what the inverting modes have to restore.
  QImage before = noise(48, 48);
  {
    TQPainterCanvas c(&before, 96);
    c.setSmooth(true);
    c.setPen(TCanvasPen{0x3366CC, psSolid, 1, pmCopy});
    c.setBrushStyle(bsClear);
    c.ellipse(2, 2, 46, 46);  // smooth pixels below
  }
  // Only the modes that undo themselves are listed; pmMergePenNot from the test above would not
  // give the background back.
  for (TPenMode mode : {pmNot, pmXor, pmNotXor}) {
    QImage img = before;
    {
      TQPainterCanvas c(&img, 96);
      c.setSmooth(true);
      for (int i = 0; i < 2; ++i) {
        c.setPen(TCanvasPen{0x3366CC, psSolid, 1, mode});
        c.setBrush(TCanvasBrush{0x11AA44, bsSolid});
        s.draw(c);
      }
    }
    EXPECT_TRUE(changed(before, img).empty()) << s.name << " mode " << int(mode) << ": " << show(changed(before, img));
  }
}

// Inverting once touches each pixel exactly once: what pmNot turns black on white is exactly
// what a black copy pen and brush paint. A pixel inverted twice (a joint, the fill under the
// outline) would stay white.
TEST_P(CanvasShapes, NotInvertsExactlyThePixelsACopyPaints) {
  const NamedDraw& s = shapes()[GetParam()];
  // Both images start white, where pmNot turns white into black and a black copy pen paints black.
  // The two results can therefore be compared as sets of black pixels.
  QImage copied = blank(48, 48);
  QImage inverted = blank(48, 48);
  {
    TQPainterCanvas c(&copied, 96);
    c.setPen(TCanvasPen{clBlack, psSolid, 1, pmCopy});
    c.setBrush(TCanvasBrush{clBlack, bsSolid});
    s.draw(c);
  }
  {
    TQPainterCanvas c(&inverted, 96);
    c.setPen(TCanvasPen{clBlack, psSolid, 1, pmNot});
    c.setBrush(TCanvasBrush{clBlack, bsSolid});
    s.draw(c);
  }
  const PixelSet painted = pixelsOf(copied, clBlack);
  // Without this check a shape that draws nothing would pass the comparison below, with two empty
  // sets.
  EXPECT_FALSE(painted.empty()) << s.name;
  EXPECT_EQ(pixelsOf(inverted, clBlack), painted) << s.name;
  // Black and white together must make up all 2304 pixels, which rules out any third colour, such
  // as a blended edge.
  EXPECT_EQ(pixelsOf(inverted, clBlack).size() + pixelsOf(inverted, clWhite).size(), 48u * 48u)
      << s.name << ": every pixel is black or white";
}

// Range leaves out its end, so the indexes run from 0 to the last shape.
INSTANTIATE_TEST_SUITE_P(All, CanvasShapes, ::testing::Range<size_t>(0, shapes().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                           std::string n = shapes()[i.param].name;
                           // gtest accepts only letters, digits and underscores in a test name, so
                           // "steep line" becomes "steep_line". The names in shapes() must stay
                           // different after this replacement, as gtest rejects duplicates.
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// The pixels are the complete expected set: a missing one fails the test just as an extra one
// does.
struct LineCase {
  const char* name;
  TPixel from, to;
  PixelSet pixels;
};

TEST(QPainterCanvas, ThinLinesLeaveOutTheEndPixelAndMoveThePen) {
  // The end pixel is left out so that a following lineTo can start there without painting it
  // twice. In the shallow case the exact heights at x = 1, 2 and 3 are 0.5, 1 and 1.5, and the
  // halves go to the larger y, which gives rows 1, 1 and 2. A line of zero length paints nothing,
  // yet the pen position is still checked.
  const LineCase cases[] = {
      {"right", {2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
      {"left", {6, 3}, {2, 3}, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
      {"down", {4, 1}, {4, 4}, {{4, 1}, {4, 2}, {4, 3}}},
      {"diagonal", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
      {"anti-diagonal", {5, 1}, {2, 4}, {{5, 1}, {4, 2}, {3, 3}}},
      {"shallow", {0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
      {"one pixel", {3, 3}, {4, 3}, {{3, 3}}},
      {"zero length", {3, 3}, {3, 3}, {}},
  };
  for (const LineCase& lc : cases) {
    // A new image and canvas for each case, so the lines are drawn with the canvas's initial pen
    // and nothing is left from the case before.
    QImage img = blank(10, 10);
    TQPainterCanvas c(&img, 96);
    c.moveTo(lc.from.x, lc.from.y);
    c.lineTo(lc.to.x, lc.to.y);
    EXPECT_EQ(c.penPos(), lc.to) << lc.name;
    EXPECT_EQ(pixelsOf(img, clBlack), lc.pixels) << lc.name << ": " << show(pixelsOf(img, clBlack));
  }
}

TEST(QPainterCanvas, RectangleOutlinesWithThePenAndFillsInsideWithTheBrush) {
  QImage img = blank(12, 10);
  TQPainterCanvas c(&img, 96);
  c.setBrushColor(clRed);
  c.rectangle(2, 2, 8, 6);  // right and bottom excluded: outline x 2..7, y 2..5
  // The box is 6 by 4 pixels. The outline takes 16 of them, two rows of 6 and two more in each of
  // the rows between, and the inside takes the other 8.
  PixelSet outline, inside;
  for (int x = 2; x <= 7; ++x) outline.insert({x, 2}), outline.insert({x, 5});
  for (int y = 3; y <= 4; ++y) outline.insert({2, y}), outline.insert({7, y});
  for (int x = 3; x <= 6; ++x)
    for (int y = 3; y <= 4; ++y) inside.insert({x, y});
  EXPECT_EQ(pixelsOf(img, clBlack), outline);
  EXPECT_EQ(pixelsOf(img, clRed), inside);

  // Corners given the other way round make the same box; a clear brush leaves the inside.
  QImage img2 = blank(12, 10);
  TQPainterCanvas c2(&img2, 96);
  c2.setBrushStyle(bsClear);
  c2.rectangle(8, 6, 2, 2);
  EXPECT_EQ(pixelsOf(img2, clBlack), outline);
  // The image has 12 x 10 = 120 pixels, so 104 must still be white. This also catches a fill in
  // some colour other than black.
  EXPECT_EQ(pixelsOf(img2, clWhite).size(), 120u - outline.size());

  // A clear pen: the brush fills the whole box.
  QImage img3 = blank(12, 10);
  TQPainterCanvas c3(&img3, 96);
  c3.setPenStyle(psClear);
  c3.setBrushColor(clRed);
  c3.rectangle(2, 2, 8, 6);
  // With no outline the brush also takes the border pixels: 6 x 4 = 24 instead of the 8 inside
  // ones.
  EXPECT_EQ(pixelsOf(img3, clRed).size(), 24u);
  EXPECT_TRUE(pixelsOf(img3, clBlack).empty());
}

TEST(QPainterCanvas, EllipseStaysInItsBoxAndIsSymmetric) {
  // Even and odd sizes have their axis of symmetry between pixels or on one, so rounding can go
  // wrong differently. The box one pixel wide is the degenerate case.
  for (auto [w, h] : {std::pair{10, 10}, std::pair{11, 7}, std::pair{3, 9}, std::pair{1, 5}}) {
    QImage img = blank(20, 20);
    TQPainterCanvas c(&img, 96);
    c.setBrushColor(clRed);
    c.ellipse(2, 3, 2 + w, 3 + h);
    const PixelSet outline = pixelsOf(img, clBlack);
    PixelSet all = outline;
    for (auto p : pixelsOf(img, clRed)) all.insert(p);
    // The start values lie outside the 20-pixel image, so an ellipse that paints nothing fails the
    // box checks below instead of passing with an empty loop.
    int minX = 99, maxX = -1, minY = 99, maxY = -1;
    for (auto [x, y] : all) {
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      // Mirrors x inside the box. For w = 10 the columns are 2 to 11, and x = 2 maps to 11, x = 3
      // to 10. Outline and fill are tested together, so a lopsided fill is caught too.
      EXPECT_EQ(all.count({2 + w - 1 - (x - 2), y}), 1u) << w << "x" << h << " mirror of " << x << "," << y;
      EXPECT_EQ(all.count({x, 3 + h - 1 - (y - 3)}), 1u) << w << "x" << h;
    }
    EXPECT_EQ(minX, 2) << w << "x" << h;
    EXPECT_EQ(maxX, 1 + w);
    EXPECT_EQ(minY, 3);
    EXPECT_EQ(maxY, 2 + h);
    // In the narrow boxes the middle pixel may belong to the outline, so the fill is checked only
    // for the two wider ones.
    if (w >= 10) {
      EXPECT_EQ(at(img, 2 + w / 2, 3 + h / 2), clRed) << "the brush fills the inside";
    }
  }
}

TEST(QPainterCanvas, ArcRunsCounterClockwiseBetweenTheRays) {
  // Box 0..20: the centre is (10, 10). From the ray to the right to the ray upwards: the
  // upper right quarter only.
  QImage img = blank(21, 21);
  {
    TQPainterCanvas c(&img, 96);
    // The first four numbers are the box, then come a point on the start ray and a point on the
    // end ray. Here these are (20, 10), right of the centre, and (10, 0), above it.
    c.arc(0, 0, 20, 20, 20, 10, 10, 0);
  }
  const PixelSet quarter = pixelsOf(img, clBlack);
  ASSERT_GT(quarter.size(), 8u);
  for (auto [x, y] : quarter) EXPECT_TRUE(x >= 10 && y < 10) << x << "," << y;

  // The other way round: three quarters, none of them in the upper right.
  QImage img2 = blank(21, 21);
  {
    TQPainterCanvas c(&img2, 96);
    c.arc(0, 0, 20, 20, 10, 0, 20, 10);
  }
  const PixelSet rest = pixelsOf(img2, clBlack);
  // Three quarters hold about three times the pixels of one. Asking for more than twice leaves
  // room for rounding at the ends.
  EXPECT_GT(rest.size(), 2 * quarter.size());
  // The excluded area keeps a small distance from both rays, since the end pixels of the arc may
  // lie on or right beside them.
  for (auto [x, y] : rest) EXPECT_FALSE(x > 11 && y < 9) << x << "," << y;
}

struct ModeCase {
  TPenMode mode;
  TColor expected;
};

TEST(QPainterCanvas, RasterModesMixPenAndDestination) {
  // In the top byte, 0x3C against 0x99, all four pairs of a pen bit and a destination bit occur.
  // The sixteen modes therefore give sixteen different results, and a mix-up of two modes cannot
  // pass. For example, pmXor gives 0xA5693C and pmMask gives 0x1812C0.
  const TColor P = 0x3C5AF0, D = 0x9933CC;
  // The complement also sets the bits above the 24 colour bits, and this mask removes them again.
  const TColor m = 0xFFFFFF;
  const ModeCase cases[] = {
      {pmBlack, 0},           {pmWhite, m},           {pmNop, D},
      {pmNot, ~D & m},        {pmCopy, P},            {pmNotCopy, ~P & m},
      {pmMergePenNot, (P | ~D) & m}, {pmMaskPenNot, P & ~D & m}, {pmMergeNotPen, (~P | D) & m},
      {pmMaskNotPen, ~P & D & m},    {pmMerge, P | D},           {pmNotMerge, ~(P | D) & m},
      {pmMask, P & D},        {pmNotMask, ~(P & D) & m}, {pmXor, P ^ D},
      {pmNotXor, ~(P ^ D) & m},
  };
  for (const ModeCase& mc : cases) {
    QImage img = blank(8, 3, D);
    {
      TQPainterCanvas c(&img, 96);
      c.setPen(TCanvasPen{P, psSolid, 1, mc.mode});
      c.moveTo(0, 1);
      c.lineTo(6, 1);
      c.setBrush(TCanvasBrush{P, bsSolid});
    }
    // The line covers x = 0 to 5 in row 1, so x = 3 lies well inside it. The pixel above it must
    // keep the destination colour.
    EXPECT_EQ(at(img, 3, 1), mc.expected) << "mode " << int(mc.mode);
    EXPECT_EQ(at(img, 3, 0), D) << "mode " << int(mc.mode);
    EXPECT_EQ(img.pixel(3, 1) >> 24, 0xFFu) << "stays opaque, mode " << int(mc.mode);
  }
}

TEST(QPainterCanvas, PenStylesAndWidths) {
  // Thin dashes: 18 on, 6 off.
  QImage img = blank(60, 12);
  TQPainterCanvas c(&img, 96);
  c.setPenStyle(psDash);
  c.moveTo(0, 2);
  c.lineTo(60, 2);
  for (int x = 0; x < 18; ++x) EXPECT_EQ(at(img, x, 2), clBlack) << x;
  for (int x = 18; x < 24; ++x) EXPECT_EQ(at(img, x, 2), clWhite) << x;
  // The pattern is 24 pixels long, so the second dash starts here.
  EXPECT_EQ(at(img, 24, 2), clBlack);

  // Styled pens are thin whatever their width; psClear draws nothing.
  c.setPenWidth(5);
  c.moveTo(0, 6);
  c.lineTo(10, 6);
  // A pen that really was 5 wide would reach row 5 as well. Only row 6 may be painted.
  EXPECT_EQ(at(img, 2, 5), clWhite);
  EXPECT_EQ(at(img, 2, 6), clBlack);
  c.setPenStyle(psClear);
  c.moveTo(0, 8);
  c.lineTo(10, 8);
  EXPECT_EQ(at(img, 2, 8), clWhite);

  // A solid pen of width 3 covers three rows; psInsideFrame draws as solid.
  for (TPenStyle st : {psSolid, psInsideFrame}) {
    QImage wide = blank(20, 12);
    TQPainterCanvas w(&wide, 96);
    w.setPen(TCanvasPen{clBlack, st, 3, pmCopy});
    w.moveTo(5, 5);
    w.lineTo(15, 5);
    // Three rows centred on y = 5, with the rows on both sides still white.
    for (int y = 4; y <= 6; ++y) EXPECT_EQ(at(wide, 10, y), clBlack) << y;
    EXPECT_EQ(at(wide, 10, 3), clWhite);
    EXPECT_EQ(at(wide, 10, 7), clWhite);
  }
}

TEST(QPainterCanvas, FarAwayCoordinatesAreClippedNotWalked) {
  QImage img = blank(50, 40);
  TQPainterCanvas c(&img, 96);
  // The distance between the ends is 4000000000, more than a 32-bit int can hold, and a loop over
  // the pixels outside the image would take billions of steps. The part inside must still lie in
  // the right place.
  c.moveTo(-2000000000, 5);
  c.lineTo(2000000000, 5);
  c.moveTo(-2147483647, -2147483647);
  c.lineTo(2147483647, 2147483647);
  EXPECT_EQ(at(img, 10, 5), clBlack);
  EXPECT_EQ(at(img, 10, 4), clWhite);
  // Both ends have x equal to y, so the line crosses the image exactly on its diagonal, through
  // (30, 30) and past (31, 30).
  EXPECT_EQ(at(img, 30, 30), clBlack) << "the diagonal through the device";
  EXPECT_EQ(at(img, 31, 30), clWhite);
  // The pixels of the next four shapes are not checked. They only have to return, without walking
  // over their huge extent.
  c.setPenMode(pmXor);
  c.setBrushColor(clRed);
  c.rectangle(-2147483647, -2147483647, 2147483647, 2147483647);
  c.ellipse(-2000000000, -2000000000, 2000000000, 2000000000);
  c.polygon({{-2000000000, 0}, {2000000000, 0}, {0, 2000000000}});
  c.arc(-2000000000, -2000000000, 2000000000, 2000000000, 0, 0, 1, 1);
  c.setPenMode(pmCopy);
  c.setPenWidth(4);
  c.polyline({{-2000000000, 20}, {2000000000, 21}});
  EXPECT_NE(at(img, 25, 20), clWhite);
}

TEST(QPainterCanvas, TextSitsBelowAndRightOfItsPointAndTurnsWithTheEscapement) {
  QImage img = blank(300, 300);
  TQPainterCanvas c(&img, 96);
  TCanvasFont f;
  f.size = 20;
  c.setFont(f);
  c.setBrushStyle(bsClear);
  const QString text = QStringLiteral("HHHH");
  const int w = c.textWidth(text), h = c.textHeight(text);
  EXPECT_GT(w, 40);
  // 20 x 96 / 72 is 26.7, rounded to 27. The upper limit leaves a few pixels for leading, which
  // depends on the font.
  EXPECT_GE(h, 27) << "20 pt at 96 ppi is 27 px before leading";
  EXPECT_LE(h, 34);
  EXPECT_GT(c.textWidth(QStringLiteral("HHHHHHHH")), w);

  // Only pixels darker than mid-grey count as ink, so faint antialiased edges do not widen the
  // box. The box starts as a null rectangle, and uniting that with the first pixel gives just the
  // pixel.
  auto inkBox = [&](const QImage& im) {
    QRect box;
    for (int y = 0; y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x)
        if (qGray(im.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
  };
  c.textOut(100, 150, text);
  const QRect flat = inkBox(img);
  EXPECT_GE(flat.left(), 100);
  EXPECT_GE(flat.top(), 150);
  EXPECT_LE(flat.right(), 100 + w);
  EXPECT_LE(flat.bottom(), 150 + h);

  img.fill(Qt::white);
  // The escapement counts in tenths of a degree, so 900 is a quarter turn.
  f.escapement = 900;  // counter-clockwise: the text runs upwards, its cell to the right
  c.setFont(f);
  c.textOut(100, 150, text);
  const QRect up = inkBox(img);
  // The turned cell has swapped its sides: it is h wide, to the right of x = 100, and w high,
  // rising from y = 150.
  EXPECT_GE(up.left(), 100);
  EXPECT_LE(up.right(), 100 + h);
  EXPECT_LE(up.bottom(), 150);
  EXPECT_GE(up.top(), 150 - w);
  EXPECT_GT(up.height(), up.width());
}

TEST(QPainterCanvas, OpaqueTextBackgroundAndClippedText) {
  QImage img = blank(200, 60);
  TQPainterCanvas c(&img, 96);
  TCanvasFont f;
  f.size = 12;
  f.color = clBlue;
  c.setFont(f);
  c.setBrushColor(clRed);
  c.textOut(10, 10, QStringLiteral("ab"));
  EXPECT_EQ(at(img, 11, 11), clRed) << "the cell is filled with the brush colour";
  EXPECT_EQ(at(img, 9, 11), clWhite);

  c.setBrushStyle(bsClear);
  // The text starts at x = 95, left of the clip box, and is wider than the ten columns of the box.
  // It would spill over on both sides if it were not clipped.
  c.textRect(TRect{100, 10, 110, 40}, 95, 10, QStringLiteral("WWWWWW"));
  for (int y = 0; y < 60; ++y)
    for (int x = 80; x < 100; ++x) EXPECT_EQ(at(img, x, y), clWhite) << x << "," << y;
  // At least one pixel in the box must have changed; otherwise the white margins checked here
  // would also pass for text that is not drawn at all.
  bool inside = false;
  for (int y = 10; y < 40; ++y)
    for (int x = 100; x < 110; ++x) inside |= at(img, x, y) != clWhite;
  EXPECT_TRUE(inside);
  for (int y = 0; y < 60; ++y) EXPECT_EQ(at(img, 110, y), clWhite) << "right edge excluded";
}

TEST(QPainterCanvas, StretchDrawScalesAndLeavesOutTheTransparentColour) {
  QImage pic(2, 2, QImage::Format_RGB32);
  pic.setPixelColor(0, 0, toQColor(clRed));
  pic.setPixelColor(1, 0, toQColor(clBlue));
  pic.setPixelColor(0, 1, toQColor(clWhite));
  pic.setPixelColor(1, 1, toQColor(0x00FF00));
  QImage img = blank(30, 30, clGray);
  TQPainterCanvas c(&img, 96);
  // Each source pixel becomes a block of 5 by 5: columns 10 to 14 come from source column 0, and
  // 15 to 19 from column 1. The checks at 14 and 15 sit on both sides of that border, so blending
  // between the blocks would fail them.
  c.stretchDraw(TRect{10, 10, 20, 20}, pic, clWhite);
  EXPECT_EQ(at(img, 10, 10), clRed);
  EXPECT_EQ(at(img, 14, 14), clRed);
  EXPECT_EQ(at(img, 15, 10), clBlue);
  EXPECT_EQ(at(img, 19, 19), 0x00FF00u);
  // (12, 17) falls into the block of source pixel (0, 1), the white one.
  EXPECT_EQ(at(img, 12, 17), clGray) << "the transparent colour shows what lies below";
  EXPECT_EQ(at(img, 20, 20), clGray) << "right and bottom excluded";
  EXPECT_EQ(at(img, 9, 9), clGray);
  c.stretchDraw(TRect{0, 0, 0, 10}, pic);  // empty box: nothing
  c.stretchDraw(TRect{0, 0, 5, 5}, QImage());
  EXPECT_EQ(at(img, 1, 1), clGray);
}

TEST(QPainterCanvas, PixelReadsTheImageAndWhiteElsewhere) {
  QImage img = blank(5, 5, 0x123456);
  TQPainterCanvas c(&img, 96);
  EXPECT_EQ(c.pixel(2, 2), 0x123456u);
  // One position left of the image and one just past its last column, which is 4.
  EXPECT_EQ(c.pixel(-1, 2), clWhite);
  EXPECT_EQ(c.pixel(5, 0), clWhite);
}

TEST(QPainterCanvas, CallerPainterKeepsItsClip) {
  QImage img = blank(20, 20);
  QPainter p(&img);
  // Set before the canvas is made, so the canvas has to respect a clip it did not set itself. The
  // filled rectangle tests this with a copying pen and the line in row 19 with an inverting one.
  p.setClipRect(QRect(0, 0, 10, 20));
  {
    TQPainterCanvas c(&p, 96);
    c.setBrushColor(clRed);
    c.rectangle(2, 2, 18, 18);
    c.setPenMode(pmXor);
    c.moveTo(0, 19);
    c.lineTo(19, 19);
  }
  // The canvas paints through p, so it has to be gone before the painter ends.
  p.end();
  for (int y = 0; y < 20; ++y)
    for (int x = 10; x < 20; ++x) EXPECT_EQ(at(img, x, y), clWhite) << x << "," << y;
  EXPECT_EQ(at(img, 2, 2), clBlack);
  EXPECT_EQ(at(img, 5, 5), clRed);
}

// The SVG a drawing on a canvas over an SVG generator makes.
QString svgOf(const std::function<void(TCanvas&)>& draw, QSize size = QSize(100, 100)) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator gen;
  gen.setOutputDevice(&buffer);
  gen.setSize(size);
  {
    // The generator writes the document to its device when painting ends. The canvas must
    // therefore be destroyed before the buffer is read below.
    TQPainterCanvas c(&gen, 96);
    EXPECT_FALSE(c.hasRasterOps());
    EXPECT_EQ(c.pixel(1, 1), clWhite);
    draw(c);
  }
  return QString::fromUtf8(buffer.data());
}

TEST(QPainterCanvas, VectorDevicesLeaveOutInvertingModes) {
  auto drawWith = [](TPenMode m) {
    // The mode is captured by value, because the returned function is called after drawWith has
    // returned.
    return [m](TCanvas& c) {
      c.setPen(TCanvasPen{clRed, psSolid, 1, m});
      c.setBrushStyle(bsClear);
      c.rectangle(10, 10, 50, 50);
    };
  };
  // Shows first that the red pen does appear in the SVG text under this spelling, so that its
  // absence for the other modes means something.
  const QString copy = svgOf(drawWith(pmCopy));
  EXPECT_TRUE(copy.contains(QStringLiteral("#ff0000"))) << copy.toStdString();
  for (TPenMode m : {pmNop, pmNot, pmXor, pmNotXor})
    EXPECT_FALSE(svgOf(drawWith(m)).contains(QStringLiteral("#ff0000"))) << int(m);
  // A mode that mixes is not left out here but drawn in the plain pen colour, while pmBlack
  // ignores the pen colour and writes black.
  EXPECT_TRUE(svgOf(drawWith(pmMerge)).contains(QStringLiteral("#ff0000")));
  EXPECT_TRUE(svgOf(drawWith(pmBlack)).contains(QStringLiteral("#000000")));
}

// Lines are handed over in whole pieces only where the canvas antialiases them: a smooth
// picture with a pen that copies. Inverting and mixing pens, pictures without smoothing and
// vector devices take them segment by segment, as they always did.
TEST(QPainterCanvas, OnlyASmoothPictureTakesWholePieces) {
  QImage img = blank(20, 20);
  TQPainterCanvas c(&img, 96);
  c.setPen(TCanvasPen{clRed, psSolid, 1, pmCopy});
  EXPECT_FALSE(c.takesWholePieces());
  c.setSmooth(true);
  EXPECT_TRUE(c.takesWholePieces());
  for (TPenMode m : {pmXor, pmNot, pmNotXor, pmMerge}) {
    c.setPenMode(m);
    EXPECT_FALSE(c.takesWholePieces()) << int(m);
  }
  // pmBlack does not look at the destination either, so it counts as copying and gets whole pieces
  // again.
  c.setPenMode(pmBlack);
  EXPECT_TRUE(c.takesWholePieces());

  QBuffer buffer;
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(20, 20));
  TQPainterCanvas vector(&svg, 96);
  // Asking for smoothing is not enough: on a vector device the answer stays false.
  vector.setSmooth(true);
  EXPECT_FALSE(vector.takesWholePieces());
}

TEST(QPainterCanvas, FontPixelSizeFollowsTheResolution) {
  TCanvasFont f;
  f.size = 12;
  f.styles = fsBold | fsItalic | fsUnderline | fsStrikeout;
  const QFont q = TQPainterCanvas::makeQFont(f, 96);
  // 12 x 96 / 72 is 16. In the same way 9 x 600 / 72 gives 75 below.
  EXPECT_EQ(q.pixelSize(), 16);
  EXPECT_TRUE(q.bold());
  EXPECT_TRUE(q.italic());
  EXPECT_TRUE(q.underline());
  EXPECT_TRUE(q.strikeOut());
  f.size = 9;
  EXPECT_EQ(TQPainterCanvas::makeQFont(f, 600).pixelSize(), 75);
  // The sign makes no difference to the result: -12 gives the same 16 pixels as 12.
  f.size = -12;
  EXPECT_EQ(TQPainterCanvas::makeQFont(f, 96).pixelSize(), 16);
  f.size = 0;
  // Qt refuses a pixel size of zero or less, so the result must be at least 1.
  EXPECT_GE(TQPainterCanvas::makeQFont(f, 96).pixelSize(), 1);
}

// The picture a person would look at: shapes, text at 0, 30 and 90 degrees, raster modes.
TEST(QPainterCanvas, RendersAPicture) {
  QImage img = blank(400, 300);
  {
    TQPainterCanvas c(&img, 96);
    c.setBrushColor(0xCCFFCC);
    c.setPenWidth(2);
    c.rectangle(10, 10, 150, 100);
    c.setPenWidth(1);
    c.setBrush(TCanvasBrush{0xFFCC99, bsCross});
    c.ellipse(170, 10, 290, 100);
    c.setBrushColor(clRed);
    c.setBrushStyle(bsSolid);
    c.polygon({{300, 100}, {350, 10}, {390, 100}});
    c.setPenStyle(psDashDot);
    c.polyline({{10, 120}, {390, 120}});
    c.setPenStyle(psSolid);
    c.arc(10, 130, 110, 230, 110, 180, 10, 180);
    TCanvasFont f;
    f.size = 14;
    c.setBrushStyle(bsClear);
    // In tenths of a degree: 0, 30 and 90 degrees, all turned around the same point.
    for (int esc : {0, 300, 900}) {
      f.escapement = esc;
      c.setFont(f);
      c.textOut(180, 250, QStringLiteral("Plexa H2O"));
    }
    c.setPen(TCanvasPen{clBlack, psSolid, 1, pmNot});
    // Only the style is set here, so the brush keeps the red from the polygon. The xor rectangle
    // at the end uses that red too.
    c.setBrushStyle(bsSolid);
    c.rectangle(20, 20, 60, 60);
    c.setPen(TCanvasPen{clBlue, psSolid, 1, pmXor});
    c.rectangle(300, 150, 390, 290);
  }
  // Saving an image does not create missing directories, so the path is made first.
  QDir().mkpath(QStringLiteral(PLEXA_TEST_OUTPUT));
  EXPECT_TRUE(img.save(QStringLiteral(PLEXA_TEST_OUTPUT "/canvas.png")));
  EXPECT_EQ(at(img, 80, 50), 0xCCFFCCu) << "rectangle fill";
  // The complement of 0xCCFFCC within 24 bits is 0x330033.
  EXPECT_EQ(at(img, 40, 40), ~0xCCFFCCu & 0xFFFFFF) << "pmNot inverted the fill";
  EXPECT_EQ(at(img, 345, 80), clRed) << "polygon fill";
  // TColor keeps blue in the high byte, so clBlue is 0xFF0000 and xor with white leaves 0x00FFFF,
  // red plus green. The pixel lies on the left edge of the last rectangle.
  EXPECT_EQ(at(img, 300, 200), 0x00FFFFu) << "blue xor white is yellow";
  EXPECT_EQ(at(img, 340, 200), 0xFFFF00u) << "the red brush xor white fills the inside";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Smooth mode and vector strokes

namespace {

// Runs the same drawing with or without smoothing on a white image, so that the two results can be
// compared.
QImage drawn(bool smooth, const Draw& draw, int w = 48, int h = 48) {
  QImage img = blank(w, h);
  TQPainterCanvas c(&img, 96);
  c.setSmooth(smooth);
  draw(c);
  return img;
}

// The on and off runs along row y of a line drawn from x = 0, beginning with an on run.
std::vector<int> runsAlong(const QImage& img, int y, int length) {
  // Even entries are runs of ink and odd ones are gaps. A row that begins white yields a leading
  // 0, which keeps that order. For ink, ink, white, ink the result is 2, 1, 1. The last run is cut
  // off at length, so it may be shorter than the pattern says.
  std::vector<int> runs;
  bool on = true;
  int count = 0;
  for (int x = 0; x < length; ++x) {
    const bool ink = at(img, x, y) != clWhite;
    if (ink == on) {
      ++count;
    } else {
      runs.push_back(count);
      on = ink;
      count = 1;
    }
  }
  runs.push_back(count);
  return runs;
}

}  // namespace

TEST(QPainterCanvas, OnlyTheModesThatCopyAreSmoothed) {
  // Covers the sixteen pen modes by number, so a mode wrongly treated as copying is found as well.
  for (int m = 0; m < 16; ++m) {
    const auto mode = static_cast<TPenMode>(m);
    const bool copies = mode == pmCopy || mode == pmBlack || mode == pmWhite;
    EXPECT_EQ(TQPainterCanvas::isCopyLike(mode), copies) << m;
  }
}

TEST(QPainterCanvas, SmoothModeAntialiasesLinesOutlinesAndFills) {
  const NamedDraw cases[] = {
      {"slanted line", [](TCanvas& c) { c.moveTo(3, 4); c.lineTo(40, 17); }},
      {"slanted polyline", [](TCanvas& c) { c.polyline({{3, 40}, {45, 20}, {3, 10}}); }},
      {"wide line", [](TCanvas& c) { c.setPenWidth(4); c.moveTo(3, 4); c.lineTo(40, 30); }},
      {"ellipse outline", [](TCanvas& c) { c.setBrushStyle(bsClear); c.ellipse(3, 5, 44, 30); }},
      {"filled ellipse without outline", [](TCanvas& c) { c.setPenStyle(psClear); c.ellipse(3, 5, 44, 30); }},
      {"filled polygon without outline", [](TCanvas& c) { c.setPenStyle(psClear); c.polygon({{5, 5}, {45, 12}, {20, 44}}); }},
      {"dotted arc", [](TCanvas& c) { c.setPenStyle(psDot); c.arc(2, 2, 46, 40, 46, 21, 2, 30); }},
  };
  for (const NamedDraw& d : cases) {
    SCOPED_TRACE(d.name);
    // Pen and brush are both black on white, so drawing without smoothing can leave just two
    // colours, and further ones must be shades from antialiasing. The shape runs last and can
    // override style or width.
    const auto draw = [&](TCanvas& c) {
      c.setPen(TCanvasPen{clBlack, psSolid, 1, pmCopy});
      c.setBrush(TCanvasBrush{clBlack, bsSolid});
      d.draw(c);
    };
    EXPECT_EQ(colourCount(drawn(false, draw)), 2u) << "exact: black and white only";
    EXPECT_GT(colourCount(drawn(true, draw)), 4u) << "smooth: shades at the edges";
  }
  // Modes that do not copy stay exact in the smooth mode.
  for (TPenMode mode : {pmNot, pmXor, pmMerge, pmNotCopy}) {
    const auto draw = [mode](TCanvas& c) {
      c.setPen(TCanvasPen{clBlack, psSolid, 1, mode});
      c.moveTo(3, 4);
      c.lineTo(40, 17);
    };
    EXPECT_EQ(drawn(true, draw), drawn(false, draw)) << int(mode);
  }
}

// Straight along a pixel row a smooth thin line is as crisp as an exact one, and its dashes are
// the screen's: a polyline is stroked as one piece, so the pattern runs on across its vertices.
TEST(QPainterCanvas, SmoothLinesKeepTheScreensWidthAndDashes) {
  const QImage solid = drawn(true, [](TCanvas& c) { c.polyline({{0, 5}, {30, 5}}); }, 40, 10);
  // Starts at 1 and stops before 30, which leaves out the two ends of the line. A line lying
  // between two rows would show up as grey here and in the rows beside it.
  for (int x = 1; x < 30; ++x) {
    EXPECT_EQ(at(solid, x, 5), clBlack) << x;
    EXPECT_EQ(at(solid, x, 4), clWhite) << x;
    EXPECT_EQ(at(solid, x, 6), clWhite) << x;
  }
  // Four collinear pieces of 10 pixels: whole, the first gap falls in the second piece.
  const QImage dashed = drawn(true, [](TCanvas& c) {
    c.setPenStyle(psDash);
    c.polyline({{0, 5}, {10, 5}, {20, 5}, {30, 5}, {60, 5}});
  }, 64, 10);
  // (A vertex inside a dash may be a shade lighter: Qt's thin strokes meet there.)
  auto dark = [&](int x) { return qRed(dashed.pixel(x, 5)) < 0x80; };
  // The pattern gives ink up to 18, a gap up to 24 and ink up to 42. If it began anew at each
  // vertex, the 10-pixel pieces would never reach the gap and pixels 19 to 23 would be dark. The
  // pixels at 18 and 24, where dash and gap meet, are not checked.
  for (int x = 1; x < 18; ++x) EXPECT_TRUE(dark(x)) << x;
  for (int x = 19; x < 24; ++x) EXPECT_EQ(at(dashed, x, 5), clWhite) << x;
  for (int x = 25; x < 42; ++x) EXPECT_TRUE(dark(x)) << x;
  for (int y : {4, 6})
    for (int x = 0; x < 64; ++x) EXPECT_EQ(at(dashed, x, y), clWhite) << x << "," << y;
}

// SVG and PDF draw the screen's pens: every thin pen one picture pixel wide (never the
// device's hairline), styled ones in the screen's dashes with flat ends.
TEST(QPainterCanvas, VectorPensDrawTheScreensDashesOnePixelWide) {
  struct Case {
    TPenStyle style;
    int width;
    const char* dashes;  // the stroke-dasharray, none for solid
  };
  // Width 0 must come out as 1, and the dash-dot pen of width 3 must also be one pixel wide with
  // unstretched dashes, as on the screen.
  const Case cases[] = {
      {psSolid, 0, nullptr},       {psSolid, 1, nullptr},  {psDash, 1, "18,6"},
      {psDot, 1, "3,3"},           {psDashDot, 3, "9,6,3,6"}, {psDashDotDot, 1, "9,3,3,3,3,3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.style));
    const TCanvasPen pen{clBlack, c.style, c.width, pmCopy};
    const QString svg = svgOf(
        [&](TCanvas& canvas) {
          canvas.setPen(pen);
          canvas.moveTo(0, 5);
          canvas.lineTo(100, 5);
        },
        QSize(120, 20));
    // Finds the first group with a black stroke and no fill. The attributes of the pen are then
    // looked up in that tag alone, not in the whole document.
    const QRegularExpression stroke(QStringLiteral("<g fill=\"none\" stroke=\"#000000\"[^>]*>"));
    const QRegularExpressionMatch m = stroke.match(svg);
    ASSERT_TRUE(m.hasMatch()) << svg.toStdString();
    const QString g = m.captured(0);
    EXPECT_TRUE(g.contains(QStringLiteral("stroke-width=\"1\""))) << g.toStdString();
    // This is how Qt's SVG generator marks a cosmetic pen, one that keeps its width whatever the
    // scale.
    EXPECT_FALSE(g.contains(QStringLiteral("non-scaling-stroke"))) << g.toStdString();
    if (!c.dashes) {
      EXPECT_FALSE(g.contains(QStringLiteral("stroke-dasharray"))) << g.toStdString();
      continue;
    }
    EXPECT_TRUE(g.contains(QStringLiteral("stroke-dasharray=\"%1\"").arg(QLatin1String(c.dashes)))) << g.toStdString();
    // Other caps would lengthen the dashes: a square cap adds half a pixel at each end, so dots of
    // 3,3 would look like 4,2.
    EXPECT_TRUE(g.contains(QStringLiteral("stroke-linecap=\"butt\""))) << g.toStdString();
    // The same runs as the screen draws.
    const QImage screen = drawn(false, [&](TCanvas& s) {
      s.setPen(pen);
      s.moveTo(0, 5);
      s.lineTo(100, 5);
    }, 100, 10);
    std::vector<int> runs = runsAlong(screen, 5, 100);
    QStringList first;
    // Takes as many runs as the pattern has numbers, one more than its commas, and never the last
    // run, which the end of the line may cut short. For psDash the 100 pixels give 18, 6, 18, 6
    // and so on with a final 4; the first two are compared with "18,6".
    for (std::size_t i = 0; i + 1 < runs.size() && int(i) < QString::fromLatin1(c.dashes).count(',') + 1; ++i)
      first << QString::number(runs[i]);
    EXPECT_EQ(first.join(','), QLatin1String(c.dashes));
  }
}
