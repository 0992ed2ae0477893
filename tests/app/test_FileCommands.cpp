// The file commands of the main window with scripted dialogs: the close question and what each
// answer does, New, Open, Superimpose, Save, Save As with its extension rules, Save all types,
// the pictures, printing, the recent files and the end of the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>

#include <deque>
#include <set>
#include <functional>
#include <optional>

#include "FormToolsFixture.h"
#include "document/FigureExport.h"
#include "app/EditPaths.h"
#include "objects/GLabel.h"
#include "platform/IniFile.h"
#include "results/form_RES.h"
#include "support/Pictures.h"
#include "support/ResBuilder.h"
#include "support/ScriptedPickers.h"
#include "support/TestFiles.h"

namespace {

// Reads a little-endian 32-bit number, or gives -1 when fewer than four bytes are left. The bytes
// F6 04 00 00 give 246 + 4 * 256 = 1270. Unsigned bytes keep F6 from spreading its sign bit over
// the higher bytes, and the top byte is widened to quint32 before its shift into the sign bit.
qint32 int32At(const QByteArray& bytes, int offset) {
  if (bytes.size() < offset + 4) return -1;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + offset);
  return static_cast<qint32>(p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24));
}

// What a file holds, by its first bytes.
enum class TKind { Missing, Fig, Bmp, Emf, Wmf, Png, Svg, Pdf, Other };

// The content decides, not the extension, so a FIG text saved as plot.emf is Fig. A folder is no
// file and counts as Missing. The search for "<svg" looks through the whole file, as an XML header
// may come before it, and so runs after the tests on the leading bytes of the binary pictures.
TKind kindOf(const QString& path) {
  if (!QFileInfo(path).isFile()) return TKind::Missing;
  const QByteArray b = readFileBytes(path);
  if (b.startsWith("001FIL")) return TKind::Fig;
  if (b.startsWith("BM")) return TKind::Bmp;
  // An EMF file opens with a header record of type 1 and carries its signature at byte 40. The
  // number 1 alone would be a weak sign, so both are required.
  if (int32At(b, 0) == 1 && b.mid(40, 4) == " EMF") return TKind::Emf;
  if (b.startsWith("\xD7\xCD\xC6\x9A")) return TKind::Wmf;
  if (b.startsWith("\x89PNG")) return TKind::Png;
  if (b.contains("<svg")) return TKind::Svg;
  if (b.startsWith("%PDF")) return TKind::Pdf;
  return TKind::Other;
}

class FileCommands : public FormToolsFixture {
 protected:
  void SetUp() override {
    FormToolsFixture::SetUp();
    // Every call is logged with what the form proposed and then takes the front answer of the
    // queue. An empty queue gives no choice, which is a cancelled dialog, so a test that queues
    // nothing has cancelled.
    form->setSaveFileChooser([this](const QString& directory, const QString& name, int filter) {
      saveCalls.push_back({directory, name, filter});
      std::optional<TFormTools::TSaveChoice> answer;
      if (!saveAnswers.empty()) {
        answer = saveAnswers.front();
        saveAnswers.pop_front();
      }
      return answer;
    });
    // Works as the save chooser does, but a cancelled dialog is an empty list. The flag tells
    // whether several files may be chosen: Open passes false, Superimpose true.
    form->setOpenFilesChooser([this](bool multiple) {
      openCalls.push_back(multiple);
      QStringList answer;
      if (!openAnswers.empty()) {
        answer = openAnswers.front();
        openAnswers.pop_front();
      }
      return answer;
    });
    // Unlike the two queues, one bitmapAnswer serves all calls until the test changes it. Without
    // a value the dialog counts as cancelled and the request is left as it came.
    form->setBitmapChooser([this](const TGFrame& frame, TBitmapRequest& request) {
      ++bitmapCalls;
      bitmapFrame = &frame;
      if (!bitmapAnswer) return false;
      request = *bitmapAnswer;
      return true;
    });
  }

  // A save dialog answer: a name in the scratch directory (or the path as given when absolute).
  void answerSave(const QString& name, int filter) {
    saveAnswers.push_back({QDir::isAbsolutePath(name) ? name : scratchPath(name), filter});
  }
  void answerOpen(const QStringList& files) { openAnswers.push_back(files); }

  // File > New and one label, so that closing asks.
  void newFigureWithLabel(const QString& text = QStringLiteral("liquid")) {
    // FileNewClick first closes the open figure, so when that figure would ask the close question,
    // the caller must have queued an answer before calling this.
    form->FileNewClick();
    TGLabel label;
    label.setText(text);
    label.setStored(true);
    label.setX(0.5);
    label.setY(0.5);
    form->getFigure()->addItem(&label);
  }

  // A FIG file of our own with the given number of labels.
  QString writeFigFile(const QString& name, int labels) {
    // The file is built in a figure of its own, so the form's open figure is not touched. Three
    // labels come to x = 0.1, 0.2 and 0.3. A folder in the name must exist already, since saving
    // is expected to succeed.
    TGFigure figure;
    for (int i = 0; i < labels; ++i) {
      TGLabel label;
      label.setText(QStringLiteral("label %1").arg(i));
      label.setStored(true);
      label.setX(0.1 * (i + 1));
      label.setY(0.5);
      figure.addItem(&label);
    }
    const QString path = scratchPath(name);
    EXPECT_TRUE(figure.saveToFigFile(path));
    return path;
  }

  QString saveQuestion() const { return QStringLiteral("Save current file?  (") + form->getFigure()->getName() + ")"; }

  struct TSaveCall {
    QString directory, name;
    int filter;
  };
  std::vector<TSaveCall> saveCalls;
  std::deque<TFormTools::TSaveChoice> saveAnswers;
  std::vector<bool> openCalls;
  std::deque<QStringList> openAnswers;
  int bitmapCalls = 0;
  const TGFrame* bitmapFrame = nullptr;
  // A colour picture of 640 x 504 unless a test sets another request; reset() makes the dialog
  // count as cancelled.
  std::optional<TBitmapRequest> bitmapAnswer = TBitmapRequest{640, 504, false};
};

// ---------------------------------------------------------------------------------------------
// The close question

TEST_F(FileCommands, NewFigureWithoutObjectsClosesWithoutAQuestion) {
  // Without an item there is nothing to lose, so the close goes through without a message,
  // although a figure was open.
  form->FileNewClick();
  ASSERT_TRUE(form->isFigureOpen());
  form->FileCloseClick();
  EXPECT_EQ(msgs->count(), 0);
  EXPECT_FALSE(form->isFigureOpen());
  EXPECT_FALSE(form->getFigure()->isVisible());
  EXPECT_TRUE(debug.containsText(QStringLiteral("TFormTools.fileCloseClick")));
}

