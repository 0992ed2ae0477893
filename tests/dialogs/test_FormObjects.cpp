// The object browser: the tree of a figure, Edit, Delete, Info, Expand and Collapse on its
// nodes, each edit and deletion one undo step of the figure, the current node and the figure's
// selection together, the filter box and the keys. The window behind is a fake that answers the
// object and frame dialogs as each test says.
#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <vector>

#include "dialogs/ObjectTree.h"
#include "dialogs/form_Objects.h"
#include "document/GFigure.h"
#include "document/fig/FigWriter.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLegend.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "support/FakeFigureWindow.h"
#include "support/FigureBuilders.h"
#include "support/ItemStates.h"
#include "support/ScriptedMessages.h"
#include "support/TestSinks.h"

namespace {

// Any colour but 0 would serve: addSymbol() draws in 0 unless told otherwise, so a symbol that
// turned kRed was restyled by the edit under test, and one back at 0 was undone.
constexpr TColor kRed = 0x0000FF;
// The path is part of the bitmap's node text, so the tree test builds its expected line from this
// constant instead of spelling the path out.
const QString kBitmapFile = QStringLiteral(PLEXA_TEST_DATA "/bmp_100x50_orange.bmp");

// The tree as indented lines "text [picture]".
QStringList dump(const TObjectTreeModel& m, const QModelIndex& parent = {}, int depth = 0) {
  // Walks the model depth first, a node before its children, which gives the top-to-bottom order
  // of the tree. Two spaces stand for a level: a vertex lies under figure, "Lines" and its line,
  // so at depth 3 it is indented by 6. It asks the model and not the view, so collapsed nodes are
  // listed too, while vertex nodes the model has not made yet are missing.
  QStringList out;
  for (int r = 0; r < m.rowCount(parent); ++r) {
    const QModelIndex i = m.index(r, 0, parent);
    out << QString(depth * 2, QLatin1Char(' ')) + m.nodeText(i) + QStringLiteral(" [") +
               QString::number(m.nodeIcon(i)) + QLatin1Char(']');
    out += dump(m, i, depth + 1);
  }
  return out;
}

// An object whose class-name text names a class it is not.
class TImpostor : public TGPoint {
 public:
  // The object stays a TGPoint underneath; what changes is the name it gives. Code that picks a
  // class by getClassName() and then casts finds the cast failing, which is the case the invalid
  // cast test needs.
  explicit TImpostor(QString cls) : m_cls(std::move(cls)) {}
  QString getClassName() const override { return m_cls; }

 private:
  QString m_cls;
};

// Adds a stored symbol and returns the figure's own object. The local s ends with this function,
// so the pointer has to be fetched back from the figure. getItem() counts from 1, hence
// getItem(getItemCount()) is the one just added. The defaults for colour and size make two symbols
// "like" each other unless a test says otherwise.
TGSymbol* addSymbol(TGFigure& fig, double X, double Y, TColor color = 0, int size = 10) {
  TGSymbol s;
  s.setXY(X, Y);
  s.setColor(color);
  s.setSize(size);
  s.setStored(true);
  fig.addItem(&s);
  return static_cast<TGSymbol*>(fig.getItem(fig.getItemCount()));
}

// Works as addSymbol() does: the label returned is the one the figure holds, so flags a caller
// sets on it afterwards, as SetUp() does with setVisible(false), take effect in the figure.
TGLabel* addLabel(TGFigure& fig, const QString& text, double X, double Y) {
  TGLabel l;
  l.setText(text);
  l.setXY(X, Y);
  l.setStored(true);
  fig.addItem(&l);
  return static_cast<TGLabel*>(fig.getItem(fig.getItemCount()));
}

// The object as the figure file would hold it. Comparing these bytes before and after an action
// catches a change in whatever the writer records, without naming the properties one by one.
QByteArray recordsOf(TGFigure& fig, const TGDraw& object) { return TFigWriter(fig).objectToBytes(object); }

// A Cartesian figure: a legend of two rows, a label AB at (0.5, 0.25), a symbol, a line of four
// vertices, a bitmap; and objects the tree does not show: a hidden label, a symbol not stored, a
// line deleted in the main window.
struct Browser : ::testing::Test {
  // The order of these members matters, since they are destroyed from the last to the first: the
  // browser goes before the window and figure it points to, and the figure before the debug sink
  // it was given.
  TMessageScope msgs;
  TTestDebugSink debug;
  TGFigure fig;
  // Stands in for the main window: it notes what was asked of it in calls and selections, keeps
  // the last request for each dialog, and replies through the answer functions a test installs.
  // Where no answer is set, the label and frame dialogs count as cancelled.
  TFakeFigureWindow window{fig};
  std::unique_ptr<TFormObjects> browser;
  // These four point into the figure's list and own nothing. They stay usable after a deletion in
  // the browser, which marks the object and keeps it in its slot. SetUp() points them at new
  // objects.
  TGLabel* label = nullptr;
  TGSymbol* symbol = nullptr;
  TGLine* line = nullptr;
  TGBmp* bitmap = nullptr;

  // Some tests call this again inside a loop to begin a case with a fresh figure, which is why it
  // starts with reset(). Messages and the window's calls are not cleared here, so a looping test
  // that checks them clears them itself. The list ends up with seven items: label, symbol, line,
  // bitmap, then the three that the tree leaves out.
  void SetUp() override {
    fig.reset();
    fig.getHistory().setDepth(100);
    fig.getLegend()->addItem(1, 10, 0, QStringLiteral("liquid"));
    fig.getLegend()->addItem(2, 10, 0, QStringLiteral("Al{2}O{3}"));
    label = addLabel(fig, QStringLiteral("AB"), 0.5, 0.25);
    symbol = addSymbol(fig, 0.2, 0.3);
    line = addStoredLine(fig, QStringLiteral("liquidus"), {{0, 0}, {0.25, 0.5}, {0.5, 0.75}, {1, 1}});
    TGBmp b;
    b.setFileName(kBitmapFile);
    b.setXY(0.7, 0.8);
    b.setStored(true);
    b.setVisible(true);
    fig.addItem(&b);
    bitmap = static_cast<TGBmp*>(fig.getItem(fig.getItemCount()));
    addLabel(fig, QStringLiteral("hidden"), 0, 0)->setVisible(false);
    addSymbol(fig, 0, 0)->setStored(false);
    addStoredLine(fig, QStringLiteral("deleted"), {{0, 0}})->setDeleted(true);
    // open() gives the browser no sink of its own, so the trace that Info writes is read from the
    // one attached to the figure here.
    fig.setDebug(&debug);
  }

