// Edit all: the figure's operations that change one setting of every label, symbol or line of
// the items and the clipboard, and the undo step the commands make of them.
#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QStringList>

#include <cmath>
#include <functional>
#include <vector>

#include "document/GFigure.h"
#include "document/RestyleStep.h"
#include "document/fig/FigWriter.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "support/FigureBuilders.h"

namespace {

// The fixture gives every object kGreen and the colour operations set kRed, so one object changed
// by mistake or left out shows in a comparison of looks.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kGreen = 0x00FF00;

// Everything an edit-all operation could touch, of any object.
struct TLook {
  QString cls;
  TColor color = 0;
  int size = 0;
  double width = 0;
  int style = 0;
  bool locked = false;
  bool symbolVisible = false;
  // Kept apart from the pen colour, so that a colour operation on lines which also reached the
  // line's symbol would be caught.
  TColor lineSymbolColor = 0;
  std::vector<TColor> vertexColors;
  QString fontName;
  int styles = 0;
  int alignment = 0;
  // Compares every member, the width as an exact double. An expected width therefore has to come
  // from the same arithmetic as the operation, as doubling does with `*= 2`.
  bool operator==(const TLook&) const = default;
};

void PrintTo(const TLook& l, std::ostream* os) {
  *os << l.cls.toStdString() << " color " << l.color << " size " << l.size << " width " << l.width << " style "
      << l.style << (l.locked ? " locked" : "") << (l.symbolVisible ? " symbol" : "") << " font "
      << l.fontName.toStdString() << " styles " << l.styles << " alignment " << l.alignment;
}

// Reads the settings every object has first, then those of its class. A bitmap or a plain point
// matches none of the casts and keeps only class name, pen colour and pen style; its other members
// stay at their defaults and so compare equal.
TLook lookOf(const TGDraw& object) {
  TLook look;
  look.cls = object.getClassName();
  look.color = object.getPenColor();
  look.style = object.getPenStyle();
  if (const auto* label = dynamic_cast<const TGLabel*>(&object)) {
    // Replaces the pen colour read above, because a label is judged by its own colour.
    look.color = label->getColor();
    look.size = label->getFontSize();
    look.fontName = label->getFontName();
    look.styles = label->getStyles();
    look.alignment = label->getAlignment();
  } else if (const auto* symbol = dynamic_cast<const TGSymbol*>(&object)) {
    look.size = symbol->getSize();
  } else if (const auto* line = dynamic_cast<const TGLine*>(&object)) {
    look.width = line->getWidth();
    look.locked = line->isLocked();
    look.symbolVisible = line->isSymbolVisible();
    look.lineSymbolColor = line->getSymbolColor();
    // Each vertex as a point handed out for it would show it.
    TGPoint vertex;
    // Vertices are numbered from 1, and copyVertexTo returns false past the last one, which ends
    // the loop. The fixture's curve of three vertices gives three colours.
    for (int i = 1; line->copyVertexTo(i, vertex); ++i) look.vertexColors.push_back(vertex.getColor());
  }
  return look;
}

// Takes the looks in list order, deleted objects included, so position n of two snapshots is the
// same slot. Comparing two vectors also catches an object added or removed, since their lengths
// would differ.
std::vector<TLook> looksOf(const TObjectList& list) {
  std::vector<TLook> looks;
  for (const auto& e : list) looks.push_back(lookOf(*e));
  return looks;
}

// The addresses are only compared, never followed, and own nothing. Equal vectors mean the same
// objects in the same slots, which equal looks alone would not prove: a replaced object can look
// the same.
std::vector<const TGDraw*> identities(const TObjectList& list) {
  std::vector<const TGDraw*> out;
  for (const auto& e : list) out.push_back(e.get());
  return out;
}

// A figure with one object of every class the items hold, in every state: shown, hidden, not
// stored, deleted; and a copy of each on the clipboard.
struct EditAllFigure : ::testing::Test {
  TGFigure fig;

