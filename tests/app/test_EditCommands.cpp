// Undo, Redo, Copy, Cut and Paste in the main window, with the in-memory system clipboard that
// two windows share: the keys and the enabling, what Paste takes when the clipboards disagree,
// spreadsheet text through the real paste dialog, and what the window shows after Undo and Redo.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "FormToolsFixture.h"
#include "ScriptedDialogs.h"
#include "app/PaintBox.h"
#include "document/ClipboardObjects.h"
#include "document/fig/FigWriter.h"
#include "platform/Numbers.h"
#include "support/FigureBuilders.h"

namespace {

// The clipboard format of copied objects. It must match the name the window offers them under,
// because the test of the newest content reads the bytes by this name and puts them back.
const QString kObjects = QStringLiteral("application/x-plexa-objects");

// With both axes running from 0 to 1, a figure coordinate is also the fraction of the frame's
// width or height, which pixelOf counts on.
void setUnitFrame(TGFigure& figure) {
  TGFrame* frame = figure.getFrame();
  frame->setXMin(0);
  frame->setXMax(1);
  frame->setYMin(0);
  frame->setYMax(1);
}

// Sets up one window, and a second on request, that share one in-memory clipboard and one set of
// scripted dialogs. Tests build objects directly in the figure, select them with real mouse
// clicks, trigger the window's actions, and then look at the figure, its history, the dialogs
// called and the messages shown.
class EditCommands : public FormToolsFixture {
 public:
  void SetUp() override {
    FormToolsFixture::SetUp();
    readParameters({iniPath()});
    prepare(*form);
    msgs->clear();
  }
  void TearDown() override {
    // The second window goes first, while what the base fixture set up is still there.
    other.reset();
    FormToolsFixture::TearDown();
  }

  // A window on the shared clipboard, with the scripted dialogs and a frame of 0..1 at 100 %.
  void prepare(TFormTools& window) {
    window.setEditDialogs(&dialogs);
    window.setSystemClipboard(&clipboard);
    setUnitFrame(*window.getFigure());
    window.setZoom(1.01);
    // Comes after the frame and the zoom are set, so that the pixel corners pixelOf reads belong
    // to the new layout.
    window.layoutFigure();
  }
  // The second window, reading the same settings.
  TFormTools& otherWindow() {
    // Replaces an earlier second window, so a reference returned before is no longer valid after
    // another call.
    other = std::make_unique<TFormTools>();
    other->setCommandLine({iniPath()});
    other->readCommandLine();
    prepare(*other);
    return *other;
  }

  TGFigure* figure() const { return form->getFigure(); }
  TFormTools& window() const { return *form; }
  static QPoint pixelOf(const TFormTools& window, double X, double Y) {
    const TGFrame* f = window.getFigure()->getFrame();
    // Places the point linearly between the frame's pixel corners. Y is measured up from the
    // bottom edge because pixel rows grow downwards: with edges at 100 and 500, X = 0.25 gives
    // column 200 and Y = 0.75 gives row 200.
    return {roundHalfEven(f->getX1() + (f->getX2() - f->getX1()) * X),
            roundHalfEven(f->getY2() - (f->getY2() - f->getY1()) * Y)};
  }
  static void click(TFormTools& window, double X, double Y) {
    // A click does two jobs in these tests: it selects the object under it, and it leaves the
    // mouse position at which the next paste lands.
    QTest::mouseClick(window.PaintBoxMain, Qt::LeftButton, {}, pixelOf(window, X, Y));
  }
  static TGSymbol* addSymbol(TFormTools& window, double X, double Y, TColor color = clBlack) {
    TGSymbol s;
    s.setXY(X, Y);
    s.setColor(color);
    s.setStored(true);
    window.getFigure()->addItem(&s);
    window.layoutFigure();
    // Items are numbered from 1, so the count is the index of the last one. The caller gets the
    // figure's own object, not the local s, which ends with this function.
    return static_cast<TGSymbol*>(window.getFigure()->getItem(window.getFigure()->getItemCount()));
  }
  static TGLine* addLine(TFormTools& window, std::initializer_list<std::pair<double, double>> vertices) {
    TGLine* line = addStoredLine(*window.getFigure(), QStringLiteral("solidus"), vertices);
    window.layoutFigure();
    return line;
  }
  static QString classesOf(const TGFigure& f) {
    QStringList out;
    // mid(2) drops the leading "TG", so a TGSymbol followed by a TGLine gives "Symbol Line". Items
    // marked deleted are still in the figure's list and are named too.
    for (int i = 1; i <= f.getItemCount(); ++i) out << f.getItem(i)->getClassName().mid(2);
    return out.join(QLatin1Char(' '));
  }
  // Answers the first paste dialog to come up by the key, as a person would.
  static void pressOnPasteDialog(Qt::Key key) {
    // Must be called before the paste is triggered: the modal dialog holds up the test until it
    // closes, so the key has to come from a timer that fires inside the dialog's own event loop.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, key] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal->objectName() != QLatin1String("TFormPaste")) return;
      // Stopped before the key is sent, so that events handled during the key press cannot send a
      // second one. deleteLater keeps the timer, and with it this lambda and its key, alive until
      // the call is over.
      timer->stop();
      timer->deleteLater();
      QTest::keyClick(modal, key);
    });
    timer->start();
  }

  // The clipboard and the dialogs are declared before the second window, which holds pointers to
  // both, so they are destroyed after it.
  TMemoryClipboard clipboard;
  ScriptedDialogs dialogs;
  std::unique_ptr<TFormTools> other;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Keys and enabling

