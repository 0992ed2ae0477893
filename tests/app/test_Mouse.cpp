// Mouse work on the main window's drawing surface, driven by real mouse events: the status
// read-out, selection and its description, the rubber box and the cross-hair on the back image,
// entering a line vertex by vertex, and the editing commands with their dialogs answered by a
// script.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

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
    readParameters({iniPath()});
    // The exact pixels of the plain drawing.
    form->ViewSmooth->setChecked(false);
    form->ViewSmoothClick();
    form->setEditDialogs(&dialogs);
    TGFrame* frame = figure()->getFrame();
    frame->setXMin(0);
    frame->setXMax(1);
    frame->setYMin(0);
    frame->setYMax(1);
    layoutAt(1.01);  // 100 %: the frame covers (110, 110) to (1010, 760)
    msgs->clear();
  }

  TGFigure* figure() const { return form->getFigure(); }
  QWidget* surface() const { return form->PaintBoxMain; }
  const QImage& image() const { return *form->backImage(); }

  void layoutAt(double zoom) {
    form->setZoom(zoom);
    form->layoutFigure();
  }

  // The pixel of a world position at the current layout.
  QPoint pixelOf(double X, double Y) const {
    const TGFrame* f = figure()->getFrame();
    const double u = (X - f->getXMin()) / (f->getXMax() - f->getXMin());
    const double v = (Y - f->getYMin()) / (f->getYMax() - f->getYMin());
    return {roundHalfEven(f->getX1() + (f->getX2() - f->getX1()) * u),
            roundHalfEven(f->getY2() - (f->getY2() - f->getY1()) * v)};
  }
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
  void moveTo(QPoint p, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent e(QEvent::MouseMove, p, surface()->mapToGlobal(p), Qt::NoButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(surface(), &e);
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

// A right-button press selects like a click but leaves the read-out box; the release moves
// nothing and gives the pointer back.
TEST_F(Mouse, RightPressSelectsWithoutTheReadOut) {
  TGSymbol* s = addSymbol(0.5, 0.5);
  form->layoutFigure();
  press(pixelOf(0.5, 0.5), Qt::RightButton);
  EXPECT_EQ(figure()->getSelected(), s);
  EXPECT_EQ(readOut(), QString());
  EXPECT_EQ(surface()->cursor().shape(), Qt::DragMoveCursor);
  release(pixelOf(0.6, 0.4), Qt::RightButton);
  EXPECT_EQ(surface()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_DOUBLE_EQ(s->getX(), 0.5);
  EXPECT_DOUBLE_EQ(s->getY(), 0.5);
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
  EXPECT_FALSE(form->EditUndo->isEnabled());  // adding records no undo

  // A cancelled line dialog adds nothing.
  form->ToolButtonAddLine->trigger();
  EXPECT_EQ(dialogs.calls.last(), QStringLiteral("line:Add Line"));
  EXPECT_EQ(figure()->getItemCount(), 1);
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
