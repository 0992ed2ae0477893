/*
 * Edits a label as one line of formatted text in which raised and lowered parts stand between
 * coloured braces, which are characters of the document tagged as markers. setLabel writes the
 * label out through GLabel_to_RichEdit; RichEdit_to_GLabel reads it back, one piece a character,
 * when a level changes, a symbol is added or an edited line is accepted. Keys, pastes and input
 * method commits go through handlers that protect the markers. Positions in the line double as
 * indices into lineChars, so the document must stay one block. m_loading marks the form's own
 * updates, and m_edited decides which label OK hands back.
 */
#include "dialogs/form_SuperLabel.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

#include "dialogs/ColorPanel.h"
#include "dialogs/Pickers.h"
#include "dialogs/SizeEdit.h"
#include "objects/GFont.h"
#include "platform/Canvas.h"
#include "ui_form_SuperLabel.h"

namespace {

// A closing brace raises what follows by one level and an opening brace lowers it, so each also
// ends what the other began: "x}2{" shows a raised 2, "H{2}O" a lowered one.
const QChar kUp = QLatin1Char('}');
const QChar kDown = QLatin1Char('{');
constexpr TColor kYellow = 0x00FFFF;
constexpr int kSizeMin = 8;
constexpr int kSizeMax = 100;

const QString kPartlyProtected = QStringLiteral("Note : Part of the selection is write protected");
const QString kWhollyProtected = QStringLiteral("Note : The selection is write protected");
const QString kSingleLine = QStringLiteral("Note : Only single line label are permitted");

// Any of these would start a second line in the document. The block boundary is a position that
// lineChars does not return, so its indices would no longer match the document.
bool isLineBreak(QChar c) {
  return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(QChar::LineSeparator) ||
         c == QChar(QChar::ParagraphSeparator);
}

// The formats made here set a list of families; the font's own family is only the fallback for a
// format without one.
QString familyOf(const QTextCharFormat& f) {
  const QStringList families = f.fontFamilies().toStringList();
  if (!families.isEmpty() && !families.first().isEmpty()) return families.first();
  return f.font().family();
}

// Bold is a matter of weight: everything from QFont::Bold up counts, while a demi-bold character
// reads as not bold.
int stylesOf(const QTextCharFormat& f) {
  return (f.fontWeight() >= QFont::Bold ? fsBold : 0) | (f.fontItalic() ? fsItalic : 0) |
         (f.fontUnderline() ? fsUnderline : 0) | (f.fontStrikeOut() ? fsStrikeout : 0);
}

}  // namespace

// =============================================================================================
// The line

TRichLine::TRichLine(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  // No undo history is kept, and handleKey swallows the undo and redo keys as well.
  setUndoRedoEnabled(false);
  setTabChangesFocus(true);
  setLineWrapMode(QTextEdit::NoWrap);
  setWordWrapMode(QTextOption::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setContextMenuPolicy(Qt::NoContextMenu);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Three text lines high, but never under 56 pixels, plus the frame: a font height of 16 gives 48
// and so 56, a height of 20 gives 60. The spare room leaves space for large characters and the
// horizontal scroll bar.
QSize TRichLine::sizeHint() const {
  const int line = std::max(QFontMetrics(font()).height() * 3, 56);
  return {400, line + 2 * frameWidth()};
}

QSize TRichLine::minimumSizeHint() const { return {120, sizeHint().height()}; }

// The handler has the first say; a true answer means the key is dealt with and QTextEdit must not
// see it.
void TRichLine::keyPressEvent(QKeyEvent* event) {
  if (keyHandler && keyHandler(event)) return;
  QTextEdit::keyPressEvent(event);
}

// Committed text takes the same way as typed text, so braces in it become markers and line breaks
// are dropped. Events that carry only text still being composed go on to QTextEdit.
void TRichLine::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty() && insertHandler) {
    insertHandler(event->commitString());
    event->accept();
    return;
  }
  QTextEdit::inputMethodEvent(event);
}

bool TRichLine::canInsertFromMimeData(const QMimeData* source) const { return source && source->hasText(); }

// Pasted and dropped content is reduced to its plain text and handed on like typing; formats from
// the clipboard never reach the document. Without a handler nothing is inserted.
void TRichLine::insertFromMimeData(const QMimeData* source) {
  if (source && source->hasText() && insertHandler) insertHandler(source->text());
}

// =============================================================================================
// The form

