// Mouse work on the main window's drawing surface, driven by real mouse events: the status
// read-out, selection and its description, the rubber box and the cross-hair on the back image,
// entering a line vertex by vertex, and the editing commands with their dialogs answered by a
// script.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <cmath>
#include <functional>

#include "FormToolsFixture.h"
#include "ScriptedDialogs.h"
#include "app/EditPaths.h"
#include "app/PaintBox.h"
#include "app/form_CloseLine.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GSymbol.h"
#include "dialogs/form_Symbol.h"
#include "dialogs/form_line.h"
#include "objects/GLine.h"
#include "platform/Numbers.h"
#include "support/FigureBuilders.h"
#include "support/ModalDialogs.h"

namespace {

int kindNumber(const QString& name) {
  for (int k = 1; k <= kSymbolKindCount; ++k)
    if (kindName(k) == name) return k;
  return 0;
}

class Mouse : public FormToolsFixture {
 protected:
  void SetUp() override {
    FormToolsFixture::SetUp();
    form->setEditDialogs(&dialogs);
    openUnitFrame(true);  // the exact pixels of the plain drawing, at 100 %
  }

  TGFigure* figure() const { return form->getFigure(); }
  QWidget* surface() const { return form->PaintBoxMain; }
  const QImage& image() const { return *form->backImage(); }

  int frameWidth() const { return figure()->getFrame()->getX2() - figure()->getFrame()->getX1(); }

  TGSymbol* addSymbol(double X, double Y, int size = 10, int kind = 1) {
    TGSymbol s;
    s.setXY(X, Y);
    s.setSize(size);
    s.setKind(kind);
    s.setStored(true);
    figure()->addItem(&s);
    return static_cast<TGSymbol*>(figure()->getItem(figure()->getItemCount()));
  }

  TGLine* addLine(const QString& name, std::initializer_list<std::pair<double, double>> vertices) {
    return addStoredLine(*figure(), name, vertices);
  }

  void click(QPoint p, Qt::MouseButton button = Qt::LeftButton) { QTest::mouseClick(surface(), button, {}, p); }
  void press(QPoint p, Qt::MouseButton button = Qt::LeftButton) { QTest::mousePress(surface(), button, {}, p); }
  void release(QPoint p, Qt::MouseButton button = Qt::LeftButton) { QTest::mouseRelease(surface(), button, {}, p); }
  // Press, release, the second press as a double click, release: what the platform delivers.
  void doubleClick(QPoint p) {
    click(p);
    QTest::mouseDClick(surface(), Qt::LeftButton, {}, p);
    release(p);
  }

  QString readOut() const { return form->EditSelected->text(); }