// Cancel keeps the figure open and unchanged, whichever command asked for the close.
TEST_F(FileCommands, CancelInTheCloseQuestionStopsTheCommandThatAsked) {
  const QString fig = writeFigFile(QStringLiteral("other.fig"), 2);
  struct Case {
    const char* command;
    std::function<void(TFormTools&)> run;
  } const cases[] = {
      {"New", [](TFormTools& f) { f.FileNewClick(); }},
      {"Open", [](TFormTools& f) { f.FileOpenClick(); }},
      {"recent file", [](TFormTools& f) { f.PrevFiles[0]->trigger(); }},
      {"Close", [](TFormTools& f) { f.FileCloseClick(); }},
      {"Exit", [](TFormTools& f) { f.FileExitClick(); }},
  };
  for (const Case& c : cases) {
    // The label carries the command's name, so the check after the cancel can tell that this very
    // figure survived, and not one left from another case.
    newFigureWithLabel(QString::fromLatin1(c.command));
    form->addRecentFile(fig);
    // An answer lies ready for the open dialog, but after Cancel the dialog must not even come up:
    // openCalls stays empty. The unused answer is cleared below, or the next case could pick it
    // up.
    answerOpen({fig});
    msgs->clear();
    openCalls.clear();
    msgs->queueAnswer(TMsgAnswer::Cancel);
    c.run(*form);
    ASSERT_EQ(msgs->count(), 1) << c.command;
    EXPECT_EQ(msgs->last().text, QStringLiteral("Save current file?  (REACTION)")) << c.command;
    EXPECT_EQ(msgs->last().kind, TMsgKind::Information) << c.command;
    EXPECT_EQ(msgs->last().buttons, TMsgButtons::YesNoCancel) << c.command;
    EXPECT_TRUE(form->isCloseCancelled()) << c.command;
    EXPECT_TRUE(form->isFigureOpen()) << c.command;
    ASSERT_EQ(form->getFigure()->getItemCount(), 1) << c.command;
    EXPECT_EQ(static_cast<TGLabel*>(form->getFigure()->getItem(1))->getText(), QString::fromLatin1(c.command));
    EXPECT_TRUE(openCalls.empty()) << c.command;
    openAnswers.clear();
    // Let the next case start from a closed figure.
    msgs->queueAnswer(TMsgAnswer::No);
    form->FileCloseClick();
  }
}

TEST_F(FileCommands, NoClosesWithoutSaving) {
  newFigureWithLabel();
  msgs->queueAnswer(TMsgAnswer::No);
  form->FileCloseClick();
  EXPECT_FALSE(form->isCloseCancelled());
  EXPECT_FALSE(form->isFigureOpen());
  EXPECT_TRUE(saveCalls.empty());
  // Closing also empties the figure, the file name in the status bar and the selection text, and
  // greys out the commands that need an open figure.
  EXPECT_EQ(form->getFigure()->getItemCount(), 0);
  EXPECT_TRUE(form->statusText(3).isEmpty());
  EXPECT_TRUE(form->EditSelected->text().isEmpty());
  EXPECT_FALSE(form->FileSave->isEnabled());
  EXPECT_FALSE(form->FileClose->isEnabled());
}

// Yes runs Save As; only a figure that was saved under its name is closed. A Save As that was
// cancelled, failed or only exported a picture keeps the figure open, as after Cancel.
TEST_F(FileCommands, YesClosesOnlyWhenTheSaveAsSavedTheFigure) {
  struct Case {
    const char* what;
    std::optional<QString> name;  // none: the save dialog is cancelled
    int filter;
    bool closed;
  } const cases[] = {
      {"saved", QStringLiteral("kept.fig"), 1, true},
      {"save dialog cancelled", std::nullopt, 1, false},
      {"writing failed", QStringLiteral("no/such/folder/kept.fig"), 1, false},
      {"picture only", QStringLiteral("kept.png"), 5, false},
  };
  for (const Case& c : cases) {
    newFigureWithLabel();
    msgs->clear();
    // A case without a name leaves the queue empty, which the save chooser turns into a cancelled
    // dialog.
    if (c.name) answerSave(*c.name, c.filter);
    msgs->queueAnswer(TMsgAnswer::Yes);
    form->FileCloseClick();
    // The first message is checked, not the last: saving can add a message of its own after the
    // question, as when the folder does not exist.
    EXPECT_EQ(msgs->shown().front().text, QStringLiteral("Save current file?  (REACTION)")) << c.what;
    EXPECT_EQ(form->isFigureOpen(), !c.closed) << c.what;
    EXPECT_EQ(form->isCloseCancelled(), !c.closed) << c.what;
    // The item count follows the close: 0 once the figure was saved and dropped, still the one
    // label when the save did not keep the figure itself.
    EXPECT_EQ(form->getFigure()->getItemCount(), c.closed ? 0 : 1) << c.what;
    if (c.closed) {
      EXPECT_EQ(kindOf(scratchPath(*c.name)), TKind::Fig);
      EXPECT_EQ(recent(*form).value(0), scratchPath(*c.name));
    }
    msgs->queueAnswer(TMsgAnswer::No);
    form->FileCloseClick();
  }
  EXPECT_EQ(kindOf(scratchPath(QStringLiteral("kept.png"))), TKind::Png);
}

// ---------------------------------------------------------------------------------------------
// New and Save right after it

TEST_F(FileCommands, NewOpensTheResetFigureWithTheLogoDateAndFileName) {
  readParameters({iniPath()});
  // The settings are read first and New comes after them, so the checks below see the frame as New
  // sets it up with those settings in force.
  form->FileNewClick();
  const TGFigure* figure = form->getFigure();
  EXPECT_TRUE(form->isFigureOpen());
  EXPECT_TRUE(figure->isVisible());
  EXPECT_EQ(figure->getName(), QStringLiteral("REACTION"));
  EXPECT_EQ(figure->getFileType(), 1);
  EXPECT_EQ(figure->getItemCount(), 0);
  EXPECT_EQ(figure->getFrame()->getLogo(), QStringLiteral("User Bitmap"));
  EXPECT_TRUE(figure->getFrame()->getShowDate());
  EXPECT_TRUE(figure->getFrame()->getShowFilename());
  EXPECT_TRUE(debug.containsText(QStringLiteral("TFormTools.FileNewClick")));
  EXPECT_TRUE(form->FileSave->isEnabled());
}

// A figure that has no file yet is saved through Save As: right after New the status bar holds
// no file name, and writing under it would silently write nothing.
TEST_F(FileCommands, SaveOfAFigureWithoutAFileAsksForOne) {
  // With the scratch folder as current directory, a file written under a bare name such as
  // REACTION would land there and show up in the listing compared below.
  QDir::setCurrent(scratchPath(QString()));
  const QStringList before = QDir(scratchPath(QString())).entryList(QDir::Files);
  form->FileNewClick();
  form->FileSaveClick();  // the save dialog is cancelled: nothing is written
  EXPECT_EQ(QDir(scratchPath(QString())).entryList(QDir::Files), before);
  EXPECT_EQ(msgs->count(), 0);
  // The figure still has no file after the cancelled dialog, so the second Save asks again. The
  // name has no extension and filter 1 adds .fig.
  answerSave(QStringLiteral("first"), 1);
  form->FileSaveClick();
  EXPECT_EQ(kindOf(scratchPath(QStringLiteral("first.fig"))), TKind::Fig);
  EXPECT_EQ(form->statusText(3), scratchPath(QStringLiteral("first.fig")));
}

// ---------------------------------------------------------------------------------------------
// Save As

struct TSaveAsCase {
  // What the user types and the chosen filter go in; the file name, its content and the figure's
  // new type are expected to come out.
  const char* typed;
  int filter;
  const char* written;  // the file in the scratch directory
  TKind kind;
  int fileType;         // 0: the figure keeps its name and type (a picture of the extra kinds)
};

// Joins the scripted dialogs of FileCommands with one row of the table below for each run of the
// test.
class FileCommandsSaveAs : public FileCommands, public ::testing::WithParamInterface<TSaveAsCase> {};

