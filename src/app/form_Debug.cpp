/*
 * Collects trace lines in a queue and moves them into the text box in batches. writeLine() starts
 * a timer that runs flush() once control is back in the event loop; whatever reads the text calls
 * flush() first, so that waiting lines are included. The queue and the box share one limit, and
 * showKept() works out from the count of lines written how many have been lost.
 */
#include "app/form_Debug.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

#include "ui_form_Debug.h"

TFormDebug::TFormDebug(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), ui(std::make_unique<Ui::TFormDebug>()) {
  ui->setupUi(this);
  QFont font(QStringLiteral("Courier New"));
  font.setPixelSize(15);
  font.setStyleHint(QFont::TypeWriter);
  setFont(font);
  ui->RichEditDebug->setFont(font);
  // The box in the tooltip colours.
  QPalette palette = ui->RichEditDebug->palette();
  palette.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
  palette.setColor(QPalette::Text, QToolTip::palette().color(QPalette::ToolTipText));
  ui->RichEditDebug->setPalette(palette);
  ui->RichEditDebug->setMaximumBlockCount(m_maxLines);
  ui->RichEditDebug->setCenterOnScroll(false);
  // Stays hidden until showKept() finds dropped lines.
  ui->LabelKept->hide();

  m_flushTimer = new QTimer(this);
  m_flushTimer->setSingleShot(true);
  m_flushTimer->setInterval(0);
  connect(m_flushTimer, &QTimer::timeout, this, &TFormDebug::flush);
  connect(ui->ToolButtonSave, &QToolButton::clicked, this, &TFormDebug::ToolButtonSaveClick);
  connect(ui->ToolButtonPrint, &QToolButton::clicked, this, &TFormDebug::ToolButtonPrintClick);
  connect(ui->ToolButtonClear, &QToolButton::clicked, this, &TFormDebug::ToolButtonClearClick);
}

TFormDebug::~TFormDebug() = default;

// Must be called on the window's thread: the queue has no lock, and a QTimer can only be started
// in its own thread.
void TFormDebug::writeLine(TColor color, const QString& text) {
  ++m_written;
  m_pending.push_back({color, text});
  // Trims the queue before the box ever sees the lines. With a limit of 3, five lines written in
  // one go leave the last three here; m_written still says 5, so two count as dropped.
  if (static_cast<int>(m_pending.size()) > m_maxLines) m_pending.pop_front();
  if (!m_flushTimer->isActive()) m_flushTimer->start();
}

void TFormDebug::flush() {
  // A direct call does the timer's work early, so the timer need not fire for it.
  m_flushTimer->stop();
  if (m_pending.empty()) return;
  std::vector<TTextLine> batch(std::make_move_iterator(m_pending.begin()), std::make_move_iterator(m_pending.end()));
  // Emptied before the box is touched, so a line written meanwhile waits for the next flush.
  m_pending.clear();
  appendTextLines(*ui->RichEditDebug, batch);
  ui->RichEditDebug->moveCursor(QTextCursor::End);
  ui->RichEditDebug->ensureCursorVisible();
  showKept();
}

void TFormDebug::showKept() {
  const QTextDocument* document = ui->RichEditDebug->document();
  // An empty document still has one block, hence the test. 100250 lines written and 100000 kept
  // make 250 dropped.
  const qint64 kept = document->isEmpty() ? 0 : document->blockCount();
  // A text with line breaks in it fills several blocks, so more can be kept than were written; the
  // result must not go below 0.
  m_dropped = std::max<qint64>(0, m_written - kept);
  ui->LabelKept->setVisible(m_dropped > 0);
  if (m_dropped > 0)
    ui->LabelKept->setText(QStringLiteral("Only the newest %1 lines are kept (%2 dropped)").arg(m_maxLines).arg(m_dropped));
}

QString TFormDebug::text() {
  flush();
  return ui->RichEditDebug->toPlainText();
}

std::vector<TTextLine> TFormDebug::lines() {
  flush();
  return documentLines(*ui->RichEditDebug->document(), clBlack);
}

void TFormDebug::setMaxLines(int count) {
  // Qt takes a maximum of 0 blocks as no limit at all, so 1 is the least.
  m_maxLines = std::max(1, count);
  flush();
  // Comes after the flush, so that the waiting lines are cut to the new limit together with the
  // old ones.
  ui->RichEditDebug->setMaximumBlockCount(m_maxLines);
  showKept();
}

void TFormDebug::ToolButtonSaveClick() {
  // Taken before the picker opens: lines written while it is up are not saved. The lambda may
  // refer to this local because it is called before saveTextFile() returns.
  const std::vector<TTextLine> content = lines();
  saveTextFile(this, QStringLiteral("Save file as"),
               {QStringLiteral("text file (*.txt)"), QStringLiteral("rich text file (*.rtf)")},
               {QStringLiteral("txt"), QStringLiteral("rtf")}, QStringLiteral("PLEXA_debug"),
               [&content](int filterIndex) {
                 if (filterIndex == 1) return plainText(content);
                 return rtfText(content, TRtfLook{});
               });
}

void TFormDebug::ToolButtonPrintClick() {
  flush();
  printTextDocument(this, *ui->RichEditDebug->document(), QStringLiteral("PLEXA Debug File"));
}

void TFormDebug::ToolButtonClearClick() {
  // The waiting lines go too, or the next flush would bring them back into the cleared box.
  m_pending.clear();
  m_flushTimer->stop();
  ui->RichEditDebug->clear();
  m_written = 0;
  showKept();
}

QPlainTextEdit* TFormDebug::editor() const { return ui->RichEditDebug; }
QLabel* TFormDebug::keptLabel() const { return ui->LabelKept; }