TFormSuperLabel::TFormSuperLabel(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormSuperLabel>()) {
  ui->setupUi(this);
  // The empty entry must stay at index 0: showSelectionLook selects it when the selected text has
  // several fonts or none.
  ui->ComboBoxFontName->addItem(QString());
  ui->ComboBoxFontName->addItems(fontNameList());
  ui->EditSize->setArrowRange(kSizeMin, kSizeMax);
  ui->EditSize->setNumberText(QStringLiteral("10"));
  ui->MemoTrace->setMaximumBlockCount(500);

  TRichLine* line = ui->RichEditLabel;
  line->keyHandler = [this](QKeyEvent* e) { return handleKey(e); };
  line->insertHandler = [this](const QString& text) { insertTyped(text); };
  // Both signals are needed, since moving the caret without a selection changes no selection. One
  // move may raise both, which merely refreshes the tools twice.
  connect(line, &QTextEdit::selectionChanged, this, [this] { selectionChanged(); });
  connect(line, &QTextEdit::cursorPositionChanged, this, [this] { selectionChanged(); });
  // Catches every change to the text, typing and deleting included, except while
  // GLabel_to_RichEdit fills the line itself.
  connect(line->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
    if (!m_loading && (removed || added)) m_edited = true;
  });

  connect(ui->ComboBoxFontName, &QComboBox::activated, this, [this](int i) { fontNameChosen(i); });
  connect(ui->EditSize, &TSizeEdit::edited, this, [this] { sizeEdited(); });
  // While typing, the field may show a number other than the size applied; leaving it puts the
  // real size back. After a typed 5 the text is at 8, and the field then changes to 8.
  connect(ui->EditSize, &QAbstractSpinBox::editingFinished, this, [this] { showSelectionLook(); });
  connect(ui->PanelColor, &TColorPanel::clicked, this, [this] { colorClicked(); });
  connect(ui->ButtonBold, &QToolButton::clicked, this, [this](bool on) { styleClicked(fsBold, on); });
  connect(ui->ButtonItalic, &QToolButton::clicked, this, [this](bool on) { styleClicked(fsItalic, on); });
  connect(ui->ButtonUnderline, &QToolButton::clicked, this, [this](bool on) { styleClicked(fsUnderline, on); });
  connect(ui->ButtonStrikeout, &QToolButton::clicked, this, [this](bool on) { styleClicked(fsStrikeout, on); });
  connect(ui->ButtonSuperscript, &QToolButton::clicked, this, [this] { levelClicked(true); });
  connect(ui->ButtonSubscript, &QToolButton::clicked, this, [this] { levelClicked(false); });
  connect(ui->ButtonAddSymbol, &QToolButton::clicked, this, [this] { addSymbolClicked(); });
  connect(ui->ButtonReset, &QPushButton::clicked, this, [this] { resetClicked(); });
  connect(ui->ButtonClear, &QPushButton::clicked, this, [this] { clearClicked(); });
  connect(ui->ButtonDebug, &QPushButton::clicked, this, [this] { debugClicked(); });
  connect(ui->OKBtn, &QPushButton::clicked, this, &TFormSuperLabel::accept);
  connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  line->setFocus(Qt::OtherFocusReason);
}

TFormSuperLabel::~TFormSuperLabel() = default;

void TFormSuperLabel::trace(const QString& step) { ui->MemoTrace->appendPlainText(step); }

// Keeps three copies: m_given stays untouched for Reset and for an OK without edits, m_working is
// rebuilt from the line, and m_result holds the given label until accept replaces it. A null label
// leaves the form as it is.
void TFormSuperLabel::setLabel(const TGLabel* label) {
  if (!label) return;
  m_given.assign(label);
  m_working.assign(label);
  m_result.assign(label);
  GLabel_to_RichEdit(m_given);
  // Cleared last, so that a label set on a form already in use starts as unedited.
  m_edited = false;
}

// ---------------------------------------------------------------------------------------------
// Formats

QTextCharFormat TFormSuperLabel::pieceFormat(const TGTPos& piece, const TGLabel& label) const {
  // A plain label's pieces carry nothing of their own: they show in the label's font.
  const bool rich = label.isRich();
  const QString name = rich ? piece.fontName : label.getFontName();
  int size = rich ? piece.fontSize : label.getFontSize();
  // A piece with a size of 0 or less takes the label's size.
  if (size <= 0) size = label.getFontSize();
  const TColor color = rich ? piece.color : label.getColor();
  const int styles = rich ? piece.getStyles() : label.getStyles();
  QTextCharFormat f;
  f.setFontFamilies(QStringList{name});
  f.setFontPointSize(size);
  f.setFontWeight((styles & fsBold) ? QFont::Bold : QFont::Normal);
  f.setFontItalic(styles & fsItalic);
  f.setFontUnderline(styles & fsUnderline);
  f.setFontStrikeOut(styles & fsStrikeout);
  f.setForeground(QBrush(toQColor(color)));
  return f;
}

