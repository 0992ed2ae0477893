// The Cartesian frame as a model: defaults, guarded setters, copying, templates, axis swap,
// axis transforms, the logo and the info dump. Drawing is in test_GFrameDraw.cpp.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <functional>
#include <iterator>

#include "frames/GFrame.h"
#include "support/TestSinks.h"

namespace {

const QString kDir = QStringLiteral(PLEXA_TEST_DATA);
const QString kOrange = kDir + QStringLiteral("/bmp_100x50_orange.bmp");  // 100 x 50
const QString kNotAPicture = kDir + QStringLiteral("/bmp_not_a_picture.bmp");

// The info dump with every address blanked, so that two frames can be compared field by field.
QStringList dumpOf(const TGFrame& f) {
  TTestInfoSink sink;
  f.info(&sink);
  QStringList out = sink.plainTexts();
  // Matches a whole word of eight upper-case hex digits. Any other item written that way, even a
  // plain eight-digit number, would be blanked too and drop out of the comparison.
  static const QRegularExpression address(QStringLiteral("\\b[0-9A-F]{8}\\b"));
  for (QString& line : out) line.replace(address, QStringLiteral("ADDR"));
  return out;
}

// The charset is not set here and stays at the font's own default.
TGFont makeFont(const char* name, int size, TColor color, int styles, int alignment) {
  TGFont f;
  f.setName(QString::fromLatin1(name));
  f.setSize(size);
  f.setColor(color);
  f.setStyles(styles);
  f.setAlignment(alignment);
  return f;
}

// Every field away from its default.
void fillEveryField(TGFrame& f) {
  // The limits go in as min and max of X, then Y, then Z. X and Y get different values throughout,
  // so a copy or swap that mixes up the axes shows in the tests that use this frame.
  f.setLimits(-2, 8, -3, 9, 1, 4);
  f.setXInc(0.5); f.setXLabel(2); f.setXGrid(1);
  f.setYInc(0.25); f.setYLabel(3); f.setYGrid(1.5);
  f.setZInc(0.2); f.setZLabel(0.7);
  f.setXLength(180); f.setYLength(120); f.setZLength(40);
  f.setZoom(1.5);
  f.setXLineWidth(0.7); f.setYLineWidth(0.9); f.setXGridWidth(0.2); f.setYGridWidth(0.3);
  f.setFrameType(4);
  f.setLabeling(false);
  f.setPossibleTernary(true);
  f.setXShowGrid(true); f.setYShowGrid(true);
  f.setTitle(QStringLiteral("Title")); f.setSubtitle(QStringLiteral("Sub"));
  f.setXTitle(QStringLiteral("T / K")); f.setYTitle(QStringLiteral("P / bar"));
  f.setZTitle(QStringLiteral("Z"));
  f.setXFormat(QStringLiteral("0.0")); f.setYFormat(QStringLiteral("0.00")); f.setZFormat(QStringLiteral("0"));
  f.setLogo(QStringLiteral("Lab"));
  f.setDate(QStringLiteral("1 May")); f.setFilename(QStringLiteral("a.fig"));
  // Both fonts are locals that end with this function, so the frame has to hold copies. X and Y
  // get them crosswise for titles and labels, which lets the swap test tell all four apart.
  const TGFont a = makeFont("Courier New", 9, 0x0000FF, fsUnderline, 0);
  const TGFont b = makeFont("Verdana", 11, 0x00FF00, fsStrikeout, 2);
  f.setTitleFont(&a); f.setSubtitleFont(&b); f.setXTitleFont(&a); f.setYTitleFont(&b);
  f.setXLabelFont(&b); f.setYLabelFont(&a); f.setLogoFont(&b);
  // Only sides 1 and 4 are switched off. Sides 2 and 3 stay on, so the template tests can see both
  // states.
  f.setShow(1, false); f.setShow(4, false);
  f.setShowTitle(false); f.setShowSubtitle(false); f.setShowLogo(false);
  f.setShowDate(false); f.setShowFilename(false);
  // Loads a real picture, which makes the logo bitmap visible. Tests that use this frame therefore
  // need the picture in the test data folder.
  f.setLogoFile(kOrange);
  f.setXLineColor(0x0000FF); f.setYLineColor(0x00FF00);
  f.setXGridColor(0xFF0000); f.setYGridColor(0x808080);
  f.setXLineStyle(1); f.setYLineStyle(3); f.setXGridStyle(4); f.setYGridStyle(0);
}

TEST(TGFrame, NewFrameHasTheDocumentedDefaults) {
  TGFrame f;
  EXPECT_EQ(f.getClassName(), QStringLiteral("TGFrame"));
  EXPECT_EQ(f.getXMin(), 0); EXPECT_EQ(f.getXMax(), 1); EXPECT_EQ(f.getYMin(), 0); EXPECT_EQ(f.getYMax(), 1);
  EXPECT_EQ(f.getZMin(), 0); EXPECT_EQ(f.getZMax(), 0);
  EXPECT_EQ(f.getXInc(), 0.01); EXPECT_EQ(f.getXLabel(), 0.1); EXPECT_EQ(f.getXGrid(), 0.1);
  EXPECT_EQ(f.getYInc(), 0.01); EXPECT_EQ(f.getYLabel(), 0.1); EXPECT_EQ(f.getYGrid(), 0.1);
  EXPECT_EQ(f.getZInc(), 0.01); EXPECT_EQ(f.getZLabel(), 0.01);
  EXPECT_EQ(f.getXLength(), 217); EXPECT_EQ(f.getYLength(), 150); EXPECT_EQ(f.getZLength(), 0);
  EXPECT_EQ(f.getZoom(), 1);
  EXPECT_EQ(f.getXLineWidth(), 0.4); EXPECT_EQ(f.getYLineWidth(), 0.4);
  EXPECT_EQ(f.getXGridWidth(), 0.1); EXPECT_EQ(f.getYGridWidth(), 0.1);
  EXPECT_EQ(f.getFrameType(), 2);
  EXPECT_TRUE(f.getLabeling());
  EXPECT_FALSE(f.isPossibleTernary());
  EXPECT_FALSE(f.getXShowGrid()); EXPECT_FALSE(f.getYShowGrid());
  for (const QString& fmt : {f.getXFormat(), f.getYFormat(), f.getZFormat()})
    EXPECT_EQ(fmt, QStringLiteral("#.#####;;0"));
  EXPECT_EQ(f.getLogo(), QStringLiteral("Kalvio"));
  for (int side = 1; side <= 4; ++side) EXPECT_TRUE(f.getShow(side));
  EXPECT_TRUE(f.getShowTitle() && f.getShowSubtitle() && f.getShowLogo() && f.getShowDate() &&
              f.getShowFilename());
  EXPECT_EQ(f.getXLineColor(), 0u); EXPECT_EQ(f.getYLineColor(), 0u);
  // 12632256 is 192 * 65536 + 192 * 256 + 192, the grey that the info dump writes as R:192 G:192
  // B:192.
  EXPECT_EQ(f.getXGridColor(), 12632256u); EXPECT_EQ(f.getYGridColor(), 12632256u);
  EXPECT_EQ(f.getXLineStyle(), 0); EXPECT_EQ(f.getYLineStyle(), 0);
  EXPECT_EQ(f.getXGridStyle(), 2); EXPECT_EQ(f.getYGridStyle(), 2);
  // The bitmap object exists from the start, even with no picture in it. An empty logo is told by
  // its state and not by a null pointer.
  ASSERT_NE(f.getLogoBitmap(), nullptr);
  EXPECT_FALSE(f.getLogoBitmap()->isVisible());
  EXPECT_FALSE(f.getLogoBitmap()->isStored());
  EXPECT_TRUE(f.isDefaultLogo());
}

TEST(TGFrame, NewFrameHasTheSevenDefaultFonts) {
  TGFrame f;
  // The font pointers lead into the frame above, so the frame has to outlive the table. Styles are
  // flags joined with |, and 0 means a plain font.
  struct Expected {
    const char* what;
    const TGFont* font;
    const char* name;
    int size;
    TColor color;
    int styles;
    int alignment;
  };
  const Expected table[] = {
      {"title", f.getTitleFont(), "Arial", 20, 16711680, fsBold, 1},
      {"subtitle", f.getSubtitleFont(), "Arial", 14, 16711680, fsBold | fsItalic, 1},
      {"x title", f.getXTitleFont(), "Times New Roman", 15, 8388608, fsBold, 1},
      {"y title", f.getYTitleFont(), "Times New Roman", 15, 8388608, fsBold, 1},
      {"x label", f.getXLabelFont(), "Arial", 12, 0, 0, 1},
      {"y label", f.getYLabelFont(), "Arial", 12, 0, 0, 1},
      {"logo", f.getLogoFont(), "Arial", 20, 0, fsBold | fsItalic, 2},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.what);
    EXPECT_EQ(e.font->getName(), QString::fromLatin1(e.name));
    EXPECT_EQ(e.font->getSize(), e.size);
    EXPECT_EQ(e.font->getColor(), e.color);
    EXPECT_EQ(e.font->getStyles(), e.styles);
    EXPECT_EQ(e.font->getAlignment(), e.alignment);
    EXPECT_EQ(e.font->getCharset(), 1);
  }
}

