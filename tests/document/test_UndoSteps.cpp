// Every kind of step the figure records, over one figure that holds one object of each kind:
// what the FIG file holds after Undo is what it held before the command, after Redo what it held
// after it, and the picture after Undo is the one drawn before. Then the history as a whole: a
// hundred and one steps of every kind, undone and redone to either end; the byte budget; and the
// look edits of a long line, which hold its look and never its vertices.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <functional>
#include <vector>

#include "document/ClipboardObjects.h"
#include "document/ClipboardTable.h"
#include "document/FigTextReading.h"
#include "document/FigureExport.h"
#include "document/GFigure.h"
#include "document/LegendStep.h"
#include "document/MoveStep.h"
#include "document/ScaleChange.h"
#include "document/SuperimposeStep.h"
#include "document/fig/FigWriter.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLegend.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "platform/QPainterCanvas.h"
#include "support/FigText.h"
#include "support/FigureBuilders.h"
#include "support/ScriptedMessages.h"

namespace {

const QString kData = QStringLiteral(PLEXA_TEST_DATA "/");

// The figure as the window shows it at 100 %.
QImage pictureOf(TGFigure& f) {
  const TExportGeometry g = screenGeometry(f, 1, 96);
  QImage image(g.width, g.height, QImage::Format_RGB32);
  image.fill(Qt::white);
  TQPainterCanvas canvas(&image, 96);
  drawFigureOn(f, canvas, g);
  return image;
}

// One object of each kind (FigureBuilders.h) and a copy of the symbol on the clipboard.
struct TStepFigure : TEveryKind {
  TGFigure fig;
  TStepFigure() {
    static_cast<TEveryKind&>(*this) = addOneOfEachKind(fig);
    fig.addToClipboard(symbol);
  }
};

struct TStepCase {
  const char* step;
  std::function<void(TStepFigure&)> command;
  std::function<void(TStepFigure&)> setup = nullptr;  // a step of its own before the command
};

// The edits go through the pending step, as the window's dialogs do.
template <class T>
void edit(TStepFigure& t, T* object, const char* name, const std::function<void(T&)>& change) {
  t.fig.saveForUndo(object);
  change(*object);
  ASSERT_TRUE(t.fig.commitUndo(QString::fromLatin1(name)));
}

TFigTextReading readText(TGFigure& like, const QByteArray& text) { return readFigText(QString::fromLatin1(text), like); }

std::vector<TStepCase> stepCases() {
  return {
      {"Paste",
       [](TStepFigure& t) {
         t.fig.setClipboardPosition(0.6, 0.3);
         t.fig.clipboardToDrawList();
       }},
      {"Paste",
       [](TStepFigure& t) {
         TGSymbol look;
         look.setKind(7);
         t.fig.pasteRowsAsSymbols(readClipboardTable(QStringLiteral("0.1\t0.2\n0.3\t0.4\n")), look);
       }},
      {"Paste",
       [](TStepFigure& t) {
         TGLine look;
         look.setColor(0x008000);
         t.fig.pasteRowsAsLine(readClipboardTable(QStringLiteral("0.1 0.1\n0.9 0.3\n0.5 0.95\n")), look);
       }},
      {"Paste",
       [](TStepFigure& t) {
         // Another window's copy, read into a scratch figure and moved in.
         TClipboardObjects copy(t.fig, {t.label, t.line}, 7);
         TGFigure scratch;
         readClipboardObjects(copy.objectsData(), scratch);
         t.fig.pasteItemsOf(scratch, 0.5, 0.5);
       }},
      {"Delete", [](TStepFigure& t) { t.fig.deleteItems({t.line}, QStringLiteral("Delete")); }},
      {"Cut", [](TStepFigure& t) { t.fig.deleteItems({t.bitmap}, QStringLiteral("Cut")); }},
      {"Add Symbol",
       [](TStepFigure& t) {
         TGSymbol s;
         s.setXY(0.9, 0.9);
         s.setStored(true);
         t.fig.saveForUndo(nullptr);
         t.fig.addItem(&s);
         t.fig.commitUndo(QStringLiteral("Add Symbol"));
       }},
      {"Edit Symbol",
       [](TStepFigure& t) {
         // With "change all": the like symbol takes the new look too.
         TGSymbol model;
         model.assign(t.symbol);
         model.setColor(0x008000);
         model.setSize(20);
         t.fig.saveForUndo(t.symbol);
         t.fig.restyleSymbols(t.symbol, &model, true);
         t.fig.assignItem(*t.symbol, model);
         ASSERT_TRUE(t.fig.commitUndo(QStringLiteral("Edit Symbol")));
       }},
      {"Edit Label",
       [](TStepFigure& t) {
         edit<TGLabel>(t, t.label, "Edit Label", [](TGLabel& l) {
           l.setText(QStringLiteral("liquid"));
           l.setAngle(30);
         });
       }},
      {"Edit Line",
       [](TStepFigure& t) {
         edit<TGLine>(t, t.line, "Edit Line", [](TGLine& l) {
           l.setColor(0x00A0A0);
           l.setWidth(1.2);
           l.setName(QStringLiteral("solidus"));
           l.setSymbolVisible(true);
         });
       }},
      {"Edit Line",
       [](TStepFigure& t) {
         // New vertices, and a line the dialog added.
         edit<TGLine>(t, t.line, "Edit Line", [&t](TGLine& l) {
           l.getPoint(2)->setXY(0.35, 0.7);
           TGPoint p;
           p.setStored(true);
           p.setXY(0.95, 0.1);
           l.addPoint(&p);
           TGLine added;
           makeStoredLine(added, QStringLiteral("added"), {{0.1, 0.1}, {0.2, 0.3}});
           t.fig.addItem(&added);
         });
       }},
      {"Edit Bitmap",
       [](TStepFigure& t) { edit<TGBmp>(t, t.bitmap, "Edit Bitmap", [](TGBmp& b) { b.setXY(0.2, 0.5); }); }},
      {"Edit Legend",
       [](TStepFigure& t) {
         TGLegend edited;
         edited.assign(t.fig.getLegend());
         edited.addItem(9, 12, clBlack, QStringLiteral("Ca"));
         ASSERT_TRUE(editFigureLegend(t.fig, edited, QStringLiteral("Edit Legend")));
       }},
      {"Change Scale",
       [](TStepFigure& t) {
         TScaleRequest request;
         request.x.factor = 2;
         request.y.translation = 0.25;
         ASSERT_TRUE(changeScaleCommand(t.fig, request));
       }},
      {"Swap axis", [](TStepFigure& t) { ASSERT_TRUE(swapAxisCommand(t.fig)); }},
      {"Move", [](TStepFigure& t) { ASSERT_TRUE(t.fig.moveItem(t.line, 0.0123, -0.0456)); }},
      {"Zoom In on Region", [](TStepFigure& t) { ASSERT_TRUE(t.fig.zoomToRegion(0.15, 0.2, 0.65, 0.7)); }},
      {"Zoom Out", [](TStepFigure& t) { ASSERT_TRUE(t.fig.zoomOut()); },
       [](TStepFigure& t) { ASSERT_TRUE(t.fig.zoomToRegion(0.15, 0.2, 0.65, 0.7)); }},
      {"Fig file",
       [](TStepFigure& t) {
         QByteArray text = TFigWriter(t.fig).toBytes();
         text.replace("liquidus", "solvus");
         text.replace("x(Si)", "w(Si)");
         TFigTextReading read = readText(t.fig, text);
         ASSERT_TRUE(read.isClean());
         t.fig.replaceContentBy(*read.figure, QStringLiteral("Fig file"));
       }},
      {"Superimpose",
       [](TStepFigure& t) {
         auto kept = std::make_unique<TSuperimposeStep>(QStringLiteral("Superimpose"), t.fig);
         t.fig.readFromFile(true, kData + QStringLiteral("fig_superimpose_line_legend_crossing.fig"));
         ASSERT_TRUE(kept->finish(t.fig));
         EXPECT_EQ(kept->grownLineCount(), 1) << "the crossing record reaches the figure's line";
         t.fig.getHistory().record(std::move(kept));
       }},
      {"Superimpose",
       [](TStepFigure& t) {
         auto step = std::make_unique<TSuperimposeStep>(QStringLiteral("Superimpose"), t.fig);
         t.fig.readFromFile(true, kData + QStringLiteral("plo_superimpose_limits_titles.plo"));
         ASSERT_TRUE(step->finish(t.fig));
         t.fig.getHistory().record(std::move(step));
       }},
  };
}

}  // namespace