// The property, not the brace character or the colour, is what makes a character a marker; every
// check in the form goes by it.
QTextCharFormat TFormSuperLabel::markerFormat(bool first, bool doubled) const {
  QTextCharFormat f;
  f.setFontFamilies(QStringList{QStringLiteral("Arial")});
  f.setFontPointSize(m_markerSize);
  f.setFontWeight(QFont::Bold);
  f.setFontItalic(false);
  f.setFontUnderline(false);
  f.setFontStrikeOut(false);
  // A double brace is yellow, then red.
  f.setForeground(QBrush(toQColor(doubled && first ? kYellow : clRed)));
  f.setProperty(kMarkerProperty, true);
  return f;
}

// A cursor's charFormat describes the character before it, so the look of the character at a
// position is read with the cursor one further on: for character 0 the cursor stands at 1.
QTextCharFormat TFormSuperLabel::formatAt(int position) const {
  QTextCursor c(ui->RichEditLabel->document());
  c.setPosition(position + 1);
  return c.charFormat();
}

bool TFormSuperLabel::isMarkerAt(int position) const {
  // characterCount includes the paragraph end that a document always has; it is no character of
  // the label. An empty line has a count of 1 and so an end of 0.
  const int end = ui->RichEditLabel->document()->characterCount() - 1;
  if (position < 0 || position >= end) return false;
  return formatAt(position).boolProperty(kMarkerProperty);
}

// The look for text entered at a position, never that of a marker: the character before it, else
// the one after it, else the nearest text to the left, then to the right. In "x}{y" with the caret
// between the braces both neighbours are markers, so the search goes left and takes the look of x.
QTextCharFormat TFormSuperLabel::typingFormat(int position) const {
  const int end = ui->RichEditLabel->document()->characterCount() - 1;
  auto plain = [](QTextCharFormat f) {
    // Without this the format could carry the marker tag into typed text, which would then be left
    // out of the label.
    f.clearProperty(kMarkerProperty);
    return f;
  };
  if (position > 0 && !isMarkerAt(position - 1)) return plain(formatAt(position - 1));
  if (position < end && !isMarkerAt(position)) return plain(formatAt(position));
  for (int p = position - 1; p >= 0; --p)
    if (!isMarkerAt(p)) return plain(formatAt(p));
  for (int p = position; p < end; ++p)
    if (!isMarkerAt(p)) return plain(formatAt(p));
  // Nothing to follow: the label's own font.
  TGLabel own;
  own.assignFont(&m_given);
  return pieceFormat(TGTPos(), own);
}

// Counts tagged braces only; a brace that came in as ordinary label text is not a marker and does
// not enter the balance.
int TFormSuperLabel::markerCount(int from, int to, QChar brace) const {
  const QString text = ui->RichEditLabel->toPlainText();
  int n = 0;
  for (int p = from; p < to && p < text.size(); ++p)
    if (text[p] == brace && isMarkerAt(p)) ++n;
  return n;
}

// Counts UTF-16 units, not visible characters, just as lineChars does, so the numbers of the two
// can be compared.
int TFormSuperLabel::textCount(int from, int to) const {
  int n = 0;
  for (int p = from; p < to; ++p)
    if (!isMarkerAt(p)) ++n;
  return n;
}

// ---------------------------------------------------------------------------------------------
// Label to line and back

void TFormSuperLabel::GLabel_to_RichEdit(const TGLabel& label) {
  trace(QStringLiteral("GLabel_to_RichEdit"));
  // Keeps the signals raised by the refill from setting m_edited or refreshing the tools on a
  // half-built line.
  m_loading = true;
  int largest = 0;
  for (int i = 0; i < label.getPieceCount(); ++i)
    if (const TGTPos* p = label.getPieceAt(i)) largest = std::max(largest, label.isRich() ? p->fontSize : label.getFontSize());
  // Markers are as large as the largest piece, and at least 8, so they stay legible beside small
  // text.
  m_markerSize = std::max(largest, 8);

  QTextDocument* doc = ui->RichEditLabel->document();
  doc->clear();
  QTextCursor c(doc);
  auto braces = [&](QChar brace, int count) {
    for (int i = 0; i < count; ++i) c.insertText(QString(brace), markerFormat(i == 0, count == 2));
  };
  auto close = [&](int level) {
    if (level > 0) braces(kDown, level);
    if (level < 0) braces(kUp, -level);
  };
  int current = 0;
  for (int i = 0; i < label.getPieceCount(); ++i) {
    const TGTPos* p = label.getPieceAt(i);
    // An empty piece has no width and nothing to select: it gets no braces either.
    if (!p || p->text.isEmpty()) continue;
    // Each change of level first closes the old level back to 0 and then opens the new one. An x
    // at 0, a 2 at level 1 and a y at 0 give "x}2{y"; going from 1 to 2 writes "{" and then "}}".
    if (p->level != current) {
      close(current);
      if (p->level > 0) braces(kUp, p->level);
      if (p->level < 0) braces(kDown, -p->level);
      current = p->level;
    }
    QString text = p->text;
    text.erase(std::remove_if(text.begin(), text.end(), isLineBreak), text.end());
    c.insertText(text, pieceFormat(*p, label));
  }
  // A line that ends raised or lowered gets its closing braces too, so the written braces always
  // balance.
  close(current);
  m_loading = false;
  setSelectedAtEnd();
  // The caret may already have been at the end: the tools are brought up to date in any case.
  showSelectionLook();
  showStatus();
}

