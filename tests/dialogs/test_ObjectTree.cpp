// The object browser's node texts and its tree model: texts filled to 30 characters and never
// cut, positions in figure or ternary coordinates, vertices by their line and position, long
// lines filled at their first expansion, and the filter.
#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QSignalSpy>

#include <cmath>
#include <limits>

#include "dialogs/ObjectTree.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"

namespace {

// Builds small figure objects in memory and checks what the object browser makes of them. The text
// and icon functions are called directly and compared with literal strings and numbers. The model
// tests hang lines and labels under grouping nodes, change them, and read rows, texts and node
// data back through model indexes, as a view would. Nodes refer to their objects by plain pointer,
// so the objects are declared before the model and outlive it.
std::unique_ptr<TGPoint> pointAt(double X, double Y) {
  auto p = std::make_unique<TGPoint>();
  p->setXY(X, Y);
  return p;
}

// Vertex i stands at (i, 2i), so a vertex node's text tells which vertex it shows: the third reads
// X = 2; Y = 4. One point is reused for each call, which works only because the line keeps its own
// copy. It is marked as stored so that the vertex texts carry no "not stored".
std::unique_ptr<TGLine> lineOf(int vertices) {
  auto line = std::make_unique<TGLine>();
  line->setName(QStringLiteral("curve"));
  TGPoint p;
  p.setStored(true);
  for (int i = 0; i < vertices; ++i) {
    p.setXY(i, 2 * i);
    line->addPoint(&p);
  }
  return line;
}

}  // namespace

