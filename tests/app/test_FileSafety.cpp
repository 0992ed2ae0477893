// Nothing the user has is lost by the window: a file that is no figure opens no figure and writes
// nothing over itself, a Save onto a full disk keeps the old file and the figure as they were,
// the settings file survives a failed write, and figures with far-away values and enormous sizes
// are laid out and painted within the int range.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <cstdio>
#include <optional>

#include "FormToolsFixture.h"
#include "objects/GLabel.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

namespace {

const QString kData = QStringLiteral(PLEXA_TEST_DATA);

class FileSafety : public FormToolsFixture {
 protected:
  void SetUp() override {
    FormToolsFixture::SetUp();
    form->setOpenFilesChooser([this](bool) { return openAnswer; });
    form->setSaveFileChooser([this](const QString&, const QString&, int) { return saveAnswer; });
  }

  // A figure of our own with one label, opened as File > Open does.
  void openOwnFigure(const QString& path) {
    TGFigure figure;
    TGLabel label;
    label.setText(QStringLiteral("liquid"));
    label.setStored(true);
    label.setX(0.5);
    label.setY(0.5);
    figure.addItem(&label);
    figure.getLegend()->addItem(1, 10, clRed, QStringLiteral("row"));
    ASSERT_TRUE(figure.saveToFigFile(path));
    openAnswer = {path};
    form->FileOpenClick();
    ASSERT_TRUE(form->isFigureOpen());
  }

  // Files that are there and are no figures, each named .fig.
  QStringList refusedFiles() {
    if (m_nonRegular.isEmpty()) m_nonRegular = makeNonRegularFiles(QDir(scratchPath(QString())), QStringLiteral(".fig"));
    return QStringList{kData + "/fig_refused_png_picture.fig", kData + "/fig_refused_random_bytes.fig",
                       kData + "/fig_refused_plain_text.fig"} +
           m_nonRegular;
  }
  QStringList m_nonRegular;

  QStringList openAnswer;
  std::optional<TFormTools::TSaveChoice> saveAnswer;
};

TEST_F(FileSafety, AFileThatIsNoFigureOpensNoFigureAndNoRecentFile) {
  for (const QString& file : refusedFiles()) {
    SCOPED_TRACE(file.toStdString());
    msgs->clear();
    form->FileNewClick();
    ASSERT_TRUE(form->isFigureOpen());
    const QByteArray before = QFileInfo(file).isFile() ? readFileBytes(file) : QByteArray();
    const QStringList recentBefore = recent(*form);
    openAnswer = {file};
    form->FileOpenClick();
    EXPECT_FALSE(form->isFigureOpen());
    EXPECT_EQ(recent(*form), recentBefore);
    EXPECT_TRUE(form->statusText(3).isEmpty());
    ASSERT_GE(msgs->count(), 1);
    EXPECT_TRUE(msgs->last().text.startsWith(QStringLiteral("Cannot "))) << msgs->last().text.toStdString();
    EXPECT_TRUE(msgs->last().text.contains(file));
    // Save has nothing to write over the file.
    form->FileSaveClick();
    if (QFileInfo(file).isFile()) {
      EXPECT_EQ(readFileBytes(file), before);
    }
  }
}

TEST_F(FileSafety, TheStartAndARecentFileOpenNoFigureForAFileThatIsNoFigure) {
  const QString png = kData + "/fig_refused_png_picture.fig";
  readParameters({iniPath(), png});
  EXPECT_FALSE(form->isFigureOpen());
  EXPECT_FALSE(recent(*form).contains(png));
  EXPECT_TRUE(msgs->contains(QStringLiteral("Cannot read \"%1\": not a FIG file (binary data)").arg(png)));

  // A recent entry whose file became something else.
  const QString text = kData + "/fig_refused_plain_text.fig";
  form->addRecentFile(text);
  form->PrevFiles[0]->trigger();
  EXPECT_FALSE(form->isFigureOpen());
  EXPECT_TRUE(msgs->contains(QStringLiteral("Cannot read \"%1\": not a FIG file (no FIG record)").arg(text)));
}

// A figure with a few bad lines is a figure: it opens, with one message a bad line.
TEST_F(FileSafety, AFigureWithTwoMalformedRecordsOpensWithItsTwoMessages) {
  const QString file = kData + "/fig_two_malformed_records.fig";
  openAnswer = {file};
  form->FileOpenClick();
  EXPECT_TRUE(form->isFigureOpen());
  ASSERT_EQ(msgs->count(), 2);
  for (const TShownMessage& m : msgs->shown()) {
    EXPECT_EQ(m.kind, TMsgKind::Warning);
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("Error reading file \"%1\"").arg(file)));
  }
  EXPECT_EQ(recent(*form).value(0), file);
  EXPECT_EQ(form->getFigure()->getItemCount(), 3);
}

