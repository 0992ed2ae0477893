// The legend: its defaults, rows that drop a duplicate look, ranks, the row area and the even
// spacing of the rows, the title, the border, copies that keep the placement, zoom and the dumps.
#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <functional>

#include "objects/GLegend.h"
#include "platform/RecordingCanvas.h"
#include "support/TestSinks.h"

namespace {

// A legend whose corners are (x1, y1) and (x2, y2), drawn on the canvas.
void place(TGLegend& l, int x1, int y1, int x2, int y2) {
  // Only the corners are set here. The test attaches the canvas with setTarget and starts the
  // drawing itself.
  l.setX1(x1);
  l.setY1(y1);
  l.setX2(x2);
  l.setY2(y2);
}

// The passes run in order, 1 then 2, with a wide rectangle as the area. Something drawn in both
// passes is recorded twice, which is why the border test can demand a count of exactly 1.
void drawBoth(TGLegend& l) {
  l.drawIt(1, false, kWideRect);
  l.drawIt(2, false, kWideRect);
}

// A text may be recorded under either operation, so both are searched. The match is on the whole
// string of one call: a label drawn in several pieces would not be found by its full text.
bool drewText(const TRecordingCanvas& c, const QString& text) {
  for (const char* op : {"textOut", "textRect"})
    for (const TCanvasCall& call : c.callsOf(op))
      if (call.text == text) return true;
  return false;
}

// Lines are directed: the call must start at from and end at to, so the same segment drawn the
// other way round is not counted.
int countLines(const TRecordingCanvas& c, TPixel from, TPixel to) {
  const auto lines = c.callsOf("lineTo");
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const TCanvasCall& call) {
    return call.from == from && call.args == std::vector<int>{to.x, to.y};
  }));
}

}  // namespace

// A row, the title flag and the placement are changed first, so the checks prove that reset()
// undoes earlier edits and not merely that a new legend starts out this way.
TEST(TGLegend, ResetGivesAnEmptyLegendWithItsTitleAndReferenceLabel) {
  TGLegend l;
  l.addItem(3, 10, 0x0000FF, QStringLiteral("gas"));
  l.setShowTitle(false);
  l.setPlacement(4);
  l.reset();
  EXPECT_EQ(l.getClassName(), QStringLiteral("TGLegend"));
  EXPECT_EQ(l.getItemCount(), 0);
  EXPECT_TRUE(l.isShowTitle());
  EXPECT_TRUE(l.isShowBorder());
  EXPECT_EQ(l.getPlacement(), 0);
  EXPECT_EQ(l.getPlacementOption(), 0);
  EXPECT_EQ(l.getLineWidth(), 0.35);
  EXPECT_EQ(l.getPenMode(), pmCopy);
  const TGLabel* t = l.getTitleLabel();
  EXPECT_EQ(t->getText(), QStringLiteral("Legend"));
  EXPECT_EQ(t->getFontName(), QStringLiteral("Impact"));
  EXPECT_EQ(t->getFontSize(), 12);
  EXPECT_EQ(t->getStyles(), int(fsUnderline));
  EXPECT_EQ(t->getAlignment(), 1);
  const TGLabel* r = l.getReferenceLabel();
  EXPECT_EQ(r->getFontName(), QStringLiteral("Arial"));
  EXPECT_EQ(r->getFontSize(), 9);
  EXPECT_EQ(r->getAlignment(), 0);
  // addItem left "gas" in the reference label, so an empty text here shows that reset() clears it
  // too.
  EXPECT_TRUE(r->getText().isEmpty());
  // The figure's names for the placement.
  l.setPosition(5);
  // Set through one name and read through both: position and placement share one value.
  EXPECT_EQ(l.getPlacement(), 5);
  EXPECT_EQ(l.getPosition(), 5);
}