  // Builds a new browser over the figure as it is now, replacing an earlier one. The frames are
  // handed over as pointers at this moment, so a test that wants a triangle, a square or more
  // objects in the tree puts them into the figure first, or calls this again.
  void open() {
    browser = std::make_unique<TFormObjects>();
    browser->setFigure(&fig);
    browser->setMainWindow(&window);
    browser->setup(&fig.getItems(), fig.getFrame(), fig.getTernFrame(), fig.getRecipFrame(), fig.getLegend());
  }

  // The browser's own model, without the filter. Indexes from here are what selectNode() takes and
  // selectedNode() returns. The view's model, treeView()->model(), is a different one whose rows
  // shrink with the filter, so indexes of the two must not be mixed.
  TObjectTreeModel& model() { return *browser->treeModel(); }
  QModelIndex group(const char* text) { return browser->groupNode(QString::fromLatin1(text)); }
  QModelIndex child(const QModelIndex& parent, int row) { return model().index(row, 0, parent); }
  QModelIndex nodeOf(const TGDraw* object) { return model().nodeOf(object); }
  // Checks that the node exists and really became current, so that an action tested next cannot
  // fall on another node unnoticed. A failing ASSERT leaves this helper, not the test that called
  // it; the failure is recorded all the same.
  void select(const QModelIndex& node) {
    ASSERT_TRUE(node.isValid());
    browser->selectNode(node);
    ASSERT_EQ(browser->selectedNode(), node);
  }
  // A key pressed in the tree, as a person does: the browser shown, the tree with the focus, so
  // that shortcuts act too.
  void key(int k) {
    if (!browser->isVisible()) {
      browser->show();
      browser->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(browser.get()));
    }
    // Focus is set again for every key, because a test may have worked in a menu or with the mouse
    // in between.
    browser->treeView()->setFocus();
    QTest::keyClick(browser->treeView(), Qt::Key(k));
  }
};

