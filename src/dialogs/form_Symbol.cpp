/*
 * Edits a working copy of a symbol: setSymbol() copies one in, fill() shows it, and getSymbol()
 * reads the controls back into the same copy. A picked type and edited error bars reach the copy
 * at once, while position, colour and size wait in the controls until getSymbol() runs. The
 * prototypes are a separate set that feeds the type picture and gives a picked type its colour and
 * size. The "change all" answers depend on flags the caller sets as well as on the check boxes.
 */
#include "dialogs/form_Symbol.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QShowEvent>

#include "dialogs/CoordinateGroup.h"
#include "dialogs/FilledNumbers.h"
#include "dialogs/Pickers.h"
#include "objects/GSymbols.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "ui_form_Symbol.h"

namespace {

// The limits in this text are the ones accept() tests, so the two must change together.
const QString kSizeRange = QStringLiteral("Invalid symbol size! (min = 8; max = 99)");
const QString kShowErrorBars =
    QStringLiteral("The error bars are currently not shown.") + QLatin1Char('\n') +
    QStringLiteral("Do you want to display the error bars?");
// Stored by getSymbol() when the size field yields no number, a case accept() lets through.
constexpr int kDefaultSize = 10;

}  // namespace

TFormSymbol::TFormSymbol(QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TFormSymbol>()),
      m_symbol(std::make_unique<TGSymbol>()),
      m_prototypes(std::make_unique<TSymbols>()) {
  ui->setupUi(this);
  m_coordinates = std::make_unique<TCoordinateGroup>(this);
  // The prototype is looked up at each call, so setPrototype() only has to repaint the picture.
  ui->PaintBoxTypes->setPrototypes([this](int kind) -> const TGSymbol* { return m_prototypes->getPrototype(kind); });
  ui->EditSize->setArrowRange(kArrowMin, kArrowMax);
  selectTextOnClick(ui->EditSize->edit());

  connect(ui->PaintBoxTypes, &TSymbolTypePicture::typePicked, this, [this](int kind) { pickType(kind); });
  connect(ui->PanelColor, &TColorPanel::clicked, this, [this] { pickColor(); });
  connect(ui->EditSize, &TSizeEdit::edited, this, [this] { sizeEdited(); });
  connect(ui->ButtonErrorBars, &QPushButton::clicked, this, [this] { editErrorBars(); });
  // clicked() comes from the user alone, so setChecked() in fill() does not run this handler;
  // toggled() on the next box also follows changes made by code.
  connect(ui->CheckBoxErrorsShown, &QCheckBox::clicked, this, [this](bool checked) { errorsShownClicked(checked); });
  connect(ui->CheckBoxChangeAll, &QCheckBox::toggled, this, [this] { updateChangeAllErrors(); });
  connect(ui->OKBtn, &QPushButton::clicked, this, &TFormSymbol::accept);
  connect(ui->CancelBtn, &QPushButton::clicked, this, &TFormSymbol::reject);

  m_symbol->setStored(true);
  m_symbol->setVisible(true);
  enableChangeAll(false);
  fill();
}

TFormSymbol::~TFormSymbol() = default;

void TFormSymbol::setCaption(const QString& text) { setWindowTitle(text); }

void TFormSymbol::showTernaryOption(bool visible) { m_coordinates->showTernaryOption(visible); }

void TFormSymbol::enableChangeAll(bool flag) {
  m_changeAllEnabled = flag;
  ui->CheckBoxChangeAll->setEnabled(flag);
  updateChangeAllErrors();
}

// The flag is kept apart from the box because the box also depends on the other conditions in
// updateChangeAllErrors().
void TFormSymbol::enableChangeAllErrors(bool flag) {
  m_changeAllErrorsEnabled = flag;
  updateChangeAllErrors();
}

// Changes the box only; bars already in the working symbol follow in getSymbol(). A later
// setSymbol() with a symbol that has bars replaces this setting.
void TFormSymbol::setErrorsShown(bool flag) { ui->CheckBoxErrorsShown->setChecked(flag); }

void TFormSymbol::setSymbolOnly(bool flag) {
  m_symbolOnly = flag;
  for (QWidget* w : std::initializer_list<QWidget*>{ui->EditX, ui->EditY, ui->EditSize}) w->setEnabled(!flag);
}

void TFormSymbol::setSymbol(const TGSymbol* symbol) {
  if (!symbol) return;
  m_symbol->assign(symbol);
  fill();
}

// setKind() comes after assign(), so slot i ends up with kind i whatever kind the given symbol
// has.
void TFormSymbol::setPrototype(int i, const TGSymbol* symbol) {
  TGSymbol* prototype = m_prototypes->getPrototype(i);
  if (!prototype || !symbol) return;
  prototype->assign(symbol);
  prototype->setKind(i);
  ui->PaintBoxTypes->update();
}

void TFormSymbol::fill() {
  m_coordinates->load(m_symbol.get());
  ui->PanelColor->setColor(m_symbol->getColor());
  ui->EditTypeName->setText(m_symbol->getKindName());
  ui->EditSize->setNumberText(QString::number(m_symbol->getSize()));
  ui->PaintBoxTypes->setPicked(m_symbol->getKind());
  const TGError* bars = m_symbol->getErrorBars();
  ui->CheckBoxErrorsShown->setEnabled(bars != nullptr);
  // Without bars the box keeps its state, which editErrorBars() then uses as the visibility of
  // newly made bars.
  if (bars) ui->CheckBoxErrorsShown->setChecked(bars->isVisible());
  updateChangeAllErrors();
}

