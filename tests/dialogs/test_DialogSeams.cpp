// The symbol and line dialogs through their seams, worked as a user works them: OK hands back
// exactly what was given when nothing was edited, Enter is OK, Escape gives nothing; and the
// standard pickers' error-bar and symbol entries over the real dialogs.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>
#include <functional>

#include "dialogs/DialogSeams.h"
#include "dialogs/Pickers.h"
#include "dialogs/form_Errors.h"
#include "dialogs/form_Symbol.h"
#include "dialogs/form_line.h"
#include "document/GFigure.h"
#include "frames/GTernFrame.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPickers.h"

namespace {

// Compares doubles with plain equality and no tolerance, so a coordinate that loses its last digit
// on the way through the dialog's text fields fails here. The arguments are interchangeable: every
// check reads the same getter on both sides.
void expectSameSymbol(const TGSymbol& a, const TGSymbol& b) {
  EXPECT_EQ(a.getX(), b.getX());
  EXPECT_EQ(a.getY(), b.getY());
  EXPECT_EQ(a.hasTernaryCoordinates(), b.hasTernaryCoordinates());
  EXPECT_EQ(a.getXA(), b.getXA());
  EXPECT_EQ(a.getXB(), b.getXB());
  EXPECT_EQ(a.getXC(), b.getXC());
  EXPECT_EQ(a.getKind(), b.getKind());
  EXPECT_EQ(a.getSize(), b.getSize());
  EXPECT_EQ(a.getColor(), b.getColor());
  EXPECT_EQ(a.isBig(), b.isBig());
  EXPECT_EQ(a.getZoom(), b.getZoom());
  EXPECT_EQ(a.isStored(), b.isStored());
  EXPECT_EQ(a.isVisible(), b.isVisible());
  // Presence is settled before contents. If just one symbol had bars, a null pointer would be
  // dereferenced below, so this is an ASSERT. In a helper it returns from the helper alone, and
  // the calling test carries on.
  ASSERT_EQ(a.getErrorBars() != nullptr, b.getErrorBars() != nullptr);
  if (!a.getErrorBars()) return;
  const TGError& e = *a.getErrorBars();
  const TGError& f = *b.getErrorBars();
  EXPECT_EQ(e.getType(), f.getType());
  EXPECT_EQ(e.getEnteredAs(), f.getEnteredAs());
  EXPECT_EQ(e.getXValueAs(), f.getXValueAs());
  EXPECT_EQ(e.getYValueAs(), f.getYValueAs());
  EXPECT_EQ(e.getThickness(), f.getThickness());
  EXPECT_EQ(e.getPenColor(), f.getPenColor());
  EXPECT_EQ(e.isVisible(), f.isVisible());
  // Corners are numbered from 1 to 4, not from 0.
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(e.getCornerX(i), f.getCornerX(i)) << "corner " << i;
    EXPECT_EQ(e.getCornerY(i), f.getCornerY(i)) << "corner " << i;
  }
}