void TFormSuperLabel::setSelectedAtEnd() {
  QTextCursor c = ui->RichEditLabel->textCursor();
  c.movePosition(QTextCursor::End);
  ui->RichEditLabel->setTextCursor(c);
}

// Lists the characters with the level each stands at. A marker is entered with the level before it
// and takes effect on what follows: in "x}2{y" the levels are 0, 0, 1, 1, 0. An unpaired brace
// holds to the end of the line, and levels stay within -2 and 2.
std::vector<TRichChar> TFormSuperLabel::lineChars() const {
  std::vector<TRichChar> out;
  int level = 0;
  for (QTextBlock block = ui->RichEditLabel->document()->firstBlock(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const bool marker = fragment.charFormat().boolProperty(kMarkerProperty);
      for (const QChar ch : fragment.text()) {
        out.push_back({ch, marker, level});
        if (!marker) continue;
        if (ch == kUp) level = std::min(level + 1, 2);
        if (ch == kDown) level = std::max(level - 1, -2);
      }
    }
  }
  return out;
}

// Rebuilds m_working from the line with one piece for each character, markers left out and turned
// into levels. Characters inside the selection are marked, which is how levelClicked finds its
// pieces afterwards.
void TFormSuperLabel::RichEdit_to_GLabel() {
  trace(QStringLiteral("RichEdit_to_GLabel"));
  const QTextCursor selection = ui->RichEditLabel->textCursor();
  const int selStart = selection.selectionStart();
  const int selEnd = selection.selectionEnd();
  const std::vector<TRichChar> chars = lineChars();
  TGLabel empty;
  m_working.assignPieces(&empty);
  int n = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const TRichChar& rc = chars[i];
    if (rc.marker) continue;
    // Taken before the index may step over a second code unit, so the format and the selection
    // test use the character's first position.
    const int position = static_cast<int>(i);
    QString text(rc.ch);
    // A character beyond the first plane is one piece of two code units.
    if (rc.ch.isHighSurrogate() && i + 1 < chars.size() && chars[i + 1].ch.isLowSurrogate()) {
      text += chars[i + 1].ch;
      ++i;
    }
    const QTextCharFormat f = formatAt(position);
    int size = static_cast<int>(std::lround(f.fontPointSize()));
    if (size <= 0) size = m_working.getFontSize();
    // The piece setters count from 1, whereas getPieceAt, used when writing the line, counts from
    // 0.
    ++n;
    m_working.setPieceText(n, text);
    m_working.setPieceFontName(n, familyOf(f));
    m_working.setPieceColor(n, fromQColor(f.foreground().color()));
    m_working.setPieceStyles(n, stylesOf(f));
    m_working.setPieceFontSize(n, size);
    m_working.setPieceLevel(n, rc.level);
    m_working.setPieceMarked(n, selStart != selEnd && position >= selStart && position < selEnd);
  }
}

// Tells whether the selected text has one level, and which. Markers in the selection are skipped,
// so selecting "}2{" gives the single level 1.
TLevelCheck TFormSuperLabel::checkLevel() const {
  const QTextCursor c = ui->RichEditLabel->textCursor();
  const std::vector<TRichChar> chars = lineChars();
  const int from = c.selectionStart(), to = c.selectionEnd();
  TLevelCheck check;
  bool seen = false;
  check.oneLevel = true;
  for (int p = from; p < to && p < static_cast<int>(chars.size()); ++p) {
    const TRichChar& rc = chars[static_cast<std::size_t>(p)];
    if (rc.marker) continue;
    if (!seen) {
      check.level = rc.level;
      seen = true;
    } else if (rc.level != check.level) {
      check.oneLevel = false;
    }
  }
  if (!seen) {
    // No text selected: the level the caret stands at.
    int level = 0;
    for (int p = 0; p < from && p < static_cast<int>(chars.size()); ++p) {
      const TRichChar& rc = chars[static_cast<std::size_t>(p)];
      if (!rc.marker) continue;
      if (rc.ch == kUp) level = std::min(level + 1, 2);
      if (rc.ch == kDown) level = std::max(level - 1, -2);
    }
    check.level = level;
    // A bare caret has one level. A selection of nothing but markers has none, which leaves both
    // level buttons up and makes them do nothing.
    check.oneLevel = from == to;
  }
  return check;
}

// ---------------------------------------------------------------------------------------------
// Typing and deleting

