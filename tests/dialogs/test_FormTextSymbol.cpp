// The character picker: which character each cell holds, the font list, the selection it
// answers, the cell sizes as the window grows, and the keys and clicks that end it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "dialogs/form_TextSymbol.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"

namespace {

// Exercises a grid of 28 columns by 8 rows in which a cell stands for the code 32 + column + 28 x
// row, so it spans 32 to 255. The static cellText gives a cell's character, the table items must
// show the same text, and getSymbol answers the current cell. The tests set the current cell or
// the font directly and read the result back; the last one runs the dialog modally, with the
// closing action scheduled beforehand.
QTableWidget* grid(const TFormTextSymbol& d) { return namedControl<QTableWidget>(d, "DrawGridSymbols"); }

}  // namespace

TEST(FormTextSymbol, EachCellHoldsItsCodePageCharacter) {
  struct Case {
    int column, row;
    QString text;
  } const cases[] = {
      {0, 0, QStringLiteral(" ")},                  // 32
      {1, 1, QStringLiteral("=")},                  // 61
      {27, 0, QStringLiteral(";")},                 // 59
      {27, 2, QStringLiteral("s")},                 // 115
      {12, 3, QString::fromUtf8("\u20AC")},         // 128: the euro sign
      {13, 3, QString()},                           // 129: undefined
      {25, 3, QString()},                           // 141 (0x8D): undefined
      {11, 3, QString()},                           // 127: no printable character
      {9, 4, QString::fromUtf8("\u2122")},          // 153: trade mark
      {4, 5, QString::fromUtf8("\u00B0")},          // 176: degree
      {1, 5, QString::fromUtf8("\u00AD")},          // 173: the soft hyphen is a character too
      {27, 7, QString::fromUtf8("\u00FF")},         // 255
  };
  TFormTextSymbol d;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(32 + c.column + 28 * c.row));
    // cellText takes the column first, whereas QTableWidget's item takes the row first. Swapping
    // them would silently test another cell.
    EXPECT_EQ(TFormTextSymbol::cellText(c.column, c.row), c.text);
    ASSERT_NE(grid(d)->item(c.row, c.column), nullptr);
    EXPECT_EQ(grid(d)->item(c.row, c.column)->text(), c.text);
  }
  EXPECT_EQ(grid(d)->columnCount(), 28);
  EXPECT_EQ(grid(d)->rowCount(), 8);
  // Positions outside the grid give an empty text and do not run on into the next row: column 28
  // of row 0 would otherwise compute to 60, the "<" sign.
  EXPECT_EQ(TFormTextSymbol::cellText(28, 0), QString());
  EXPECT_EQ(TFormTextSymbol::cellText(0, 8), QString());
  int empty = 0;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 28; ++c) empty += TFormTextSymbol::cellText(c, r).isEmpty();
  EXPECT_EQ(empty, 6);  // 127 and the five undefined codes
}

TEST(FormTextSymbol, TheFontIsPreselectedAndTheSelectedCellAnswered) {
  TFormTextSymbol d;
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Text Symbols"));
  EXPECT_EQ(namedControl<QPushButton>(d, "OKBtn")->text(), QStringLiteral("Insert"));
  EXPECT_EQ(d.getSymbol(), QString());
  // The name is trimmed, and a font that is not installed is still accepted and listed, so a
  // document's font name survives on a machine without it.
  d.setFontName(QStringLiteral("  No Such Font Anywhere "));
  EXPECT_EQ(d.getFontName(), QStringLiteral("No Such Font Anywhere"));
  auto* fonts = namedControl<QComboBox>(d, "ComboBoxFontName");
  const int count = fonts->count();
  d.setFontName(QStringLiteral("No Such Font Anywhere"));
  EXPECT_EQ(fonts->count(), count);  // listed once
  EXPECT_EQ(grid(d)->font().family(), QStringLiteral("No Such Font Anywhere"));
  grid(d)->setCurrentCell(1, 1);
  EXPECT_EQ(d.getSymbol(), QStringLiteral("="));
  // setCurrentCell takes row, then column: 32 + 13 + 3 x 28 = 129, an undefined code, so there is
  // nothing to insert.
  grid(d)->setCurrentCell(3, 13);
  EXPECT_EQ(d.getSymbol(), QString());
}

TEST(FormTextSymbol, CellsGrowWithTheWindowAndNeverShrinkBelow28) {
  TFormTextSymbol d;
  d.show();
  struct Case {
    QSize window;
  } const cases[] = {{{280, 240}}, {{1400, 700}}, {{2000, 900}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window.width());
    d.resize(c.window);
    // Lets pending layout and resize events run, so that the viewport is measured at its new size.
    QCoreApplication::processEvents();
    const QSize inside = grid(d)->viewport()->size();
    // Cells grow only when 28 columns of 28 pixels, 784 in all, leave room to spare. A viewport
    // 1372 wide gives 1372 / 28 - 1 = 48, and the pixel less keeps the total of 1344 inside it.
    // The rows follow the same rule from 224 pixels on.
    const int w = 28 * 28 < inside.width() ? inside.width() / 28 - 1 : 28;
    const int h = 8 * 28 < inside.height() ? inside.height() / 8 - 1 : 28;
    EXPECT_EQ(grid(d)->columnWidth(0), w);
    EXPECT_EQ(grid(d)->columnWidth(27), w);
    EXPECT_EQ(grid(d)->rowHeight(7), h);
    // The characters scale with the column width, not the row height: 14 pixels in the smallest
    // cell of 28.
    EXPECT_EQ(grid(d)->font().pixelSize(), w / 2);
  }
  EXPECT_GE(d.minimumSize().width(), 280);
  EXPECT_GE(d.minimumSize().height(), 240);
}

TEST(FormTextSymbol, InsertEnterAndADoubleClickEndItWithOK) {
  TMessageScope msgs;
  const std::function<void(TFormTextSymbol&)> ways[] = {
      [](TFormTextSymbol& d) { QTest::mouseClick(namedControl<QPushButton>(d, "OKBtn"), Qt::LeftButton); },
      [](TFormTextSymbol& d) { QTest::keyClick(grid(d), Qt::Key_Return); },
      [](TFormTextSymbol& d) {
        QTableWidget* g = grid(d);
        // visualItemRect answers in viewport coordinates, so the clicks go to the viewport and not
        // to the table.
        const QPoint at = g->visualItemRect(g->item(2, 5)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
      },
  };
  for (const auto& way : ways) {
    TFormTextSymbol d;
    d.setFontName(QStringLiteral("Symbol"));
    grid(d)->setCurrentCell(2, 5);
    // Has to be scheduled before exec(), which blocks until the dialog is closed.
    whenModal<TFormTextSymbol>(way);
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    // The font set above is Symbol, yet the answer is the plain character of the code.
    EXPECT_EQ(d.getSymbol(), QStringLiteral("]"));  // 32 + 5 + 2 x 28 = 93
  }
  TFormTextSymbol d;
  // The key is sent to the grid, so this also shows that the grid does not swallow Escape.
  whenModal<TFormTextSymbol>([](TFormTextSymbol& f) { QTest::keyClick(grid(f), Qt::Key_Escape); });
  EXPECT_EQ(d.exec(), QDialog::Rejected);
}