// Works like the symbol comparison: exact equality on the line's own fields first, then vertex by
// vertex.
void expectSameLine(const TGLine& a, const TGLine& b) {
  EXPECT_EQ(a.getName(), b.getName());
  EXPECT_EQ(a.getIndex(), b.getIndex());
  EXPECT_EQ(a.getWidth(), b.getWidth());
  EXPECT_EQ(a.getPenStyle(), b.getPenStyle());
  EXPECT_EQ(a.getColor(), b.getColor());
  EXPECT_EQ(a.isLocked(), b.isLocked());
  EXPECT_EQ(a.isSymbolVisible(), b.isSymbolVisible());
  EXPECT_EQ(a.getSymbolKind(), b.getSymbolKind());
  EXPECT_EQ(a.getSymbolColor(), b.getSymbolColor());
  // The two lines may hold different point objects, so the current point is compared by its place
  // in the line and not by its address.
  EXPECT_EQ(a.indexOfPoint(a.getCurrentPoint()), b.indexOfPoint(b.getCurrentPoint()));
  // The loop below is bounded by the count of a alone, so a shorter b would be asked for vertices
  // it does not have. The ASSERT leaves the helper before that can happen.
  ASSERT_EQ(a.getPointCount(), b.getPointCount());
  for (int i = 1; i <= a.getPointCount(); ++i) {
    // Puts the vertex number into the message of each failure in this pass.
    SCOPED_TRACE(::testing::Message() << "vertex " << i);
    const TGPoint& p = *a.getPoint(i);
    const TGPoint& q = *b.getPoint(i);
    EXPECT_EQ(p.getX(), q.getX());
    EXPECT_EQ(p.getY(), q.getY());
    EXPECT_EQ(p.hasTernaryCoordinates(), q.hasTernaryCoordinates());
    EXPECT_EQ(p.getXA(), q.getXA());
    EXPECT_EQ(p.getXB(), q.getXB());
    EXPECT_EQ(p.getXC(), q.getXC());
    EXPECT_EQ(p.isStored(), q.isStored());
    EXPECT_EQ(p.isVisible(), q.isVisible());
  }
}

// GoogleTest builds a new fixture for each test, so one test's figure and message count do not
// carry over into the next.
struct SeamFixture : ::testing::Test {
  TMessageScope msgs;
  TPickerScope pickers;
  TGFigure figure;

  SeamFixture() {
    TGTernFrame triangle;
    figure.setTernFrame(&triangle);
  }
};

// One row of the symbol table, turned into a symbol by makeSymbol. Empty braces give zeros, so {}
// for abc means plain x and y coordinates, and {} for the corners goes with rows that have no
// bars.
struct SymbolCase {
  const char* what;
  int kind, size;
  TColor color;
  double x, y;
  std::array<double, 3> abc;  // ternary when A is not 0
  int barsType;               // -1: no error bars
  // Goes to setEnteredAs, and also decides in makeSymbol how x values are entered and whether the
  // bars are visible.
  int barsMode;
  // X and y alternate: corner i takes entries 2(i-1) and 2(i-1)+1. Corner 3 of the uneven array is
  // thus (-0.055, -0.066), entries 4 and 5.
  std::array<double, 8> corners;
};

void makeSymbol(TGSymbol& s, const SymbolCase& c, TGFigure* figure) {
  s.setMother(figure);
  s.setKind(c.kind);
  s.setSize(c.size);
  s.setColor(c.color);
  s.setXY(c.x, c.y);
  s.setStored(true);
  // Zero is the mark for "not ternary", so a ternary point whose A is 0 cannot be written in this
  // table.
  if (c.abc[0] != 0) {
    s.setABC(c.abc[0], c.abc[1], c.abc[2]);
    s.setTernaryCoordinates(true);
  }
  // A row without bars ends here, which leaves setErrorBars uncalled and lets the comparison's
  // early return be tested too.
  if (c.barsType < 0) return;
  TGError bars;
  bars.setType(c.barsType);
  bars.setEnteredAs(c.barsMode);
  bars.setXValueAs(c.barsMode == 1 ? 1 : 0);
  // Ten decimals, so that rounding to a few digits anywhere in the dialog shows up in the exact
  // comparison.
  bars.setThickness(0.0123456789);
  // Flips the low 24 bits, so the pen colour differs from the symbol's in each row: 0xFF0000
  // becomes 0x00FFFF. Mixing up the two colours would fail the comparison.
  bars.setPenColor(c.color ^ 0x00FFFFFF);
  // Rows with mode 1 get hidden bars, so the request built from them says errorsShown is false.
  bars.setVisible(c.barsMode != 1);
  for (int i = 0; i < 4; ++i) {
    bars.setCornerX(i + 1, c.corners[std::size_t(2 * i)]);
    bars.setCornerY(i + 1, c.corners[std::size_t(2 * i + 1)]);
  }
  s.setErrorBars(&bars);
}

}  // namespace