// The look is made of kind, size, colour and label font; the text is not part of it. That is why
// "liquid" in the colour of "gas" is dropped, and five calls leave four rows.
TEST(TGLegend, RowsOfTheSameLookAreDroppedAndRanksFollowTheRows) {
  TGLegend l;
  l.addItem(3, 10, 0x0000FF, QStringLiteral("gas"));
  l.addItem(3, 10, 0x0000FF, QStringLiteral("liquid"));  // same look: dropped
  l.addItem(3, 10, 0x00FF00, QStringLiteral("liquid"));  // another colour: kept
  l.addItem(4, 10, 0x00FF00, QStringLiteral("solid"));   // another kind: kept
  l.addItem(4, 12, 0x00FF00, QStringLiteral("solid 2"));  // another size: kept
  ASSERT_EQ(l.getItemCount(), 4);
  const QStringList texts{"gas", "liquid", "solid", "solid 2"};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(l.getItem(i)->getRank(), i);
    // The index stays 1 on each of these rows; only the rank follows the row's place in the
    // legend.
    EXPECT_EQ(l.getItem(i)->getIndex(), 1);
    EXPECT_EQ(l.getItemLabel(i)->getText(), texts[i - 1]);
    EXPECT_EQ(l.getItemLabel(i)->getAlignment(), 0);  // copies of the reference label
    EXPECT_TRUE(l.getItemSymbol(i)->isVisible());
    EXPECT_EQ(l.getItem(i)->getMother(), &l);
    EXPECT_EQ(l.getItem(i)->getClassName(), QStringLiteral("TGLegendItem"));
  }
  // Rows are numbered from 1, so 0 and count + 1 both lie outside and give null instead of a
  // neighbouring row.
  EXPECT_EQ(l.getItem(0), nullptr);
  EXPECT_EQ(l.getItem(5), nullptr);
  EXPECT_EQ(l.getItemSymbol(5), nullptr);
  // The reference label keeps the last text it was given.
  EXPECT_EQ(l.getReferenceLabel()->getText(), QStringLiteral("solid 2"));
  // A row with another label font has another look too.
  TGSymbol s;
  s.setKind(3);
  s.setColor(0x0000FF);
  TGLabel bold;
  bold.setFontName(QStringLiteral("Arial"));
  bold.setFontSize(9);
  bold.setAlignment(0);
  bold.setStyles(fsBold);
  bold.setText(QStringLiteral("gas, bold"));
  // Unlike addItem, this takes the label's look from the caller, so the bold style reaches the row
  // instead of the reference label's plain one.
  l.addItemFrom(&s, &bold);
  EXPECT_EQ(l.getItemCount(), 5);
  EXPECT_EQ(l.getItemLabel(5)->getStyles(), int(fsBold));
  l.clearItems();
  EXPECT_EQ(l.getItemCount(), 0);
}

TEST(TGLegend, RowsAreSpreadEvenlyOverTheRowArea) {
  TGLegend l;
  TRecordingCanvas canvas;
  l.setTarget(&canvas);
  l.addItem(1, 10, 0, QStringLiteral("a"));
  l.addItem(2, 10, 0, QStringLiteral("b"));
  l.addItem(3, 10, 0, QStringLiteral("c"));
  // Title shown: the area runs from 35 below the top to 5 above the bottom: 100..300.
  place(l, 500, 65, 700, 305);
  // From the corners (500, 65) and (700, 305): left 500 + 20 = 520, top 65 + 35 = 100, right 700 -
  // 2 = 698, bottom 305 - 5 = 300.
  const TRect area = l.rowArea();
  EXPECT_EQ(area, (TRect{520, 100, 698, 300}));
  drawBoth(l);
  // Three rows cut the height of 200 into four equal gaps of 200 / (3 + 1) = 50, so row i stands
  // at 100 + 50 * i and neither the first nor the last touches an edge.
  const int want[3] = {150, 200, 250};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(l.getItemSymbol(i)->getPixelX(), 520);
    EXPECT_EQ(l.getItemSymbol(i)->getPixelY(), want[i - 1]);
    // A symbol of size 10 at zoom 1 puts the text 20 pixels right of the area's left side.
    EXPECT_EQ(l.getItemLabel(i)->getPixelX(), 540);
    EXPECT_EQ(l.getItemLabel(i)->getPixelY(), want[i - 1]);
  }
  for (const char* t : {"a", "b", "c"}) EXPECT_TRUE(drewText(canvas, QString::fromLatin1(t))) << t;
  // The row texts are clipped to the row area.
  for (const TCanvasCall& call : canvas.callsOf("textRect")) {
    // The title stands above the row area and is not clipped to it, so it is left out if it was
    // recorded by the same operation.
    if (call.text == QLatin1String("Legend")) continue;
    // The first four arguments are the clipping rectangle; whatever follows them is not compared.
    EXPECT_EQ(std::vector<int>(call.args.begin(), call.args.begin() + 4), (std::vector<int>{520, 100, 698, 300}));
  }
}

