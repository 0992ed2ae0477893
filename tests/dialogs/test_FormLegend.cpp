// The legend dialog worked by its control names: a legend through the dialog and back unchanged,
// Cancel, the grid (rows, raw texts, symbols drawn at zoom 1), selecting rows with the mouse and
// the arrow keys, Modify and Return, a row's symbol from the symbol dialog, the two fonts, the
// check boxes, and rows made alike that stay rows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <functional>

#include "dialogs/DialogSeams.h"
#include "dialogs/form_legend.h"
#include "document/GFigure.h"
#include "objects/GLegend.h"
#include "platform/RecordingCanvas.h"
#include "support/DialogFixture.h"
#include "support/ModalDialogs.h"
#include "support/SameLabel.h"

namespace {

// Everything the figure shows and keeps of a legend: the title, the flags and every row.
void expectSameLegend(const TGLegend& got, const TGLegend& want) {
  {
    // The braces end this trace with the title check. Without them "title" would also label a
    // failure in the flags or the rows below.
    SCOPED_TRACE("title");
    expectSameLabel(*got.getTitleLabel(), *want.getTitleLabel());
  }
  EXPECT_EQ(got.isShowTitle(), want.isShowTitle());
  EXPECT_EQ(got.isShowBorder(), want.isShowBorder());
  EXPECT_EQ(got.getPlacement(), want.getPlacement());
  // An ASSERT leaves this helper when the counts differ, so the loop never asks `got` for a row it
  // does not have. It ends only the helper: the calling test goes on, and ASSERT needs the helper
  // to return void.
  ASSERT_EQ(got.getItemCount(), want.getItemCount());
  for (int i = 1; i <= want.getItemCount(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(got.getItem(i)->getRank(), want.getItem(i)->getRank());
    expectSameLabel(*got.getItemLabel(i), *want.getItemLabel(i));
    const TGSymbol* a = got.getItemSymbol(i);
    const TGSymbol* b = want.getItemSymbol(i);
    EXPECT_EQ(a->getKind(), b->getKind());
    EXPECT_EQ(a->getColor(), b->getColor());
    EXPECT_EQ(a->getSize(), b->getSize());
    EXPECT_EQ(a->isVisible(), b->isVisible());
  }
}

// Two rows, the second's label in another font so that both can have one look.
void addRows(TGLegend& legend) {
  // Row 1 of every test that uses these rows: symbol kind 2 in blue, text "L". Later checks count
  // on these values, as when kind 2 is expected after a cancelled symbol dialog.
  legend.addItem(2, 10, clBlue, QStringLiteral("L"));
  TGSymbol symbol;
  symbol.setKind(3);
  symbol.setColor(clRed);
  TGLabel label;
  // The second label starts from the legend's reference label, so only what is set below is meant
  // to set it apart. Size 14 is also what tells the two rows' fonts apart when the font dialog is
  // asked.
  label.assign(legend.getReferenceLabel());
  label.setText(QStringLiteral("Fe{3}C + }2{"));
  label.setFontSize(14);
  // Both arguments are locals that end with this function while the tests read the row later, so
  // the legend must not hold on to these pointers.
  legend.addItemFrom(&symbol, &label);
}

struct LegendFixture : TDialogFixture<TFormLegend> {
  TGLegend legend;

  // Adds the rows but does not give the legend to the dialog. A test can therefore look at the
  // dialog before any legend has been set, or change the legend first.
  LegendFixture() { addRows(legend); }

  QTableWidget* grid() { return control<QTableWidget>("DrawGridMain"); }
  QString cell(int row, int column) { return grid()->item(row, column)->text(); }
  // Row and column count from 0, as in the table, while legend items count from 1: clickCell(1,
  // ...) selects item 2. The cell must be laid out, so call open() first.
  void clickCell(int row, int column) {
    const QRect r = grid()->visualRect(grid()->model()->index(row, column));
    // visualRect answers in the viewport's coordinates, and an item view takes its mouse events
    // there, so the click goes to the viewport and not to the table itself.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, r.center());
  }
  // The legend as the dialog holds it now. It is const, so a test can read the effect of an edit
  // here but has to make the edit through the controls.
  const TGLegend& working() { return *dialog.getLegend(); }
  void open() {
    dialog.setLegend(&legend);
    dialog.show();
  }
};

// `styles` is a set of flags in an int, so 0 means plain and several styles can be joined with a
// bitwise or.
TGFont fontOf(const char* name, int size, int styles, TColor colour) {
  TGFont f;
  f.setName(QString::fromLatin1(name));
  f.setSize(size);
  f.setStyles(styles);
  f.setColor(colour);
  return f;
}

}  // namespace

TEST_F(LegendFixture, ShowsTheDescribedControlsAndOneTableRowALegendRow) {
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Legend"));
  EXPECT_EQ(control<QLabel>("LabelTitle")->text(), QStringLiteral("Legend Title"));
  EXPECT_EQ(control<QLabel>("LabelItem")->text(), QStringLiteral("Selected Item :"));
  EXPECT_EQ(text("EditTitle"), QStringLiteral("Legend"));
  const struct {
    const char* name;
    const char* caption;
  } buttons[] = {{"ButtonTitleFont", "Font"}, {"ButtonModifyItem", "Modify"}, {"ButtonItemFont", "Font for All Items"}};
  for (const auto& b : buttons) EXPECT_EQ(control<QPushButton>(b.name)->text(), QLatin1String(b.caption));
  EXPECT_EQ(control<QCheckBox>("CheckBoxShowTitle")->text(), QStringLiteral("Show Title"));
  EXPECT_EQ(control<QCheckBox>("CheckBoxShowBorder")->text(), QStringLiteral("Show Border"));
  // OK being the default button is why Return in the item field needs a test of its own: by Qt's
  // usual handling the key would press OK and close the dialog.
  EXPECT_TRUE(control<QPushButton>("OKBtn")->isDefault());
  QHeaderView* header = grid()->horizontalHeader();
  ASSERT_EQ(grid()->columnCount(), 3);
  const char* const titles[] = {"#", "Symbol", "Text"};
  const int widths[] = {50, 100, 400};
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(grid()->horizontalHeaderItem(c)->text(), QLatin1String(titles[c]));
    EXPECT_EQ(grid()->columnWidth(c), widths[c]);
    EXPECT_EQ(header->sectionResizeMode(c), QHeaderView::Interactive);
  }
  EXPECT_EQ(header->font().family(), QStringLiteral("Arial"));
  EXPECT_EQ(header->font().pointSize(), 9);
  EXPECT_TRUE(header->font().bold());