  // The tests also call this themselves at the start of each round of their loops, so it has to
  // build the same figure every time. The undo test expects an empty history in every round, which
  // relies on reset() dropping the steps of the round before.
  void SetUp() override {
    fig.reset();
    for (int state = 0; state < 4; ++state) {
      // State 1 is hidden and state 2 is not stored. States 0 and 3 come out alike here; state 3
      // gets its difference after the loop, when its five items are marked deleted in the list.
      auto flags = [state](TGDraw& d) {
        d.setStored(state != 2);
        d.setVisible(state != 1);
      };
      // The objects are locals that die at the end of the round, while the figure goes on holding
      // its own, so every setting has to be made before addItem.
      TGLabel label;
      label.setText(QStringLiteral("AB"));
      label.setXY(0.1 * state, 0.2);
      // Sizes 10 to 13 differ from state to state, so a step up or down is told from a fixed size,
      // and a mix-up of slots shows. The symbols below use the same sizes, which leaves room for
      // one step down above their lower bound of 8.
      label.setFontSize(10 + state);
      label.setColor(kGreen);
      flags(label);
      fig.addItem(&label);
      TGSymbol symbol;
      symbol.setXY(0.5, 0.1 * state);
      symbol.setSize(10 + state);
      symbol.setColor(kGreen);
      flags(symbol);
      fig.addItem(&symbol);
      TGLine line;
      // The line has to come out locked and with its symbols hidden: the operations table unlocks
      // lines and shows their symbols, and both must be a real change, while locking them again
      // must count as none.
      makeStoredLine(line, QStringLiteral("curve"), {{0, 0}, {0.5, 0.5}, {1, 0.2}});
      line.setColor(kGreen);
      line.setSymbolColor(kGreen);
      // Widths run from 0.35 to 0.65, so setting 0.7 changes every line.
      line.setWidth(0.35 + 0.1 * state);
      flags(line);
      fig.addItem(&line);
      // No operation in the table is meant for bitmaps or for the plain points below. They are
      // there to show a stray change.
      TGBmp bitmap;
      bitmap.setXY(0.2, 0.2);
      bitmap.setColor(kGreen);
      flags(bitmap);
      fig.addItem(&bitmap);
      TGPoint point;
      point.setXY(0.3, 0.3);
      point.setColor(kGreen);
      flags(point);
      fig.addItem(&point);
    }
    // The fourth of each kind is deleted, as the main window's Delete leaves it.
    for (int i = 15; i < 20; ++i) fig.getItems().get(i)->setDeleted(true);
    // Slots 0 to 4 are the state 0 objects, so the clipboard holds one shown, stored and undeleted
    // object of each kind, in the same order as the items.
    for (int i = 0; i < 5; ++i) fig.addToClipboard(fig.getItems().get(i));
  }
};

// One row of the table that drives both the direct test and the undo test. `run` acts on the
// figure; `expect` acts on a look taken before the run and turns it into the look the object must
// have afterwards.
struct TOperation {
  const char* name;
  QString cls;  // the class it changes
  std::function<void(TGFigure&)> run;
  std::function<void(TLook&)> expect;  // what it does to an object of that class
};

// Built once, on the first call, and shared by the tests. The rows with two arguments show which
// one wins: a size given as second argument beats the step, so (5, 30) gives 30 and not a step of
// 5, while for lines the width comes first and beats the factor, so (0.7, 3) gives 0.7 and (0, 2)
// doubles. Each row must change something on both the items and the clipboard, or the undo test
// fails.
const std::vector<TOperation>& operations() {
  static const std::vector<TOperation> table = {
      {"symbol sizes up", "TGSymbol", [](TGFigure& f) { f.changeSymbolSizes(1, 0); }, [](TLook& l) { ++l.size; }},
      {"symbol sizes down", "TGSymbol", [](TGFigure& f) { f.changeSymbolSizes(-1, 0); }, [](TLook& l) { --l.size; }},
      {"symbol sizes set", "TGSymbol", [](TGFigure& f) { f.changeSymbolSizes(5, 30); }, [](TLook& l) { l.size = 30; }},
      {"label sizes up", "TGLabel", [](TGFigure& f) { f.changeLabelSizes(1, 0); }, [](TLook& l) { ++l.size; }},
      {"label sizes set", "TGLabel", [](TGFigure& f) { f.changeLabelSizes(-3, 12); }, [](TLook& l) { l.size = 12; }},
      {"label styles", "TGLabel", [](TGFigure& f) { f.setLabelsStyles(1 | 8); }, [](TLook& l) { l.styles = 9; }},
      {"label alignment", "TGLabel", [](TGFigure& f) { f.setLabelsAlignment(2); }, [](TLook& l) { l.alignment = 2; }},
      {"label font name", "TGLabel", [](TGFigure& f) { f.setLabelsFontName(QStringLiteral("Courier New")); },
       [](TLook& l) { l.fontName = QStringLiteral("Courier New"); }},
      {"line widths set", "TGLine", [](TGFigure& f) { f.changeLineWidths(0.7, 3); }, [](TLook& l) { l.width = 0.7; }},
      {"line widths factor", "TGLine", [](TGFigure& f) { f.changeLineWidths(0, 2); }, [](TLook& l) { l.width *= 2; }},
      {"lines unlocked", "TGLine", [](TGFigure& f) { f.setLinesOption(1, false); }, [](TLook& l) { l.locked = false; }},
      {"lines symbols", "TGLine", [](TGFigure& f) { f.setLinesOption(2, true); },
       [](TLook& l) { l.symbolVisible = true; }},
      {"lines style", "TGLine", [](TGFigure& f) { f.setLinesStyle(3); }, [](TLook& l) { l.style = 3; }},
      {"symbols colour", "TGSymbol", [](TGFigure& f) { f.setClassColor(QStringLiteral("TGSymbol"), kRed); },
       [](TLook& l) { l.color = kRed; }},
      {"labels colour", "TGLabel", [](TGFigure& f) { f.setClassColor(QStringLiteral("TGLabel"), kRed); },
       [](TLook& l) { l.color = kRed; }},
      // Pen and vertices; the line's symbol keeps its colour.
      {"lines colour", "TGLine", [](TGFigure& f) { f.setClassColor(QStringLiteral("TGLine"), kRed); },
       [](TLook& l) {
         l.color = kRed;
         for (TColor& c : l.vertexColors) c = kRed;
       }},
  };
  return table;
}

}  // namespace