// Only the kind is written to the working symbol here. The prototype's colour and size replace
// what the controls show, including a size just typed, and position and error bars stay as they
// are.
void TFormSymbol::pickType(int kind) {
  const TGSymbol* prototype = m_prototypes->getPrototype(kind);
  if (!prototype) return;
  m_symbol->setKind(kind);
  ui->EditTypeName->setText(m_symbol->getKindName());
  ui->PaintBoxTypes->setPicked(kind);
  ui->PanelColor->setColor(prototype->getColor());
  ui->EditSize->setNumberText(QString::number(prototype->getSize()));
}

void TFormSymbol::sizeEdited() {
  const QString text = ui->EditSize->edit()->text();
  // An empty field is normal while a number is being retyped, so it brings no warning.
  if (text.trimmed().isEmpty()) return;
  const TConverted<int> size = textToInt(text);
  if (!size.ok()) showWarning(size.error);
}

void TFormSymbol::pickColor() {
  TColorRequest request;
  // The panel may hold a newer colour than the working symbol, which is updated only in
  // getSymbol(), so the panel is asked first.
  request.color = ui->PanelColor->color().value_or(m_symbol->getColor());
  request.customColors = greyCustomColors();
  if (const std::optional<TColor> color = pickers().pickColor(this, request)) ui->PanelColor->setColor(*color);
}

// Existing bars go out as a copy, so cancelling leaves the symbol's own untouched. A symbol
// without bars sends its current colour instead.
void TFormSymbol::editErrorBars() {
  TErrorBarsRequest request;
  if (const TGError* bars = m_symbol->getErrorBars())
    request.errorBars = sharedCopy(bars);
  else
    request.color = ui->PanelColor->color().value_or(m_symbol->getColor());
  request.position = QPoint(x() + frameGeometry().width() + 10, y());
  const std::optional<TErrorBarsAnswer> answer = pickers().pickErrorBars(this, request);
  if (!answer || !answer->errorBars) return;
  ui->CheckBoxErrorsShown->setEnabled(true);
  m_symbol->setErrorBars(answer->errorBars.get());
  // Fetched from the symbol again, so that the visibility is set on the bars it now holds.
  TGError* bars = m_symbol->getErrorBars();
  if (!bars) return;
  bars->setVisible(ui->CheckBoxErrorsShown->isChecked());
  // The question appears only while the box is unchecked. On Yes the bars are set directly as
  // well, since setChecked() does not emit clicked().
  if (!ui->CheckBoxErrorsShown->isChecked() &&
      messageBoxes().show(TMsgKind::Information, kShowErrorBars, TMsgButtons::YesNo) == TMsgAnswer::Yes) {
    ui->CheckBoxErrorsShown->setChecked(true);
    bars->setVisible(true);
  }
  updateChangeAllErrors();
}

void TFormSymbol::errorsShownClicked(bool checked) {
  if (TGError* bars = m_symbol->getErrorBars()) bars->setVisible(checked);
}

// Must run after a change to either flag, the "change all" box or the presence of bars;
// changeAllErrors() tests the same conditions, because a disabled box can stay checked.
void TFormSymbol::updateChangeAllErrors() {
  ui->CheckBoxChangeAllErrors->setEnabled(m_changeAllErrorsEnabled && m_changeAllEnabled &&
                                          ui->CheckBoxChangeAll->isChecked() && m_symbol->getErrorBars());
}

bool TFormSymbol::changeAll() const { return m_changeAllEnabled && ui->CheckBoxChangeAll->isChecked(); }

bool TFormSymbol::changeAllErrors() const {
  return changeAll() && m_changeAllErrorsEnabled && m_symbol->getErrorBars() &&
         ui->CheckBoxChangeAllErrors->isChecked();
}

// Coordinates are tested before anything is written, so a nullptr result leaves the working symbol
// unchanged. The returned pointer belongs to the dialog and dies with it.
const TGSymbol* TFormSymbol::getSymbol() {
  if (m_coordinates->firstError()) return nullptr;
  m_coordinates->apply(*m_symbol);
  m_symbol->setColor(ui->PanelColor->color().value_or(m_symbol->getColor()));
  m_symbol->setSize(ui->EditSize->number().value_or(kDefaultSize));
  if (TGError* bars = m_symbol->getErrorBars()) bars->setVisible(ui->CheckBoxErrorsShown->isChecked());
  return m_symbol.get();
}

void TFormSymbol::accept() {
  if (!m_coordinates->check()) return;
  const std::optional<int> size = ui->EditSize->number();
  // Sizes 8 and 99 pass, while 7 and 100 go to passes(), and a refusal there keeps the dialog
  // open. A field without a number skips the test.
  if (size && (*size < 8 || *size > 99) && !passes(TFieldError{ui->EditSize->edit(), kSizeRange})) return;
  QDialog::accept();
}

void TFormSymbol::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, as when a minimised window is restored, and
  // must not move the user's focus.
  if (event->spontaneous()) return;
  if (m_symbolOnly) {
    ui->PaintBoxTypes->setFocus(Qt::OtherFocusReason);
  } else {
    ui->EditX->setFocus(Qt::OtherFocusReason);
    ui->EditX->selectAll();
  }
}
