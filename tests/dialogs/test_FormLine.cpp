// The line dialog on its own: the tree's texts and the selection it keeps, the vertex commands
// on a line with a repeated vertex, the question at OK only after typing, the attributes of the
// selected line (index, name, width, style, symbol, colour) and the checks of typed points.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <utility>
#include <vector>

#include "dialogs/ColorPanel.h"
#include "dialogs/LineTree.h"
#include "dialogs/SymbolPictures.h"
#include "dialogs/form_line.h"
#include "document/GFigure.h"
#include "frames/GTernFrame.h"
#include "objects/GLine.h"
#include "support/ModalDialogs.h"
#include "support/DialogFixture.h"
#include "support/FigureBuilders.h"
#include "support/SeparatorScope.h"

namespace {

using TXY = std::vector<std::pair<double, double>>;

// Points count from 1. The pairs are later compared with ==, so a coordinate that was rounded on
// its way through a field would fail a test.
TXY verticesOf(const TGLine& line) {
  TXY out;
  for (int i = 1; i <= line.getPointCount(); ++i) out.push_back({line.getPoint(i)->getX(), line.getPoint(i)->getY()});
  return out;
}

struct LineFixture : TDialogFixture<TFormLine> {
  static void makeLine(TGLine& line, const QString& name, const TXY& vertices) { makeStoredLine(line, name, vertices); }

  QTreeView* tree() { return control<QTreeView>("TreeViewLines"); }
  // The texts of the tree, line nodes and under each its point nodes.
  QStringList treeTexts() {
    // One flat list in the order of the tree: a line, its points, then the next line. With one
    // point in the first line, entry 0 is the line, 1 its point and 2 the second line.
    QStringList out;
    const QAbstractItemModel* m = tree()->model();
    for (int l = 0; l < m->rowCount(); ++l) {
      const QModelIndex line = m->index(l, 0);
      out << line.data().toString();
      for (int p = 0; p < m->rowCount(line); ++p) out << m->index(p, 0, line).data().toString();
    }
    return out;
  }
  TNodeRef treeSelection() {
    const QModelIndex i = tree()->selectionModel()->currentIndex();
    if (!i.isValid()) return {};
    // A node with a parent is a point and one without is a line, written as point 0. Rows count
    // from 0 and nodes from 1: row 1 under row 0 becomes {1, 2}.
    return i.parent().isValid() ? TNodeRef{i.parent().row() + 1, i.row() + 1} : TNodeRef{i.row() + 1, 0};
  }
};

// A closed line: its first and last vertices are equal, as after "Copy" of a point.
const TXY kClosed = {{0, 0}, {1, 0}, {1, 1}, {0, 0}};

}  // namespace

TEST(LineTree, NodeTextsShowThePositionAndTheCoordinates) {
  TGPoint cartesian;
  // Cartesian values are shown with eight significant digits, so 0.123456789 becomes 0.12345679
  // and -12345.6789 becomes -12345.679. Very small and very large numbers go over to the E form.
  cartesian.setXY(0.123456789, -12345.6789);
  TGPoint tiny;
  tiny.setXY(1e-9, 123456789012);
  TGPoint ternary;
  // Components get seven digits, one fewer than x and y: a third is shown as 0.3333333.
  ternary.setABC(1.0 / 3, 0.25, 0.4166666666666667);
  ternary.setTernaryCoordinates(true);
  EXPECT_EQ(pointNodeText(3, cartesian), QStringLiteral("Point #     3 :  x = 0.12345679  y = -12345.679"));
  EXPECT_EQ(pointNodeText(12, tiny), QStringLiteral("Point #    12 :  x = 1E-9  y = 1.2345679E11"));
  // The point number is padded on the left to six places. A number with seven digits is not cut;
  // it only makes the text longer.
  EXPECT_EQ(pointNodeText(1234567, ternary),
            QStringLiteral("Point #1234567 :  X(A) = 0.3333333  X(B) = 0.25  X(C) = 0.4166667"));
  EXPECT_EQ(lineNodeText(2, QStringLiteral("liquidus")), QStringLiteral("Line #2 liquidus"));
  // An empty name leaves the blank after the number in place.
  EXPECT_EQ(lineNodeText(1, QString()), QStringLiteral("Line #1 "));
}