// The extension comes from the filter when none was typed; the file type always follows the
// filter, not the typed extension.
TEST_P(FileCommandsSaveAs, ExtensionAndFileTypeFollowTheFilter) {
  const TSaveAsCase& c = GetParam();
  newFigureWithLabel();
  answerSave(QString::fromLatin1(c.typed), c.filter);
  form->FileSaveAsClick();
  const QString written = scratchPath(QString::fromLatin1(c.written));
  EXPECT_EQ(kindOf(written), c.kind) << c.typed;
  // Exactly two files are expected, so a second picture or a temporary file left behind would be
  // noticed.
  EXPECT_EQ(QDir(scratchPath(QString())).entryList(QDir::Files).size(), 2) << "plexa.ini and " << c.written;
  const TGFigure* figure = form->getFigure();
  // Filters 1 to 4 make the written file the figure's own, with its name, type and directory. The
  // extra kinds are exports: the figure stays the unsaved REACTION of type 1 and the status bar
  // stays empty.
  if (c.fileType > 0) {
    EXPECT_EQ(figure->getName(), written);
    EXPECT_EQ(figure->getFileType(), c.fileType);
    EXPECT_EQ(form->statusText(3), written);
    EXPECT_EQ(form->getFigureDirectory(), QDir(scratchPath(QString())).absolutePath());
    EXPECT_TRUE(form->FileSave->isEnabled());
  } else {
    EXPECT_EQ(figure->getName(), QStringLiteral("REACTION"));
    EXPECT_EQ(figure->getFileType(), 1);
    EXPECT_TRUE(form->statusText(3).isEmpty());
  }
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
  EXPECT_TRUE(debug.containsText(QStringLiteral("TFormTools.FileSaveAsClick")));
}

// "plot" and "plot." both get the filter's extension, so filter 2 makes plot.bmp. A typed one
// stays even when it does not fit: "plot.emf" with filter 1 is a FIG text under that name, and in
// "my.plot" the part after the dot counts as an extension, so no .bmp is added.
INSTANTIATE_TEST_SUITE_P(
    Rules, FileCommandsSaveAs,
    ::testing::Values(TSaveAsCase{"plot", 2, "plot.bmp", TKind::Bmp, 2},
                      TSaveAsCase{"plot.", 2, "plot.bmp", TKind::Bmp, 2},
                      TSaveAsCase{"plot.txt", 1, "plot.txt", TKind::Fig, 1},
                      TSaveAsCase{"plot", 1, "plot.fig", TKind::Fig, 1},
                      TSaveAsCase{"plot.", 1, "plot.fig", TKind::Fig, 1},
                      TSaveAsCase{"plot", 3, "plot.emf", TKind::Emf, 3},
                      TSaveAsCase{"plot", 4, "plot.wmf", TKind::Wmf, 4},
                      TSaveAsCase{"plot.emf", 1, "plot.emf", TKind::Fig, 1},
                      TSaveAsCase{"my.plot", 2, "my.plot", TKind::Bmp, 2},
                      TSaveAsCase{"plot", 5, "plot.png", TKind::Png, 0},
                      TSaveAsCase{"plot.svg", 6, "plot.svg", TKind::Svg, 0},
                      TSaveAsCase{"plot", 7, "plot.pdf", TKind::Pdf, 0}));

// Save As opens beside the figure's own file; a figure without a file (New, or one whose file
// has gone) gets the figure directory.
TEST_F(FileCommands, SaveAsOpensInTheFolderOfTheFiguresOwnFile) {
  readParameters({iniPath()});
  ASSERT_TRUE(QDir().mkpath(scratchPath("elsewhere")));
  const QString own = writeFigFile(QStringLiteral("elsewhere/own.fig"), 1);
  answerOpen({own});
  form->FileOpenClick();
  ASSERT_EQ(form->getFigure()->getName(), own);
  // If both directories were the same, the check on the proposed folder could not tell which of
  // them was used.
  ASSERT_NE(form->getFigureDirectory(), QFileInfo(own).absolutePath());
  form->FileSaveAsClick();  // cancelled
  ASSERT_EQ(saveCalls.size(), 1u);
  EXPECT_EQ(saveCalls[0].directory, QFileInfo(own).absolutePath());
  EXPECT_EQ(saveCalls[0].name, QStringLiteral("own.fig"));

  // The figure keeps its name, but the file behind it has gone, so the proposal has to fall back
  // to the figure directory.
  QFile::remove(own);
  form->FileSaveAsClick();
  ASSERT_EQ(saveCalls.size(), 2u);
  EXPECT_EQ(saveCalls[1].directory, form->getFigureDirectory());

  // The figure came from a file and asks when New closes it; No lets New go on without a save
  // dialog that would add to saveCalls.
  msgs->queueAnswer(TMsgAnswer::No);
  form->FileNewClick();
  form->FileSaveAsClick();
  ASSERT_EQ(saveCalls.size(), 3u);
  EXPECT_EQ(saveCalls[2].directory, form->getFigureDirectory());
  EXPECT_EQ(saveCalls[2].name, QStringLiteral("REACTION"));
}

// A PNG or colour BMP saved from the window is drawn as the screen is, smooth or not.
TEST_F(FileCommands, PicturesSavedFromTheWindowFollowSmoothDrawing) {
  readParameters({iniPath()});
  answerOpen({QStringLiteral(PLEXA_EXAMPLES "/ternary_cao_al2o3_sio2.fig")});
  form->FileOpenClick();
  struct Kind {
    const char* name;
    int filter;
  };
  for (const Kind k : {Kind{"png", 5}, Kind{"bmp", 2}}) {
    SCOPED_TRACE(k.name);
    // Index 0 holds the colours of the smooth picture, index 1 those of the plain one.
    std::size_t counts[2] = {0, 0};
    for (const bool smooth : {true, false}) {
      form->ViewSmooth->setChecked(smooth);
      // setChecked() does not emit triggered(), so the command's handler is called by hand after
      // the tick has been set.
      form->ViewSmoothClick();
      // The two-argument arg() fills %1 in both places, so the smooth PNG is png_on.png and the
      // plain one png_off.png.
      const QString name = QStringLiteral("%1_%2.%1").arg(QLatin1String(k.name), smooth ? "on" : "off");
      answerSave(name, k.filter);
      form->FileSaveAsClick();
      ASSERT_TRUE(QFileInfo(scratchPath(name)).isFile()) << name.toStdString();
      counts[smooth ? 0 : 1] = colourCount(scratchPath(name));
    }
    // Smoothing blends line and background colours along the edges, which gives many more distinct
    // colours than plain drawing. The margin of 50 keeps a few stray colours from deciding the
    // result.
    EXPECT_GT(counts[0], counts[1] + 50) << counts[0] << " against " << counts[1];
  }
}

TEST_F(FileCommands, SaveAsProposesTheFigureDirectoryNameAndTheLastFilter) {
  readParameters({iniPath()});
  newFigureWithLabel();
  answerSave(QStringLiteral("first"), 3);
  form->FileSaveAsClick();
  answerSave(QStringLiteral("second"), 1);
  form->FileSaveAsClick();
  // Each call shows what the save before it left behind: the first proposes REACTION with filter
  // 1, the second first.emf with filter 3, as "first" was saved through filter 3. After the second
  // save the remembered filter is 1 again.
  ASSERT_EQ(saveCalls.size(), 2u);
  EXPECT_EQ(saveCalls[0].name, QStringLiteral("REACTION"));
  EXPECT_EQ(saveCalls[0].filter, 1);
  EXPECT_EQ(saveCalls[1].directory, QDir(scratchPath(QString())).absolutePath());
  EXPECT_EQ(saveCalls[1].name, QStringLiteral("first.emf"));
  EXPECT_EQ(saveCalls[1].filter, 3);
  EXPECT_EQ(form->saveFilterIndex(), 1);
  // A successful Save writes the settings file, with the new figure directory.
  const TIniFile ini(iniPath());
  EXPECT_EQ(ini.readString(QStringLiteral("PLEXA-WIN"), QStringLiteral("MyFigDir"), QString()),
            QDir(scratchPath(QString())).absolutePath());
}

