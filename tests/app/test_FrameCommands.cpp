// The frame commands of the main window: Frame and Scale (F5) and the Gibbs-triangle and
// reciprocal-square commands, with the real dialogs opened and accepted by Return, and with
// scripted dialogs for what the window does with their answers and for their undo steps.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

#include "FormToolsFixture.h"
#include "ScriptedFrameDialogs.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "support/FigText.h"
#include "support/FigureBuilders.h"
#include "support/ItemStates.h"
#include "support/ModalDialogs.h"

namespace {

// The macro must expand to a string literal, since QStringLiteral takes nothing else. The slash at
// the end lets a test append a bare file name.
const QString kData = QStringLiteral(PLEXA_TEST_DATA) + QLatin1Char('/');

// The cases take the saved figure file as the measure of change: they save before a command, save
// again after it and compare the two line lists. A helper or a test has to install its whenModal
// handler before it starts the command, because the results are read as soon as the command
// returns.
class FrameCommands : public FormToolsFixture {
 protected:
  TGFigure* figure() const { return form->getFigure(); }

  // The figure file's lines without its date and time.
  QStringList savedLines(const QString& name) {
    const QString path = scratchPath(name);
    // The checks here do not stop the test. If the save fails, the list that comes back says
    // nothing about the figure, but the test has already failed by then.
    EXPECT_TRUE(figure()->saveToFigFile(path));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines;
    // Two saves of the same figure can fall in different seconds, so the stamped lines would break
    // an equality check. Latin-1 turns every byte into one character, so two files that differ in
    // a byte still differ as strings; decoding as UTF-8 could turn different invalid bytes into
    // the same replacement character.
    for (const QByteArray& line : file.readAll().split('\n'))
      if (!line.startsWith("001DAT") && !line.startsWith("001TIM")) lines << QString::fromLatin1(line);
    return lines;
  }

  // Opens the real dialog through the command, notes its title and presses Return in the field.
  QString acceptWithReturn(QAction* command, const char* field) {
    QString title;
    // Installed before the trigger below, since the handler has to run while the command is inside
    // its dialog. If no dialog comes up, the title stays empty and the caller's comparison with
    // the expected title fails.
    whenModal<QDialog>([&](QDialog& dialog) {
      title = dialog.windowTitle();
      if (auto* edit = namedControl<QLineEdit>(dialog, field)) QTest::keyClick(edit, Qt::Key_Return);
    });
    command->trigger();
    return title;
  }

