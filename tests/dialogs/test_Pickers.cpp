// The picker service: its installation, the scripted pickers the dialog tests use, and the
// standard pickers over Qt's own dialogs, answered without an event loop.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <functional>

#include "dialogs/Pickers.h"
#include "objects/GLabel.h"
#include "support/ScriptedPickers.h"

namespace {

// The standard pickers with the modal run replaced: the test looks at the prepared dialog,
// works it as a user would and answers its result.
class TAnsweredPickers : public TStandardPickers {
 public:
  // Plays the user: it gets the dialog after the picker has prepared it and returns the dialog
  // code the picker then acts on. While it is unset, every run counts as cancelled.
  std::function<int(QDialog&)> onRun;
  int runs = 0;

 protected:
  // Takes the place of the blocking modal run, so whatever onRun does to the dialog happens
  // synchronously and the picker reads the dialog's state right afterwards.
  int runDialog(QDialog& dialog) override {
    ++runs;
    return onRun ? onRun(dialog) : QDialog::Rejected;
  }
};

// Goes through the dialog's own accept() and reports what came of it rather than a fixed Accepted:
// a file dialog that refuses its name stays unaccepted, and the test sees that.
int acceptIt(QDialog& dialog) {
  dialog.accept();
  return dialog.result();
}

// Scopes nest: leaving the inner one must bring back the outer one's pickers, not the standard
// service, which returns only when the last scope ends.
TEST(Pickers, TheStandardServiceStandsUntilOneIsInstalledAndComesBackAfter) {
  EXPECT_NE(dynamic_cast<TStandardPickers*>(&pickers()), nullptr);
  {
    TPickerScope outer;
    EXPECT_EQ(&pickers(), &outer.pickers());
    {
      TPickerScope inner;
      EXPECT_EQ(&pickers(), &inner.pickers());
    }
    EXPECT_EQ(&pickers(), &outer.pickers());
  }
  EXPECT_NE(dynamic_cast<TStandardPickers*>(&pickers()), nullptr);
}

TEST(Pickers, ScriptedPickersAnswerInOrderAndRecordEachRequest) {
  TPickerScope scope;
  scope->color.answer(0x0000FF);
  scope->color.cancel();
  // An answer can be computed from the request: the third call asks with 0x00FF00, and 0x00FF00 ^
  // 0xFFFFFF gives 0xFF00FF.
  scope->color.answerWith([](const TColorRequest& r) { return std::optional<TColor>(r.color ^ 0xFFFFFF); });
  TColorRequest request;
  request.color = 0x123456;
  request.customColors = {0xFFFFFF, 0x000000};
  EXPECT_EQ(pickers().pickColor(nullptr, request), std::optional<TColor>(0x0000FF));
  EXPECT_EQ(pickers().pickColor(nullptr, request), std::nullopt);
  request.color = 0x00FF00;
  EXPECT_EQ(pickers().pickColor(nullptr, request), std::optional<TColor>(0xFF00FF));
  ASSERT_EQ(scope->color.askedCount(), 3);
  // The request was changed to 0x00FF00 before the third call, but the first record still shows
  // 0x123456: each record is a snapshot taken when the picker was asked.
  EXPECT_EQ(scope->color.asked()[0].color, 0x123456u);
  EXPECT_EQ(scope->color.lastAsked().customColors.size(), 2u);
  EXPECT_EQ(scope->color.pending(), 0);

  TOpenFileRequest open;
  open.title = QStringLiteral("Load Bitmap");
  scope->openFile.answer(QStringLiteral("/tmp/a.bmp"));
  EXPECT_EQ(pickers().pickOpenFile(nullptr, open), std::optional<QString>(QStringLiteral("/tmp/a.bmp")));
  EXPECT_EQ(scope->openFile.lastAsked().title, QStringLiteral("Load Bitmap"));
  // Each kind of picker keeps its own script and its own count, so the colour and open file
  // requests above leave these at zero.
  EXPECT_EQ(scope->font.askedCount(), 0);
  EXPECT_EQ(scope->saveFile.askedCount(), 0);
}

TEST(Pickers, APickerAskedWithNothingScriptedFailsTheTest) {
  TPickerScope scope;
  std::optional<TGFont> answer;
  // The macro expects the failure and swallows it, so this test passes. The failure has to be a
  // nonfatal one: the picker still returns, with an empty answer, and the request is counted all
  // the same.
  EXPECT_NONFATAL_FAILURE(answer = pickers().pickFont(nullptr, TFontRequest{}), "no answer was scripted");
  EXPECT_FALSE(answer);
  EXPECT_EQ(scope->font.askedCount(), 1);
  EXPECT_NONFATAL_FAILURE(scope->saveFile.lastAsked(), "never asked");
}

TEST(StandardPickers, ColourDialogStartsAtTheColourShowsTheCustomColoursAndPutsTheOldOnesBack) {
  const int slotCount = QColorDialog::customCount();
  ASSERT_GE(slotCount, 9);
  // Qt keeps the custom colours for the whole process, so a picker that changes them must put them
  // back. Slot i gets (i, 2i, 3i), a different colour in each slot, which shows any slot lost or
  // swapped; the values stay valid channels up to slot 85 (3 * 85 = 255).
  for (int i = 0; i < slotCount; ++i) QColorDialog::setCustomColor(i, QColor(i, 2 * i, 3 * i));
  const std::vector<TColor> greys = {0xFFFFFF, 0xDDDDDD, 0xBBBBBB, 0x999999, 0x777777,
                                     0x555555, 0x333333, 0x111111, 0x000000};
  TAnsweredPickers standard;
  QColor startedAt;
  std::vector<QColor> customWhileOpen;
  // Starts as true so that the check for false below also proves that the callback ran and looked
  // at the option.
  bool native = true;
  standard.onRun = [&](QDialog& dialog) {
    auto& colors = dynamic_cast<QColorDialog&>(dialog);
    startedAt = colors.currentColor();
    native = !colors.testOption(QColorDialog::DontUseNativeDialog);
    // The custom colours have to be read while the dialog is open, since by the time pickColor
    // returns the old ones are back.
    for (int i = 0; i < slotCount; ++i) customWhileOpen.push_back(QColorDialog::customColor(i));
    colors.setCurrentColor(QColor(0x11, 0x22, 0x33));
    return acceptIt(dialog);
  };
  TColorRequest request;
  request.color = 0x00336699;  // red 0x99, green 0x66, blue 0x33
  request.fullOpen = true;
  request.customColors = greys;
  // A TColor holds red in its lowest byte and blue in its third: red 0x11, green 0x22, blue 0x33
  // become 0x00332211.
  EXPECT_EQ(standard.pickColor(nullptr, request), std::optional<TColor>(0x00332211));
  EXPECT_FALSE(native);
  EXPECT_EQ(startedAt, QColor(0x99, 0x66, 0x33));
  ASSERT_EQ(static_cast<int>(customWhileOpen.size()), slotCount);
  for (std::size_t i = 0; i < greys.size(); ++i) EXPECT_EQ(customWhileOpen[i], toQColor(greys[i])) << i;
  // The request gives nine colours. The slots after them are shown white and not with what stood
  // there before, so the user sees only the colours of the request.
  for (int i = 9; i < slotCount; ++i) EXPECT_EQ(customWhileOpen[static_cast<std::size_t>(i)], QColor(Qt::white)) << i;
  for (int i = 0; i < slotCount; ++i) EXPECT_EQ(QColorDialog::customColor(i), QColor(i, 2 * i, 3 * i)) << i;

  // Cancelling takes the other way out of the picker: the red set just before must not be
  // answered, and the old custom colours must come back here too.
  standard.onRun = [](QDialog& dialog) {
    dynamic_cast<QColorDialog&>(dialog).setCurrentColor(Qt::red);
    dialog.reject();
    return dialog.result();
  };
  EXPECT_EQ(standard.pickColor(nullptr, request), std::nullopt);
  for (int i = 0; i < slotCount; ++i) EXPECT_EQ(QColorDialog::customColor(i), QColor(i, 2 * i, 3 * i)) << i;
}

TGFont labelFont() {
  TGFont f;
  f.setName(QStringLiteral("Abadi MT Condensed Light"));  // not installed: Qt shows a stand-in
  f.setSize(13);
  f.setColor(0x000080);
  // Italic and underline together let the later test see one style kept and another removed.
  // Charset and alignment are no part of a QFont, so they can return only if the picker carries
  // them over from the request.
  f.setStyles(fsItalic | fsUnderline);
  f.setCharset(238);
  f.setAlignment(3);
  return f;
}

TEST(StandardPickers, FontPickerAnswersTheFontAsGivenWhenNothingIsChanged) {
  TAnsweredPickers standard;
  QString title;
  standard.onRun = [&](QDialog& dialog) {
    title = dialog.windowTitle();
    return acceptIt(dialog);
  };
  TFontRequest request;
  request.font = labelFont();
  request.title = QStringLiteral("Label font");
  const std::optional<TGFont> f = standard.pickFont(nullptr, request);
  ASSERT_TRUE(f);
  EXPECT_EQ(title, QStringLiteral("Label font"));
  // The dialog shows a substitute for the missing font, so its current family is not the one asked
  // for. The picker may take over only what the user changed; copying the dialog's font whole
  // would silently replace the label's font name.
  EXPECT_EQ(f->getName(), QStringLiteral("Abadi MT Condensed Light"));
  EXPECT_EQ(f->getSize(), 13);
  EXPECT_EQ(f->getColor(), 0x000080u);
  EXPECT_EQ(f->getStyles(), fsItalic | fsUnderline);
  EXPECT_EQ(f->getCharset(), 238);
  EXPECT_EQ(f->getAlignment(), 3);

  standard.onRun = [](QDialog& dialog) {
    dialog.reject();
    return dialog.result();
  };
  EXPECT_FALSE(standard.pickFont(nullptr, request));
}

TEST(StandardPickers, FontPickerTakesTheChangesAndAColourFromItsColourButton) {
  TPickerScope scope;
  // The colour button asks the installed picker service, not the `standard` object under test, so
  // the answer is scripted in the scope. Without it a real colour dialog would open.
  scope->color.answer(0x00FF00);
  TAnsweredPickers standard;
  standard.onRun = [](QDialog& dialog) {
    auto& d = dynamic_cast<TFontColorDialog&>(dialog);
    EXPECT_TRUE(d.fontChoice()->testOption(QFontDialog::DontUseNativeDialog));
    // Starts from the dialog's current font and changes only some properties. Italic is left
    // alone, so italic and underline become bold and italic.
    QFont chosen = d.fontChoice()->currentFont();
    chosen.setFamily(QStringLiteral("DejaVu Sans"));
    chosen.setPointSize(21);
    chosen.setBold(true);
    chosen.setUnderline(false);
    d.fontChoice()->setCurrentFont(chosen);
    QTest::mouseClick(d.colorButton(), Qt::LeftButton);
    return acceptIt(dialog);
  };
  TFontRequest request;
  request.font = labelFont();
  const std::optional<TGFont> f = standard.pickFont(nullptr, request);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->getName(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(f->getSize(), 21);
  EXPECT_EQ(f->getStyles(), fsBold | fsItalic);
  EXPECT_EQ(f->getColor(), 0x00FF00u);
  EXPECT_EQ(f->getCharset(), 238);
  EXPECT_EQ(f->getAlignment(), 3);
  ASSERT_EQ(scope->color.askedCount(), 1);
  // The colour picker was asked with the font's present colour, so it opens there and not at a
  // default.
  EXPECT_EQ(scope->color.lastAsked().color, 0x000080u);
}

// The font choice is a dialog placed inside another one. Left to itself, Escape or Return would
// end only the inner dialog and leave the outer one open without it, so both keys must reach the
// outer dialog.
TEST(StandardPickers, EscapeAndEnterInTheFontChoiceEndTheWholeFontDialog) {
  for (const auto key : {Qt::Key_Escape, Qt::Key_Return}) {
    TFontColorDialog dialog;
    dialog.setFont(labelFont());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* list = dialog.fontChoice()->findChild<QWidget*>(QStringLiteral("familyList"));
    // The key goes to the family list, where a user's focus would be; if Qt has no child of that
    // name, the font choice itself receives it.
    QWidget* target = list ? list : dialog.fontChoice();
    QTest::keyClick(target, key);
    EXPECT_EQ(dialog.result(), key == Qt::Key_Escape ? QDialog::Rejected : QDialog::Accepted) << key;
    EXPECT_FALSE(dialog.isVisible()) << key;
    // isHidden tells whether the widget itself was hidden, whereas isVisible would be false for
    // any child of the closed dialog. The inner dialog must not have closed itself.
    EXPECT_FALSE(dialog.fontChoice()->isHidden()) << key;
  }
}

// gtest creates a new fixture for each test, so every test has its own directory, removed with the
// files in it when the fixture goes.
struct FileFixture : ::testing::Test {
  QTemporaryDir dir;
  // Creates a small file and returns its full path. The file is closed when f goes out of scope,
  // so it is complete on disk before a dialog looks for it.
  QString make(const QString& name) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BM");
    return path;
  }
};

TEST_F(FileFixture, OpenFilePickerStartsAtTheInitialFileAndAnswersAnExistingFile) {
  const QString bitmap = make(QStringLiteral("picture.bmp"));
  make(QStringLiteral("other.txt"));
  TAnsweredPickers standard;
  QString title, directory;
  QStringList filters, selected;
  QString typed = QStringLiteral("picture");  // the default extension completes it
  standard.onRun = [&](QDialog& dialog) {
    auto& files = dynamic_cast<QFileDialog&>(dialog);
    title = files.windowTitle();
    filters = files.nameFilters();
    directory = files.directory().absolutePath();
    // Read before anything is typed: at this moment the selection is still the request's initial
    // file.
    selected = files.selectedFiles();
    EXPECT_TRUE(files.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(files.fileMode(), QFileDialog::ExistingFile);
    // The request gives the extension as the pattern "*.bmp"; Qt wants the bare suffix, and with
    // the pattern left as it is "picture" would not be completed to picture.bmp.
    EXPECT_EQ(files.defaultSuffix(), QStringLiteral("bmp"));
    files.selectFile(typed);
    return acceptIt(dialog);
  };
  TOpenFileRequest request;
  request.title = QStringLiteral("Load Bitmap");
  request.filter = QStringLiteral("bitmap (*.bmp)|*.bmp");
  request.defaultExtension = QStringLiteral("*.bmp");
  request.initialFile = bitmap;
  EXPECT_EQ(standard.pickOpenFile(nullptr, request), std::optional<QString>(QFileInfo(bitmap).absoluteFilePath()));
  EXPECT_EQ(title, QStringLiteral("Load Bitmap"));
  // The request's filter is a description and a pattern with a bar between them; only one name
  // filter may come out of it, without the pattern appearing twice.
  EXPECT_EQ(filters, QStringList{QStringLiteral("bitmap (*.bmp)")});
  EXPECT_EQ(directory, QFileInfo(dir.path()).absoluteFilePath());
  EXPECT_EQ(selected.value(0), QFileInfo(bitmap).absoluteFilePath());

  standard.onRun = [](QDialog& dialog) {
    dialog.reject();
    return dialog.result();
  };
  EXPECT_EQ(standard.pickOpenFile(nullptr, request), std::nullopt);
}

TEST_F(FileFixture, SaveFilePickerAnswersTheNameAndTheChosenType) {
  TAnsweredPickers standard;
  QString preselected;
  standard.onRun = [&](QDialog& dialog) {
    auto& files = dynamic_cast<QFileDialog&>(dialog);
    preselected = files.selectedNameFilter();
    EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_TRUE(files.testOption(QFileDialog::DontConfirmOverwrite));
    // The type is changed by code here, not by the user in the type list. The name therefore still
    // gets the request's extension and becomes results.fig, while the answer reports the second
    // type.
    files.selectNameFilter(QStringLiteral("Table (*.txt)"));
    files.selectFile(dir.filePath(QStringLiteral("results")));
    return acceptIt(dialog);
  };
  TSaveFileRequest request;
  request.title = QStringLiteral("Save As");
  request.filters = {QStringLiteral("Figure (*.fig)"), QStringLiteral("Table (*.txt)")};
  // Types count from 1 in the request and in the answer: 1 preselects "Figure", and choosing
  // "Table" answers 2.
  request.filterIndex = 1;
  request.defaultExtension = QStringLiteral("fig");
  request.initialName = dir.filePath(QStringLiteral("first.fig"));
  const std::optional<TSaveFileAnswer> answer = standard.pickSaveFile(nullptr, request);
  ASSERT_TRUE(answer);
  EXPECT_EQ(preselected, QStringLiteral("Figure (*.fig)"));
  EXPECT_EQ(answer->fileName, dir.filePath(QStringLiteral("results.fig")));
  EXPECT_EQ(answer->filterIndex, 2);
}

// The user's choice of type, made in the type list, gives a name typed without extension that
// type's extension; a type with several patterns gives the default again.
TEST_F(FileFixture, SaveFilePickerTakesTheExtensionOfTheTypeTheUserChose) {
  struct Case {
    int down;  // presses of the down arrow in the type list
    const char* typed;
    // One press down selects "Table", so "results" becomes results.txt. Two presses select the
    // type with two patterns, which names no single extension, and fig applies. A name with its
    // own extension, results.dat, stays as typed whatever the type.
    const char* written;
  } const cases[] = {{0, "results", "results.fig"}, {1, "results", "results.txt"},
                     {2, "results", "results.fig"}, {1, "results.dat", "results.dat"}};
  for (const Case& c : cases) {
    TAnsweredPickers standard;
    standard.onRun = [&](QDialog& dialog) {
      auto& files = dynamic_cast<QFileDialog&>(dialog);
      // The keys go to the list itself because only a choice made there counts as the user's. A
      // missing list is reported as a failure and the run goes on.
      auto* types = files.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      EXPECT_NE(types, nullptr);
      if (types)
        for (int k = 0; k < c.down; ++k) QTest::keyClick(types, Qt::Key_Down);
      files.selectFile(dir.filePath(QLatin1String(c.typed)));
      return acceptIt(dialog);
    };
    TSaveFileRequest request;
    request.filters = {QStringLiteral("Figure (*.fig)"), QStringLiteral("Table (*.txt)"),
                       QStringLiteral("Any (*.tab *.txt)")};
    request.defaultExtension = QStringLiteral("fig");
    const std::optional<TSaveFileAnswer> answer = standard.pickSaveFile(nullptr, request);
    ASSERT_TRUE(answer) << c.down;
    EXPECT_EQ(answer->fileName.toStdString(), dir.filePath(QLatin1String(c.written)).toStdString()) << c.down;
    // The request names no type, so the dialog starts at the first one, and the number of presses
    // plus one is the type answered.
    EXPECT_EQ(answer->filterIndex, c.down + 1) << c.down;
  }
}

TEST(Pickers, FileFiltersInEitherFormBecomeQtsForm) {
  // Bars separate descriptions from patterns. A description that already shows its pattern in
  // brackets is kept and the pattern dropped; otherwise the patterns are added in brackets, with
  // blanks for semicolons, so "Pictures|*.bmp;*.emf" gives "Pictures (*.bmp *.emf)". A bar at the
  // end adds no empty filter, and text without bars passes unchanged.
  const struct {
    const char* given;
    const char* qt;
  } cases[] = {
      {"bitmap (*.bmp)|*.bmp", "bitmap (*.bmp)"},
      {"Windows Bitmap (*.bmp)|*.bmp", "Windows Bitmap (*.bmp)"},
      {"Pictures|*.bmp;*.emf|All files|*.*", "Pictures (*.bmp *.emf);;All files (*.*)"},
      {"FIG file|*.fig|", "FIG file (*.fig)"},
      {"STAVON result files (*.res)", "STAVON result files (*.res)"},
      {"Figures (*.fig);;All (*)", "Figures (*.fig);;All (*)"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(qtFileFilter(QString::fromLatin1(c.given)), QString::fromLatin1(c.qt)) << c.given;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The label dialog's own pickers: the standard service opens our forms.

TEST(StandardPickers, ThePaletteOpensWhereAskedAndAnswersThePickedSwatch) {
  TAnsweredPickers p;
  TPaletteRequest request;
  request.color = 0x808000;
  request.topLeft = QPoint(120, 80);
  p.onRun = [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Solid Color"));
    EXPECT_EQ(d.pos(), QPoint(120, 80));
    // The palette has no separate confirmation: the click on the swatch ends the dialog, and its
    // result is returned as it is, without acceptIt.
    d.show();
    QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("PanelRed")), Qt::LeftButton);
    return d.result();
  };
  EXPECT_EQ(p.pickPaletteColor(nullptr, request), std::optional<TColor>(0x0000FF));
  // Closed without a pick: nothing.
  p.onRun = [](QDialog& d) {
    d.reject();
    return d.result();
  };
  EXPECT_EQ(p.pickPaletteColor(nullptr, request), std::nullopt);
  EXPECT_EQ(p.runs, 2);
}

TEST(StandardPickers, TheCharacterPickerAnswersItsFontAndCell) {
  TAnsweredPickers p;
  TTextSymbolRequest request;
  // The blanks around the name are deliberate: the answer below must carry the trimmed name
  // "Symbol".
  request.fontName = QStringLiteral("  Symbol ");
  request.size = QSize(900, 400);
  p.onRun = [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Text Symbols"));
    EXPECT_EQ(d.size(), QSize(900, 400));
    auto* grid = d.findChild<QTableWidget*>(QStringLiteral("DrawGridSymbols"));
    // Selecting the cell is enough; the picker reads the character from the current cell once the
    // dialog is accepted. Row and column count from 0, so this is the second of each.
    grid->setCurrentCell(1, 1);
    return acceptIt(d);
  };
  const std::optional<TTextSymbolAnswer> answer = p.pickTextSymbol(nullptr, request);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->fontName, QStringLiteral("Symbol"));
  EXPECT_EQ(answer->symbol, QStringLiteral("="));
  p.onRun = [](QDialog& d) {
    d.reject();
    return d.result();
  };
  EXPECT_EQ(p.pickTextSymbol(nullptr, request), std::nullopt);
}

TEST(StandardPickers, TheRichEditorOpensCentredBelowThePointAndAnswersItsLabel) {
  TAnsweredPickers p;
  auto label = std::make_shared<TGLabel>();
  // Pieces count from 1. Level 1 is what the editor writes as "}x{" below.
  label->setPieceText(1, QStringLiteral("x"));
  label->setPieceLevel(1, 1);
  TRichLabelRequest request;
  request.label = label;
  request.topCentre = QPoint(500, 300);
  p.onRun = [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Label"));
    // The point is the middle of the dialog's upper edge: half the width is taken off x, and y is
    // used as it is.
    EXPECT_EQ(d.pos(), QPoint(500 - d.width() / 2, 300));
    auto* line = d.findChild<QTextEdit*>(QStringLiteral("RichEditLabel"));
    EXPECT_EQ(line->toPlainText(), QStringLiteral("}x{"));
    QTextCursor c = line->textCursor();
    // Position 2 lies after "}x" and before the closing "{", so the typed y joins the same piece:
    // "}xy{" is read back as one piece "xy", still at level 1.
    c.setPosition(2);
    line->setTextCursor(c);
    QTest::keyClicks(line, QStringLiteral("y"));
    return acceptIt(d);
  };
  const std::optional<TRichLabelAnswer> answer = p.pickRichLabel(nullptr, request);
  ASSERT_TRUE(answer.has_value());
  ASSERT_NE(answer->label, nullptr);
  EXPECT_EQ(answer->label->getText(), QStringLiteral("xy"));
  EXPECT_EQ(answer->label->getPieceCount(), 1);
  EXPECT_EQ(answer->label->getPieceLevel(1), 1);
  // The label asked for is the caller's copy and stays as it was.
  EXPECT_EQ(label->getText(), QStringLiteral("x"));
  p.onRun = [](QDialog& d) {
    d.reject();
    return d.result();
  };
  EXPECT_EQ(p.pickRichLabel(nullptr, request), std::nullopt);
}