TEST_F(LineFixture, ShowsTheLineAndSelectsItsCurrentPoint) {
  TGLine line;
  makeLine(line, QStringLiteral("solvus"), {{0.1, 0.2}, {0.3, 0.4}, {0.5, 0.6}});
  // The current point decides which node is selected at first: point 2 here, hence {1, 2} and its
  // coordinates in the fields below.
  line.setCurrentPoint(line.getPoint(2));
  line.setIndex(-7);
  line.setWidth(0.123456);
  line.setLocked(false);
  line.setPenStyle(psDot);
  dialog.setLine(&line);
  // Qt reads a single & in a group box title as the mark of a shortcut key, so the text holds two
  // for one to be shown.
  EXPECT_EQ(control<QGroupBox>("GroupBoxLines")->title(), QStringLiteral("Lines && Points"));
  EXPECT_EQ(treeTexts(), (QStringList{"Line #1 solvus", "Point #     1 :  x = 0.1  y = 0.2",
                                      "Point #     2 :  x = 0.3  y = 0.4", "Point #     3 :  x = 0.5  y = 0.6"}));
  EXPECT_EQ(treeSelection(), (TNodeRef{1, 2}));
  EXPECT_EQ(text("EditX"), QStringLiteral("0.3"));
  EXPECT_EQ(text("EditY"), QStringLiteral("0.4"));
  EXPECT_EQ(text("EditName"), QStringLiteral("solvus"));
  EXPECT_EQ(text("EditIndex"), QStringLiteral("-7"));
  EXPECT_EQ(text("EditWidth"), QStringLiteral("0.12346"));
  EXPECT_FALSE(control<QCheckBox>("CheckBoxLocked")->isChecked());
  EXPECT_EQ(control<QComboBox>("ComboBoxStyle")->currentText(), QStringLiteral("Dot"));
  // isHidden and not isVisible: the dialog has not been shown yet, so isVisible would be false for
  // every control in it.
  EXPECT_TRUE(control<QCheckBox>("CheckBoxTernary")->isHidden());
  EXPECT_FALSE(control<QLineEdit>("EditTheme")->isEnabled());
  EXPECT_FALSE(control<QComboBox>("ComboBoxTemplate")->isEnabled());
  dialog.show();
  EXPECT_EQ(dialog.focusWidget(), tree());
  // Only the order of neighbours in the list is checked, so other controls may stand between them
  // in the tab chain. CancelBtn alone has a fixed place, the last.
  const QStringList chain = tabChain(dialog);
  const char* order[] = {"EditIndex", "EditName", "CheckBoxUseSymbol", "PanelSymbol", "TreeViewLines", "EditX", "EditY",
                         "ButtonChangePoint", "ButtonDelete", "ButtonInsertBefore", "CheckBoxLocked", "PanelColor",
                         "ComboBoxStyle", "EditWidth", "OKBtn", "CancelBtn"};
  for (std::size_t i = 1; i < std::size(order); ++i)
    EXPECT_LT(chain.indexOf(QLatin1String(order[i - 1])), chain.indexOf(QLatin1String(order[i]))) << order[i];
  EXPECT_EQ(chain.last(), QStringLiteral("CancelBtn"));

  // Without a current point the line's node is selected: only Copy and Delete work on it.
  TGLine plain;
  makeLine(plain, QStringLiteral("p"), {{1, 2}});
  // The dialog is still open and gets a second line, so setLine also has to replace the tree and
  // the selection that the first line left behind.
  plain.setCurrentPoint(nullptr);
  dialog.setLine(&plain);
  EXPECT_EQ(treeSelection(), (TNodeRef{1, 0}));
  EXPECT_TRUE(control<QPushButton>("ButtonCopy")->isEnabled());
  EXPECT_TRUE(control<QPushButton>("ButtonDelete")->isEnabled());
  EXPECT_FALSE(control<QPushButton>("ButtonSplitFrom")->isEnabled());
  EXPECT_FALSE(control<QPushButton>("ButtonInsertBefore")->isEnabled());
  EXPECT_FALSE(control<QPushButton>("ButtonChangePoint")->isEnabled());
  EXPECT_FALSE(control<QLineEdit>("EditX")->isEnabled());
}