  // The main window shown, as a user has it, with the figure open.
  void showWith(const QString& figureFile) {
    form->setCommandLine({iniPath(), figureFile});
    // FormShow works on the command line given just before, so the order matters: the ini file
    // first, then the figure to open.
    form->FormShow();
    // Qt matches a shortcut against the active window, so without this and the event pass below a
    // key click such as F5 might not reach its action.
    QApplication::setActiveWindow(form.get());
    QCoreApplication::processEvents();
    // Drops whatever the start and the opening of the file reported, so that a later count covers
    // the command under test alone.
    msgs->clear();
  }
};

// ---------------------------------------------------------------------------------------------
// The real dialogs, opened and accepted without an edit

TEST_F(FrameCommands, F5OpensTheFrameDialogAndReturnChangesNothingInTheFile) {
  showWith(kData + QStringLiteral("fig_frame_grids_differ_limits_finer_than_display.fig"));
  ASSERT_TRUE(form->isFigureOpen());
  // This limit has more digits than the dialog displays. A dialog that read its fields back
  // without an edit would round it, and the comparison of the files would show that. The assertion
  // makes sure the data file still poses the problem.
  ASSERT_EQ(figure()->getFrame()->getXMin(), 0.1234567);
  // With two different grid colours, an OK that wrote one axis's colour over the other's would
  // show in the file.
  ASSERT_NE(figure()->getFrame()->getXGridColor(), figure()->getFrame()->getYGridColor());
  const QStringList before = savedLines(QStringLiteral("before.fig"));
  EXPECT_EQ(form->EditFrame->shortcut(), QKeySequence(Qt::Key_F5));

  QString title;
  QString focused;
  // The title and the focused control are copied out here, because the dialog has to be inspected
  // while it is open; the checks follow after the key click has returned.
  whenModal<QDialog>([&](QDialog& dialog) {
    title = dialog.windowTitle();
    focused = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
  });
  // The key goes to the window instead of triggering the action, so the shortcut itself is tested
  // along with the dialog.
  QTest::keyClick(form.get(), Qt::Key_F5);
  EXPECT_EQ(title, QStringLiteral("Frame & Axis"));
  EXPECT_EQ(focused, QStringLiteral("EditTitle"));
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
  EXPECT_EQ(savedLines(QStringLiteral("after.fig")), before);
}

TEST_F(FrameCommands, EditTernaryFrameAcceptedWithoutAnEditAsksNothingAndChangesNothing) {
  showWith(kData + QStringLiteral("fig_ternary_limits_finer_than_display.fig"));
  ASSERT_TRUE(figure()->isTernaryFigure());
  // As with the XY limits, the ten decimals guard against an OK that takes the rounded text of the
  // field for a new value.
  ASSERT_EQ(figure()->getTernFrame()->getMin(1), 0.0123456789);
  const QStringList before = savedLines(QStringLiteral("before.fig"));
  EXPECT_EQ(acceptWithReturn(form->EditTernaryFrame, "EditMinA"), QStringLiteral("Edit Ternary Frame"));
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
  EXPECT_EQ(savedLines(QStringLiteral("after.fig")), before);
  // The Frame and Scale dialog of a ternary figure, likewise.
  EXPECT_EQ(acceptWithReturn(form->EditFrame, "EditXLength"), QStringLiteral("Frame & Axis"));
  // Compared with the state before the first dialog, so a small change made by either of the two
  // would be noticed here.
  EXPECT_EQ(savedLines(QStringLiteral("after2.fig")), before);
}

TEST_F(FrameCommands, EditReciprocalFrameAcceptedWithoutAnEditAsksNothingAndChangesNothing) {
  showWith(kData + QStringLiteral("fig_reciprocal_limits_finer_than_display.fig"));
  ASSERT_TRUE(figure()->isReciprocalFigure());
  const QStringList before = savedLines(QStringLiteral("before.fig"));
  EXPECT_EQ(acceptWithReturn(form->EditReciprocalFrame, "EditMaxX"), QStringLiteral("Edit Reciprocal Frame"));
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
  EXPECT_EQ(savedLines(QStringLiteral("after.fig")), before);
}

TEST_F(FrameCommands, CancelLeavesTheFigureAsItWas) {
  showWith(kData + QStringLiteral("fig_frame_grids_differ_limits_finer_than_display.fig"));
  const QStringList before = savedLines(QStringLiteral("before.fig"));
  whenModal<QDialog>([](QDialog& dialog) {
    auto* edit = namedControl<QLineEdit>(dialog, "EditXMax");
    if (!edit) return;
    // Selecting the old text first makes the typed 5 replace it instead of being added to it. The
    // field then holds a different value, so an Escape that still applied the input would change
    // the file.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("5"));
    QTest::keyClick(edit, Qt::Key_Escape);
  });
  form->EditFrame->trigger();
  EXPECT_EQ(savedLines(QStringLiteral("after.fig")), before);
}

// ---------------------------------------------------------------------------------------------
// What the window does with the answers

class ScriptedFrameCommands : public FrameCommands {
 protected:
  // The base class has to be set up first, since the lines after it use the form and the message
  // recorder. Messages from reading the parameters are cleared last, so tests start from a count
  // of zero.
  void SetUp() override {
    FrameCommands::SetUp();
    readParameters({iniPath()});
    form->setEditDialogs(&dialogs);
    msgs->clear();
  }
  // The form gets the address of this object, not a copy, so a test can change the answers and
  // read the recorded requests at any point between two commands.
  TScriptedFrameDialogs dialogs;
};

TEST_F(ScriptedFrameCommands, FrameAndScaleHandsTheFigureTheFrameItGetsBack) {
  // The answer is a new frame with the given one assigned to it, owned by the returned pointer.
  // The two edits are made on that copy, so they reach the figure only if the window takes over
  // the answer.
  dialogs.frameAnswer = [](const TGFrame& frame) {
    auto changed = std::make_unique<TGFrame>();
    changed->assign(&frame);
    changed->setXTitle(QStringLiteral("T / K"));
    changed->setXMax(1500);
    return changed;
  };
  form->EditFrame->trigger();
  EXPECT_FALSE(dialogs.frameRequest.restricted);
  EXPECT_EQ(dialogs.frameRequest.templateFile, form->getSettingsFile());
  EXPECT_EQ(dialogs.frameRequest.templateSection, QStringLiteral("PLEXA-WIN"));
  EXPECT_EQ(figure()->getFrame()->getXTitle(), QStringLiteral("T / K"));
  EXPECT_EQ(figure()->getFrame()->getXMax(), 1500);
  // The answer was built without a figure, so this checks that the frame in the figure refers to
  // its own figure after the exchange.
  EXPECT_EQ(figure()->getFrame()->getMother(), figure());

  // A null frame stands for Cancel. The limit of 1500 checked below comes from the accepted answer
  // before it, not from the initial state.
  dialogs.frameAnswer = [](const TGFrame&) { return nullptr; };  // cancelled
  form->EditFrame->trigger();
  EXPECT_EQ(figure()->getFrame()->getXMax(), 1500);

  // A ternary or reciprocal figure gets the restricted dialog.
  form->AddTernaryFrameClick();
  // The scripted answer still cancels, which does not matter here: the request is recorded when
  // the dialog is opened, whatever the answer is.
  form->EditFrame->trigger();
  EXPECT_TRUE(dialogs.frameRequest.restricted);
  form->AddReciprocalFrameClick();
  form->EditFrame->trigger();
  EXPECT_TRUE(dialogs.frameRequest.restricted);
}

TEST_F(ScriptedFrameCommands, CropIsOfferedOnlyWhenAnExistingFrameIsEdited) {
  form->AddTernaryFrameClick();
  EXPECT_EQ(dialogs.ternRequest.caption, QStringLiteral("Add Ternary Frame"));
  EXPECT_FALSE(dialogs.ternRequest.cropEnabled);
  EXPECT_FALSE(dialogs.ternRequest.crop);
  form->EditTernaryFrame->trigger();
  EXPECT_EQ(dialogs.ternRequest.caption, QStringLiteral("Edit Ternary Frame"));
  EXPECT_TRUE(dialogs.ternRequest.cropEnabled);
  EXPECT_FALSE(dialogs.ternRequest.crop);
  form->AddReciprocalFrameClick();
  EXPECT_EQ(dialogs.recipRequest.caption, QStringLiteral("Add Reciprocal Frame"));
  EXPECT_FALSE(dialogs.recipRequest.cropEnabled);
  form->EditReciprocalFrame->trigger();
  EXPECT_EQ(dialogs.recipRequest.caption, QStringLiteral("Edit Reciprocal Frame"));
  EXPECT_TRUE(dialogs.recipRequest.cropEnabled);
}

TEST_F(ScriptedFrameCommands, AnEqualFrameWithoutCropAsksNothingAndResetsNothing) {
  form->AddTernaryFrameClick();
  ASSERT_TRUE(figure()->isTernaryFigure());
  // The pointer is taken once and still used after the reset at the end, so the test also relies
  // on the reset changing this frame in place and not replacing it.
  TGFrame* frame = figure()->getFrame();
  frame->setXTitle(QStringLiteral("kept"));
  // The title and this limit are marks that tell a reset from no reset: the last check of the test
  // shows that a reset empties the title.
  frame->setXMin(-0.2);
  msgs->clear();
  form->EditTernaryFrame->trigger();
  EXPECT_EQ(msgs->count(), 0);
  EXPECT_EQ(frame->getXTitle(), QStringLiteral("kept"));
  EXPECT_EQ(frame->getXMin(), -0.2);
  // Add on a figure that has that very triangle: nothing either.
  form->AddTernaryFrameClick();
  EXPECT_EQ(msgs->count(), 0);

  // Another triangle: the question, and the reset after OK.
  dialogs.ternAnswer = [](const TGTernFrame& given) {
    auto answer = TScriptedFrameDialogs::asGiven<TTernFrameDialogAnswer>(given);
    answer.frame->setMax(1, 0.5);
    return answer;
  };
  form->EditTernaryFrame->trigger();
  // Comparing the whole list also proves that the question came exactly once and that no other
  // message came with it.
  EXPECT_EQ(msgs->texts(), QStringList{"To add a ternary Gibbs triangle (frame), the figure XY frame must be reset."});
  EXPECT_EQ(figure()->getTernFrame()->getMax(1), 0.5);
  EXPECT_TRUE(frame->getXTitle().isEmpty());
}

TEST_F(ScriptedFrameCommands, ACropAsksRunsAndIsTakenBackWithTheStepsBeforeIt) {
  form->AddTernaryFrameClick();
  // Two steps, the deletion and the crop, have to stay in the history together for the two undos
  // below.
  figure()->getHistory().setDepth(100);
  TGSymbol outside;
  outside.setXY(0.95, 0.95);  // above the triangle's right edge
  outside.setStored(true);
  figure()->addItem(&outside);
  // Items are counted from 1, so the item at getItemCount() is the one just added. The checks look
  // at the figure's item and not at the local symbol.
  TGSymbol* item = static_cast<TGSymbol*>(figure()->getItem(figure()->getItemCount()));
  // The ends of the line lie inside the triangle and its middle point outside, so the crop has to
  // deal with it. It becomes item 2, after the symbol.
  TGLine* line = addStoredLine(*figure(), QStringLiteral("out and back"), {{0.2, 0.1}, {0.9, 0.9}, {0.6, 0.1}});
  figure()->setSelected(line);
  // A deleted line stays in the figure's list, marked as deleted, so that Undo can bring it back.
  // The crop therefore meets a line that the user no longer sees but that an earlier step still
  // depends on.
  form->SpeedButtonDeleteClick();
  ASSERT_EQ(figure()->getHistory().undoName(), QStringLiteral("Delete"));
  msgs->clear();
  dialogs.ternAnswer = [](const TGTernFrame& given) {
    // The triangle is returned unchanged and only the crop is asked for, so whatever happens below
    // is due to the crop and not to new limits.
    auto answer = TScriptedFrameDialogs::asGiven<TTernFrameDialogAnswer>(given);
    answer.crop = true;
    return answer;
  };
  form->EditTernaryFrame->trigger();
  EXPECT_EQ(msgs->count(), 1);  // the question, even for the same triangle
  // The cropped symbol is hidden and no longer stored but not destroyed, which is why the pointer
  // can still be read here and the same object comes back after the undo.
  EXPECT_FALSE(item->isStored());
  EXPECT_FALSE(item->isVisible());
  EXPECT_EQ(figure()->getItems().indexOf(line), -1) << "the deleted line was cropped too";
  EXPECT_EQ(figure()->getHistory().undoName(), QStringLiteral("Edit Ternary Frame"));
  EXPECT_TRUE(form->SpeedButtonUndo->isEnabled());
  EXPECT_EQ(form->EditUndo->statusTip(), QStringLiteral("Undo Edit Ternary Frame"));

  form->EditUndo->trigger();
  EXPECT_TRUE(item->isStored());
  EXPECT_TRUE(item->isVisible());
  // The very same object must return to its old place. An equal copy would not do, since the
  // Delete step before it has to find the line it knows.
  EXPECT_EQ(figure()->getItem(2), line);
  EXPECT_EQ(figure()->getHistory().undoName(), QStringLiteral("Delete"));
  // The step before the crop finds its line again.
  form->EditUndo->trigger();
  EXPECT_FALSE(line->isDeleted());
  EXPECT_TRUE(line->isVisible() && line->isStored());
  // Both steps taken back, the deletion and the crop, are now waiting for Redo.
  EXPECT_EQ(figure()->getHistory().redoCount(), 2);
}

TEST_F(ScriptedFrameCommands, AFigureKeepsEitherTheTriangleOrTheSquare) {
  form->AddReciprocalFrameClick();
  ASSERT_NE(figure()->getRecipFrame(), nullptr);
  form->AddTernaryFrameClick();
  EXPECT_TRUE(figure()->isTernaryFigure());
  EXPECT_NE(figure()->getTernFrame(), nullptr);
  EXPECT_EQ(figure()->getRecipFrame(), nullptr);
  EXPECT_FALSE(form->EditReciprocalFrame->isEnabled());
  EXPECT_TRUE(form->EditTernaryFrame->isEnabled());
  // The file is checked as well as the figure, since a square left over in the saved data would
  // come back when the file is opened again. The filter looks for the record names anywhere in a
  // line.
  const QStringList file = savedLines(QStringLiteral("ternary.fig"));
  EXPECT_FALSE(file.filter(QStringLiteral("550TFA")).isEmpty());
  EXPECT_TRUE(file.filter(QStringLiteral("550RC")).isEmpty());

  form->AddReciprocalFrameClick();
  EXPECT_TRUE(figure()->isReciprocalFigure());
  EXPECT_EQ(figure()->getTernFrame(), nullptr);
  EXPECT_NE(figure()->getRecipFrame(), nullptr);
}

TEST_F(ScriptedFrameCommands, ACancelledTriangleOrSquareDialogChangesNothing) {
  // An answer without a frame is how these two dialogs report Cancel.
  dialogs.ternAnswer = [](const TGTernFrame&) { return TTernFrameDialogAnswer{}; };
  dialogs.recipAnswer = [](const TGRecipFrame&) { return TRecipFrameDialogAnswer{}; };
  form->AddTernaryFrameClick();
  form->AddReciprocalFrameClick();
  EXPECT_EQ(msgs->count(), 0);
  EXPECT_EQ(figure()->getTernFrame(), nullptr);
  EXPECT_EQ(figure()->getRecipFrame(), nullptr);
  EXPECT_EQ(figure()->getFrame()->getFrameType(), 2);
}

// ---------------------------------------------------------------------------------------------
// Undo and Redo of the frame commands

// The kind of figure a case starts from.
enum class Start { Cartesian, Ternary, Reciprocal };

// Runs a table of commands against one window. A case is built by startWith, its command is
// carried out by run, and the result is judged by the figure text, the drawn picture, the menu
// state and the states of the items. The step under test has to be the first in the history, so
// startWith ends with an empty one.
class FrameUndo : public ScriptedFrameCommands {
 protected:
  // A figure of that kind with a symbol and a line each partly outside the triangle and the
  // square, a symbol inside both, axis titles, and no step; laid out at 100 %.
  void startWith(Start start) {
    figure()->reset();
    // The cases of a test share one fixture, so the answers of the previous case are still set.
    // They have to go before the Add commands below, or a Cancel left from the last case would
    // keep the frame from being added.
    dialogs.ternAnswer = nullptr;
    dialogs.recipAnswer = nullptr;
    dialogs.frameAnswer = nullptr;
    if (start == Start::Ternary) form->AddTernaryFrameClick();
    if (start == Start::Reciprocal) form->AddReciprocalFrameClick();
    figure()->getFrame()->setXTitle(QStringLiteral("x(C)"));
    figure()->getFrame()->setYTitle(QStringLiteral("T / K"));
    // The first symbol lies well inside. The second has 0.95 in both directions, beyond the
    // triangle and also beyond the square when its maximum is lowered to 0.8, so a crop finds
    // something to remove and something to keep.
    for (const auto& [X, Y] : {std::pair{0.45, 0.3}, std::pair{0.95, 0.95}}) {
      TGSymbol s;
      s.setXY(X, Y);
      s.setStored(true);
      figure()->addItem(&s);
    }
    addStoredLine(*figure(), QStringLiteral("liquidus"), {{0.2, 0.1}, {0.9, 0.9}, {0.6, 0.1}});
    // The Add commands above are undoable too. Their steps are dropped so that a count of one
    // later means the command of the case.
    figure()->clearUndo();
    form->setZoom(1);
    form->updateMenus();
    // Laid out last, once the contents, zoom and menus are settled, so that the picture a test
    // copies next belongs to the finished figure.
    form->layoutFigure();
    msgs->clear();
  }

