/*
 * Edits a label through a private working copy: setLabel() fills the controls and records in
 * m_loaded what they show, the handlers change controls or m_color, and controlsToLabel() reads
 * everything back. Comparing the controls with m_loaded tells a user's change from a value merely
 * displayed, so rounding and mixed piece fonts survive an untouched dialog. accept() checks with
 * messages before reading back, while getLabel() makes its checks silently. The choices for text
 * and angle must follow setLabel(), which puts the label's own values in the fields. Pieces from
 * the rich editor enter the working copy at once.
 */
#include "dialogs/form_label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>

#include <cmath>

#include "dialogs/ColorPanel.h"
#include "dialogs/CoordinateGroup.h"
#include "dialogs/Pickers.h"
#include "dialogs/SizeEdit.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "ui_form_label.h"

const QString TFormLabel::kCoordinateFormat = QStringLiteral("0.########;;0");
const QString TFormLabel::kAngleFormat = QStringLiteral("0.###;;0");

namespace {

const QStringList kAngles = {"0", "30", "45", "60", "90", "-30", "-45", "-60", "-90"};
const QStringList kAlignments = {"Left Justify", "Center Justify", "Right Justify"};
constexpr int kSizeArrowMin = 6;
constexpr int kSizeArrowMax = 100;
// Wider than the arrows' range: a typed 150 passes sizeOutOfRange(), while 0 and 201 are refused.
constexpr int kSizeMin = 1;
constexpr int kSizeMax = 200;
constexpr int kSizeDefault = 10;

// An editable list that takes no typed text into its list and completes nothing.
void plainEditable(QComboBox* combo) {
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
}

// The label's text, and for a rich label every piece's too: what a FIG file has to keep.
QString keptText(const TGLabel& label) {
  QString text = label.getText();
  for (int i = 1; i <= label.getPieceCount(); ++i) text += label.getPieceText(i);
  return text;
}

}  // namespace

QString TFormLabel::templateKeyPrefix() { return fontKeyPrefix(QStringLiteral("LABEL_ : "), QStringLiteral("_FONT ")); }