bool TFormSuperLabel::handleKey(QKeyEvent* e) {
  TRichLine* line = ui->RichEditLabel;
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // One line only: Enter goes on to the dialog, which presses OK.
    e->ignore();
    // True only keeps the key from QTextEdit, which would start a second block; the ignored event
    // still travels on to the parent.
    return true;
  }
  QTextCursor c = line->textCursor();
  if (e == QKeySequence::Cut) {
    // Checked before copying, so a refused cut leaves the clipboard alone as well. deleteRange
    // would refuse the same selection.
    if (c.hasSelection() && markerCount(c.selectionStart(), c.selectionEnd(), kDown) ==
                                markerCount(c.selectionStart(), c.selectionEnd(), kUp)) {
      line->copy();
      deleteRange(c.selectionStart(), c.selectionEnd(), false);
    }
    return true;
  }
  if (e == QKeySequence::Undo || e == QKeySequence::Redo) return true;

  struct Deletion {
    QKeySequence::StandardKey key;
    QTextCursor::MoveOperation move;
  };
  const Deletion deletions[] = {
      {QKeySequence::Delete, QTextCursor::NextCharacter},
      {QKeySequence::Backspace, QTextCursor::PreviousCharacter},
      {QKeySequence::DeleteEndOfWord, QTextCursor::EndOfWord},
      {QKeySequence::DeleteStartOfWord, QTextCursor::StartOfWord},
      {QKeySequence::DeleteEndOfLine, QTextCursor::EndOfLine},
      {QKeySequence::DeleteCompleteLine, QTextCursor::End},
  };
  // Delete and Backspace count as deletions with any modifier. The table below then replaces the
  // move where the platform binds the combination to a larger step, such as deleting to the start
  // of a word.
  bool isDeletion = e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace;
  QTextCursor::MoveOperation move = e->key() == Qt::Key_Backspace ? QTextCursor::PreviousCharacter
                                                                  : QTextCursor::NextCharacter;
  for (const Deletion& d : deletions)
    if (e == d.key) {
      isDeletion = true;
      move = d.move;
    }
  if (isDeletion) {
    if (c.hasSelection()) {
      deleteRange(c.selectionStart(), c.selectionEnd(), false);
    } else {
      QTextCursor range = c;
      // Starting from the line's beginning and moving to its end covers the whole line, wherever
      // the caret stands.
      if (e == QKeySequence::DeleteCompleteLine) range.movePosition(QTextCursor::Start);
      range.movePosition(move, QTextCursor::KeepAnchor);
      const int from = range.selectionStart(), to = range.selectionEnd();
      // At the end of the line the move goes nowhere, the range is empty and deleteRange returns
      // at once.
      deleteRange(from, to, move == QTextCursor::NextCharacter || move == QTextCursor::PreviousCharacter);
    }
    return true;
  }

  const QString text = e->text();
  const Qt::KeyboardModifiers mods = e->modifiers();
  // Control with Alt is let through as typing, because AltGr arrives that way on some keyboards;
  // Control or Meta without Alt is a shortcut.
  const bool shortcut = (mods & (Qt::ControlModifier | Qt::MetaModifier)) && !(mods & Qt::AltModifier);
  if (!text.isEmpty() && !shortcut && std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.isPrint(); })) {
    insertTyped(text);
    return true;
  }
  // Caret keys, copy and paste are left to QTextEdit; a paste comes back through
  // insertFromMimeData.
  return false;
}

void TFormSuperLabel::deleteRange(int from, int to, bool singleCharacter) {
  if (from >= to) return;
  // A marker alone at the caret stays; a selection goes only when its braces pair up.
  if (singleCharacter && textCount(from, to) == 0) return;
  // Unequal counts would shift the level of everything after the gap. In "x}2{y" the range "}2{"
  // may go and y stays at 0, but taking "2{" alone would leave y raised, so it is refused.
  if (markerCount(from, to, kDown) != markerCount(from, to, kUp)) return;
  QTextCursor c = ui->RichEditLabel->textCursor();
  c.setPosition(from);
  c.setPosition(to, QTextCursor::KeepAnchor);
  c.removeSelectedText();
  ui->RichEditLabel->setTextCursor(c);
}