TEST(TGFrame, PositiveOnlySettersKeepTheOldValue) {
  // A std::function can hold a pointer to a member function and takes the frame as its first
  // argument, so one loop can drive all the setters.
  struct Guarded {
    const char* name;
    std::function<void(TGFrame&, double)> set;
    std::function<double(const TGFrame&)> get;
  };
  const Guarded table[] = {
      {"xInc", &TGFrame::setXInc, &TGFrame::getXInc},
      {"xLabel", &TGFrame::setXLabel, &TGFrame::getXLabel},
      {"xGrid", &TGFrame::setXGrid, &TGFrame::getXGrid},
      {"yInc", &TGFrame::setYInc, &TGFrame::getYInc},
      {"yLabel", &TGFrame::setYLabel, &TGFrame::getYLabel},
      {"yGrid", &TGFrame::setYGrid, &TGFrame::getYGrid},
      {"zInc", &TGFrame::setZInc, &TGFrame::getZInc},
      {"zLabel", &TGFrame::setZLabel, &TGFrame::getZLabel},
      {"xLength", &TGFrame::setXLength, &TGFrame::getXLength},
      {"yLength", &TGFrame::setYLength, &TGFrame::getYLength},
      {"zLength", &TGFrame::setZLength, &TGFrame::getZLength},
      {"xLineWidth", &TGFrame::setXLineWidth, &TGFrame::getXLineWidth},
      {"yLineWidth", &TGFrame::setYLineWidth, &TGFrame::getYLineWidth},
      {"xGridWidth", &TGFrame::setXGridWidth, &TGFrame::getXGridWidth},
      {"yGridWidth", &TGFrame::setYGridWidth, &TGFrame::getYGridWidth},
      {"zoom", [](TGFrame& f, double v) { f.setZoom(v); }, [](const TGFrame& f) { return f.getZoom(); }},
  };
  for (const Guarded& g : table) {
    SCOPED_TRACE(g.name);
    TGFrame f;
    // The accepted value comes first. It differs from the defaults, so a setter that ignored
    // everything would fail here and not pass the checks below.
    g.set(f, 3.5);
    EXPECT_EQ(g.get(f), 3.5);
    g.set(f, 0);
    g.set(f, -1);
    // Any comparison with a NaN is false. A guard written as "refuse if v <= 0" would let it in;
    // the test holds only if the setter asks for v > 0 or checks for NaN itself.
    g.set(f, std::nan(""));
    EXPECT_EQ(g.get(f), 3.5);
  }
}

