// The file commands of the main window: New, Open, Superimpose, Close, Save, Save As, Save all
// types, Print, the recent files and Exit, with the pictures they write and the dialogs they
// run. FIG and PLO files are read and FIG files written by the figure itself; the pictures are
// the figure drawn again on another canvas (document/FigureExport.h).
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPrinter>

#include <algorithm>
#include <exception>
#include <iterator>

#include "app/Printing.h"
#include "app/form_Preview.h"
#include "app/tools.h"
#include "dialogs/form_BmpDlg.h"
#include "document/FigureExport.h"
#include "document/SuperimposeStep.h"
#include "platform/ExceptionText.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "results/form_RES.h"

namespace {

const QString kNoName = QStringLiteral("NO NAME");

// The open dialog's filters.
const QStringList kOpenFilters = {
    QStringLiteral("ORVEX figures (*.fig)"),
    QStringLiteral("STAVON result files (*.res)"),
    QStringLiteral("Ternary figure files (*.ter)"),
    QStringLiteral("MOLV figures (*.plo)"),
};

// The save dialog's filters. The index from 1 of the first four is the figure's file type; the
// pictures after them are written once and change nothing in the figure.
const QStringList kSaveFilters = {
    QStringLiteral("ORVEX figures (*.fig)"),
    QStringLiteral("Windows Bitmap (*.bmp)"),
    QStringLiteral("Windows Enhanced Metafile (*.emf)"),
    QStringLiteral("Windows Metafile (*.wmf)"),
    QStringLiteral("Portable Network Graphics (*.png)"),
    QStringLiteral("Scalable Vector Graphics (*.svg)"),
    QStringLiteral("Portable Document Format (*.pdf)"),
};
constexpr int kFigureFileTypes = 4;

// The extension of each filter; the FIG filter stands for every index it does not know.
QString filterExtension(int filterIndex) {
  static const char* const kExtensions[] = {".fig", ".bmp", ".emf", ".wmf", ".png", ".svg", ".pdf"};
  if (filterIndex < 1 || filterIndex > static_cast<int>(std::size(kExtensions))) return QStringLiteral(".fig");
  return QString::fromLatin1(kExtensions[filterIndex - 1]);
}

// Files named by the suite may carry either separator.
int lastSeparator(const QString& path) {
  return static_cast<int>(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))));
}

QString fileNamePart(const QString& path) { return path.mid(lastSeparator(path) + 1); }

// The folder of a file without its trailing separator; the root keeps its own.
QString directoryPart(const QString& path) {
  const int sep = lastSeparator(path);
  if (sep < 0) return QString();
  if (sep == 0 || (sep == 2 && path.at(1) == QLatin1Char(':'))) return path.left(sep + 1);
  return path.left(sep);
}

// The extension with its dot, taken from the file-name part: "plot.fig" -> ".fig", "plot." ->
// ".", "plot" -> "".
QString extensionOf(const QString& path) {
  const int sep = lastSeparator(path);
  const int dot = static_cast<int>(path.lastIndexOf(QLatin1Char('.')));
  return dot > sep ? path.mid(dot) : QString();
}

QString changeExtension(const QString& path, const QString& extension) {
  return path.left(path.size() - extensionOf(path).size()) + extension;
}

// Takes the first folder of a folder path out, in favour of "...": "/a/b/" -> "/.../b/",
// "/.../b/" -> "/.../", ".../" -> "".
void cutFirstDirectory(QString& dir, QChar sep) {
  if (dir == QString(sep)) {
    dir.clear();
    return;
  }
  const bool root = dir.startsWith(sep);
  if (root) dir.remove(0, 1);
  if (dir.startsWith(QLatin1Char('.'))) dir.remove(0, 4);
  const qsizetype p = dir.indexOf(sep);
  dir = p >= 0 ? QStringLiteral("...") + sep + dir.mid(p + 1) : QString();
  if (root) dir.prepend(sep);
}

}  // namespace

// =============================================================================================
// New, Open, Superimpose, Close