TEST_F(FileCommands, ReplacingAFileIsAskedForTheNameWithItsExtension) {
  newFigureWithLabel();
  const QString old = scratchPath(QStringLiteral("plot.bmp"));
  QFile f(old);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("old");
  f.close();
  // No: the dialog comes back with the name; then another name is chosen.
  answerSave(QStringLiteral("plot"), 2);
  // Two dialog answers go with one No: "plot" becomes plot.bmp, which exists, so No sends the user
  // back to the dialog and there "fresh" is taken.
  answerSave(QStringLiteral("fresh"), 2);
  msgs->queueAnswer(TMsgAnswer::No);
  form->FileSaveAsClick();
  EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("plot.bmp already exists.\r\nDo you want to replace it?")});
  ASSERT_EQ(saveCalls.size(), 2u);
  // The dialog comes back with the completed name, not with the bare "plot" that was typed. The
  // question too must be put for the completed name, because that is the file that would be lost.
  EXPECT_EQ(saveCalls[1].name, QStringLiteral("plot.bmp"));
  EXPECT_EQ(readFileBytes(old), QByteArray("old"));
  EXPECT_EQ(kindOf(scratchPath(QStringLiteral("fresh.bmp"))), TKind::Bmp);
  // Yes replaces it.
  answerSave(QStringLiteral("plot"), 2);
  msgs->queueAnswer(TMsgAnswer::Yes);
  form->FileSaveAsClick();
  EXPECT_EQ(kindOf(old), TKind::Bmp);
}