  ScriptedDialogs dialogs;
};

// ---------------------------------------------------------------------------------------------
// Selection

// The nearest object is taken within 4 % of the frame at zoom 1, a quarter of that at zoom 4;
// a click inside the object's highlighted square selects it at any distance.
TEST_F(Mouse, SelectionReachShrinksWithTheZoom) {
  struct Case {
    double zoom;
    int size;
    double offset;  // of the frame width, to the right of the symbol
    bool selected;
  } const cases[] = {
      {1.01, 10, 0.011, true},   // 10 pixels away, outside the 8-pixel square
      {1.01, 10, 0.045, false},  // beyond 4 %
      {4.01, 10, 0.011, false},  // 40 pixels away, outside the 32-pixel square, beyond 1 %
      {4.01, 10, 0.007, true},   // 25 pixels away, inside the square
      {4.01, 99, 0.05, true},    // far beyond 1 %, but inside the big symbol's square
      {1.01, 99, 0.05, true},
  };
  for (const Case& c : cases) {
    figure()->reset();
    figure()->getFrame()->setXMax(1);
    figure()->getFrame()->setYMax(1);
    TGSymbol* s = addSymbol(0.5, 0.5, c.size);
    layoutAt(c.zoom);
    const QPoint at = pixelOf(0.5, 0.5) + QPoint(roundHalfEven(c.offset * frameWidth()), 0);
    click(at);
    EXPECT_EQ(figure()->getSelected() == s, c.selected) << c.zoom << " " << c.size << " " << c.offset;
    EXPECT_EQ(readOut().startsWith(QLatin1String("Symbol :")), c.selected) << readOut().toStdString();
  }
}

TEST_F(Mouse, AClickOutsideTheFrameSelectsNothing) {
  // A label beside the frame, and a symbol on its left edge.
  TGLabel label;
  label.setText(QStringLiteral("outside"));
  label.setXY(-0.05, 0.5);
  label.setStored(true);
  figure()->addItem(&label);
  addSymbol(0, 0.3);
  form->layoutFigure();
  for (const QPoint at : {pixelOf(-0.05, 0.5), pixelOf(0, 0.3) - QPoint(3, 0)}) {
    click(at);
    EXPECT_EQ(figure()->getSelected(), nullptr) << at.x();
    EXPECT_EQ(readOut(), QString());
    EXPECT_EQ(figure()->getRubberBox(), (TRect{0, 0, 0, 0}));
  }
  // Just inside, the symbol is taken.
  click(pixelOf(0, 0.3) + QPoint(2, 0));
  EXPECT_NE(figure()->getSelected(), nullptr);
}

TEST_F(Mouse, AVertexSelectsAndHighlightsItsWholeLine) {
  TGLine* line = addLine(QStringLiteral("liquidus"), {{0.1, 0.2}, {0.5, 0.6}, {0.9, 0.2}});
  form->layoutFigure();
  click(pixelOf(0.5, 0.6) + QPoint(2, 1));
  ASSERT_EQ(figure()->getSelected(), line);
  EXPECT_EQ(readOut(), QStringLiteral("Line : liquidus starting at x = 0.1 y = 0.2"));
  QDir().mkpath(QStringLiteral(PLEXA_TEST_OUTPUT));
  image().save(QStringLiteral(PLEXA_TEST_OUTPUT "/app_mouse_selected_line.png"));
  // The far segment is drawn in the highlight colour too.
  const QPoint far = pixelOf(0.8, 0.3);
  bool red = false;
  for (int dy = -2; dy <= 2; ++dy) {
    const QRgb c = image().pixel(far.x(), far.y() + dy);
    red = red || (qRed(c) == 255 && qGreen(c) == 0 && qBlue(c) == 0);
  }
  EXPECT_TRUE(red);
}

TEST_F(Mouse, TheReadOutBoxDescribesTheSelectedObject) {
  const int bigCircle = kindNumber(QStringLiteral("Big circle (empty)"));
  ASSERT_GT(bigCircle, 0);
  addSymbol(0.5, 0.25, 10, bigCircle);
  TGLabel label;
  label.setText(QStringLiteral("Liquid"));
  label.setXY(0.2, 0.75);
  label.setStored(true);
  figure()->addItem(&label);
  TGPoint point;
  point.setXY(0.8, 0.123456789);
  point.setStored(true);
  figure()->addItem(&point);
  form->layoutFigure();

  click(pixelOf(0.5, 0.25));
  EXPECT_EQ(readOut(), QStringLiteral("Symbol : Big circle (empty) at x = 0.5 y = 0.25"));
  click(pixelOf(0.8, 0.123456789));
  EXPECT_EQ(readOut(), QStringLiteral("Point : at x = 0.8 y = 0.123457"));
  click(pixelOf(0.2, 0.75));
  EXPECT_EQ(readOut(), QStringLiteral("Label : Liquid at x = 0.2 y = 0.75"));
  click(pixelOf(0.5, 0.9));
  EXPECT_EQ(readOut(), QString());
  EXPECT_TRUE(debug.containsText(QStringLiteral("TFormTools.ImageMainClick")));
}

// A right-button press selects like a click but leaves the read-out box; the release at another
// place moves the symbol there and gives the pointer back.
TEST_F(Mouse, RightPressSelectsWithoutTheReadOut) {
  TGSymbol* s = addSymbol(0.5, 0.5);
  form->layoutFigure();
  press(pixelOf(0.5, 0.5), Qt::RightButton);
  EXPECT_EQ(figure()->getSelected(), s);
  EXPECT_EQ(readOut(), QString());
  EXPECT_EQ(surface()->cursor().shape(), Qt::DragMoveCursor);
  release(pixelOf(0.6, 0.4), Qt::RightButton);
  EXPECT_EQ(surface()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_NEAR(s->getX(), 0.6, 1e-12);
  EXPECT_NEAR(s->getY(), 0.4, 1e-12);
  EXPECT_EQ(figure()->getSelected(), s);
  EXPECT_EQ(readOut(), QStringLiteral("Symbol : Big circle (empty) at x = 0.6 y = 0.4"));
}

// ---------------------------------------------------------------------------------------------
// What the inverting drawings leave on the back image

TEST_F(Mouse, TheErasedRubberBoxGivesBackEveryPixel) {
  addSymbol(0.5, 0.5);
  addLine(QStringLiteral("l"), {{0.2, 0.2}, {0.8, 0.8}});
  form->layoutFigure();
  click(pixelOf(0.5, 0.5));
  form->ViewRefreshClick();  // the selected symbol drawn highlighted, without its box
  const QImage before = image().copy();

  click(pixelOf(0.5, 0.5) + QPoint(1, 1));  // selects it again: the box is drawn
  const TRect box = figure()->getRubberBox();
  ASSERT_NE(box, (TRect{0, 0, 0, 0}));
  EXPECT_NE(image(), before);
  EXPECT_EQ(image().pixel(box.Left, box.Top), ~before.pixel(box.Left, box.Top) | 0xFF000000u);
  figure()->eraseRubberBox();
  EXPECT_EQ(image(), before);
}

// A line runs through the box around its vertex: selecting something else must leave the line
// as a fresh paint draws it.
TEST_F(Mouse, ANewSelectionLeavesNoTraceOfTheOldBox) {
  addLine(QStringLiteral("l"), {{0.2, 0.2}, {0.5, 0.5}, {0.8, 0.2}});
  form->layoutFigure();
  const QImage clean = image().copy();
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    click(pixelOf(0.5, 0.5), button);
    ASSERT_NE(figure()->getSelected(), nullptr);
    click(pixelOf(0.5, 0.95), button);
    ASSERT_EQ(figure()->getSelected(), nullptr);
    EXPECT_EQ(image(), clean) << button;
  }
}

TEST_F(Mouse, TheCrossHairFollowsTheDragAndLeavesNothingBehind) {
  form->ViewCoordLines->trigger();
  ASSERT_TRUE(form->isCoordLines());
  const QImage before = image().copy();
  const QPoint a = pixelOf(0.3, 0.4), b = pixelOf(0.6, 0.7);

  press(a);
  // A horizontal and a vertical line through a, across the frame.
  const TGFrame* f = figure()->getFrame();
  EXPECT_NE(image().pixel(f->getX1() + 50, a.y()), before.pixel(f->getX1() + 50, a.y()));
  EXPECT_NE(image().pixel(a.x(), f->getY2() - 5), before.pixel(a.x(), f->getY2() - 5));
  moveTo(b, Qt::LeftButton);
  EXPECT_EQ(image().pixel(f->getX1() + 50, a.y()), before.pixel(f->getX1() + 50, a.y()));
  EXPECT_NE(image().pixel(f->getX1() + 50, b.y()), before.pixel(f->getX1() + 50, b.y()));
  release(b);
  EXPECT_EQ(image(), before);

  // A double click, and a press outside the frame, leave nothing either.
  doubleClick(a);
  EXPECT_EQ(image(), before);
  press(QPoint(50, 50));
  EXPECT_EQ(image(), before);
  release(QPoint(50, 50));
  EXPECT_EQ(image(), before);
}

// ---------------------------------------------------------------------------------------------
// Status read-out

TEST_F(Mouse, TheReadOutShowsThePixelAndTheFigurePosition) {
  struct Case {
    double xMax;
    int dx;  // pixels right of the frame's left side
    QString x;
  } const cases[] = {
      {1, 450, QStringLiteral("0.5")},
      {900.0 / 7, 1, QStringLiteral("0.14285714")},  // eight significant digits
      {9e-4, 1, QStringLiteral("1E-6")},
      {9e9, 1, QStringLiteral("10000000")},
      {9e10, 1, QStringLiteral("1E8")},
  };
  for (const Case& c : cases) {
    figure()->getFrame()->setXMax(c.xMax);
    const int px = figure()->getFrame()->getX1() + c.dx;
    const int py = pixelOf(0, 0.2).y();
    moveTo(QPoint(px, py));
    EXPECT_EQ(form->statusText(1), QStringLiteral("%1  %2").arg(px).arg(py));
    EXPECT_EQ(form->statusText(2), QStringLiteral("X = ") + c.x + QStringLiteral("  Y = 0.2")) << c.xMax;
  }
}

TEST_F(Mouse, TheReadOutShowsTernaryComponentsInsideTheTriangle) {
  form->AddTernaryFrameClick();
  ASSERT_TRUE(figure()->isTernaryFigure());
  const double X = xyFromTernary(1, 1 / 3.0, 1 / 3.0, 1 / 3.0);
  const double Y = xyFromTernary(2, 1 / 3.0, 1 / 3.0, 1 / 3.0);
  moveTo(pixelOf(X, Y));
  const QString text = form->statusText(2);
  const QStringList parts = text.split(QStringLiteral("  "));
  ASSERT_EQ(parts.size(), 3) << text.toStdString();
  const char* names[] = {"X(A) = ", "X(B) = ", "X(C) = "};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(parts[i].startsWith(QLatin1String(names[i]))) << text.toStdString();
    const QString number = parts[i].mid(7);
    EXPECT_EQ(number.size(), 8) << text.toStdString();  // "0.333333": six decimals
    EXPECT_NEAR(number.toDouble(), 1 / 3.0, 0.003);
  }
  // Outside the triangle the same panel shows X and Y.
  moveTo(pixelOf(0.02, 0.95));
  EXPECT_TRUE(form->statusText(2).startsWith(QLatin1String("X = "))) << form->statusText(2).toStdString();
}