// Every element of the class changes, in the items and on the clipboard, shown or hidden,
// stored or not, deleted or not; every other object keeps its look; the history stays.
TEST_F(EditAllFigure, EachOperationChangesItsClassEverywhereAndNothingElse) {
  for (const TOperation& op : operations()) {
    SCOPED_TRACE(op.name);
    // Starts each operation from an untouched figure; otherwise sizes and colours would pile up
    // from row to row.
    SetUp();
    // Puts one ordinary step into the history first, so that the checks at the end can tell
    // whether an operation added a step, dropped one or replaced it. The looks are read only after
    // this, so the altered pen colour of slot 1 is part of the starting state.
    fig.saveForUndo(fig.getItems().get(1));
    fig.getItems().get(1)->setPenColor(kGreen + 1);
    ASSERT_TRUE(fig.commitUndo(QStringLiteral("Edit Symbol")));
    // Predicts the whole list: looks of the operation's class go through `expect`, all others stay
    // as they are. One comparison then checks both that the class changed and that nothing else
    // did.
    auto expectedOf = [&op](const TObjectList& list) {
      std::vector<TLook> expected = looksOf(list);
      int changed = 0;
      for (TLook& l : expected)
        if (l.cls == op.cls) {
          op.expect(l);
          ++changed;
        }
      // Without this a misspelt class name in the table would predict no change at all. The items
      // give 4 here and the clipboard 1.
      EXPECT_GT(changed, 0);
      return expected;
    };
    // Both predictions and both address lists have to be taken before the operation runs.
    const std::vector<TLook> items = expectedOf(fig.getItems());
    const std::vector<TLook> clipboard = expectedOf(fig.getClipboard());
    const std::vector<const TGDraw*> itemIds = identities(fig.getItems());
    const std::vector<const TGDraw*> clipIds = identities(fig.getClipboard());
    op.run(fig);
    EXPECT_EQ(looksOf(fig.getItems()), items);
    EXPECT_EQ(looksOf(fig.getClipboard()), clipboard);
    EXPECT_EQ(identities(fig.getItems()), itemIds);
    EXPECT_EQ(identities(fig.getClipboard()), clipIds);
    // The operations themselves record nothing and leave no step open. Making a step of them is
    // the work of restyleRecorded, tested further down.
    EXPECT_EQ(fig.getHistory().undoCount(), 1);
    EXPECT_EQ(fig.getHistory().undoName(), QStringLiteral("Edit Symbol"));
    EXPECT_FALSE(fig.hasPendingUndo());
  }
}