// A line dialog that hands back the line it was given, changed by f.
std::function<TLineDialogAnswer(const TGLine&)> lineAnswerOf(std::function<void(TGLine&)> f, int extraLines = 0) {
  // The function f moves into the returned answer, which can therefore be called for several
  // edits. Each call makes new copies of the line it is given, since the answer hands its lines
  // over for good.
  return [f = std::move(f), extraLines](const TGLine& given) {
    TLineDialogAnswer answer;
    answer.accepted = true;
    // The first copy is the changed one and the others are extra lines. With extraLines = 2 the
    // answer has three: the one f worked on, then "added 1" and "added 2".
    for (int i = 0; i <= extraLines; ++i) {
      auto copy = std::make_unique<TGLine>();
      copy->assign(&given);
      if (i == 0) f(*copy);
      else copy->setName(QStringLiteral("added %1").arg(i));
      answer.lines.push_back(std::move(copy));
    }
    return answer;
  };
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The tree

TEST_F(Browser, TheTreeShowsFramesLegendAndTheShownObjectsInListOrder) {
  open();
  const QString bitmapText = QStringLiteral("< ") + kBitmapFile + QStringLiteral(" > at : X = 0.7; Y = 0.8");
  // The symbol's text is built from its kind name padded to 30 characters, as the node pads it;
  // leftJustified() leaves a longer name uncut. The hidden label, the symbol not stored and the
  // deleted line must be missing, which makes 17 lines in all.
  const QStringList expected = {
      "Figure [-1]",
      "  Frame [23]",
      "  Legend [-1]",
      "    liquid [-1]",
      "    Al{2}O{3} [-1]",
      "  Labels [0]",
      "    < AB >                         at : X = 0.5; Y = 0.25 [0]",
      "  Symbols [21]",
      "    " + symbol->getKindName().leftJustified(30) + " at : X = 0.2; Y = 0.3 [21]",
      "  Lines [20]",
      "    < liquidus >                      starting at : X = 0; Y = 0 [20]",
      "      Point at : X = 0; Y = 0 [22]",
      "      Point at : X = 0.25; Y = 0.5 [22]",
      "      Point at : X = 0.5; Y = 0.75 [22]",
      "      Point at : X = 1; Y = 1 [22]",
      "  Bitmaps [-1]",
      "    " + bitmapText + " [-1]",
  };
  EXPECT_EQ(dump(model()), expected);
  QTreeView* tree = browser->treeView();
  EXPECT_TRUE(tree->isExpanded(tree->model()->index(0, 0)));
  // Row 4 below the figure is "Lines", after Frame, Legend, Labels and Symbols. The root starts
  // open and this group closed.
  EXPECT_FALSE(tree->isExpanded(tree->model()->index(4, 0, tree->model()->index(0, 0))));
  EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(Browser, TernaryAndReciprocalFiguresShowTheirFrame) {
  TGTernFrame tern;
  fig.setTernFrame(&tern);
  TGPoint p;
  // A vertex in ternary coordinates, added as the line's fifth, so its node is row 4. Its text
  // gives the three fractions 0.2, 0.3 and 0.5 instead of X and Y.
  p.setStored(true);
  p.setTernaryCoordinates(true);
  p.setABC(0.2, 0.3, 0.5);
  line->addPoint(&p);
  open();
  EXPECT_EQ(model().nodeText(child(model().index(0, 0), 1)), QStringLiteral("Gibbs Triangle"));
  EXPECT_EQ(model().nodeIcon(child(model().index(0, 0), 1)), 24);
  EXPECT_EQ(model().nodeText(child(nodeOf(line), 4)), QStringLiteral("Point at : X(A) = 0.2; X(B) = 0.3; X(C) = 0.5"));
  // The triangle is taken away before the square is set, so row 1 below the figure, right after
  // the Cartesian frame, is free for "Reciprocal Frame". The second open() builds the tree that
  // shows it.
  fig.setTernFrame(nullptr);
  TGRecipFrame recip;
  fig.setRecipFrame(&recip);
  open();
  EXPECT_EQ(model().nodeText(child(model().index(0, 0), 1)), QStringLiteral("Reciprocal Frame"));
  EXPECT_EQ(model().nodeIcon(child(model().index(0, 0), 1)), 25);
}

TEST_F(Browser, TheWindowAndItsMenus) {
  open();
  EXPECT_EQ(browser->windowTitle(), QStringLiteral("View Objects"));
  EXPECT_EQ(browser->size(), QSize(350, 480));
  EXPECT_EQ(browser->minimumSize(), QSize(160, 160));
  QTreeView* tree = browser->treeView();
  EXPECT_EQ(tree->objectName(), QStringLiteral("TreeViewObjects"));
  EXPECT_EQ(tree->toolTip(), QStringLiteral("Use mouse right button"));
  EXPECT_EQ(tree->font().family(), QStringLiteral("Courier New"));
  EXPECT_EQ(tree->font().pixelSize(), 15);
  EXPECT_EQ(tree->indentation(), 19);
  EXPECT_EQ(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(browser->findChild<QLineEdit*>(QStringLiteral("EditFilter")), browser->filterEdit());

  QStringList main;
  for (QAction* a : browser->mainMenu()->actions()) main << a->objectName() + QLatin1Char('=') + a->text();
  // Names, texts, mnemonics and order are all pinned. "E&xpand" and "C&ollapse" keep clear of the
  // letters used by "&Edit" and "&Close" in the same menu bar.
  EXPECT_EQ(main, (QStringList{"Close1=&Close", "Edit1=&Edit", "Delete1=&Delete", "Expand1=E&xpand",
                               "Collapse1=C&ollapse"}));
  QStringList popup;
  for (QAction* a : browser->popupMenu()->actions())
    popup << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + QLatin1Char('=') + a->text() +
                                                            QLatin1Char('|') + a->statusTip());
  EXPECT_EQ(popup, (QStringList{"PopupEdit=&Edit|Edit selected item", "PopupDelete=&Delete|Delete selected item",
                                "PopupInfo=&Info|Display info on selected object", "-",
                                "PopupExpand=E&xpand|Expand selected item",
                                "PopupCollapse=&Collapse|Collapse selected item"}));
  // Del is one action's only.
  int withDel = 0;
  // The browser has two delete actions, one in the menu bar and one in the context menu. If both
  // carried Del, Qt would find the shortcut ambiguous and trigger neither, so the key belongs to
  // PopupDelete alone.
  for (QAction* a : browser->findChildren<QAction*>())
    if (a->shortcut() == QKeySequence(Qt::Key_Delete)) ++withDel;
  EXPECT_EQ(withDel, 1);
  EXPECT_EQ(browser->PopupDelete->shortcut(), QKeySequence(Qt::Key_Delete));
}

TEST_F(Browser, ALongLineGetsItsVertexNodesAtItsFirstExpansion) {
  TGLine& big = *addStoredLine(fig, QStringLiteral("big"), {});
  TGLine& edge = *addStoredLine(fig, QStringLiteral("edge"), {});
  TGPoint p;
  p.setStored(true);
  // Both lines are filled from the one point p, whose coordinates change on each round. That gives
  // 1500 vertices for "big" and, through the condition, the first 1000 for "edge".
  for (int i = 0; i < 1500; ++i) {
    p.setXY(i, i);
    big.addPoint(&p);
    if (i < 1000) edge.addPoint(&p);
  }
  open();
  const QModelIndex bigNode = nodeOf(&big);
  // The two lines lie on either side of the limit: 1000 vertices still get their nodes when the
  // tree is built, 1500 do not.
  EXPECT_EQ(model().rowCount(nodeOf(&edge)), 1000);
  EXPECT_EQ(model().rowCount(bigNode), 0);
  // The model says there are children although it has no rows for them yet. Without that the view
  // would draw no expander, and the vertices could not be reached by the user.
  EXPECT_TRUE(model().hasChildren(bigNode));
  select(bigNode);
  browser->PopupExpandClick();
  EXPECT_EQ(model().rowCount(bigNode), 1500);
  EXPECT_EQ(model().nodeText(child(bigNode, 1499)), QStringLiteral("Point at : X = 1499; Y = 1499"));
  browser->PopupCollapseClick();
  EXPECT_FALSE(browser->treeView()->isExpanded(browser->treeView()->currentIndex()));
}

// ---------------------------------------------------------------------------------------------
// Current node and selection

TEST_F(Browser, TheCurrentNodeAndTheFiguresSelectionGoTogether) {
  // Selected before the browser opens, to show the first direction: the tree takes its current
  // node from the figure. It must not report that back, hence no entry in window.selections.
  fig.setSelected(line);
  open();
  EXPECT_EQ(browser->selectedNode(), nodeOf(line));
  EXPECT_TRUE(window.selections.empty());
  struct TCase {
    const char* name;
    std::function<QModelIndex()> node;
    TGDraw* selected;
  };
  // The nodes are functions so that an index is looked up when its case runs. The order matters
  // too: the expected selection differs from one case to the next, with objects and nullptr mixed,
  // so a selection left over from the case before cannot pass.
  const std::vector<TCase> cases = {
      {"symbol", [&] { return nodeOf(symbol); }, symbol},
      {"vertex: its line", [&] { return child(nodeOf(line), 2); }, line},
      {"group", [&] { return group("Labels"); }, nullptr},
      {"label", [&] { return nodeOf(label); }, label},
      {"frame", [&] { return group("Frame"); }, nullptr},
      {"bitmap", [&] { return nodeOf(bitmap); }, bitmap},
      {"legend row", [&] { return child(group("Legend"), 0); }, nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    select(c.node());
    ASSERT_FALSE(window.selections.empty());
    EXPECT_EQ(window.selections.back(), c.selected);
    EXPECT_EQ(fig.getSelected(), c.selected);
  }
  // The arrows move the current node, and the selection with it.
  select(nodeOf(label));
  key(Qt::Key_Down);
  EXPECT_EQ(browser->selectedNode(), group("Symbols"));
  // "Symbols" is closed at this point. The first Right opens the group and the second steps into
  // it, which is why the key is sent twice.
  key(Qt::Key_Right);
  key(Qt::Key_Right);
  EXPECT_EQ(browser->selectedNode(), nodeOf(symbol));
  EXPECT_EQ(fig.getSelected(), symbol);
}

TEST_F(Browser, TheFilterKeepsMatchingNodesAndTheirAncestors) {
  open();
  QTreeView* tree = browser->treeView();
  // Matching ignores case: "ab" is found in "< AB >" and also in the group's own text "Labels".
  // The group keeps just the matching child, and the other groups disappear.
  browser->filterEdit()->setText(QStringLiteral("ab"));
  const QModelIndex root = tree->model()->index(0, 0);
  ASSERT_EQ(tree->model()->rowCount(), 1);
  ASSERT_EQ(tree->model()->rowCount(root), 1);
  EXPECT_EQ(tree->model()->index(0, 0, root).data().toString(), QStringLiteral("Labels"));
  EXPECT_EQ(tree->model()->rowCount(tree->model()->index(0, 0, root)), 1);
  // Of the four vertices only (0.25, 0.5) fits. The label has 0.25 as its Y and says "at" without
  // "Point", so it is gone. The vertex itself brings along its line and the "Lines" group as
  // ancestors.
  browser->filterEdit()->setText(QStringLiteral("POINT AT : X = 0.25"));
  ASSERT_EQ(tree->model()->rowCount(root), 1);
  const QModelIndex lines = tree->model()->index(0, 0, root);
  EXPECT_EQ(lines.data().toString(), QStringLiteral("Lines"));
  ASSERT_EQ(tree->model()->rowCount(tree->model()->index(0, 0, lines)), 1);
  // A node found through the filter is acted on as itself.
  tree->setCurrentIndex(tree->model()->index(0, 0, tree->model()->index(0, 0, lines)));
  // The vertex is row 0 in the filtered view but row 1 below the line in the unfiltered model. An
  // action that used the view's row would hit the first vertex instead.
  EXPECT_EQ(browser->selectedNode(), child(nodeOf(line), 1));
  browser->filterEdit()->setText(QString());
  // Frame, Legend, Labels, Symbols, Lines and Bitmaps are back, and the vertex chosen under the
  // filter is still the current node.
  EXPECT_EQ(tree->model()->rowCount(root), 6);
  EXPECT_EQ(browser->selectedNode(), child(nodeOf(line), 1));
}

// ---------------------------------------------------------------------------------------------
// Edit

TEST_F(Browser, EditingALabelIsOneStepAndShowsTheNodeAgain) {
  // Set so that the request can be seen to carry it: the dialog offers its ternary option because
  // this label is ternary.
  label->setTernary(true);
  open();
  select(nodeOf(label));
  // Cancel: nothing changes, nothing is recorded.
  browser->PopupEditClick();
  // Dialog calls are recorded as "kind:caption", so filtering by the colon leaves the dialogs and
  // drops entries such as "layout". The missing "layout" after Cancel shows that the window was
  // not asked to redraw for nothing.
  EXPECT_EQ(window.calls.filter(QStringLiteral(":")), QStringList{"label:Edit Label"});
  EXPECT_FALSE(window.calls.contains(QStringLiteral("layout")));
  EXPECT_TRUE(window.labelRequest.ternaryOption);
  EXPECT_TRUE(window.labelRequest.textChoices.isEmpty());
  EXPECT_EQ(fig.getHistory().undoCount(), 0);
  window.labelAnswer = [](const TGLabel& given) {
    auto copy = std::make_unique<TGLabel>();
    copy->assign(&given);
    copy->setText(QStringLiteral("CD"));
    return copy;
  };
  window.calls.clear();
  browser->PopupEditClick();
  EXPECT_EQ(label->getText(), QStringLiteral("CD"));
  // The dialog's copy is taken over into the existing label. The pointer stays good, and the label
  // still belongs to the figure, whatever mother the copy had.
  EXPECT_EQ(label->getMother(), &fig);
  EXPECT_TRUE(model().nodeText(nodeOf(label)).startsWith(QStringLiteral("< CD >    ")));
  EXPECT_EQ(fig.getHistory().undoName(), QStringLiteral("Edit Label"));
  EXPECT_TRUE(window.calls.contains(QStringLiteral("layout")));
  ASSERT_TRUE(fig.undo());
  EXPECT_EQ(label->getText(), QStringLiteral("AB"));
}

TEST_F(Browser, EditingASymbolWithChangeAllRestylesTheLikeSymbolsInOneStep) {
  // The second symbol shares colour and size with the edited one, and the third differs by its
  // size of 12 alone. That is enough to keep it out of "change all".
  TGSymbol* like = addSymbol(fig, 0.9, 0.9);
  TGSymbol* other = addSymbol(fig, 0.1, 0.1, 0, 12);
  open();
  select(nodeOf(symbol));
  window.symbolAnswer = [](const TGSymbol& given) {
    TSymbolDialogAnswer answer;
    answer.symbol = std::make_unique<TGSymbol>();
    answer.symbol->assign(&given);
    answer.symbol->setKind(7);
    answer.symbol->setColor(kRed);
    answer.changeAll = true;
    return answer;
  };
  browser->PopupEditClick();
  EXPECT_EQ(window.symbolRequest.caption, QStringLiteral("Edit Symbol"));
  EXPECT_TRUE(window.symbolRequest.changeAllEnabled);
  // The like symbol was not the current node, so its text has to be refreshed as well;
  // objectNodeText() gives what the node should now say.
  for (TGSymbol* s : {symbol, like}) {
    EXPECT_EQ(s->getKind(), 7);
    EXPECT_EQ(s->getColor(), kRed);
    EXPECT_EQ(model().nodeText(nodeOf(s)), objectNodeText(*s));
  }
  EXPECT_EQ(other->getColor(), 0u);
  // Two symbols changed and one step was recorded, so a single Undo brings both colours back.
  EXPECT_EQ(fig.getHistory().undoCount(), 1);
  ASSERT_TRUE(fig.undo());
  EXPECT_EQ(symbol->getColor(), 0u);
  EXPECT_EQ(like->getColor(), 0u);
}

// The line dialog hands back three lines: the first replaces the line, the two others join the
// figure (as the figure adds objects) and the "Lines" group; one step takes all of it back.
TEST_F(Browser, ALineDialogAnswerOfThreeLinesAddsTwoLines) {
  open();
  select(nodeOf(line));
  const int count = fig.getItemCount();
  window.lineAnswer = lineAnswerOf([](TGLine& l) { l.setName(QStringLiteral("renamed")); }, 2);
  browser->PopupEditClick();
  EXPECT_EQ(window.lineRequest.caption, QStringLiteral("Edit Line"));
  EXPECT_EQ(line->getName(), QStringLiteral("renamed"));
  ASSERT_EQ(fig.getItemCount(), count + 2);
  QStringList lines;
  // Cuts each node text at the first ">", leaving the name with its opening bracket and the
  // trailing blank: "< added 1 > ..." becomes "< added 1 ".
  for (int r = 0; r < model().rowCount(group("Lines")); ++r)
    lines << model().nodeText(child(group("Lines"), r)).section(QLatin1Char('>'), 0, 0);
  EXPECT_EQ(lines, (QStringList{"< renamed ", "< added 1 ", "< added 2 "}));
  // getItem() counts from 1, and the figure held 7 items, so the new lines are items 8 and 9. They
  // must arrive as full members of the figure, each with the four vertices it was copied with.
  for (int i : {count + 1, count + 2}) {
    TGDraw* added = fig.getItem(i);
    EXPECT_EQ(added->getMother(), &fig);
    EXPECT_TRUE(added->isStored());
    EXPECT_TRUE(added->isVisible());
    EXPECT_EQ(model().rowCount(nodeOf(added)), 4);
  }
  EXPECT_EQ(window.calls.filter(QStringLiteral("add:")).size(), 2);
  EXPECT_EQ(fig.getHistory().undoName(), QStringLiteral("Edit Line"));
  ASSERT_TRUE(fig.undo());
  EXPECT_EQ(fig.getItemCount(), count);
  EXPECT_EQ(line->getName(), QStringLiteral("liquidus"));
}

// A vertex is edited in the line dialog with that vertex current on the copy handed over; the
// figure's line keeps its own current point, and Cancel leaves the line exactly as it was.
TEST_F(Browser, EditingAVertexMakesItCurrentOnTheCopyOnly) {
  // Vertex 1 is current in the figure's line while row 2 of the tree, vertex 3, is edited. The two
  // differ on purpose, so that moving the current point on the figure's line instead of the copy
  // would show.
  line->setCurrentPoint(line->getPoint(1));
  open();
  select(child(nodeOf(line), 2));
  const QByteArray before = recordsOf(fig, *line);
  int currentOnCopy = -1;
  window.lineAnswer = [&currentOnCopy](const TGLine& given) {
    currentOnCopy = given.indexOfPoint(given.getCurrentPoint());
    // A default answer is not accepted, which is Cancel. The bytes compared below then cover the
    // rest of the line as well as the current point.
    return TLineDialogAnswer{};
  };
  browser->PopupEditClick();
  EXPECT_EQ(currentOnCopy, 3);
  EXPECT_EQ(line->getCurrentPoint(), line->getPoint(1));
  EXPECT_EQ(recordsOf(fig, *line), before);
  EXPECT_EQ(fig.getHistory().undoCount(), 0);
  // OK: the line takes the copy, its node and vertex nodes are shown anew.
  window.lineAnswer = lineAnswerOf([](TGLine& l) { l.getPoint(3)->setXY(0.6, 0.7); });
  browser->PopupEditClick();
  EXPECT_EQ(model().nodeText(child(nodeOf(line), 2)), QStringLiteral("Point at : X = 0.6; Y = 0.7"));
  EXPECT_EQ(fig.getHistory().undoName(), QStringLiteral("Edit Line"));
}

// A vertex whose line lost it behind the browser's back cannot be edited.
TEST_F(Browser, AVertexTheLineNoLongerHasCannotBeEdited) {
  open();
  select(child(nodeOf(line), 3));
  // Changed on the line directly, after its last vertex was selected. The tree hears nothing of it
  // and still shows a node for a vertex the line has lost, so Edit has to look for the vertex
  // before it opens a dialog.
  line->deletePoints(3, 4);
  browser->PopupEditClick();
  EXPECT_EQ(msgs->texts(), QStringList{"Cannot edit point.  Unable to find parent line."});
  EXPECT_EQ(msgs->last().kind, TMsgKind::Information);
  EXPECT_TRUE(window.calls.filter(QStringLiteral("line:")).isEmpty());
}

TEST_F(Browser, EditingABitmapIsOneStep) {
  open();
  select(nodeOf(bitmap));
  window.bitmapAnswer = [](const TGBmp& given) {
    auto copy = std::make_unique<TGBmp>();
    copy->assign(&given);
    copy->setScale(2);
    return copy;
  };
  browser->PopupEditClick();
  EXPECT_EQ(window.bitmapRequest.caption, QStringLiteral("Edit Bitmap"));
  EXPECT_EQ(bitmap->getScale(), 2);
  EXPECT_EQ(fig.getHistory().undoName(), QStringLiteral("Edit Bitmap"));
}

TEST_F(Browser, TheLegendAndItsRowsAreNotEditedHere) {
  open();
  // Edit stays silent on these nodes: no dialog and no message. Delete on the same kinds of node
  // does give a warning.
  for (const QModelIndex& node : {group("Legend"), child(group("Legend"), 1), model().index(0, 0), group("Lines")}) {
    select(node);
    browser->PopupEditClick();
  }
  EXPECT_TRUE(window.calls.isEmpty());
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(Browser, AnObjectThatIsNotItsClassIsAnInvalidCast) {
  for (const char* cls : {"TGSymbol", "TGLabel", "TGLine", "TGBmp"}) {
    SCOPED_TRACE(cls);
    SetUp();
    auto impostor = std::make_unique<TImpostor>(QString::fromLatin1(cls));
    impostor->setStored(true);
    // Straight into the list: the figure itself would take it for what it claims to be.
    TGDraw* shown = fig.getItems().add(std::move(impostor));
    open();
    const QModelIndex node = nodeOf(shown);
    ASSERT_TRUE(node.isValid());
    // With no real label, symbol, line or bitmap behind the name, the node text falls back to the
    // class name.
    EXPECT_EQ(model().nodeText(node), QString::fromLatin1(cls));
    select(node);
    msgs->clear();
    browser->PopupEditClick();
    EXPECT_EQ(msgs->texts(), QStringList{"Error on popup : invalid cast"});
    EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
    // The edit failed after it had begun, and no half-open undo step may stay behind to swallow
    // the next change.
    EXPECT_FALSE(fig.hasPendingUndo());
  }
}

// Each dialog answering OK without an edit, as its own tests show it does: the object or frame
// it was given, copied.
template <class T>
std::unique_ptr<T> copyOf(const T& given) {
  auto copy = std::make_unique<T>();
  copy->assign(&given);
  return copy;
}

TEST_F(Browser, AnEditAnsweredUnchangedLeavesTheFigureAsItWas) {
  struct Case {
    const char* what;
    // Installs the unchanged answer for its dialog and returns the object whose node is to be
    // edited. The fixture comes as a parameter because the table's functions capture nothing.
    std::function<const TGDraw*(Browser&)> answerUnchanged;  // the node to edit
  } const cases[] = {
      {"label",
       [](Browser& t) {
         t.window.labelAnswer = [](const TGLabel& given) { return copyOf(given); };
         return t.label;
       }},
      {"symbol",
       [](Browser& t) {
         t.window.symbolAnswer = [](const TGSymbol& given) {
           TSymbolDialogAnswer answer;
           answer.symbol = copyOf(given);
           return answer;
         };
         return t.symbol;
       }},
      {"line",
       [](Browser& t) {
         t.window.lineAnswer = lineAnswerOf([](TGLine&) {});
         return t.line;
       }},
      {"bitmap",
       [](Browser& t) {
         t.window.bitmapAnswer = [](const TGBmp& given) { return copyOf(given); };
         return t.bitmap;
       }},
      {"frame",
       [](Browser& t) {
         t.window.frameAnswer = [](const TGFrame& given) { return copyOf(given); };
         return t.fig.getFrame();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The whole figure is written out, not just the object edited, so a side effect on a neighbour
    // or a frame would be noticed too.
    const QByteArray before = TFigWriter(fig).toBytes();
    open();
    const TGDraw* edited = c.answerUnchanged(*this);
    select(edited == fig.getFrame() ? group("Frame") : nodeOf(edited));
    browser->PopupEditClick();
    // Without this check a case whose dialog did not open would pass, since an edit that does
    // nothing also leaves the figure as it was. The calls are cleared at the end of the round for
    // the same reason.
    ASSERT_FALSE(window.calls.isEmpty());  // the dialog was asked
    EXPECT_EQ(TFigWriter(fig).toBytes(), before);
    EXPECT_EQ(fig.getHistory().undoCount(), 0);
    window.calls.clear();
  }
  EXPECT_EQ(msgs->count(), 0);
}

// The Cartesian frame through the frame dialog, restricted on a ternary figure: one step.
TEST_F(Browser, EditingTheFrameIsOneFrameStep) {
  open();
  select(group("Frame"));
  browser->PopupEditClick();
  EXPECT_EQ(window.calls, QStringList{"frame"});
  EXPECT_FALSE(window.frameRequest.restricted);
  EXPECT_EQ(fig.getHistory().undoCount(), 0);
  window.frameAnswer = [](const TGFrame& given) {
    auto copy = std::make_unique<TGFrame>();
    copy->assign(&given);
    copy->setXMax(5);
    return copy;
  };
  browser->PopupEditClick();
  EXPECT_EQ(fig.getFrame()->getXMax(), 5);
  EXPECT_EQ(fig.getHistory().undoName(), QStringLiteral("Frame and Scale"));
  // The same frame again: no step.
  browser->PopupEditClick();
  // The answer sets XMax to 5 again, which the frame already has. Equal frames record nothing, so
  // the count stays at 1 and the Undo below goes straight back to the XMax of 1 from before the
  // first edit.
  EXPECT_EQ(fig.getHistory().undoCount(), 1);
  ASSERT_TRUE(fig.undo());
  EXPECT_EQ(fig.getFrame()->getXMax(), 1);
}

// The triangle or square edited here moves the Cartesian view to its new centre and
// magnification, with no question, no reset of the axes and no crop; Undo takes it all back.
TEST_F(Browser, ANewCentreOrMagnificationMovesTheView) {
  struct TCase {
    const char* name;
    bool ternary;
    bool zoom;  // the answer shows a part of the frame
  };
  const TCase cases[] = {{"triangle zoomed", true, true},
                         {"triangle restyled", true, false},
                         {"square zoomed", false, true},
                         {"square restyled", false, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    TGTernFrame tern;
    TGRecipFrame recip;
    if (c.ternary) fig.setTernFrame(&tern);
    else fig.setRecipFrame(&recip);
    TGFrame* frame = fig.getFrame();
    // Limits no default view would have, and a title. If the edit reset the axes, or moved the
    // view when centre and magnification had not changed, -3 and 3 would be lost.
    frame->setXMin(-3);
    frame->setXMax(3);
    frame->setXTitle(QStringLiteral("kept"));
    const QByteArray items = TFigWriter(fig).objectsToBytes(fig.getItems());
    // Takes either frame type, so triangle and square get the same edit. Narrowing axis 1 to 0.2
    // to 0.6 shows a part of the frame and raises the magnification; the grid colour changes the
    // look and leaves the view alone.
    auto change = [&c](auto& edited) {
      if (c.zoom) {
        edited.setMin(1, 0.2);
        edited.setMax(1, 0.6);
      } else {
        edited.setGridColor(1, kRed);
      }
    };
    window.ternAnswer = [&](const TGTernFrame& given) {
      TTernFrameDialogAnswer answer;
      answer.frame = std::make_unique<TGTernFrame>();
      answer.frame->assign(&given);
      change(*answer.frame);
      // The answer asks for a crop although the request had crop off and disabled. The items must
      // still come out byte for byte the same, so the browser may not act on it.
      answer.crop = true;
      return answer;
    };
    window.recipAnswer = [&](const TGRecipFrame& given) {
      TRecipFrameDialogAnswer answer;
      answer.frame = std::make_unique<TGRecipFrame>();
      answer.frame->assign(&given);
      change(*answer.frame);
      answer.crop = true;
      return answer;
    };
    open();
    select(child(model().index(0, 0), 1));
    browser->PopupEditClick();
    const QString caption = c.ternary ? QStringLiteral("Edit Ternary Frame") : QStringLiteral("Edit Reciprocal Frame");
    EXPECT_EQ(window.generatedRequest.caption, caption);
    EXPECT_FALSE(window.generatedRequest.crop);
    EXPECT_FALSE(window.generatedRequest.cropEnabled);
    EXPECT_EQ(msgs->count(), 0);
    EXPECT_EQ(fig.getHistory().undoName(), caption);
    EXPECT_EQ(frame->getXTitle(), QStringLiteral("kept"));
    EXPECT_EQ(TFigWriter(fig).objectsToBytes(fig.getItems()), items);
    // The triangle has one magnification for both directions, the square one for X and one for Y;
    // they are brought to a common form for the checks below.
    double centreX = 0, centreY = 0, mx = 0, my = 0;
    if (const TGTernFrame* t = fig.getTernFrame()) {
      centreX = t->getCentreX();
      centreY = t->getCentreY();
      mx = my = t->getMagnification();
    } else if (const TGRecipFrame* r = fig.getRecipFrame()) {
      centreX = r->getCentreX();
      centreY = r->getCentreY();
      mx = r->getMagnificationX();
      my = r->getMagnificationY();
    }
    if (c.zoom) {
      EXPECT_GT(mx, 1);
      // The view is 1/m wide around the centre. With a centre of 0.5 and a magnification of 2 it
      // would run from 0.25 to 0.75.
      EXPECT_DOUBLE_EQ(frame->getXMin(), centreX - 0.5 / mx);
      EXPECT_DOUBLE_EQ(frame->getXMax(), centreX + 0.5 / mx);
      EXPECT_DOUBLE_EQ(frame->getYMin(), centreY - 0.5 / my);
      EXPECT_DOUBLE_EQ(frame->getYMax(), centreY + 0.5 / my);
    } else {
      EXPECT_EQ(frame->getXMin(), -3);
      EXPECT_EQ(frame->getXMax(), 3);
    }
    // The node carries the frame the figure shows now: a second edit edits that one.
    const TNodeData data = model().nodeData(child(model().index(0, 0), 1));
    EXPECT_EQ(data.object, c.ternary ? static_cast<TGDraw*>(fig.getTernFrame()) : fig.getRecipFrame());
    ASSERT_TRUE(fig.undo());
    EXPECT_EQ(frame->getXMin(), -3);
    EXPECT_EQ(frame->getXMax(), 3);
  }
}

// ---------------------------------------------------------------------------------------------
// Delete

TEST_F(Browser, DeleteMarksTheObjectDeletedInItsSlotAndUndoBringsItBack) {
  fig.setSelected(symbol);
  open();
  const std::vector<TItemState> before = itemStates(fig);
  select(nodeOf(symbol));
  browser->PopupDeleteClick();
  EXPECT_TRUE(symbol->isDeleted());
  // indexOf() counts from 0, so the symbol, second in the list, is still at 1. It keeps its slot
  // while marked deleted, and Undo can bring it back without moving its neighbours.
  EXPECT_EQ(fig.getItems().indexOf(symbol), 1);
  EXPECT_NE(fig.getSelected(), symbol);
  EXPECT_FALSE(nodeOf(symbol).isValid());
  EXPECT_EQ(model().rowCount(group("Symbols")), 0);
  EXPECT_EQ(fig.getHistory().undoName(), QStringLiteral("Delete"));
  EXPECT_TRUE(window.calls.contains(QStringLiteral("layout")));
  ASSERT_TRUE(fig.undo());
  EXPECT_EQ(itemStates(fig), before);
}

TEST_F(Browser, DeletingAVertexLeavesThreeInTreeAndLineAndUndoGivesItBack) {
  open();
  // Row 1 is the second vertex, (0.25, 0.5). After the deletion the third moves up into that row,
  // and Undo puts the old one back as getPoint(2), which counts from 1.
  select(child(nodeOf(line), 1));
  key(Qt::Key_Delete);
  EXPECT_EQ(line->getPointCount(), 3);
  EXPECT_EQ(model().rowCount(nodeOf(line)), 3);
  EXPECT_EQ(model().nodeText(child(nodeOf(line), 1)), QStringLiteral("Point at : X = 0.5; Y = 0.75"));
  EXPECT_EQ(fig.getHistory().undoName(), QStringLiteral("Delete Point"));
  ASSERT_TRUE(fig.undo());
  EXPECT_EQ(line->getPointCount(), 4);
  EXPECT_EQ(line->getPoint(2)->getX(), 0.25);
}

TEST_F(Browser, WhatCannotBeDeletedSaysWhy) {
  TGTernFrame tern;
  fig.setTernFrame(&tern);
  open();
  const QModelIndex root = model().index(0, 0);
  struct TCase {
    const char* name;
    QModelIndex node;
    const char* message;
  };
  // The indexes are taken once for the whole loop. They stay good because no deletion here
  // succeeds, so the tree does not change between the cases.
  const std::vector<TCase> cases = {
      {"root", root, "No data associated with this object."},
      {"group", group("Symbols"), "No data associated with this object."},
      {"Bitmaps", group("Bitmaps"), "No data associated with this object."},
      {"frame", group("Frame"), "Frames cannot be deleted"},
      {"triangle", group("Gibbs Triangle"), "Frames cannot be deleted"},
      {"legend", group("Legend"), "Frames cannot be deleted"},
      {"legend row", child(group("Legend"), 0), "Unable to locate selected object."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    select(c.node);
    msgs->clear();
    browser->PopupDeleteClick();
    EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
  }
  EXPECT_EQ(fig.getHistory().undoCount(), 0);
  // The 17 lines of the usual tree and one more for the Gibbs triangle: nothing was removed.
  EXPECT_EQ(dump(model()).size(), 18);
}

// Many deletions and edits, then Undo of every one and Redo again: every object comes back in its
// slot, nothing is freed that a step still holds (the sanitizers watch).
TEST_F(Browser, DeletionsAndEditsUndoAndRedoInOrder) {
  open();
  const std::vector<TItemState> states = itemStates(fig);
  const QByteArray records = TFigWriter(fig).objectsToBytes(fig.getItems());
  // The line edit also adds a line, so that Undo and Redo have to deal with an object that joins
  // the figure as well as with marks and changed properties.
  window.lineAnswer = lineAnswerOf([](TGLine& l) { l.setWidth(2); }, 1);
  select(child(nodeOf(line), 0));
  browser->PopupDeleteClick();
  select(nodeOf(line));
  browser->PopupEditClick();
  select(nodeOf(label));
  browser->PopupDeleteClick();
  select(nodeOf(bitmap));
  key(Qt::Key_Delete);
  select(nodeOf(line));
  browser->PopupDeleteClick();
  // One step for each action: vertex deleted, line edited, label, bitmap and line deleted.
  EXPECT_EQ(fig.getHistory().undoCount(), 5);
  while (fig.undo()) {
  }
  EXPECT_EQ(itemStates(fig), states);
  EXPECT_EQ(TFigWriter(fig).objectsToBytes(fig.getItems()), records);
  while (fig.redo()) {
  }
  EXPECT_TRUE(line->isDeleted());
  EXPECT_TRUE(label->isDeleted());
  EXPECT_TRUE(bitmap->isDeleted());
  EXPECT_EQ(line->getPointCount(), 3);
  EXPECT_EQ(line->getWidth(), 2);
  // Drops the steps while the test still runs, with the objects in their redone, deleted state, so
  // that whatever the steps hold is released under the sanitizers' eyes.
  fig.clearUndo();
}

// ---------------------------------------------------------------------------------------------
// Info, keys, close

TEST_F(Browser, InfoShowsTheObjectsDumpAndTracesIt) {
  open();
  select(nodeOf(symbol));
  browser->PopupInfoClick();
  EXPECT_EQ(window.calls, QStringList{"info:TGSymbol"});
  EXPECT_EQ(window.infoObject, symbol);
  EXPECT_TRUE(debug.containsText(QStringLiteral("TFormObjects.popupInfoClick : selected object = ") +
                                 symbol->getDescription()));
  select(child(nodeOf(line), 3));
  browser->PopupInfoClick();
  // Row 3 is the fourth vertex. Info shows the vertex itself, where selecting the same node
  // selects its line.
  EXPECT_EQ(window.infoObject, line->getPoint(4));
  // Nothing for a node that carries nothing; a failing dump says so.
  window.calls.clear();
  select(group("Labels"));
  browser->PopupInfoClick();
  EXPECT_TRUE(window.calls.isEmpty());
  // The exception must stop in the handler and become a message with the handler's name in front.
  // It is the single message of the test, so the earlier calls gave none.
  window.infoFailure = [] { throw std::runtime_error("no room"); };
  select(nodeOf(label));
  browser->PopupInfoClick();
  EXPECT_EQ(msgs->texts(), QStringList{"TFormObjects.PopupInfoClick : no room"});
}

TEST_F(Browser, EnterEditsEscapeClosesAndTheMenuKeyOpensTheContextMenu) {
  open();
  browser->show();
  select(nodeOf(label));
  key(Qt::Key_Return);
  EXPECT_EQ(window.calls.filter(QStringLiteral(":")), QStringList{"label:Edit Label"});
  key(Qt::Key_Menu);
  EXPECT_TRUE(browser->popupMenu()->isVisible());
  browser->popupMenu()->close();
  // A double click edits too, and opens nothing.
  QTreeView* tree = browser->treeView();
  select(nodeOf(symbol));
  // Taken after select(), because the rectangle is that of the current node, and it has to be on
  // screen for the click to land on it.
  const QRect r = tree->visualRect(tree->currentIndex());
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, r.center());
  // One more dialog than before: the plain click asked for none and the double click for one. The
  // double click must not toggle the node as a tree view does by default.
  EXPECT_EQ(window.calls.filter(QStringLiteral(":")), (QStringList{"label:Edit Label", "symbol:Edit Symbol"}));
  EXPECT_FALSE(tree->isExpanded(tree->currentIndex()));
  // Home and End go to the first and the last node shown.
  key(Qt::Key_Home);
  EXPECT_EQ(browser->selectedNode(), model().index(0, 0));
  key(Qt::Key_End);
  // End stops at the "Bitmaps" group because that group is closed; its bitmap node is not on show.
  EXPECT_EQ(browser->selectedNode(), group("Bitmaps"));
  QTest::keyClick(browser.get(), Qt::Key_Escape);
  EXPECT_FALSE(browser->isVisible());
  browser->show();
  browser->Close1->trigger();
  EXPECT_FALSE(browser->isVisible());
  EXPECT_EQ(browser->result(), QDialog::Accepted);
}

TEST_F(Browser, ExpandAndCollapseActOnTheCurrentNode) {
  open();
  QTreeView* tree = browser->treeView();
  browser->PopupExpandClick();  // nothing current: nothing happens
  select(group("Symbols"));
  // Goes through the menu bar's actions, where the long line test calls the context menu's
  // handlers directly.
  browser->Expand1->trigger();
  EXPECT_TRUE(tree->isExpanded(tree->currentIndex()));
  browser->Collapse1->trigger();
  EXPECT_FALSE(tree->isExpanded(tree->currentIndex()));
}

// Without items or a window the handlers act as far as they can, never on nothing.
TEST(BrowserAlone, WithoutItemsOrWindowNothingIsDone) {
  TMessageScope msgs;
  TFormObjects browser;
  browser.setup(nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(browser.treeModel()->rowCount(), 0);
  browser.PopupEditClick();
  browser.PopupInfoClick();
  browser.PopupExpandClick();
  // Deleting is the one action that speaks up when there is no node. The exact list below also
  // proves that Edit, Info and Expand stayed silent.
  browser.PopupDeleteClick();
  EXPECT_EQ(msgs->texts(), QStringList{"No data associated with this object."});
}