TFormLabel::TFormLabel(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormLabel>()), m_working(std::make_unique<TGLabel>()) {
  ui->setupUi(this);
  plainEditable(ui->ComboBoxText);
  plainEditable(ui->ComboBoxAngle);
  ui->ComboBoxAngle->addItems(kAngles);
  ui->ComboBoxAngle->setCurrentIndex(0);
  ui->ComboBoxAlignment->addItems(kAlignments);
  ui->ComboBoxAlignment->setCurrentIndex(1);
  ui->ComboBoxFontName->addItems(fontNameList());
  ui->ComboBoxFontName->setCurrentIndex(0);
  ui->EditSize->setArrowRange(kSizeArrowMin, kSizeArrowMax);
  ui->EditSize->setNumberText(QStringLiteral("8"));
  ui->ButtonSaveTemplate->setEnabled(false);
  ui->ButtonReadTemplate->setEnabled(false);
  showColor();

  m_group = new TCoordinateGroup(this, kCoordinateFormat);
  selectTextOnClick(ui->ComboBoxText->lineEdit());
  selectTextOnClick(ui->ComboBoxAngle->lineEdit());
  // Combo box and line edit are separate widgets: the arrow's clicks reach the first, clicks in
  // the text the second, and a rich label has to catch both.
  ui->ComboBoxText->installEventFilter(this);
  ui->ComboBoxText->lineEdit()->installEventFilter(this);

  connect(ui->ComboBoxFontName, &QComboBox::currentTextChanged, this, [this] { showTextFont(); });
  connect(ui->EditSize, &TSizeEdit::edited, this, [this] { sizeEdited(); });
  connect(ui->ButtonSymbol, &QPushButton::clicked, this, [this] { symbolClicked(); });
  connect(ui->PanelColor, &TColorPanel::clicked, this, [this] { colorClicked(); });
  connect(ui->ButtonEditFont, &QPushButton::clicked, this, [this] { editFontClicked(); });
  connect(ui->ButtonSaveTemplate, &QPushButton::clicked, this, [this] { saveTemplateClicked(); });
  connect(ui->ButtonReadTemplate, &QPushButton::clicked, this, [this] { readTemplateClicked(); });
  connect(ui->OKBtn, &QPushButton::clicked, this, &TFormLabel::accept);
  connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TFormLabel::~TFormLabel() = default;

// =============================================================================================
// What the caller sets

void TFormLabel::setCaption(const QString& text) { setWindowTitle(text); }

void TFormLabel::setTemplateFile(const QString& fileName, const QString& section) {
  m_templateFile = fileName.trimmed();
  m_templateSection = section;
  const bool usable = !m_templateFile.isEmpty();
  ui->ButtonSaveTemplate->setEnabled(usable);
  ui->ButtonReadTemplate->setEnabled(usable);
}

void TFormLabel::showTernaryOption(bool visible) { m_group->showTernaryOption(visible); }

void TFormLabel::clearTextChoices() {
  ui->ComboBoxText->clear();
  ui->ComboBoxText->setEditText(m_loaded.text);
}

void TFormLabel::addTextChoice(const QString& text) {
  // A rich label's text is its pieces': a choice cannot stand in for it.
  if (m_working->isRich()) return;
  ui->ComboBoxText->addItem(text);
  // Index 0 stays selected however many choices are added. If the first choice differs from the
  // loaded text, controlsToLabel() later sees a change and writes it to the label.
  ui->ComboBoxText->setCurrentIndex(0);
  ui->ComboBoxText->setEditText(ui->ComboBoxText->itemText(0));
}

void TFormLabel::addAngleChoice(const QString& text) {
  // The top place makes index 0 the offered angle. When it spells the loaded angle, angleValue()
  // still returns the unrounded number, which is why setLabel() has to come first.
  ui->ComboBoxAngle->insertItem(0, text);
  ui->ComboBoxAngle->setCurrentIndex(0);
  ui->ComboBoxAngle->setEditText(text);
}

void TFormLabel::setLabel(const TGLabel* label) {
  if (!label) return;
  m_working->assign(label);
  labelToControls();
  m_symbolFont = m_working->getFontName();
}

// =============================================================================================
// Filling the controls and reading them back

void TFormLabel::labelToControls() {
  m_loading = true;
  const TGLabel& l = *m_working;
  m_group->load(m_working.get());

  m_loaded.angle = l.getTextAngle();
  m_loaded.angleText = formatNumber(m_loaded.angle, kAngleFormat);
  ui->ComboBoxAngle->insertItem(0, m_loaded.angleText);
  ui->ComboBoxAngle->setCurrentIndex(0);
  ui->ComboBoxAngle->setEditText(m_loaded.angleText);

  m_loaded.fontName = l.getFontName();
  selectFontName(m_loaded.fontName);
  m_loaded.size = l.getFontSize();
  m_loaded.sizeText = QString::number(m_loaded.size);
  ui->EditSize->setNumberText(m_loaded.sizeText);
  m_loaded.color = l.getColor();
  m_color = m_loaded.color;
  showColor();
  m_loaded.styles = l.getStyles();
  showStyles(m_loaded.styles);
  showAlignment(l.getAlignment());
  m_loading = false;
  showText();
}

// Runs after loading and again after the rich editor, so that the field and m_loaded.text both
// follow the label as it is then. The read-only field and the disabled symbol button keep a rich
// label's text from being changed outside its pieces.
void TFormLabel::showText() {
  const bool wasLoading = m_loading;
  m_loading = true;
  const TGLabel& l = *m_working;
  const bool rich = l.isRich();
  QComboBox* text = ui->ComboBoxText;
  // A rich label is edited piece by piece in its own editor: a click in the field opens it.
  if (rich) text->clear();
  text->lineEdit()->setReadOnly(rich);
  ui->ButtonSymbol->setEnabled(!rich);
  m_loaded.text = l.getText();
  text->setEditText(m_loaded.text);
  showTextFont();
  m_loading = wasLoading;
}

void TFormLabel::showColor() { ui->PanelColor->setColor(m_color); }

void TFormLabel::showStyles(int styles) {
  ui->CheckBoxBold->setChecked(styles & fsBold);
  ui->CheckBoxItalic->setChecked(styles & fsItalic);
  ui->CheckBoxUnderline->setChecked(styles & fsUnderline);
  ui->CheckBoxStrikeout->setChecked(styles & fsStrikeout);
}

int TFormLabel::stylesShown() const {
  return (ui->CheckBoxBold->isChecked() ? fsBold : 0) | (ui->CheckBoxItalic->isChecked() ? fsItalic : 0) |
         (ui->CheckBoxUnderline->isChecked() ? fsUnderline : 0) |
         (ui->CheckBoxStrikeout->isChecked() ? fsStrikeout : 0);
}

void TFormLabel::showAlignment(int alignment) {
  // An alignment outside the list is kept as it is, with none of the three selected.
  m_otherAlignment = alignment;
  ui->ComboBoxAlignment->setCurrentIndex(alignment >= 0 && alignment <= 2 ? alignment : -1);
}

int TFormLabel::alignmentShown() const {
  const int index = ui->ComboBoxAlignment->currentIndex();
  return index >= 0 ? index : m_otherAlignment;
}

void TFormLabel::selectFontName(const QString& name) {
  QComboBox* fonts = ui->ComboBoxFontName;
  // findText() matches whole names with regard to case, so "arial" does not find "Arial" and is
  // added as an entry of its own.
  int index = fonts->findText(name);
  if (index < 0) {
    // A font outside the list joins it, so that it is shown and comes back.
    fonts->addItem(name);
    index = fonts->count() - 1;
  }
  fonts->setCurrentIndex(index);
}

void TFormLabel::showTextFont() {
  QFont f = ui->ComboBoxText->font();
  f.setFamilies(QStringList{ui->ComboBoxFontName->currentText()});
  ui->ComboBoxText->lineEdit()->setFont(f);
}

// The text is compared before it is parsed, so a loaded angle skips the range check too. With
// 12.34567 loaded and shown as 12.346, the untouched field gives 12.34567; typed text gives its
// own number, where -360 passes and 361 gives none.
std::optional<double> TFormLabel::angleValue() const {
  const QString text = ui->ComboBoxAngle->currentText();
  // The label's own angle, as shown or as the caller offers it, comes back unrounded.
  if (text == m_loaded.angleText || text == generalFloat(m_loaded.angle)) return m_loaded.angle;
  const std::optional<double> v = textToFloat(text).value;
  // The label keeps no angle beyond a full turn.
  if (!v || std::abs(*v) > 360) return std::nullopt;
  return v;
}

// A comparison of texts, not a record of keystrokes: a size set by the font picker or a template
// counts as typed when it differs from the loaded one, and typing the loaded number again does
// not.
bool TFormLabel::sizeTyped() const { return ui->EditSize->edit()->text() != m_loaded.sizeText; }

int TFormLabel::sizeValue() const {
  if (!sizeTyped()) return m_loaded.size;
  return ui->EditSize->number().value_or(kSizeDefault);
}

// An untouched size passes whatever it is, so a label loaded with size 250 can be confirmed. Text
// that is no integer is not out of range either; sizeValue() turns it into 10.
bool TFormLabel::sizeOutOfRange() const {
  if (!sizeTyped()) return false;
  const std::optional<int> n = ui->EditSize->number();
  return n && (*n < kSizeMin || *n > kSizeMax);
}

// Expects checked values: accept() and getLabel() refuse bad ones first, and an unreadable angle
// would leave the old one in place. m_loaded is not updated here, so a second run, such as
// getLabel() after accept(), finds the same differences and writes the same control values.
void TFormLabel::controlsToLabel() {
  TGLabel& l = *m_working;
  m_group->apply(l);
  if (const std::optional<double> a = angleValue()) l.setAngle(*a);
  if (!l.isRich()) {
    // The label's own text stays as it stands: read again it would lose a pair of quotes.
    const QString text = ui->ComboBoxText->currentText();
    if (text != m_loaded.text) l.setText(text);
  }
  const QString name = ui->ComboBoxFontName->currentText();
  const int size = sizeValue();
  const int styles = stylesShown();
  if (l.isRich()) {
    // A rich label is drawn in its pieces' fonts: what the user changed here goes to every
    // piece, and what was left alone changes none.
    const int changed = styles ^ m_loaded.styles;
    for (int i = 1; i <= l.getPieceCount(); ++i) {
      if (name != m_loaded.fontName) l.setPieceFontName(i, name);
      if (size != m_loaded.size) l.setPieceFontSize(i, size);
      if (m_color != m_loaded.color) l.setPieceColor(i, m_color);
      // The mask holds the style bits that were toggled. If bold was switched off and nothing
      // else, a bold and underlined piece loses bold and keeps underline; an italic piece stays
      // italic even though the italic box is clear.
      if (changed) l.setPieceStyles(i, (l.getPieceStyles(i) & ~changed) | (styles & changed));
    }
  }
  l.setFontName(name);
  l.setFontSize(size);
  l.setColor(m_color);
  l.setStyles(styles);
  l.setAlignment(alignmentShown());
}

// A size that is no integer does not make the result null, since 10 stands in for it. The pointer
// is to the dialog's own working label and ends with the dialog.
const TGLabel* TFormLabel::getLabel() {
  if (m_group->firstError() || !angleValue() || sizeOutOfRange()) return nullptr;
  controlsToLabel();
  return m_working.get();
}

void TFormLabel::focusField(QWidget* field) {
  field->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
  if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
  if (auto* spin = qobject_cast<TSizeEdit*>(field)) spin->selectAll();
}

bool TFormLabel::checkSize() {
  if (sizeOutOfRange()) {
    showError(QStringLiteral("Invalid font size! (min = 1; max = 200)"));
    focusField(ui->EditSize);
    return false;
  }
  if (sizeTyped() && !ui->EditSize->number())
    showWarning(QStringLiteral("Font size value is invalid!  Default value of 10 is substituted."));
  return true;
}

void TFormLabel::accept() {
  if (!m_group->check()) return;
  if (!angleValue()) {
    showError(QStringLiteral("Angle value is not valid!"));
    focusField(ui->ComboBoxAngle);
    return;
  }
  if (!checkSize()) return;
  controlsToLabel();
  // The text is examined after controlsToLabel(), when the working label holds what the user
  // typed. Lost characters bring a warning and do not keep the dialog open.
  const QString lost = charactersOutsideCp1252(keptText(*m_working));
  if (!lost.isEmpty()) showWarning(QStringLiteral("These characters cannot be kept in a FIG file: ") + lost);
  QDialog::accept();
}

// =============================================================================================
// The controls' own work

void TFormLabel::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A show event from the window system, such as after minimizing, must not move the focus or the
  // selection.
  if (event->spontaneous()) return;
  ui->ComboBoxText->setFocus(Qt::OtherFocusReason);
  ui->ComboBoxText->lineEdit()->selectAll();
}