// Values the operations refuse, or the objects' setters refuse, change nothing.
TEST_F(EditAllFigure, RefusedValuesChangeNothing) {
  struct TCase {
    const char* name;
    std::function<void(TGFigure&)> run;
  };
  // The values sit just past a limit or would do visible harm if accepted. Symbol sizes 7 and 100
  // are next to the bounds 8 and 99; a label step of -20 would take sizes 10 to 13 to -10 to -7.
  // The unknown line options pass false because the lines start locked, so a wrong unlock would
  // show. A width of -1 or NaN comes with factor 2: it must not count as "no width given" and
  // double the lines.
  const std::vector<TCase> cases = {
      {"alignment 3", [](TGFigure& f) { f.setLabelsAlignment(3); }},
      {"alignment -1", [](TGFigure& f) { f.setLabelsAlignment(-1); }},
      {"alignment 256 (a byte would keep 0)", [](TGFigure& f) { f.setLabelsAlignment(256); }},
      {"alignment -255 (a byte would keep 1)", [](TGFigure& f) { f.setLabelsAlignment(-255); }},
      {"option 0", [](TGFigure& f) { f.setLinesOption(0, false); }},
      {"option 3", [](TGFigure& f) { f.setLinesOption(3, false); }},
      {"symbol size 7", [](TGFigure& f) { f.changeSymbolSizes(0, 7); }},
      {"symbol size 100", [](TGFigure& f) { f.changeSymbolSizes(0, 100); }},
      {"label size step to 0 and below", [](TGFigure& f) { f.changeLabelSizes(-20, 0); }},
      {"line width 0 by factor", [](TGFigure& f) { f.changeLineWidths(0, 0); }},
      {"line width negative", [](TGFigure& f) { f.changeLineWidths(-1, 2); }},
      {"line width not a number", [](TGFigure& f) { f.changeLineWidths(std::nan(""), 2); }},
      {"colour of bitmaps", [](TGFigure& f) { f.setClassColor(QStringLiteral("TGBmp"), kRed); }},
      {"colour of points", [](TGFigure& f) { f.setClassColor(QStringLiteral("TGPoint"), kRed); }},
      {"colour by another case", [](TGFigure& f) { f.setClassColor(QStringLiteral("tglabel"), kRed); }},
      {"colour with a blank", [](TGFigure& f) { f.setClassColor(QStringLiteral("TGSymbol "), kRed); }},
      {"colour of frames", [](TGFigure& f) { f.setClassColor(QStringLiteral("TGFrame"), kRed); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const std::vector<TLook> items = looksOf(fig.getItems());
    const std::vector<TLook> clipboard = looksOf(fig.getClipboard());
    c.run(fig);
    EXPECT_EQ(looksOf(fig.getItems()), items);
    EXPECT_EQ(looksOf(fig.getClipboard()), clipboard);
  }
}

// The setters' bounds stop the steps: symbols at 8 and 99, labels at 1.
TEST(EditAll, StepsStopAtTheObjectsBounds) {
  struct TCase {
    const char* cls;
    // `size` is the start, `step` is applied `times` times, and `expected` is the size after the
    // last one.
    int size, step, times, expected;
  };
  // A step at the bound is dropped and the size stays: a symbol of 9 goes down to 8 and remains
  // there for the other two steps, and one of 97 goes 98, 99, 99, 99, 99. The label going from 200
  // to 202 shows that the symbols' upper bound of 99 does not hold for labels.
  const TCase cases[] = {
      {"TGSymbol", 8, -1, 1, 8},  {"TGSymbol", 20, -1, 1, 19}, {"TGSymbol", 9, -1, 3, 8},
      {"TGSymbol", 99, 1, 1, 99}, {"TGSymbol", 97, 1, 5, 99},  {"TGLabel", 1, -1, 1, 1},
      {"TGLabel", 3, -1, 5, 1},   {"TGLabel", 200, 1, 2, 202},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.size) + " step " + std::to_string(c.step));
    TGFigure fig;
    if (QString::fromLatin1(c.cls) == QLatin1String("TGSymbol")) {
      TGSymbol s;
      s.setSize(c.size);
      fig.addItem(&s);
      // The 0 as second argument asks for a step and not for a fixed size.
      for (int i = 0; i < c.times; ++i) fig.changeSymbolSizes(c.step, 0);
      // getItem counts from 1, unlike getItems().get, which counts from 0. The cast holds because
      // the symbol is the only item of this figure.
      EXPECT_EQ(static_cast<TGSymbol*>(fig.getItem(1))->getSize(), c.expected);
    } else {
      TGLabel l;
      l.setFontSize(c.size);
      fig.addItem(&l);
      for (int i = 0; i < c.times; ++i) fig.changeLabelSizes(c.step, 0);
      EXPECT_EQ(static_cast<TGLabel*>(fig.getItem(1))->getFontSize(), c.expected);
    }
  }
}