void TFormTools::FileNewClick() {
  if (figureOpen) {
    FileCloseClick();
    if (closeCancelled) return;
  }
  writeDebug(QStringLiteral("TFormTools.FileNewClick"));
  m_Figure->setVisible(true);
  m_Figure->setMother(this);
  TGFrame* frame = m_Figure->getFrame();
  frame->setLogoFile(bitmapDirectory + QStringLiteral("L_Blue.bmp"));
  frame->setLogo(QStringLiteral("User Bitmap"));
  frame->setShowDate(true);
  frame->setShowFilename(true);
  downX = downY = moveX = moveY = 0;
  crossX = crossY = drawnCrossX = drawnCrossY = 0;
  magnifierSetFigure();
  layoutFigure();
}

bool TFormTools::readFigureFile(const QString& fileName) {
  m_Figure->reset();
  m_Figure->setLogoFile(bitmapDirectory + QStringLiteral("L_Blue.bmp"));
  {
    TWorkScope work(*this);
    m_Figure->readFromFile(false, fileName);
  }
  if (!readRefused(fileName)) return true;
  showNoFigure();
  return false;
}

bool TFormTools::readRefused(const QString& fileName) const {
  // A cancelled reading keeps nothing half read.
  if (isCancelledText(m_Figure->getReadError())) return true;
  // A name with no file behind it opens as a new, empty figure of that name, which Save creates.
  return !m_Figure->getReadError().isEmpty() && QFileInfo::exists(fileName);
}

void TFormTools::showNoFigure() {
  m_Figure->reset();
  m_Figure->setMother(this);
  m_Figure->setVisible(false);
  setFigureOpen(false);
  placeSurface(0, 0, 0, 0);
  EditSelected->clear();
  setStatusText(3, QString());
  // The magnifier shows the closed figure no longer.
  magnifierSetFigure();
}

void TFormTools::FileOpenClick() {
  closeCancelled = false;
  if (figureOpen) {
    FileCloseClick();
    if (closeCancelled) return;
  }
  EditSelected->clear();
  const QStringList chosen = chooseOpenFiles(false);
  if (chosen.isEmpty() || chosen.first().trimmed().isEmpty()) return;
  QString file = chosen.first();
  QString kind = extensionOf(file).toUpper();

  if (kind == QLatin1String(".RES")) {
    addRecentFile(file);
    QString figureFile;
    if (runResultFile(file, figureFile)) {
      figureFile = figureFile.trimmed();
      if (!figureFile.isEmpty()) {
        file = figureFile;
        kind = extensionOf(file).toUpper();
      }
    } else if (!isCancelledText(m_formRES->loadError())) {
      // A reading the user cancelled says nothing.
      writeDebugColored(clRed, QStringLiteral("TFormTools.FileOpenClick : Unable to read input file correctly [RES file]"));
      showWarning(QStringLiteral("Unable to read input file correctly."));
    }
  }

  if (kind == QLatin1String(".FIG") || kind == QLatin1String(".PLO") || kind.isEmpty()) {
    setStatusText(3, file);
    // Only a file that could be read becomes a recent file.
    if (readFigureFile(file)) {
      addRecentFile(file);
      if (kind == QLatin1String(".FIG")) setEditMode(0);
      if (kind == QLatin1String(".PLO")) {
        // An imported plot shows its legend.
        ViewLegend->setEnabled(true);
        if (!ViewLegend->isChecked()) {
          ViewLegend->setChecked(true);
          ViewLegendClick();
        }
      }
      rebuildCurrentTheme();
      m_Figure->setMother(this);
      magnifierSetFigure();
    }
  }
  m_Figure->setBigSymbols(ViewBigSymbols->isChecked());
  layoutFigure();
}