TEST(UndoSteps, UndoGivesBackTheFileAndThePictureOfBeforeAndRedoThoseOfAfter) {
  TMessageScope msgs;
  for (const TStepCase& c : stepCases()) {
    SCOPED_TRACE(c.step);
    TStepFigure t;
    if (c.setup) {
      c.setup(t);
      t.fig.clearUndo();
    }
    const QByteArray textBefore = figText(t.fig);
    const QImage imageBefore = pictureOf(t.fig);
    c.command(t);
    if (testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(t.fig.getHistory().undoCount(), 1);
    EXPECT_EQ(t.fig.getHistory().undoName(), QString::fromLatin1(c.step));
    const QByteArray textAfter = figText(t.fig);
    const QImage imageAfter = pictureOf(t.fig);
    EXPECT_NE(textAfter, textBefore);
    EXPECT_NE(imageAfter, imageBefore);

    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      ASSERT_TRUE(t.fig.undo());
      EXPECT_TRUE(figText(t.fig) == textBefore) << firstDifference(figText(t.fig), textBefore);
      EXPECT_TRUE(pictureOf(t.fig) == imageBefore);
      EXPECT_EQ(t.fig.getHistory().redoName(), QString::fromLatin1(c.step));
      ASSERT_TRUE(t.fig.redo());
      EXPECT_TRUE(figText(t.fig) == textAfter) << firstDifference(figText(t.fig), textAfter);
      EXPECT_TRUE(pictureOf(t.fig) == imageAfter);
    }
  }
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join(QLatin1Char('|')).toStdString();
}