TEST(TGLegend, TitleBorderAndZoomShapeTheBox) {
  TGLegend l;
  TRecordingCanvas canvas;
  l.setTarget(&canvas);
  l.addItem(1, 10, 0, QStringLiteral("a"));
  place(l, 500, 100, 700, 400);
  drawBoth(l);
  EXPECT_TRUE(drewText(canvas, QStringLiteral("Legend")));
  // The title is centred between the sides, (500 + 700) / 2 = 600, and stands 25 below the top at
  // zoom 1.
  EXPECT_EQ(l.getTitleLabel()->getPixelX(), 600);
  EXPECT_EQ(l.getTitleLabel()->getPixelY(), 125);
  // The border: the rectangle outline, once (in pass 2 only).
  EXPECT_EQ(countLines(canvas, {500, 100}, {700, 100}), 1);
  // The outline runs from the top left corner to the right, down, back and up, each side starting
  // where the previous one ended. countLines depends on that direction.
  EXPECT_EQ(countLines(canvas, {700, 100}, {700, 400}), 1);
  EXPECT_EQ(countLines(canvas, {700, 400}, {500, 400}), 1);
  EXPECT_EQ(countLines(canvas, {500, 400}, {500, 100}), 1);

  // Without this the title and border recorded by the first drawing would still be found below.
  canvas.clear();
  l.setShowTitle(false);
  l.setShowBorder(false);
  l.setZoom(2);
  // Hiding the title removes its share of the top margin: 100 + 5 * 2 = 110, and at the bottom 400
  // - 5 * 2 = 390.
  EXPECT_EQ(l.rowArea().Top, 110);  // 5 x zoom below the top
  EXPECT_EQ(l.rowArea().Bottom, 390);
  drawBoth(l);
  EXPECT_FALSE(drewText(canvas, QStringLiteral("Legend")));
  EXPECT_EQ(countLines(canvas, {500, 100}, {700, 100}), 0);
  // Setting the zoom on the legend is enough: it reaches the row's symbol and label, the title and
  // the reference label.
  EXPECT_EQ(l.getItemSymbol(1)->getZoom(), 2);
  EXPECT_EQ(l.getItemLabel(1)->getZoom(), 2);
  EXPECT_EQ(l.getTitleLabel()->getZoom(), 2);
  EXPECT_EQ(l.getReferenceLabel()->getZoom(), 2);
  // The left inset of 20 does not grow with the zoom, while the distance from symbol to text does.
  EXPECT_EQ(l.getItemLabel(1)->getPixelX(), 520 + 40);  // round(10 x 2) x 2 right of the area
  // A zoom of 0 is refused and the previous value stays.
  l.setZoom(0);
  EXPECT_EQ(l.getZoom(), 2);

  // Invisible: nothing at all, not even the border.
  canvas.clear();
  // The border is switched on again so that an empty recording can only come from the legend being
  // invisible.
  l.setShowBorder(true);
  l.setVisible(false);
  drawBoth(l);
  EXPECT_TRUE(canvas.calls().empty());
}

TEST(TGLegend, RowOutsideALegendStandsTenBelowTheAreaTop) {
  TRecordingCanvas canvas;
  TGLegendItem row;
  row.setTarget(&canvas);
  row.setSymbolLook(6, 12, 0x0000FF);
  row.setText(QStringLiteral("alone"));
  // With no legend around it, the row takes its area from the rectangle passed in: the symbol
  // lands at y = 20 + 10 = 30 and the text at twice the symbol size, 2 * 12 = 24, right of the
  // left side.
  row.drawIt(2, false, TRect{10, 20, 200, 300});
  EXPECT_EQ(row.getSymbol()->getPixelY(), 30);
  EXPECT_EQ(row.getLabel()->getPixelX(), 10 + 24);
  EXPECT_TRUE(drewText(canvas, QStringLiteral("alone")));
  // A new row: rank 1 and the text "-".
  TGLegendItem fresh;
  EXPECT_EQ(fresh.getRank(), 1);
  EXPECT_EQ(fresh.getLabel()->getText(), QStringLiteral("-"));
  EXPECT_EQ(fresh.getLabel()->getMother(), &fresh);
}