  QByteArray text() const { return figText(*figure()); }

  // What the window shows of the figure besides the picture.
  struct Shown {
    bool editTernary, editReciprocal;
    double xMin, xMax;
    // Compares the limits exactly, without a tolerance: an undo has to put back the same numbers,
    // not nearly the same.
    bool operator==(const Shown&) const = default;
  };
  Shown shown() const {
    return {form->EditTernaryFrame->isEnabled(), form->EditReciprocalFrame->isEnabled(),
            figure()->getFrame()->getXMin(), figure()->getFrame()->getXMax()};
  }

  // A frame command and how its dialog answers: OK on the frame it was given, changed by the
  // edit when there is one, with or without the crop; or Cancel; or OK and then Cancel to the
  // question before the reset.
  struct Command {
    const char* what;
    Start start;
    // A pointer to the member, not to an action, because the tables are written without reference
    // to a window. It is applied to the form when the command is run.
    QAction* TFormTools::*action;
    // The order of the fields from here on matters, since many cases fill them by position: three
    // edits, then the crop. A case that needs a later field alone names it instead.
    std::function<void(TGFrame&)> frame = nullptr;
    std::function<void(TGTernFrame&)> triangle = nullptr;
    std::function<void(TGRecipFrame&)> square = nullptr;
    bool crop = false;
    bool cancel = false;
    bool refuseQuestion = false;
  };

