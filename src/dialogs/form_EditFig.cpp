/*
 * Edits a FIG file as plain text. The first showing loads the file and takes a digest of the text,
 * against which later changes are judged. Closing with OK first reads a changed text against the
 * figure, when there is one, then writes the file, and keeps the reading in m_reading only when
 * both succeed; a failure leaves the dialog open with the text intact. Menu, tool bar, buttons and
 * keys share one set of actions, and eventFilter sees that a key runs its action once.
 */
#include "dialogs/form_EditFig.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QSaveFile>
#include <QScreen>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>

#include "dialogs/FigHighlight.h"
#include "dialogs/Pickers.h"
#include "platform/CodePage.h"
#include "platform/Messages.h"
#include "ui_form_EditFig.h"

// Colours the record codes of each line as the line is shown or typed. It is attached to the
// text only while Highlight is checked: detaching gives every code its default look back.
class TFigHighlighter : public QSyntaxHighlighter {
 public:
  // The formats are built once, in the order of the table, because highlightBlock finds them by
  // row number. The parent is a plain owner here, so no text is coloured until attach is called.
  explicit TFigHighlighter(QObject* parent) : QSyntaxHighlighter(parent) {
    for (const TFigHighlightRow& row : figHighlightTable()) {
      QTextCharFormat format;
      format.setForeground(row.style.color);
      format.setFontWeight(row.style.bold ? QFont::Bold : QFont::Normal);
      format.setFontItalic(row.style.italic);
      m_formats.push_back(format);
    }
  }

  // A null text detaches the highlighter. Attaching the text it already has returns at once and
  // saves colouring the whole text again.
  void attach(QTextDocument* text) {
    if (document() == text) return;
    setDocument(text);
    // At once, not when the event loop next runs.
    if (text) rehighlight();
  }

 protected:
  void highlightBlock(const QString& text) override {
    for (const TFigHighlightRange& r : figHighlightRanges(text))
      setFormat(r.start, r.length, m_formats[std::size_t(r.row)]);
  }

 private:
  std::vector<QTextCharFormat> m_formats;
};

namespace {

const QString kImportTitle = QStringLiteral("Import File");
const QString kImportFilter = QStringLiteral("ORVEX Fig files (*.fig)|*.fig|Any files (*.*)|*.*");

// Redrawing of a widget held off while a long change is made, so that it shows in one step.
class TNoRedraw {
 public:
  // The former state is remembered rather than assumed, so a guard inside another does not switch
  // redrawing on too early. The widget must outlive the guard.
  explicit TNoRedraw(QWidget* w) : m_w(w), m_was(w->updatesEnabled()) { w->setUpdatesEnabled(false); }
  ~TNoRedraw() { m_w->setUpdatesEnabled(m_was); }
  TNoRedraw(const TNoRedraw&) = delete;
  TNoRedraw& operator=(const TNoRedraw&) = delete;

 private:
  QWidget* m_w;
  bool m_was;
};

}  // namespace