// A name with nothing behind it still opens a new figure of that name, which Save creates.
TEST_F(FileSafety, AMissingFileStillOpensAnEmptyFigureUnderItsName) {
  const QString missing = scratchPath("new.fig");
  readParameters({iniPath(), missing});
  EXPECT_TRUE(form->isFigureOpen());
  EXPECT_EQ(form->statusText(3), missing);
}

TEST_F(FileSafety, SuperimposingAFileThatIsNoFigureAddsNothing) {
  const QString own = scratchPath("own.fig");
  openOwnFigure(own);
  TGFigure* figure = form->getFigure();
  const int items = figure->getItemCount();
  for (const QString& file : refusedFiles()) {
    SCOPED_TRACE(file.toStdString());
    openAnswer = {file};
    form->FileSuperimposeClick();
    EXPECT_TRUE(form->isFigureOpen());
    EXPECT_EQ(figure->getItemCount(), items);
    EXPECT_EQ(figure->getLegend()->getItemCount(), 1);
    EXPECT_EQ(figure->getName(), own);
  }
}

// The window's layout of figures whose values and sizes reach the ends of the number range:
// laid out, painted and highlighted item by item without leaving the int range, or refused
// with the window's message when the surface cannot be made.
TEST_F(FileSafety, FarValuesAndHugeSizesAreLaidOutOrRefusedInWords) {
  struct Case {
    const char* file;
    bool shown;
  };
  const Case cases[] = {{"fig_far_values.fig", true}, {"fig_huge_font.fig", true}, {"fig_huge_length.fig", false}};
  msgs->setDefaultAnswer(TMsgAnswer::No);  // each Open closes the figure before without saving it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    msgs->clear();
    openAnswer = {kData + QLatin1Char('/') + QLatin1String(c.file)};
    form->FileOpenClick();
    EXPECT_EQ(form->isFigureOpen(), c.shown);
    EXPECT_EQ(msgs->contains(QStringLiteral("Invalid frame width or height (draw Figure)")), !c.shown);
    if (!c.shown) continue;
    // At the smallest zoom, so that every paint is quick.
    form->ComboBoxZoom->setCurrentIndex(19);
    form->ComboBoxZoomChange();
    ASSERT_EQ(form->getZoom(), 0.4);
    // Every item highlighted as a selection draws it, then one whole paint with a selection
    // (a paint of the frame's hundreds of digits long numbers is slow).
    TGFigure* figure = form->getFigure();
    for (const auto& item : figure->getItems()) {
      item->getHighlightedRectangle();
      item->drawHighlighted();
    }
    figure->setSelected(figure->getItem(figure->getItemCount()));
    form->PaintBoxMainPaint();
    figure->setSelected(nullptr);
  }
}