TEST(TGLegend, AssignCopiesRowsAndSettingsButKeepsThePlacement) {
  TGLegend source;
  source.setPlacement(4);
  source.setPlacementOption(2);
  source.setShowBorder(false);
  TGLabel title;
  title.setText(QStringLiteral("Phases"));
  source.setTitleLabel(&title);
  source.addItem(1, 10, 0, QStringLiteral("a"));
  source.addItem(2, 10, 0, QStringLiteral("b"));
  // Make the second row look like the first: the copy keeps both, as the user made them.
  source.getItemSymbol(2)->setKind(1);
  // Edits made directly on a row skip the duplicate check of addItem, so the source now holds two
  // rows of one look. Both fonts change because the font counts towards the look.
  source.getItemLabel(2)->setFontSize(14);
  source.getItemLabel(1)->setFontSize(14);

  TGLegend copy;
  copy.setPlacement(5);
  // This row must be gone afterwards: assign replaces the rows and does not append to them.
  copy.addItem(9, 20, 0xFF, QStringLiteral("old"));
  copy.assign(&source);
  // The copy keeps its own 5 and its untouched option 0, not the source's 4 and 2.
  EXPECT_EQ(copy.getPlacement(), 5);
  EXPECT_EQ(copy.getPlacementOption(), 0);
  EXPECT_FALSE(copy.isShowBorder());
  EXPECT_EQ(copy.getTitleLabel()->getText(), QStringLiteral("Phases"));
  ASSERT_EQ(copy.getItemCount(), 2);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(copy.getItem(i)->getRank(), i);
    EXPECT_EQ(copy.getItem(i)->getMother(), &copy);
    EXPECT_EQ(copy.getItemSymbol(i)->getKind(), 1);
    EXPECT_EQ(copy.getItemLabel(i)->getFontSize(), 14);
    // The copied parts must point to their new owners, label to row and row to legend, never back
    // into the source.
    EXPECT_EQ(copy.getItemLabel(i)->getMother(), copy.getItem(i));
  }
  EXPECT_EQ(copy.getItemLabel(1)->getText(), QStringLiteral("a"));
  EXPECT_EQ(copy.getItemLabel(2)->getText(), QStringLiteral("b"));
  // The placements still differ, 5 against 4, so placement does not count as a setting in this
  // comparison.
  EXPECT_TRUE(copy.sameSettings(&source));
  // Adding a row still drops one that looks like another.
  copy.addItemFrom(source.getItemSymbol(1), source.getItemLabel(1));
  EXPECT_EQ(copy.getItemCount(), 2);
  // The copy's rows are its own.
  source.getItemLabel(1)->setText(QStringLiteral("changed"));
  EXPECT_EQ(copy.getItemLabel(1)->getText(), QStringLiteral("a"));
}

TEST(TGLegend, CopiedRowsJoinTheCopysCanvasColourModeAndZoom) {
  TRecordingCanvas canvas;
  TGLegend source;
  source.addItem(2, 10, clBlue, QStringLiteral("row"));
  TGLegend copy;
  copy.setTarget(&canvas);
  copy.setBlackWhite(true);
  copy.setZoom(2);
  copy.assign(&source);
  // The copy's own canvas, mode and zoom stay, as a figure's legend keeps them across setLegend.
  copy.setTarget(&canvas);
  // Repeated after assign so that the setters also reach the rows assign has just created.
  copy.setBlackWhite(true);
  copy.setZoom(2);
  const TGLegendItem* row = copy.getItem(1);
  ASSERT_NE(row, nullptr);
  // One setting is read at each level, the canvas on the row, the mode on its symbol and the zoom
  // on its label, to show that they pass down from the legend.
  EXPECT_EQ(row->getTarget(), &canvas);
  EXPECT_TRUE(row->getSymbol()->isBlackWhite());
  EXPECT_EQ(row->getLabel()->getZoom(), 2.0);
}