// Showing writes nothing: a 6-digit width, pen style 5 and the points shown while nodes are
// selected all stay as they were, and OK asks nothing.
TEST_F(LineFixture, SelectingAndShowingChangeNothing) {
  // Each value here would suffer if a field were written back: 0.123456 is shown as 0.12346, the
  // first x has more digits than the tree shows, and psClear has no entry in the style box, whose
  // index is then -1.
  TGLine line;
  makeLine(line, QStringLiteral("L"), {{0.123456789012345, 1e-9}, {2, 3}});
  line.setWidth(0.123456);
  line.setPenStyle(psClear);
  line.setCurrentPoint(line.getPoint(1));
  dialog.setLine(&line);
  EXPECT_EQ(control<QComboBox>("ComboBoxStyle")->currentIndex(), -1);
  // Passes over the other point and the line node before returning to point 1, because a change of
  // selection is where shown values could slip back into the line.
  dialog.selectNode({1, 2});
  dialog.selectNode({1, 0});
  dialog.selectNode({1, 1});
  EXPECT_FALSE(dialog.isModified());
  dialog.show();
  click("OKBtn");
  EXPECT_EQ(msgs->count(), 0);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const TGLine* out = dialog.getLine(1);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(verticesOf(*out), verticesOf(line));
  EXPECT_EQ(out->getWidth(), 0.123456);
  EXPECT_EQ(out->getPenStyle(), psClear);
  EXPECT_EQ(out->indexOfPoint(out->getCurrentPoint()), 1);
  // Lines count from 1. Both 0 and a number past the last line give a null pointer, so a caller
  // can ask and then test.
  EXPECT_EQ(dialog.getLine(0), nullptr);
  EXPECT_EQ(dialog.getLine(2), nullptr);
}

TEST_F(LineFixture, OkAsksAboutATypedPointOnlyAfterTyping) {
  struct Case {
    TMsgAnswer answer;
    double x;
  };
  // The same typed 1.5 is answered both ways: No closes the dialog with x still 1, Yes writes 1.5
  // first. Each case needs a dialog of its own, since OK closes it.
  for (const Case& c : {Case{TMsgAnswer::No, 1}, Case{TMsgAnswer::Yes, 1.5}}) {
    msgs->clear();
    TGLine line;
    makeLine(line, QStringLiteral("L"), {{1, 2}, {3, 4}});
    TFormLine d;
    d.setLine(&line);
    d.selectNode({1, 1});
    d.show();
    auto* x = d.findChild<QLineEdit*>("EditX");
    x->setText(QStringLiteral("1.5"));
    // setText changes the field without sending textEdited, which Qt keeps for real typing.
    // Without this line the dialog would not learn that the user edited the point.
    emit x->textEdited(x->text());
    EXPECT_TRUE(d.isModified());
    // Queued before the click, because the question is asked while the click on OK is still being
    // handled.
    msgs->queueAnswer(c.answer);
    d.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(msgs->texts(), QStringList{"You modified a point without changing it.  Change and quit?"});
    EXPECT_EQ(msgs->last().buttons, TMsgButtons::YesNo);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.getLine(1)->getPoint(1)->getX(), c.x);
    EXPECT_EQ(d.getLine(1)->getPoint(1)->getY(), 2);
  }
  // Yes with a field that is no number: its message, and the dialog stays open.
  msgs->clear();
  TGLine line;
  makeLine(line, QStringLiteral("L"), {{1, 2}});
  dialog.setLine(&line);
  dialog.selectNode({1, 1});
  dialog.show();
  // A comma is no decimal separator here, so "2,5" is not a number. Yes therefore leads to a
  // second message, the cursor goes to the bad field and the point keeps y = 2.
  type("EditY", QStringLiteral("2,5"));
  msgs->queueAnswer(TMsgAnswer::Yes);
  click("OKBtn");
  EXPECT_EQ(msgs->texts(), (QStringList{"You modified a point without changing it.  Change and quit?",
                                        "Y value is not valid!"}));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.focusWidget(), control<QLineEdit>("EditY"));
  EXPECT_EQ(dialog.getLine(1)->getPoint(1)->getY(), 2);
  // The rejected value is still in the field, so OK would ask again. Leaving through reject ends
  // the dialog without a further answer in the queue.
  dialog.reject();
}