TEST_F(EditCommands, UndoAndRedoHaveTheirKeysAndAreEnabledExactlyWithAStep) {
  EXPECT_EQ(form->EditUndo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(form->EditRedo->shortcuts(),
            (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
  EXPECT_EQ(form->EditRedo->text(), QStringLiteral("&Redo"));
  EXPECT_EQ(form->EditRedo->objectName(), QStringLiteral("EditRedo"));
  // Reads the menu's Undo, the Undo button and the menu's Redo, in that order; the first two must
  // agree.
  auto enabled = [this] {
    return std::make_tuple(form->EditUndo->isEnabled(), form->SpeedButtonUndo->isEnabled(), form->EditRedo->isEnabled());
  };
  EXPECT_EQ(enabled(), std::make_tuple(false, false, false));
  TGSymbol* s = addSymbol(*form, 0.5, 0.5);
  EXPECT_EQ(enabled(), std::make_tuple(false, false, false)) << "adding records no step";
  // Selects the symbol, without which Delete has nothing to work on.
  click(*form, 0.5, 0.5);
  form->EditDelete->trigger();
  EXPECT_EQ(enabled(), std::make_tuple(true, true, false));
  form->EditUndo->trigger();
  EXPECT_EQ(enabled(), std::make_tuple(false, false, true));
  EXPECT_FALSE(s->isDeleted());
  form->EditRedo->trigger();
  EXPECT_EQ(enabled(), std::make_tuple(true, true, false));
  EXPECT_TRUE(s->isDeleted());
  EXPECT_TRUE(debug.containsText(QStringLiteral("TFormTools.EditUndoClick")));
  EXPECT_TRUE(debug.containsText(QStringLiteral("TFormTools.EditRedoClick")));
  // A new figure forgets the steps.
  msgs->queueAnswer(TMsgAnswer::No);
  form->FileNewClick();
  EXPECT_EQ(enabled(), std::make_tuple(false, false, false));
}

TEST_F(EditCommands, CutIsCopyThenDeleteInOneStepAndACancelledPasteKeepsItUndoable) {
  TGLine* line = addLine(*form, {{0.2, 0.2}, {0.6, 0.4}});
  click(*form, 0.6, 0.4);
  form->EditCut->trigger();
  EXPECT_TRUE(line->isDeleted());
  EXPECT_EQ(figure()->getClipboard().count(), 1);
  EXPECT_EQ(figure()->getHistory().undoName(), QStringLiteral("Cut"));
  // Cut runs the copy handler and then deletes, as the traces below show, yet only the deletion
  // may enter the history.
  EXPECT_EQ(figure()->getHistory().undoCount(), 1);
  EXPECT_TRUE(debug.containsText(QStringLiteral("TFormTools.SpeedButtonCutClick [Note : COPY + DELETE TO FOLLOW]")));
  EXPECT_TRUE(debug.containsText(QStringLiteral("TFormTools.SpeedButtonCopyClick")));

  // Text from another program, whose paste is cancelled: nothing changes, the cut stays.
  clipboard.setText(QStringLiteral("1\t2\n"));
  // The scripted choice for the paste dialog: -1 cancels, 0 makes a symbol of each row and 1 makes
  // one line of all rows.
  dialogs.pasteAnswer = -1;
  form->EditPaste->trigger();
  // The cut line stays in the item list, marked as deleted, so the count is 1 and not 0.
  EXPECT_EQ(figure()->getItemCount(), 1);
  EXPECT_EQ(figure()->getClipboard().count(), 1);
  EXPECT_EQ(figure()->getHistory().undoName(), QStringLiteral("Cut"));
  form->EditUndo->trigger();
  EXPECT_FALSE(line->isDeleted());
  // Undo revives the same object instead of putting a copy in its place, so pointers to it stay
  // valid.
  EXPECT_EQ(figure()->getItem(1), line);

  // Cut and Delete with nothing selected change nothing.
  form->EditRedo->trigger();
  // Redo has deleted the line again and nothing is selected. Cut still runs its copy part, which
  // empties the window's list, but neither command may add a step.
  form->EditCut->trigger();
  form->EditDelete->trigger();
  EXPECT_EQ(figure()->getHistory().undoName(), QStringLiteral("Cut"));
  EXPECT_TRUE(figure()->isClipboardEmpty()) << "Copy with nothing selected empties the list";
}

TEST_F(EditCommands, APasteLandsAtTheMouseInsideTheFrameAndAtItsCentreOtherwise) {
  addSymbol(*form, 0.2, 0.3);
  click(*form, 0.2, 0.3);
  form->EditCopy->trigger();
  // Copying alone is no step, so there is nothing to undo yet.
  EXPECT_EQ(form->EditUndo->statusTip(), QString());
  const struct {
    const char* what;
    QPoint pixel;  // of the last click
    double X, Y;
  } cases[] = {
      {"inside", pixelOf(*form, 0.7, 0.6), 0.7, 0.6},
      {"beside the frame", QPoint(20, 300), 0.5, 0.5},
      {"never clicked", QPoint(0, 0), 0.5, 0.5},
  };
  for (const auto& c : cases) {
    // The position is set on the figure directly, without a click, so the selection stays out of
    // it and (0, 0) can stand for a mouse that was never pressed.
    figure()->setMousePosition(c.pixel.x(), c.pixel.y(), false);
    form->EditPaste->trigger();
    const auto* pasted = static_cast<const TGSymbol*>(figure()->getItem(figure()->getItemCount()));
    // A pixel cannot hit the coordinate exactly: in a frame 400 pixels wide, half a pixel is
    // already 0.00125.
    EXPECT_NEAR(pasted->getX(), c.X, 0.002) << c.what;
    EXPECT_NEAR(pasted->getY(), c.Y, 0.002) << c.what;
  }
  // The copied symbol and one more for each of the three pastes.
  EXPECT_EQ(figure()->getItemCount(), 4);
  EXPECT_EQ(form->EditUndo->statusTip(), QStringLiteral("Undo Paste"));
}

// ---------------------------------------------------------------------------------------------
// Newest wins

TEST_F(EditCommands, PasteTakesTheNewestContentOfTheClipboards) {
  struct Case {
    const char* what;
    // What happens after this window copied its symbol, before it pastes.
    std::function<void(EditCommands&)> between;
    const char* classes;  // of the items after the paste
    // Requests made by the step in between count as well as those made by the paste.
    bool dataAsked;       // whether the clipboard was asked for the copy's data
    // Where the pasted object came from: this window's list, the clipboard's objects, its text.
    enum { List, Objects, Text } source;
  };
  const Case cases[] = {
      {"its own copy, still there", [](EditCommands&) {}, "Symbol Symbol", false, Case::List},
      {"another window copied a line since",
       [](EditCommands& t) {
         // The other window's copy replaces this window's content on the shared clipboard, so the
         // older symbol in this window's list must lose to the line.
         TFormTools& b = t.otherWindow();
         t.addLine(b, {{0.1, 0.1}, {0.3, 0.3}});
         click(b, 0.3, 0.3);
         b.EditCopy->trigger();
       },
       "Symbol Line", true, Case::Objects},
      {"another program put text there since",
       [](EditCommands& t) {
         // Two rows pasted as symbols join the one already there, which gives three.
         t.clipboard.setText(QStringLiteral("0.1 0.2\n0.3 0.4\n"));
         t.dialogs.pasteAnswer = 0;
       },
       "Symbol Symbol Symbol", false, Case::Text},
      {"a clipboard manager re-offers the copy whole",
       [](EditCommands& t) {
         // Both formats are read before the clipboard is cleared, since clearing drops the copy.
         // The same bytes then come back without their owner, and the window has to recognise them
         // as its own copy and use its list.
         const QByteArray objects = t.clipboard.data(kObjects);
         const QByteArray text = t.clipboard.data(QStringLiteral("text/plain"));
         t.clipboard.clear();
         t.clipboard.setBytes(kObjects, objects);
         t.clipboard.setBytes(QStringLiteral("text/plain"), text);
       },
       "Symbol Symbol", true, Case::List},
      {"a clipboard manager re-offers its text",
       [](EditCommands& t) { t.clipboard.setText(QString::fromUtf8(t.clipboard.data(QStringLiteral("text/plain")))); },
       "Symbol Symbol", true, Case::List},
      {"the clipboard was emptied", [](EditCommands& t) { t.clipboard.clear(); }, "Symbol Symbol", false, Case::List},
      {"the figure was reset: its copy is read back",
       [](EditCommands& t) {
         // The reset empties the window's copy list along with its items, so only the system
         // clipboard can supply the symbol, and the result is one symbol instead of two.
         t.figure()->reset();
         setUnitFrame(*t.figure());
         t.window().layoutFigure();
       },
       "Symbol", false, Case::Objects},
      {"Copy with nothing selected: the system clipboard still has the copy",
       [](EditCommands& t) {
         // Copying with no selection empties the window's list but must leave the system clipboard
         // as it was, so the paste falls back to the objects there.
         t.window().getFigure()->setSelected(nullptr);
         t.window().EditCopy->trigger();
         EXPECT_TRUE(t.window().getFigure()->isClipboardEmpty());
       },
       "Symbol Symbol", false, Case::Objects},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    figure()->reset();
    form->layoutFigure();
    clipboard.clear();
    // A text paste nobody expects is cancelled.
    dialogs.pasteAnswer = -1;
    dialogs.calls.clear();
    addSymbol(*form, 0.5, 0.5, clRed);
    click(*form, 0.5, 0.5);
    form->EditCopy->trigger();
    ASSERT_NE(clipboard.heldContent(), nullptr);
    // The list's copy made blue shows whether the paste came from the list or the clipboard.
    figure()->getClipboard().get(0)->setPenColor(clBlue);
    const int before = clipboard.dataRequests();
    c.between(*this);
    const int asked = clipboard.dataRequests();
    // An empty spot away from the symbol at (0.5, 0.5), so that a pasted object can be told from
    // the original by its place.
    click(*form, 0.25, 0.75);
    form->EditPaste->trigger();
    EXPECT_EQ(classesOf(*figure()), QString::fromLatin1(c.classes));
    EXPECT_EQ(clipboard.dataRequests() > before || asked > before, c.dataAsked);
    // Only text goes through the paste dialog; objects must arrive without a question.
    EXPECT_EQ(dialogs.calls.contains(QStringLiteral("pasteAs")), c.source == Case::Text);
    // Whatever came, it is one step; objects land at the mouse.
    EXPECT_EQ(figure()->getHistory().undoName(), QStringLiteral("Paste"));
    const TGDraw* pasted = figure()->getItem(figure()->getItemCount());
    // The pasted line is left to the class check above, and symbols made from text take their
    // places from the text, so neither is tested for position or colour.
    if (c.source != Case::Text && pasted->getClassName() == QLatin1String("TGSymbol")) {
      const auto* s = static_cast<const TGSymbol*>(pasted);
      EXPECT_NEAR(s->getX(), 0.25, 0.002);
      EXPECT_NEAR(s->getY(), 0.75, 0.002);
      EXPECT_EQ(s->getColor(), c.source == Case::List ? clBlue : clRed);
    }
    other.reset();
  }
}

TEST_F(EditCommands, PicturesOnTheClipboardAreReportedAndNothingIsPasted) {
  const struct {
    const char* format;
    const char* trace;
    QStringList boxes;
  } cases[] = {
      {"image/png", "BITMAP", {}},
      {"image/x-emf", "METAFILE", {"cannot copy metafile from clipboard."}},
      {"image/svg+xml", "PICTURE", {}},
  };
  addSymbol(*form, 0.5, 0.5);
  click(*form, 0.5, 0.5);
  // The window now has a copy of its own. The picture that arrives later is the newer content, so
  // pasting must not fall back to that copy.
  form->EditCopy->trigger();
  for (const auto& c : cases) {
    clipboard.clear();
    // The bytes are no real picture, so the outcome rests on the name of the format alone.
    clipboard.setBytes(QString::fromLatin1(c.format), QByteArray("picture"));
    debug.clear();
    msgs->clear();
    form->EditPaste->trigger();
    EXPECT_EQ(figure()->getItemCount(), 1) << c.format;
    EXPECT_TRUE(debug.containsText(QString::fromLatin1(c.trace))) << c.format;
    EXPECT_EQ(msgs->texts(), c.boxes) << c.format;
  }
}

TEST_F(EditCommands, TheContextMenuOffersPasteForObjectsAnotherWindowCopied) {
  TFormTools& b = otherWindow();
  addSymbol(b, 0.5, 0.5);
  click(b, 0.5, 0.5);
  b.EditCopy->trigger();
  // With this window's own list empty, Paste can only be enabled by what the system clipboard
  // holds.
  ASSERT_TRUE(figure()->isClipboardEmpty());
  form->PopupMenuMainPopup();
  EXPECT_TRUE(form->PopupPaste->isEnabled());
  clipboard.clear();
  // The enabling is worked out when the menu opens, so the handler has to run again after the
  // clipboard was cleared.
  form->PopupMenuMainPopup();
  EXPECT_FALSE(form->PopupPaste->isEnabled());
}

// ---------------------------------------------------------------------------------------------
// Spreadsheet text

TEST_F(EditCommands, SpreadsheetTextPastedByCtrlVGivesOneSymbolPerRowInTheSavedFile) {
  form->setCommandLine({iniPath()});
  form->show();
  form->FormShow();
  // Repeated after FormShow so that the scripted dialogs, the shared clipboard and the unit frame
  // are in place whatever showing the window set.
  prepare(*form);
  form->activateWindow();
  // Qt delivers a shortcut only in the active window, so without this wait Ctrl+V could go
  // nowhere.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  msgs->clear();

  // As a spreadsheet copies it: a header, decimal commas, CR LF, a note under the data.
  clipboard.setText(QStringLiteral("T / K\tx(B)\r\n300,5\t0,25\r\n400\t0,5\r\n\r\n500,25\t0,75\r\nmean\t\r\n"));
  // Armed before the keystroke, because the paste dialog runs while keyClick has not yet returned.
  pressOnPasteDialog(Qt::Key_Return);
  QTest::keyClick(form.get(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(dialogs.calls.contains(QStringLiteral("pasteAs")));
  EXPECT_TRUE(dialogs.calls.contains(QStringLiteral("symbol:Define Symbol")));
  EXPECT_TRUE(dialogs.symbolRequest.errorsShown);
  EXPECT_FALSE(dialogs.symbolRequest.changeAllEnabled);
  EXPECT_EQ(msgs->texts(), QStringList{"1 lines of the clipboard text were not rows of numbers and were skipped "
                                       "(the first is line 6)."});
  EXPECT_EQ(figure()->getHistory().undoCount(), 1);

  const QString file = scratchPath(QStringLiteral("pasted.fig"));
  ASSERT_TRUE(figure()->saveToFigFile(file));
  TGFigure saved;
  saved.readFromFile(false, file);
  ASSERT_EQ(classesOf(saved), QStringLiteral("Symbol Symbol Symbol"));
  const double expected[3][2] = {{300.5, 0.25}, {400, 0.5}, {500.25, 0.75}};
  for (int i = 0; i < 3; ++i) {
    const auto* s = static_cast<const TGSymbol*>(saved.getItem(i + 1));
    // Compared exactly: rows of numbers keep their own coordinates, even far outside the 0..1
    // frame, instead of moving to the mouse, and saving and reading must not alter them.
    EXPECT_EQ(s->getX(), expected[i][0]);
    EXPECT_EQ(s->getY(), expected[i][1]);
  }
  form->hide();
}

TEST_F(EditCommands, TextWithoutRowsIsReportedAndALineGetsItsLook) {
  clipboard.setText(QStringLiteral("Liquid\nSolid\n"));
  // With no row to paste, the message must come before any dialog is opened.
  form->EditPaste->trigger();
  EXPECT_EQ(msgs->texts(), QStringList{"The clipboard text holds no rows of numbers."});
  EXPECT_FALSE(dialogs.calls.contains(QStringLiteral("pasteAs")));

  msgs->clear();
  clipboard.setText(QStringLiteral("0.1 0.2\n0.3 0.4\n0.5 0.6\n"));
  dialogs.pasteAnswer = 1;
  // Stands in for the line dialog: it receives the line built from the text and returns a copy
  // with a new name. Copying with assign keeps the vertices, so the three points checked below are
  // the three rows.
  dialogs.lineAnswer = [](const TGLine& given) {
    TLineDialogAnswer answer;
    answer.accepted = true;
    answer.lines.push_back(std::make_unique<TGLine>());
    answer.lines.back()->assign(&given);
    answer.lines.back()->setName(QStringLiteral("from the spreadsheet"));
    return answer;
  };
  form->EditPaste->trigger();
  EXPECT_EQ(dialogs.lineRequest.caption, QStringLiteral("Define Line"));
  ASSERT_EQ(classesOf(*figure()), QStringLiteral("Line"));
  const auto* line = static_cast<const TGLine*>(figure()->getItem(1));
  EXPECT_EQ(line->getName(), QStringLiteral("from the spreadsheet"));
  EXPECT_EQ(line->getPointCount(), 3);
  EXPECT_EQ(msgs->count(), 0);
}

// ---------------------------------------------------------------------------------------------
// What the window shows

TEST_F(EditCommands, AfterUndoAndRedoTheWindowShowsWhatItShowedBefore) {
  struct Case {
    const char* what;
    std::function<void(EditCommands&)> change;
  };
  const Case cases[] = {
      {"delete", [](EditCommands& t) { t.window().EditDelete->trigger(); }},
      {"edit",
       [](EditCommands& t) {
         // Returns a copy of the symbol in another colour and size, so that the edit shows in the
         // picture.
         t.dialogs.symbolAnswer = [](const TGSymbol& given) {
           TSymbolDialogAnswer answer;
           answer.symbol = std::make_unique<TGSymbol>();
           answer.symbol->assign(&given);
           answer.symbol->setColor(clBlue);
           answer.symbol->setSize(30);
           return answer;
         };
         t.window().EditSelectedItem->trigger();
       }},
      {"paste",
       [](EditCommands& t) {
         t.window().EditCopy->trigger();
         // Moves the paste away from the copied symbol; on top of it the picture might not change.
         click(t.window(), 0.8, 0.8);
         t.window().EditPaste->trigger();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    figure()->reset();
    setUnitFrame(*figure());
    // Drops the answer left by the edit case, so that it cannot reach a later one.
    dialogs.symbolAnswer = nullptr;
    // The line passes through (0.3, 0.7), well clear of the symbol at (0.3, 0.3), so the click
    // below selects the symbol.
    addLine(*form, {{0.1, 0.9}, {0.9, 0.1}});
    addSymbol(*form, 0.3, 0.3, clRed);
    form->layoutFigure();
    // Taken before the click, so it shows no selection. QImage copies share pixels only until one
    // is changed, so later drawing in the window leaves this one as it is.
    const QImage before = *form->backImage();
    click(*form, 0.3, 0.3);
    ASSERT_NE(figure()->getSelected(), nullptr);
    c.change(*this);
    // The selection is dropped and the figure drawn again, so that the two pictures differ by the
    // change itself and not by selection marks.
    figure()->setSelected(nullptr);
    form->layoutFigure();
    const QImage after = *form->backImage();
    // If the change were invisible, the comparisons after Undo and Redo would prove nothing.
    ASSERT_NE(after, before);

    form->SpeedButtonUndo->click();
    EXPECT_EQ(figure()->getSelected(), nullptr);
    EXPECT_TRUE(form->EditSelected->text().isEmpty());
    // No layoutFigure call comes between the step and the comparison here or after Redo: the
    // window must redraw itself.
    EXPECT_EQ(*form->backImage(), before);
    form->EditRedo->trigger();
    EXPECT_EQ(*form->backImage(), after);
  }
}
