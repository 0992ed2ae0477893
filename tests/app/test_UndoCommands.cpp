// Every editing command of the main window as a step of the history, on a figure of one object of
// each kind with the dialogs scripted: the FIG file after Undo is the one before the command,
// after Redo the one after it, and the window shows again what it showed; the menu entries and the
// speed buttons name the step. A command that changes nothing (a cancel, an OK without an edit)
// and the commands that are no steps (the view, Copy, Save, pictures, printing) leave the history
// as it was; New, Open and Close forget it. Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z walk it.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>

#include "FormToolsFixture.h"
#include "ScriptedDialogs.h"
#include "app/form_CloseLine.h"
#include "dialogs/form_EditFig.h"
#include "platform/Numbers.h"
#include "support/FigText.h"
#include "support/FigureBuilders.h"
#include "support/ModalDialogs.h"

namespace {

// The closing slash is part of the constant, so a case appends a bare file name to it. The macro
// has to be a string literal, since it is joined to the slash at compile time.
const QString kData = QStringLiteral(PLEXA_TEST_DATA "/");

// Its members are public because the two command tables below are free functions: their lambdas
// get an UndoCommands& from outside the class and could not reach protected members.
class UndoCommands : public FormToolsFixture {
 public:
  // The base fixture goes first, as the form used here belongs to it. The window is handed the
  // addresses of dialogs and clipboard, so a test changes an answer by writing to the member,
  // without telling the window again.
  void SetUp() override {
    FormToolsFixture::SetUp();
    readParameters({iniPath()});
    form->setEditDialogs(&dialogs);
    form->setSystemClipboard(&clipboard);
    // Tests that loop over cases call this again for each one, so whatever a case may leave in the
    // figure, its legend, the zoom or the scripted answers has to be set back here. The clipboard
    // and the other View switches are not.
    start();
  }

  // The figure of one object of each kind at 100 %, nothing selected, its legend shown.
  void start() {
    figure()->reset();
    figure()->setVisible(true);
    // The pointers of the last case are replaced here, after the reset, and have to be read from
    // objects again after each start().
    objects = addOneOfEachKind(*figure());
    form->ViewLegend->setChecked(true);
    // QAction::setChecked() emits toggled() but not triggered(), so the handler is called by hand
    // once the check mark stands as wanted.
    form->ViewLegendClick();
    form->setZoom(1.01);
    form->layoutFigure();
    form->updateMenus();
    // Assigning a fresh object drops the answers of the last case while the address the window
    // holds stays good. A dialog without an answer then counts as cancelled for symbols, texts,
    // lines and bitmaps, which the cancel cases rely on.
    dialogs = ScriptedDialogs{};
    msgs->clear();
  }