TEST(TGFrame, LimitsTakeAnyValueTypesAndSidesAreGuarded) {
  TGFrame f;
  // Limits have no such guard: a negative minimum is an ordinary value for an axis.
  f.setXMin(-5);
  EXPECT_EQ(f.getXMin(), -5);
  // Type 3 is taken, while 1 and 5 are ignored and leave it at 3.
  f.setFrameType(3);
  f.setFrameType(1);
  f.setFrameType(5);
  EXPECT_EQ(f.getFrameType(), 3);
  f.setShow(2, false);
  // Sides are numbered 1 to 4. Setting side 0 or 5 changes nothing, and asking for one answers
  // true, so a hidden side 2 is the only one to report false.
  f.setShow(0, false);
  f.setShow(5, false);
  EXPECT_FALSE(f.getShow(2));
  EXPECT_TRUE(f.getShow(0));
  EXPECT_TRUE(f.getShow(5));
  EXPECT_TRUE(f.getShow(1) && f.getShow(3) && f.getShow(4));
}

TEST(TGFrame, TitlesAndFormatsAreTrimmedDateAndFileNameAreNot) {
  TGFrame f;
  // Blanks go from both ends only; those around the dash inside the title stay.
  f.setTitle(QStringLiteral("  Fe - C  "));
  f.setXTitle(QStringLiteral(" x "));
  f.setYFormat(QStringLiteral("  0.00 "));
  f.setLogo(QStringLiteral(" User Bitmap "));
  f.setDate(QStringLiteral(" 3 June "));
  f.setFilename(QStringLiteral(" c:\\a.fig "));
  EXPECT_EQ(f.getTitle(), QStringLiteral("Fe - C"));
  EXPECT_EQ(f.getXTitle(), QStringLiteral("x"));
  EXPECT_EQ(f.getYFormat(), QStringLiteral("0.00"));
  EXPECT_EQ(f.getLogo(), QStringLiteral("User Bitmap"));
  EXPECT_EQ(f.getDate(), QStringLiteral(" 3 June "));
  EXPECT_EQ(f.getFilename(), QStringLiteral(" c:\\a.fig "));
}

TEST(TGFrame, ResetRestoresDefaultsButKeepsTheZLength) {
  TGFrame fresh;
  TGFrame f;
  fillEveryField(f);
  // Replaces the 40 set by fillEveryField, so the value that survives the reset is clearly the
  // last one set.
  f.setZLength(25);
  f.reset();
  EXPECT_EQ(f.getZLength(), 25);
  // The dumps can agree although the Z lengths differ, 25 against 0, because the dump does not
  // write that field. The Z texts and the line styles are missing from it too and are checked one
  // by one below.
  EXPECT_EQ(dumpOf(f), dumpOf(fresh));
  EXPECT_EQ(f.getZTitle(), QString());
  EXPECT_EQ(f.getZFormat(), QStringLiteral("#.#####;;0"));
  EXPECT_EQ(f.getXLineStyle(), 0);
  EXPECT_EQ(f.getXGridStyle(), 2);
  EXPECT_FALSE(f.getLogoBitmap()->isVisible());
  EXPECT_EQ(f.getLogoBitmap()->getBitmapWidth(), 0);
}

