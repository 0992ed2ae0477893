/*
 * Serves two dialogs in one: the sizes of symbols or the font sizes of labels, chosen by
 * setSizeKind. The kind selects a row of kKinds, which supplies the caption, the class to restyle
 * and the range that typing, the arrows and Apply obey. The buttons end in change, which calls the
 * figure's method for that kind.
 */
#include "dialogs/form_EditAllSymbolsSize.h"

#include <QLineEdit>

#include "document/GFigure.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "ui_form_EditAllSymbolsSize.h"

namespace {
// What differs between the two kinds. Both bounds are inclusive.
struct TSizeKind {
  const char* caption;
  const char* className;
  int minimum, maximum;
};
// Kind 1 and kind 2; the caption is also the name of the undo step.
constexpr TSizeKind kKinds[2] = {{"Edit all symbols size", "TGSymbol", 8, 45},
                                 {"Edit all labels font size", "TGLabel", 4, 100}};
}  // namespace

TFormEditAllSymbolsSize::TFormEditAllSymbolsSize(QWidget* parent)
    : TEditAllForm(parent), ui(std::make_unique<Ui::TFormEditAllSymbolsSize>()) {
  ui->setupUi(this);
  ui->UpDownSize->edit()->setObjectName(QStringLiteral("EditSize"));
  ui->UpDownSize->setNumberText(QStringLiteral("10"));
  // Sets the caption and the arrow range at once, so the dialog is usable even if no kind is
  // chosen later.
  setSizeKind(1);
  setApplyButton(ui->ButtonApply);
  connect(ui->ButtonPlus, &QPushButton::clicked, this, &TFormEditAllSymbolsSize::ButtonPlusClick);
  connect(ui->ButtonMinus, &QPushButton::clicked, this, &TFormEditAllSymbolsSize::ButtonMinusClick);
  connect(ui->ButtonApply, &QPushButton::clicked, this, &TFormEditAllSymbolsSize::ButtonApplyClick);
  connect(ui->UpDownSize, &TSizeEdit::edited, this, &TFormEditAllSymbolsSize::EditSizeChange);
}

TFormEditAllSymbolsSize::~TFormEditAllSymbolsSize() = default;

void TFormEditAllSymbolsSize::setSizeKind(int kind) {
  // Keeps m_kind at 1 or 2, on which each lookup of kKinds[m_kind - 1] relies.
  if (kind != 1 && kind != 2) return;
  m_kind = kind;
  const TSizeKind& k = kKinds[kind - 1];
  setWindowTitle(QString::fromLatin1(k.caption));
  ui->UpDownSize->setArrowRange(k.minimum, k.maximum);
}

int TFormEditAllSymbolsSize::sizeMinimum() const { return kKinds[m_kind - 1].minimum; }
int TFormEditAllSymbolsSize::sizeMaximum() const { return kKinds[m_kind - 1].maximum; }

// The message states open bounds, hence the shift by one: symbols, 8 to 45, read "> 7 and < 46".
void TFormEditAllSymbolsSize::warnRange() const {
  showWarning(QStringLiteral("Size must be > %1 and < %2.").arg(sizeMinimum() - 1).arg(sizeMaximum() + 1));
}

void TFormEditAllSymbolsSize::EditSizeChange() {
  const QString text = ui->UpDownSize->edit()->text().trimmed();
  const std::optional<int> a = textToInt(text).value;
  if (!a) {
    ui->ButtonApply->setEnabled(false);
    return;
  }
  // Typing 12 for a symbol passes through 1, which is below 8 but no mistake yet; 0 or 46 cannot
  // be such a beginning and warns. The button keeps its state in both cases.
  if (*a >= sizeMinimum() && *a <= sizeMaximum())
    ui->ButtonApply->setEnabled(true);
  else if (*a < 1 || *a > sizeMaximum())
    warnRange();
  // From 1 to just below the range nothing is said while typing: "apply" refuses it.
}

// Either step or size is 0: (1, 0) and (-1, 0) move the sizes by one, (0, 12) sets them to 12.
void TFormEditAllSymbolsSize::change(int step, int size) {
  const TSizeKind& k = kKinds[m_kind - 1];
  restyle(QString::fromLatin1(k.caption), QString::fromLatin1(k.className), [&](TGFigure& figure) {
    if (m_kind == 1) figure.changeSymbolSizes(step, size);
    else figure.changeLabelSizes(step, size);
  });
}

void TFormEditAllSymbolsSize::ButtonPlusClick() { change(1, 0); }
void TFormEditAllSymbolsSize::ButtonMinusClick() { change(-1, 0); }

void TFormEditAllSymbolsSize::ButtonApplyClick() {
  if (!ready()) return;
  const TConverted<int> a = textToInt(ui->UpDownSize->edit()->text().trimmed());
  if (!a.ok()) {
    showError(a.error);
    return;
  }
  // Needed besides the check while typing, which lets a number below the range pass without
  // disabling the button.
  if (*a.value < sizeMinimum() || *a.value > sizeMaximum()) {
    warnRange();
    return;
  }
  change(0, *a.value);
}