void TFormTools::FileSuperimposeClick() {
  const QStringList files = chooseOpenFiles(true);
  if (files.isEmpty()) return;
  writeDebug(QStringLiteral("TFormTools.FileSuperimposeClick"));
  // One step takes back every file of the command.
  auto step = std::make_unique<TSuperimposeStep>(QStringLiteral("Superimpose"), *m_Figure);
  for (QString file : files) {
    QString kind = file.size() < 4 ? QString() : extensionOf(file).toUpper();
    if (kind == QLatin1String(".RES")) {
      // A result file that cannot be read adds nothing, silently.
      QString figureFile;
      if (runResultFile(file, figureFile) && !figureFile.trimmed().isEmpty()) {
        file = figureFile.trimmed();
        kind = extensionOf(file).toUpper();
      } else if (isCancelledText(m_formRES->loadError())) {
        break;
      }
    }
    bool cancelled = false;
    if (kind == QLatin1String(".FIG") || kind == QLatin1String(".PLO") || kind == QLatin1String(".TER") ||
        kind == QLatin1String(".RCP")) {
      TWorkScope work(*this);
      m_Figure->readFromFile(true, file);
      // The figure is as before this file (the reader took it back); the files already
      // superimposed stay, the rest are not read.
      cancelled = isCancelledText(m_Figure->getReadError());
    }
    rebuildCurrentTheme();
    magnifierSetFigure();
    m_Figure->setBigSymbols(ViewBigSymbols->isChecked());
    if (cancelled) break;
  }
  if (step->finish(*m_Figure)) m_Figure->getHistory().record(std::move(step));
  updateMenus();
  layoutFigure();
}

void TFormTools::FileCloseClick() {
  closeCancelled = false;
  writeDebug(QStringLiteral("TFormTools.fileCloseClick"));
  if (figureOpen && !m_Figure->isUntouched()) {
    const TMsgAnswer answer =
        messageBoxes().show(TMsgKind::Information,
                            QStringLiteral("Save current file?  (") + m_Figure->getName() + QLatin1Char(')'),
                            TMsgButtons::YesNoCancel);
    if (answer == TMsgAnswer::Cancel) {
      closeCancelled = true;
      return;
    }
    if (answer == TMsgAnswer::Yes) {
      // The user asked to keep the figure: unless it was saved under its (new) name, closing
      // would throw it away, so the close stops as if Cancel had been chosen. A picture
      // exported as PNG, SVG or PDF cannot be read back and does not count as saving.
      if (saveAs() != TSaveOutcome::Saved) {
        closeCancelled = true;
        return;
      }
      addRecentFile(m_Figure->getName());
    }
  }
  showNoFigure();
}

// A result file goes to the post-processor: setFilename, loadFile, shown modally, then
// getFilename names the file to open next (empty after "&Close"). Why a file could not be read
// goes to the debug window; the callers report the failure.
bool TFormTools::runResultFile(const QString& fileName, QString& figureFile) {
  figureFile.clear();
  m_formRES->setFilename(fileName);
  bool loaded = false;
  {
    TWorkScope work(*this);
    loaded = m_formRES->loadFile();
  }
  if (!loaded) {
    writeDebugColored(clRed, QStringLiteral("TFormTools.runResultFile : ") + fileName + QStringLiteral(" : ") +
                                 m_formRES->loadError());
    return false;
  }
  if (m_runResultWindow)
    m_runResultWindow(*m_formRES);
  else
    m_formRES->exec();
  figureFile = m_formRES->getFilename();
  return true;
}

// =============================================================================================
// Save, Save As, Save all types

// A figure without a file yet (right after New the status bar shows no file name) is saved
// through Save As, so that Save never quietly writes nothing.
void TFormTools::FileSaveClick() {
  if (statusText(3).trimmed().isEmpty() && m_Figure->getFileType() == 1) {
    saveAs();
    return;
  }
  saveCurrent();
}

void TFormTools::FileSaveAsClick() { saveAs(); }

// The entry is checkable: choosing it has flipped its mark already, and Save reads the mark.
// The settings reader sets the mark and calls this as for every option.
void TFormTools::FileSaveAllTypesClick() {}