// "+ +" and "- -" (1.2 and its exact inverse) give every width back as the FIG file writes it,
// however often they are pressed in turn.
TEST(EditAll, WiderThenNarrowerGivesTheWidthsBackAsTheFileWritesThem) {
  // Besides round widths the list has some with many digits and some very small ones, where a
  // rounding error would be most likely to reach the written text.
  const double widths[] = {0.35, 0.1, 1, 0.25, 2.5, 0.01, 0.123456789, 7.77, 1e-3, 0.3333333333};
  for (int presses : {1, 2, 5, 10}) {
    SCOPED_TRACE(presses);
    TGFigure fig;
    for (double w : widths) {
      TGLine line;
      makeStoredLine(line, QStringLiteral("w"), {{0, 0}, {1, 1}});
      line.setWidth(w);
      fig.addItem(&line);
    }
    TFigWriter writer(fig);
    // The written bytes are compared and not the doubles, since 1 / 1.2 is itself rounded and a
    // width multiplied by both factors can differ from the start in its last bits.
    const QByteArray before = writer.objectsToBytes(fig.getItems());
    // Each round widens and then narrows, so 10 presses mean 20 multiplications whose rounding
    // errors may add up.
    for (int i = 0; i < presses; ++i) {
      fig.changeLineWidths(0, 1.2);
      fig.changeLineWidths(0, 1 / 1.2);
    }
    EXPECT_EQ(writer.objectsToBytes(fig.getItems()), before);
  }
}

// What the triangle and the square make for themselves and the legend's rows are not the
// figure's objects: they keep their looks.
TEST(EditAll, TheTrianglesObjectsAndTheLegendAreLeftAlone) {
  TGFigure fig;
  TGTernFrame tern;
  fig.setTernFrame(&tern);
  fig.getLegend()->addItem(3, 12, kGreen, QStringLiteral("liquid"));
  const TGTernFrame* shown = fig.getTernFrame();
  // With no generated objects the comparison below would be between two empty lists and prove
  // nothing.
  ASSERT_GT(shown->getObjects().count(), 0);
  const std::vector<TLook> generated = looksOf(shown->getObjects());
  const TGSymbol* rowSymbol = fig.getLegend()->getItemSymbol(1);
  const TGLabel* rowLabel = fig.getLegend()->getItemLabel(1);
  const TLook symbolBefore = lookOf(*rowSymbol);
  const TLook labelBefore = lookOf(*rowLabel);
  for (const QString& cls : {QStringLiteral("TGLine"), QStringLiteral("TGLabel"), QStringLiteral("TGSymbol")})
    fig.setClassColor(cls, kRed);
  // Values that would be accepted for real items (40 lies within the symbols' 8 to 99), so the
  // looks stay because these objects are not reached and not because a setter refused.
  fig.changeLineWidths(3, 0);
  fig.changeSymbolSizes(0, 40);
  fig.changeLabelSizes(0, 40);
  fig.setLabelsFontName(QStringLiteral("Courier New"));
  // Frame, row symbol and row label are asked for again instead of using the earlier pointers, so
  // the check covers what the figure holds now, even if an operation had made them anew.
  EXPECT_EQ(looksOf(fig.getTernFrame()->getObjects()), generated);
  EXPECT_EQ(lookOf(*fig.getLegend()->getItemSymbol(1)), symbolBefore);
  EXPECT_EQ(lookOf(*fig.getLegend()->getItemLabel(1)), labelBefore);
}