// ---------------------------------------------------------------------------------------------
// Entering a line with the mouse

TEST_F(Mouse, ThreeClicksMakeAStoredLineOfThreeVertices) {
  form->ToolButtonOpenNewLine->trigger();
  ASSERT_TRUE(form->isNewLineMode());
  EXPECT_FALSE(form->ToolButtonOpenNewLine->isEnabled());
  EXPECT_TRUE(form->ToolButtonCloseNewLine->isEnabled());
  ASSERT_NE(form->closeLineWindow(), nullptr);
  EXPECT_TRUE(form->closeLineWindow()->isVisible());
  EXPECT_EQ(form->closeLineWindow()->windowTitle(), QStringLiteral("Close New Line"));
  EXPECT_EQ(surface()->cursor().shape(), Qt::CrossCursor);

  const QImage before = image().copy();
  click(pixelOf(0.25, 0.25));
  click(QPoint(50, 50));  // outside the frame: no vertex
  click(pixelOf(0.5, 0.75));
  EXPECT_NE(image(), before);  // the line grows on the screen at once
  click(pixelOf(0.75, 0.5));
  EXPECT_EQ(figure()->getItemCount(), 0);
  EXPECT_EQ(figure()->getSelected(), nullptr);  // clicks add vertices instead of selecting

  form->closeLineWindow()->closeButton()->click();  // the line dialog is cancelled: added as drawn
  EXPECT_EQ(dialogs.calls, QStringList{"line:Add Line"});
  EXPECT_FALSE(form->isNewLineMode());
  EXPECT_FALSE(form->closeLineWindow()->isVisible());
  EXPECT_EQ(form->getNewLine(), nullptr);
  EXPECT_TRUE(form->ToolButtonOpenNewLine->isEnabled());
  EXPECT_FALSE(form->ToolButtonCloseNewLine->isEnabled());
  EXPECT_EQ(surface()->cursor().shape(), Qt::ArrowCursor);
  ASSERT_EQ(figure()->getItemCount(), 1);
  auto* line = dynamic_cast<TGLine*>(figure()->getItem(1));
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isStored());
  EXPECT_TRUE(line->isVisible());
  EXPECT_EQ(line->getName(), QStringLiteral("Manually entered line"));
  ASSERT_EQ(line->getPointCount(), 3);
  const double expected[3][2] = {{0.25, 0.25}, {0.5, 0.75}, {0.75, 0.5}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(line->getPoint(i + 1)->getX(), expected[i][0], 0.002);
    EXPECT_NEAR(line->getPoint(i + 1)->getY(), expected[i][1], 0.002);
    EXPECT_TRUE(line->getPoint(i + 1)->isStored());
  }
}

TEST_F(Mouse, ADoubleClickEndsTheLineWithTheDialogsLines) {
  dialogs.lineAnswer = [](const TGLine& drawn) {
    TLineDialogAnswer answer;
    answer.accepted = true;
    for (const char* name : {"first", "second"}) {
      auto line = std::make_unique<TGLine>();
      line->assign(&drawn);
      line->setName(QString::fromLatin1(name));
      answer.lines.push_back(std::move(line));
    }
    return answer;
  };
  form->ToolButtonOpenNewLine->trigger();
  click(pixelOf(0.2, 0.2));
  click(pixelOf(0.4, 0.3));
  doubleClick(pixelOf(0.6, 0.2));  // its first click adds the third vertex
  EXPECT_FALSE(form->isNewLineMode());
  ASSERT_EQ(figure()->getItemCount(), 2);
  for (int i = 1; i <= 2; ++i) {
    auto* line = static_cast<TGLine*>(figure()->getItem(i));
    EXPECT_EQ(line->getName(), i == 1 ? QStringLiteral("first") : QStringLiteral("second"));
    EXPECT_EQ(line->getPointCount(), 3);
    EXPECT_TRUE(line->isStored());
  }
  EXPECT_TRUE(dialogs.calls == QStringList{"line:Add Line"});
}

TEST_F(Mouse, ALineWithoutVerticesAddsNothing) {
  form->ToolButtonOpenNewLine->trigger();
  click(QPoint(50, 50));
  form->ToolButtonCloseNewLine->trigger();
  EXPECT_TRUE(dialogs.calls.isEmpty());
  EXPECT_EQ(figure()->getItemCount(), 0);
  EXPECT_FALSE(form->isNewLineMode());
}

// The line being entered is drawn where its points lie also after the zoom changed.
TEST_F(Mouse, TheLineBeingEnteredFollowsTheZoom) {
  form->ToolButtonOpenNewLine->trigger();
  click(pixelOf(0.5, 0.5));
  layoutAt(0.51);
  form->prepareNewLine();
  const TGPoint* v = form->getNewLine()->getPoint(1);
  const QPoint at = pixelOf(0.5, 0.5);
  EXPECT_NEAR(v->getPixelX(), at.x(), 1);
  EXPECT_NEAR(v->getPixelY(), at.y(), 1);
}

// ---------------------------------------------------------------------------------------------
// Editing, deleting, adding

TEST_F(Mouse, DoubleClickEditsTheSymbolWithAnUndoSnapshot) {
  TGSymbol* s = addSymbol(0.5, 0.5);
  s->setColor(clBlue);
  form->layoutFigure();
  dialogs.symbolAnswer = [](const TGSymbol& given) {
    TSymbolDialogAnswer answer;
    answer.symbol = std::make_unique<TGSymbol>();
    answer.symbol->assign(&given);
    answer.symbol->setColor(clRed);
    answer.symbol->setMother(nullptr);
    return answer;
  };
  doubleClick(pixelOf(0.5, 0.5));
  EXPECT_EQ(dialogs.calls, QStringList{"symbol:Edit Symbol"});
  EXPECT_TRUE(dialogs.symbolRequest.changeAllEnabled);
  EXPECT_TRUE(dialogs.symbolRequest.changeAllErrorsEnabled);
  EXPECT_FALSE(dialogs.symbolRequest.errorsShown);
  EXPECT_FALSE(dialogs.symbolRequest.ternaryOption);
  EXPECT_EQ(s->getColor(), clRed);
  EXPECT_EQ(s->getMother(), figure());  // still the figure's
  EXPECT_EQ(figure()->getSelected(), nullptr);
  ASSERT_EQ(figure()->getHistory().undoCount(), 1);
  EXPECT_EQ(figure()->getHistory().undoName(), QStringLiteral("Edit Symbol"));
  EXPECT_TRUE(form->EditUndo->isEnabled());
  EXPECT_TRUE(form->SpeedButtonUndo->isEnabled());
  EXPECT_TRUE(debug.containsText(QStringLiteral("TFormTools.modify : ")));
  // The snapshot holds the colour before the edit: Undo gives it back to the same symbol.
  form->EditUndo->trigger();
  EXPECT_EQ(figure()->getItem(1), s);
  EXPECT_EQ(s->getColor(), clBlue);
}