// A plain TEST is enough, as extensionForFilter is called without a window. Here the old extension
// is replaced, unlike in Save As, where a typed one stays.
TEST(FileCommandsTypeChange, TheNameTakesTheExtensionOfTheNewFilter) {
  struct Case {
    const char* name;
    int filter;
    const char* expected;
  } const cases[] = {
      {"plot.fig", 2, "plot.bmp"},         {"plot", 3, "plot.emf"},         {"plot.bmp", 4, "plot.wmf"},
      {"plot.old.bmp", 1, "plot.old.fig"}, {"my.dir/plot", 2, "my.dir/plot.bmp"},
      {"plot.emf", 0, "plot.fig"},         {"plot.emf", 9, "plot.fig"},     {"plot.fig", 5, "plot.png"},
      {"plot.fig", 6, "plot.svg"},         {"plot.", 7, "plot.pdf"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TFormTools::extensionForFilter(QString::fromLatin1(c.name), c.filter), QString::fromLatin1(c.expected))
        << c.name << " " << c.filter;
}

// ---------------------------------------------------------------------------------------------
// Save all types

TEST_F(FileCommands, SaveAllTypesWritesFourFilesAndKeepsTheNameAndType) {
  readParameters({iniPath()});
  const QString directory = form->getFigureDirectory();
  // The settings file and the figure directory are recorded before the save because Save all types
  // must leave both as they are, while a plain Save As updates them.
  const QByteArray settings = readFileBytes(iniPath());
  newFigureWithLabel();
  form->FileSaveAllTypes->trigger();
  ASSERT_TRUE(form->FileSaveAllTypes->isChecked());
  answerSave(QStringLiteral("a.bmp"), 2);
  form->FileSaveAsClick();
  EXPECT_EQ(kindOf(scratchPath(QStringLiteral("a.fig"))), TKind::Fig);
  EXPECT_EQ(kindOf(scratchPath(QStringLiteral("a.bmp"))), TKind::Bmp);
  EXPECT_EQ(kindOf(scratchPath(QStringLiteral("a.emf"))), TKind::Emf);
  EXPECT_EQ(kindOf(scratchPath(QStringLiteral("a.wmf"))), TKind::Wmf);
  // Four files are written, yet the user is asked for the bitmap's size once.
  EXPECT_EQ(bitmapCalls, 1);
  // The figure takes the name and type that were chosen in the dialog, not those of whichever of
  // the four files was written last.
  EXPECT_EQ(form->getFigure()->getName(), scratchPath(QStringLiteral("a.bmp")));
  EXPECT_EQ(form->getFigure()->getFileType(), 2);
  EXPECT_EQ(form->getFigureDirectory(), directory);
  EXPECT_EQ(readFileBytes(iniPath()), settings);
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
}

TEST_F(FileCommands, SaveAllTypesGoesOnAfterAFileThatCannotBeWritten) {
  newFigureWithLabel();
  form->FileSaveAllTypes->setChecked(true);
  // A folder where the EMF should go.
  ASSERT_TRUE(QDir().mkpath(scratchPath(QStringLiteral("b.emf"))));
  // A folder cannot be opened for writing as a file, so b.emf fails while the other three can
  // succeed. One failure gives one message and must neither stop the remaining files nor change
  // the figure's name and type.
  answerSave(QStringLiteral("b.fig"), 1);
  form->FileSaveAsClick();
  EXPECT_EQ(kindOf(scratchPath(QStringLiteral("b.fig"))), TKind::Fig);
  EXPECT_EQ(kindOf(scratchPath(QStringLiteral("b.bmp"))), TKind::Bmp);
  EXPECT_EQ(kindOf(scratchPath(QStringLiteral("b.wmf"))), TKind::Wmf);
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
  EXPECT_TRUE(msgs->last().text.contains(QStringLiteral("b.emf"))) << msgs->last().text.toStdString();
  EXPECT_EQ(form->getFigure()->getName(), scratchPath(QStringLiteral("b.fig")));
  EXPECT_EQ(form->getFigure()->getFileType(), 1);
}

// ---------------------------------------------------------------------------------------------
// Pictures

TEST_F(FileCommands, BitmapTakesTheDialogsSizeAndRoomForTheLegend) {
  struct Case {
    bool legend;
    bool monochrome;
    // The dialog's size is for the plot itself. A legend row widens the picture by about a ninth,
    // 640 + 71 = 711, and leaves the height at 504.
    int width, height;
  } const cases[] = {{false, false, 640, 504}, {true, false, 711, 504}, {false, true, 640, 504}};
  for (const Case& c : cases) {
    form->FileNewClick();
    if (c.legend) form->getFigure()->getLegend()->addItem(1, 10, clBlue, QStringLiteral("liquid"));
    bitmapAnswer = TBitmapRequest{640, 504, c.monochrome};
    // The two flags are printed as digits, so the cases write picture00.bmp, picture10.bmp and
    // picture01.bmp and none reads the picture of another.
    const QString file = scratchPath(QStringLiteral("picture%1%2.bmp").arg(c.legend).arg(c.monochrome));
    form->getFigure()->setName(file);
    EXPECT_TRUE(form->saveToBitmap());
    EXPECT_EQ(bitmapFrame, form->getFigure()->getFrame());
    const QImage image(file);
    ASSERT_FALSE(image.isNull()) << file.toStdString();
    EXPECT_EQ(image.size(), QSize(c.width, c.height));
    // A monochrome picture must be stored with one bit for each pixel; a colour file that merely
    // looks black and white would fail.
    EXPECT_EQ(image.depth() == 1, c.monochrome);
  }
}

TEST_F(FileCommands, CancelledBitmapDialogWritesNothing) {
  form->FileNewClick();
  // Kept to show that a cancelled dialog leaves the frame where the screen layout had put it.
  const int frameLeft = form->getFigure()->getFrame()->getX1();
  bitmapAnswer.reset();
  const QString file = scratchPath(QStringLiteral("none.bmp"));
  form->getFigure()->setName(file);
  EXPECT_FALSE(form->saveToBitmap());
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_EQ(msgs->count(), 0);
  EXPECT_EQ(form->getFigure()->getFrame()->getX1(), frameLeft);
}

// The default 217 x 150 mm frame makes a 1271 x 973 pixel EMF (1412 wide with legend rows);
// the screen gets its zoom and frame rectangle back afterwards.
TEST_F(FileCommands, EnhancedMetafileOfTheDefaultFrame) {
  for (const bool legend : {false, true}) {
    form->FileNewClick();
    if (legend) form->getFigure()->getLegend()->addItem(1, 10, clBlue, QStringLiteral("liquid"));
    // The layout is run first, so that the rectangle and the zoom remembered below are those of
    // the screen and not the start values of a new figure.
    form->layoutFigure();
    const TGFrame* frame = form->getFigure()->getFrame();
    const TRect screen{frame->getX1(), frame->getY1(), frame->getX2(), frame->getY2()};
    const double screenZoom = form->getFigure()->getZoom();
    const QString file = scratchPath(legend ? QStringLiteral("legend.emf") : QStringLiteral("plain.emf"));
    form->getFigure()->setName(file);
    debug.clear();
    EXPECT_TRUE(form->saveToMetafile(3));
    const QByteArray emf = readFileBytes(file);
    ASSERT_EQ(kindOf(file), TKind::Emf);
    // The header's bounds are inclusive pixels.
    EXPECT_EQ(int32At(emf, 8), 0);
    EXPECT_EQ(int32At(emf, 12), 0);
    EXPECT_EQ(int32At(emf, 16) + 1, legend ? 1412 : 1271);
    EXPECT_EQ(int32At(emf, 20) + 1, 973);
    EXPECT_TRUE(debug.containsText(QStringLiteral("TFormTools.saveToMetafile")));
    // The export lays the figure out for its own size, so all four edges and the zoom must be back
    // afterwards, or the next paint and mouse position would work with the export's coordinates.
    EXPECT_EQ(frame->getX1(), screen.Left);
    EXPECT_EQ(frame->getY1(), screen.Top);
    EXPECT_EQ(frame->getX2(), screen.Right);
    EXPECT_EQ(frame->getY2(), screen.Bottom);
    EXPECT_DOUBLE_EQ(form->getFigure()->getZoom(), screenZoom);
  }
}

// ---------------------------------------------------------------------------------------------
// Printing

TEST_F(FileCommands, PrintsThroughThePrinterAndReportsPrinterErrors) {
  form->FileNewClick();
  const QString pdf = scratchPath(QStringLiteral("page.pdf"));
  bool wasLandscape = false;
  form->setPrinterChooser([&](QPrinter& printer) {
    // The orientation is read before the chooser changes anything, so it is what the form itself
    // had set for the dialog. The output then goes to a PDF file, which needs no printer.
    wasLandscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  form->FilePrintClick();
  EXPECT_TRUE(wasLandscape);
  EXPECT_EQ(kindOf(pdf), TKind::Pdf);
  EXPECT_TRUE(debug.containsText(QStringLiteral("TFormTools.FilePrintClick")));
  EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();

  form->setPrinterChooser([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the printer cannot open its output file, which brings up the
    // error path without a real device.
    printer.setOutputFileName(scratchPath(QStringLiteral("no/such/folder/page.pdf")));
    return true;
  });
  form->FilePrintClick();
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
  EXPECT_TRUE(msgs->last().text.startsWith(QStringLiteral("Printer Error : "))) << msgs->last().text.toStdString();

  // A cancelled print dialog prints nothing and writes no trace line.
  debug.clear();
  form->setPrinterChooser([](QPrinter&) { return false; });
  form->FilePrintClick();
  EXPECT_FALSE(debug.containsText(QStringLiteral("TFormTools.FilePrintClick")));
}

// ---------------------------------------------------------------------------------------------
// Open and Superimpose

TEST_F(FileCommands, OpenReadsAFigFileAndPutsItOnTopOfTheRecentFiles) {
  const QString fig = writeFigFile(QStringLiteral("three.fig"), 3);
  form->addRecentFile(QStringLiteral("/older/one.fig"));
  answerOpen({fig});
  form->FileOpenClick();
  // One call, and with false: Open lets the user choose a single file.
  ASSERT_EQ(openCalls, std::vector<bool>{false});
  EXPECT_TRUE(form->isFigureOpen());
  EXPECT_EQ(form->getFigure()->getItemCount(), 3);
  EXPECT_EQ(form->getFigure()->getName(), fig);
  EXPECT_EQ(form->statusText(3), fig);
  // The older entry names a file that does not exist; it stays in the list all the same and moves
  // to second place.
  EXPECT_EQ(recent(*form), (QStringList{fig, QStringLiteral("/older/one.fig")}));
  EXPECT_EQ(form->getMode(), 0);
  // A figure read from a file always asks when it is closed.
  msgs->queueAnswer(TMsgAnswer::No);
  form->FileCloseClick();
  EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Save current file?  (") + fig + ")"});
}

TEST_F(FileCommands, OpenClosesFirstAndOtherKindsLeaveNoFigure) {
  const QString ter = scratchPath(QStringLiteral("composition.ter"));
  // The temporary QFile closes at the end of the statement and leaves an empty file behind, enough
  // for a case that goes by the extension.
  QFile(ter).open(QIODevice::WriteOnly);
  struct Case {
    const char* what;
    QStringList chosen;
  } const cases[] = {{"ternary composition file", {ter}}, {"cancelled dialog", {}}};
  for (const Case& c : cases) {
    // The new figure has no items, so the close that Open begins with asks nothing. It has taken
    // place before the choice is known, so even a cancelled dialog leaves no figure open.
    form->FileNewClick();
    answerOpen(c.chosen);
    form->FileOpenClick();
    EXPECT_FALSE(form->isFigureOpen()) << c.what;
    EXPECT_FALSE(form->getFigure()->isVisible()) << c.what;
    EXPECT_EQ(msgs->count(), 0) << c.what;
  }
}

// A result file that cannot be read: Open reports it, a recent entry only warns, superimposing
// says nothing.
TEST_F(FileCommands, ResultFilesThatCannotBeReadAreReported) {
  const QString res = scratchPath(QStringLiteral("run.res"));
  // An empty file with the .res extension: it takes the way of a result file and then fails in the
  // reader.
  QFile(res).open(QIODevice::WriteOnly);
  answerOpen({res});
  form->FileOpenClick();
  EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Unable to read input file correctly.")});
  EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
  ASSERT_FALSE(debug.lines().empty());
  bool red = false;
  for (const TSinkLine& line : debug.lines())
    if (line.text == QLatin1String("TFormTools.FileOpenClick : Unable to read input file correctly [RES file]"))
      red = line.color == clRed;
  EXPECT_TRUE(red);
  EXPECT_EQ(recent(*form), QStringList{res});
  EXPECT_FALSE(form->isFigureOpen());

  msgs->clear();
  // Open put the file on the recent list although it could not be read, so the first entry leads
  // to the same failure and the same warning.
  form->PrevFiles[0]->trigger();
  EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Unable to read input file correctly.")});
  EXPECT_EQ(recent(*form), QStringList{res});

  // Superimposing needs an open figure to add to. It has to stay open when the added file fails.
  form->FileNewClick();
  msgs->clear();
  answerOpen({res});
  form->FileSuperimposeClick();
  EXPECT_EQ(msgs->count(), 0);
  EXPECT_TRUE(form->isFigureOpen());
}

// A result file goes to the post-processor, which is shown with it loaded; "&Close" there
// leaves nothing to open.
TEST_F(FileCommands, OpenOfAResultFileShowsThePostProcessorAndItsCloseOpensNothing) {
  const QString res = QStringLiteral(PLEXA_TEST_DATA "/res_layout_a_gas_liquid_pure.res");
  int shown = 0;
  // The runner takes the place of the modal run of the post-processor. It gets the window with the
  // file already loaded, which is why the name, the status text and the seven list rows can be
  // checked inside it.
  form->setResultWindowRunner([&](TFormRES& window) {
    ++shown;
    EXPECT_EQ(&window, form->resultWindow());
    EXPECT_EQ(window.getFilename(), res);
    EXPECT_EQ(window.statusText(1), res);
    EXPECT_EQ(window.findChild<QTreeWidget*>(QStringLiteral("ListViewY"))->topLevelItemCount(), 7);
    window.findChild<QAction*>(QStringLiteral("FileClose"))->trigger();
  });
  answerOpen({res});
  form->FileOpenClick();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(msgs->count(), 0);
  EXPECT_FALSE(form->isFigureOpen());
  EXPECT_EQ(form->statusText(3), QString());
  EXPECT_EQ(recent(*form), QStringList{res});
  // "&Close" clears the window's file name. That empty name is how the main window knows that
  // there is no figure to open.
  EXPECT_EQ(form->resultWindow()->getFilename(), QString());

  // The recent entry and superimposing take the same way.
  form->PrevFiles[0]->trigger();
  EXPECT_EQ(shown, 2);
  form->FileNewClick();
  answerOpen({res});
  form->FileSuperimposeClick();
  // The counter runs on over all three ways in, Open, the recent entry and Superimpose, so 3 means
  // that each of them showed the window once.
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(form->getFigure()->getItemCount(), 0);
  EXPECT_EQ(msgs->count(), 0);
}

// The file the post-processor names when it closes is opened as any figure.
TEST_F(FileCommands, TheFileThePostProcessorNamesIsOpened) {
  const QString res = QStringLiteral(PLEXA_TEST_DATA "/res_layout_a_gas_liquid_pure.res");
  const QString fig = writeFigFile(QStringLiteral("from_results.fig"), 2);
  form->setResultWindowRunner([&](TFormRES& window) {
    // The name comes back with blanks in front; the main window must trim them, as the status bar
    // and the recent list show the clean path.
    window.setFilename(QStringLiteral("  ") + fig);
    window.accept();
  });
  answerOpen({res});
  form->FileOpenClick();
  EXPECT_TRUE(form->isFigureOpen());
  EXPECT_EQ(form->getFigure()->getItemCount(), 2);
  EXPECT_EQ(form->statusText(3), fig);
  // Two files were opened in turn, first the result file and then the figure it led to, so the
  // figure stands on top.
  EXPECT_EQ(recent(*form), (QStringList{fig, res}));
}

// "&Send to figure" writes the FIG file and the main window opens it.
TEST_F(FileCommands, SendToFigureWritesTheFigureThatTheMainWindowOpens) {
  const QString res = QStringLiteral(PLEXA_TEST_DATA "/res_layout_a_gas_liquid_pure.res");
  const QString fig = scratchPath(QStringLiteral("moles.fig"));
  TPickerScope pickers;
  form->setResultWindowRunner([&](TFormRES& window) {
    auto* list = window.findChild<QTreeWidget*>(QStringLiteral("ListViewY"));
    window.findChild<QComboBox*>(QStringLiteral("ComboBoxXAxis"))->setCurrentIndex(1);
    window.findChild<QComboBox*>(QStringLiteral("ComboBoxYAxis"))->setCurrentIndex(6);
    // Two rows are ticked and each becomes one curve, hence the two items checked at the end.
    // Index 1 of the X axis is the temperature, as the title T(K) shows.
    for (int row : {0, 2}) list->topLevelItem(row)->setCheckState(0, Qt::Checked);
    // The answer has to be ready before the trigger, because the command asks for the file name
    // while it runs.
    pickers->saveFile.answer({fig, 1});
    window.findChild<QAction*>(QStringLiteral("FileExportClose"))->trigger();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.getFilename(), fig);
  });
  answerOpen({res});
  form->FileOpenClick();
  EXPECT_EQ(msgs->count(), 0);
  EXPECT_TRUE(form->isFigureOpen());
  EXPECT_EQ(form->statusText(3), fig);
  EXPECT_EQ(form->getFigure()->getItemCount(), 2);
  EXPECT_EQ(form->getFigure()->getFrame()->getXTitle(), QStringLiteral("T(K)"));
  EXPECT_EQ(recent(*form), (QStringList{fig, res}));
}

// The post-processor's component choosers are the main window's dialogs.
TEST_F(FileCommands, ThePostProcessorAsksTheMainWindowsComponentDialogs) {
  TResBuilder b;
  b.solutions = {{QStringLiteral("GAS"), {QStringLiteral("O2"), QStringLiteral("CO"), QStringLiteral("CO2")}}};
  const QString res = scratchPath(QStringLiteral("gas.res"));
  {
    // The inner block destroys the QFile, which flushes and closes it before the post-processor
    // opens the result by its name.
    QFile file(res);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(b.bytes());
  }
  const QString ter = scratchPath(QStringLiteral("gas.ter"));
  // Replaces just the ternary chooser and leaves the other dialogs as TEditDialogs has them. It
  // keeps the request for the checks below and accepts at once, so no window comes up.
  struct TTernaryOnly : TEditDialogs {
    TComponentsRequest asked;
    TTernaryComponentsAnswer chooseTernaryComponents(QWidget*, const TComponentsRequest& request) override {
      asked = request;
      TTernaryComponentsAnswer answer;
      answer.accepted = true;
      answer.rows = {2, 1, 0};
      return answer;
    }
  } dialogs;
  form->setEditDialogs(&dialogs);
  TPickerScope pickers;
  form->setResultWindowRunner([&](TFormRES& window) {
    window.findChild<QComboBox*>(QStringLiteral("ComboBoxYAxis"))->setCurrentIndex(7);
    window.findChild<QAction*>(QStringLiteral("FileSaveAs"))->trigger();
    window.findChild<QPushButton*>(QStringLiteral("BitBtnSelectAll"))->click();
    // The second Save As finds a file name here, while a save dialog in the first one meets the
    // cancel that was set before Open. What ends up on disk therefore comes from the second run,
    // after "Select all".
    pickers->saveFile.answer({ter, 3});
    window.findChild<QAction*>(QStringLiteral("FileSaveAs"))->trigger();
    window.findChild<QAction*>(QStringLiteral("FileClose"))->trigger();
  });
  pickers->saveFile.cancel();
  answerOpen({res});
  form->FileOpenClick();
  // The form outlives this test's local dialogs object, so its pointer is taken back before that
  // object goes away.
  form->setEditDialogs(nullptr);
  EXPECT_EQ(msgs->count(), 0);
  EXPECT_EQ(dialogs.asked.motherSolution, QStringLiteral("GAS"));
  ASSERT_EQ(dialogs.asked.components.size(), 3u);
  EXPECT_EQ(dialogs.asked.components[2].name, QStringLiteral("CO2"));
  QFile written(ter);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.readAll().startsWith("101LIN  0  O2 CO CO2\r\n130EXP  0 "));
  EXPECT_FALSE(form->isFigureOpen());
}

// A result file that cannot be read is not shown; the red trace lines say why.
TEST_F(FileCommands, AResultFileThatCannotBeReadGivesItsReasonToTheDebugWindow) {
  const QString res = QStringLiteral(PLEXA_TEST_DATA "/res_bad_ends_before_last_point.res");
  int shown = 0;
  // The runner does nothing but count: a file that failed to load must not bring up the window at
  // all.
  form->setResultWindowRunner([&](TFormRES&) { ++shown; });
  answerOpen({res});
  form->FileOpenClick();
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Unable to read input file correctly.")});
  EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
  bool reason = false;
  for (const TSinkLine& line : debug.lines())
    if (line.text == QStringLiteral("TFormTools.runResultFile : ") + res + QStringLiteral(" : the file ends before point 3"))
      reason = line.color == clRed;
  EXPECT_TRUE(reason);
  EXPECT_FALSE(form->isFigureOpen());
}

TEST_F(FileCommands, SuperimposeAddsTheObjectsOfEveryFileAndKeepsTheNameAndRecentFiles) {
  const QString two = writeFigFile(QStringLiteral("two.fig"), 2);
  const QString three = writeFigFile(QStringLiteral("three.fig"), 3);
  answerOpen({two});
  form->FileOpenClick();
  ASSERT_EQ(form->getFigure()->getItemCount(), 2);
  const QStringList recentBefore = recent(*form);
  // The open figure holds 2 labels; three.fig adds 3 and two.fig 2 more, which makes 7. The same
  // file counts again when chosen again, and notes.txt, which does not exist, adds nothing.
  answerOpen({three, two, scratchPath(QStringLiteral("notes.txt"))});
  form->FileSuperimposeClick();
  EXPECT_EQ(openCalls, (std::vector<bool>{false, true}));
  EXPECT_EQ(form->getFigure()->getItemCount(), 7);
  EXPECT_EQ(form->getFigure()->getName(), two);
  EXPECT_EQ(form->statusText(3), two);
  EXPECT_EQ(recent(*form), recentBefore);
  EXPECT_TRUE(form->isFigureOpen());
  EXPECT_TRUE(debug.containsText(QStringLiteral("TFormTools.FileSuperimposeClick")));
}

// A plot file opens as a figure with its legend shown, and superimposing one adds its curves.
TEST_F(FileCommands, OpenOfAPlotFileShowsItsCurvesAndLegendAndSuperimposeAddsCurves) {
  const QString plo = QStringLiteral(PLEXA_TEST_DATA "/plo_cartesian_limits_titles_curves.plo");
  // The pixels below are counted in the exact colour: the plain drawing.
  drawExactPixels();
  // The legend is switched off first, so that the tick found below must have come from opening the
  // plot file.
  form->ViewLegend->setChecked(false);
  answerOpen({plo});
  form->FileOpen->trigger();
  EXPECT_EQ(msgs->texts(), QStringList());
  ASSERT_TRUE(form->isFigureOpen());
  EXPECT_TRUE(form->ViewLegend->isChecked());
  EXPECT_TRUE(form->ViewLegend->isEnabled());
  EXPECT_EQ(form->getFigure()->getName(), plo);
  EXPECT_EQ(recent(*form), QStringList{plo});
  EXPECT_EQ(form->getFigure()->getItemCount(), 2);

  // The blue curve inside the frame (110..1010) and its blue square in the legend beside it.
  form->PaintBoxMainPaint();
  const QImage* image = form->backImage();
  ASSERT_NE(image, nullptr);
  int inFrame = 0, inLegend = 0;
  for (int y = 110; y <= 760; ++y)
    for (int x = 111; x < image->width(); ++x)
      if (image->pixel(x, y) == qRgb(0, 0, 255)) ++(x < 1010 ? inFrame : inLegend);
  EXPECT_GT(inFrame, 50);
  EXPECT_GT(inLegend, 20);

  answerOpen({QStringLiteral(PLEXA_TEST_DATA "/plo_limits_from_data.plo")});
  form->FileSuperimpose->trigger();
  EXPECT_EQ(msgs->texts(), QStringList());
  // Each of the two plot files brings 2 curves, so 4 are in the figure, which keeps the name of
  // the first file and adds nothing to the recent list.
  EXPECT_EQ(form->getFigure()->getItemCount(), 4);
  EXPECT_EQ(form->getFigure()->getName(), plo);
  EXPECT_EQ(recent(*form), QStringList{plo});
  // The open figure keeps its limits: the file's line 2 gives none.
  EXPECT_EQ(form->getFigure()->getFrame()->getXMax(), 100);
  EXPECT_EQ(form->getFigure()->getLegend()->getItemCount(), 2);
}

// ---------------------------------------------------------------------------------------------
// Recent files

TEST_F(FileCommands, RecentFilesKeepFourMostRecentFirst) {
  struct Step {
    const char* added;
    QStringList expected;
  } const steps[] = {
      {"/f/a.fig", {"/f/a.fig"}},
      {"  /f/b.fig ", {"/f/b.fig", "/f/a.fig"}},
      {"/f/a.fig", {"/f/b.fig", "/f/a.fig"}},  // known: the order stays
      {"/f/A.fig", {"/f/A.fig", "/f/b.fig", "/f/a.fig"}},
      {"", {"/f/A.fig", "/f/b.fig", "/f/a.fig"}},
      {"/f/c.fig", {"/f/c.fig", "/f/A.fig", "/f/b.fig", "/f/a.fig"}},
      {"/f/d.fig", {"/f/d.fig", "/f/c.fig", "/f/A.fig", "/f/b.fig"}},
  };
  // The separator is hidden while there is no recent file, so the menu does not show a line with
  // nothing beside it.
  EXPECT_FALSE(form->N6->isVisible());
  for (const Step& s : steps) {
    form->addRecentFile(QString::fromLatin1(s.added));
    EXPECT_EQ(recent(*form), s.expected) << s.added;
    for (int i = 0; i < 4; ++i) {
      // Unused slots must be hidden; used ones show the entry at the same position, so a list of
      // two shows slots 0 and 1 and hides 2 and 3.
      EXPECT_EQ(form->PrevFiles[i]->isVisible(), i < s.expected.size()) << s.added;
      if (i < s.expected.size()) {
        EXPECT_EQ(form->PrevFiles[i]->text(), s.expected[i]);
      }
    }
    EXPECT_TRUE(form->N6->isVisible());
  }
}

TEST_F(FileCommands, LongRecentPathsLoseTheirInnerFoldersToFit200Pixels) {
  const QString path = QStringLiteral("/home/someone/work/phase diagrams/ternary systems/CaO-Al2O3-SiO2 & more.fig");
  form->addRecentFile(path);
  const QFontMetrics metrics(form->font());
  const QString shown = form->PrevFiles[0]->text();
  // A single "&" in a menu text marks a shortcut letter, so the form doubles it. The doubling is
  // undone before measuring, because one sign is what is drawn.
  const QString unescaped = QString(shown).replace(QStringLiteral("&&"), QStringLiteral("&"));
  EXPECT_LE(metrics.horizontalAdvance(unescaped), 200) << shown.toStdString();
  EXPECT_TRUE(unescaped.contains(QStringLiteral("..."))) << shown.toStdString();
  // The menu text has lost folders, so the full path is kept as the status tip.
  EXPECT_EQ(form->PrevFiles[0]->statusTip(), path);

  struct Case {
    const char* path;
    int width;
    const char* expected;  // nullptr: only checked to fit
  } const cases[] = {
      {"/a/b.fig", 1000, "/a/b.fig"},
      {"/home/someone/work/figures/eutectic.fig", 1000, "/home/someone/work/figures/eutectic.fig"},
      {"/home/someone/work/figures/eutectic.fig", 0, nullptr},
  };
  for (const Case& c : cases) {
    const QString result = TFormTools::shortenPath(QString::fromLatin1(c.path), metrics, c.width);
    if (c.expected) {
      EXPECT_EQ(result, QString::fromLatin1(c.expected));
    } else {
      // At width 0 no text can fit, so the result may be as wide as a single ellipsis and no
      // wider.
      EXPECT_LE(metrics.horizontalAdvance(result), std::max(c.width, metrics.horizontalAdvance(QStringLiteral("…"))));
    }
  }
  // Folders go from the front, the file name stays while it fits.
  const QString folders = QStringLiteral("/home/someone/work/figures/eutectic.fig");
  // The width is measured from the expected text itself, so the test holds with any font. There is
  // room for the last folder and the file name, and the folders in front give way to "...".
  const int width = metrics.horizontalAdvance(QStringLiteral("/.../figures/eutectic.fig"));
  EXPECT_EQ(TFormTools::shortenPath(folders, metrics, width), QStringLiteral("/.../figures/eutectic.fig"));
  const QString windows = QStringLiteral("C:\\Users\\someone\\figures\\eutectic.fig");
  // A path with backslashes keeps its drive and its own separator when the folders between are
  // dropped.
  EXPECT_EQ(TFormTools::shortenPath(windows, metrics, metrics.horizontalAdvance(QStringLiteral("C:\\...\\eutectic.fig"))),
            QStringLiteral("C:\\...\\eutectic.fig"));
}

// A recent entry opens its file and leaves the order alone; the close in front of it may put a
// newly saved file on top, and the entry still opens the file it showed.
TEST_F(FileCommands, RecentEntryOpensItsFileWithoutReordering) {
  const QString two = writeFigFile(QStringLiteral("two.fig"), 2);
  const QString three = writeFigFile(QStringLiteral("three.fig"), 3);
  form->addRecentFile(two);
  form->addRecentFile(three);
  // The file added last is on top, so entry 1 is two.fig. Opening it must not move it up.
  form->PrevFiles[1]->trigger();
  EXPECT_TRUE(form->isFigureOpen());
  EXPECT_EQ(form->getFigure()->getItemCount(), 2);
  EXPECT_EQ(form->statusText(3), two);
  EXPECT_EQ(recent(*form), (QStringList{three, two}));

  // The figure read from two.fig asks when New closes it, so this No is queued before
  // newFigureWithLabel.
  msgs->queueAnswer(TMsgAnswer::No);
  newFigureWithLabel();
  answerSave(QStringLiteral("saved.fig"), 1);
  msgs->queueAnswer(TMsgAnswer::Yes);
  form->PrevFiles[0]->trigger();  // three.fig
  // The Yes ran Save As, which put saved.fig on top while the command was still going. Had the
  // entry looked up slot 0 after the close, it would have opened saved.fig with its single label
  // instead of the three labels of three.fig.
  EXPECT_EQ(recent(*form).value(0), scratchPath(QStringLiteral("saved.fig")));
  EXPECT_EQ(form->statusText(3), three);
  EXPECT_EQ(form->getFigure()->getItemCount(), 3);
}

// ---------------------------------------------------------------------------------------------
// The end of the window

// Closing the window asks about a figure that holds objects; Cancel keeps the window open.
TEST_F(FileCommands, ClosingTheWindowAsksBeforeDroppingTheFigure) {
  readParameters({iniPath()});
  newFigureWithLabel();
  // This option serves as a marker: it reaches the settings file when the window really closes, so
  // reading it back tells whether the settings were written.
  form->ViewBlackWhite->setChecked(true);
  {
    QCloseEvent event;
    msgs->queueAnswer(TMsgAnswer::Cancel);
    // sendEvent() runs the close handler at once, so whether the event was accepted can be read
    // right after it, with no window on the screen.
    QCoreApplication::sendEvent(form.get(), &event);
    EXPECT_FALSE(event.isAccepted());
    EXPECT_TRUE(form->isFigureOpen());
    EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Save current file?  (REACTION)")});
    const TIniFile ini(iniPath());
    EXPECT_FALSE(ini.readBool(QStringLiteral("PLEXA-WIN"), QStringLiteral("OPTIONS-VIEW-BlackWhite"), false));
  }
  {
    QCloseEvent event;
    msgs->clear();
    msgs->queueAnswer(TMsgAnswer::No);
    QCoreApplication::sendEvent(form.get(), &event);
    EXPECT_TRUE(event.isAccepted());
    EXPECT_FALSE(form->isFigureOpen());
    EXPECT_EQ(msgs->count(), 1);
    // A new TIniFile is made for this reading, after the close, so that it gets the settings just
    // written.
    const TIniFile ini(iniPath());
    EXPECT_TRUE(ini.readBool(QStringLiteral("PLEXA-WIN"), QStringLiteral("OPTIONS-VIEW-BlackWhite"), false));
  }
  {
    // Nothing to lose: no question.
    QCloseEvent event;
    msgs->clear();
    // The close before left no open figure. The new one has no items, so this time the window goes
    // without a message.
    form->FileNewClick();
    QCoreApplication::sendEvent(form.get(), &event);
    EXPECT_TRUE(event.isAccepted());
    EXPECT_EQ(msgs->count(), 0);
  }
}

TEST_F(FileCommands, ExitAsksOnceAndClosesTheWindow) {
  form->show();
  QCoreApplication::processEvents();  // the start without a settings file closes the window
  msgs->clear();
  form->show();
  newFigureWithLabel();
  msgs->queueAnswer(TMsgAnswer::No);
  form->FileExitClick();
  // Exit closes both the figure and the window, and closing the window can ask as well. A single
  // message shows that the answer given to the first question settles both.
  EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Save current file?  (REACTION)")});
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->isFigureOpen());
}