TEST(TGFrame, AssignCopiesEveryField) {
  TGFrame source;
  fillEveryField(source);
  // The corners are given as x1, y1, x2, y2. They are copied by assign, although sameSettings does
  // not count them as settings.
  source.setPixelRect({10, 20, 300, 200});
  TGFrame copy;
  copy.assign(&source);
  EXPECT_EQ(dumpOf(copy), dumpOf(source));
  // The fields the dump does not show.
  EXPECT_EQ(copy.getZMin(), 1); EXPECT_EQ(copy.getZMax(), 4);
  EXPECT_EQ(copy.getZInc(), 0.2); EXPECT_EQ(copy.getZLabel(), 0.7); EXPECT_EQ(copy.getZLength(), 40);
  EXPECT_EQ(copy.getZTitle(), QStringLiteral("Z")); EXPECT_EQ(copy.getZFormat(), QStringLiteral("0"));
  EXPECT_EQ(copy.getXLineStyle(), 1); EXPECT_EQ(copy.getYLineStyle(), 3);
  EXPECT_EQ(copy.getXGridStyle(), 4); EXPECT_EQ(copy.getYGridStyle(), 0);
  EXPECT_EQ(copy.getX1(), 10); EXPECT_EQ(copy.getY2(), 200);
  EXPECT_TRUE(copy.getLogoBitmap()->isVisible());
  EXPECT_EQ(copy.getLogoBitmap()->getBitmapWidth(), 100);
  // The copied bitmap must name the new frame as its mother. Taking over the pointer from the
  // source would tie it to a frame that may be gone before the copy.
  EXPECT_EQ(copy.getLogoBitmap()->getMother(), &copy);
  // Fonts are copies, not shared.
  EXPECT_NE(copy.getTitleFont(), source.getTitleFont());
}

TEST(TGFrame, SameSettingsSeesEverySettingButNotThePixelCorners) {
  TGFrame source;
  fillEveryField(source);
  TGFrame copy;
  copy.assign(&source);
  // The two frames must first count as the same; without that, the false answers in the loop below
  // would prove nothing.
  EXPECT_TRUE(copy.sameSettings(source));
  copy.setPixelRect({1, 2, 3, 4});
  EXPECT_TRUE(copy.sameSettings(source));
  // Each entry moves one setting away from the filled frame. The first differs by only 1e-10, so
  // the comparison has to be exact and not within a tolerance. A new setting of the frame needs an
  // entry here to be covered.
  const std::function<void(TGFrame&)> changes[] = {
      [](TGFrame& f) { f.setXMin(-2.0000000001); },     [](TGFrame& f) { f.setZMax(5); },
      [](TGFrame& f) { f.setYGrid(1.6); },              [](TGFrame& f) { f.setZLength(41); },
      [](TGFrame& f) { f.setZoom(2); },                 [](TGFrame& f) { f.setYGridWidth(0.31); },
      [](TGFrame& f) { f.setFrameType(2); },            [](TGFrame& f) { f.setLabeling(true); },
      [](TGFrame& f) { f.setYShowGrid(false); },        [](TGFrame& f) { f.setZTitle(QStringLiteral("W")); },
      [](TGFrame& f) { f.setXFormat(QStringLiteral("0")); },
      [](TGFrame& f) { f.setLogo(QStringLiteral("QAX")); },
      [](TGFrame& f) { f.setFilename(QStringLiteral("b.fig")); },
      [](TGFrame& f) { f.getLogoFont()->setCharset(0); },
      [](TGFrame& f) { f.getYLabelFont()->setSize(10); },
      [](TGFrame& f) { f.setShow(2, false); },          [](TGFrame& f) { f.setShowDate(true); },
      [](TGFrame& f) { f.setYGridColor(0x808081); },    [](TGFrame& f) { f.setXGridStyle(3); },
      [](TGFrame& f) { f.setLogoFile(QString()); },
  };
  // Every change starts from a new copy, so it has to be noticed on its own. Both directions are
  // asked, since the answer must not depend on which frame is the argument.
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    TGFrame changed;
    changed.assign(&source);
    changes[i](changed);
    EXPECT_FALSE(changed.sameSettings(source)) << i;
    EXPECT_FALSE(source.sameSettings(changed)) << i;
  }
  // Limits that are no numbers are alike, as a dialog hands them back.
  TGFrame a, b;
  // A NaN is not equal to itself in C++, so a plain == would call these two frames different. A
  // NaN against a number still has to count as a difference.
  a.setXMin(std::nan(""));
  b.setXMin(std::nan(""));
  EXPECT_TRUE(a.sameSettings(b));
  b.setXMin(0);
  EXPECT_FALSE(a.sameSettings(b));
}

TEST(TGFrame, AssignFromAFrameWithoutZLengthKeepsOwnZLength) {
  TGFrame source;  // zLength 0
  TGFrame f;
  // A source length of 0 counts as not given, so 33 stays, whereas the filled frame above hands
  // over its 40. A null source is accepted and changes nothing.
  f.setZLength(33);
  f.assign(&source);
  EXPECT_EQ(f.getZLength(), 33);
  f.assign(nullptr);
  EXPECT_EQ(f.getZLength(), 33);
}