TEST_F(Mouse, EditSelectedOpensTheDialogOfTheObjectsClass) {
  TGLabel label;
  label.setText(QStringLiteral("Liquid"));
  label.setAngle(30);
  label.setXY(0.2, 0.7);
  label.setStored(true);
  figure()->addItem(&label);
  addLine(QStringLiteral("l"), {{0.6, 0.2}, {0.9, 0.3}});
  form->layoutFigure();

  click(pixelOf(0.2, 0.7));
  form->EditSelectedItem->trigger();
  click(pixelOf(0.9, 0.3));
  form->PopupMenuMainPopup();
  form->PopupEdit->trigger();
  EXPECT_EQ(dialogs.calls, (QStringList{"label:Edit Label", "line:Edit Line"}));
  EXPECT_EQ(dialogs.labelRequest.textChoices, QStringList{"Liquid"});
  EXPECT_EQ(dialogs.labelRequest.angleChoices, QStringList{"30"});
  EXPECT_EQ(dialogs.labelRequest.templateSection, QStringLiteral("PLEXA-WIN"));
  EXPECT_EQ(dialogs.labelRequest.templateFile, form->getSettingsFile());
}

// With nothing selected, a double click outside the frame edits the legend when it is there,
// otherwise the frame; inside the frame it does nothing.
TEST_F(Mouse, DoubleClickOutsideTheFrameEditsTheLegendOrTheFrame) {
  TGLegend* legend = figure()->getLegend();
  legend->setPosition(4);
  legend->addItem(1, 10, clRed, QStringLiteral("liquid"));
  form->layoutFigure();
  const QPoint onLegend((legend->getX1() + legend->getX2()) / 2, (legend->getY1() + legend->getY2()) / 2);
  doubleClick(pixelOf(0.5, 0.5));
  EXPECT_TRUE(dialogs.calls.isEmpty());
  doubleClick(onLegend);
  EXPECT_EQ(dialogs.calls, QStringList{"legend"});

  // Without legend items: the frame dialog.
  figure()->getLegend()->reset();
  doubleClick(QPoint(40, 40));
  EXPECT_EQ(dialogs.calls, (QStringList{"legend", "frame"}));

  // A ternary figure: the ternary frame dialog, which asks before it resets when it hands back
  // another triangle.
  form->AddTernaryFrameClick();
  msgs->clear();
  msgs->queueAnswer(TMsgAnswer::Cancel);
  dialogs.ternAnswer = [](const TGTernFrame& frame) {
    auto answer = TScriptedFrameDialogs::asGiven<TTernFrameDialogAnswer>(frame);
    answer.frame->setPercent(true);
    return answer;
  };
  doubleClick(QPoint(40, 40));
  EXPECT_EQ(msgs->texts(),
            QStringList{"To add a ternary Gibbs triangle (frame), the figure XY frame must be reset."});
  EXPECT_EQ(dialogs.calls,
            (QStringList{"legend", "frame", "ternFrame:Add Ternary Frame", "ternFrame:Edit Ternary Frame"}));
}

TEST_F(Mouse, DeleteMarksTheSelectedObjectAndEnablesUndo) {
  TGSymbol* s = addSymbol(0.5, 0.5);
  form->layoutFigure();
  click(pixelOf(0.5, 0.5));
  form->EditDelete->trigger();
  EXPECT_TRUE(s->isDeleted());
  EXPECT_EQ(figure()->getSelected(), nullptr);
  EXPECT_EQ(readOut(), QString());
  ASSERT_EQ(figure()->getHistory().undoCount(), 1);
  EXPECT_EQ(figure()->getHistory().undoName(), QStringLiteral("Delete"));
  EXPECT_TRUE(form->EditUndo->isEnabled());

  // A second Delete with nothing selected changes nothing: the deletion stays undoable.
  form->SpeedButtonDelete->click();
  EXPECT_EQ(figure()->getHistory().undoCount(), 1);
  EXPECT_TRUE(form->EditUndo->isEnabled());
  EXPECT_TRUE(form->SpeedButtonUndo->isEnabled());
  form->SpeedButtonUndo->click();
  EXPECT_FALSE(s->isDeleted());
  EXPECT_TRUE(s->isStored());
  EXPECT_TRUE(s->isVisible());
}

TEST_F(Mouse, AddSymbolAndLineAtTheMousePosition) {
  dialogs.symbolAnswer = [](const TGSymbol& given) {
    TSymbolDialogAnswer answer;
    answer.symbol = std::make_unique<TGSymbol>();
    answer.symbol->assign(&given);
    answer.symbol->setSize(20);
    return answer;
  };
  click(pixelOf(0.25, 0.75));
  form->AddSymbol->trigger();
  EXPECT_EQ(dialogs.calls, QStringList{"symbol:Add Symbol"});
  EXPECT_FALSE(dialogs.symbolRequest.changeAllEnabled);
  EXPECT_NEAR(dialogs.symbolX, 0.25, 0.002);
  EXPECT_NEAR(dialogs.symbolY, 0.75, 0.002);
  ASSERT_EQ(figure()->getItemCount(), 1);
  auto* s = static_cast<TGSymbol*>(figure()->getItem(1));
  EXPECT_EQ(s->getSize(), 20);
  EXPECT_TRUE(s->isStored());
  EXPECT_TRUE(s->isVisible());
  // Adding is a step: Undo takes the symbol back.
  EXPECT_TRUE(form->EditUndo->isEnabled());
  EXPECT_EQ(figure()->getHistory().undoName(), QStringLiteral("Add Symbol"));

  // A cancelled line dialog adds nothing and records nothing.
  form->ToolButtonAddLine->trigger();
  EXPECT_EQ(dialogs.calls.last(), QStringLiteral("line:Add Line"));
  EXPECT_EQ(figure()->getItemCount(), 1);
  EXPECT_EQ(figure()->getHistory().undoCount(), 1);
  form->EditUndo->trigger();
  EXPECT_EQ(figure()->getItemCount(), 0);
}

TEST_F(Mouse, AddTextOffersTheSelectedLinesNameAndPoint) {
  addLine(QStringLiteral("solvus"), {{0.2, 0.2}, {0.4, 0.4}, {0.6, 0.6}});
  form->layoutFigure();
  click(pixelOf(0.4, 0.4));
  form->AddText->trigger();
  EXPECT_EQ(dialogs.calls, QStringList{"label:Add Label"});
  EXPECT_EQ(dialogs.labelRequest.textChoices, (QStringList{"solvus", "X = 0.4", "Y = 0.4"}));
  ASSERT_EQ(dialogs.labelRequest.angleChoices.size(), 1);
  EXPECT_EQ(dialogs.labelRequest.angleChoices[0], generalFloat(figure()->getAngle()));

  click(pixelOf(0.9, 0.9));  // nothing selected: one empty choice
  form->AddText->trigger();
  EXPECT_EQ(dialogs.labelRequest.textChoices, QStringList{QString()});
}

// ---------------------------------------------------------------------------------------------
// Context menu