// Active for a rich label alone. Returning true keeps the event from the combo box, so the editor
// opens in place of the list or the text cursor; keys such as Tab go on as usual.
bool TFormLabel::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == ui->ComboBoxText || watched == ui->ComboBoxText->lineEdit()) && m_working->isRich()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
          openRichEditor();
          return true;
        }
        break;
      // The press was consumed, so its release is kept back as well and the combo box sees no half
      // click.
      case QEvent::MouseButtonRelease:
        return true;
      case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool opens = key->key() == Qt::Key_Space || key->key() == Qt::Key_F4 ||
                           (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
        if (opens) {
          openRichEditor();
          return true;
        }
        break;
      }
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFormLabel::sizeEdited() {
  const QString text = ui->EditSize->edit()->text().trimmed();
  // An empty field may be on its way to a new number, and an integer outside 1 to 200 waits for
  // checkSize(); what is left to report is text that is no integer.
  if (text.isEmpty() || ui->EditSize->number()) return;
  showError(QStringLiteral("Invalid Entry : ") + text);
}

void TFormLabel::symbolClicked() {
  TTextSymbolRequest request;
  request.fontName = m_symbolFont;
  if (const QScreen* s = screen()) request.size = s->availableSize() - QSize(200, 200);
  const std::optional<TTextSymbolAnswer> answer = pickers().pickTextSymbol(this, request);
  if (!answer) return;
  if (!answer->fontName.trimmed().isEmpty()) {
    m_symbolFont = answer->fontName.trimmed();
    selectFontName(m_symbolFont);
  }
  if (!answer->symbol.isEmpty()) ui->ComboBoxText->setEditText(ui->ComboBoxText->currentText() + answer->symbol);
  showTextFont();
}