TEST_F(LineFixture, ChangeSelectedPointWritesTheFieldsOrShowsWhyNot) {
  TGLine line;
  makeLine(line, QStringLiteral("L"), {{1, 2}, {3, 4}});
  dialog.setLine(&line);
  dialog.selectNode({1, 2});
  // The failed change writes nothing and leaves the dialog modified, so OK would still ask about
  // the typed text. The successful one below clears that state.
  type("EditX", QStringLiteral("x3"));
  click("ButtonChangePoint");
  EXPECT_EQ(msgs->texts(), QStringList{"X value is not valid!"});
  EXPECT_EQ(verticesOf(*dialog.getLine(1)), (TXY{{1, 2}, {3, 4}}));
  EXPECT_TRUE(dialog.isModified());
  // Blanks around a number are allowed: " 30 " is read as 30.
  type("EditX", QStringLiteral(" 30 "));
  click("ButtonChangePoint");
  EXPECT_EQ(verticesOf(*dialog.getLine(1)), (TXY{{1, 2}, {30, 4}}));
  EXPECT_FALSE(dialog.isModified());
  EXPECT_EQ(treeTexts().last(), QStringLiteral("Point #     2 :  x = 30  y = 4"));
  EXPECT_EQ(treeSelection(), (TNodeRef{1, 2}));
  // Insert before with a bad field inserts nothing.
  type("EditY", QString());
  click("ButtonInsertBefore");
  EXPECT_EQ(msgs->texts().last(), QStringLiteral("Y value is not valid!"));
  EXPECT_EQ(dialog.getLine(1)->getPointCount(), 2);
}