TEST_F(SeamFixture, AnUneditedSymbolComesBackFieldByField) {
  // Within each array no two values are equal, so exchanged corners, or x taken for y, cannot go
  // unnoticed. The signs are mixed as well.
  const std::array<double, 8> uneven = {-0.011, 0.022, 0.033, 0.044, -0.055, -0.066, 0.077, -0.088};
  const std::array<double, 8> oddSigns = {0.1, -0.2, -0.3, 0.4, 0.5, 0.6, -0.7, -0.8};
  // The coordinates run from 1e-300 to 1e300 and carry up to fifteen digits, which a fixed number
  // of decimals could not hold. The rows with bars cover types 0, 1 and 2 and entry modes 0, 1 and
  // 2.
  const SymbolCase cases[] = {
      {"empty circle", 1, 8, 0x000000, 0.123456789012345, -98765.4321098765, {}, -1, 0, {}},
      {"empty square", 2, 50, 0x0000FF, 1e-12, -3e-9, {}, -1, 0, {}},
      {"empty triangle", 3, 99, 0x00FF00, 1e15, -2.5e22, {}, -1, 0, {}},
      {"diamond", 5, 10, 0xFF0000, 12345678.9, 0.00000005, {}, 0, 0, uneven},
      {"cross", 6, 20, 0x808080, 0.5, 0.5, {}, 2, 1, uneven},
      {"filled circle", 11, 33, 0x123456, 2, 3, {}, 1, 2, oddSigns},
      {"half circle", 16, 8, 0xABCDEF, -1, -2, {}, 1, 0, uneven},
      {"half square", 21, 50, 0x00C0C0, 0, 0, {0.1234567890123, 0.3, 0.5765432109877}, -1, 0, {}},
      {"half triangle", 26, 99, 0x654321, 7, 8, {0.2, 0.2, 0.6}, 0, 1, uneven},
      {"half diamond", 33, 12, 0xFFFFFF, 1e-300, 1e300, {}, 2, 0, uneven},
  };
  for (const SymbolCase& c : cases) {
    SCOPED_TRACE(c.what);
    TGSymbol symbol;
    makeSymbol(symbol, c, &figure);
    TSymbolDialogRequest request;
    request.caption = QStringLiteral("Edit Symbol");
    // The same test on A that makeSymbol uses, so the dialog is offered the ternary option exactly
    // for the symbols that were given ternary coordinates.
    request.ternaryOption = c.abc[0] != 0;
    request.changeAllEnabled = true;
    request.changeAllErrorsEnabled = true;
    // The pointer is tested first, so a symbol without bars gives false and is not dereferenced.
    request.errorsShown = symbol.getErrorBars() && symbol.getErrorBars()->isVisible();
    // The lambda captures by value, but its copy of the shared pointer leads to the same string,
    // so the title it stores can be read after the dialog has closed.
    auto caption = std::make_shared<QString>();
    // Has to exist before editSymbolDialog is called: that call does not return until the dialog
    // is closed, and it is this lambda that closes it.
    const TModalWork<TFormSymbol> work1([caption](TFormSymbol& d) {
      *caption = d.windowTitle();
      clickButton(d, "OKBtn");
    });
    const TSymbolDialogAnswer answer = editSymbolDialog(nullptr, symbol, request);
    // Without this check, a dialog that never opened would leave the lambda and what it does
    // unnoticed.
    EXPECT_TRUE(work1.ran());
    EXPECT_EQ(*caption, QStringLiteral("Edit Symbol"));
    ASSERT_NE(answer.symbol, nullptr);
    expectSameSymbol(*answer.symbol, symbol);
    // Both boxes were enabled by the request but left unticked, so being enabled alone must not
    // count as a yes.
    EXPECT_FALSE(answer.changeAll);
    EXPECT_FALSE(answer.changeAllErrors);
  }
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(SeamFixture, EnterIsOkEscapeGivesNothingAndTheChangeAllAnswersComeBack) {
  TGSymbol symbol;
  symbol.setXY(0.25, 0.75);
  TGError bars;
  symbol.setErrorBars(&bars);
  TSymbolDialogRequest request;
  request.changeAllEnabled = true;
  request.changeAllErrorsEnabled = true;

  // A cancelled dialog is recognised by the null symbol in the answer.
  const TModalWork<TFormSymbol> work2([](TFormSymbol& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  EXPECT_EQ(editSymbolDialog(nullptr, symbol, request).symbol, nullptr);
  EXPECT_TRUE(work2.ran());

  // Return is sent to the edit field and not to the dialog, as when a user presses it right after
  // typing. EditY is left alone, so y has to come back as the 0.75 it was given.
  const TModalWork<TFormSymbol> work3([](TFormSymbol& d) {
    auto* x = d.findChild<QLineEdit*>("EditX");
    x->setText(QStringLiteral("0.5"));
    d.findChild<QCheckBox*>("CheckBoxChangeAll")->setChecked(true);
    d.findChild<QCheckBox*>("CheckBoxChangeAllErrors")->setChecked(true);
    QTest::keyClick(x, Qt::Key_Return);
  });
  const TSymbolDialogAnswer answer = editSymbolDialog(nullptr, symbol, request);
  EXPECT_TRUE(work3.ran());
  ASSERT_NE(answer.symbol, nullptr);
  EXPECT_EQ(answer.symbol->getX(), 0.5);
  EXPECT_EQ(answer.symbol->getY(), 0.75);
  EXPECT_TRUE(answer.changeAll);
  EXPECT_TRUE(answer.changeAllErrors);

  // In symbol-and-colour mode the position cannot be typed.
  request.symbolOnly = true;
  // The request still has both change-all options on from above; symbolOnly is the one difference.
  const TModalWork<TFormSymbol> work4([](TFormSymbol& d) {
    EXPECT_FALSE(d.findChild<QLineEdit*>("EditX")->isEnabled());
    clickButton(d, "OKBtn");
  });
  EXPECT_NE(editSymbolDialog(nullptr, symbol, request).symbol, nullptr);
  EXPECT_TRUE(work4.ran());
}

TEST_F(SeamFixture, AnUneditedLineComesBackFieldByFieldWithEveryVertex) {
  struct LineCase {
    const char* what;
    std::vector<std::array<double, 2>> xy;
    // Vertex number counted from 1; 0 stands for no current point.
    int current;
    bool ternary;
    // Makes the second vertex the unstored one.
    bool withUnstored;
  };
  // The closed line has vertices 1 and 4 at the same place with 4 current, so finding the vertex
  // again by its coordinates would give 1 and fail. The ternary row likewise has two vertices with
  // equal x and y.
  const LineCase cases[] = {
      {"three vertices, current inside", {{0.123456789012345, 1e-9}, {2, 3}, {1e15, -7}}, 2, false, false},
      {"a closed line", {{0, 0}, {1, 0}, {1, 1}, {0, 0}}, 4, false, false},
      {"no current point", {{5, 6}, {7, 8}}, 0, false, false},
      {"ternary vertices", {{0, 0}, {0, 0}}, 1, true, false},
      {"unstored vertices are kept", {{0.1, 0.1}, {0.2, 0.2}, {0.3, 0.3}}, 3, false, true},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    TGLine line;
    line.setMother(&figure);
    line.setName(QStringLiteral("liquidus (Al2O3)"));
    // A negative index and, below, a width with six decimals: clamping or rounding either of them
    // would break the exact comparison.
    line.setIndex(-42);
    line.setWidth(0.123456);
    line.setPenStyle(psClear);
    line.setColor(0x00336699);
    line.setLocked(false);
    line.setSymbolVisible(true);
    line.setSymbolKind(23);
    line.setSymbolColor(0x00FF00FF);
    // One point is refilled for each vertex and keeps what the last pass set, so the stored and
    // visible flags are written on each pass and not just when they change.
    TGPoint p;
    for (std::size_t i = 0; i < c.xy.size(); ++i) {
      p.setXY(c.xy[i][0], c.xy[i][1]);
      p.setStored(!(c.withUnstored && i == 1));
      // Hides the third vertex, which exists in the rows with three or more vertices.
      p.setVisible(i != 2);
      if (c.ternary) {
        // The third share is the rest to 1: vertex 1 gets 0.1, 0.3 and 0.6, vertex 2 gets 0.2, 0.3
        // and 0.5.
        p.setABC(0.1 * double(i + 1), 0.3, 1 - 0.3 - 0.1 * double(i + 1));
        p.setTernaryCoordinates(true);
      }
      line.addPoint(&p);
    }
    // Comes after the loop because getPoint can find the vertex only once it has been added.
    line.setCurrentPoint(c.current ? line.getPoint(c.current) : nullptr);
    TLineDialogRequest request;
    request.caption = QStringLiteral("Edit Line");
    request.ternaryOption = c.ternary;
    const TModalWork<TFormLine> work5([](TFormLine& d) {
      EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit Line"));
      clickButton(d, "OKBtn");
    });
    const TLineDialogAnswer answer = editLineDialog(nullptr, line, request);
    EXPECT_TRUE(work5.ran());
    EXPECT_TRUE(answer.accepted);
    // Checked with ASSERT because front() on an empty vector is undefined.
    ASSERT_EQ(answer.lines.size(), 1u);
    expectSameLine(*answer.lines.front(), line);
  }
  EXPECT_EQ(msgs->count(), 0);
}

TEST_F(SeamFixture, TheLineDialogHandsBackEveryLineAndEscapeNothing) {
  TGLine line;
  TGPoint p;
  // Vertices at (1,1), (2,2) and (3,3), enough for a split to give parts of different length.
  for (double x : {1.0, 2.0, 3.0}) {
    p.setXY(x, x);
    p.setStored(true);
    line.addPoint(&p);
  }
  line.setName(QStringLiteral("L"));
  const TModalWork<TFormLine> work6([](TFormLine& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  const TLineDialogAnswer cancelled = editLineDialog(nullptr, line, {});
  EXPECT_TRUE(work6.ran());
  EXPECT_FALSE(cancelled.accepted);
  EXPECT_TRUE(cancelled.lines.empty());

  const TModalWork<TFormLine> work7([](TFormLine& d) {
    // With {1, 2} selected, the split leaves one vertex in the first line and moves two to the
    // second, as the counts below require.
    d.selectNode({1, 2});
    clickButton(d, "ButtonSplitFrom");
    // Return goes to whichever widget has the focus after the click, or to the dialog itself if
    // none has.
    QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Return);
  });
  const TLineDialogAnswer split = editLineDialog(nullptr, line, {});
  EXPECT_TRUE(work7.ran());
  EXPECT_TRUE(split.accepted);
  // Both entries are indexed below, so a wrong count must end the test here.
  ASSERT_EQ(split.lines.size(), 2u);
  EXPECT_EQ(split.lines[0]->getPointCount(), 1);
  EXPECT_EQ(split.lines[1]->getPointCount(), 2);
  EXPECT_EQ(split.lines[1]->getName(), QStringLiteral("L*"));
}

// The standard pickers open the real dialogs: the error-bar dialog is run through the modal
// run a test may answer, the symbol dialog through its seam.
namespace {
// Replaces the modal run with a function set by the test, which works the controls directly and
// returns the dialog code. With no function set the run counts as cancelled.
class TAnsweredPickers : public TStandardPickers {
 public:
  std::function<int(QDialog&)> onRun;

 protected:
  int runDialog(QDialog& dialog) override { return onRun ? onRun(dialog) : QDialog::Rejected; }
};
}  // namespace

TEST(StandardPickers, TheErrorBarEntryRunsTheErrorBarDialogAndTheSymbolEntryItsSeam) {
  TMessageScope msgs;
  TAnsweredPickers standard;
  TGError given;
  given.setType(TGError::typePlus);
  TErrorBarsRequest request;
  request.errorBars = sharedCopy(&given);
  request.position = QPoint(120, 80);
  standard.onRun = [](QDialog& d) {
    // The handler receives a plain QDialog, so the cast is what proves that the error-bar dialog
    // was opened.
    EXPECT_NE(dynamic_cast<TFormErrors*>(&d), nullptr);
    // The position must already be applied when the dialog is handed over to be run.
    EXPECT_EQ(d.pos(), QPoint(120, 80));
    d.findChild<QLineEdit*>("EditDx")->setText(QStringLiteral("0.5"));
    d.findChild<QPushButton*>("OKBtn")->click();
    // click() runs the connected slots before it returns, so the result here is already the one OK
    // has set.
    return d.result();
  };
  const std::optional<TErrorBarsAnswer> bars = standard.pickErrorBars(nullptr, request);
  ASSERT_TRUE(bars && bars->errorBars);
  EXPECT_EQ(bars->errorBars->getType(), TGError::typePlus);
  // The 0.5 typed as Dx puts corner 1 at the negative side, x = -0.5.
  EXPECT_EQ(bars->errorBars->getCornerX(1), -0.5);
  // Reset bars in the colour given; a cancel answers none.
  TErrorBarsRequest fresh;
  fresh.color = 0x000000FF;
  standard.onRun = [](QDialog& d) {
    d.findChild<QPushButton*>("OKBtn")->click();
    return d.result();
  };
  // value() throws on an empty optional, so a missing answer fails the test instead of reading
  // nothing.
  EXPECT_EQ(standard.pickErrorBars(nullptr, fresh).value().errorBars->getPenColor(), 0x000000FFu);
  standard.onRun = nullptr;
  EXPECT_FALSE(standard.pickErrorBars(nullptr, fresh).has_value());

  TSymbolRequest symbolRequest;
  TGSymbol symbol;
  symbol.setKind(9);
  symbolRequest.symbol = sharedCopy(&symbol);
  symbolRequest.request.caption = QStringLiteral("Select Symbol & Color");
  symbolRequest.request.symbolOnly = true;
  // onRun is empty at this point, so a symbol dialog sent through runDialog would be rejected and
  // work8 would not run. The modal work can answer it because it goes through the seam.
  const TModalWork<TFormSymbol> work8([](TFormSymbol& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Symbol & Color"));
    d.pickType(4);
    clickButton(d, "OKBtn");
  });
  const std::optional<TSymbolAnswer> picked = standard.pickSymbol(nullptr, symbolRequest);
  EXPECT_TRUE(work8.ran());
  ASSERT_TRUE(picked && picked->symbol);
  EXPECT_EQ(picked->symbol->getKind(), 4);
  // The seam reports a cancel as a null symbol; the picker has to turn that into an empty
  // optional.
  const TModalWork<TFormSymbol> work9([](TFormSymbol& d) { d.reject(); });
  EXPECT_FALSE(standard.pickSymbol(nullptr, symbolRequest).has_value());
  EXPECT_TRUE(work9.ran());
}

TEST(SharedCopy, CopiesThroughAssignAndStandsForNone) {
  EXPECT_EQ(sharedCopy<TGSymbol>(nullptr), nullptr);
  TGSymbol s;
  s.setKind(7);
  const std::shared_ptr<const TGSymbol> copy = sharedCopy(&s);
  // Changed after the copy was made: the copy still reading 7 shows that it does not share the
  // original.
  s.setKind(8);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getKind(), 7);
}