TFormEditFig::TFormEditFig(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormEditFig>()) {
  ui->setupUi(this);
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(17);
  ui->RichEditMain->setFont(font);
  // A tab is as wide as eight spaces of this fixed-width font.
  ui->RichEditMain->setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * 8);
  ui->RichEditMain->installEventFilter(this);
  ui->RichEditImport->setVisible(false);

  ui->FileSave->setIcon(QIcon::fromTheme(QStringLiteral("document-save")));
  ui->EditCopy->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
  ui->EditCut->setIcon(QIcon::fromTheme(QStringLiteral("edit-cut")));
  ui->EditPaste->setIcon(QIcon::fromTheme(QStringLiteral("edit-paste")));
  ui->EditDelete->setIcon(QIcon::fromTheme(QStringLiteral("edit-delete")));
  ui->BlockImport->setIcon(QIcon::fromTheme(QStringLiteral("document-import")));
  // The menu's entries act from anywhere in the window, the tool bar's too.
  addActions({ui->FileSave, ui->FileLoadBackUp, ui->FileCloseAndSave, ui->FileCloseWithoutSaving, ui->EditCopy,
              ui->EditCut, ui->EditPaste, ui->EditDelete, ui->BlockMarkBegin, ui->BlockMarkEnd, ui->BlockImport,
              ui->OptionsHighlight});

  const int widths[3] = {80, 120, 50};
  for (int i = 0; i < 3; ++i) {
    auto* panel = new QLabel(ui->StatusBarMain);
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
    panel->setFixedWidth(widths[i]);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    if (i == 0) {
      panel->setText(QStringLiteral("Kalvio"));
      panel->setAlignment(Qt::AlignCenter);
    }
    ui->StatusBarMain->addWidget(panel);
  }

  m_highlighter = new TFigHighlighter(this);

  connect(ui->FileSave, &QAction::triggered, this, &TFormEditFig::FileSaveClick);
  connect(ui->FileLoadBackUp, &QAction::triggered, this, &TFormEditFig::FileLoadBackUpClick);
  connect(ui->FileCloseAndSave, &QAction::triggered, this, &TFormEditFig::FileCloseAndSaveClick);
  connect(ui->FileCloseWithoutSaving, &QAction::triggered, this, &TFormEditFig::FileCloseWithoutSavingClick);
  connect(ui->EditCopy, &QAction::triggered, this, &TFormEditFig::EditCopyClick);
  connect(ui->EditCut, &QAction::triggered, this, &TFormEditFig::EditCutClick);
  connect(ui->EditPaste, &QAction::triggered, this, &TFormEditFig::EditPasteClick);
  connect(ui->EditDelete, &QAction::triggered, this, &TFormEditFig::EditDeleteClick);
  connect(ui->BlockMarkBegin, &QAction::triggered, this, &TFormEditFig::BlockMarkBeginClick);
  connect(ui->BlockMarkEnd, &QAction::triggered, this, &TFormEditFig::BlockMarkEndClick);
  connect(ui->BlockImport, &QAction::triggered, this, &TFormEditFig::BlockImportClick);
  connect(ui->OptionsHighlight, &QAction::triggered, this, &TFormEditFig::OptionsHighlightClick);
  // The buttons trigger the menu's actions instead of calling the methods, so both ways of closing
  // take one path.
  connect(ui->OKBtn, &QPushButton::clicked, ui->FileCloseAndSave, &QAction::trigger);
  connect(ui->CancelBtn, &QPushButton::clicked, ui->FileCloseWithoutSaving, &QAction::trigger);

  // Before the first showing the editor is empty, and this digest makes that count as unchanged.
  m_shownDigest = digest(QString());
}

TFormEditFig::~TFormEditFig() = default;

void TFormEditFig::setFileName(const QString& name) { fileName = name.trimmed(); }

// A negative number is ignored and the earlier one stays.
void TFormEditFig::setBackupNumber(int n) {
  if (n >= 0) backupNumber = n;
}

bool TFormEditFig::isHighlight() const { return ui->OptionsHighlight->isChecked(); }

QString TFormEditFig::text() const {
  // The raw text keeps what the plain text would change (a no-break space stays one); only the
  // separators of its lines become '\n'.
  QString raw = ui->RichEditMain->document()->toRawText();
  for (QChar& c : raw)
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = QLatin1Char('\n');
  return raw;
}

// Hashes the characters as they lie in memory, without a converted copy. Keeping 32 bytes is
// enough to notice a change and spares a second copy of a long text.
QByteArray TFormEditFig::digest(const QString& text) {
  return QCryptographicHash::hash(
      QByteArrayView(reinterpret_cast<const char*>(text.constData()), text.size() * qsizetype(sizeof(QChar))),
      QCryptographicHash::Sha256);
}

bool TFormEditFig::isTextChanged() const { return digest(text()) != m_shownDigest; }

// Gives the file's text with '\n' line ends, or nothing after showing the error. A missing file
// passes the first test and is reported by open, with the system's own reason.
std::optional<QString> TFormEditFig::readFile(const QString& name) {
  const QFileInfo info(name);
  // A device or a FIFO might never end.
  if (info.exists() && !info.isFile()) {
    showError(QStringLiteral("Cannot read file \"%1\": not a regular file").arg(name));
    return std::nullopt;
  }
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) {
    showError(QStringLiteral("Cannot read file \"%1\": %2").arg(name, file.errorString()));
    return std::nullopt;
  }
  const QByteArray bytes = file.readAll();
  // readAll returns whatever it got before a failure, so the error must be asked for separately;
  // otherwise a cut-off text would pass for the whole file.
  if (file.error() != QFileDevice::NoError) {
    showError(QStringLiteral("Cannot read file \"%1\": %2").arg(name, file.errorString()));
    return std::nullopt;
  }
  QString text = decodeCp1252(bytes);
  // CR LF and a lone CR become '\n' in one pass (replacing piece by piece moves the rest of a
  // long text at every line).
  QChar* out = text.data();
  // Reading and writing share one buffer. Each round reads at least one character and writes
  // exactly one, so the writing end never overtakes the reading end: the six characters a CR LF b
  // CR c become the five a LF b LF c.
  const QChar* in = out;
  const QChar* const end = in + text.size();
  while (in < end) {
    const QChar c = *in++;
    if (c == QLatin1Char('\r')) {
      *out++ = QLatin1Char('\n');
      if (in < end && *in == QLatin1Char('\n')) ++in;
    } else {
      *out++ = c;
    }
  }
  // Cuts off the tail left over from the dropped characters.
  text.truncate(out - text.constData());
  return text;
}