// All the kinds one after another on one figure, each step meeting the figure the ones before
// left: every Undo gives the file of one step earlier, every Redo the file of one step later.
TEST(UndoSteps, EveryKindInOneHistoryUndoesAndRedoesStepByStep) {
  TMessageScope msgs;
  TStepFigure t;
  std::vector<QByteArray> texts{figText(t.fig)};
  QStringList names;
  auto step = [&](const std::function<void(TStepFigure&)>& command) {
    const int before = t.fig.getHistory().undoCount();
    command(t);
    // A step that finds nothing to do on the figure as it now is (a second swap of the same
    // kind still changes it) must not be recorded.
    if (t.fig.getHistory().undoCount() == before) return;
    texts.push_back(figText(t.fig));
    names << t.fig.getHistory().undoName();
  };
  for (const TStepCase& c : stepCases()) {
    if (c.setup) step(c.setup);
    if (testing::Test::HasFatalFailure()) return;
    step(c.command);
    if (testing::Test::HasFatalFailure()) return;
  }
  ASSERT_EQ(t.fig.getHistory().undoCount(), int(names.size()));
  ASSERT_GE(names.size(), 18);
  for (int i = int(names.size()); i > 0; --i) {
    SCOPED_TRACE(names[i - 1].toStdString());
    EXPECT_EQ(t.fig.getHistory().undoName(), names[i - 1]);
    ASSERT_TRUE(t.fig.undo());
    EXPECT_TRUE(figText(t.fig) == texts[std::size_t(i - 1)]) << firstDifference(figText(t.fig), texts[std::size_t(i - 1)]);
  }
  EXPECT_FALSE(t.fig.getHistory().canUndo());
  for (int i = 1; i <= int(names.size()); ++i) {
    SCOPED_TRACE(names[i - 1].toStdString());
    ASSERT_TRUE(t.fig.redo());
    EXPECT_TRUE(figText(t.fig) == texts[std::size_t(i)]) << firstDifference(figText(t.fig), texts[std::size_t(i)]);
  }
  EXPECT_FALSE(t.fig.getHistory().canRedo());
}

// ---------------------------------------------------------------------------------------------
// The history's depth