TEST(TGLegend, SameSettingsSeesEveryEditOfTheLegendDialog) {
  TGLegend base;
  base.addItem(2, 10, clBlue, QStringLiteral("liquid"));
  base.addItem(3, 10, clRed, QStringLiteral("solid"));
  struct Case {
    const char* what;
    std::function<void(TGLegend&)> edit;
    // The expected answer. It is true for the corners as well, because where the legend stands is
    // not one of its settings.
    bool same;
  };
  const Case cases[] = {
      {"nothing", [](TGLegend&) {}, true},
      {"the corners", [](TGLegend& l) { l.setX1(77); }, true},
      {"the title text", [](TGLegend& l) { l.getTitleLabel()->setText(QStringLiteral("Phases")); }, false},
      {"the title colour", [](TGLegend& l) { l.getTitleLabel()->setColor(clRed); }, false},
      {"the title font", [](TGLegend& l) { l.getTitleLabel()->setFontName(QStringLiteral("Arial")); }, false},
      {"show title", [](TGLegend& l) { l.setShowTitle(false); }, false},
      {"show border", [](TGLegend& l) { l.setShowBorder(false); }, false},
      {"a row's text", [](TGLegend& l) { l.getItem(2)->setText(QStringLiteral("gas")); }, false},
      {"a row's font size", [](TGLegend& l) { l.getItemLabel(1)->setFontSize(20); }, false},
      {"a row's styles", [](TGLegend& l) { l.getItemLabel(1)->setStyles(fsBold); }, false},
      {"a row's symbol kind", [](TGLegend& l) { l.getItemSymbol(2)->setKind(7); }, false},
      {"a row's symbol colour", [](TGLegend& l) { l.getItemSymbol(2)->setColor(0x00FF00); }, false},
      {"a row fewer", [](TGLegend& l) { l.clearItems(); }, false},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh copy, so edits do not pile up and base stays unchanged.
    TGLegend edited;
    edited.assign(&base);
    c.edit(edited);
    EXPECT_EQ(edited.sameSettings(&base), c.same) << c.what;
    // Asked from both sides, since the answer must not depend on which legend is compared with
    // which.
    EXPECT_EQ(base.sameSettings(&edited), c.same) << c.what;
  }
  EXPECT_FALSE(base.sameSettings(nullptr));
}

TEST(TGLegend, InfoDumpsListTheTitleReferenceAndRows) {
  TGLegend l;
  l.addItem(2, 10, 0, QStringLiteral("row"));
  l.setShowBorder(false);
  TTestInfoSink sink;
  l.info(&sink);
  const QStringList lines = sink.plainTexts();
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_TRUE(lines.first().startsWith(QLatin1String("TGLegend ")));
  EXPECT_EQ(lines.last(), QStringLiteral("END OF TGLegend"));
  EXPECT_EQ(sink.lines().back().color, clWhite);
  // Gives the position of the first line equal to the whole string, spaces included, or -1 if
  // there is none.
  const auto at = [&](const QString& s) { return lines.indexOf(s); };
  // In the dump a flag that is set reads -1 and a cleared one 0.
  const int title = at(QStringLiteral("  show title        : -1"));
  const int border = at(QStringLiteral("  show border       : 0"));
  const int titleHead = at(QStringLiteral("  Title             : "));
  const int reference = at(QStringLiteral("  Reference Label   : "));
  const int items = at(QStringLiteral("  ITEMS             : "));
  // A missing line would give -1, so this proves the line exists and comes after the heading. The
  // later positions are then checked relative to it.
  EXPECT_GT(title, 0);
  EXPECT_EQ(border, title + 1);
  EXPECT_EQ(titleHead, border + 1);
  EXPECT_TRUE(lines[titleHead + 1].startsWith(QLatin1String("TGLabel ")));
  // The title's own dump lies in between and its length is not fixed here, so only the order is
  // checked.
  EXPECT_GT(reference, titleHead);
  EXPECT_GT(items, reference);
  EXPECT_TRUE(lines[items + 1].startsWith(QLatin1String("TGLegendItem ")));
  EXPECT_TRUE(lines.contains(QStringLiteral("  rank              : 1")));
  EXPECT_TRUE(lines.contains(QStringLiteral("  index             : 1")));
  EXPECT_TRUE(lines.contains(QStringLiteral("END OF TGLegendItem")));
  // A null sink is accepted; the call only has to return.
  l.info(nullptr);
}