// Save onto a full disk: the error box gives the reason, the old file keeps its bytes, and the
// figure, its folder and the settings file stay as they were, still unsaved.
TEST_F(FileSafety, AFailedSaveKeepsTheFileTheFigureAndTheSettings) {
  const QString dir = fileLimitFolder(QStringLiteral("WindowSave"));
  const QString fig = dir + QStringLiteral("/figure.fig");
  const QString settings = dir + QStringLiteral("/plexa.ini");
  ASSERT_TRUE(QFile::copy(QStringLiteral(PLEXA_EXAMPLES "/plexa.ini"), settings));
  QFile::setPermissions(settings, QFile::ReadOwner | QFile::WriteOwner);
  writeFileBytes(fig, readFileBytes(QStringLiteral(PLEXA_EXAMPLES "/binary_eutectic.fig")));
  const QByteArray oldFig = readFileBytes(fig);
  const QString elsewhere = dir + QStringLiteral("/elsewhere.fig");

  EXPECT_WRITES_FAIL_UNDER_LIMIT(4096, [&] {
    readParameters({settings, fig});
    // The start has written the handle; nothing after it may touch the file.
    const QByteArray startSettings = readFileBytes(settings);
    const QString folder = form->getFigureDirectory();
    form->getFigure()->setTitle(QStringLiteral("changed"));
    // Save, then Save As under another name.
    form->FileSaveClick();
    const bool saveBox = msgs->count() == 1 && msgs->last().kind == TMsgKind::Error &&
                         msgs->last().text == QStringLiteral("Cannot write file \"%1\": File too large").arg(fig);
    saveAnswer = TFormTools::TSaveChoice{elsewhere, 1};
    form->FileSaveAsClick();
    const bool saveAsBox = msgs->count() == 2 && msgs->last().text ==
                                                     QStringLiteral("Cannot write file \"%1\": File too large").arg(elsewhere);
    bool kept = form->getFigure()->getName() == fig && form->statusText(3) == fig &&
                      form->getFigure()->getFileType() == 1 && form->getFigureDirectory() == folder &&
                      !form->getFigure()->isUntouched();
    // Closing still asks.
    msgs->queueAnswer(TMsgAnswer::Cancel);
    form->FileCloseClick();
    const bool asks = msgs->last().text.startsWith(QStringLiteral("Save current file?"));
    kept = kept && readFileBytes(settings) == startSettings;
    if (!(saveBox && saveAsBox && kept && asks))
      std::fprintf(stderr, "boxes: %s\nname %s, folder %s\n", qPrintable(msgs->texts().join(" | ")),
                   qPrintable(form->getFigure()->getName()), qPrintable(form->getFigureDirectory()));
    return saveBox && saveAsBox && kept && asks;
  }());
  EXPECT_EQ(readFileBytes(fig), oldFig);
  EXPECT_EQ(folderEntries(dir), (QStringList{"figure.fig", "plexa.ini"}));
}

// The handle written at the start onto a full disk: the box gives the reason and the settings
// file keeps every byte (it used to be emptied).
TEST_F(FileSafety, AFailedHandleWriteShowsWhyAndKeepsTheSettings) {
  const QString dir = fileLimitFolder(QStringLiteral("WindowHandle"));
  const QString settings = dir + QStringLiteral("/plexa.ini");
  // Larger than the limit, so that writing it whole cannot fit.
  writeFileBytes(settings, readFileBytes(QStringLiteral(PLEXA_EXAMPLES "/plexa.ini")) + "; " + QByteArray(5000, '-') + "\n");
  const QByteArray old = readFileBytes(settings);
  EXPECT_WRITES_FAIL_UNDER_LIMIT(4096, [&] {
    readParameters({settings});
    const QString wanted = QStringLiteral("Writing handle in initialization file : Cannot write file \"%1\": File too large")
                               .arg(settings);
    const bool ok = msgs->count() == 1 && msgs->last().kind == TMsgKind::Error && msgs->last().text == wanted;
    if (!ok) std::fprintf(stderr, "boxes: %s\n", qPrintable(msgs->texts().join(" | ")));
    return ok;
  }());
  EXPECT_EQ(readFileBytes(settings), old);
  EXPECT_EQ(folderEntries(dir), QStringList{"plexa.ini"});
}

// A settings file that is no file is read as defaults and never written.
TEST_F(FileSafety, ASettingsFileThatIsNoFileIsNeverWritten) {
  const QString folder = scratchPath("settings.ini");
  ASSERT_TRUE(QDir().mkpath(folder));
  readParameters({folder});
  EXPECT_TRUE(debug.containsText(QStringLiteral("Reading Initialization file (1) : Cannot open file \"%1\": not a regular file").arg(folder)));
  EXPECT_TRUE(msgs->contains(
      QStringLiteral("Writing handle in initialization file : Cannot open file \"%1\": not a regular file").arg(folder)));
  EXPECT_TRUE(QFileInfo(folder).isDir());
}

}  // namespace