  TGFigure* figure() const { return form->getFigure(); }
  TFormTools& window() const { return *form; }
  TMessageScope& messages() { return msgs; }
  QString scratch(const QString& name) const { return scratchPath(name); }
  QByteArray text() const { return figText(*figure()); }
  // What the window shows with nothing selected.
  QImage shown() {
    // A selection or a rubber box would be part of the picture, and after Undo nothing is
    // selected, so both go before the layout. The call therefore ends the selection: take it
    // before a command selects its object or after the command has run. The image is returned by
    // value, so later painting leaves it as it was.
    figure()->eraseRubberBox();
    figure()->setSelected(nullptr);
    form->layoutFigure();
    return *form->backImage();
  }
  // Maps world coordinates linearly onto the frame's pixel box; Y is turned round because pixel
  // rows grow downwards. With X1=100, X2=500, Y1=50, Y2=450 and both axes from 0 to 1, the point
  // (0.25, 0.3) gives 100+400*0.25=200 and 450-400*0.3=330. The result holds for the present frame
  // and layout only, so work it out anew after a zoom or a scale change. An axis of zero length
  // would divide by zero.
  QPoint pixelOf(double X, double Y) const {
    const TGFrame* f = figure()->getFrame();
    return {roundHalfEven(f->getX1() + (f->getX2() - f->getX1()) * (X - f->getXMin()) / (f->getXMax() - f->getXMin())),
            roundHalfEven(f->getY2() - (f->getY2() - f->getY1()) * (Y - f->getYMin()) / (f->getYMax() - f->getYMin()))};
  }
  void click(QPoint p) { QTest::mouseClick(form->PaintBoxMain, Qt::LeftButton, {}, p); }
  void clickAt(double X, double Y) { click(pixelOf(X, Y)); }
  // A point of the legend beside the frame.
  QPoint inLegend() const {
    const TGLegend* l = figure()->getLegend();
    return QRect(QPoint(l->getX1(), l->getY1()), QPoint(l->getX2(), l->getY2())).center();
  }
  // Calls the window's mouse handlers directly instead of sending events. The move halfway gives
  // the drag more than one position, and the whole must still end as one step. With from equal to
  // to it is a plain right click, which one of the cases below uses.
  void dragRight(QPoint from, QPoint to) {
    form->PaintBoxMainMouseDown(Qt::RightButton, {}, from.x(), from.y(), false);
    form->PaintBoxMainMouseMove(Qt::RightButton, {}, (from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
    form->PaintBoxMainMouseMove(Qt::RightButton, {}, to.x(), to.y());
    form->PaintBoxMainMouseUp(Qt::RightButton, {}, to.x(), to.y());
  }
  // Zoom In on Region over the box between two world corners, dragged with the left button.
  void zoomInOn(double X1, double Y1, double X2, double Y2) {
    // The mode is switched on before the press, so that the left drag draws a region. The callers
    // pass (0.15, 0.7) and (0.65, 0.2), which is upper left to lower right on the screen because Y
    // grows upwards in the world.
    form->ViewZoomRegion->trigger();
    const QPoint from = pixelOf(X1, Y1), to = pixelOf(X2, Y2);
    QTest::mousePress(form->PaintBoxMain, Qt::LeftButton, {}, from);
    moveTo((from + to) / 2, Qt::LeftButton);
    moveTo(to, Qt::LeftButton);
    QTest::mouseRelease(form->PaintBoxMain, Qt::LeftButton, {}, to);
  }
  // The list is captured by value, since the chooser is called after this method has returned. An
  // empty list plays the user's cancel.
  void answerOpen(const QStringList& files) {
    form->setOpenFilesChooser([files](bool) { return files; });
  }

  // The dialogs' answers: OK on a copy of what they were given, changed by `change`.
  template <class T>
  static std::unique_ptr<T> changedCopy(const T& given, const std::function<void(T&)>& change) {
    // The given object is const and stays untouched; the caller owns the copy. An empty change
    // returns an equal copy, which is how OK without an edit is played. T can be deduced when
    // change is already a std::function, as in the answers below; a caller passing a lambda or
    // nullptr has to name T itself.
    auto copy = std::make_unique<T>();
    copy->assign(&given);
    if (change) change(*copy);
    return copy;
  }
  // The answer stays in place until start() or another answer replaces it, so the lambda holds its
  // own copies of both arguments. It must be set before the command is triggered, because the
  // dialog is asked during the trigger.
  void answerSymbol(std::function<void(TGSymbol&)> change, bool changeAll = false) {
    dialogs.symbolAnswer = [change, changeAll](const TGSymbol& given) {
      TSymbolDialogAnswer a;
      a.symbol = changedCopy(given, change);
      a.changeAll = changeAll;
      return a;
    };
  }
  void answerLabel(std::function<void(TGLabel&)> change) {
    dialogs.labelAnswer = [change](const TGLabel& given) { return changedCopy(given, change); };
  }
  // OK with the line changed, and as many more lines as given.
  void answerLine(std::function<void(TGLine&)> change, std::vector<std::vector<std::pair<double, double>>> more = {}) {
    // The first line of the answer is the given one as changed, the others are new. The argument
    // {{{0.1, 0.1}, {0.9, 0.5}}} reads as a list of one line with two vertices. The lines are
    // built inside the lambda, not captured, because a std::function needs a copyable target and a
    // unique_ptr is not copyable.
    dialogs.lineAnswer = [change, more](const TGLine& given) {
      TLineDialogAnswer a;
      a.accepted = true;
      a.lines.push_back(changedCopy(given, change));
      for (const auto& vertices : more) {
        auto extra = std::make_unique<TGLine>();
        makeStoredLine(*extra, QStringLiteral("more"), vertices);
        a.lines.push_back(std::move(extra));
      }
      return a;
    };
  }
  // Edit > Fig file with the text changed as told, closed with "Close and Save".
  void editFigText(std::function<QString(QString)> change) {
    // The reaction is set up before the trigger because the dialog is modal: the code after the
    // trigger does not run until the editor is closed, so nothing set up there could close it.
    whenModal<TFormEditFig>([change](TFormEditFig& editor) {
      namedControl<QPlainTextEdit>(editor, "RichEditMain")->setPlainText(change(editor.text()));
      QTest::mouseClick(namedControl<QPushButton>(editor, "OKBtn"), Qt::LeftButton);
    });
    form->EditFigFile->trigger();
  }

  // start() does not empty it, so a text set by one case is still there for the next. The case
  // that pastes with both clipboards empty therefore has to stand before the one that sets a text
  // in its table.
  TMemoryClipboard clipboard;
  ScriptedDialogs dialogs;
  TEveryKind objects;
};

// The members without a default come first, so a table row may stop after run. A row that needs
// asks but no setup has to write nullptr in between.
struct TCommand {
  const char* what;
  const char* step;  // the step it records; none when it changes nothing
  std::function<void(UndoCommands&)> run;
  // Runs before the test counts the steps and takes its text and picture, so whatever it does
  // belongs to the starting state and is not held against the command.
  std::function<void(UndoCommands&)> setup = nullptr;
  const char* asks = nullptr;  // the question the command asks, answered OK by the script
};

// Shared by two rows, since adding the triangle and editing it ask the same question. The test
// compares the message text exactly.
const char* const kResetForTriangle = "To add a ternary Gibbs triangle (frame), the figure XY frame must be reset.";

// Each run has to record exactly one step under the name in its second column and must change the
// FIG text. The clicks depend on where addOneOfEachKind() puts its objects: a symbol at (0.25,
// 0.3), a label at (0.4, 0.8), the line through (0.3, 0.6) and the bitmap around (0.6, 0.85).
// Moving one of them there means changing the clicks here.
std::vector<TCommand> editingCommands() {
  using T = UndoCommands;
  return {
      {"Add > Symbol", "Add Symbol",
       [](T& t) {
         t.clickAt(0.9, 0.1);
         t.answerSymbol([](TGSymbol& s) { s.setSize(20); });
         t.window().AddSymbol->trigger();
       }},
      {"Add > Text", "Add Label",
       [](T& t) {
         t.clickAt(0.9, 0.1);
         t.answerLabel([](TGLabel& l) { l.setText(QStringLiteral("eutectic")); });
         t.window().AddText->trigger();
       }},
      {"Add > Line, two lines", "Add Line",
       [](T& t) {
         t.clickAt(0.9, 0.1);
         // The dialog returns two lines, yet one step is expected, so a single Undo has to take
         // both away.
         t.answerLine([](TGLine& l) { l.setColor(0x008000); }, {{{0.1, 0.1}, {0.9, 0.5}}});
         t.window().AddLine->trigger();
       }},
      {"a line entered with the mouse", "Add Line",
       [](T& t) {
         t.window().ToolButtonOpenNewLine->trigger();
         t.clickAt(0.15, 0.15);
         t.clickAt(0.45, 0.25);
         t.clickAt(0.85, 0.05);
         // No line answer is set, so the dialog is cancelled. Here that still adds the line and
         // records a step, whereas cancelling Add > Line records nothing.
         t.window().closeLineWindow()->closeButton()->click();  // dialog cancelled: added as entered
       }},
      {"Edit > Selected, a symbol and those like it", "Edit Symbol",
       [](T& t) {
         t.clickAt(0.25, 0.3);
         // The true asks for the change on the symbols like this one as well; however many are
         // recoloured, it has to remain a single step.
         t.answerSymbol([](TGSymbol& s) { s.setColor(0x008000); }, true);
         t.window().EditSelectedItem->trigger();
       }},
      {"Edit > Selected, a label", "Edit Label",
       [](T& t) {
         t.clickAt(0.4, 0.8);
         t.answerLabel([](TGLabel& l) { l.setText(QStringLiteral("liquid")); });
         t.window().EditSelectedItem->trigger();
       }},
      {"Edit > Selected, the look of a line", "Edit Line",
       [](T& t) {
         t.clickAt(0.3, 0.6);
         t.answerLine([](TGLine& l) {
           l.setColor(0x00A0A0);
           l.setWidth(1);
         });
         t.window().EditSelectedItem->trigger();
       }},
      {"Edit > Selected, the vertices of a line and one more line", "Edit Line",
       [](T& t) {
         t.clickAt(0.3, 0.6);
         // One vertex is moved and one line is added in the same answer. The step has to cover
         // both, or Undo would bring back the old vertex and leave the extra line.
         t.answerLine([](TGLine& l) { l.getPoint(2)->setXY(0.35, 0.7); }, {{{0.2, 0.1}, {0.4, 0.2}}});
         t.window().EditSelectedItem->trigger();
       }},
      {"Edit > Selected, a bitmap", "Edit Bitmap",
       [](T& t) {
         t.clickAt(0.6, 0.85);
         // Makes sure the click hit the bitmap and not something else at that point. A failing
         // ASSERT leaves just this lambda, so the test itself looks for a fatal failure after each
         // run.
         ASSERT_EQ(t.figure()->getSelected(), t.objects.bitmap);
         t.dialogs.bitmapAnswer = [](const TGBmp& given) {
           return UndoCommands::changedCopy<TGBmp>(given, [](TGBmp& b) { b.setXY(0.15, 0.45); });
         };
         t.window().EditSelectedItem->trigger();
       }},
      {"the legend", "Edit Legend",
       [](T& t) {
         t.click(t.inLegend());
         t.dialogs.legendAnswer = [](const TGLegend& given) {
           return UndoCommands::changedCopy<TGLegend>(given, [](TGLegend& l) { l.addItem(9, 12, clBlack, QStringLiteral("Ca")); });
         };
         t.window().EditSelectedItem->trigger();
       }},
      {"Delete", "Delete",
       [](T& t) {
         t.clickAt(0.3, 0.6);
         t.window().EditDelete->trigger();
       }},
      {"Cut", "Cut",
       [](T& t) {
         t.clickAt(0.4, 0.8);
         t.window().EditCut->trigger();
       }},
      {"Paste of a copy", "Paste",
       [](T& t) {
         // Copy records nothing, so the one step counted is the Paste. The second click moves away
         // from the copied symbol before pasting.
         t.clickAt(0.25, 0.3);
         t.window().EditCopy->trigger();
         t.clickAt(0.85, 0.15);
         t.window().EditPaste->trigger();
       }},
      {"Paste of rows of numbers", "Paste",
       [](T& t) {
         // Two rows of two tab-separated numbers. A pasteAnswer of 0 accepts the paste dialog; the
         // cancelled case in the other table uses -1.
         t.clipboard.setText(QStringLiteral("0.1\t0.2\n0.3\t0.4\n"));
         t.dialogs.pasteAnswer = 0;
         t.window().EditPaste->trigger();
       }},
      {"Superimpose of a FIG file", "Superimpose",
       [](T& t) {
         t.answerOpen({kData + QStringLiteral("fig_superimpose_line_legend_crossing.fig")});
         t.window().FileSuperimpose->trigger();
       }},
      {"Superimpose of a plot file and a FIG file", "Superimpose",
       [](T& t) {
         // Both files come from one choice in the dialog and have to make one step, not one each.
         t.answerOpen({kData + QStringLiteral("plo_superimpose_limits_titles.plo"),
                       kData + QStringLiteral("fig_superimpose_line_legend_crossing.fig")});
         t.window().FileSuperimpose->trigger();
       }},
      {"Frame and Scale", "Frame and Scale",
       [](T& t) {
         t.dialogs.frameAnswer = [](const TGFrame& given) {
           return UndoCommands::changedCopy<TGFrame>(given, [](TGFrame& f) {
             f.setXMax(2);
             f.setYTitle(QStringLiteral("T / K"));
           });
         };
         t.window().EditFrame->trigger();
       }},
      {"Add Ternary Frame", "Add Ternary Frame",
       [](T& t) {
         t.messages()->queueAnswer(TMsgAnswer::OK);
         t.window().AddTernaryFrame->trigger();
       },
       nullptr, kResetForTriangle},
      {"Add Reciprocal Frame", "Add Reciprocal Frame",
       [](T& t) {
         t.messages()->queueAnswer(TMsgAnswer::OK);
         t.window().AddReciprocalFrame->trigger();
       },
       nullptr, "To add a reciprocal Gibbs square (frame), the figure XY frame must be reset."},
      {"Edit Ternary Frame with crop", "Edit Ternary Frame",
       [](T& t) {
         t.dialogs.ternAnswer = [](const TGTernFrame& given) {
           auto a = TScriptedFrameDialogs::asGiven<TTernFrameDialogAnswer>(given);
           a.frame->setMax(1, 0.5);
           a.crop = true;
           return a;
         };
         // Editing the frame asks the reset question again, so this second OK is needed besides
         // the one that setup used up.
         t.messages()->queueAnswer(TMsgAnswer::OK);
         t.window().EditTernaryFrame->trigger();
       },
       [](T& t) {
         // The entry for editing a ternary frame is enabled just while the figure is ternary, and
         // a disabled QAction ignores trigger(), so the triangle is added first. The line gives
         // the figure something inside the triangle when the crop is applied.
         t.messages()->queueAnswer(TMsgAnswer::OK);
         t.window().AddTernaryFrame->trigger();
         TGLine line;
         makeStoredLine(line, QStringLiteral("across"), {{0.2, 0.1}, {0.5, 0.6}, {0.8, 0.1}});
         t.figure()->addItem(&line);
       },
       kResetForTriangle},
      {"Change Scale", "Change Scale",
       [](T& t) {
         TScaleRequest request;
         request.x.factor = 3;
         request.y.translation = -0.25;
         t.dialogs.scaleAnswer = std::optional<TScaleRequest>(request);
         t.window().EditChangeScale->trigger();
       }},
      {"Swap axis", "Swap axis", [](T& t) { t.window().EditSwapAxis->trigger(); }},
      {"Edit > Fig file", "Fig file",
       [](T& t) {
         // Relies on the word liquidus being in the figure's text. Without it the replacement
         // would return the text unchanged, and saving an unchanged text records no step.
         t.editFigText([](QString text) { return text.replace(QStringLiteral("liquidus"), QStringLiteral("solvus")); });
       }},
      {"Edit > All, the lines' symbols shown", "Edit all lines symbols",
       [](T& t) { t.window().EditAllLinesSymbolsYes->trigger(); }},
      {"Zoom In on Region", "Zoom In on Region", [](T& t) { t.zoomInOn(0.15, 0.7, 0.65, 0.2); }},
      {"Zoom Out", "Zoom Out", [](T& t) { t.window().ViewZoomOut->trigger(); },
       [](T& t) { t.zoomInOn(0.15, 0.7, 0.65, 0.2); }},
      {"a drag", "Move",
       [](T& t) {
         // The left click selects the symbol and the right drag moves it 60 pixels to the right
         // and 40 up, with a stop at (30, -20). The start is kept in a variable so that click and
         // drag use the very same pixel.
         const QPoint from = t.pixelOf(0.25, 0.3);
         t.click(from);
         t.dragRight(from, from + QPoint(60, -40));
       }},
  };
}

// The commands that change nothing, and those that are no steps at all.
std::vector<TCommand> commandsThatRecordNothing() {
  using T = UndoCommands;
  // These rows leave step empty, and the test that runs them reads neither step, setup nor asks. A
  // run must also leave no message behind and the FIG text as it was.
  return {
      {"Add > Symbol cancelled", nullptr, [](T& t) { t.window().AddSymbol->trigger(); }},
      {"Add > Text cancelled", nullptr, [](T& t) { t.window().AddText->trigger(); }},
      {"Add > Line cancelled", nullptr, [](T& t) { t.window().AddLine->trigger(); }},
      {"a line entered without vertices", nullptr,
       [](T& t) {
         t.window().ToolButtonOpenNewLine->trigger();
         t.window().ToolButtonCloseNewLine->trigger();
       }},
      {"Edit Symbol, OK without an edit", nullptr,
       [](T& t) {
         t.clickAt(0.25, 0.3);
         // The copy equals the symbol it came from, so even with the change meant for all like it
         // there is nothing to record.
         t.answerSymbol(nullptr, true);
         t.window().EditSelectedItem->trigger();
       }},
      {"Edit Label cancelled", nullptr,
       [](T& t) {
         t.clickAt(0.4, 0.8);
         t.window().EditSelectedItem->trigger();
       }},
      {"Edit Line, OK without an edit", nullptr,
       [](T& t) {
         t.clickAt(0.3, 0.6);
         t.answerLine(nullptr);
         t.window().EditSelectedItem->trigger();
       }},
      {"Edit Bitmap cancelled", nullptr,
       [](T& t) {
         t.clickAt(0.6, 0.85);
         t.window().EditSelectedItem->trigger();
       }},
      {"the legend, OK without an edit", nullptr,
       [](T& t) {
         t.click(t.inLegend());
         // The type is named because it cannot be deduced from nullptr for the second parameter.
         t.dialogs.legendAnswer = [](const TGLegend& given) { return UndoCommands::changedCopy<TGLegend>(given, nullptr); };
         t.window().EditSelectedItem->trigger();
       }},
      {"Frame and Scale, OK without an edit", nullptr, [](T& t) { t.window().EditFrame->trigger(); }},
      {"Delete with nothing selected", nullptr, [](T& t) { t.window().EditDelete->trigger(); }},
      {"Cut with nothing selected", nullptr, [](T& t) { t.window().EditCut->trigger(); }},
      {"Paste with both clipboards empty", nullptr, [](T& t) { t.window().EditPaste->trigger(); }},
      {"Paste of rows, the paste dialog cancelled", nullptr,
       [](T& t) {
         t.clipboard.setText(QStringLiteral("1\t2\n"));
         t.dialogs.pasteAnswer = -1;
         t.window().EditPaste->trigger();
       }},
      {"Superimpose cancelled", nullptr,
       [](T& t) {
         t.answerOpen({});
         t.window().FileSuperimpose->trigger();
       }},
      {"Superimpose of a file that is no figure", nullptr,
       [](T& t) {
         t.answerOpen({kData + QStringLiteral("fig_refused_plain_text.fig")});
         t.window().FileSuperimpose->trigger();
         // The test expects no message after a run, so the one this file causes is dropped here;
         // its wording is not checked.
         t.messages()->clear();  // the refusal
       }},
      {"Change Scale cancelled", nullptr,
       [](T& t) {
         // An empty optional plays Cancel, while one holding a request plays OK.
         t.dialogs.scaleAnswer = std::optional<TScaleRequest>();
         t.window().EditChangeScale->trigger();
       }},
      {"Edit > Fig file closed without saving", nullptr,
       [](T& t) {
         whenModal<TFormEditFig>(
             [](TFormEditFig& e) { QTest::mouseClick(namedControl<QPushButton>(e, "CancelBtn"), Qt::LeftButton); });
         t.window().EditFigFile->trigger();
       }},
      {"Edit > Fig file saved as it was", nullptr, [](T& t) { t.editFigText([](QString text) { return text; }); }},
      {"a right click without a drag", nullptr,
       [](T& t) {
         const QPoint at = t.pixelOf(0.25, 0.3);
         // Start and end are the same pixel, so the press and release move nothing. The popup menu
         // is hidden afterwards so that it is not left open over the following cases.
         t.dragRight(at, at);
         t.window().PopupMenuMain->hide();
       }},
      {"Copy", nullptr,
       [](T& t) {
         t.clickAt(0.25, 0.3);
         t.window().EditCopy->trigger();
       }},
      {"the zoom", nullptr, [](T& t) { t.window().ViewLarger->trigger(); }},
      {"Full Window", nullptr, [](T& t) { t.window().ViewFullWindow->trigger(); }},
      {"Black & White", nullptr, [](T& t) { t.window().ViewBlackWhite->trigger(); }},
      {"Big Symbols", nullptr, [](T& t) { t.window().ViewBigSymbols->trigger(); }},
      {"Coord. Lines", nullptr, [](T& t) { t.window().ViewCoordLines->trigger(); }},
      {"View > Legend", nullptr, [](T& t) { t.window().ViewLegend->trigger(); }},
      {"Tool Bar and Menu Bar", nullptr,
       [](T& t) {
         t.window().ViewToolBar->trigger();
         t.window().ViewMenuBar->trigger();
       }},
      {"Save", nullptr,
       [](T& t) {
         const QString file = t.scratch(QStringLiteral("kept.fig"));
         // With a scratch path as its name the figure is saved there without a question for a
         // file. The menus are updated before the trigger, because a disabled action would ignore
         // it and the case would pass without saving anything.
         t.figure()->setName(file);
         t.window().setStatusText(3, file);
         t.window().updateMenus();
         t.window().FileSave->trigger();
       }},
      {"a picture", nullptr,
       [](T& t) {
         const QString file = t.scratch(QStringLiteral("picture.png"));
         t.window().setSaveFileChooser([file](const QString&, const QString&, int) {
           return std::optional<TFormTools::TSaveChoice>(TFormTools::TSaveChoice{file, 5});
         });
         t.window().FileSaveAs->trigger();
       }},
      {"printing", nullptr,
       [](T& t) {
         const QString file = t.scratch(QStringLiteral("printed.pdf"));
         // Printing goes to a PDF file in the scratch folder, so no printer is needed. Returning
         // true stands for OK in the printer dialog.
         t.window().setPrinterChooser([file](QPrinter& printer) {
           printer.setOutputFormat(QPrinter::PdfFormat);
           printer.setOutputFileName(file);
           return true;
         });
         t.window().FilePrint->trigger();
       }},
  };
}

}  // namespace

TEST_F(UndoCommands, EveryEditIsAStepThatUndoAndRedoTakeBackAndBringAgain) {
  for (const TCommand& c : editingCommands()) {
    SCOPED_TRACE(c.what);
    start();
    if (c.setup) c.setup(*this);
    msgs->clear();
    const QString step = QString::fromLatin1(c.step);
    // Counted after setup, whose own commands may have recorded steps, so the checks below compare
    // with this number and not with zero.
    const int stepsBefore = figure()->getHistory().undoCount();
    const QByteArray textBefore = text();
    const QImage imageBefore = shown();

    c.run(*this);
    // An ASSERT inside run returns from the lambda alone. Without this line the test would go on
    // with a command that was given up halfway; the return ends the whole test, not just this
    // case.
    if (HasFatalFailure()) return;
    EXPECT_EQ(msgs->texts(), c.asks ? QStringList{QString::fromLatin1(c.asks)} : QStringList{});
    msgs->clear();
    // Exactly one more: none would mean the command escaped the history, two would mean that one
    // Undo takes back half of it. It is fatal because the Undo below would otherwise reach some
    // other step.
    ASSERT_EQ(figure()->getHistory().undoCount(), stepsBefore + 1);
    EXPECT_EQ(figure()->getHistory().undoName(), step);
    EXPECT_EQ(form->EditUndo->text(), QStringLiteral("&Undo ") + step);
    EXPECT_EQ(form->SpeedButtonUndo->toolTip(), QStringLiteral("Undo ") + step);
    EXPECT_TRUE(form->SpeedButtonUndo->isEnabled());
    EXPECT_FALSE(form->EditRedo->isEnabled());
    EXPECT_EQ(form->EditRedo->text(), QStringLiteral("&Redo"));
    const QByteArray textAfter = text();
    const QImage imageAfter = shown();
    EXPECT_NE(textAfter, textBefore);

    // The second round shows that an Undo and a Redo leave the step fit for use again, and do not
    // use up or alter what it keeps.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round == 0 ? "first round" : "second round");
      form->EditUndo->trigger();
      // Compared as a bool so that a failure prints the first difference instead of two whole FIG
      // files.
      EXPECT_TRUE(text() == textBefore) << firstDifference(text(), textBefore);
      // Reads the window's image directly and not through shown(), which would lay the figure out
      // itself and so hide an Undo that forgot to redraw.
      EXPECT_TRUE(*form->backImage() == imageBefore);
      EXPECT_EQ(figure()->getSelected(), nullptr);
      EXPECT_EQ(form->EditRedo->text(), QStringLiteral("&Redo ") + step);
      EXPECT_EQ(form->SpeedButtonRedo->toolTip(), QStringLiteral("Redo ") + step);
      EXPECT_TRUE(form->SpeedButtonRedo->isEnabled());
      EXPECT_EQ(figure()->getHistory().undoCount(), stepsBefore);

      form->EditRedo->trigger();
      EXPECT_TRUE(text() == textAfter) << firstDifference(text(), textAfter);
      EXPECT_TRUE(*form->backImage() == imageAfter);
      EXPECT_EQ(form->EditUndo->text(), QStringLiteral("&Undo ") + step);
      EXPECT_FALSE(form->SpeedButtonRedo->isEnabled());
    }
    // The entries that follow the figure follow it back.
    form->EditUndo->trigger();
    // The loop ended on a Redo, so one more Undo was needed before these checks. They compare the
    // entries with the figure as it is now, not with fixed values, and so fit each of the
    // commands.
    EXPECT_EQ(form->EditTernaryFrame->isEnabled(), figure()->isTernaryFigure());
    EXPECT_EQ(form->EditReciprocalFrame->isEnabled(), figure()->isReciprocalFigure());
    EXPECT_EQ(form->ViewLegend->isChecked(), figure()->getLegend()->isVisible());
    EXPECT_EQ(form->ViewLegend->isEnabled(), figure()->getLegend()->getItemCount() > 0);
  }
}

TEST_F(UndoCommands, ACommandThatChangesNothingOrIsNoStepLeavesTheHistoryAsItWas) {
  for (const TCommand& c : commandsThatRecordNothing()) {
    SCOPED_TRACE(c.what);
    start();
    // A step to undo and one to redo.
    figure()->deleteItems({objects.label}, QStringLiteral("Delete"));
    // Delete and then Move are recorded, and the Undo takes back the Move, which leaves one step
    // on each side. Any step recorded by the command would clear the redo side and show up even if
    // the number of steps to undo happened to match.
    ASSERT_TRUE(figure()->moveItem(objects.line, 0.125, 0));
    // The two edits were made on the figure directly, past the window, so its entries do not know
    // of them yet. EditUndo would still be disabled and its trigger would do nothing.
    form->updateMenus();
    form->EditUndo->trigger();
    ASSERT_EQ(figure()->getHistory().redoName(), QStringLiteral("Move"));
    const QByteArray textBefore = text();

    c.run(*this);
    EXPECT_EQ(msgs->count(), 0) << msgs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(text() == textBefore) << firstDifference(text(), textBefore);
    EXPECT_EQ(figure()->getHistory().undoCount(), 1);
    EXPECT_EQ(figure()->getHistory().undoName(), QStringLiteral("Delete"));
    EXPECT_EQ(figure()->getHistory().redoCount(), 1);
    EXPECT_EQ(figure()->getHistory().redoName(), QStringLiteral("Move"));
    EXPECT_EQ(form->EditRedo->text(), QStringLiteral("&Redo Move"));
    // Back to how the test found the window.
    if (!form->ViewToolBar->isChecked()) form->ViewToolBar->trigger();
    // start() does not reset these switches, so without these lines a case would hand its view on
    // to the next one.
    if (!form->ViewMenuBar->isChecked()) form->ViewMenuBar->trigger();
    if (form->ViewBlackWhite->isChecked()) form->ViewBlackWhite->trigger();
    if (form->ViewBigSymbols->isChecked()) form->ViewBigSymbols->trigger();
    if (form->ViewCoordLines->isChecked()) form->ViewCoordLines->trigger();
  }
}

TEST_F(UndoCommands, NewOpenAndCloseForgetTheStepsAndSaveKeepsThem) {
  const QString file = scratchPath(QStringLiteral("steps.fig"));
  ASSERT_TRUE(figure()->saveToFigFile(file));
  // Deletes the line, cuts the symbol and undoes the cut, leaving Delete to undo and Cut to redo;
  // the captions expected for Save at the end come from this. Its call to start() also brings a
  // visible figure back after a case that closed it.
  auto makeSteps = [this] {
    start();
    clickAt(0.3, 0.6);
    form->EditDelete->trigger();
    clickAt(0.25, 0.3);
    form->EditCut->trigger();
    form->EditUndo->trigger();
    ASSERT_TRUE(figure()->getHistory().canUndo());
    ASSERT_TRUE(figure()->getHistory().canRedo());
  };
  struct Case {
    const char* what;
    std::function<void()> command;
    bool kept;
  } const cases[] = {
      {"Save",
       [&] {
         figure()->setName(file);
         form->setStatusText(3, file);
         form->updateMenus();
         form->FileSave->trigger();
       },
       true},
      {"New",
       [&] {
         // The steps have changed the figure, so New, Open and Close ask whether to save it. No
         // lets the command go on and drop the figure.
         msgs->queueAnswer(TMsgAnswer::No);
         form->FileNew->trigger();
       },
       false},
      {"Open",
       [&] {
         msgs->queueAnswer(TMsgAnswer::No);
         answerOpen({file});
         form->FileOpen->trigger();
       },
       false},
      {"Close",
       [&] {
         msgs->queueAnswer(TMsgAnswer::No);
         form->FileClose->trigger();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeSteps();
    c.command();
    // Save asks nothing; each of the other three commands asks once, and a second question would
    // fail here.
    EXPECT_EQ(msgs->count(), c.kept ? 0 : 1) << "only the save question";
    EXPECT_EQ(figure()->getHistory().canUndo(), c.kept);
    EXPECT_EQ(figure()->getHistory().canRedo(), c.kept);
    EXPECT_EQ(form->EditUndo->isEnabled(), c.kept);
    EXPECT_EQ(form->EditUndo->text(), c.kept ? QStringLiteral("&Undo Delete") : QStringLiteral("&Undo"));
    EXPECT_EQ(form->SpeedButtonRedo->toolTip(), c.kept ? QStringLiteral("Redo Cut") : QStringLiteral("Redo"));
  }
}

// The keys walk the history; the entries and buttons name the step on each side.
TEST_F(UndoCommands, TheKeysWalkTheHistoryAndTheCaptionsNameTheSteps) {
  // Shortcuts reach the window while it is shown and active.
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QCoreApplication::processEvents();
  start();
  EXPECT_EQ(form->EditUndo->text(), QStringLiteral("&Undo"));
  EXPECT_FALSE(form->EditUndo->isEnabled());
  EXPECT_EQ(form->SpeedButtonUndo->toolTip(), QStringLiteral("Undo"));
  EXPECT_EQ(form->SpeedButtonRedo->toolTip(), QStringLiteral("Redo"));
  EXPECT_FALSE(form->SpeedButtonRedo->isEnabled());

  clickAt(0.9, 0.1);
  // The symbol is taken just as the dialog was given it. When adding, that still puts a new symbol
  // into the figure and records a step, unlike OK without an edit on an existing one.
  answerSymbol(nullptr);
  QTest::keyClick(form.get(), Qt::Key_F1);  // Add > Symbol
  clickAt(0.3, 0.6);
  QTest::keyClick(form.get(), Qt::Key_Delete);
  clickAt(0.4, 0.8);
  QTest::keyClick(form.get(), Qt::Key_X, Qt::ControlModifier);
  const QByteArray afterAll = text();
  ASSERT_EQ(figure()->getHistory().undoCount(), 3);

  struct Expect {
    const char *undo, *redo;
  };
  // A null name stands for an empty side of the history: the entry is disabled and shows its bare
  // caption. So {"Delete", "Cut"} expects "&Undo Delete" and "&Redo Cut". The status tip differs
  // from the button's tip, as it is empty when there is nothing to undo, where the button still
  // says "Undo".
  auto check = [this](const Expect& e) {
    const QString undo = e.undo ? QStringLiteral("Undo ") + QLatin1String(e.undo) : QString();
    const QString redo = e.redo ? QStringLiteral("Redo ") + QLatin1String(e.redo) : QString();
    EXPECT_EQ(form->EditUndo->text(), e.undo ? QStringLiteral("&") + undo : QStringLiteral("&Undo"));
    EXPECT_EQ(form->EditRedo->text(), e.redo ? QStringLiteral("&") + redo : QStringLiteral("&Redo"));
    EXPECT_EQ(form->EditUndo->isEnabled(), e.undo != nullptr);
    EXPECT_EQ(form->EditRedo->isEnabled(), e.redo != nullptr);
    EXPECT_EQ(form->SpeedButtonUndo->toolTip(), e.undo ? undo : QStringLiteral("Undo"));
    EXPECT_EQ(form->SpeedButtonRedo->toolTip(), e.redo ? redo : QStringLiteral("Redo"));
    EXPECT_EQ(form->EditUndo->statusTip(), undo);
  };
  check({"Cut", nullptr});
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  check({"Delete", "Cut"});
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  check({"Add Symbol", "Delete"});
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  check({nullptr, "Add Symbol"});
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);  // nothing left: nothing happens
  check({nullptr, "Add Symbol"});
  QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
  check({"Add Symbol", "Delete"});
  // Ctrl+Shift+Z redoes just as Ctrl+Y did a moment ago: one key each for Add Symbol's neighbours
  // Delete and Cut would be too few to tell them apart, so each key takes one step and the button
  // the last.
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  check({"Delete", "Cut"});
  form->SpeedButtonRedo->click();
  check({"Cut", nullptr});
  EXPECT_TRUE(text() == afterAll) << firstDifference(text(), afterAll);

  // A new step after Undos leaves nothing to redo.
  form->SpeedButtonUndo->click();
  // Of the three steps Cut and Delete are undone, leaving Add Symbol. The new Delete of the other
  // symbol joins it and clears the redo side, hence a count of 2 at the end, and Ctrl+Y has
  // nothing left to do.
  form->SpeedButtonUndo->click();
  check({"Add Symbol", "Delete"});
  clickAt(0.25, 0.3);
  QTest::keyClick(form.get(), Qt::Key_Delete);
  check({"Delete", nullptr});
  QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
  check({"Delete", nullptr});
  EXPECT_EQ(figure()->getHistory().undoCount(), 2);
}

// SpeedButtonRedo follows SpeedButtonUndo, with a picture of its own: the undo arrow turned round.
TEST_F(UndoCommands, TheRedoButtonFollowsTheUndoButtonWithTheArrowTurnedRound) {
  QStringList order;
  // Entries of the bar whose widget is no QToolButton, such as separators, are left out, so "next
  // to each other" means among the buttons alone.
  for (QAction* a : form->SpeedButtonBar->actions())
    if (auto* b = qobject_cast<QToolButton*>(form->SpeedButtonBar->widgetForAction(a))) order << b->objectName();
  const int undo = int(order.indexOf(QStringLiteral("SpeedButtonUndo")));
  // indexOf() gives -1 when the button is missing. Both bounds are checked fatally because the
  // next line indexes the list with undo + 1.
  ASSERT_GE(undo, 0);
  ASSERT_LT(undo + 1, order.size());
  EXPECT_EQ(order[undo + 1], QStringLiteral("SpeedButtonRedo"));
  EXPECT_EQ(form->SpeedButtonRedo->objectName(), QStringLiteral("SpeedButtonRedo"));
  const QImage undoPicture = form->SpeedButtonUndo->icon().pixmap(24, 24).toImage();
  const QImage redoPicture = form->SpeedButtonRedo->icon().pixmap(24, 24).toImage();
  ASSERT_FALSE(redoPicture.isNull());
  // Rules out an arrow that looks the same when mirrored; with such a picture the comparison below
  // would hold even if both buttons shared one icon.
  EXPECT_NE(redoPicture, undoPicture);
  // mirrored(true, false) swaps left and right only. Both sides are brought to the same pixel
  // format first, since images of different formats can compare as unequal.
  EXPECT_EQ(redoPicture.convertToFormat(QImage::Format_ARGB32),
            undoPicture.mirrored(true, false).convertToFormat(QImage::Format_ARGB32));
}

// A figure whose only edits are steps of its history (a frame, a scale change) holds work the
// user may want to keep: closing it asks, whether it is new or was read from a file. The display
// zoom is no edit and leaves it untouched.
TEST_F(UndoCommands, EveryStepMarksTheFigureChangedSoThatClosingItAsks) {
  const QString frameOnly = scratchPath(QStringLiteral("frame_only.fig"));
  {
    // The file holds a changed frame and no objects, so the check for zero items holds for both
    // origins, and whatever makes the closing ask has to come from the edit.
    TGFigure f;
    f.getFrame()->setXMin(300);
    f.getFrame()->setXMax(1500);
    f.getFrame()->setXTitle(QStringLiteral("T / K"));
    ASSERT_TRUE(f.saveToFigFile(frameOnly));
  }
  struct Origin {
    const char* what;
    std::function<void()> open;
  } const origins[] = {
      {"a new figure", [this] { form->FileNew->trigger(); }},
      {"a figure read from a file",
       [this, frameOnly] {
         answerOpen({frameOnly});
         form->FileOpen->trigger();
       }},
  };
  struct Edit {
    const char* what;
    std::function<void()> run;
    bool isStep;
  } const edits[] = {
      {"Frame and Scale",
       [this] {
         dialogs.frameAnswer = [](const TGFrame& given) {
           return UndoCommands::changedCopy<TGFrame>(given, [](TGFrame& f) { f.setYTitle(QStringLiteral("x(Si)")); });
         };
         form->EditFrame->trigger();
       },
       true},
      {"Change Scale",
       [this] {
         TScaleRequest request;
         request.x.factor = 2;
         dialogs.scaleAnswer = std::optional<TScaleRequest>(request);
         form->EditChangeScale->trigger();
       },
       true},
      {"Add Ternary Frame",
       [this] {
         msgs->queueAnswer(TMsgAnswer::OK);
         form->AddTernaryFrame->trigger();
       },
       true},
      {"the display zoom", [this] { form->ViewLarger->trigger(); }, false},
  };
  struct Ending {
    const char* what;
    // A pointer to member, so the action is looked up in the form at the moment it is triggered.
    QAction* TFormTools::*command;
  } const endings[] = {
      {"Close", &TFormTools::FileClose},
      {"New", &TFormTools::FileNew},
      {"Exit", &TFormTools::FileExit},
  };
  // Each ending in turn, so that every pair of origin and edit meets one and each ending meets
  // both origins.
  int turn = 0;
  for (const Origin& o : origins)
    for (const Edit& e : edits) {
      // Two origins with four edits make eight turns over three endings: Close, New, Exit, Close
      // for the new figure and New, Exit, Close, New for the one read from a file. The display
      // zoom thus meets Close and New but not Exit, which would end the window without asking.
      // Adding or reordering edits shifts these pairs.
      const Ending& end = endings[turn++ % std::size(endings)];
      SCOPED_TRACE(std::string(o.what) + ", " + e.what + ", " + end.what);
      if (form->isFigureOpen()) {
        // The last turn usually ended in a cancelled question with its figure still open and
        // changed, so it is closed with No before the next origin opens its own.
        msgs->queueAnswer(TMsgAnswer::No);
        form->FileClose->trigger();
      }
      dialogs = ScriptedDialogs{};
      o.open();
      ASSERT_TRUE(form->isFigureOpen());
      ASSERT_EQ(figure()->getItemCount(), 0);
      ASSERT_TRUE(figure()->isUntouched()) << "nothing to ask about yet";
      const QByteArray opened = text();
      e.run();
      // Add Ternary Frame has asked its own question by now; it is dropped so that the list below
      // holds nothing but the question about saving.
      msgs->clear();
      ASSERT_EQ(figure()->getHistory().canUndo(), e.isStep);
      ASSERT_EQ(text() != opened, e.isStep);

      // Cancel in the question keeps the figure and its steps.
      msgs->queueAnswer(TMsgAnswer::Cancel);
      (form.get()->*end.command)->trigger();
      const QString question = QStringLiteral("Save current file?  (") + figure()->getName() + QLatin1Char(')');
      EXPECT_EQ(msgs->texts(), e.isStep ? QStringList{question} : QStringList{});
      // After the zoom the ending went through without a question, so there is no cancelled close
      // and no step to look at.
      if (!e.isStep) continue;
      EXPECT_TRUE(form->isCloseCancelled());
      EXPECT_TRUE(form->isFigureOpen());
      EXPECT_NE(text(), opened);
      EXPECT_TRUE(figure()->getHistory().canUndo());

      // Undone back to how it came, it still asks: Undo changes the figure too (a Save between
      // the edit and the Undo would have kept the edit).
      form->EditUndo->trigger();
      ASSERT_TRUE(text() == opened) << firstDifference(text(), opened);
      msgs->clear();
      msgs->queueAnswer(TMsgAnswer::Cancel);
      (form.get()->*end.command)->trigger();
      EXPECT_EQ(msgs->texts(), QStringList{question});
      msgs->clear();
    }
}