TFormTools::TSaveOutcome TFormTools::saveAs() {
  writeDebug(QStringLiteral("TFormTools.FileSaveAsClick"));
  QString proposed = fileNamePart(m_Figure->getName());
  // Beside the figure's own file when it has one, else in the figure directory.
  const QFileInfo own(m_Figure->getName());
  const QString directory = own.isFile() ? own.absolutePath() : figureDirectory;
  for (;;) {
    const std::optional<TSaveChoice> choice = chooseSaveFile(directory, proposed, m_saveFilterIndex);
    if (!choice || choice->fileName.trimmed().isEmpty()) return TSaveOutcome::NotSaved;
    const int index = choice->filterIndex;
    if (index >= 1 && index <= kSaveFilters.size()) m_saveFilterIndex = index;

    QString name = choice->fileName;
    const QString extension = extensionOf(name);
    if (extension.isEmpty()) name += filterExtension(index);
    else if (extension == QLatin1String(".")) name += filterExtension(index).mid(1);
    name = name.trimmed();

    // Asked for the file that is really written, the extension added.
    if (QFileInfo::exists(name) && !confirmReplace(fileNamePart(name))) {
      proposed = fileNamePart(name);
      continue;
    }

    if (index > kFigureFileTypes && index <= kSaveFilters.size())
      return exportPicture(name) ? TSaveOutcome::Exported : TSaveOutcome::NotSaved;

    const QString previousName = m_Figure->getName();
    const int previousType = m_Figure->getFileType();
    const QString previousPanel = statusText(3);
    m_Figure->setName(name);
    m_Figure->setFileType(index >= 1 && index <= kFigureFileTypes ? index : 1);
    setStatusText(3, m_Figure->getName());
    const bool saved = saveCurrent();
    // A single file that could not be written leaves the figure as it was: its name still
    // names the file it came from, not one that does not exist.
    if (!saved && !FileSaveAllTypes->isChecked()) {
      m_Figure->setName(previousName);
      m_Figure->setFileType(previousType);
      setStatusText(3, previousPanel);
    }
    updateMenus();
    return saved ? TSaveOutcome::Saved : TSaveOutcome::NotSaved;
  }
}

bool TFormTools::saveCurrent() {
  const QString name = m_Figure->getName();
  if (name.isEmpty() || name == kNoName) return false;
  m_writeCancelled = false;

  if (!FileSaveAllTypes->isChecked()) {
    try {
      // A FIG file goes under the name shown in the status bar.
      const bool written = writeByFileType(m_Figure->getFileType(), statusText(3));
      // Only a file that was written is where the user works now.
      if (written) {
        figureDirectory = directoryPart(m_Figure->getName());
        if (!settingsFile.trimmed().isEmpty()) writeIniFile();
      }
      return written;
    } catch (const std::exception& e) {
      showError(exceptionText(e));
      return false;
    }
  }

  // Every type under the same name; the figure keeps the name and type it had.
  const int type = m_Figure->getFileType();
  const QString base = changeExtension(name, QString());
  bool all = true;
  for (int t = 1; t <= kFigureFileTypes; ++t) {
    m_Figure->setName(base + filterExtension(t));
    m_Figure->setFileType(t);
    try {
      if (!writeByFileType(t, base + filterExtension(1))) all = false;
    } catch (const std::exception& e) {
      showError(exceptionText(e));
      all = false;
    }
    // A Cancel stops the whole command: the types after it are not written either.
    if (m_writeCancelled) break;
  }
  m_Figure->setFileType(type);
  m_Figure->setName(name);
  return all;
}

bool TFormTools::writeByFileType(int type, const QString& figFileName) {
  switch (type) {
    case 1: {
      TWorkScope work(*this);
      QString error;
      if (m_Figure->saveToFigFile(figFileName, &error)) return true;
      noteWriteFailure(error);
      return false;
    }
    case 2: return saveToBitmap();
    case 3:
    case 4: return saveToMetafile(type);
    default: showWarning(QStringLiteral("Save File : invalid file format.  File not stored.")); return false;
  }
}