TEST_F(Mouse, TheContextMenuEnablesWhatTheSelectionAndClipboardAllow) {
  QGuiApplication::clipboard()->clear();
  addSymbol(0.5, 0.5);
  form->layoutFigure();
  auto enabled = [this] {
    QStringList on;
    form->PopupMenuMainPopup();
    for (QAction* a : form->PopupMenuMain->actions())
      if (a->isEnabled()) on << a->objectName();
    return on;
  };
  EXPECT_EQ(enabled(), QStringList());
  press(pixelOf(0.5, 0.5), Qt::RightButton);
  EXPECT_EQ(enabled(), (QStringList{"PopupEdit", "PopupCut", "PopupCopy", "PopupDelete", "PopupViewInfo"}));
  EXPECT_EQ(surface()->cursor().shape(), Qt::ArrowCursor);  // the menu took the release
  QGuiApplication::clipboard()->setText(QStringLiteral("0.1\t0.2"));
  EXPECT_TRUE(enabled().contains(QStringLiteral("PopupPaste")));
  QGuiApplication::clipboard()->clear();
  release(pixelOf(0.5, 0.5), Qt::RightButton);
}

// ---------------------------------------------------------------------------------------------
// Dragging with the right button. The events go through the window, as the window system
// delivers them: only so would a context menu be raised by the press.

class Drag : public Mouse {
 protected:
  enum Frame { Cartesian, Triangle, Square };
  enum Kind { SymbolKind, LabelKind, BitmapKind, LineKind };

  void SetUp() override {
    Mouse::SetUp();
    form->setCommandLine({iniPath()});
    form->show();
    form->FormShow();
    form->showNormal();
    form->resize(1500, 1150);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    drawExactPixels();
    startFigure(Cartesian);
    // The whole surface is in view: every event below reaches it.
    const TGFrame* f = figure()->getFrame();
    ASSERT_EQ(form->childAt(inWindow(QPoint(f->getX2() + 60, f->getY2() + 60))), surface());
    ASSERT_EQ(form->childAt(inWindow(QPoint(f->getX1() - 60, f->getY1() - 60))), surface());
    msgs->clear();
  }

  // An empty figure at 100 %, world 0..1 on both axes, then the triangle or the square.
  void startFigure(Frame frame) {
    figure()->reset();
    figure()->getFrame()->setXMax(1);
    figure()->getFrame()->setYMax(1);
    if (frame == Triangle) form->AddTernaryFrameClick();
    if (frame == Square) form->AddReciprocalFrameClick();
    ASSERT_EQ(figure()->isTernaryFigure(), frame == Triangle);
    ASSERT_EQ(figure()->isReciprocalFigure(), frame == Square);
    layoutAt(1.01);
    msgs->clear();  // what adding the frame said
  }

  // A point placed by its components, in a triangle.
  static void byComponents(TGPoint& p, double a, double b, double c) {
    p.setTernaryCoordinates(true);
    p.setABC(a, b, c);
    p.setXY(xyFromTernary(1, a, b, c), xyFromTernary(2, a, b, c));
  }

  // An object of the kind at the frame's centre (a line through it), placed by components in a
  // triangle; a line may be dragged.
  TGDraw* addObject(Kind kind, bool components) {
    const TGFrame* f = figure()->getFrame();
    const double X = (f->getXMin() + f->getXMax()) / 2, Y = (f->getYMin() + f->getYMax()) / 2;
    auto place = [&](TGPoint& p, double dx, double dy) {
      if (components)
        byComponents(p, ternaryFromXY(1, X + dx, Y + dy), ternaryFromXY(2, X + dx, Y + dy),
                     ternaryFromXY(3, X + dx, Y + dy));
      else
        p.setXY(X + dx, Y + dy);
      p.setStored(true);
    };
    TGSymbol symbol;
    TGLabel label;
    TGBmp bitmap;
    TGLine line;
    TGDraw* object = &symbol;
    switch (kind) {
      case SymbolKind: place(symbol, 0, 0); break;
      case LabelKind:
        label.setText(QStringLiteral("Liquid"));
        place(label, 0, 0);
        object = &label;
        break;
      case BitmapKind:
        bitmap.setFileName(QStringLiteral(PLEXA_TEST_DATA "/bmp_100x50_orange.bmp"));
        place(bitmap, 0, 0);
        object = &bitmap;
        break;
      case LineKind:
        line.setName(QStringLiteral("liquidus"));
        line.setLocked(false);
        for (const auto& [dx, dy] : {std::pair{-0.1, -0.05}, {0.0, 0.0}, {0.1, -0.1}}) {
          TGPoint v;
          place(v, dx, dy);
          line.addPoint(&v);
        }
        line.setStored(true);
        object = &line;
        break;
    }
    figure()->addItem(object);
    form->layoutFigure();
    return figure()->getItem(figure()->getItemCount());
  }

  // The positions an object has: its anchor, or its stored vertices.
  static std::vector<TGPoint*> positionsOf(TGDraw* object) {
    std::vector<TGPoint*> out;
    if (auto* line = dynamic_cast<TGLine*>(object)) {
      for (int i = 1; i <= line->getPointCount(); ++i)
        if (TGPoint* v = line->getPoint(i); v->isStored()) out.push_back(v);
    } else if (auto* p = dynamic_cast<TGPoint*>(object)) {
      out.push_back(p);
    }
    return out;
  }
  // Where the object is pressed: its anchor, or its middle vertex.
  QPoint handleOf(TGDraw* object) const {
    const std::vector<TGPoint*> at = positionsOf(object);
    const TGPoint* p = at[at.size() / 2];
    return pixelOf(p->getX(), p->getY());
  }

  QPoint inWindow(QPoint p) const { return surface()->mapTo(form.get(), p); }
  QWindow* window() const { return form->windowHandle(); }
  void rightPress(QPoint p) { QTest::mousePress(window(), Qt::RightButton, {}, inWindow(p)); }
  void moveHeld(QPoint p) { QTest::mouseMove(window(), inWindow(p)); }
  void rightRelease(QPoint p) { QTest::mouseRelease(window(), Qt::RightButton, {}, inWindow(p)); }
  void leftClick(QPoint p) { QTest::mouseClick(window(), Qt::LeftButton, {}, inWindow(p)); }
  // Press, moves on the way, release.
  void dragBy(QPoint from, QPoint offset) {
    rightPress(from);
    moveHeld(from + offset / 2);
    moveHeld(from + offset);
    rightRelease(from + offset);
  }
  bool menuShown() const { return form->PopupMenuMain->isVisible(); }
  void closeMenu() {
    form->PopupMenuMain->hide();
    QCoreApplication::processEvents();
  }
  // What a pixel offset is worth in the world at the present layout (y grows downwards).
  QPointF worldWorth(QPoint offset) const {
    const TGFrame* f = figure()->getFrame();
    return {offset.x() * (f->getXMax() - f->getXMin()) / (f->getX2() - f->getX1()),
            -offset.y() * (f->getYMax() - f->getYMin()) / (f->getY2() - f->getY1())};
  }
};