  // Until here the dialog has had no legend, so the title "Legend" checked above is the field's
  // starting text. The changes below come before setLegend, so that the title, the flags and a
  // third row all have to be read from the legend.
  legend.addItem(5, 10, clBlack, QStringLiteral("gas"));
  legend.getTitleLabel()->setText(QStringLiteral("Phases"));
  legend.setShowBorder(false);
  dialog.setLegend(&legend);
  ASSERT_EQ(grid()->rowCount(), 3);
  // The number column counts from 1 while the table's rows count from 0: the three rows show "1",
  // "2" and "3".
  for (int r = 0; r < 3; ++r) EXPECT_EQ(cell(r, TFormLegend::kNumberColumn), QString::number(r + 1));
  // The texts as stored: the markup shows.
  EXPECT_EQ(cell(1, TFormLegend::kTextColumn), QStringLiteral("Fe{3}C + }2{"));
  EXPECT_EQ(text("EditTitle"), QStringLiteral("Phases"));
  EXPECT_TRUE(control<QCheckBox>("CheckBoxShowTitle")->isChecked());
  EXPECT_FALSE(control<QCheckBox>("CheckBoxShowBorder")->isChecked());

  // Without a legend: one empty row, nothing else changes.
  TFormLegend empty;
  // A fresh dialog is needed here. The fixture's already shows "Phases", so it could not prove
  // that the title field keeps its starting text.
  empty.setLegend(nullptr);
  EXPECT_EQ(empty.findChild<QTableWidget*>("DrawGridMain")->rowCount(), 1);
  EXPECT_EQ(empty.findChild<QLineEdit*>("EditTitle")->text(), QStringLiteral("Legend"));
}

