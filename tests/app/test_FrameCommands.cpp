// The frame commands of the main window: Frame and Scale (F5) and the Gibbs-triangle and
// reciprocal-square commands, with the real dialogs opened and accepted by Return, and with
// scripted dialogs for what the window does with their answers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "FormToolsFixture.h"
#include "ScriptedFrameDialogs.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "support/ModalDialogs.h"

namespace {

const QString kData = QStringLiteral(PLEXA_TEST_DATA) + QLatin1Char('/');

class FrameCommands : public FormToolsFixture {
 protected:
  TGFigure* figure() const { return form->getFigure(); }

  // The figure file's lines without its date and time.
  QStringList savedLines(const QString& name) {
    const QString path = scratchPath(name);
    EXPECT_TRUE(figure()->saveToFigFile(path));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines;
    for (const QByteArray& line : file.readAll().split('\n'))
      if (!line.startsWith("001DAT") && !line.startsWith("001TIM")) lines << QString::fromLatin1(line);
    return lines;
  }

  // Opens the real dialog through the command, notes its title and presses Return in the field.
  QString acceptWithReturn(QAction* command, const char* field) {
    QString title;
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
    form->FormShow();
    QApplication::setActiveWindow(form.get());
    QCoreApplication::processEvents();
    msgs->clear();
  }
};

// ---------------------------------------------------------------------------------------------
// The real dialogs, opened and accepted without an edit

TEST_F(FrameCommands, F5OpensTheFrameDialogAndReturnChangesNothingInTheFile) {
  showWith(kData + QStringLiteral("fig_frame_grids_differ_limits_finer_than_display.fig"));
  ASSERT_TRUE(form->isFigureOpen());
  ASSERT_EQ(figure()->getFrame()->getXMin(), 0.1234567);
  ASSERT_NE(figure()->getFrame()->getXGridColor(), figure()->getFrame()->getYGridColor());
  const QStringList before = savedLines(QStringLiteral("before.fig"));
  EXPECT_EQ(form->EditFrame->shortcut(), QKeySequence(Qt::Key_F5));

  QString title;
  QString focused;
  whenModal<QDialog>([&](QDialog& dialog) {
    title = dialog.windowTitle();
    focused = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
  });
  QTest::keyClick(form.get(), Qt::Key_F5);
  EXPECT_EQ(title, QStringLiteral("Frame & Axis"));
  EXPECT_EQ(focused, QStringLiteral("EditTitle"));
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
  EXPECT_EQ(savedLines(QStringLiteral("after.fig")), before);
}

TEST_F(FrameCommands, EditTernaryFrameAcceptedWithoutAnEditAsksNothingAndChangesNothing) {
  showWith(kData + QStringLiteral("fig_ternary_limits_finer_than_display.fig"));
  ASSERT_TRUE(figure()->isTernaryFigure());
  ASSERT_EQ(figure()->getTernFrame()->getMin(1), 0.0123456789);
  const QStringList before = savedLines(QStringLiteral("before.fig"));
  EXPECT_EQ(acceptWithReturn(form->EditTernaryFrame, "EditMinA"), QStringLiteral("Edit Ternary Frame"));
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
  EXPECT_EQ(savedLines(QStringLiteral("after.fig")), before);
  // The Frame and Scale dialog of a ternary figure, likewise.
  EXPECT_EQ(acceptWithReturn(form->EditFrame, "EditXLength"), QStringLiteral("Frame & Axis"));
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
  void SetUp() override {
    FrameCommands::SetUp();
    readParameters({iniPath()});
    form->setEditDialogs(&dialogs);
    msgs->clear();
  }
  TScriptedFrameDialogs dialogs;
};

TEST_F(ScriptedFrameCommands, FrameAndScaleHandsTheFigureTheFrameItGetsBack) {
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
  EXPECT_EQ(figure()->getFrame()->getMother(), figure());

  dialogs.frameAnswer = [](const TGFrame&) { return nullptr; };  // cancelled
  form->EditFrame->trigger();
  EXPECT_EQ(figure()->getFrame()->getXMax(), 1500);

  // A ternary or reciprocal figure gets the restricted dialog.
  form->AddTernaryFrameClick();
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
  TGFrame* frame = figure()->getFrame();
  frame->setXTitle(QStringLiteral("kept"));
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
  EXPECT_EQ(msgs->texts(), QStringList{"To add a ternary Gibbs triangle (frame), the figure XY frame must be reset."});
  EXPECT_EQ(figure()->getTernFrame()->getMax(1), 0.5);
  EXPECT_TRUE(frame->getXTitle().isEmpty());
}

TEST_F(ScriptedFrameCommands, ACropAsksRunsAndForgetsTheUndoSnapshot) {
  form->AddTernaryFrameClick();
  TGSymbol outside;
  outside.setXY(0.95, 0.95);  // above the triangle's right edge
  outside.setStored(true);
  figure()->addItem(&outside);
  TGSymbol* item = static_cast<TGSymbol*>(figure()->getItem(figure()->getItemCount()));
  figure()->setSelected(item);
  form->SpeedButtonDeleteClick();  // an undo snapshot
  ASSERT_TRUE(form->SpeedButtonUndo->isEnabled());
  item->setDeleted(false);
  item->setVisible(true);
  item->setStored(true);
  msgs->clear();
  dialogs.ternAnswer = [](const TGTernFrame& given) {
    auto answer = TScriptedFrameDialogs::asGiven<TTernFrameDialogAnswer>(given);
    answer.crop = true;
    return answer;
  };
  form->EditTernaryFrame->trigger();
  EXPECT_EQ(msgs->count(), 1);  // the question, even for the same triangle
  EXPECT_FALSE(item->isStored());
  EXPECT_FALSE(item->isVisible());
  EXPECT_FALSE(form->SpeedButtonUndo->isEnabled());
  EXPECT_FALSE(form->EditUndo->isEnabled());
  EXPECT_FALSE(figure()->getHistory().canUndo());
  EXPECT_FALSE(figure()->getHistory().canRedo());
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
  const QStringList file = savedLines(QStringLiteral("ternary.fig"));
  EXPECT_FALSE(file.filter(QStringLiteral("550TFA")).isEmpty());
  EXPECT_TRUE(file.filter(QStringLiteral("550RC")).isEmpty());

  form->AddReciprocalFrameClick();
  EXPECT_TRUE(figure()->isReciprocalFigure());
  EXPECT_EQ(figure()->getTernFrame(), nullptr);
  EXPECT_NE(figure()->getRecipFrame(), nullptr);
}

TEST_F(ScriptedFrameCommands, ACancelledTriangleOrSquareDialogChangesNothing) {
  dialogs.ternAnswer = [](const TGTernFrame&) { return TTernFrameDialogAnswer{}; };
  dialogs.recipAnswer = [](const TGRecipFrame&) { return TRecipFrameDialogAnswer{}; };
  form->AddTernaryFrameClick();
  form->AddReciprocalFrameClick();
  EXPECT_EQ(msgs->count(), 0);
  EXPECT_EQ(figure()->getTernFrame(), nullptr);
  EXPECT_EQ(figure()->getRecipFrame(), nullptr);
  EXPECT_EQ(figure()->getFrame()->getFrameType(), 2);
}

}  // namespace