bool TFormTools::exportPicture(const QString& fileName) {
  QString error;
  bool written = false;
  {
    TWorkScope work(*this);
    written = saveFigureToPicture(*m_Figure, fileName, 1, &error, ViewSmooth->isChecked());
  }
  if (!written) noteWriteFailure(error);
  layoutFigure();
  return written;
}

void TFormTools::noteWriteFailure(const QString& error) {
  // A Cancel leaves the old file whole and says nothing; the command stops.
  if (isCancelledText(error)) m_writeCancelled = true;
  else if (!error.isEmpty()) showError(error);
}

// =============================================================================================
// Pictures

bool TFormTools::saveToBitmap() {
  TBitmapRequest request;
  bool written = false;
  if (chooseBitmap(request)) {
    request.smooth = ViewSmooth->isChecked();
    QString error;
    {
      TWorkScope work(*this);
      written = saveFigureToBitmap(*m_Figure, m_Figure->getName(), request, &error);
    }
    if (!written) noteWriteFailure(error);
  }
  // The screen's zoom and frame rectangle come back.
  layoutFigure();
  return written;
}

bool TFormTools::saveToMetafile(int type) {
  writeDebug(QStringLiteral("TFormTools.saveToMetafile"));
  QString error;
  bool written = false;
  {
    TWorkScope work(*this);
    written = saveFigureToMetafile(*m_Figure, m_Figure->getName(), type, &error);
  }
  if (!written) noteWriteFailure(error);
  layoutFigure();
  return written;
}

// =============================================================================================
// Printing

void TFormTools::FilePrintClick() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  if (!choosePrinter(printer)) return;
  writeDebug(QStringLiteral("TFormTools.FilePrintClick"));
  QString error;
  bool printed = false;
  {
    TWorkScope work(*this);
    printed = printFigure(*m_Figure, printer, &error);
  }
  // A Cancel prints nothing and says nothing.
  if (!printed && !isCancelledText(error)) showError(QStringLiteral("Printer Error : ") + error);
  m_Figure->setZoom(1);
  layoutFigure();
}

// =============================================================================================
// Recent files

void TFormTools::addRecentFile(const QString& fileName) {
  const QString name = fileName.trimmed();
  if (name.isEmpty()) return;
  // Exactly the same text: two paths that differ in case are two entries.
  if (std::find(recentFiles.begin(), recentFiles.end(), name) == recentFiles.end()) {
    for (int i = 3; i > 0; --i) recentFiles[i] = recentFiles[i - 1];
    recentFiles[0] = name;
  }
  refreshRecentMenu();
}

void TFormTools::refreshRecentMenu() {
  const QFontMetrics metrics(font());
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    const QString& path = recentFiles[i];
    PrevFiles[i]->setVisible(!path.isEmpty());
    if (path.isEmpty()) continue;
    any = true;
    QString shown = shortenPath(path, metrics, 200);
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    PrevFiles[i]->setText(shown);
    PrevFiles[i]->setStatusTip(path);
  }
  N6->setVisible(any);
}

QString TFormTools::shortenPath(const QString& path, const QFontMetrics& metrics, int maxWidth) {
  if (metrics.horizontalAdvance(path) <= maxWidth) return path;
  const int sep = lastSeparator(path);
  QString result = path;
  if (sep >= 0) {
    const QChar separator = path.at(sep);
    const QString name = path.mid(sep + 1);
    QString dir = path.left(sep + 1);
    QString drive;
    if (dir.size() >= 2 && dir.at(1) == QLatin1Char(':')) {
      drive = dir.left(2);
      dir.remove(0, 2);
    }
    const QString rootDots = QString(separator) + QStringLiteral("...") + separator;
    while ((!dir.isEmpty() || !drive.isEmpty()) && metrics.horizontalAdvance(result) > maxWidth) {
      if (dir == rootDots) {
        drive.clear();
        dir = QStringLiteral("...") + separator;
      } else if (dir.isEmpty()) {
        drive.clear();
      } else {
        cutFirstDirectory(dir, separator);
      }
      result = drive + dir + name;
    }
  }
  // A file name too long by itself loses its middle.
  if (metrics.horizontalAdvance(result) > maxWidth) result = metrics.elidedText(result, Qt::ElideMiddle, maxWidth);
  return result;
}