// Dragged to the right and up: every position grows by the offset's world worth, components
// follow their new place, the object stays selected and described there, one step "Move" is
// recorded, and Ctrl+S writes the new position.
TEST_F(Drag, TheDropMovesTheObjectAndSaveWritesItsNewPlace) {
  const struct {
    const char* name;
    Frame frame;
    Kind kind;
  } cases[] = {
      {"Cartesian symbol", Cartesian, SymbolKind}, {"Cartesian label", Cartesian, LabelKind},
      {"Cartesian bitmap", Cartesian, BitmapKind}, {"Cartesian line", Cartesian, LineKind},
      {"ternary symbol", Triangle, SymbolKind},    {"ternary line", Triangle, LineKind},
      {"symbol in a square", Square, SymbolKind},
  };
  const QPoint offset(90, -60);
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startFigure(c.frame);
    TGDraw* object = addObject(c.kind, c.frame == Triangle);
    std::vector<std::pair<double, double>> before;
    for (const TGPoint* p : positionsOf(object)) before.emplace_back(p->getX(), p->getY());
    const QPoint at = handleOf(object);
    ASSERT_TRUE(figure()->isInsideFrame(at.x() + offset.x(), at.y() + offset.y()));

    leftClick(at);
    ASSERT_EQ(figure()->getSelected(), object);
    const int stepsBefore = figure()->getHistory().undoCount();  // the frame added, in a triangle or square
    dragBy(at, offset);
    EXPECT_FALSE(menuShown());
    EXPECT_EQ(surface()->cursor().shape(), Qt::ArrowCursor);

    const QPointF worth = worldWorth(offset);
    const std::vector<TGPoint*> after = positionsOf(object);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_NEAR(after[i]->getX(), before[i].first + worth.x(), 1e-9) << i;
      EXPECT_NEAR(after[i]->getY(), before[i].second + worth.y(), 1e-9) << i;
      EXPECT_EQ(after[i]->hasTernaryCoordinates(), c.frame == Triangle);
      if (!after[i]->hasTernaryCoordinates()) continue;
      for (int k = 1; k <= 3; ++k)
        EXPECT_NEAR(after[i]->getComponent(k), ternaryFromXY(k, after[i]->getX(), after[i]->getY()), 1e-12);
    }
    EXPECT_EQ(figure()->getSelected(), object);
    EXPECT_EQ(readOut(), TFormTools::describeObject(object));
    EXPECT_NE(figure()->getRubberBox(), (TRect{0, 0, 0, 0}));
    EXPECT_EQ(figure()->getHistory().undoCount(), stepsBefore + 1);
    EXPECT_EQ(figure()->getHistory().undoName(), QStringLiteral("Move"));
    EXPECT_TRUE(form->EditUndo->isEnabled());
    EXPECT_FALSE(figure()->isUntouched());

    const QString file = scratchPath(QStringLiteral("moved%1.fig").arg(++n));
    figure()->setName(file);
    form->setStatusText(3, file);
    form->updateMenus();
    QTest::keyClick(window(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(msgs->count(), 0) << msgs->texts().join(QLatin1Char('|')).toStdString();
    TGFigure saved;
    saved.readFromFile(false, file);
    ASSERT_EQ(saved.getItemCount(), 1);
    const std::vector<TGPoint*> written = positionsOf(saved.getItem(1));
    ASSERT_EQ(written.size(), after.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      if (after[i]->hasTernaryCoordinates()) {
        ASSERT_TRUE(written[i]->hasTernaryCoordinates());
        for (int k = 1; k <= 3; ++k) EXPECT_NEAR(written[i]->getComponent(k), after[i]->getComponent(k), 1e-13);
      } else {
        EXPECT_NEAR(written[i]->getX(), after[i]->getX(), 1e-13);
        EXPECT_NEAR(written[i]->getY(), after[i]->getY(), 1e-13);
      }
    }
  }
}

// The outline is what moves, shifted by the pointer's offset: the selection box of a symbol,
// the bounding box of a line; the pointer beyond an edge draws it as on the edge.
TEST_F(Drag, TheOutlineIsTheSelectionBoxOrTheLinesBoundsShifted) {
  for (Kind kind : {SymbolKind, LineKind}) {
    SCOPED_TRACE(kind == LineKind ? "line" : "symbol");
    startFigure(Cartesian);
    TGDraw* object = addObject(kind, false);
    const QPoint at = handleOf(object);
    rightPress(at);
    ASSERT_EQ(figure()->getSelected(), object);
    const QImage pressed = image().copy();
    const QPoint offset(90, -60);
    moveHeld(at + offset);
    TRect r = kind == LineKind ? object->getRectangle() : object->getHighlightedRectangle();
    r = {r.Left + offset.x(), r.Top + offset.y(), r.Right + offset.x(), r.Bottom + offset.y()};
    const int midX = (r.Left + r.Right) / 2, midY = (r.Top + r.Bottom) / 2;
    for (const QPoint p : {QPoint(midX, r.Top), QPoint(midX, r.Bottom), QPoint(r.Left, midY), QPoint(r.Right, midY)})
      EXPECT_EQ(image().pixel(p), ~pressed.pixel(p) | 0xFF000000u) << p.x() << " " << p.y();
    EXPECT_EQ(image().pixel(midX, midY), pressed.pixel(midX, midY));

    // Beyond the right edge the outline stays as at the edge.
    const int right = figure()->getFrame()->getX2();
    moveHeld(QPoint(right, at.y()));
    const QImage onEdge = image().copy();
    moveHeld(QPoint(right + 70, at.y()));
    EXPECT_EQ(image(), onEdge);
    QTest::keyClick(window(), Qt::Key_Escape);
    EXPECT_EQ(image(), pressed);
    rightRelease(QPoint(right + 70, at.y()));
  }
}