TEST(TGFrame, TemplateOfACartesianFrameTakesSizeSidesAndGrids) {
  TGFrame tmpl;
  fillEveryField(tmpl);
  TGFrame f;
  f.setTitle(QStringLiteral("Mine"));
  // Limits, step and zoom are set to values that neither the defaults nor the template have, so
  // the checks can tell kept values from reset or copied ones.
  f.setLimits(5, 6, 7, 8, 0, 0);
  f.setXInc(0.3);
  f.setZoom(2);
  // The frame that receives the template is of type 2 and the template is of type 4. What is taken
  // over depends on the receiver, as the next test shows with the same template.
  f.applyTemplate(&tmpl);
  // style
  EXPECT_EQ(f.getXLength(), 180); EXPECT_EQ(f.getYLength(), 120); EXPECT_EQ(f.getZLength(), 40);
  EXPECT_FALSE(f.getShow(1)); EXPECT_FALSE(f.getShow(4)); EXPECT_TRUE(f.getShow(2));
  EXPECT_EQ(f.getXGrid(), 1); EXPECT_EQ(f.getYGrid(), 1.5);
  EXPECT_TRUE(f.getXShowGrid()); EXPECT_EQ(f.getXGridColor(), 0xFF0000u); EXPECT_EQ(f.getXGridStyle(), 4);
  EXPECT_EQ(f.getXLineWidth(), 0.7); EXPECT_FALSE(f.getLabeling());
  EXPECT_EQ(f.getXFormat(), QStringLiteral("0.0")); EXPECT_EQ(f.getLogo(), QStringLiteral("Lab"));
  EXPECT_FALSE(f.getShowTitle());
  EXPECT_EQ(f.getLogoFont()->getName(), QStringLiteral("Verdana"));
  EXPECT_EQ(f.getXLineColor(), 0x0000FFu); EXPECT_EQ(f.getYLineStyle(), 3);
  // not style
  EXPECT_EQ(f.getTitle(), QStringLiteral("Mine"));
  EXPECT_EQ(f.getXMin(), 5); EXPECT_EQ(f.getXInc(), 0.3); EXPECT_EQ(f.getYLabel(), 0.1);
  // The zoom and the type belong to the frame itself. Taking over type 4 would turn a Cartesian
  // frame into another kind just by giving it a style.
  EXPECT_EQ(f.getZoom(), 2); EXPECT_EQ(f.getFrameType(), 2); EXPECT_FALSE(f.isPossibleTernary());
  EXPECT_EQ(f.getDate(), QString());
  // The logo text comes from the template but its picture does not, although the template shows
  // one.
  EXPECT_FALSE(f.getLogoBitmap()->isVisible());
}

TEST(TGFrame, TemplateOfATernaryFrameKeepsSizeSidesAndGrids) {
  TGFrame tmpl;
  fillEveryField(tmpl);
  TGFrame f;
  // Only the receiver's type differs from the test before. With type 3 the lengths, sides and grid
  // settings are left alone, while fonts, formats and line widths still come over.
  f.setFrameType(3);
  // All sides are switched off because the template has sides 2 and 3 on; a side copied by mistake
  // would turn up as true.
  for (int side = 1; side <= 4; ++side) f.setShow(side, false);
  f.applyTemplate(&tmpl);
  EXPECT_EQ(f.getXLength(), 217); EXPECT_EQ(f.getYLength(), 150);
  for (int side = 1; side <= 4; ++side) EXPECT_FALSE(f.getShow(side));
  EXPECT_EQ(f.getXGrid(), 0.1); EXPECT_FALSE(f.getXShowGrid()); EXPECT_EQ(f.getXGridStyle(), 2);
  // The grid width is kept along with the other grid settings, unlike the line width, which
  // becomes 0.7 below.
  EXPECT_EQ(f.getXGridWidth(), 0.1); EXPECT_EQ(f.getYGridColor(), 12632256u);
  EXPECT_EQ(f.getXTitleFont()->getName(), QStringLiteral("Courier New"));
  EXPECT_EQ(f.getYFormat(), QStringLiteral("0.00"));
  EXPECT_EQ(f.getXLineWidth(), 0.7);
}

TEST(TGFrame, SwapAxesExchangesXAndYButKeepsTheShape) {
  TGFrame f;
  fillEveryField(f);
  const QStringList before = dumpOf(f);
  f.swapAxes();
  // Each X value now holds the old Y value and the other way round: X(min) is the old Y(min) of
  // -3, and Y(max) the old X(max) of 8.
  EXPECT_EQ(f.getXMin(), -3); EXPECT_EQ(f.getYMax(), 8);
  EXPECT_EQ(f.getXInc(), 0.25); EXPECT_EQ(f.getYLabel(), 2); EXPECT_EQ(f.getXGrid(), 1.5);
  EXPECT_EQ(f.getXTitle(), QStringLiteral("P / bar")); EXPECT_EQ(f.getYFormat(), QStringLiteral("0.0"));
  EXPECT_EQ(f.getXTitleFont()->getName(), QStringLiteral("Verdana"));
  EXPECT_EQ(f.getXLabelFont()->getName(), QStringLiteral("Courier New"));
  EXPECT_EQ(f.getXLineColor(), 0x00FF00u); EXPECT_EQ(f.getXGridColor(), 0x808080u);
  EXPECT_EQ(f.getXLineStyle(), 3); EXPECT_EQ(f.getXGridStyle(), 0);
  // lengths and widths stay
  EXPECT_EQ(f.getXLength(), 180); EXPECT_EQ(f.getYLength(), 120);
  EXPECT_EQ(f.getXLineWidth(), 0.7); EXPECT_EQ(f.getXGridWidth(), 0.2);
  EXPECT_EQ(f.getZMin(), 1);
  // A second swap must lead back to the start, so no value may be lost or overwritten on the way.
  // The line style is asked for separately because the dump leaves it out.
  f.swapAxes();
  EXPECT_EQ(dumpOf(f), before);
  EXPECT_EQ(f.getXLineStyle(), 1);
}

