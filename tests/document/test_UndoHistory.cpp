// The figure's undo history: steps of deletions, edits (with the like symbols a "change all"
// restyled and the lines a dialog added) and pastes, undone and redone in place; what records a
// step and what does not; the history's depth, byte budget and clearing.
#include <gtest/gtest.h>

#include <vector>

#include "document/ClipboardTable.h"
#include "document/GFigure.h"
#include "document/fig/FigWriter.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "support/FigureBuilders.h"

namespace {

// The defaults are kind 1, black and size 10, so tests that pass only a position get symbols that
// look alike.
TGSymbol* addSymbol(TGFigure& fig, double X, double Y, int kind = 1, TColor color = clBlack, int size = 10) {
  TGSymbol s;
  s.setXY(X, Y);
  s.setKind(kind);
  s.setColor(color);
  s.setSize(size);
  s.setStored(true);
  fig.addItem(&s);
  // The local symbol ends with this function, so the caller gets the figure's own object. Items
  // are numbered from 1, which makes the count the number of the last one.
  return static_cast<TGSymbol*>(fig.getItem(fig.getItemCount()));
}

TGLabel* addLabel(TGFigure& fig, const QString& text) {
  TGLabel l;
  l.setText(text);
  l.setXY(0.3, 0.3);
  l.setStored(true);
  fig.addItem(&l);
  return static_cast<TGLabel*>(fig.getItem(fig.getItemCount()));
}

// What the file would hold of the items.
QByteArray recordsOf(TGFigure& fig) { return TFigWriter(fig).objectsToBytes(fig.getItems()); }

// Comparing two of these lists shows that the same objects stand in the same order, which equal
// records alone can't show.
std::vector<TGDraw*> slotsOf(const TGFigure& fig) {
  std::vector<TGDraw*> out;
  for (int i = 1; i <= fig.getItemCount(); ++i) out.push_back(fig.getItem(i));
  return out;
}

// A figure of a symbol, a line and a label.
struct ThreeItems {
  // The figure must stay the first member: members are initialised in the order declared, and the
  // three below add themselves to it as items 1, 2 and 3.
  TGFigure fig;
  TGSymbol* symbol = addSymbol(fig, 0.2, 0.2);
  TGLine* line = addStoredLine(fig, QStringLiteral("liquidus"), {{0.1, 0.1}, {0.5, 0.9}});
  TGLabel* label = addLabel(fig, QStringLiteral("L"));
};

// A step that tells what was done to it.
class CountingStep : public TUndoStep {
 public:
  // The log is not owned and must outlive the step. The size is whatever the test says, so budgets
  // can be worked out with round numbers.
  CountingStep(QString name, std::size_t size, QStringList* log) : m_name(std::move(name)), m_size(size), m_log(log) {}
  QString name() const override { return m_name; }
  void undo(TGFigure&) override { *m_log << QStringLiteral("undo ") + m_name; }
  void redo(TGFigure&) override { *m_log << QStringLiteral("redo ") + m_name; }
  std::size_t bytes() const override { return m_size; }

