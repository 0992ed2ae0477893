/*
 * Fills a text box with coloured lines, lets the user recolour it, and hands its content to the
 * print and save helpers. showObjectInfo() runs a window from start to finish: caption,
 * beginUpdate(), the object's dump through appendLine(), endUpdate(), then the modal loop in which
 * the buttons work. The two colour members are the source for both the panels and the box's
 * palette, so a change to either has to be followed by showColors().
 */
#include "app/form_Text.h"

#include <QFont>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>

#include "dialogs/ColorPanel.h"
#include "dialogs/Pickers.h"
#include "objects/GDraw.h"
#include "platform/Canvas.h"
#include "ui_form_Text.h"

TFormText::TFormText(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TFormText>()) {
  ui->setupUi(this);
  QFont font(QStringLiteral("Courier New"));
  font.setPixelSize(15);
  font.setStyleHint(QFont::TypeWriter);
  ui->RichEditMain->setFont(font);
  showColors();
  connect(ui->PanelColorBk, &TColorPanel::clicked, this, &TFormText::PanelColorBkClick);
  connect(ui->PanelColorFont, &TColorPanel::clicked, this, &TFormText::PanelColorFontClick);
  connect(ui->SpeedButtonPrint, &QToolButton::clicked, this, &TFormText::SpeedButtonPrintClick);
  connect(ui->SpeedButtonSave, &QToolButton::clicked, this, &TFormText::SpeedButtonSaveClick);
}

TFormText::~TFormText() = default;

void TFormText::setCaption(const QString& text) { setWindowTitle(text.trimmed()); }
QString TFormText::getCaption() const { return windowTitle(); }

void TFormText::beginUpdate() {
  // Only the step from depth 0 to 1 turns drawing off; inner calls just count.
  if (m_updateDepth++ == 0) ui->RichEditMain->setUpdatesEnabled(false);
}

void TFormText::endUpdate() {
  // An endUpdate() with no matching beginUpdate() is ignored, so the depth cannot fall below zero.
  if (m_updateDepth == 0) return;
  if (--m_updateDepth == 0) {
    ui->RichEditMain->setUpdatesEnabled(true);
    // The caret goes to the top so that a long dump opens at its first line rather than its last.
    ui->RichEditMain->moveCursor(QTextCursor::Start);
  }
}

void TFormText::appendLine(TColor color, const QString& text) {
  appendTextLines(*ui->RichEditMain, {TTextLine{color, text}});
  // Counts calls, not lines in the box: a text with a line break inside still adds one.
  ++m_lineCount;
}

QString TFormText::text() const { return ui->RichEditMain->toPlainText(); }

std::vector<TTextLine> TFormText::lines() const { return documentLines(*ui->RichEditMain->document(), m_fontColor); }

void TFormText::showColors() {
  ui->PanelColorBk->setColor(m_backgroundColor);
  ui->PanelColorFont->setColor(m_fontColor);
  QPalette palette = ui->RichEditMain->palette();
  palette.setColor(QPalette::Base, toQColor(m_backgroundColor));
  palette.setColor(QPalette::Text, toQColor(m_fontColor));
  ui->RichEditMain->setPalette(palette);
}

bool TFormText::pickColorInto(TColor& color) {
  TColorRequest request;
  request.color = color;
  const std::optional<TColor> picked = pickers().pickColor(this, request);
  // A cancelled picker leaves the colour and the display as they were; PanelColorFontClick()
  // relies on the false to leave the text alone.
  if (!picked) return false;
  color = *picked;
  showColors();
  return true;
}

void TFormText::PanelColorBkClick() { pickColorInto(m_backgroundColor); }

void TFormText::PanelColorFontClick() {
  if (!pickColorInto(m_fontColor)) return;
  // The palette does not reach characters that carry a colour of their own, so the new colour is
  // merged into the whole document too. The merge sets the foreground alone and replaces the
  // separate colours the dump gave its lines.
  QTextCursor cursor(ui->RichEditMain->document());
  cursor.select(QTextCursor::Document);
  QTextCharFormat format;
  format.setForeground(toQColor(m_fontColor));
  cursor.mergeCharFormat(format);
  cursor.movePosition(QTextCursor::End);
  ui->RichEditMain->setTextCursor(cursor);
}

void TFormText::SpeedButtonPrintClick() { printTextDocument(this, *ui->RichEditMain->document(), getCaption()); }

void TFormText::SpeedButtonSaveClick() {
  const std::vector<TTextLine> content = lines();
  TRtfLook look;
  look.background = m_backgroundColor;
  saveTextFile(this, QStringLiteral("Save"),
               {QStringLiteral("rich text file (*.rtf)"), QStringLiteral("text file (*.txt)"),
                QStringLiteral("any file (*.*)")},
               {QStringLiteral("rtf"), QStringLiteral("txt"), QStringLiteral("txt")}, QString(),
               [&content, &look](int filterIndex) {
                 // The index counts from 1 in the order of the filters above: 1 is rich text, 2
                 // and 3 give plain text.
                 if (filterIndex == 1) return rtfText(content, look);
                 return plainText(content);
               });
}

QPlainTextEdit* TFormText::editor() const { return ui->RichEditMain; }

void showObjectInfo(QWidget* parent, const TGDraw& object) {
  TFormText form(parent);
  form.setCaption(QStringLiteral("Object Info : ") + object.getClassName());
  form.beginUpdate();
  object.info(&form);
  form.endUpdate();
  form.exec();
}