void TFormTools::PrevFile1Click() {
  int index = 0;
  if (const QObject* entry = sender()) {
    const QString name = entry->objectName();
    if (name.startsWith(QLatin1String("PrevFile"))) index = name.mid(8).toInt() - 1;
  }
  openRecentFile(index);
}

void TFormTools::openRecentFile(int index) {
  // The path is taken before the close: a Save As in the close puts its file on top of the
  // list, which would otherwise make this entry name another file.
  QString path = index >= 0 && index < 4 ? recentFiles[index] : QString();
  if (figureOpen) {
    FileCloseClick();
    if (closeCancelled) return;
  }
  if (path.isEmpty()) return;
  QString kind = path.right(3).toUpper();
  if (kind == QLatin1String("RES")) {
    QString figureFile;
    if (runResultFile(path, figureFile)) {
      figureFile = figureFile.trimmed();
      if (!figureFile.isEmpty()) {
        path = figureFile;
        kind = path.right(3).toUpper();
      }
    } else if (!isCancelledText(m_formRES->loadError())) {
      showWarning(QStringLiteral("Unable to read input file correctly."));
    }
  }
  if (kind == QLatin1String("FIG") || kind == QLatin1String("PLO")) {
    setStatusText(3, path);
    if (readFigureFile(path)) {
      rebuildCurrentTheme();
      m_Figure->setMother(this);
      magnifierSetFigure();
    }
  }
  m_Figure->setBigSymbols(ViewBigSymbols->isChecked());
  layoutFigure();
}

// =============================================================================================
// Exit and the end of the window

void TFormTools::FileExitClick() {
  if (figureOpen) {
    FileCloseClick();
    if (closeCancelled) return;
  }
  close();
}

// Closing the window (its close box, or quitting) asks about a figure that holds objects as
// File > Close does, instead of dropping it; Cancel keeps the window open.
void TFormTools::closeEvent(QCloseEvent* event) {
  // A start without settings ends at once: nothing is asked and nothing written.
  if (m_startAborted) {
    event->accept();
    return;
  }
  if (figureOpen && !m_Figure->isUntouched()) {
    FileCloseClick();
    if (closeCancelled) {
      event->ignore();
      return;
    }
  }
  if (!settingsFile.trimmed().isEmpty()) writeIniFile();
  event->accept();
}

// =============================================================================================
// The dialogs