void TFormLabel::colorClicked() {
  TPaletteRequest request;
  request.color = m_color;
  request.topLeft = frameGeometry().topLeft() + QPoint(20, 20);
  if (const std::optional<TColor> color = pickers().pickPaletteColor(this, request)) {
    m_color = *color;
    showColor();
  }
}

void TFormLabel::editFontClicked() {
  TFontRequest request;
  // Starting from the working font carries over what the controls do not show; the setters then
  // replace the rest with the boxes' present state, which the working label has not received yet.
  request.font.assign(m_working->getFont());
  request.font.setName(ui->ComboBoxFontName->currentText());
  request.font.setSize(ui->EditSize->number().value_or(kSizeDefault));
  request.font.setColor(m_color);
  request.font.setStyles(stylesShown());
  const std::optional<TGFont> font = pickers().pickFont(this, request);
  if (!font) return;
  // The answer goes into the controls alone, so Cancel of the label dialog still drops it.
  // Alignment is not taken over.
  selectFontName(font->getName());
  ui->EditSize->setNumberText(QString::number(font->getSize()));
  m_color = font->getColor();
  showColor();
  showStyles(font->getStyles());
}

std::optional<TGFont> TFormLabel::templateFont() {
  if (!checkSize()) return std::nullopt;
  TGFont font;
  font.assign(m_working->getFont());
  font.setName(ui->ComboBoxFontName->currentText());
  font.setSize(sizeValue());
  font.setColor(m_color);
  font.setStyles(stylesShown());
  font.setAlignment(alignmentShown());
  return font;
}