TEST(TGFrame, OrderLimitsPutsEachPairInIncreasingOrder) {
  TGFrame f;
  // All three pairs are given in reverse. X becomes -1 to 3 and Y becomes 2 to 9, while Z keeps 5
  // as its minimum.
  f.setLimits(3, -1, 9, 2, 5, 1);
  f.orderLimits();
  EXPECT_EQ(f.getXMin(), -1); EXPECT_EQ(f.getXMax(), 3);
  EXPECT_EQ(f.getYMin(), 2); EXPECT_EQ(f.getYMax(), 9);
  EXPECT_EQ(f.getZMin(), 5);  // Z is left alone
}

TEST(TGFrame, CheckTransformNamesTheFirstUnsuitableLimit) {
  struct Case {
    const char* transform;
    double xMin, xMax, yMin, yMax;
    const char* expected;
  };
  // Only the two ends of the named axis are tested. 1/X from -1 to 2 is "OK" although 0 lies
  // between them, and a Y(min) of 0 does not matter to it. For exp, 227.9 still passes while 228
  // and -228 do not.
  const Case table[] = {
      {"1/X", 0, 1, 0, 1, "Frame X(min) is numerically equal to 0."},
      {"1/X", 1, 0, 0, 1, "Frame X(max) is numerically equal to 0."},
      {"1/X", -1, 2, 0, 1, "OK"},
      {"1/Y", 1, 2, 0, 1, "Frame Y(min) is numerically equal to 0."},
      {"ln(X)", 0, 1, 1, 2, "Frame X(min) is numerically equal or lower than 0."},
      {"ln(X)", 1, -2, 1, 2, "Frame X(max) is numerically equal or lower than 0."},
      {"log(X)", 0.1, 10, 0, 1, "OK"},
      {"log(Y)", 1, 2, -1, 2, "Frame Y(min) is numerically equal or lower than 0."},
      {"ln(Y)", 1, 2, 1, 0, "Frame Y(max) is numerically equal or lower than 0."},
      {"exp(X)", -228, 0, 0, 1, "Frame X(min) is out of range for exp(X)."},
      {"exp(Y)", 0, 1, 0, 228, "Frame Y(max) is out of range for exp(Y)."},
      {"exp(Y)", 0, 1, 0, 227.9, "OK"},
      // any letter but X is the Y axis
      {"1/x", 0, 1, 1, 2, "OK"},
      {"1/Z", 0, 1, 0, 2, "Frame Y(min) is numerically equal to 0."},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.transform);
    TGFrame f;
    f.setLimits(c.xMin, c.xMax, c.yMin, c.yMax, 0, 0);
    // The letter is case-sensitive. "1/x" is read as a Y transform, so its X(min) of 0 goes
    // unnoticed and the Y limits 1 and 2 pass.
    EXPECT_EQ(f.checkTransform(QString::fromLatin1(c.transform)), QString::fromLatin1(c.expected));
  }
}

TEST(TGFrame, TransformAxisRewritesLimitsAndSteps) {
  TGFrame f;
  f.setLimits(2, 4, 1, 1000, 0, 0);
  f.transformAxis(QStringLiteral("1/X"));
  // 1/X turns 2 and 4 into 0.5 and 0.25, which reverses their order, so the ends are exchanged to
  // keep the minimum below the maximum.
  EXPECT_DOUBLE_EQ(f.getXMin(), 0.25);
  EXPECT_DOUBLE_EQ(f.getXMax(), 0.5);
  // The steps follow from the new extent: a hundredth of 0.25 for the increment, a tenth for
  // labels and grid. For log(Y) below, 1 to 1000 becomes 0 to 3, which gives 0.03 and 0.3.
  EXPECT_DOUBLE_EQ(f.getXInc(), 0.0025);
  EXPECT_DOUBLE_EQ(f.getXLabel(), 0.025);
  EXPECT_DOUBLE_EQ(f.getXGrid(), 0.025);
  EXPECT_EQ(f.getYMin(), 1);  // the other axis is untouched
  f.transformAxis(QStringLiteral("log(Y)"));
  EXPECT_DOUBLE_EQ(f.getYMin(), 0);
  EXPECT_DOUBLE_EQ(f.getYMax(), 3);
  EXPECT_DOUBLE_EQ(f.getYInc(), 0.03);
  EXPECT_DOUBLE_EQ(f.getYLabel(), 0.3);
  EXPECT_DOUBLE_EQ(f.getYGrid(), 0.3);
}