  template <class Answer, class Frame>
  static Answer generatedAnswer(const Command& c, const Frame& given, const std::function<void(Frame&)>& edit) {
    // Cancel is decided first, so the edit and the crop flag have no effect in a cancelled case.
    if (c.cancel) return Answer{};
    auto answer = TScriptedFrameDialogs::asGiven<Answer>(given);
    // The edit works on the frame inside the answer. The given frame is const and stays as it was,
    // so the window can compare the two.
    if (edit) edit(*answer.frame);
    answer.crop = c.crop;
    return answer;
  }

  void run(const Command& c) {
    // The command is captured by value, because the function stays in the dialogs after run has
    // returned and the argument may be a temporary. The return type is spelled out since one
    // branch returns nullptr and the other a unique_ptr.
    dialogs.frameAnswer = [c](const TGFrame& given) -> std::unique_ptr<TGFrame> {
      if (c.cancel) return nullptr;
      auto frame = std::make_unique<TGFrame>();
      frame->assign(&given);
      if (c.frame) c.frame(*frame);
      return frame;
    };
    // All three answers are set whichever command is run, so none is left over from an earlier
    // case.
    dialogs.ternAnswer = [c](const TGTernFrame& given) {
      return generatedAnswer<TTernFrameDialogAnswer>(c, given, c.triangle);
    };
    dialogs.recipAnswer = [c](const TGRecipFrame& given) {
      return generatedAnswer<TRecipFrameDialogAnswer>(c, given, c.square);
    };
    // Has to be queued before the trigger, since the question is asked and answered while the
    // command is running.
    if (c.refuseQuestion) msgs->queueAnswer(TMsgAnswer::Cancel);
    (form.get()->*c.action)->trigger();
  }