// A failed read leaves the present text alone. The digest is not renewed here, so a text loaded
// later is compared with the one first shown.
bool TFormEditFig::loadText(const QString& name) {
  const std::optional<QString> loaded = readFile(name);
  if (!loaded) return false;
  {
    TNoRedraw still(ui->RichEditMain);
    // Replaces the whole text and also clears the undo history.
    ui->RichEditMain->setPlainText(*loaded);
  }
  QTextCursor cursor = ui->RichEditMain->textCursor();
  cursor.movePosition(QTextCursor::Start);
  ui->RichEditMain->setTextCursor(cursor);
  return true;
}

void TFormEditFig::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The file is loaded at the first showing only; loading it again when the dialog reappears would
  // throw away the user's edits.
  if (m_shown) return;
  m_shown = true;
  if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  if (!fileName.isEmpty()) loadText(fileName);
  // Taken from the editor and not from the file, so that both sides of a later comparison have
  // gone through text(). It is taken after a failed load too.
  m_shownDigest = digest(text());
  ui->RichEditMain->setFocus(Qt::OtherFocusReason);
}

// Lines count from 1 and blocks from 0. A number outside the text, such as 0, moves nothing.
void TFormEditFig::selectLine(int n) {
  const QTextBlock block = ui->RichEditMain->document()->findBlockByNumber(n - 1);
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  ui->RichEditMain->setTextCursor(cursor);
  ui->RichEditMain->ensureCursorVisible();
  ui->RichEditMain->setFocus(Qt::OtherFocusReason);
}

// =============================================================================================
// File

bool TFormEditFig::FileSaveClick() { return saveText(text()); }

bool TFormEditFig::saveText(const QString& current) {
  // Written as "?", a character would be lost without a word.
  const std::vector<TFigReadProblem> lost = charactersProblems(current);
  if (!lost.empty()) {
    showError(QStringLiteral("These characters cannot be kept in a FIG file: ") + charactersOutsideCp1252(current) +
              QStringLiteral("\nline ") + QString::number(lost.front().line));
    // The first offending line is selected, and nothing has been written to the file yet.
    selectLine(lost.front().line);
    return false;
  }
  // QSaveFile writes to a temporary file and puts it in place of the old one at commit, so a
  // failure on the way leaves the old file whole.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) {
    showError(QStringLiteral("Cannot write file \"%1\": %2").arg(fileName, file.errorString()));
    return false;
  }
  const QByteArray bytes = figTextBytes(current);
  // A short write skips commit, and the unfinished file is then discarded.
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    showError(QStringLiteral("Cannot write file \"%1\": %2").arg(fileName, file.errorString()));
    return false;
  }
  return true;
}

// Number 3 loads backup3.FIG. The loaded text replaces the editor's but not fileName, so saving
// still writes to the file being edited.
void TFormEditFig::FileLoadBackUpClick() {
  // From the current directory, never the file being edited.
  loadText(QStringLiteral("backup") + QString::number(backupNumber) + QStringLiteral(".FIG"));
}

void TFormEditFig::FileCloseAndSaveClick() {
  const QString current = text();
  std::unique_ptr<TFigTextReading> reading;
  // Without a figure, or with the text as first shown, nothing is read and the file is simply
  // written.
  if (m_figure && digest(current) != m_shownDigest) {
    reading = std::make_unique<TFigTextReading>(readFigText(current, *m_figure));
    // A reading the user cancelled applies nothing; the editor stays with the text.
    if (reading->cancelled) return;
    if (!reading->isClean()) {
      showWarning(notChangedText(reading->problems));
      // A problem may carry no line; the first that has one is shown to the user.
      for (const TFigReadProblem& p : reading->problems)
        if (p.line > 0) {
          selectLine(p.line);
          break;
        }
      return;
    }
  }
  if (!saveText(current)) return;
  // Handed over after the file is written, so a failed save cannot leave a reading of text that is
  // not on disk. It is null when nothing was read.
  m_reading = std::move(reading);
  // The base class is named on purpose: the dialog's own accept leads back to this method and
  // would recurse without end.
  QDialog::accept();
}