void TFormLabel::saveTemplateClicked() {
  if (m_templateFile.isEmpty()) return;
  // Checked before the settings file is touched, so a size out of range writes no part of the
  // template.
  const std::optional<TGFont> font = templateFont();
  if (!font) return;
  TIniFile ini(m_templateFile);
  writeFontToIni(ini, m_templateSection, templateKeyPrefix(), *font);
  if (!ini.updateFile()) showError(QStringLiteral("Cannot write ") + m_templateFile);
}

void TFormLabel::readTemplateClicked() {
  if (m_templateFile.isEmpty()) return;
  const TIniFile ini(m_templateFile);
  const TGFont font = readFontFromIni(ini, m_templateSection, templateKeyPrefix());
  // Only the font boxes take the template: what was typed elsewhere stays. For a rich label
  // the boxes that changed go to every piece at OK.
  selectFontName(font.getName());
  ui->EditSize->setNumberText(QString::number(font.getSize()));
  m_color = font.getColor();
  showColor();
  showStyles(font.getStyles());
  showAlignment(font.getAlignment());
}

void TFormLabel::openRichEditor() {
  if (!m_working->isRich()) return;
  TRichLabelRequest request;
  request.label = sharedCopy(m_working.get());
  // Centred on the dialog, 24 pixels below the text field.
  const QWidget* field = ui->ComboBoxText;
  request.topCentre = QPoint(frameGeometry().center().x(), field->mapToGlobal(QPoint(0, field->height())).y() + 24);
  const std::optional<TRichLabelAnswer> answer = pickers().pickRichLabel(this, request);
  if (!answer || !answer->label) return;
  // Cancel leaves the pieces as they were. showText() refreshes the text alone, so font changes
  // waiting in the boxes still differ from m_loaded and reach the new pieces at OK.
  m_working->assignPieces(answer->label.get());
  showText();
}