 private:
  QString m_name;
  std::size_t m_size;
  QStringList* m_log;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Deletion

TEST(UndoHistory, DeleteThenUndoPutsTheObjectBackInItsSlot) {
  // A hidden line and one that is not stored are tried too, because an undo that simply set both
  // flags to true would pass with an ordinary line.
  struct Case {
    bool visible, stored;
  } const cases[] = {{true, true}, {false, true}, {true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "visible " << c.visible << " stored " << c.stored);
    ThreeItems t;
    t.line->setVisible(c.visible);
    t.line->setStored(c.stored);
    const QByteArray before = recordsOf(t.fig);
    const std::vector<TGDraw*> order = slotsOf(t.fig);

    // Deleting marks the line and leaves it in the list, so the pointer stays usable and the slot
    // is kept for the undo.
    t.fig.deleteItems({t.line}, QStringLiteral("Delete"));
    EXPECT_TRUE(t.line->isDeleted());
    EXPECT_EQ(t.fig.getHistory().undoName(), QStringLiteral("Delete"));

    ASSERT_TRUE(t.fig.undo());
    EXPECT_EQ(slotsOf(t.fig), order);
    EXPECT_FALSE(t.line->isDeleted());
    EXPECT_EQ(t.line->isVisible(), c.visible);
    EXPECT_EQ(t.line->isStored(), c.stored);
    EXPECT_EQ(recordsOf(t.fig), before);
    EXPECT_EQ(t.fig.getHistory().redoName(), QStringLiteral("Delete"));

    ASSERT_TRUE(t.fig.redo());
    EXPECT_TRUE(t.line->isDeleted());
    // The redo also leaves the line in its slot, which lets the next undo restore the records once
    // more.
    EXPECT_EQ(slotsOf(t.fig), order);
    ASSERT_TRUE(t.fig.undo());
    EXPECT_EQ(recordsOf(t.fig), before);
  }
}

TEST(UndoHistory, DeletingNothingOrADeletedObjectRecordsNothing) {
  ThreeItems t;
  t.fig.deleteItems({t.symbol}, QStringLiteral("Delete"));
  t.fig.deleteItems({}, QStringLiteral("Delete"));
  // Null and an object that is already deleted are skipped. Nothing is left to delete, so no "Cut"
  // step appears and the single undo below empties the history.
  t.fig.deleteItems({nullptr, t.symbol}, QStringLiteral("Cut"));
  EXPECT_EQ(t.fig.getHistory().undoName(), QStringLiteral("Delete"));
  ASSERT_TRUE(t.fig.undo());
  EXPECT_TRUE(t.symbol->isStored());
  EXPECT_FALSE(t.fig.getHistory().canUndo());
}

// ---------------------------------------------------------------------------------------------
// Edits

TEST(UndoHistory, AnEditIsUndoneAndRedoneInTheSameObject) {
  ThreeItems t;
  const QByteArray before = recordsOf(t.fig);
  // The state must be saved before the first change, as the commit sets it against the object as
  // it is then.
  t.fig.saveForUndo(t.label);
  t.label->setText(QStringLiteral("L + }2{SiO{2"));
  t.label->setColor(clRed);
  ASSERT_TRUE(t.fig.commitUndo(QStringLiteral("Edit Label")));
  const QByteArray after = recordsOf(t.fig);
  // The two states have to differ, or the comparisons after undo and redo would prove nothing.
  ASSERT_NE(after, before);

  ASSERT_TRUE(t.fig.undo());
  EXPECT_EQ(t.fig.getItem(3), t.label);
  EXPECT_EQ(t.label->getText(), QStringLiteral("L"));
  // Restoring the old settings must not cost the label its link to the figure.
  EXPECT_EQ(t.label->getMother(), &t.fig);
  EXPECT_EQ(recordsOf(t.fig), before);
  ASSERT_TRUE(t.fig.redo());
  EXPECT_EQ(t.fig.getItem(3), t.label);
  EXPECT_EQ(recordsOf(t.fig), after);
}

TEST(UndoHistory, ChangeAllAndAddedLinesAreUndoneAndRedoneWhole) {
  TGFigure fig;
  TGSymbol* edited = addSymbol(fig, 0.1, 0.1, 3, clBlue, 12);
  TGSymbol* like1 = addSymbol(fig, 0.2, 0.2, 3, clBlue, 12);
  // Only the size differs, 14 against 12. That is enough to make it unlike, so the change must
  // pass it by.
  TGSymbol* unlike = addSymbol(fig, 0.3, 0.3, 3, clBlue, 14);
  TGSymbol* like2 = addSymbol(fig, 0.4, 0.4, 3, clBlue, 12);
  TGLine* line = addStoredLine(fig, QStringLiteral("solvus"), {{0, 0}, {1, 1}});
  const QByteArray before = recordsOf(fig);

  // "change all": the edited symbol and its like ones take the new look.
  fig.saveForUndo(edited);
  TGSymbol look;
  look.assign(edited);
  look.setKind(7);
  look.setColor(clRed);
  // The edited symbol still has its old look when the like ones are restyled, and takes the new
  // look itself only afterwards. All of it happens between save and commit, so one undo covers the
  // three symbols.
  fig.restyleSymbols(edited, &look, false);
  edited->assign(&look);
  ASSERT_TRUE(fig.commitUndo(QStringLiteral("Edit Symbol")));
  for (TGSymbol* s : {edited, like1, like2}) EXPECT_EQ(s->getColor(), clRed);
  EXPECT_EQ(unlike->getColor(), clBlue);
  const QByteArray restyled = recordsOf(fig);
  ASSERT_TRUE(fig.undo());
  EXPECT_EQ(recordsOf(fig), before);
  for (TGSymbol* s : {edited, like1, like2}) EXPECT_EQ(s->getKind(), 3);
  ASSERT_TRUE(fig.redo());
  EXPECT_EQ(recordsOf(fig), restyled);
  // This brings the figure back to its first state, so the line edit below can be compared with
  // the same records.
  ASSERT_TRUE(fig.undo());

  // A line dialog that changed its line and handed back two more.
  fig.saveForUndo(line);
  line->setName(QStringLiteral("solvus (metastable)"));
  // Items added between save and commit belong to the step. Undo therefore takes the count from 7
  // back to 5 and restores the line's name at the same time.
  TGLine* added1 = addStoredLine(fig, QStringLiteral("a"), {{0, 1}});
  TGLine* added2 = addStoredLine(fig, QStringLiteral("b"), {{1, 0}});
  ASSERT_TRUE(fig.commitUndo(QStringLiteral("Edit Line")));
  const QByteArray edited2 = recordsOf(fig);
  ASSERT_TRUE(fig.undo());
  EXPECT_EQ(fig.getItemCount(), 5);
  EXPECT_EQ(recordsOf(fig), before);
  EXPECT_EQ(line->getName(), QStringLiteral("solvus"));
  ASSERT_TRUE(fig.redo());
  // The very lines come back, not copies.
  ASSERT_EQ(fig.getItemCount(), 7);
  EXPECT_EQ(fig.getItem(6), added1);
  EXPECT_EQ(fig.getItem(7), added2);
  EXPECT_EQ(added1->getMother(), &fig);
  EXPECT_EQ(recordsOf(fig), edited2);
}

TEST(UndoHistory, CancelledOrUnchangedEditsRecordNothing) {
  ThreeItems t;
  // One recorded step gives the test something to lose: its count and name must be unchanged after
  // the three attempts.
  t.fig.deleteItems({t.label}, QStringLiteral("Delete"));
  const int before = t.fig.getHistory().undoCount();

  // Cancelled: nothing touched.
  t.fig.saveForUndo(t.symbol);
  EXPECT_FALSE(t.fig.commitUndo(QStringLiteral("Edit Symbol")));
  // OK without a change: the same settings given again.
  t.fig.saveForUndo(t.line);
  TGLine same;
  same.assign(t.line);
  // The assign runs through the whole line but ends with equal settings, and the figure is set as
  // its mother again. The commit goes by the result, not by whether the object was written to.
  t.line->assign(&same);
  t.line->setMother(&t.fig);
  EXPECT_FALSE(t.fig.commitUndo(QStringLiteral("Edit Line")));
  // Dropped.
  t.fig.saveForUndo(t.symbol);
  t.symbol->setSize(30);
  // Dropping forgets the saved state but does not restore it. The symbol did change, and still the
  // commit has nothing to compare with and records no step.
  t.fig.dropUndo();
  EXPECT_FALSE(t.fig.commitUndo(QStringLiteral("Edit Symbol")));

  EXPECT_EQ(t.fig.getHistory().undoCount(), before);
  EXPECT_EQ(t.fig.getHistory().undoName(), QStringLiteral("Delete"));
  ASSERT_TRUE(t.fig.undo());
  EXPECT_FALSE(t.label->isDeleted());
}

TEST(UndoHistory, ANewStepEmptiesRedoAndResetClears) {
  ThreeItems t;
  t.fig.deleteItems({t.symbol}, QStringLiteral("Delete"));
  ASSERT_TRUE(t.fig.undo());
  ASSERT_TRUE(t.fig.getHistory().canRedo());
  // The undone deletion is waiting for redo when this edit is committed. The commit discards it,
  // so the symbol can no longer be deleted by a redo.
  t.fig.saveForUndo(t.label);
  t.label->setText(QStringLiteral("S"));
  ASSERT_TRUE(t.fig.commitUndo(QStringLiteral("Edit Label")));
  EXPECT_FALSE(t.fig.getHistory().canRedo());
  EXPECT_FALSE(t.fig.redo());
  EXPECT_FALSE(t.symbol->isDeleted());

  // A save is left open on purpose: the reset has to drop it together with both lists. The items
  // are not used after that.
  t.fig.saveForUndo(t.line);
  t.fig.reset();
  EXPECT_FALSE(t.fig.getHistory().canUndo());
  EXPECT_FALSE(t.fig.getHistory().canRedo());
  EXPECT_FALSE(t.fig.hasPendingUndo());
  EXPECT_FALSE(t.fig.undo());
}

// ---------------------------------------------------------------------------------------------
// Paste

TEST(UndoHistory, APasteIsOneStepAndItsObjectsMoveRatherThanCopy) {
  TGFigure fig;
  TGSymbol* first = addSymbol(fig, 0.5, 0.5);
  TClipboardTable table;
  // The rows run from x 0 to 0.999 at a constant y, so each becomes a symbol at its own place.
  for (int i = 0; i < 1000; ++i) table.rows.push_back({i / 1000.0, 0.25, std::nullopt});
  TGSymbol look;
  look.setKind(4);
  fig.pasteRowsAsSymbols(table, look);
  ASSERT_EQ(fig.getItemCount(), 1001);
  EXPECT_EQ(fig.getHistory().undoCount(), 1);
  EXPECT_EQ(fig.getHistory().undoName(), QStringLiteral("Paste"));
  const std::vector<TGDraw*> order = slotsOf(fig);
  // The size is taken while the symbols are in the figure, to compare with the size once the undo
  // has moved them into the step.
  const std::size_t whileDone = fig.getHistory().bytes();

  // Item 500 is one of the pasted symbols, so the undo takes the selected object out of the list.
  fig.setSelected(fig.getItem(500));
  ASSERT_TRUE(fig.undo());
  EXPECT_EQ(fig.getItemCount(), 1);
  EXPECT_EQ(fig.getItem(1), first);
  EXPECT_EQ(fig.getSelected(), nullptr) << "a selection taken out of the list is forgotten";
  // Undone, the step holds the thousand symbols themselves.
  EXPECT_GT(fig.getHistory().bytes(), whileDone + 1000 * sizeof(TGSymbol) / 2);

  // An object added meanwhile keeps its place after the pasted ones come back.
  TGSymbol* later = addSymbol(fig, 0.9, 0.9);
  ASSERT_TRUE(fig.redo());
  ASSERT_EQ(fig.getItemCount(), 1002);
  // The saved order counts from 0 and the items from 1. The pointers are compared, so fresh copies
  // with equal values would fail.
  for (int i = 0; i < 1001; ++i) EXPECT_EQ(fig.getItem(i + 1), order[std::size_t(i)]) << i;
  EXPECT_EQ(fig.getItem(1002), later);
  ASSERT_TRUE(fig.undo());
  EXPECT_EQ(slotsOf(fig), (std::vector<TGDraw*>{first, later}));
}

TEST(UndoHistory, AfterAnEditAndAnAddUndoTakesBackTheAddFirstThenTheEdit) {
  ThreeItems t;
  t.fig.saveForUndo(t.symbol);
  t.symbol->setColor(TColor(0x008000));
  ASSERT_TRUE(t.fig.commitUndo(QStringLiteral("Edit Symbol")));
  // Adding is a step of its own, as the Add commands record it.
  t.fig.saveForUndo(nullptr);
  TGSymbol* added = addSymbol(t.fig, 0.7, 0.7);
  ASSERT_TRUE(t.fig.commitUndo(QStringLiteral("Add Symbol")));
  ASSERT_EQ(t.fig.getHistory().undoName(), QStringLiteral("Add Symbol"));

  ASSERT_TRUE(t.fig.undo());
  EXPECT_EQ(t.fig.getItemCount(), 3) << "the added symbol goes first";
  EXPECT_EQ(t.symbol->getColor(), TColor(0x008000)) << "the edit stays until the next Undo";
  ASSERT_TRUE(t.fig.undo());
  EXPECT_EQ(t.symbol->getColor(), clBlack);
  // Redo runs in the opposite order to undo: the first call brings back the edit, the second the
  // added symbol, as the same object in slot 4.
  ASSERT_TRUE(t.fig.redo());
  ASSERT_TRUE(t.fig.redo());
  EXPECT_EQ(t.fig.getItem(4), added);
  EXPECT_FALSE(added->isDeleted());
}

// ---------------------------------------------------------------------------------------------
// The history itself

TEST(UndoHistory, DepthAndByteBudgetDropTheOldestSteps) {
  TGFigure fig;
  QStringList log;
  // This history stands apart from the figure's own. The figure is only passed along, and the
  // counting steps ignore it.
  TUndoHistory h;
  EXPECT_EQ(h.getDepth(), kUndoDepth);
  EXPECT_EQ(h.getByteBudget(), kUndoByteBudget);
  h.setDepth(1);
  h.record(std::make_unique<CountingStep>(QStringLiteral("a"), 10, &log));
  h.record(std::make_unique<CountingStep>(QStringLiteral("b"), 10, &log));
  EXPECT_EQ(h.undoCount(), 1);
  EXPECT_EQ(h.undoName(), QStringLiteral("b"));
  // A null step is ignored and does not push out "b", though the depth is 1.
  h.record(nullptr);
  EXPECT_EQ(h.undoName(), QStringLiteral("b"));

  // "b" is still there when the depth rises to 3, so recording "c", "d" and "e" makes four steps
  // and "b" drops out.
  h.setDepth(3);
  for (const char* n : {"c", "d", "e"}) h.record(std::make_unique<CountingStep>(QString::fromLatin1(n), 10, &log));
  EXPECT_EQ(h.undoCount(), 3);
  EXPECT_TRUE(h.undo(fig));
  EXPECT_TRUE(h.undo(fig));
  EXPECT_EQ(h.redoName(), QStringLiteral("d"));
  EXPECT_TRUE(h.redo(fig));
  EXPECT_EQ(log, (QStringList{"undo e", "undo d", "redo d"}));
  // Steps waiting for redo count as well: "c" and "d" can be undone and "e" redone, at 10 bytes
  // each.
  EXPECT_EQ(h.bytes(), 30u);

  // The smaller budget applies at once. Of the 30 bytes "c" goes first, and the 20 of "d" and "e"
  // fit into 25, which leaves one step on the undo side.
  h.setByteBudget(25);
  EXPECT_EQ(h.undoCount(), 1) << "the oldest steps go until the rest fit";
  EXPECT_EQ(h.undoName(), QStringLiteral("d"));
  // Recording empties the redo side, which removes "e". The new step alone exceeds the budget of
  // 25, so "d" goes too, but the history never drops the step just recorded.
  h.record(std::make_unique<CountingStep>(QStringLiteral("huge"), 1000, &log));
  EXPECT_EQ(h.undoCount(), 1) << "the newest step stays whatever its size";
  EXPECT_FALSE(h.canRedo());
  // A depth below 1 is raised to 1, so the latest step can always be kept.
  h.setDepth(0);
  EXPECT_EQ(h.getDepth(), 1);
  h.clear();
  EXPECT_FALSE(h.canUndo() || h.canRedo());
  // With nothing to undo the call returns false and the name is empty, so callers need not ask
  // first.
  EXPECT_FALSE(h.undo(fig));
  EXPECT_EQ(h.undoName(), QString());
}