// ---------------------------------------------------------------------------------------------
// Preview in the open dialog

TEST_F(FileCommands, PreviewKindOfAFile) {
  const QString fig = writeFigFile(QStringLiteral("p.fig"), 1);
  // The capital extension shows that case does not matter, and the file is left empty: for the
  // preview kind its name and its existence are enough.
  const QString emf = scratchPath(QStringLiteral("p.EMF"));
  QFile(emf).open(QIODevice::WriteOnly);
  const QString wmf = scratchPath(QStringLiteral("p.wmf"));
  QFile(wmf).open(QIODevice::WriteOnly);
  const QString res = scratchPath(QStringLiteral("p.res"));
  QFile(res).open(QIODevice::WriteOnly);
  using K = TFormTools::TPreviewKind;
  EXPECT_EQ(TFormTools::previewKindOf(fig), K::Figure);
  // Blanks around the path are cut before the file is looked up.
  EXPECT_EQ(TFormTools::previewKindOf(QStringLiteral("  ") + fig + QStringLiteral(" ")), K::Figure);
  EXPECT_EQ(TFormTools::previewKindOf(emf), K::Picture);
  EXPECT_EQ(TFormTools::previewKindOf(wmf), K::Picture);
  EXPECT_EQ(TFormTools::previewKindOf(res), K::None);
  // A fitting extension is not enough: the file must exist, and a folder, as in the next check,
  // has no preview either.
  EXPECT_EQ(TFormTools::previewKindOf(scratchPath(QStringLiteral("missing.fig"))), K::None);
  EXPECT_EQ(TFormTools::previewKindOf(scratchPath(QString())), K::None);
}

}  // namespace