// No drag when the press selects nothing or a locked line: no outline, no move, no step, and
// no menu, since the pointer went far.
TEST_F(Drag, NothingSelectedOrALockedLineMeansNoDrag) {
  TGSymbol* s = addSymbol(0.7, 0.7);
  TGLine* line = addLine(QStringLiteral("solvus"), {{0.1, 0.2}, {0.3, 0.4}, {0.5, 0.2}});
  line->setLocked(true);
  form->layoutFigure();
  const struct {
    const char* name;
    QPoint at;
    TGDraw* selected;
  } cases[] = {
      {"a locked line", pixelOf(0.3, 0.4), line},
      {"nothing", pixelOf(0.1, 0.9), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    leftClick(pixelOf(0.7, 0.7));  // the symbol selected before
    ASSERT_EQ(figure()->getSelected(), s);
    rightPress(c.at);
    EXPECT_EQ(figure()->getSelected(), c.selected);
    const QImage pressed = image().copy();
    moveHeld(c.at + QPoint(45, -30));
    moveHeld(c.at + QPoint(90, -60));
    EXPECT_EQ(image(), pressed);
    rightRelease(c.at + QPoint(90, -60));
    EXPECT_EQ(image(), pressed);
    EXPECT_FALSE(menuShown());
    EXPECT_DOUBLE_EQ(line->getPoint(2)->getX(), 0.3);
    EXPECT_DOUBLE_EQ(line->getPoint(2)->getY(), 0.4);
    EXPECT_DOUBLE_EQ(s->getX(), 0.7);
    EXPECT_FALSE(figure()->getHistory().canUndo());
  }
}

// A click, or a press that wanders less than the drag distance, opens the menu at the release
// (not at the press), anywhere on the surface; nothing moves.
TEST_F(Drag, AClickOpensTheMenuOnReleaseAndMovesNothing) {
  TGSymbol* s = addSymbol(0.5, 0.5);
  form->layoutFigure();
  ASSERT_GE(QApplication::startDragDistance(), 4);
  const struct {
    const char* name;
    QPoint at, wiggle;
  } cases[] = {
      {"a click on the symbol", pixelOf(0.5, 0.5), {0, 0}},
      {"3 pixels on the symbol", pixelOf(0.5, 0.5), {3, 0}},
      {"2 and 1 pixels on the symbol", pixelOf(0.5, 0.5), {-2, 1}},
      {"3 pixels on an empty place", pixelOf(0.2, 0.8), {0, 3}},
      {"a click outside the frame", QPoint(40, 40), {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rightPress(c.at);
    EXPECT_FALSE(menuShown()) << "not at the press";
    if (!c.wiggle.isNull()) moveHeld(c.at + c.wiggle);
    EXPECT_FALSE(menuShown());
    rightRelease(c.at + c.wiggle);
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(surface()->cursor().shape(), Qt::ArrowCursor);
    const QPoint global = surface()->mapToGlobal(c.at + c.wiggle);
    const QRect screen = form->PopupMenuMain->screen()->availableGeometry();
    if (screen.contains(QRect(global, form->PopupMenuMain->size()))) {
      EXPECT_EQ(form->PopupMenuMain->pos(), global);
    }
    closeMenu();
    EXPECT_DOUBLE_EQ(s->getX(), 0.5);
    EXPECT_DOUBLE_EQ(s->getY(), 0.5);
    EXPECT_FALSE(figure()->getHistory().canUndo());
  }
  // The menu's entries follow the press's selection.
  rightPress(pixelOf(0.5, 0.5));
  rightRelease(pixelOf(0.5, 0.5));
  ASSERT_TRUE(menuShown());
  EXPECT_TRUE(form->PopupDelete->isEnabled());
  closeMenu();
}

// Escape during a drag, wherever the focus is in the window, and a drag back to the press leave
// the back image as it was before the drag, the object where it was and the history as it was.
// A layout during the drag forgets the outline it wiped.
TEST_F(Drag, EscapeOrADragBackChangesNothing) {
  TGSymbol* s = addSymbol(0.5, 0.5);
  TGSymbol* other = addSymbol(0.2, 0.2);
  addSymbol(0.8, 0.2);
  form->layoutFigure();
  leftClick(pixelOf(0.8, 0.2));
  form->EditDelete->trigger();  // a step the history keeps
  ASSERT_EQ(figure()->getHistory().undoName(), QStringLiteral("Delete"));
  const double otherX = other->getX();
  const QPoint at = pixelOf(0.5, 0.5);
  const struct {
    const char* name;
    QWidget* focus;  // Escape pressed with it focused; none: dragged back
    bool layout;
  } cases[] = {
      {"Escape in the read-out box", form->EditSelected, false},
      {"Escape in the zoom list", form->ComboBoxZoom, false},
      {"Escape on the surface", form->PaintBoxMain, false},
      {"Escape after a layout", form->EditSelected, true},
      {"back to the press", nullptr, false},
      {"back after a layout", nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    leftClick(at);
    ASSERT_EQ(figure()->getSelected(), s);
    QImage before = image().copy();
    rightPress(at);
    EXPECT_EQ(image(), before);
    moveHeld(at + QPoint(80, -40));
    EXPECT_NE(image(), before);
    if (c.layout) {
      form->layoutFigure();
      before = image().copy();
      moveHeld(at + QPoint(60, 20));
      EXPECT_NE(image(), before);
    }
    if (c.focus) {
      c.focus->setFocus();
      ASSERT_EQ(QApplication::focusWidget(), c.focus);
      QTest::keyClick(window(), Qt::Key_Escape);
      EXPECT_EQ(image(), before);
      EXPECT_EQ(surface()->cursor().shape(), Qt::ArrowCursor);
      moveHeld(at + QPoint(90, -50));
      EXPECT_EQ(image(), before);
      rightRelease(at + QPoint(90, -50));
    } else {
      moveHeld(at);
      rightRelease(at);
    }
    EXPECT_EQ(image(), before);
    EXPECT_FALSE(menuShown());
    EXPECT_EQ(s->getX(), 0.5);
    EXPECT_EQ(s->getY(), 0.5);
    EXPECT_EQ(other->getX(), otherX);
    EXPECT_EQ(figure()->getHistory().undoCount(), 1);
    EXPECT_EQ(figure()->getHistory().undoName(), QStringLiteral("Delete"));
  }
}

// A drop beyond an edge counts as on the edge: the object lies on it, and a click there
// selects it.
TEST_F(Drag, ADropBeyondAnEdgePutsTheObjectOnTheEdge) {
  const struct {
    const char* name;
    QPoint beyond;  // from the frame's corner on that side
    double X, Y;    // -1: unchanged
  } cases[] = {
      {"right", {40, 0}, 1, -1},
      {"bottom", {0, 30}, -1, 0},
      {"top left", {-50, -50}, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startFigure(Cartesian);
    TGSymbol* s = addSymbol(0.6, 0.4);
    form->layoutFigure();
    const QPoint at = pixelOf(0.6, 0.4);
    const TGFrame* f = figure()->getFrame();
    const QPoint to(c.beyond.x() > 0 ? f->getX2() + c.beyond.x() : c.beyond.x() < 0 ? f->getX1() + c.beyond.x() : at.x(),
                    c.beyond.y() > 0 ? f->getY2() + c.beyond.y() : c.beyond.y() < 0 ? f->getY1() + c.beyond.y() : at.y());
    dragBy(at, to - at);
    EXPECT_NEAR(s->getX(), c.X < 0 ? 0.6 : c.X, 1e-12);
    EXPECT_NEAR(s->getY(), c.Y < 0 ? 0.4 : c.Y, 1e-12);
    leftClick(QPoint(7, 7));  // nothing
    ASSERT_EQ(figure()->getSelected(), nullptr);
    leftClick(pixelOf(s->getX(), s->getY()));
    EXPECT_EQ(figure()->getSelected(), s);
  }
}

// Undo puts the dragged object back at its old place in its own slot, Redo moves it again:
// one step each way.
TEST_F(Drag, UndoAndRedoTakeTheDropBackAndBringItAgain) {
  TGSymbol* s = addSymbol(0.3, 0.6);
  addSymbol(0.8, 0.2);
  form->layoutFigure();
  dragBy(pixelOf(0.3, 0.6), QPoint(90, -60));
  const double X = s->getX(), Y = s->getY();
  ASSERT_NE(X, 0.3);
  EXPECT_EQ(form->EditUndo->statusTip(), QStringLiteral("Undo Move"));
  EXPECT_FALSE(form->EditRedo->isEnabled());
  form->EditUndo->trigger();
  EXPECT_EQ(figure()->getItem(1), s);
  EXPECT_DOUBLE_EQ(s->getX(), 0.3);
  EXPECT_DOUBLE_EQ(s->getY(), 0.6);
  EXPECT_EQ(figure()->getHistory().undoCount(), 0);
  EXPECT_EQ(figure()->getHistory().redoCount(), 1);
  EXPECT_TRUE(form->EditRedo->isEnabled());
  form->EditRedo->trigger();
  EXPECT_EQ(figure()->getItem(1), s);
  EXPECT_DOUBLE_EQ(s->getX(), X);
  EXPECT_DOUBLE_EQ(s->getY(), Y);
  EXPECT_EQ(figure()->getHistory().undoCount(), 1);
  EXPECT_EQ(figure()->getHistory().redoCount(), 0);
  EXPECT_EQ(figure()->getItemCount(), 2);
}

// ---------------------------------------------------------------------------------------------
// The program's own symbol and line dialogs, worked as a user works them

class MouseWithDialogs : public Mouse {
 protected:
  void SetUp() override {
    Mouse::SetUp();
    form->setEditDialogs(nullptr);
  }
  static QString shown(double v) { return formatNumber(v, QStringLiteral("0.########;;0")); }
};

TEST_F(MouseWithDialogs, F1AndF3AddASymbolAndALineAtTheLastClickedPoint) {
  click(pixelOf(0.25, 0.75));
  const double X = figure()->getMouseWorldX();
  const double Y = figure()->getMouseWorldY();
  EXPECT_EQ(form->AddSymbol->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(form->AddLine->shortcut(), QKeySequence(Qt::Key_F3));

  TModalWork<TFormSymbol> symbolWork([&](TFormSymbol& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Add Symbol"));
    EXPECT_EQ(d.findChild<QLineEdit*>("EditX")->text(), shown(X));
    EXPECT_EQ(d.findChild<QLineEdit*>("EditY")->text(), shown(Y));
    EXPECT_FALSE(d.findChild<QCheckBox*>("CheckBoxChangeAll")->isEnabled());
    clickButton(d, "OKBtn");
  });
  // The keys are the actions' shortcuts; the window is not shown, so the actions are triggered.
  form->AddSymbol->trigger();
  EXPECT_TRUE(symbolWork.ran());
  ASSERT_EQ(figure()->getItemCount(), 1);
  auto* s = static_cast<TGSymbol*>(figure()->getItem(1));
  EXPECT_EQ(s->getClassName(), QStringLiteral("TGSymbol"));
  EXPECT_EQ(s->getX(), X);  // the unedited field gives the position back exactly
  EXPECT_EQ(s->getY(), Y);
  EXPECT_TRUE(s->isStored());

  TModalWork<TFormLine> lineWork([&](TFormLine& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Add Line"));
    ASSERT_EQ(d.getLineCount(), 1);
    EXPECT_EQ(d.getLine(1)->getPointCount(), 1);
    EXPECT_EQ(d.findChild<QLineEdit*>("EditX")->text(), shown(X));
    clickButton(d, "OKBtn");
  });
  form->AddLine->trigger();
  EXPECT_TRUE(lineWork.ran());
  ASSERT_EQ(figure()->getItemCount(), 2);
  auto* line = static_cast<TGLine*>(figure()->getItem(2));
  ASSERT_EQ(line->getClassName(), QStringLiteral("TGLine"));
  ASSERT_GE(line->getPointCount(), 1);
  EXPECT_EQ(line->getPoint(1)->getX(), X);
  EXPECT_EQ(line->getPoint(1)->getY(), Y);
  EXPECT_EQ(msgs->count(), 0);
}

// "change all related symbols" restyles the symbols like the edited one; their error bars only
// with the error bars' own box.
TEST_F(MouseWithDialogs, ChangeAllRestylesLikeSymbolsAndTheirBarsOnlyWhenAsked) {
  for (bool withBars : {false, true}) {
    SCOPED_TRACE(withBars ? "with the error bars" : "without the error bars");
    figure()->getItems().clear();
    TGSymbol* edited = addSymbol(0.5, 0.5);
    TGSymbol* like = addSymbol(0.2, 0.2);
    TGSymbol* other = addSymbol(0.8, 0.8, 20);
    TGError editedBars;
    editedBars.setType(TGError::typePolygon);
    edited->setErrorBars(&editedBars);
    TGError likeBars;
    likeBars.setType(TGError::typePlus);
    like->setErrorBars(&likeBars);
    form->layoutFigure();

    TModalWork<TFormSymbol> work([&](TFormSymbol& d) {
      EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit Symbol"));
      d.pickType(13);
      d.findChild<QCheckBox*>("CheckBoxChangeAll")->setChecked(true);
      auto* errors = d.findChild<QCheckBox*>("CheckBoxChangeAllErrors");
      EXPECT_TRUE(errors->isEnabled());
      errors->setChecked(withBars);
      clickButton(d, "OKBtn");
    });
    doubleClick(pixelOf(0.5, 0.5));
    EXPECT_TRUE(work.ran());
    EXPECT_EQ(edited->getKind(), 13);
    EXPECT_EQ(like->getKind(), 13);
    EXPECT_EQ(other->getKind(), 1);
    ASSERT_NE(like->getErrorBars(), nullptr);
    EXPECT_EQ(like->getErrorBars()->getType(), withBars ? TGError::typePolygon : TGError::typePlus);
    EXPECT_EQ(other->getErrorBars(), nullptr);
  }
}

// The crossing points a drawing adds to a line that leaves the frame are not the user's: the
// dialog shows the stored vertices only, and the line keeps them.
TEST_F(MouseWithDialogs, ALineCrossingTheFrameOpensWithoutItsCrossingPoints) {
  TGLine* line = addLine(QStringLiteral("cross"), {{-1, 0.5}, {0.5, 0.5}});
  form->layoutFigure();
  ASSERT_EQ(line->getPointCount(), 3);  // the crossing at X = 0
  TModalWork<TFormLine> work([](TFormLine& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit Line"));
    ASSERT_EQ(d.getLine(1)->getPointCount(), 2);
    EXPECT_EQ(d.getLine(1)->getPoint(1)->getX(), -1);
    EXPECT_EQ(d.getLine(1)->getPoint(2)->getX(), 0.5);
    EXPECT_EQ(d.selectedNode(), (TNodeRef{1, 2}));  // the vertex double-clicked
    clickButton(d, "OKBtn");
  });
  doubleClick(pixelOf(0.5, 0.5));
  EXPECT_TRUE(work.ran());
  int stored = 0;
  for (int i = 1; i <= line->getPointCount(); ++i) stored += line->getPoint(i)->isStored() ? 1 : 0;
  EXPECT_EQ(stored, 2);
  EXPECT_EQ(line->getName(), QStringLiteral("cross"));
}

}  // namespace