// OK without an edit hands back the legend it was given; Cancel hands back nothing and the
// legend given is never touched.
TEST(FormLegend, OkWithoutAnEditHandsBackAnEqualLegendAndCancelNothing) {
  // A plain TEST has no fixture to provide these scopes. They are declared before the dialogs run
  // so that they cover every case in the loop.
  TMessageScope msgs;
  TPickerScope pickers;
  struct Case {
    const char* what;
    std::function<void(TGLegend&)> make;
  };
  const Case cases[] = {
      {"two rows", [](TGLegend& l) { addRows(l); }},
      {"no rows, nothing shown",
       [](TGLegend& l) {
         l.setShowTitle(false);
         l.setShowBorder(false);
       }},
      {"rows alike",
       [](TGLegend& l) {
         addRows(l);
         // With size 9, kind 2 and blue the second row takes on the look of the first; only the
         // texts still differ. OK must hand back two rows all the same.
         l.getItemLabel(2)->setFontSize(9);
         l.getItemSymbol(2)->setKind(2);
         l.getItemSymbol(2)->setColor(clBlue);
       }},
      {"a rich title",
       [](TGLegend& l) {
         addRows(l);
         TGLabel title;
         // Two pieces that differ in font, size, colour and style. An untouched title has to come
         // back with its pieces, which plain text from the field could not carry.
         setPieces(title, {{"Fe", 0, "Arial", 12, clBlack, 0}, {"3", -1, "Impact", 9, clRed, fsBold}});
         l.setTitleLabel(&title);
       }},
      {"a title that keeps its quotes",
       [](TGLegend& l) {
         addRows(l);
         // setText takes off one pair of quotes: two pairs go in and one stays in the stored text.
         // If OK simply passed the shown title through setText again, the last pair would be lost
         // too and the title would read Liquidus.
         l.getTitleLabel()->setText(QStringLiteral("\"\"Liquidus\"\""));
         ASSERT_EQ(l.getTitleLabel()->getText(), QStringLiteral("\"Liquidus\""));
       }},
      {"placed at the right", [](TGLegend& l) { addRows(l); l.setPlacement(4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGLegend given;
    c.make(given);
    // A copy taken before the dialog runs, since comparing `given` with itself after Cancel would
    // prove nothing. Placement is set on its own, so the comparison does not depend on assign
    // carrying it over.
    TGLegend before;
    before.assign(&given);
    before.setPlacement(given.getPlacement());
    // The work has to be in place before the call below, because editLegendDialog returns only
    // once its dialog has been closed.
    TModalWork<TFormLegend> work([](TFormLegend& d) { clickButton(d, "OKBtn"); });
    const std::unique_ptr<TGLegend> answer = editLegendDialog(nullptr, given);
    EXPECT_TRUE(work.ran());
    ASSERT_NE(answer, nullptr);
    // The dialog never places the legend: the caller's keeps its placement.
    answer->setPlacement(given.getPlacement());
    expectSameLegend(*answer, given);
    EXPECT_TRUE(given.sameSettings(answer.get()));

    // Cancel has to drop two kinds of edit: the title, which waits for OK, and the border flag,
    // which the working legend takes at the click.
    TModalWork<TFormLegend> cancel([](TFormLegend& d) {
      auto* title = namedControl<QLineEdit>(d, "EditTitle");
      title->setText(QStringLiteral("gone"));
      namedControl<QCheckBox>(d, "CheckBoxShowBorder")->click();
      clickButton(d, "CancelBtn");
    });
    EXPECT_EQ(editLegendDialog(nullptr, given), nullptr);
    EXPECT_TRUE(cancel.ran());
    expectSameLegend(given, before);
  }
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(LegendFixture, ATitleTypedIsTakenAtOkAndTheCheckBoxesActAtOnce) {
  open();
  // The blanks at both ends are typed on purpose. The title read after OK is "Phases", without
  // them.
  type("EditTitle", QStringLiteral("  Phases  "));
  // Not before OK.
  EXPECT_EQ(legend.getTitleLabel()->getText(), QStringLiteral("Legend"));
  control<QCheckBox>("CheckBoxShowTitle")->click();
  EXPECT_FALSE(working().isShowTitle());
  // Clicked twice to see the flag go off and on again. The title flag is clicked once and must
  // still be off after OK.
  control<QCheckBox>("CheckBoxShowBorder")->click();
  EXPECT_FALSE(working().isShowBorder());
  control<QCheckBox>("CheckBoxShowBorder")->click();
  EXPECT_TRUE(working().isShowBorder());
  ok();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(working().getTitleLabel()->getText(), QStringLiteral("Phases"));
  EXPECT_FALSE(working().isShowTitle());
  EXPECT_EQ(working().getItemCount(), 2);
}

TEST_F(LegendFixture, SelectingARowFillsTheItemFieldAndModifyPutsItBack) {
  open();
  // Nothing selected: Modify does nothing.
  type("EditItem", QStringLiteral("nowhere"));
  // With no row selected the typed text has nowhere to go. Row 1 is checked because it is the
  // likely victim if "none" were taken for the first row.
  click("ButtonModifyItem");
  EXPECT_EQ(working().getItemLabel(1)->getText(), QStringLiteral("L"));

  clickCell(1, TFormLegend::kTextColumn);
  EXPECT_EQ(dialog.selectedItem(), working().getItem(2));
  EXPECT_EQ(text("EditItem"), QStringLiteral("Fe{3}C + }2{"));
  // The click has made row 2 current, so Up leads to row 1 and Down back again. The item field has
  // to follow the current row whether the mouse or a key moved it.
  QTest::keyClick(grid(), Qt::Key_Up);
  EXPECT_EQ(dialog.selectedItem(), working().getItem(1));
  EXPECT_EQ(text("EditItem"), QStringLiteral("L"));
  QTest::keyClick(grid(), Qt::Key_Down);
  EXPECT_EQ(text("EditItem"), QStringLiteral("Fe{3}C + }2{"));

  // Modify trims the blanks but leaves the markup, so both the label and the cell hold H{2}O as
  // typed.
  type("EditItem", QStringLiteral("  H{2}O  "));
  click("ButtonModifyItem");
  EXPECT_EQ(working().getItemLabel(2)->getText(), QStringLiteral("H{2}O"));
  EXPECT_EQ(cell(1, TFormLegend::kTextColumn), QStringLiteral("H{2}O"));

  // Return in the field is Modify, and the dialog stays open.
  QLineEdit* item = field("EditItem");
  // One pair of quotes is taken off on the way in, so both the label and the grid show gas.
  item->setText(QStringLiteral("\"gas\""));
  QTest::keyClick(item, Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(working().getItemLabel(2)->getText(), QStringLiteral("gas"));
  EXPECT_EQ(cell(1, TFormLegend::kTextColumn), QStringLiteral("gas"));
  ok();
  EXPECT_EQ(working().getItemLabel(1)->getText(), QStringLiteral("L"));
  EXPECT_EQ(working().getItemLabel(2)->getText(), QStringLiteral("gas"));
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(LegendFixture, TheSymbolCellOpensTheSymbolDialogForTheRowsSymbol) {
  open();
  // A click in another column asks nothing (an unscripted symbol dialog would fail the test).
  clickCell(0, TFormLegend::kTextColumn);
  clickCell(0, TFormLegend::kNumberColumn);
  EXPECT_EQ(pickers->symbol.askedCount(), 0);

  // The answer is a copy of the offered symbol with only kind and colour changed, as if the user
  // had picked those two in the symbol dialog.
  pickers->symbol.answerWith([](const TSymbolRequest& r) -> std::optional<TSymbolAnswer> {
    auto s = std::make_shared<TGSymbol>();
    s->assign(r.symbol.get());
    s->setKind(7);
    s->setColor(0x00FF00);
    return TSymbolAnswer{s};
  });
  clickCell(1, TFormLegend::kSymbolColumn);
  ASSERT_EQ(pickers->symbol.askedCount(), 1);
  const TSymbolRequest& asked = pickers->symbol.lastAsked();
  EXPECT_EQ(asked.request.caption, QStringLiteral("Select Symbol & Color"));
  EXPECT_TRUE(asked.request.symbolOnly);
  // Read after the answer was applied, yet still kind 3 while the row has 7: the request must hold
  // a symbol of its own, not the row's.
  EXPECT_EQ(asked.symbol->getKind(), 3);
  EXPECT_EQ(asked.symbol->getColor(), clRed);
  const TGLegendItem* row = working().getItem(2);
  EXPECT_EQ(row->getSymbol()->getKind(), 7);
  EXPECT_EQ(row->getSymbol()->getColor(), 0x00FF00u);
  // The picked symbol came from outside the legend. After the change the row's symbol must still
  // name its row as mother.
  EXPECT_EQ(row->getSymbol()->getMother(), row);
  EXPECT_EQ(text("EditItem"), QStringLiteral("Fe{3}C + }2{"));

  // Cancelled: the symbol stays. Space on a symbol cell opens the dialog too.
  pickers->symbol.cancel();
  grid()->setFocus();
  // Making the cell current must not open the symbol dialog by itself. The count goes from 1 to 2
  // with the Space key alone.
  grid()->setCurrentCell(0, TFormLegend::kSymbolColumn);
  QTest::keyClick(grid(), Qt::Key_Space);
  EXPECT_EQ(pickers->symbol.askedCount(), 2);
  EXPECT_EQ(pickers->symbol.lastAsked().symbol->getKind(), 2);
  EXPECT_EQ(working().getItemSymbol(1)->getKind(), 2);
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(LegendFixture, TheTitleFontAndOneFontForAllRows) {
  open();
  pickers->font.answer(fontOf("Arial", 14, fsBold, clRed));
  click("ButtonTitleFont");
  // The legend's title was never changed in this test, so Impact 12, underlined and black, is the
  // font a new legend gives its title.
  const TGFont asked = pickers->font.lastAsked().font;
  EXPECT_EQ(asked.getName(), QStringLiteral("Impact"));
  EXPECT_EQ(asked.getSize(), 12);
  EXPECT_EQ(asked.getStyles(), int(fsUnderline));
  EXPECT_EQ(asked.getColor(), clBlack);
  const TGLabel* title = working().getTitleLabel();
  EXPECT_EQ(title->getFontName(), QStringLiteral("Arial"));
  EXPECT_EQ(title->getFontSize(), 14);
  EXPECT_EQ(title->getStyles(), int(fsBold));
  EXPECT_EQ(title->getColor(), clRed);
  EXPECT_EQ(title->getAlignment(), 1);  // the rest stays

  // No row selected: nothing is asked.
  click("ButtonItemFont");
  EXPECT_EQ(pickers->font.askedCount(), 1);

  // The selected row's font is offered; the answer goes to every row.
  clickCell(1, TFormLegend::kTextColumn);
  pickers->font.answer(fontOf("Times New Roman", 9, fsItalic, clBlue));
  click("ButtonItemFont");
  // 14 is the size of row 2, the selected one; had the dialog offered the first row's font, the
  // size would differ.
  EXPECT_EQ(pickers->font.lastAsked().font.getSize(), 14);
  for (int i = 1; i <= 2; ++i) {
    const TGLabel* label = working().getItemLabel(i);
    EXPECT_EQ(label->getFontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(label->getFontSize(), 9);
    EXPECT_EQ(label->getStyles(), int(fsItalic));
    EXPECT_EQ(label->getColor(), clBlue);
    EXPECT_EQ(label->getAlignment(), 0);
  }
  EXPECT_EQ(working().getItemLabel(2)->getText(), QStringLiteral("Fe{3}C + }2{"));
  // Cancelled: nothing changes.
  pickers->font.cancel();
  click("ButtonItemFont");
  EXPECT_EQ(working().getItemLabel(1)->getFontSize(), 9);
}

// One font for all rows and one symbol for both make the rows alike: they stay two rows through
// OK, the answer and the figure's setLegend.
TEST_F(LegendFixture, RowsMadeAlikeStayRowsThroughOkAndSetLegend) {
  open();
  clickCell(0, TFormLegend::kTextColumn);
  // Echoes the offered font, which is that of row 1, so pressing OK in the font dialog without a
  // change still gives row 2 the first row's font.
  pickers->font.answerWith([](const TFontRequest& r) { return r.font; });
  click("ButtonItemFont");
  pickers->symbol.answerWith([](const TSymbolRequest& r) -> std::optional<TSymbolAnswer> {
    auto s = std::make_shared<TGSymbol>();
    s->assign(r.symbol.get());
    s->setKind(2);
    s->setColor(clBlue);
    return TSymbolAnswer{s};
  });
  clickCell(1, TFormLegend::kSymbolColumn);
  // The point of the test depends on this: the rows must count as the same here, or keeping both
  // would prove nothing. Their texts still differ, so sameItem does not look at the text.
  ASSERT_TRUE(working().getItem(1)->sameItem(working().getItem(2)));
  ok();
  auto answer = std::make_unique<TGLegend>();
  answer->assign(dialog.getLegend());
  ASSERT_EQ(answer->getItemCount(), 2);
  TGFigure figure;
  figure.setLegend(answer.get());
  const TGLegend* shown = figure.getLegend();
  ASSERT_EQ(shown->getItemCount(), 2);
  EXPECT_EQ(shown->getItemLabel(1)->getText(), QStringLiteral("L"));
  EXPECT_EQ(shown->getItemLabel(2)->getText(), QStringLiteral("Fe{3}C + }2{"));
  EXPECT_EQ(shown->getItem(2)->getRank(), 2);
}

// A row's symbol is drawn in the middle of its cell at zoom 1 and gets its canvas, zoom and
// pixel back.
TEST(FormLegend, ARowSymbolIsDrawnInItsCellAtZoomOne) {
  // Two canvases show where the drawing went: `own` has to stay empty and be the symbol's target
  // again afterwards, and `cellCanvas` gets the calls.
  TRecordingCanvas own, cellCanvas;
  TGSymbol symbol;
  symbol.setKind(1);
  symbol.setSize(10);
  symbol.setVisible(true);
  symbol.setTarget(&own);
  symbol.setZoom(8);
  symbol.setPixel(5, 6);
  drawSymbolInCell(cellCanvas, symbol, TRect{100, 20, 199, 43});
  EXPECT_EQ(symbol.getTarget(), &own);
  EXPECT_EQ(symbol.getZoom(), 8.0);
  EXPECT_EQ(symbol.getPixelX(), 5);
  EXPECT_EQ(symbol.getPixelY(), 6);
  EXPECT_TRUE(own.calls().empty());
  ASSERT_FALSE(cellCanvas.calls().empty());
  // Drawn the same as a symbol at zoom 1 in the middle of the cell.
  TRecordingCanvas expected;
  TGSymbol plain;
  plain.assign(&symbol);
  plain.setZoom(1);
  // The middle of the cell in whole pixels: (100 + 199) / 2 gives 149 and (20 + 43) / 2 gives 31,
  // both rounded down.
  plain.setPixel(149, 31);
  plain.setTarget(&expected);
  // The two passes run in this order because the recorded calls are compared one by one by
  // position.
  plain.drawIt(1, false, TRect{100, 20, 199, 43});
  plain.drawIt(2, false, TRect{100, 20, 199, 43});
  EXPECT_EQ(cellCanvas.calls().size(), expected.calls().size());
  // Bounded by both sizes, so when the counts differ the calls both canvases have are still
  // compared and the first difference shows.
  for (std::size_t i = 0; i < expected.calls().size() && i < cellCanvas.calls().size(); ++i) {
    EXPECT_EQ(cellCanvas.calls()[i].op, expected.calls()[i].op);
    EXPECT_EQ(cellCanvas.calls()[i].args, expected.calls()[i].args);
  }
}

// What the grid shows: each row's symbol in its colour in the symbol column.
TEST_F(LegendFixture, TheGridDrawsEachRowsSymbol) {
  open();
  // The columns take 50 + 100 + 400 = 550 pixels, so at a width of 600 the symbol cell is well
  // inside what the viewport can show and grab.
  grid()->resize(600, 200);
  for (int r = 0; r < 2; ++r) {
    const QRect cellRect = grid()->visualRect(grid()->model()->index(r, TFormLegend::kSymbolColumn));
    const QImage shot = grid()->viewport()->grab(cellRect).toImage();
    const TColor want = r == 0 ? clBlue : clRed;
    int found = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (fromQColor(shot.pixelColor(x, y)) == want) ++found;
    // Only pixels of exactly the wanted colour count, so blended edges do not. Asking for more
    // than five keeps a stray pixel from passing as a symbol.
    EXPECT_GT(found, 5) << "row " << r;
  }
}
