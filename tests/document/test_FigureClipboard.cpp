// The figure's clipboard: pasting adds copies and replaces nothing, the clipboard's copies stay
// as they were copied, every paste lands where it is asked to (ternary positions included);
// copies as other windows and programs see them; rows of numbers pasted as symbols or a line.
#include <gtest/gtest.h>

#include "document/ClipboardObjects.h"
#include "document/ClipboardTable.h"
#include "document/GFigure.h"
#include "document/fig/FigWriter.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "support/ScriptedMessages.h"
#include "support/FigureBuilders.h"

namespace {

// Checks the figure's clipboard by building small objects, copying and pasting them, and comparing
// the bytes the FIG writer gives for them with recordsOf. Inside one figure the path runs from
// addToClipboard over setClipboardPosition to clipboardToDrawList. Copies for other programs go
// through TClipboardObjects to bytes, which readClipboardObjects turns into items of a scratch
// figure and pasteItemsOf then moves over. Rows of numbers are parsed into a table first and
// become symbols or one line. Item, vertex and label piece numbers used here start at 1, so
// getItem(getItemCount()) is the item added last.
QByteArray recordsOf(TGFigure& fig, const TGDraw& object) { return TFigWriter(fig).objectToBytes(object); }

std::unique_ptr<TGLine> lineOf(std::initializer_list<std::pair<double, double>> vertices) {
  return storedLine(QStringLiteral("liquidus"), vertices);
}

// Gives the copy tests an object with a nested part: if a copy shared its error bars with the
// source, editing one side would change the records of the other.
std::unique_ptr<TGSymbol> symbolWithErrorBars() {
  auto s = std::make_unique<TGSymbol>();
  s->setXY(0.4, 0.6);
  s->setStored(true);
  TGError bars;
  bars.setType(TGError::typePolygon);
  bars.setSymmetric(0.05, 0.02);
  s->setErrorBars(&bars);
  return s;
}

// The two pieces differ in text, level and colour, so a copy that lost or shared the settings of a
// single piece gives different records.
std::unique_ptr<TGLabel> richLabel() {
  auto l = std::make_unique<TGLabel>();
  l->setXY(0.5, 0.5);
  l->setStored(true);
  l->setPieceText(1, QStringLiteral("SiO"));
  l->setPieceText(2, QStringLiteral("2"));
  l->setPieceLevel(2, -1);
  l->setPieceColor(2, clRed);
  return l;
}

// A ternary figure over the whole triangle, laid out at 100 %.
void makeTernary(TGFigure& fig) {
  TGTernFrame tern;
  tern.setStored(false);
  fig.setTernFrame(&tern);
  // Both axes run from 0 to 1 so that the frame covers all ternary positions; the z limits are
  // read back and passed in again, which leaves them as they are.
  fig.getFrame()->setLimits(0, 1, 0, 1, fig.getFrame()->getZMin(), fig.getFrame()->getZMax());
  // The order is left, right, bottom, top: the frame is 900 pixels wide and 650 high, with y
  // growing downwards.
  fig.setFrameRect(110, 1010, 760, 110);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The clipboard list

TEST(FigureClipboard, PasteOnlyAddsAndEachPasteLandsWhereAsked) {
  TGFigure fig;
  auto original = lineOf({{0.1, 0.1}, {0.3, 0.2}, {0.2, 0.5}});
  fig.addItem(original.get());
  TGDraw* inFigure = fig.getItem(1);
  // Taken before the first paste, so that the comparison further down notices a change to any
  // field the writer puts out, not just to the coordinates.
  const QByteArray before = recordsOf(fig, *inFigure);
  fig.addToClipboard(inFigure);

  fig.setClipboardPosition(0.5, 0.5);
  fig.clipboardToDrawList();
  fig.setClipboardPosition(0.7, 0.4);
  fig.clipboardToDrawList();
  ASSERT_EQ(fig.getItemCount(), 3);
  EXPECT_EQ(fig.getItem(1), inFigure);
  EXPECT_EQ(recordsOf(fig, *inFigure), before) << "the original is not moved";
  EXPECT_EQ(fig.getHistory().undoName(), QStringLiteral("Paste"));
  const struct {
    int item;
    double x[3], y[3];
  } expected[] = {{2, {0.5, 0.7, 0.6}, {0.5, 0.6, 0.9}}, {3, {0.7, 0.9, 0.8}, {0.4, 0.5, 0.8}}};
  for (const auto& e : expected) {
    const auto* pasted = static_cast<const TGLine*>(fig.getItem(e.item));
    ASSERT_EQ(pasted->getPointCount(), 3);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(pasted->getPoint(k + 1)->getX(), e.x[k], 1e-12) << e.item << " " << k;
      EXPECT_NEAR(pasted->getPoint(k + 1)->getY(), e.y[k], 1e-12) << e.item << " " << k;
    }
    EXPECT_EQ(pasted->getMother(), &fig);
  }
  // Undo takes back the last paste only.
  ASSERT_TRUE(fig.undo());
  // Two pastes had made three items, so one undo leaves two. The clipboard still holds its one
  // copy, since undoing a paste does not touch the list it came from.
  EXPECT_EQ(fig.getItemCount(), 2);
  EXPECT_EQ(fig.getClipboard().count(), 1);
}

TEST(FigureClipboard, EditingThePastedObjectOrTheOriginalLeavesTheClipboardCopy) {
  struct Case {
    const char* what;
    // The lambdas below capture nothing, so they convert to plain function pointers. That
    // conversion needs the exact return type, which is why each one wraps its result in a
    // unique_ptr to TGDraw.
    std::unique_ptr<TGDraw> (*make)();
    void (*edit)(TGDraw&);
  };
  const Case cases[] = {
      {"line", [] { return std::unique_ptr<TGDraw>(lineOf({{0.1, 0.2}, {0.3, 0.4}})); },
       [](TGDraw& d) {
         auto& line = static_cast<TGLine&>(d);
         line.getPoint(1)->setXY(0.9, 0.9);
         // The added vertex changes the length of the line's list, which a copy sharing that list
         // with its source would show as well as the moved first vertex.
         TGPoint extra;
         extra.setStored(true);
         line.addPoint(&extra);
         line.setName(QStringLiteral("edited"));
       }},
      {"error bars", [] { return std::unique_ptr<TGDraw>(symbolWithErrorBars()); },
       [](TGDraw& d) {
         auto& s = static_cast<TGSymbol&>(d);
         s.getErrorBars()->setCornerX(TGError::TopLeft, -0.3);
         s.getErrorBars()->setType(TGError::typePlus);
       }},
      {"rich label", [] { return std::unique_ptr<TGDraw>(richLabel()); },
       [](TGDraw& d) {
         auto& l = static_cast<TGLabel&>(d);
         l.setPieceText(1, QStringLiteral("Al"));
         l.setPieceLevel(2, 1);
         l.setPieceColor(2, clBlue);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGFigure fig;
    const std::unique_ptr<TGDraw> made = c.make();
    fig.addItem(made.get());
    TGDraw* original = fig.getItem(1);
    fig.addToClipboard(original);
    // The bytes of the clipboard's copy are the yardstick for the rest of the pass; they must be
    // taken before either edit runs.
    const QByteArray copied = recordsOf(fig, *fig.getClipboard().get(0));
    ASSERT_EQ(copied, recordsOf(fig, *original));

    // The original is edited between copying and pasting: a clipboard that only pointed at it
    // would now paste the edited object.
    c.edit(*original);
    // No clipboard position has been set in this figure, and the paste is expected with the same
    // records as the copy, its coordinates included.
    fig.clipboardToDrawList();
    ASSERT_EQ(fig.getItemCount(), 2);
    EXPECT_EQ(recordsOf(fig, *fig.getItem(2)), copied) << "the paste is the copy, not the edited original";
    // The same edit now hits the pasted object. The clipboard's copy is compared again, and a
    // second paste as well, so a paste that handed out the clipboard's own object would fail here.
    c.edit(*fig.getItem(2));
    EXPECT_EQ(recordsOf(fig, *fig.getClipboard().get(0)), copied);
    fig.clipboardToDrawList();
    EXPECT_EQ(recordsOf(fig, *fig.getItem(3)), copied);
  }
}

TEST(FigureClipboard, APastedTernaryPositionTakesTheComponentsOfItsNewPlace) {
  TGFigure fig;
  makeTernary(fig);
  const double a = 0.2, b = 0.5, c = 0.3;
  TGSymbol s;
  s.setTernaryCoordinates(true);
  s.setABC(a, b, c);
  s.setStored(true);
  fig.addItem(&s);
  fig.addToClipboard(fig.getItem(1));

  struct Case {
    double X, Y;
    bool inside;
  } const cases[] = {
      {::xyFromTernary(1, 0.6, 0.2, 0.2), ::xyFromTernary(2, 0.6, 0.2, 0.2), true},
      {0.02, 0.9, false},
  };
  for (const Case& k : cases) {
    fig.setClipboardPosition(k.X, k.Y);
    fig.clipboardToDrawList();
    auto* pasted = static_cast<TGSymbol*>(fig.getItem(fig.getItemCount()));
    // The figure places ternary points by their components before it draws.
    fig.computeAllPixels();
    // The pixel pass above matters for these checks: a paste that had moved x and y but kept the
    // components 0.2, 0.5, 0.3 would be put back on the copied symbol's place by it.
    EXPECT_EQ(pasted->hasTernaryCoordinates(), k.inside);
    EXPECT_NEAR(pasted->getX(), k.X, 1e-12);
    EXPECT_NEAR(pasted->getY(), k.Y, 1e-12);
    if (k.inside) {
      EXPECT_NEAR(pasted->getXA(), 0.6, 1e-12);
    }
  }
  // The copied symbol stays where it was.
  fig.computeAllPixels();
  auto* first = static_cast<TGSymbol*>(fig.getItem(1));
  EXPECT_NEAR(first->getX(), ::xyFromTernary(1, a, b, c), 1e-12);

  // A line's vertices likewise, after the shift: the first lands on the place, the others keep
  // their distance; one shifted out of the triangle loses its components.
  TGLine line;
  line.setStored(true);
  TGPoint v;
  v.setStored(true);
  v.setTernaryCoordinates(true);
  v.setABC(0.2, 0.4, 0.4);
  line.addPoint(&v);
  v.setABC(0.1, 0.1, 0.8);
  line.addPoint(&v);
  // The distance between the two vertices before the move, in x and y, which the placing has to
  // preserve.
  const double dX = ::xyFromTernary(1, 0.1, 0.1, 0.8) - ::xyFromTernary(1, 0.2, 0.4, 0.4);
  const double dY = ::xyFromTernary(2, 0.1, 0.1, 0.8) - ::xyFromTernary(2, 0.2, 0.4, 0.4);
  const double X = ::xyFromTernary(1, 0.3, 0.1, 0.6), Y = ::xyFromTernary(2, 0.3, 0.1, 0.6);
  // The first vertex goes from (0.2, 0.4, 0.4) to (0.3, 0.1, 0.6), a change of (+0.1, -0.3, +0.2).
  // The same shift takes the second from (0.1, 0.1, 0.8) to (0.2, -0.2, 1.0), and the negative
  // component puts it outside.
  fig.placeObjectAt(line, X, Y);
  EXPECT_TRUE(line.getPoint(1)->hasTernaryCoordinates());
  EXPECT_NEAR(line.getPoint(1)->getXA(), 0.3, 1e-12);
  EXPECT_FALSE(line.getPoint(2)->hasTernaryCoordinates()) << "shifted out of the triangle";
  EXPECT_NEAR(line.getPoint(2)->getX(), X + dX, 1e-12);
  EXPECT_NEAR(line.getPoint(2)->getY(), Y + dY, 1e-12);
}

// ---------------------------------------------------------------------------------------------
// Copies for other windows and programs

TEST(FigureClipboard, CopiesOfferObjectsAndTextWrittenOnlyWhenAsked) {
  TGFigure fig;
  makeTernary(fig);
  TGSymbol plain;
  plain.setXY(0.25, 0.5);
  TGSymbol ternary;
  ternary.setTernaryCoordinates(true);
  ternary.setABC(0.2, 0.3, 0.5);
  TGLabel label;
  label.setText(QStringLiteral("L + }2{Al{2O{3"));
  TGBmp bitmap;
  const QString picture = QStringLiteral(PLEXA_TEST_DATA "/bmp_100x50_orange.bmp");
  bitmap.setFileName(picture);
  // The reader takes a bitmap's transparent colour as fixed: so is this one's.
  bitmap.setTransparentColor(0x00FF8000);
  const auto line = lineOf({{0.1, 0.2}, {1.5, -2}});
  // The expected text depends on the kind of object: x and y, or three components, parted by tabs;
  // one row for each vertex of a line; a label's text with its markup untouched; a bitmap's file
  // name.
  const struct {
    const TGDraw* object;
    QString text;
  } cases[] = {
      {&plain, "0.25\t0.5\n"},
      {&ternary, "0.2\t0.3\t0.5\n"},
      {line.get(), "0.1\t0.2\n1.5\t-2\n"},
      {&label, "L + }2{Al{2O{3\n"},
      {&bitmap, picture + "\n"},
  };
  for (const auto& c : cases) {
    const_cast<TGDraw*>(c.object)->setStored(true);
    TClipboardObjects copy(fig, {c.object}, 4242);
    // The counter shows that building the copy and listing its formats write nothing; the first
    // request for text brings it to 1.
    EXPECT_EQ(copy.writtenForms(), 0);
    EXPECT_EQ(copy.formats(), (QStringList{"application/x-plexa-objects", "text/plain"}));
    EXPECT_EQ(QString::fromUtf8(copy.data(QStringLiteral("text/plain"))), c.text);
    EXPECT_EQ(copy.writtenForms(), 1);
    const QByteArray objects = copy.data(QStringLiteral("application/x-plexa-objects"));
    EXPECT_TRUE(objects.startsWith("PLEXA-OBJECTS 1 4242\r\n")) << objects.left(40).toStdString();
    EXPECT_EQ(clipboardCopyNumber(objects), 4242u);
    EXPECT_TRUE(copy.data(QStringLiteral("image/png")).isEmpty());

    // Read back by the FIG reader, the records are the copied object's.
    TMessageScope msgs;
    // The scratch figure is not made ternary, yet the ternary symbol must come back with the same
    // records, so its components travel in the record and not in the frame.
    TGFigure scratch;
    readClipboardObjects(objects, scratch);
    EXPECT_EQ(msgs->count(), 0);
    ASSERT_EQ(scratch.getItemCount(), 1) << c.text.toStdString();
    EXPECT_EQ(recordsOf(scratch, *scratch.getItem(1)).toStdString(), recordsOf(fig, *c.object).toStdString());
  }
}

TEST(FigureClipboard, TheCopyNumberIsReadFromAWellFormedHeaderOnly) {
  // A header counts with a CR LF, a bare LF or the end of the data behind the number.
  // 18446744073709551615 is the largest value of 64 bits; a larger number gives no value instead
  // of wrapping round, as do a 2 in place of the 1, missing digits and trailing letters.
  const struct {
    const char* data;
    std::optional<quint64> number;
  } cases[] = {
      {"PLEXA-OBJECTS 1 17\r\n120EXP", 17},
      {"PLEXA-OBJECTS 1 18446744073709551615\n", 18446744073709551615ull},
      {"PLEXA-OBJECTS 1 9", 9},
      {"PLEXA-OBJECTS 2 17\r\n", std::nullopt},
      {"PLEXA-OBJECTS 1 \r\n", std::nullopt},
      {"PLEXA-OBJECTS 1 17x\r\n", std::nullopt},
      {"PLEXA-OBJECTS 1 99999999999999999999\r\n", std::nullopt},
      {"300COL   0   0   0", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(clipboardCopyNumber(QByteArray(c.data)), c.number) << c.data;
}

TEST(FigureClipboard, MalformedObjectsMeetTheReadersChecksAndTheFigureGainsOnlyWhatWasRead) {
  TMessageScope msgs;
  TGFigure fig;
  TGSymbol kept;
  kept.setStored(true);
  fig.addItem(&kept);
  const QByteArray data =
      "PLEXA-OBJECTS 1 5\r\n"
      "220EXP   1  10 1.00000000000000E-0001 2.00000000000000E-0001\r\n"
      "220EXP   1  10 notanumber 2.0\r\n";
  TGFigure scratch;
  readClipboardObjects(data, scratch);
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_TRUE(msgs->last().text.contains(QStringLiteral("at line #3"))) << msgs->last().text.toStdString();
  EXPECT_EQ(fig.getItemCount(), 1);
  // Until this call the reading has touched only the scratch figure. The one record that was read
  // is added beside the kept symbol and moves from x = 0.1 to 0.5.
  fig.pasteItemsOf(scratch, 0.5, 0.5);
  EXPECT_EQ(fig.getItemCount(), 2);
  EXPECT_EQ(scratch.getItemCount(), 0) << "moved, not copied";
  EXPECT_NEAR(static_cast<TGSymbol*>(fig.getItem(2))->getX(), 0.5, 1e-12);
  EXPECT_EQ(fig.getHistory().undoName(), QStringLiteral("Paste"));
}

// ---------------------------------------------------------------------------------------------
// Rows of numbers

TEST(FigureClipboard, APastedBitmapReadsNewFilesThroughThePastingFiguresPictures) {
  TMessageScope msgs;
  TGFigure fig;
  {
    // The scratch figure lives in a block of its own so that it is destroyed before the bitmap is
    // used again; a bitmap still tied to its picture cache would then reach into a dead object.
    TGFigure scratch;
    readClipboardObjects("PLEXA-OBJECTS 1 9\r\n531BMP 1 1 0 0 255 0.5 0.1 0.2 " PLEXA_TEST_DATA
                         "/bmp_100x50_orange.bmp\r\n",
                         scratch);
    fig.pasteItemsOf(scratch, 0.5, 0.5);
  }  // the figure the clipboard was read into is gone
  ASSERT_EQ(fig.getItemCount(), 1);
  // Counted after the paste, so that the one extra entry below can come only from the file set
  // next.
  const int cached = fig.getPictureCache().count();
  static_cast<TGBmp*>(fig.getItem(1))->setFileName(QStringLiteral(PLEXA_TEST_DATA "/bmp_4x2_purple_corner.png"));
  EXPECT_TRUE(fig.getItem(1)->isVisible());
  EXPECT_EQ(fig.getPictureCache().count(), cached + 1);
}

TEST(FigureClipboard, RowsBecomeSymbolsOrOneLinePlacedByTheFigureKind) {
  // The row of names is dropped, which leaves two rows. The second has two numbers and therefore
  // no third value, so even a ternary figure has to place it by x and y.
  const TClipboardTable table = readClipboardTable(QStringLiteral("x\ty\tz\n0.2\t0.3\t0.5\n0.1\t0.6\n"));
  ASSERT_EQ(table.rows.size(), 2u);
  struct Case {
    bool ternaryFigure;
    bool firstByComponents;
  } const cases[] = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ternaryFigure ? "ternary" : "cartesian");
    TGFigure fig;
    if (c.ternaryFigure) makeTernary(fig);
    // The look passes on kind and colour. It is not marked as stored itself, yet the pasted
    // symbols have to be stored and visible.
    TGSymbol look;
    look.setKind(5);
    look.setColor(clRed);
    fig.pasteRowsAsSymbols(table, look);
    ASSERT_EQ(fig.getItemCount(), 2);
    auto* first = static_cast<TGSymbol*>(fig.getItem(1));
    auto* second = static_cast<TGSymbol*>(fig.getItem(2));
    EXPECT_EQ(first->hasTernaryCoordinates(), c.firstByComponents);
    if (c.firstByComponents) {
      EXPECT_NEAR(first->getX(), ::xyFromTernary(1, 0.2, 0.3, 0.5), 1e-12);
      // Values taken straight from the table are compared exactly, while positions computed from
      // components get a tolerance.
      EXPECT_EQ(first->getXC(), 0.5);
    } else {
      EXPECT_EQ(first->getX(), 0.2);
      EXPECT_EQ(first->getY(), 0.3);
    }
    EXPECT_FALSE(second->hasTernaryCoordinates());
    EXPECT_EQ(second->getX(), 0.1);
    EXPECT_EQ(second->getY(), 0.6);
    for (TGSymbol* s : {first, second}) {
      EXPECT_EQ(s->getKind(), 5);
      EXPECT_EQ(s->getColor(), clRed);
      EXPECT_TRUE(s->isStored() && s->isVisible());
    }
    // Both symbols came in by one call and form one step, however many rows the table has.
    EXPECT_EQ(fig.getHistory().undoCount(), 1);

    TGLine lineLook;
    lineLook.setName(QStringLiteral("pasted"));
    lineLook.setColor(clBlue);
    fig.pasteRowsAsLine(table, lineLook);
    ASSERT_EQ(fig.getItemCount(), 3);
    const auto* line = static_cast<const TGLine*>(fig.getItem(3));
    EXPECT_EQ(line->getName(), QStringLiteral("pasted"));
    EXPECT_EQ(line->getColor(), clBlue);
    EXPECT_TRUE(line->isStored() && line->isVisible());
    ASSERT_EQ(line->getPointCount(), 2);
    EXPECT_EQ(line->getPoint(1)->hasTernaryCoordinates(), c.firstByComponents);
    EXPECT_TRUE(line->getPoint(2)->isStored());
    EXPECT_EQ(line->getPoint(2)->getX(), 0.1);
    // Takes away the line and leaves the two symbols, whose paste is a step of its own.
    ASSERT_TRUE(fig.undo());
    EXPECT_EQ(fig.getItemCount(), 2) << "the line was one step";
  }
}

TEST(FigureClipboard, AHundredThousandRowsAreOnePasteAndOneUndo) {
  TClipboardTable table;
  table.rows.resize(100000);
  // The x values differ from row to row and the third value is absent, so the rows are plain x and
  // y pairs.
  for (std::size_t i = 0; i < table.rows.size(); ++i) table.rows[i] = {double(i), 1.0, std::nullopt};
  TGFigure fig;
  fig.pasteRowsAsSymbols(table, TGSymbol());
  EXPECT_EQ(fig.getItemCount(), 100000);
  EXPECT_EQ(fig.getHistory().undoCount(), 1);
  ASSERT_TRUE(fig.undo());
  EXPECT_EQ(fig.getItemCount(), 0);
  // Redo has to bring back the whole block at once, as the single undo removed it.
  ASSERT_TRUE(fig.redo());
  EXPECT_EQ(fig.getItemCount(), 100000);
}