namespace {
// A step of a kind chosen by its number, each one changing the file.
void stepNumber(TStepFigure& t, int n) {
  switch (n % 5) {
    case 0: ASSERT_TRUE(t.fig.moveItem(t.symbol, 0.001, 0)); break;
    case 1:
      t.fig.saveForUndo(t.label);
      t.label->setText(QStringLiteral("step %1").arg(n));
      ASSERT_TRUE(t.fig.commitUndo(QStringLiteral("Edit Label")));
      break;
    case 2:
      t.fig.setClipboardPosition(0.5, n / 200.0);
      t.fig.clipboardToDrawList();
      break;
    case 3: t.fig.deleteItems({t.fig.getItem(t.fig.getItemCount())}, QStringLiteral("Delete")); break;
    default: {
      TGSymbol s;
      s.setXY(n / 200.0, 0.1);
      s.setStored(true);
      t.fig.saveForUndo(nullptr);
      t.fig.addItem(&s);
      ASSERT_TRUE(t.fig.commitUndo(QStringLiteral("Add Symbol")));
    }
  }
}
}  // namespace

TEST(UndoSteps, AHundredUndosLandOnTheStateAfterTheFirstOfAHundredAndOneSteps) {
  TStepFigure t;
  ASSERT_EQ(t.fig.getHistory().getDepth(), kUndoDepth);
  std::vector<QByteArray> texts{figText(t.fig)};
  for (int n = 0; n < 101; ++n) {
    stepNumber(t, n);
    if (testing::Test::HasFatalFailure()) return;
    texts.push_back(figText(t.fig));
  }
  EXPECT_EQ(t.fig.getHistory().undoCount(), 100);
  int undos = 0;
  while (t.fig.undo()) ++undos;
  EXPECT_EQ(undos, 100);
  EXPECT_TRUE(figText(t.fig) == texts[1]) << "the state after the first step: " << firstDifference(figText(t.fig), texts[1]);

  int redos = 0;
  while (t.fig.redo()) ++redos;
  EXPECT_EQ(redos, 100);
  EXPECT_TRUE(figText(t.fig) == texts[101]) << firstDifference(figText(t.fig), texts[101]);

  // A new step after some Undos leaves nothing to redo.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(t.fig.undo());
  EXPECT_TRUE(figText(t.fig) == texts[91]) << firstDifference(figText(t.fig), texts[91]);
  EXPECT_EQ(t.fig.getHistory().redoCount(), 10);
  stepNumber(t, 1);
  EXPECT_FALSE(t.fig.getHistory().canRedo());
  EXPECT_FALSE(t.fig.redo());
  EXPECT_EQ(t.fig.getHistory().undoCount(), 91);
  ASSERT_TRUE(t.fig.undo());
  EXPECT_TRUE(figText(t.fig) == texts[91]) << firstDifference(figText(t.fig), texts[91]);
}

// ---------------------------------------------------------------------------------------------
// The byte budget

TEST(UndoSteps, AStepOverTheBudgetDropsTheOldestAndTheNewestAlwaysStays) {
  TStepFigure t;
  TUndoHistory& h = t.fig.getHistory();
  ASSERT_EQ(h.getByteBudget(), std::size_t(256) * 1024 * 1024);
  // Moves by an offset exact in binary: steps of one size.
  ASSERT_TRUE(t.fig.moveItem(t.symbol, 0.125, 0));
  const std::size_t one = h.bytes();
  h.setByteBudget(4 * one + one / 2);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(t.fig.moveItem(t.symbol, 0.125, 0));
  EXPECT_EQ(h.undoCount(), 4) << "the oldest went";
  EXPECT_LE(h.bytes(), h.getByteBudget());
  while (t.fig.undo()) {
  }
  EXPECT_EQ(t.symbol->getX(), 0.25 + 0.125) << "the state after the first move";
  while (t.fig.redo()) {
  }
  EXPECT_EQ(t.symbol->getX(), 0.25 + 5 * 0.125);

  // An edit of a long line's vertices keeps the old ones: over the budget alone, it stays, and
  // every step before it goes.
  TGLine long_;
  std::vector<std::pair<double, double>> vertices;
  for (int i = 0; i < 2000; ++i) vertices.emplace_back(i / 2000.0, 0.5);
  makeStoredLine(long_, QStringLiteral("long"), vertices);
  t.fig.addItem(&long_);
  auto* line = static_cast<TGLine*>(t.fig.getItem(t.fig.getItemCount()));
  t.fig.saveForUndo(line);
  line->getPoint(1)->setY(0.75);
  ASSERT_TRUE(t.fig.commitUndo(QStringLiteral("Edit Line")));
  EXPECT_EQ(h.undoCount(), 1);
  EXPECT_GT(h.bytes(), h.getByteBudget());
  ASSERT_TRUE(t.fig.undo());
  EXPECT_EQ(line->getPoint(1)->getY(), 0.5);
  ASSERT_TRUE(t.fig.redo());
  EXPECT_EQ(line->getPoint(1)->getY(), 0.75);

  // Undone, a paste holds what it pasted: the steps before it make room.
  h.setByteBudget(kUndoByteBudget);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(t.fig.moveItem(t.symbol, -0.125, 0));
  QString rows;
  for (int i = 0; i < 2000; ++i) rows += QStringLiteral("%1\t0.25\n").arg(i / 2000.0);
  TGLine look;
  t.fig.pasteRowsAsLine(readClipboardTable(rows), look);
  ASSERT_EQ(h.undoCount(), 5);
  h.setByteBudget(h.bytes() + 64);
  ASSERT_TRUE(t.fig.undo());
  EXPECT_LT(h.undoCount(), 4) << "the oldest made room for the pasted line";
  EXPECT_EQ(h.redoCount(), 1);
  ASSERT_TRUE(t.fig.redo());
  EXPECT_EQ(static_cast<TGLine*>(t.fig.getItem(t.fig.getItemCount()))->getPointCount(), 2000);
}