// Enter and other standard ways of accepting the dialog come through here and so check and save as
// well.
void TFormEditFig::accept() { FileCloseAndSaveClick(); }

void TFormEditFig::FileCloseWithoutSavingClick() { reject(); }

// =============================================================================================
// Edit

void TFormEditFig::EditCopyClick() { ui->RichEditMain->copy(); }
void TFormEditFig::EditCutClick() { ui->RichEditMain->cut(); }
void TFormEditFig::EditPasteClick() { ui->RichEditMain->paste(); }

// Without a selection the character after the caret goes, as with the Delete key.
void TFormEditFig::EditDeleteClick() {
  QTextCursor cursor = ui->RichEditMain->textCursor();
  if (cursor.hasSelection()) cursor.removeSelectedText();
  else cursor.deleteChar();  // nothing at the very end
  cursor.clearSelection();
  ui->RichEditMain->setTextCursor(cursor);
}

// The mark is a plain position that does not move with later edits, unlike a text cursor.
void TFormEditFig::BlockMarkBeginClick() { blockBegin = ui->RichEditMain->textCursor().position(); }

void TFormEditFig::BlockMarkEndClick() {
  blockEnd = ui->RichEditMain->textCursor().position();
  // The text may have become shorter since the begin mark was set.
  const int last = ui->RichEditMain->document()->characterCount() - 1;
  // The character count includes the final paragraph end, so a text of 50 characters counts 51 and
  // its last position is 50; a begin mark left at 80 becomes 50. An empty text gives 0.
  const int begin = std::clamp(blockBegin, 0, last);
  QTextCursor cursor = ui->RichEditMain->textCursor();
  // The anchor goes to the end mark and the caret to the begin mark, so the caret stands at the
  // front of the block. An end mark at or before the begin mark selects nothing.
  if (begin < blockEnd) {
    cursor.setPosition(blockEnd);
    cursor.setPosition(begin, QTextCursor::KeepAnchor);
  } else {
    cursor.setPosition(begin);
  }
  ui->RichEditMain->setTextCursor(cursor);
}

void TFormEditFig::BlockImportClick() {
  // Emptied before the picker opens, so after a cancel the hidden control does not keep an earlier
  // import.
  ui->RichEditImport->clear();
  TOpenFileRequest request;
  request.title = kImportTitle;
  request.filter = kImportFilter;
  request.defaultExtension = QStringLiteral("*.fig");
  const std::optional<QString> chosen = pickers().pickOpenFile(this, request);
  if (!chosen) return;
  const std::optional<QString> imported = readFile(*chosen);
  if (!imported) return;
  ui->RichEditImport->setPlainText(*imported);
  // Inserted at the caret directly: the clipboard keeps what the user had there.
  QTextCursor cursor = ui->RichEditMain->textCursor();
  {
    TNoRedraw still(ui->RichEditMain);
    // A selection in the editor is replaced by the imported text; otherwise the text goes in at
    // the caret. The cursor ends up behind it.
    cursor.insertText(*imported);
  }
  cursor.clearSelection();
  ui->RichEditMain->setTextCursor(cursor);
}

// =============================================================================================
// Options

void TFormEditFig::OptionsHighlightClick() {
  {
    TNoRedraw still(ui->RichEditMain);
    // Colours are no part of what text() returns, so switching them does not make the text count
    // as changed.
    m_highlighter->attach(isHighlight() ? ui->RichEditMain->document() : nullptr);
  }
  QTextCursor cursor = ui->RichEditMain->textCursor();
  cursor.movePosition(QTextCursor::Start);
  ui->RichEditMain->setTextCursor(cursor);
}

// =============================================================================================
// Keys: the menu's keys act through the menu only, never through the text control as well.

bool TFormEditFig::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui->RichEditMain && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is removed so that a key there matches the same shortcut as its twin on the
    // main keyboard.
    const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    // These are the actions given to addActions in the constructor; one left out there would not
    // be caught here.
    for (QAction* action : actions()) {
      // Actions without a shortcut are passed over.
      if (action->shortcut().isEmpty() || action->shortcut() != pressed) continue;
      // Taken as the control's own, so that the window's shortcut does not fire as well; the
      // key press itself then runs the menu's command.
      event->accept();
      // One press arrives first as ShortcutOverride and then as KeyPress; acting on the second
      // alone runs the command once. Returning true for both keeps the editor's built-in handling,
      // such as its own paste, from running too.
      if (event->type() == QEvent::KeyPress) action->trigger();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