QStringList TFormTools::chooseOpenFiles(bool multiple) {
  if (m_chooseOpenFiles) return m_chooseOpenFiles(multiple);
  QFileDialog dialog(this, QStringLiteral("Open File"));
  dialog.setObjectName(QStringLiteral("OpenDialogMain"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  dialog.setNameFilters(kOpenFilters);
  dialog.setDefaultSuffix(QStringLiteral("fig"));
  dialog.setDirectory(QDir::currentPath());
  dialog.selectFile(QString());
  // Queued, so that the dialog's selection has followed the current file.
  connect(&dialog, &QFileDialog::currentChanged, this, &TFormTools::OpenDialogMainSelectionChange,
          Qt::QueuedConnection);
  m_openDialog = &dialog;
  const bool accepted = dialog.exec() == QDialog::Accepted;
  OpenDialogMainClose();
  m_openDialog = nullptr;
  return accepted ? dialog.selectedFiles() : QStringList();
}

std::optional<TFormTools::TSaveChoice> TFormTools::chooseSaveFile(const QString& directory, const QString& name,
                                                                  int filterIndex) {
  if (m_chooseSaveFile) return m_chooseSaveFile(directory, name, filterIndex);
  QFileDialog dialog(this, QStringLiteral("Save File"));
  dialog.setObjectName(QStringLiteral("SaveDialogMain"));
  // The replace question comes after the extension is added, for the file really written.
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(kSaveFilters);
  dialog.selectNameFilter(kSaveFilters.value(filterIndex - 1, kSaveFilters.first()));
  dialog.setDirectory(!directory.isEmpty() && QFileInfo(directory).isDir() ? directory : QDir::currentPath());
  dialog.selectFile(name);
  dialog.setSizeGripEnabled(true);
  connect(&dialog, &QFileDialog::filterSelected, this, &TFormTools::SaveDialogMainTypeChange);
  m_saveDialog = &dialog;
  const bool accepted = dialog.exec() == QDialog::Accepted;
  m_saveDialog = nullptr;
  const QStringList files = dialog.selectedFiles();
  if (!accepted || files.isEmpty()) return std::nullopt;
  TSaveChoice choice;
  choice.fileName = files.first();
  choice.filterIndex = static_cast<int>(kSaveFilters.indexOf(dialog.selectedNameFilter())) + 1;
  if (choice.filterIndex < 1) choice.filterIndex = 1;
  return choice;
}

bool TFormTools::chooseBitmap(TBitmapRequest& request) {
  if (m_chooseBitmap) return m_chooseBitmap(*m_Figure->getFrame(), request);
  TOKBottomDlgBitmap dialog(this);
  dialog.load(m_Figure->getFrame());
  if (dialog.exec() != QDialog::Accepted) return false;
  request = dialog.apply();
  return true;
}

bool TFormTools::choosePrinter(QPrinter& printer) {
  if (m_choosePrinter) return m_choosePrinter(printer);
  return runPrintDialog(printer, this);
}

QString TFormTools::extensionForFilter(const QString& fileName, int filterIndex) {
  return changeExtension(fileName, filterExtension(filterIndex));
}

void TFormTools::SaveDialogMainTypeChange() {
  if (!m_saveDialog) return;
  const int index = static_cast<int>(kSaveFilters.indexOf(m_saveDialog->selectedNameFilter())) + 1;
  auto* edit = m_saveDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  const QString current = edit ? edit->text() : fileNamePart(m_saveDialog->selectedFiles().value(0));
  // Nothing typed stays nothing: an extension alone is no name.
  if (current.trimmed().isEmpty()) return;
  const QString swapped = fileNamePart(extensionForFilter(current, index));
  if (edit) edit->setText(swapped);
  else m_saveDialog->selectFile(swapped);
}

void TFormTools::OpenDialogMainSelectionChange() {
  if (!m_openDialog) return;
  const QStringList files = m_openDialog->selectedFiles();
  const QString file = files.isEmpty() ? QString() : files.last();
  if (file.contains(QLatin1Char('*')) || file.contains(QLatin1Char('?'))) return;
  showPreview(file);
}

void TFormTools::OpenDialogMainClose() { hidePreview(); }

TFormTools::TPreviewKind TFormTools::previewKindOf(const QString& fileName) {
  const QString name = fileName.trimmed();
  if (!QFileInfo(name).isFile()) return TPreviewKind::None;
  const QString kind = extensionOf(name).toUpper();
  if (kind == QLatin1String(".EMF") || kind == QLatin1String(".WMF")) return TPreviewKind::Picture;
  if (kind == QLatin1String(".FIG") || kind == QLatin1String(".PLO")) return TPreviewKind::Figure;
  return TPreviewKind::None;
}

// None shows "No Preview" and hides the picture and the drawing surface, the window staying as it
// was; a picture (EMF, WMF) is converted and shown when it comes; a figure is read and drawn.
void TFormTools::showPreview(const QString& fileName) {
  if (!m_formPreview) return;
  const QString name = fileName.trimmed();
  switch (previewKindOf(name)) {
    case TPreviewKind::None:
      m_formPreview->showNothing();
      return;
    case TPreviewKind::Picture:
      m_formPreview->showPicture(name);
      break;
    case TPreviewKind::Figure:
      m_formPreview->showFile(name);
      break;
  }
  m_formPreview->show();
}

void TFormTools::hidePreview() {
  if (m_formPreview) m_formPreview->hide();
}