// ---------------------------------------------------------------------------------------------
// The undo step

// After every operation: Undo gives every object of items and clipboard its look back, in place
// (the same objects in the same slots), Redo the new one, and again.
TEST_F(EditAllFigure, TheStepTakesEveryOperationBackInPlaceOnItemsAndClipboard) {
  for (const TOperation& op : operations()) {
    SCOPED_TRACE(op.name);
    SetUp();
    const std::vector<TLook> items = looksOf(fig.getItems());
    const std::vector<TLook> clipboard = looksOf(fig.getClipboard());
    const std::vector<const TGDraw*> itemIds = identities(fig.getItems());
    const std::vector<const TGDraw*> clipIds = identities(fig.getClipboard());
    // restyleRecorded runs the change through the callback and hands the step back without
    // recording it; the count of 0 below checks that. The caller has to pass it to the history.
    std::unique_ptr<TUndoStep> step = restyleRecorded(fig, QStringLiteral("Edit all"), op.cls, [&] { op.run(fig); });
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->name(), QStringLiteral("Edit all"));
    EXPECT_EQ(fig.getHistory().undoCount(), 0);
    const std::vector<TLook> itemsAfter = looksOf(fig.getItems());
    const std::vector<TLook> clipboardAfter = looksOf(fig.getClipboard());
    // Makes sure the operation altered both lists. Otherwise the undo checks would pass without
    // anything having been taken back.
    EXPECT_NE(itemsAfter, items);
    EXPECT_NE(clipboardAfter, clipboard);
    // The history takes ownership, so `step` is empty from here on.
    fig.getHistory().record(std::move(step));
    // The second round shows that a step survives being used: after a redo it can still be undone,
    // with the same result.
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(fig.undo());
      EXPECT_EQ(looksOf(fig.getItems()), items);
      EXPECT_EQ(looksOf(fig.getClipboard()), clipboard);
      ASSERT_TRUE(fig.redo());
      EXPECT_EQ(looksOf(fig.getItems()), itemsAfter);
      EXPECT_EQ(looksOf(fig.getClipboard()), clipboardAfter);
    }
    // Checked after all the undoing and redoing: the looks went back into the existing objects,
    // and none was replaced by a copy.
    EXPECT_EQ(identities(fig.getItems()), itemIds);
    EXPECT_EQ(identities(fig.getClipboard()), clipIds);
  }
}