// The one way in for typed, pasted and composed text. Line breaks are removed, braces become
// markers, and the rest takes the look of its surroundings.
void TFormSuperLabel::insertTyped(const QString& typed) {
  QString text = typed;
  const qsizetype before = text.size();
  text.erase(std::remove_if(text.begin(), text.end(), isLineBreak), text.end());
  const bool brokeLine = text.size() != before;
  TRichLine* line = ui->RichEditLabel;
  QTextCursor c = line->textCursor();
  if (c.hasSelection() && textCount(c.selectionStart(), c.selectionEnd()) != c.selectionEnd() - c.selectionStart()) {
    // Typing over a selection that holds markers would take them away.
    showStatus();
    return;
  }
  if (!text.isEmpty()) {
    // Read before the selection is removed, while its characters still exist. With a selection the
    // position is one past its start, so the first selected character sets the look: for a
    // selection from 3 to 6, typingFormat(4) looks at character 3.
    const QTextCharFormat look = c.hasSelection() ? typingFormat(c.selectionStart() + 1) : typingFormat(c.position());
    c.beginEditBlock();
    c.removeSelectedText();
    QString run;
    auto flush = [&] {
      if (!run.isEmpty()) c.insertText(run, look);
      run.clear();
    };
    for (const QChar ch : text) {
      if (ch == kUp || ch == kDown) {
        // A typed brace is markup: a new marker.
        flush();
        c.insertText(QString(ch), markerFormat(true, false));
      } else {
        run += ch;
      }
    }
    flush();
    c.endEditBlock();
    line->setTextCursor(c);
  }
  // Comes after setTextCursor, whose signals run showStatus and would wipe the note.
  if (brokeLine) ui->LabelStatus->setText(kSingleLine);
}

// ---------------------------------------------------------------------------------------------
// The selection and the tools

void TFormSuperLabel::selectionChanged() {
  if (m_loading) return;
  trace(QStringLiteral("SelectionChange"));
  showSelectionLook();
  showStatus();
}

// Compares the text characters in the selection with its length. Selecting "2{" has 1 of 2 and is
// partly protected, "{" alone has 0 and is wholly protected, and a bare caret clears the note.
void TFormSuperLabel::showStatus() {
  const QTextCursor c = ui->RichEditLabel->textCursor();
  const int from = c.selectionStart(), to = c.selectionEnd();
  const int text = textCount(from, to);
  if (from == to || text == to - from)
    ui->LabelStatus->clear();
  else if (text == 0)
    ui->LabelStatus->setText(kWhollyProtected);
  else
    ui->LabelStatus->setText(kPartlyProtected);
}

// Brings all the tools in line with the selected text, or with the look that typing at the caret
// would take. It changes only the controls, never the line.
void TFormSuperLabel::showSelectionLook() {
  const QTextCursor c = ui->RichEditLabel->textCursor();
  std::vector<QTextCharFormat> looks;
  if (c.hasSelection()) {
    for (int p = c.selectionStart(); p < c.selectionEnd(); ++p)
      if (!isMarkerAt(p)) looks.push_back(formatAt(p));
  } else {
    looks.push_back(typingFormat(c.position()));
  }
  // Setting the controls must not count as the user's doing: sizeEdited returns while this is set.
  // The former value is put back, not false, so a call during loading does not end the loading
  // early.
  const bool wasLoading = m_loading;
  m_loading = true;
  std::optional<QString> name;
  std::optional<int> size;
  std::optional<TColor> color;
  // Starts with every bit set and keeps those that all characters share, so a button is down only
  // if the whole selected text has that style.
  int allStyles = fsBold | fsItalic | fsUnderline | fsStrikeout;
  bool same[3] = {true, true, true};
  for (std::size_t i = 0; i < looks.size(); ++i) {
    const QTextCharFormat& f = looks[i];
    const QString n = familyOf(f);
    const int s = static_cast<int>(std::lround(f.fontPointSize()));
    const TColor k = fromQColor(f.foreground().color());
    if (i == 0) {
      name = n;
      size = s;
      color = k;
    } else {
      same[0] = same[0] && name == n;
      same[1] = same[1] && size == s;
      same[2] = same[2] && color == k;
    }
    allStyles &= stylesOf(f);
  }
  // Only markers are selected: without this the untouched starting values would show all four
  // style buttons as pressed.
  if (looks.empty()) {
    allStyles = 0;
    same[0] = same[1] = same[2] = false;
  }
  // Where the selection differs, the control shows nothing.
  QComboBox* names = ui->ComboBoxFontName;
  if (same[0] && name && !name->isEmpty()) {
    // The match ignores case. A font the list lacks is added to it, so that the label's font can
    // be shown even where it is not installed.
    int index = names->findText(*name, Qt::MatchFixedString);
    if (index < 0) {
      names->addItem(*name);
      index = names->count() - 1;
    }
    names->setCurrentIndex(index);
  } else {
    names->setCurrentIndex(0);
  }
  ui->EditSize->setNumberText(same[1] && size ? QString::number(*size) : QString());
  ui->PanelColor->setColor(same[2] ? color : std::nullopt);
  ui->ButtonBold->setChecked(allStyles & fsBold);
  ui->ButtonItalic->setChecked(allStyles & fsItalic);
  ui->ButtonUnderline->setChecked(allStyles & fsUnderline);
  ui->ButtonStrikeout->setChecked(allStyles & fsStrikeout);
  trace(QStringLiteral("checkLevel"));
  const TLevelCheck level = checkLevel();
  ui->ButtonSuperscript->setChecked(level.oneLevel && level.level > 0);
  ui->ButtonSubscript->setChecked(level.oneLevel && level.level < 0);
  m_loading = wasLoading;
}