TEST(TGFrame, TransformAxisFailuresGiveZeroAndOne) {
  TGFrame f;
  // Each axis has one limit that fails and one that works. A failed minimum becomes 0 and a failed
  // maximum becomes 1, while the good end is still transformed: 1/2 gives 0.5.
  f.setLimits(0, 2, -1, 1000, 0, 0);
  f.transformAxis(QStringLiteral("1/X"));  // 1/0 fails
  EXPECT_EQ(f.getXMin(), 0);
  EXPECT_DOUBLE_EQ(f.getXMax(), 0.5);
  f.transformAxis(QStringLiteral("exp(Y)"));  // exp(1000) fails
  EXPECT_DOUBLE_EQ(f.getYMin(), std::exp(-1));
  EXPECT_EQ(f.getYMax(), 1);
  f.setLimits(0, 1, 0, 1, 0, 0);
  f.transformAxis(QStringLiteral("ln(X)"));  // 0 counts as 1e-70
  // A limit of 0 does not fail under ln but gives about -161.2. The maximum of 1 becomes ln(1),
  // which is 0.
  EXPECT_DOUBLE_EQ(f.getXMin(), std::log(1e-70));
  EXPECT_EQ(f.getXMax(), 0);
  // Negative limits have no logarithm and, unlike 0, are not replaced by a small number, so both
  // ends fall back.
  f.setLimits(0, 1, -5, -1, 0, 0);
  f.transformAxis(QStringLiteral("log(Y)"));  // both fail: 0 and 1, steps from 1
  EXPECT_EQ(f.getYMin(), 0);
  EXPECT_EQ(f.getYMax(), 1);
  EXPECT_DOUBLE_EQ(f.getYInc(), 0.01);
}

TEST(TGFrame, TransformOfAZeroExtentKeepsTheSteps) {
  TGFrame f;
  // Both limits become 0.5, so the new extent and any step taken from it are 0. The old steps
  // stay, as they do when a positive-only setter is handed 0.
  f.setLimits(2, 2, 0, 1, 0, 0);
  f.transformAxis(QStringLiteral("1/X"));
  EXPECT_EQ(f.getXMin(), 0.5);
  EXPECT_EQ(f.getXInc(), 0.01);  // a step of 0 would be no step at all
  EXPECT_EQ(f.getXLabel(), 0.1);
}

TEST(TGFrame, LogoFileLoadsOnlyARealPicture) {
  TGFrame f;
  f.setLogoFile(kOrange);
  EXPECT_TRUE(f.getLogoBitmap()->isVisible());
  EXPECT_TRUE(f.getLogoBitmap()->isStored());
  EXPECT_EQ(f.getLogoBitmap()->getBitmapHeight(), 50);
  // The text and font are still the default ones here; the loaded picture alone is enough to end
  // the default logo.
  EXPECT_FALSE(f.isDefaultLogo());
  // A file that can't be loaded clears the picture already there. The old one is not kept, and the
  // frame is back to its default logo.
  f.setLogoFile(kDir + QStringLiteral("/no_such_logo.bmp"));
  EXPECT_FALSE(f.getLogoBitmap()->isVisible());
  EXPECT_FALSE(f.getLogoBitmap()->isStored());
  EXPECT_EQ(f.getLogoBitmap()->getBitmapWidth(), 0);
  EXPECT_TRUE(f.isDefaultLogo());
  f.setLogoFile(kNotAPicture);
  EXPECT_FALSE(f.getLogoBitmap()->isVisible());
  // Loads a picture again so that the empty file name has something to clear.
  f.setLogoFile(kOrange);
  f.setLogoFile(QString());
  EXPECT_FALSE(f.getLogoBitmap()->isVisible());
  EXPECT_EQ(f.getLogoBitmap()->getBitmapWidth(), 0);
}

TEST(TGFrame, LogoBitmapIsCopiedOrCleared) {
  TGBmp picture;
  picture.setFileName(kOrange);
  // A scale other than the default shows that the settings of the bitmap are copied and not just
  // its file loaded again.
  picture.setScale(0.5);
  TGFrame f;
  f.setLogoBitmap(&picture);
  EXPECT_TRUE(f.getLogoBitmap()->isVisible());
  EXPECT_EQ(f.getLogoBitmap()->getScale(), 0.5);
  // The frame keeps its own bitmap object and names itself as its mother; the one passed in stays
  // with the caller.
  EXPECT_EQ(f.getLogoBitmap()->getMother(), &f);
  EXPECT_NE(f.getLogoBitmap(), &picture);
  // Null empties the frame's bitmap but does not remove it, so the calls below can still use the
  // pointer.
  f.setLogoBitmap(nullptr);
  EXPECT_FALSE(f.getLogoBitmap()->isVisible());
  EXPECT_EQ(f.getLogoBitmap()->getBitmapWidth(), 0);
}

TEST(TGFrame, DefaultLogoNeedsTheDefaultTextAndFont) {
  // Each change alone must end the default logo. "Arial Black" begins with the default name, so
  // the name has to be compared as a whole, and fsBold is only half of the default style.
  const std::function<void(TGFrame&)> changes[] = {
      [](TGFrame& f) { f.setLogo(QStringLiteral("Other")); },
      [](TGFrame& f) { f.getLogoFont()->setSize(21); },
      [](TGFrame& f) { f.getLogoFont()->setName(QStringLiteral("Arial Black")); },
      [](TGFrame& f) { f.getLogoFont()->setColor(1); },
      [](TGFrame& f) { f.getLogoFont()->setStyles(fsBold); },
  };
  for (const auto& change : changes) {
    TGFrame f;
    change(f);
    EXPECT_FALSE(f.isDefaultLogo());
  }
  TGFrame f;
  f.getLogoFont()->setAlignment(0);  // alignment is not part of it
  EXPECT_TRUE(f.isDefaultLogo());
}