TEST(ObjectTreeTexts, PositionsInFigureAndTernaryCoordinates) {
  struct TCase {
    double X, Y;
    const char* expected;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Numbers are rounded to eight decimals and lose their trailing zeros: 0.123456789 gives
  // 0.12345679 and 2.000000004 gives 2. What rounds to zero shows no minus sign, large values show
  // no exponent, and a coordinate that is not finite becomes "?" without touching the other one.
  const TCase cases[] = {
      {0.5, 0.25, " at : X = 0.5; Y = 0.25"},
      {0, -0.0, " at : X = 0; Y = 0"},
      {-1.5, 100, " at : X = -1.5; Y = 100"},
      {1e-9, -1e-9, " at : X = 0; Y = 0"},
      {0.123456789, 2.000000004, " at : X = 0.12345679; Y = 2"},
      {123456789.125, 1e15, " at : X = 123456789.125; Y = 1000000000000000"},
      {std::nan(""), inf, " at : X = ?; Y = ?"},
      {-inf, 3, " at : X = ?; Y = 3"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(positionText(*pointAt(c.X, c.Y)), QString::fromLatin1(c.expected));
  }
  // The flag alone decides which coordinates are shown: the figure position 0.3, 0.4 must not
  // appear in either text below.
  auto ternary = pointAt(0.3, 0.4);
  ternary->setTernaryCoordinates(true);
  ternary->setABC(0.2, 0.5, 0.3);
  EXPECT_EQ(positionText(*ternary), QStringLiteral(" at : X(A) = 0.2; X(B) = 0.5; X(C) = 0.3"));
  ternary->setABC(1, std::nan(""), 0);
  EXPECT_EQ(positionText(*ternary), QStringLiteral(" at : X(A) = 1; X(B) = ?; X(C) = 0"));
}

TEST(ObjectTreeTexts, ObjectsAreFilledToThirtyAndNeverCut) {
  TGLabel label;
  label.setText(QStringLiteral("AB"));
  label.setXY(0.5, 0.25);
  // "< AB >" has 6 characters and gets 24 blanks to reach 30; the one blank more belongs to the
  // position text.
  EXPECT_EQ(objectNodeText(label), QStringLiteral("< AB >                         at : X = 0.5; Y = 0.25"));
  // A beginning of 30 characters or more stays whole.
  label.setText(QStringLiteral("a label of twenty-six char"));
  // The label's 26 characters and the 4 of "< " and " >" make exactly 30, so no filling is added.
  EXPECT_EQ(objectNodeText(label), QStringLiteral("< a label of twenty-six char > at : X = 0.5; Y = 0.25"));
  label.setText(QStringLiteral("a label whose text is longer than the filling"));
  EXPECT_EQ(objectNodeText(label),
            QStringLiteral("< a label whose text is longer than the filling > at : X = 0.5; Y = 0.25"));

  TGSymbol symbol;
  symbol.setKind(3);
  symbol.setXY(1, 2);
  EXPECT_EQ(objectNodeText(symbol), symbol.getKindName().leftJustified(30) + QStringLiteral(" at : X = 1; Y = 2"));
  // Pins the column itself: the line above would also hold for a kind name longer than 30
  // characters, which leftJustified leaves whole.
  EXPECT_EQ(objectNodeText(symbol).indexOf(QStringLiteral(" at : ")), 30);

  TGLine line;
  line.setName(QStringLiteral("liquidus"));
  // A line without vertices has no starting position, so its text ends with the filling: 12
  // characters and 18 blanks.
  EXPECT_EQ(objectNodeText(line), QStringLiteral("< liquidus >                  "));
  auto p = pointAt(0.1, 0.2);
  line.addPoint(p.get());
  p->setXY(0.9, 0.8);
  line.addPoint(p.get());
  // The point was moved after the first addPoint, yet the text still gives 0.1, 0.2: it shows the
  // first vertex, and the line's copy does not follow the caller's point.
  EXPECT_EQ(objectNodeText(line), QStringLiteral("< liquidus >                      starting at : X = 0.1; Y = 0.2"));

  TGBmp bitmap;
  bitmap.setFileName(QStringLiteral(PLEXA_TEST_DATA "/bmp_100x50_orange.bmp"));
  bitmap.setXY(0.7, 0.8);
  // No filling is expected here. The brackets and the file name make 26 characters, so this holds
  // as long as the test data path has at least 4.
  EXPECT_EQ(objectNodeText(bitmap), QStringLiteral("< " PLEXA_TEST_DATA "/bmp_100x50_orange.bmp > at : X = 0.7; Y = 0.8"));
}

// An object whose type is not the one its class name says is named by its class name; a class
// the tree does not show likewise.
TEST(ObjectTreeTexts, AnImpostorIsNamedByItsClass) {
  // Choosing the cast by the class name alone would read this point as a line. The expected text
  // is the bare name, without brackets, filling or position.
  class TImpostor : public TGPoint {
   public:
    QString getClassName() const override { return QStringLiteral("TGLine"); }
  } impostor;
  EXPECT_EQ(objectNodeText(impostor), QStringLiteral("TGLine"));
  EXPECT_EQ(objectNodeText(*pointAt(1, 1)), QStringLiteral("TGPoint"));
}

TEST(ObjectTreeTexts, VerticesSayWhatTheyAreNot) {
  struct TCase {
    bool stored, visible;
    const char* expected;
  };
  // Each remark is set off by two blanks, "not stored" before "not visible". Both flags are set in
  // every case, so nothing depends on a new point's defaults.
  const TCase cases[] = {{true, true, "Point at : X = 0.5; Y = 0.25"},
                         {false, true, "Point at : X = 0.5; Y = 0.25  not stored"},
                         {true, false, "Point at : X = 0.5; Y = 0.25  not visible"},
                         {false, false, "Point at : X = 0.5; Y = 0.25  not stored  not visible"}};
  for (const TCase& c : cases) {
    auto v = pointAt(0.5, 0.25);
    v->setStored(c.stored);
    v->setVisible(c.visible);
    EXPECT_EQ(vertexNodeText(*v), QString::fromLatin1(c.expected));
  }
}

TEST(ObjectTreeTexts, PictureNumbers) {
  EXPECT_EQ(objectNodeIcon(QStringLiteral("TGLabel")), 0);
  EXPECT_EQ(objectNodeIcon(QStringLiteral("TGSymbol")), 21);
  EXPECT_EQ(objectNodeIcon(QStringLiteral("TGLine")), 20);
  // A bitmap has a node text but no picture, and -1 says so. The vertices' picture, 22, comes from
  // the model and is checked there.
  EXPECT_EQ(objectNodeIcon(QStringLiteral("TGBmp")), -1);
  EXPECT_EQ(objectNodeIcon(QStringLiteral("TGPoint")), -1);
}

// ---------------------------------------------------------------------------------------------
// The model

TEST(ObjectTreeModel, VerticesAreTheLinesPositionsAndLongLinesWaitForTheirExpansion) {
  // The two lines stand on either side of the limit: exactly kEagerVertices vertices are filled in
  // at once, one more makes the line wait.
  auto shortLine = lineOf(TObjectTreeModel::kEagerVertices);
  auto longLine = lineOf(TObjectTreeModel::kEagerVertices + 1);
  TObjectTreeModel model;
  // An invalid parent index puts the node at the top level, and a null object makes it a mere
  // heading whose node data is empty.
  const QModelIndex lines = model.addNode({}, QStringLiteral("Lines"), 20, nullptr);
  const QModelIndex s = model.addNode(lines, QStringLiteral("short"), 20, shortLine.get());
  const QModelIndex l = model.addNode(lines, QStringLiteral("long"), 20, longLine.get());
  EXPECT_EQ(model.rowCount(s), 1000);
  EXPECT_FALSE(model.canFetchMore(s));
  EXPECT_EQ(model.rowCount(l), 0);
  // The pending line has no rows yet but must claim children, otherwise a view would offer no way
  // to expand it and fetchMore would not be asked for.
  EXPECT_TRUE(model.hasChildren(l));
  EXPECT_TRUE(model.canFetchMore(l));
  EXPECT_TRUE(model.verticesPending(l));
  model.fetchMore(l);
  EXPECT_EQ(model.rowCount(l), 1001);
  EXPECT_FALSE(model.canFetchMore(l));

  // Rows count from 0 and positions from 1: row 1000 is position 1001, the last vertex, at (1000,
  // 2000). The node names its vertex by line and position and leaves the object pointer null.
  const QModelIndex v = model.index(1000, 0, l);
  const TNodeData data = model.nodeData(v);
  EXPECT_TRUE(data.isVertex());
  EXPECT_EQ(data.line, longLine.get());
  EXPECT_EQ(data.position, 1001);
  EXPECT_EQ(data.object, nullptr);
  EXPECT_EQ(model.nodeText(v), QStringLiteral("Point at : X = 1000; Y = 2000"));
  EXPECT_EQ(model.nodeIcon(v), 22);
  EXPECT_EQ(model.parent(v), l);
  EXPECT_EQ(model.rowCount(v), 0);
  EXPECT_FALSE(model.index(0, 0, v).isValid());
  // The row just past the last vertex gives an invalid index, as does any child of a vertex.
  EXPECT_FALSE(model.index(1001, 0, l).isValid());
  EXPECT_EQ(model.nodeOf(longLine.get()), l);
  EXPECT_TRUE(model.nodeData(lines).isEmpty());
}

// The vertex nodes follow the line: rows removed and added as its vertices come and go, each
// text read anew.
TEST(ObjectTreeModel, VertexNodesFollowTheirLine) {
  auto line = lineOf(4);
  TObjectTreeModel model;
  const QModelIndex lines = model.addNode({}, QStringLiteral("Lines"), 20, nullptr);
  const QModelIndex node = model.addNode(lines, QStringLiteral("curve"), 20, line.get());
  // The spies are created after the nodes, so they count only the changes made below.
  QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  // Points count from 1 here: this removes (1, 2), and row 1 then shows what was the third vertex,
  // (2, 4).
  line->deletePoint(line->getPoint(2));
  model.followVertexCounts();
  EXPECT_EQ(model.rowCount(node), 3);
  EXPECT_EQ(removed.count(), 1);
  EXPECT_EQ(model.nodeText(model.index(1, 0, node)), QStringLiteral("Point at : X = 2; Y = 4"));
  auto p = pointAt(9, 9);
  line->addPoint(p.get());
  line->addPoint(p.get());
  model.followVertexCounts();
  EXPECT_EQ(model.rowCount(node), 5);
  // Two vertices were added before the model was brought up to date, and both rows arrive in a
  // single insertion.
  EXPECT_EQ(inserted.count(), 1);
  // The node shown anew as another line: the vertex nodes are that line's.
  auto other = lineOf(2);
  model.setNode(node, QStringLiteral("other"), 20, other.get());
  EXPECT_EQ(model.rowCount(node), 2);
  EXPECT_EQ(model.nodeData(model.index(0, 0, node)).line, other.get());
  model.removeNode(node);
  EXPECT_EQ(model.rowCount(lines), 0);
}

TEST(ObjectTreeModel, TheFilterKeepsMatchesAndTheirAncestors) {
  TGLabel ab, cd;
  ab.setText(QStringLiteral("AB"));
  cd.setText(QStringLiteral("cd"));
  TObjectTreeModel model;
  const QModelIndex root = model.addNode({}, QStringLiteral("Figure"), -1, nullptr);
  const QModelIndex labels = model.addNode(root, QStringLiteral("Labels"), 0, nullptr);
  model.addNode(labels, objectNodeText(ab), 0, &ab);
  model.addNode(labels, objectNodeText(cd), 0, &cd);
  model.addNode(root, QStringLiteral("Symbols"), 21, nullptr);
  TObjectFilterModel filter;
  filter.setSourceModel(&model);
  // Reads the rows through the filter's own indexes, so the lists hold what a view on the filter
  // would show, in its order.
  auto shown = [&filter](const QModelIndex& parent) {
    QStringList texts;
    for (int r = 0; r < filter.rowCount(parent); ++r) texts << filter.index(r, 0, parent).data().toString();
    return texts;
  };
  const QModelIndex froot = filter.index(0, 0);
  EXPECT_EQ(shown(froot), (QStringList{"Labels", "Symbols"}));
  filter.setFilterText(QStringLiteral("ab"));
  // "Figure" does not contain "ab"; it stays because something below it does. Indexes are fetched
  // anew after each change of the filter, since rows may have come or gone.
  EXPECT_EQ(shown({}), QStringList{"Figure"});
  EXPECT_EQ(shown(filter.index(0, 0)), QStringList{"Labels"});
  // "Labels" itself contains "ab", yet the "cd" label is hidden: a matching parent does not bring
  // its children along. Case is ignored, so "ab" finds "< AB >".
  EXPECT_EQ(shown(filter.index(0, 0, filter.index(0, 0))), QStringList{objectNodeText(ab)});
  filter.setFilterText(QStringLiteral("SYMB"));
  EXPECT_EQ(shown(filter.index(0, 0)), QStringList{"Symbols"});
  filter.setFilterText(QStringLiteral("nothing like it"));
  // With no match anywhere no ancestor is kept either, and even the root disappears.
  EXPECT_EQ(filter.rowCount(), 0);
  filter.setFilterText(QString());
  EXPECT_EQ(shown(filter.index(0, 0)), (QStringList{"Labels", "Symbols"}));
}