// Colour, width, style, name and symbol of a line: the step holds the look, never the vertices.
TEST(UndoSteps, LookEditsOfALongLineHoldTheLookAndNotTheVertices) {
  auto hundredEdits = [](int vertices) {
    TGFigure fig;
    TGLine long_;
    std::vector<std::pair<double, double>> v;
    for (int i = 0; i < vertices; ++i) v.emplace_back(i / double(vertices), 0.5 + i % 7 * 0.01);
    makeStoredLine(long_, QStringLiteral("long"), v);
    fig.addItem(&long_);
    auto* line = static_cast<TGLine*>(fig.getItem(1));
    const QByteArray before = figText(fig);
    for (int n = 0; n < 100; ++n) {
      fig.saveForUndo(line);
      switch (n % 5) {
        case 0: line->setColor(TColor(0x010203 * (n + 1))); break;
        case 1: line->setWidth(0.1 + n / 100.0); break;
        case 2: line->setPenStyle(n % 4 + 1); break;
        case 3: line->setName(QStringLiteral("line %1").arg(n, 3, 10, QLatin1Char('0'))); break;
        default: line->setSymbolKind(n % 30 + 1); line->setSymbolVisible(n % 2 == 0);
      }
      EXPECT_TRUE(fig.commitUndo(QStringLiteral("Edit Line"))) << n;
    }
    EXPECT_EQ(fig.getHistory().undoCount(), 100);
    const std::size_t bytes = fig.getHistory().bytes();
    while (fig.undo()) {
    }
    EXPECT_EQ(figText(fig), before);
    EXPECT_EQ(line->getPointCount(), vertices);
    return bytes;
  };
  const std::size_t longLine = hundredEdits(10000);
  const std::size_t shortLine = hundredEdits(10);
  EXPECT_EQ(longLine, shortLine);
  EXPECT_LT(longLine, 100u * 1024);
}

// An edit that moves a vertex is no look edit: the step keeps the old vertices.
TEST(UndoSteps, AnEditOfTheVerticesKeepsTheOldOnesAndALookEditNone) {
  TStepFigure t;
  t.fig.saveForUndo(t.line);
  t.line->setColor(clBlack);
  ASSERT_TRUE(t.fig.commitUndo(QStringLiteral("Edit Line")));
  const std::size_t look = t.fig.getHistory().bytes();
  t.fig.saveForUndo(t.line);
  t.line->getPoint(3)->setY(0.5);
  ASSERT_TRUE(t.fig.commitUndo(QStringLiteral("Edit Line")));
  EXPECT_GT(t.fig.getHistory().bytes() - look, 4 * sizeof(TGPoint));
  ASSERT_TRUE(t.fig.undo());
  EXPECT_EQ(t.line->getPoint(3)->getY(), 0.45);
  ASSERT_TRUE(t.fig.undo());
  EXPECT_EQ(t.line->getColor(), clBlue);

  // The crossing points of the last drawing are not the line's own: they do not make an edit of
  // the look one of the vertices.
  TGLine copy;
  copy.assign(t.line);
  TGPoint crossing;
  crossing.setXY(0.4, 0.5);
  copy.insertPoint(2, &crossing);
  EXPECT_TRUE(sameStoredVertices(*t.line, copy));
  copy.getPoint(4)->setX(0.55);
  EXPECT_FALSE(sameStoredVertices(*t.line, copy));
}