// A change that alters nothing gives no step, so the step before stays the one to undo.
TEST_F(EditAllFigure, AChangeThatAltersNothingGivesNoStep) {
  struct TCase {
    const char* name;
    QString cls;
    std::function<void(TGFigure&)> run;
  };
  const std::vector<TCase> cases = {
      {"colour of bitmaps", "TGBmp", [](TGFigure& f) { f.setClassColor(QStringLiteral("TGBmp"), kRed); }},
      {"labels to their own colour", "TGLabel", [](TGFigure& f) { f.setClassColor(QStringLiteral("TGLabel"), kGreen); }},
      {"lines locked already", "TGLine", [](TGFigure& f) { f.setLinesOption(1, true); }},
      {"alignment refused", "TGLabel", [](TGFigure& f) { f.setLabelsAlignment(7); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Gives the history a step whose name can be checked afterwards. The deleted label stays in
    // slot 0 of the list.
    fig.deleteItems({fig.getItems().get(0)}, QStringLiteral("Delete"));
    EXPECT_EQ(restyleRecorded(fig, QStringLiteral("Edit all"), c.cls, [&] { c.run(fig); }), nullptr);
    EXPECT_EQ(fig.getHistory().undoName(), QStringLiteral("Delete"));
  }
}

// The clipboard replaced by a Copy after the step: Undo gives the items their looks back and
// leaves the new clipboard as it is (the copies the step knew are gone).
TEST_F(EditAllFigure, ANewClipboardIsLeftAloneByUndoAndRedo) {
  auto step = restyleRecorded(fig, QStringLiteral("Edit all symbols color"), QStringLiteral("TGSymbol"),
                              [&] { fig.setClassColor(QStringLiteral("TGSymbol"), kRed); });
  ASSERT_NE(step, nullptr);
  fig.getHistory().record(std::move(step));
  // Destroys the clipboard objects whose looks the step has recorded. The new copies go in with
  // symbol first and label second, the reverse of the fixture's order, so a step that went by slot
  // or by class would alter them: the red symbol in slot 0 would turn green on undo.
  fig.clearClipboard();
  fig.addToClipboard(fig.getItems().get(1));  // a red symbol
  fig.addToClipboard(fig.getItems().get(0));
  // Taken after the new copies are in; this look has to hold through both undo and redo.
  const std::vector<TLook> clipboard = looksOf(fig.getClipboard());
  ASSERT_TRUE(fig.undo());
  EXPECT_EQ(static_cast<TGSymbol*>(fig.getItems().get(1))->getColor(), kGreen);
  EXPECT_EQ(looksOf(fig.getClipboard()), clipboard);
  ASSERT_TRUE(fig.redo());
  EXPECT_EQ(static_cast<TGSymbol*>(fig.getItems().get(1))->getColor(), kRed);
  EXPECT_EQ(looksOf(fig.getClipboard()), clipboard);
}

// With a deep history several edit-all steps, between other steps, undo and redo in order.
TEST_F(EditAllFigure, SeveralStepsUndoAndRedoInOrder) {
  // All four steps have to fit, since the loop below undoes every one of them.
  fig.getHistory().setDepth(100);
  // Entry i is the look after i steps, with the starting look at 0, so four steps give five
  // entries. The step names[i] leads from entry i to entry i + 1.
  std::vector<std::vector<TLook>> states{looksOf(fig.getItems())};
  std::vector<std::vector<TLook>> clipboards{looksOf(fig.getClipboard())};
  const QStringList names = {"Edit all labels font size", "Delete", "Edit all lines width", "Edit all symbols color"};
  // Makes the change, records its step and only then takes the looks. Each change passed in must
  // alter something, because restyleRecorded gives no step otherwise and the count of 4 below
  // would not be reached.
  auto record = [&](const QString& name, const QString& cls, const std::function<void()>& change) {
    fig.getHistory().record(restyleRecorded(fig, name, cls, change));
    states.push_back(looksOf(fig.getItems()));
    clipboards.push_back(looksOf(fig.getClipboard()));
  };
  record(names[0], QStringLiteral("TGLabel"), [&] { fig.changeLabelSizes(0, 20); });
  // deleteItems records its own step, so it does not go through the lambda and the looks are added
  // by hand to keep the entries in line with the names.
  fig.deleteItems({fig.getItems().get(2)}, names[1]);
  states.push_back(looksOf(fig.getItems()));
  clipboards.push_back(looksOf(fig.getClipboard()));
  record(names[2], QStringLiteral("TGLine"), [&] { fig.changeLineWidths(0, 1.2); });
  record(names[3], QStringLiteral("TGSymbol"), [&] { fig.setClassColor(QStringLiteral("TGSymbol"), kRed); });
  ASSERT_EQ(fig.getHistory().undoCount(), 4);
  // Undoing names[3] leads back to entry 3, and so on down to entry 0. The widths must match
  // exactly, so undo has to restore the old values and cannot just divide by 1.2.
  for (int i = 3; i >= 0; --i) {
    EXPECT_EQ(fig.getHistory().undoName(), names[i]);
    ASSERT_TRUE(fig.undo());
    EXPECT_EQ(looksOf(fig.getItems()), states[std::size_t(i)]);
    EXPECT_EQ(looksOf(fig.getClipboard()), clipboards[std::size_t(i)]);
  }
  // A look does not hold the deleted flag, so entries 1 and 2 are equal and the loop cannot tell
  // whether the deletion was taken back. It is checked here, and again after the redo loop.
  EXPECT_FALSE(fig.getItems().get(2)->isDeleted());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(fig.getHistory().redoName(), names[i]);
    ASSERT_TRUE(fig.redo());
    EXPECT_EQ(looksOf(fig.getItems()), states[std::size_t(i) + 1]);
    EXPECT_EQ(looksOf(fig.getClipboard()), clipboards[std::size_t(i) + 1]);
  }
  EXPECT_TRUE(fig.getItems().get(2)->isDeleted());
}