TEST(TGFrame, DebugWindowGoesToTheLogoBitmapOnly) {
  // Declared before the frame, so it is still there when the frame and its bitmap are destroyed.
  TTestDebugSink sink;
  TGFrame f;
  f.setDebug(&sink);
  EXPECT_EQ(f.getLogoBitmap()->getDebug(), &sink);
  EXPECT_EQ(f.getDebug(), nullptr);
  // Both reset and a null bitmap empty the logo, and either could lose the sink on the way. The
  // bitmap has to keep it or be given it again.
  f.reset();
  EXPECT_EQ(f.getLogoBitmap()->getDebug(), &sink);
  f.setLogoBitmap(nullptr);
  EXPECT_EQ(f.getLogoBitmap()->getDebug(), &sink);
}

TEST(TGFrame, DescriptionNamesTitleAndSubtitle) {
  TGFrame f;
  f.setTitle(QStringLiteral("Fe-C"));
  f.setSubtitle(QStringLiteral("1 bar"));
  EXPECT_EQ(f.getDescription(), QStringLiteral("TGFrame TITLE : Fe-C; SUBTITLE : 1 bar"));
}

TEST(TGFrame, InfoDumpWritesEveryItemInOrder) {
  TGFrame f;
  // One grid is switched on so that the dump holds both spellings of a flag: -1 for X, which is
  // on, and 0 for Y, which is off.
  f.setXShowGrid(true);
  TTestInfoSink sink;
  f.info(&sink);
  const QStringList lines = sink.plainTexts();
  // Stops the test here if nothing was written, since first() and last() must not be called on an
  // empty list.
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_TRUE(lines.first().startsWith(QStringLiteral("TGFrame ")));
  EXPECT_EQ(sink.lines().front().color, clWhite);
  EXPECT_EQ(lines.last(), QStringLiteral("END OF TGFrame"));
  EXPECT_EQ(sink.lines().back().color, clWhite);
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("TGDraw ")));

  // The lines that must appear, in this order and with this exact text, including the blank after
  // a colon with no value. Lines in between, such as the nested font dumps, need not be listed.
  const char* const expected[] = {
      "  Title             : ", "  Subtitle          : ", "  Logo              : Kalvio",
      "  Date              : ", "  Filename          : ", "  X(Title)          : ",
      "  X(Min)            : 0", "  X(Max)            : 1", "  X(Inc)            : 0.01",
      "  X(Label)          : 0.1", "  X(Grid)           : 0.1", "  X(Length)         : 217",
      "  X(Line width)     : 0.4", "  X(Grid width)     : 0.1", "  X(show grid)      : -1",
      "  X(format)         : #.#####;;0", "  X(line color)     : R:0 G:0 B:0",
      "  X(grid color)     : R:192 G:192 B:192", "  Y(Title)          : ", "  Y(Min)            : 0",
      "  Y(Max)            : 1", "  Y(Inc)            : 0.01", "  Y(Label)          : 0.1",
      "  Y(Grid)           : 0.1", "  Y(Length)         : 150", "  Y(Line width)     : 0.4",
      "  Y(Grid width)     : 0.1", "  Y(show grid)      : 0", "  Y(format)         : #.#####;;0",
      "  Y(line color)     : R:0 G:0 B:0", "  Y(grid color)     : R:192 G:192 B:192",
      "  zoom              : 1", "  type              : 2", "  labeling          : -1",
      "  is possible tern  : 0", "  FONTS : ", "  - Title : ", "  - Subtitle : ", "  - X(title) : ",
      "  - Y(Title) : ", "  - X(Label) : ", "  - Y(Label) : ", "  - Logo : ",
      "  show title        : -1", "  show subtitle     : -1", "  show logo         : -1",
      "  show date         : -1", "  show filename     : -1", "  show top          : -1",
      "  show bottom       : -1", "  show left         : -1", "  show right        : -1",
      "  LOGO BITMAP : ", "END OF TGFrame"};
  // The position only moves forward, so a line that exists but stands too early is not found again
  // and counts as missing.
  int at = 0;
  for (const char* e : expected) {
    const QString want = QString::fromLatin1(e);
    while (at < lines.size() && lines[at] != want) ++at;
    // Ends the test at the first gap. The search has then run to the end of the dump, and every
    // later item would fail as well.
    ASSERT_LT(at, lines.size()) << "missing or out of order: \"" << e << '"';
    // Steps past the match, so that one line can't serve for two expected items.
    ++at;
  }
  // Each font label is followed by that font's own dump, the bitmap label by the bitmap's.
  const int title = static_cast<int>(lines.indexOf(QStringLiteral("  - Title : ")));
  EXPECT_TRUE(lines[title + 1].startsWith(QStringLiteral("TGFont ")));
  // The size is the third line of the font's own dump, and 20 is the default size of the title
  // font, so the label is followed by the right font.
  EXPECT_EQ(lines[title + 3], QStringLiteral("  size              : 20"));
  const int bitmap = static_cast<int>(lines.indexOf(QStringLiteral("  LOGO BITMAP : ")));
  EXPECT_TRUE(lines[bitmap + 1].startsWith(QStringLiteral("TGBmp ")));
  f.info(nullptr);  // nothing to write to: nothing happens
}

}  // namespace