// Merges the format into the selected text, one run between markers at a time, so the braces keep
// their own look. Only the properties set in the format change; a new colour leaves font and size
// as they were. Without a selection nothing happens.
void TFormSuperLabel::applyToSelection(const QTextCharFormat& format) {
  const QTextCursor selection = ui->RichEditLabel->textCursor();
  if (!selection.hasSelection()) return;
  const int from = selection.selectionStart(), to = selection.selectionEnd();
  QTextCursor c(ui->RichEditLabel->document());
  c.beginEditBlock();
  // Formatting moves no characters, so the positions stay valid throughout. With "x}2{y" selected
  // the runs are 0 to 1, 2 to 3 and 4 to 5.
  for (int p = from; p < to;) {
    if (isMarkerAt(p)) {
      ++p;
      continue;
    }
    int q = p;
    while (q < to && !isMarkerAt(q)) ++q;
    c.setPosition(p);
    c.setPosition(q, QTextCursor::KeepAnchor);
    c.mergeCharFormat(format);
    p = q;
  }
  c.endEditBlock();
  m_edited = true;
  showSelectionLook();
}

void TFormSuperLabel::fontNameChosen(int index) {
  const QString name = ui->ComboBoxFontName->itemText(index);
  // The blank entry stands for mixed fonts and is no font to apply.
  if (name.isEmpty()) return;
  QTextCharFormat f;
  f.setFontFamilies(QStringList{name});
  applyToSelection(f);
}

void TFormSuperLabel::sizeEdited() {
  if (m_loading) return;
  const QString text = ui->EditSize->edit()->text().trimmed();
  if (text.isEmpty()) return;
  // A typed size stays within the arrows' range; a text that is no number counts as the least.
  const int size = std::clamp(ui->EditSize->number().value_or(kSizeMin), kSizeMin, kSizeMax);
  QTextCharFormat f;
  f.setFontPointSize(size);
  // applyToSelection refreshes the field with the size applied, so the typed text is saved first.
  // On the way to 12 the first digit, 1, applies 8; were the field to show 8, the second digit
  // would land behind it.
  const QString shown = ui->EditSize->edit()->text();
  applyToSelection(f);
  // The field keeps what is being typed.
  ui->EditSize->setNumberText(shown);
}

void TFormSuperLabel::colorClicked() {
  TColorRequest request;
  // With mixed colours the panel has none, and the picker opens on black.
  request.color = ui->PanelColor->color().value_or(clBlack);
  const std::optional<TColor> color = pickers().pickColor(this, request);
  if (!color) return;
  QTextCharFormat f;
  f.setForeground(QBrush(toQColor(*color)));
  applyToSelection(f);
}

void TFormSuperLabel::styleClicked(int bit, bool on) {
  QTextCharFormat f;
  switch (bit) {
    case fsBold: f.setFontWeight(on ? QFont::Bold : QFont::Normal); break;
    case fsItalic: f.setFontItalic(on); break;
    case fsUnderline: f.setFontUnderline(on); break;
    default: f.setFontStrikeOut(on); break;
  }
  // The button has already switched itself by the time of the click; with no text to style it is
  // set back to the actual look.
  if (!ui->RichEditLabel->textCursor().hasSelection()) {
    showSelectionLook();
    return;
  }
  applyToSelection(f);
}

// Gives the selection in character numbers without markers, which stay valid when a rebuild adds
// or removes braces.
std::pair<int, int> TFormSuperLabel::selectedTextRange() const {
  const QTextCursor c = ui->RichEditLabel->textCursor();
  return {textCount(0, c.selectionStart()), textCount(0, c.selectionEnd())};
}

void TFormSuperLabel::selectTextRange(int firstChar, int endChar) {
  // From character numbers (markers not counted) to positions in the line.
  const std::vector<TRichChar> chars = lineChars();
  int from = -1, to = static_cast<int>(chars.size());
  int n = 0;
  for (std::size_t p = 0; p < chars.size(); ++p) {
    if (chars[p].marker) continue;
    if (n == firstChar && from < 0) from = static_cast<int>(p);
    ++n;
    // The end is the position just after the last character wanted, so a marker that follows it
    // stays outside the selection.
    if (n == endChar) {
      to = static_cast<int>(p) + 1;
      break;
    }
  }
  if (from < 0) return;
  QTextCursor c = ui->RichEditLabel->textCursor();
  c.setPosition(from);
  c.setPosition(to, QTextCursor::KeepAnchor);
  ui->RichEditLabel->setTextCursor(c);
}

