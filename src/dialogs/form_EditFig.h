#pragma once
// TFormEditFig: the FIG text editor. The open figure's FIG text in a plain-text control with the
// record codes coloured (Options > Highlight), two block marks, the import of another file at
// the caret and the reloading of a backup file.
//
// Close and Save closes with OK only when the whole text reads cleanly as the figure's own file
// (given by setFigure): otherwise one box lists the problems by line, the first bad line is
// selected and the editor stays open. The figure read is then handed to the caller
// (takeReading), which puts its content in place. A text left as it was shown is not read.

#include <QByteArray>
#include <QDialog>

#include <memory>

#include "document/FigTextReading.h"

class QPlainTextEdit;
class TFigHighlighter;

namespace Ui {
class TFormEditFig;
}

class TFormEditFig : public QDialog {
  Q_OBJECT

 public:
  explicit TFormEditFig(QWidget* parent = nullptr);
  ~TFormEditFig() override;

  void setFileName(const QString& name);
  const QString& getFileName() const { return fileName; }
  // Negative numbers are ignored.
  void setBackupNumber(int n);
  int getBackupNumber() const { return backupNumber; }
  int getBlockBegin() const { return blockBegin; }
  int getBlockEnd() const { return blockEnd; }

  // The file becomes the whole text (caret at the start, nothing selected). A file that cannot
  // be read is reported in an error box with the reason, and the text is left as it was.
  bool loadText(const QString& name);
  // The text, its lines joined by '\n'.
  QString text() const;
  bool isHighlight() const;

  // The figure the text stands for; without one Close and Save only saves and closes.
  void setFigure(const TGFigure* figure) { m_figure = figure; }
  // Whether the text differs from the one the editor showed first.
  bool isTextChanged() const;
  // After OK with a changed text: the figure it was read into and what reading said.
  std::unique_ptr<TFigTextReading> takeReading() { return std::move(m_reading); }

  // Close and Save is the only way to OK.
  void accept() override;

 public slots:
  // Writes the text to the file; false after an error box.
  bool FileSaveClick();
  void FileLoadBackUpClick();
  void FileCloseAndSaveClick();
  void FileCloseWithoutSavingClick();
  void EditCopyClick();
  void EditCutClick();
  void EditPasteClick();
  void EditDeleteClick();
  void BlockMarkBeginClick();
  void BlockMarkEndClick();
  void BlockImportClick();
  void OptionsHighlightClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool saveText(const QString& current);
  // The text of a file in the code page, with its line ends made '\n'; none after an error box.
  std::optional<QString> readFile(const QString& name);
  // Selects line n (from 1) without its line end and shows it.
  void selectLine(int n);
  static QByteArray digest(const QString& text);

  QString fileName;
  int backupNumber = 0;
  int blockBegin = 0;
  int blockEnd = 0;

  std::unique_ptr<Ui::TFormEditFig> ui;
  TFigHighlighter* m_highlighter = nullptr;
  const TGFigure* m_figure = nullptr;
  std::unique_ptr<TFigTextReading> m_reading;
  bool m_shown = false;
  QByteArray m_shownDigest;
};