// On a line with a repeated vertex every command works on the vertex selected, by position.
TEST_F(LineFixture, CommandsOnARepeatedVertexHitTheSelectedOne) {
  // What each button leaves when vertex 4, equal to vertex 1, is selected: the vertices of every
  // line, the node selected afterwards and the line names. A search by coordinates would find
  // vertex 1 and give other lines.
  struct Case {
    const char* button;
    std::vector<TXY> lines;
    TNodeRef selected;
    QStringList names;
  };
  // The typed 0.5, 0.5 goes in as vertex 4. The selected vertex moves to 5 and stays selected,
  // hence {1, 5} in its case.
  const TXY inserted = {{0, 0}, {1, 0}, {1, 1}, {0.5, 0.5}, {0, 0}};
  const Case cases[] = {
      {"ButtonDelete", {{{0, 0}, {1, 0}, {1, 1}}}, {1, 3}, {"C"}},
      {"ButtonSplitFrom", {{{0, 0}, {1, 0}, {1, 1}}, {{0, 0}}}, {2, 1}, {"C", "C*"}},
      {"ButtonCopy", {{{0, 0}, {1, 0}, {1, 1}, {0, 0}, {0, 0}}}, {1, 4}, {"C"}},
      {"ButtonInsertBefore", {inserted}, {1, 5}, {"C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    TGLine line;
    makeLine(line, QStringLiteral("C"), kClosed);
    TFormLine d;
    d.setLine(&line);
    d.selectNode({1, 4});
    // Both fields are filled for every button, though only "Insert before" uses them. Delete,
    // Split and Copy have to work on the stored vertex: Copy repeats {0, 0} and not the typed
    // values.
    for (const char* field : {"EditX", "EditY"}) {
      auto* e = d.findChild<QLineEdit*>(field);
      e->setText(QStringLiteral("0.5"));
      emit e->textEdited(e->text());
    }
    d.findChild<QPushButton*>(c.button)->click();
    // Ends the test on a wrong count, because the loop below takes the expected vertices and names
    // by the dialog's own line count.
    ASSERT_EQ(d.getLineCount(), static_cast<int>(c.lines.size()));
    for (int i = 0; i < d.getLineCount(); ++i) {
      EXPECT_EQ(verticesOf(*d.getLine(i + 1)), c.lines[std::size_t(i)]) << "line " << i + 1;
      EXPECT_EQ(d.getLine(i + 1)->getName(), c.names[i]);
    }
    EXPECT_EQ(d.selectedNode(), c.selected);
    // The tree shows the same node selected, its line expanded.
    const QModelIndex current = d.findChild<QTreeView*>("TreeViewLines")->currentIndex();
    EXPECT_EQ(current.row() + 1, c.selected.point);
    EXPECT_TRUE(d.findChild<QTreeView*>("TreeViewLines")->isExpanded(current.parent()));
  }
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(LineFixture, SplitFromCutsTheLineAndNeverAtItsFirstPoint) {
  TGLine line;
  makeLine(line, QStringLiteral("L"), {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
  line.setIndex(4);
  line.setColor(0x00FF00FF);
  dialog.setLine(&line);
  // A cut at the first point would leave the first line without a vertex, so it is refused with a
  // warning and the line stays whole.
  dialog.selectNode({1, 1});
  click("ButtonSplitFrom");
  EXPECT_EQ(msgs->texts(), QStringList{"Cannot split from first point."});
  EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
  EXPECT_EQ(dialog.getLineCount(), 1);

  // The selected point starts the new line: points 1 and 2 stay, 3 to 5 move over and are numbered
  // from 1 again.
  dialog.selectNode({1, 3});
  click("ButtonSplitFrom");
  ASSERT_EQ(dialog.getLineCount(), 2);
  EXPECT_EQ(verticesOf(*dialog.getLine(1)), (TXY{{1, 1}, {2, 2}}));
  EXPECT_EQ(verticesOf(*dialog.getLine(2)), (TXY{{3, 3}, {4, 4}, {5, 5}}));
  EXPECT_EQ(dialog.getLine(2)->getName(), QStringLiteral("L*"));
  // Index and colour were set on the line before the split, so these checks show that the new line
  // inherits them.
  EXPECT_EQ(dialog.getLine(2)->getIndex(), 4);
  EXPECT_EQ(dialog.getLine(2)->getColor(), 0x00FF00FFu);
  EXPECT_TRUE(dialog.getLine(2)->isStored());
  EXPECT_EQ(treeTexts(), (QStringList{"Line #1 L", "Point #     1 :  x = 1  y = 1", "Point #     2 :  x = 2  y = 2",
                                      "Line #2 L*", "Point #     1 :  x = 3  y = 3", "Point #     2 :  x = 4  y = 4",
                                      "Point #     3 :  x = 5  y = 5"}));
  // The selection has moved to the new line, so the name field shows its name.
  EXPECT_EQ(text("EditName"), QStringLiteral("L*"));

  // Copy of a line node: named with a star, right after it.
  dialog.selectNode({1, 0});
  click("ButtonCopy");
  ASSERT_EQ(dialog.getLineCount(), 3);
  EXPECT_EQ(dialog.getLine(2)->getName(), QStringLiteral("L*"));
  EXPECT_EQ(verticesOf(*dialog.getLine(2)), (TXY{{1, 1}, {2, 2}}));
  EXPECT_EQ(dialog.selectedNode(), (TNodeRef{1, 0}));
}

// Each delete rebuilds the tree: the points after it are numbered anew. The first line stays,
// its last point with it; another line's last point goes with its line, after the question.
TEST_F(LineFixture, DeleteRenumbersAndGuardsTheFirstLine) {
  TGLine line;
  makeLine(line, QStringLiteral("L"), {{1, 1}, {2, 2}, {3, 3}});
  dialog.setLine(&line);
  // After the first point is gone the selection stays at position 1, which is now the former
  // second point; the field shows its x, 2.
  dialog.selectNode({1, 1});
  click("ButtonDelete");
  EXPECT_EQ(treeTexts(), (QStringList{"Line #1 L", "Point #     1 :  x = 2  y = 2", "Point #     2 :  x = 3  y = 3"}));
  EXPECT_EQ(dialog.selectedNode(), (TNodeRef{1, 1}));
  EXPECT_EQ(text("EditX"), QStringLiteral("2"));
  // Deleting the last point leaves nothing at its position, so the selection moves back to the
  // point before it.
  dialog.selectNode({1, 2});
  click("ButtonDelete");
  EXPECT_EQ(dialog.selectedNode(), (TNodeRef{1, 1}));
  click("ButtonDelete");
  EXPECT_EQ(msgs->texts(), QStringList{"First line cannot be deleted."});
  EXPECT_EQ(msgs->last().kind, TMsgKind::Information);
  EXPECT_EQ(dialog.getLine(1)->getPointCount(), 1);
  // The line node is refused like its last point. The second message is counted on top of the
  // first, which makes two.
  dialog.selectNode({1, 0});
  click("ButtonDelete");
  EXPECT_EQ(msgs->count(), 2);
  EXPECT_EQ(dialog.getLineCount(), 1);

  // A second line: its last point asks for the whole line; Cancel keeps it, OK deletes it.
  msgs->clear();
  // The first line has one point left, so its copy is a second line whose only point is {2, 1},
  // the state the question needs.
  dialog.selectNode({1, 0});
  click("ButtonCopy");
  dialog.selectNode({2, 1});
  // One answer for each click, used in this order: Cancel leaves both lines, OK then deletes the
  // second. The selection has to stay on the point after Cancel for the next click to ask again.
  msgs->queueAnswers({TMsgAnswer::Cancel, TMsgAnswer::OK});
  click("ButtonDelete");
  EXPECT_EQ(dialog.getLineCount(), 2);
  click("ButtonDelete");
  EXPECT_EQ(msgs->texts(), (QStringList{"Are you sure you want to delete this line?",
                                        "Are you sure you want to delete this line?"}));
  EXPECT_EQ(msgs->last().buttons, TMsgButtons::OKCancel);
  EXPECT_EQ(dialog.getLineCount(), 1);
  EXPECT_EQ(dialog.selectedNode(), (TNodeRef{1, 0}));
}

TEST_F(LineFixture, TheIndexTakesWhatIsTypedAndTheUnfinishedIsLeftAlone) {
  struct Case {
    const char* typed;
    int index;
    QStringList messages;
    const char* field;
  };
  // An empty field and a lone minus can still become a number, so the index stays 5 and no message
  // comes. Text that can no longer become a whole number gives the message and sets both index and
  // field to 0.
  const Case cases[] = {
      {"12", 12, {}, "12"},   {"", 5, {}, ""},    {"-", 5, {}, "-"}, {"-3", -3, {}, "-3"},
      {" 8 ", 8, {}, " 8 "},  {"x", 0, {"Invalid index number : reenter."}, "0"},
      {"1.5", 0, {"Invalid index number : reenter."}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    msgs->clear();
    TGLine line;
    makeLine(line, QStringLiteral("L"), {{1, 1}});
    line.setIndex(5);
    // The line is set anew in every case, so the field starts at 5 again and the 0 from a refused
    // text does not carry over.
    dialog.setLine(&line);
    type("EditIndex", QString::fromLatin1(c.typed));
    EXPECT_EQ(dialog.getLine(1)->getIndex(), c.index);
    EXPECT_EQ(msgs->texts(), c.messages);
    EXPECT_EQ(text("EditIndex"), QString::fromLatin1(c.field));
  }
}

TEST_F(LineFixture, TheWidthTakesANumberAndFallsBackForText) {
  struct Case {
    const char* typed;
    double width;
  };
  // Three outcomes: a positive number is taken, text that is no number gives 0.35, and 0 or a
  // negative number leaves the old 0.7. None of them brings a message.
  for (const Case& c : {Case{"0.5", 0.5}, Case{"abc", 0.35}, Case{"0", 0.7}, Case{"-1", 0.7}, Case{"1.25", 1.25}}) {
    SCOPED_TRACE(c.typed);
    TGLine line;
    makeLine(line, QStringLiteral("L"), {{1, 1}});
    line.setWidth(0.7);
    dialog.setLine(&line);
    type("EditWidth", QString::fromLatin1(c.typed));
    EXPECT_EQ(dialog.getLine(1)->getWidth(), c.width);
  }
  EXPECT_EQ(msgs->count(), 0);
}

// Name, style, lock and "use symbol" act at once on the line selected, and every attribute
// with the symbol box follows the line whose node is selected.
TEST_F(LineFixture, AttributesAndTheSymbolBoxFollowTheSelectedLine) {
  TGLine line;
  makeLine(line, QStringLiteral("first"), {{1, 1}, {2, 2}});
  line.setSymbolVisible(true);
  line.setSymbolKind(12);
  line.setSymbolColor(0x000000FF);
  dialog.setLine(&line);
  EXPECT_EQ(dialog.previewSymbol().getKind(), 12);
  // Splits a line of two points at the second, so each part has one vertex. That makes "Line #2"
  // the third text of the tree below.
  dialog.selectNode({1, 2});
  click("ButtonSplitFrom");
  // The second line: no symbol, another style and name.
  control<QCheckBox>("CheckBoxUseSymbol")->click();
  EXPECT_FALSE(dialog.getLine(2)->isSymbolVisible());
  type("EditName", QStringLiteral("second"));
  EXPECT_EQ(treeTexts()[2], QStringLiteral("Line #2 second"));
  auto* style = control<QComboBox>("ComboBoxStyle");
  style->setCurrentIndex(3);
  // setCurrentIndex from code does not send activated, which Qt keeps for a choice made by the
  // user, so the test sends it itself.
  emit style->activated(3);
  control<QCheckBox>("CheckBoxLocked")->click();
  EXPECT_EQ(dialog.getLine(2)->getPenStyle(), psDashDot);
  EXPECT_FALSE(dialog.getLine(2)->isLocked());

  // Back on the first line every control must show that line's own values again. It also proves
  // that the edits above went to the second line alone.
  dialog.selectNode({1, 1});
  EXPECT_TRUE(control<QCheckBox>("CheckBoxUseSymbol")->isChecked());
  EXPECT_EQ(text("EditName"), QStringLiteral("first"));
  EXPECT_EQ(style->currentIndex(), 0);
  EXPECT_TRUE(control<QCheckBox>("CheckBoxLocked")->isChecked());
  EXPECT_EQ(dialog.previewSymbol().getKind(), 12);
  EXPECT_EQ(dialog.previewSymbol().getColor(), 0x000000FFu);

  // The symbol box asks only while "use symbol" is checked, in the symbol-and-colour mode.
  TGSymbol picked;
  picked.setKind(26);
  picked.setColor(0x00008000);
  pickers->symbol.answer({sharedCopy(&picked)});
  // The signal is sent directly in place of a mouse click. The first line is selected and uses its
  // symbol, so the symbol dialog is asked once and offered kind 12.
  emit control<TSymbolPanel>("PanelSymbol")->clicked();
  ASSERT_EQ(pickers->symbol.askedCount(), 1);
  const TSymbolRequest& asked = pickers->symbol.lastAsked();
  EXPECT_EQ(asked.request.caption, QStringLiteral("Select Symbol & Color"));
  EXPECT_TRUE(asked.request.symbolOnly);
  EXPECT_EQ(asked.symbol->getKind(), 12);
  EXPECT_EQ(dialog.getLine(1)->getSymbolKind(), 26);
  EXPECT_EQ(dialog.getLine(1)->getSymbolColor(), 0x00008000u);
  EXPECT_EQ(dialog.previewSymbol().getKind(), 26);

  dialog.selectNode({2, 1});
  // The second line took kind 12 at the split and keeps it although the first now has 26: the
  // lines do not share a symbol.
  EXPECT_FALSE(control<QCheckBox>("CheckBoxUseSymbol")->isChecked());
  EXPECT_EQ(dialog.previewSymbol().getKind(), 12);  // the second line's own
  // Sending the signal reaches the handler whatever the state of the box, so the check of "use
  // symbol" has to hold there. The count stays at 1.
  emit control<TSymbolPanel>("PanelSymbol")->clicked();
  EXPECT_EQ(pickers->symbol.askedCount(), 1);
  EXPECT_EQ(dialog.getLine(2)->getSymbolKind(), 12);
}

TEST_F(LineFixture, TheColourBoxRecoloursTheLineAndItsVertices) {
  TGLine line;
  makeLine(line, QStringLiteral("L"), {{1, 1}, {2, 2}});
  // Line and symbol start with different colours, so the test can see that the new colour reaches
  // the line and its vertices while the symbol keeps its own.
  line.setColor(0x00112233);
  line.setSymbolColor(0x00445566);
  dialog.setLine(&line);
  pickers->color.answer(0x00FF0000);
  emit control<TColorPanel>("PanelColor")->clicked();
  EXPECT_EQ(pickers->color.lastAsked().color, 0x00112233u);
  EXPECT_TRUE(pickers->color.lastAsked().fullOpen);
  EXPECT_EQ(dialog.getLine(1)->getColor(), 0x00FF0000u);
  EXPECT_EQ(dialog.getLine(1)->getPoint(2)->getColor(), 0x00FF0000u);
  EXPECT_EQ(dialog.getLine(1)->getSymbolColor(), 0x00445566u);
  EXPECT_EQ(control<TColorPanel>("PanelColor")->color(), 0x00FF0000u);
}

TEST_F(LineFixture, WithNoNodeSelectedNothingActsOnALine) {
  TGLine line;
  makeLine(line, QStringLiteral("L"), {{1, 1}});
  dialog.setLine(&line);
  tree()->selectionModel()->clear();
  // Selection and current index are two separate things in Qt. Both are emptied, so that neither
  // can still point to a node.
  tree()->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
  EXPECT_FALSE(dialog.selectedNode().isNode());
  for (const char* name : {"EditIndex", "EditName", "EditWidth", "EditX", "EditY"})
    EXPECT_FALSE(control<QLineEdit>(name)->isEnabled()) << name;
  for (const char* name : {"ButtonChangePoint", "ButtonDelete", "ButtonCopy", "ButtonSplitFrom", "ButtonInsertBefore"})
    EXPECT_FALSE(control<QPushButton>(name)->isEnabled()) << name;
  EXPECT_FALSE(control<TSymbolPanel>("PanelSymbol")->isEnabled());
  EXPECT_FALSE(control<QCheckBox>("CheckBoxUseSymbol")->isEnabled());
  // OK must work without a selected node too: there is no point to ask about, so the dialog closes
  // without a message.
  dialog.show();
  click("OKBtn");
  EXPECT_EQ(msgs->count(), 0);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// In a ternary figure: the tree shows components; the box converts the scratch point only; the
// new point of "Insert before" takes the mode the fields show, shown box or not.
TEST_F(LineFixture, TernaryPointsAreShownConvertedAndInsertedInTheirMode) {
  TGFigure figure;
  TGTernFrame triangle;
  figure.setTernFrame(&triangle);
  TGLine line;
  // The first vertex is Cartesian and the one added below is ternary, so each point has its own
  // mode and the fields must follow the point, not the line.
  makeLine(line, QStringLiteral("T"), {{0, 0}});
  // The line hangs in the figure because the figure holds the triangle that the conversion between
  // components and x, y needs.
  line.setMother(&figure);
  TGPoint p;
  p.setStored(true);
  p.setABC(0.2, 0.3, 0.5);
  p.setTernaryCoordinates(true);
  line.addPoint(&p);
  line.setCurrentPoint(line.getPoint(2));

  dialog.setLine(&line);  // the box stays hidden
  EXPECT_EQ(treeTexts()[2], QStringLiteral("Point #     2 :  X(A) = 0.2  X(B) = 0.3  X(C) = 0.5"));
  EXPECT_EQ(control<QLabel>("LabelX")->text(), QStringLiteral("X(A)"));
  // The fields were not touched, so the new point repeats the values of the selected one. It must
  // be ternary too: the mode comes from the fields even though the box is hidden.
  click("ButtonInsertBefore");
  ASSERT_EQ(dialog.getLine(1)->getPointCount(), 3);
  const TGPoint* inserted = dialog.getLine(1)->getPoint(2);
  EXPECT_TRUE(inserted->hasTernaryCoordinates());
  EXPECT_EQ(inserted->getXA(), 0.2);
  EXPECT_EQ(inserted->getXB(), 0.3);
  EXPECT_EQ(inserted->getXC(), 0.5);
  EXPECT_TRUE(inserted->isStored());
  // The new point took position 2, and the selected one moved to 3 and stays selected.
  EXPECT_EQ(dialog.selectedNode(), (TNodeRef{1, 3}));

  TFormLine d;
  d.showTernaryOption(true);
  d.setLine(&line);
  auto* box = d.findChild<QCheckBox*>("CheckBoxTernary");
  EXPECT_FALSE(box->isHidden());
  EXPECT_TRUE(box->isEnabled());
  box->click();  // to Cartesian: the fields convert, the vertex stays until it is changed
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(d.findChild<QLabel*>("LabelX")->text(), QStringLiteral("X"));
  // Unchecking the box must not write to the line: the vertex is still ternary here and turns
  // Cartesian only when "Change" is clicked.
  EXPECT_TRUE(d.getLine(1)->getPoint(2)->hasTernaryCoordinates());
  d.findChild<QPushButton*>("ButtonChangePoint")->click();
  const TGPoint* changed = d.getLine(1)->getPoint(2);
  EXPECT_FALSE(changed->hasTernaryCoordinates());
  // Expected values come from the figure's own conversion, where 1 gives x and 2 gives y. The
  // small tolerance leaves room for rounding on the way through the fields.
  EXPECT_NEAR(changed->getX(), figure.xyFromTernary(1, 0.2, 0.3, 0.5), 1e-12);
  EXPECT_NEAR(changed->getY(), figure.xyFromTernary(2, 0.2, 0.3, 0.5), 1e-12);
}

TEST_F(LineFixture, NumbersAreShownAndReadWithTheProgramsSeparatorOnly) {
  // Set before the line is shown, because the tree and the fields build their texts with the
  // separator in force at that moment.
  const SeparatorScope comma(QLatin1Char(','));
  TGLine line;
  makeLine(line, QStringLiteral("L"), {{0.5, 1.25}});
  line.setWidth(0.123456);
  dialog.setLine(&line);
  EXPECT_EQ(text("EditWidth"), QStringLiteral("0,12346"));
  EXPECT_EQ(text("EditX"), QStringLiteral("0,5"));
  EXPECT_EQ(treeTexts()[1], QStringLiteral("Point #     1 :  x = 0,5  y = 1,25"));
  type("EditWidth", QStringLiteral("0,7"));
  EXPECT_EQ(dialog.getLine(1)->getWidth(), 0.7);
  // The same "2,5" that is refused as a Y value under the point is a valid number here and is
  // stored as 2.5.
  type("EditX", QStringLiteral("2,5"));
  click("ButtonChangePoint");
  EXPECT_EQ(dialog.getLine(1)->getPoint(1)->getX(), 2.5);
  EXPECT_EQ(msgs->count(), 0);
}