// Moves the selected text one level up or down. The braces are not edited in place: the line is
// read into m_working, the levels are changed there, and the line is written anew.
void TFormSuperLabel::levelClicked(bool up) {
  const TLevelCheck check = checkLevel();
  const QTextCursor c = ui->RichEditLabel->textCursor();
  // "+" never lowers a piece and "-" never raises one; neither goes beyond the first level.
  const int target = up ? std::max(check.level, std::min(check.level + 1, 1))
                        : std::min(check.level, std::max(check.level - 1, -1));
  if (!check.oneLevel || !c.hasSelection() || target == check.level ||
      textCount(c.selectionStart(), c.selectionEnd()) == 0) {
    showSelectionLook();
    return;
  }
  // Saved before the rebuild, which shifts positions and leaves the caret at the end. Raising the
  // 2 in "x2y" saves characters 1 to 2; in the new "x}2{y" these are positions 2 to 3.
  const auto [first, end] = selectedTextRange();
  RichEdit_to_GLabel();
  for (int i = 1; i <= m_working.getPieceCount(); ++i)
    if (m_working.isPieceMarked(i)) m_working.setPieceLevel(i, target);
  m_working.compactIt();
  GLabel_to_RichEdit(m_working);
  m_edited = true;
  selectTextRange(first, end);
  showSelectionLook();
}

void TFormSuperLabel::addSymbolClicked() {
  QTextCursor c = ui->RichEditLabel->textCursor();
  // The same rule as for typing, tested before the picker opens, so that no choice is made in
  // vain.
  if (c.hasSelection() && textCount(c.selectionStart(), c.selectionEnd()) != c.selectionEnd() - c.selectionStart()) {
    showStatus();
    return;
  }
  const QTextCharFormat look = c.hasSelection() ? typingFormat(c.selectionStart() + 1) : typingFormat(c.position());
  TTextSymbolRequest request;
  // The box may name a font chosen while no text was selected; if it is blank, the font at the
  // insertion point is offered.
  request.fontName = ui->ComboBoxFontName->currentText();
  if (request.fontName.isEmpty()) request.fontName = familyOf(look);
  if (const QScreen* screen = this->screen()) request.size = screen->availableSize() - QSize(200, 200);
  const std::optional<TTextSymbolAnswer> answer = pickers().pickTextSymbol(this, request);
  if (!answer || answer->symbol.isEmpty()) return;
  // Only the selection is replaced, by the character in the picker's font; the rest of the
  // line keeps its own look.
  QTextCharFormat f = look;
  f.setFontFamilies(QStringList{answer->fontName.isEmpty() ? request.fontName : answer->fontName});
  c = ui->RichEditLabel->textCursor();
  c.beginEditBlock();
  c.removeSelectedText();
  c.insertText(answer->symbol, f);
  c.endEditBlock();
  ui->RichEditLabel->setTextCursor(c);
  m_edited = true;
  // The line is passed through the label and back, so its braces are written out in the standard
  // form, closing ones included.
  RichEdit_to_GLabel();
  m_working.compactIt();
  GLabel_to_RichEdit(m_working);
  showSelectionLook();
}

void TFormSuperLabel::resetClicked() {
  m_working.assign(&m_given);
  GLabel_to_RichEdit(m_given);
  // The next OK then returns the given label itself, not a copy read back from the line.
  m_edited = false;
  showSelectionLook();
  showStatus();
}

void TFormSuperLabel::clearClicked() {
  ui->RichEditLabel->clear();
  // An emptied line is an edit: OK then gives a label without pieces. Text typed after this finds
  // no neighbour and takes the given label's own font.
  m_edited = true;
  showSelectionLook();
  showStatus();
}

// Writes one trace line for each character, markers included, with its font, size and whether it
// is a marker.
void TFormSuperLabel::debugClicked() {
  const std::vector<TRichChar> chars = lineChars();
  for (std::size_t p = 0; p < chars.size(); ++p) {
    const QTextCharFormat f = formatAt(static_cast<int>(p));
    trace(QStringLiteral("'") + chars[p].ch + QStringLiteral("' ") + familyOf(f) + QLatin1Char(' ') +
          QString::number(std::lround(f.fontPointSize())) + QLatin1Char(' ') +
          (chars[p].marker ? QStringLiteral("protected") : QStringLiteral("unprotected")));
  }
}

// An untouched label is returned as it was given, because the way through the line is not exact:
// it drops empty pieces and line breaks and gives every piece explicit formats.
void TFormSuperLabel::accept() {
  if (m_edited) {
    RichEdit_to_GLabel();
    m_working.compactIt();
    // The marks only record the selection inside this dialog and must not leave with the result.
    for (int i = 1; i <= m_working.getPieceCount(); ++i) m_working.setPieceMarked(i, false);
    m_result.assign(&m_working);
  } else {
    m_result.assign(&m_given);
  }
  QDialog::accept();
}