  // Lowering one maximum to 0.5 leaves a part of the triangle, so the answer differs from the
  // triangle given by the Add command.
  static void band(TGTernFrame& triangle) { triangle.setMax(1, 0.5); }
  static void narrow(TGRecipFrame& square) { square.setMax(1, 0.8); }
};

TEST_F(FrameUndo, EachCommandIsOneNamedStepThatUndoAndRedoTakeBackAndBringAgain) {
  struct Case {
    Command command;
    const char* step;
  };
  // The null entries in the short form hold the places of edits a case does not use. In "edit
  // ternary with crop" they read: no XY frame edit, the band triangle, no square edit, crop on.
  const Case cases[] = {
      {{"frame and scale", Start::Cartesian, &TFormTools::EditFrame,
        [](TGFrame& f) {
          f.setXMax(2);
          f.setXTitle(QStringLiteral("w(C)"));
        }},
       "Frame and Scale"},
      {{"frame and scale of a ternary figure", Start::Ternary, &TFormTools::EditFrame,
        [](TGFrame& f) {
          f.setTitle(QStringLiteral("Fe-C-O"));
          f.setShowTitle(true);
        }},
       "Frame and Scale"},
      {{"add ternary", Start::Cartesian, &TFormTools::AddTernaryFrame}, "Add Ternary Frame"},
      {{"add ternary to a reciprocal figure", Start::Reciprocal, &TFormTools::AddTernaryFrame}, "Add Ternary Frame"},
      {{"edit ternary", Start::Ternary, &TFormTools::EditTernaryFrame, nullptr, band}, "Edit Ternary Frame"},
      {{"edit ternary with crop", Start::Ternary, &TFormTools::EditTernaryFrame, nullptr, band, nullptr, true},
       "Edit Ternary Frame"},
      {{"add reciprocal", Start::Cartesian, &TFormTools::AddReciprocalFrame}, "Add Reciprocal Frame"},
      {{"add reciprocal to a ternary figure", Start::Ternary, &TFormTools::AddReciprocalFrame},
       "Add Reciprocal Frame"},
      {{"edit reciprocal with crop", Start::Reciprocal, &TFormTools::EditReciprocalFrame, nullptr, nullptr, narrow,
        true},
       "Edit Reciprocal Frame"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command.what);
    startWith(c.command.start);
    const QByteArray textBefore = text();
    // The image is copied by value, because backImage() gives access to the window's own picture,
    // which changes with the next drawing.
    const QImage imageBefore = *form->backImage();
    const Shown shownBefore = shown();
    const std::vector<TItemState> itemsBefore = itemStates(*figure());

    run(c.command);
    EXPECT_EQ(figure()->getHistory().undoName(), QString::fromLatin1(c.step));
    EXPECT_EQ(form->EditUndo->statusTip(), QStringLiteral("Undo ") + QString::fromLatin1(c.step));
    // The checks below make sense for exactly one step that can be undone. The case is given up
    // with a failure and the loop goes on, where an ASSERT would end the test and skip the
    // remaining cases.
    if (figure()->getHistory().undoCount() != 1 || !form->EditUndo->isEnabled()) {
      ADD_FAILURE() << "one step expected";
      continue;
    }
    const QByteArray textAfter = text();
    const QImage imageAfter = *form->backImage();
    const Shown shownAfter = shown();
    // Without a visible change in both text and picture, the comparisons after Undo would hold
    // even if Undo did nothing.
    EXPECT_NE(textAfter, textBefore);
    EXPECT_FALSE(imageAfter == imageBefore);

    form->EditUndo->trigger();
    EXPECT_EQ(text(), textBefore);
    EXPECT_EQ(itemStates(*figure()), itemsBefore);
    EXPECT_TRUE(*form->backImage() == imageBefore);
    EXPECT_EQ(shown(), shownBefore);
    // The case had a single step, so after one Undo there is nothing left to take back and
    // everything to bring again.
    EXPECT_FALSE(form->EditUndo->isEnabled());
    EXPECT_TRUE(form->EditRedo->isEnabled());

    form->EditRedo->trigger();
    // Redo is measured against the state right after the command, so it must reproduce the result
    // and not merely change something.
    EXPECT_EQ(text(), textAfter);
    EXPECT_TRUE(*form->backImage() == imageAfter);
    EXPECT_EQ(shown(), shownAfter);
    EXPECT_EQ(figure()->getHistory().undoName(), QString::fromLatin1(c.step));
  }
}

TEST_F(FrameUndo, AnOkThatChangesNothingOrACancelRecordsNothing) {
  // The last case goes furthest: its dialog is accepted with a narrower square and the crop, and
  // only the question that follows is refused. By then the window knows the new frame but must not
  // have touched the figure or the history.
  const Command cases[] = {
      {"frame and scale", Start::Cartesian, &TFormTools::EditFrame},
      {"frame and scale of a reciprocal figure", Start::Reciprocal, &TFormTools::EditFrame},
      {"edit ternary", Start::Ternary, &TFormTools::EditTernaryFrame},
      {"add ternary to a ternary figure", Start::Ternary, &TFormTools::AddTernaryFrame},
      {"edit reciprocal", Start::Reciprocal, &TFormTools::EditReciprocalFrame},
      {"add reciprocal to a reciprocal figure", Start::Reciprocal, &TFormTools::AddReciprocalFrame},
      {.what = "frame and scale cancelled", .start = Start::Cartesian, .action = &TFormTools::EditFrame,
       .frame = [](TGFrame& f) { f.setXMax(2); }, .cancel = true},
      {.what = "edit ternary cancelled", .start = Start::Ternary, .action = &TFormTools::EditTernaryFrame,
       .triangle = band, .cancel = true},
      {.what = "edit reciprocal, the question cancelled", .start = Start::Reciprocal,
       .action = &TFormTools::EditReciprocalFrame, .square = narrow, .crop = true, .refuseQuestion = true},
  };
  for (const Command& c : cases) {
    SCOPED_TRACE(c.what);
    startWith(c.start);
    // A step of the user's own before: it must stay the one Undo takes back.
    figure()->setSelected(figure()->getItem(1));
    form->SpeedButtonDeleteClick();
    ASSERT_EQ(figure()->getHistory().undoName(), QStringLiteral("Delete"));
    const QByteArray textBefore = text();

    run(c);
    EXPECT_EQ(text(), textBefore);
    EXPECT_EQ(figure()->getHistory().undoCount(), 1);
    EXPECT_EQ(figure()->getHistory().undoName(), QStringLiteral("Delete"));
    // A command that was recorded and then taken back would leave the count at one but a step to
    // redo, so this excludes that too.
    EXPECT_FALSE(figure()->getHistory().canRedo());
  }
}

TEST_F(FrameUndo, ACropWithTheSameTriangleOnAFigureWithNothingToCropRecordsNothing) {
  form->AddTernaryFrameClick();
  // Removes the step of the Add command, so that canUndo() below can be true only through the
  // crop.
  figure()->clearUndo();
  msgs->clear();
  // By position: no edits of the XY frame, the triangle or the square, and the crop on. The figure
  // has no items, so neither the triangle nor the crop gives anything to record.
  run({"edit ternary, crop", Start::Ternary, &TFormTools::EditTernaryFrame, nullptr, nullptr, nullptr, true});
  EXPECT_EQ(msgs->count(), 1);  // asked, since a crop was asked for
  EXPECT_FALSE(figure()->getHistory().canUndo());
}

}  // namespace