// A step recorded, undone or redone marks the figure changed, and a cleared history leaves it
// so; only a reset makes it untouched again.
TEST(UndoSteps, EveryMoveOfTheHistoryMarksTheFigureChangedUntilItIsReset) {
  TGFigure fig;
  fig.reset();
  ASSERT_TRUE(fig.isUntouched());
  TScaleRequest request;
  request.x.factor = 2;
  ASSERT_TRUE(changeScaleCommand(fig, request));
  EXPECT_FALSE(fig.isUntouched());
  fig.clearUndo();
  EXPECT_FALSE(fig.isUntouched()) << "the change stays when its step goes";
  fig.reset();
  EXPECT_TRUE(fig.isUntouched());

  ASSERT_TRUE(swapAxisCommand(fig) || changeScaleCommand(fig, request));
  const std::uint64_t recorded = fig.getHistory().changeCount();
  ASSERT_TRUE(fig.undo());
  EXPECT_EQ(fig.getHistory().changeCount(), recorded + 1);
  ASSERT_TRUE(fig.redo());
  EXPECT_EQ(fig.getHistory().changeCount(), recorded + 2);
  ASSERT_TRUE(fig.undo());
  EXPECT_FALSE(fig.undo()) << "one step only";
  EXPECT_EQ(fig.getHistory().changeCount(), recorded + 3) << "an Undo with nothing to undo changes nothing";
  EXPECT_FALSE(fig.isUntouched());
}

// The old vertices of an edited line come back exactly, components and flags too: from the
// first vertex on, from a later one on, with a component of -0, and with unstored crossing
// points in between.
TEST(UndoSteps, AnEditedLinesOldVerticesComeBackExactly) {
  struct Vertex {
    double X, Y;
    bool withComponents;
    double a, b, c;
    bool stored = true;
  };
  struct Case {
    const char* what;
    std::vector<Vertex> vertices;
  } const cases[] = {
      {"Cartesian", {{0.1, 0.2, false, 0, 0, 0}, {0.3, 0.4, false, 0, 0, 0}, {0.5, 0.1, false, 0, 0, 0}}},
      {"components from the first vertex", {{0.2, 0.1, true, 0.6, 0.3, 0.1}, {0.4, 0.3, true, 0.2, 0.5, 0.3}}},
      {"components from a later vertex", {{0.1, 0.1, false, 0, 0, 0}, {0.4, 0.3, true, 0.2, 0.5, 0.3}}},
      {"a component of -0", {{0.1, 0.1, true, -0.0, 0.5, 0.5}, {0.4, 0.3, true, 0.5, -0.0, 0.5}}},
      {"a crossing point between", {{0.1, 0.1, false, 0, 0, 0}, {0.2, 0.5, false, 0, 0, 0, false}, {0.4, 0.3, false, 0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGFigure fig;
    TGLine built;
    built.setStored(true);
    built.setName(QStringLiteral("edited"));
    for (const Vertex& v : c.vertices) {
      TGPoint p;
      p.setXY(v.X, v.Y);
      p.setStored(v.stored);
      p.setTernaryCoordinates(v.withComponents);
      if (v.withComponents) p.setABC(v.a, v.b, v.c);
      built.addPoint(&p);
    }
    fig.addItem(&built);
    auto* line = static_cast<TGLine*>(fig.getItem(1));
    const QByteArray before = figText(fig);
    fig.saveForUndo(line);
    // A vertex with components is written by them.
    auto first = line->getPoint(1);
    first->setXY(0.9, 0.9);
    if (first->hasTernaryCoordinates()) first->setABC(0.1, 0.1, 0.8);
    ASSERT_TRUE(fig.commitUndo(QStringLiteral("Edit Line")));
    const QByteArray after = figText(fig);
    ASSERT_NE(after, before);
    ASSERT_TRUE(fig.undo());
    EXPECT_TRUE(figText(fig) == before) << firstDifference(figText(fig), before);
    ASSERT_TRUE(fig.redo());
    EXPECT_TRUE(figText(fig) == after) << firstDifference(figText(fig), after);
  }
}
