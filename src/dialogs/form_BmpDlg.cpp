/*
 * Turns a typed width in pixels into the height and the file size of a picture of the figure.
 * Typing, a click on a radio button, load and the showing of the dialog all lead to updateSize,
 * which uses the lengths that setFrame copied from the frame. apply then reads the fields back as
 * a request.
 */
#include "dialogs/form_BmpDlg.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QShowEvent>

#include <cmath>

#include "frames/GFrame.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "platform/Numbers.h"
#include "ui_form_BmpDlg.h"

namespace {

// A length that is not finite shows as "? mm".
QString lengthText(double mm) {
  const QString text = formatFloat(QStringLiteral("#.#"), mm);
  return (std::isfinite(mm) ? text : QStringLiteral("?")) + QStringLiteral(" mm");
}

}  // namespace

TOKBottomDlgBitmap::TOKBottomDlgBitmap(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TOKBottomDlgBitmap>()) {
  ui->setupUi(this);
  connect(ui->EditWidth, &QLineEdit::textChanged, this, [this] { updateSize(); });
  const QList<QRadioButton*> radios = {ui->RadioButtonColor,  ui->RadioButtonMonochrome,
                                       ui->RadioButtonPpi100, ui->RadioButtonPpi150,
                                       ui->RadioButtonPpi200, ui->RadioButtonPpi250,
                                       ui->RadioButtonPpi300};
  // The signal clicked comes once for a choice, whereas toggled would also come from the button
  // that goes off.
  for (QRadioButton* radio : radios)
    connect(radio, &QAbstractButton::clicked, this, [this] { updateSize(); });
  updateSize();
}

TOKBottomDlgBitmap::~TOKBottomDlgBitmap() = default;

// The lengths are copied, so a frame that changes later must be set again. A null frame leaves the
// old lengths and labels, but updateSize then computes nothing.
void TOKBottomDlgBitmap::setFrame(const TGFrame* frame) {
  m_frame = frame;
  if (!frame) return;
  m_xLength = frame->getXLength();
  m_yLength = frame->getYLength();
  ui->LabelXLength->setText(lengthText(m_xLength));
  ui->LabelYLength->setText(lengthText(m_yLength));
}

void TOKBottomDlgBitmap::load(const TGFrame* frame) {
  setFrame(frame);
  updateSize();
}

bool TOKBottomDlgBitmap::isMonochrome() const { return ui->RadioButtonMonochrome->isChecked(); }

int TOKBottomDlgBitmap::getWidth() const { return textToInt(ui->EditWidth->text()).value.value_or(640); }

int TOKBottomDlgBitmap::getHeight() const { return textToInt(ui->EditHeight->text()).value.value_or(480); }

TBitmapRequest TOKBottomDlgBitmap::apply() const {
  TBitmapRequest request;
  request.width = getWidth();
  request.height = getHeight();
  request.monochrome = isMonochrome();
  return request;
}

QString TOKBottomDlgBitmap::sizeEstimateText(int width, int height, bool monochrome) {
  // Bytes per pixel: one bit in monochrome, otherwise two bytes. 640 x 480 gives 614400 bytes, or
  // 600 KB, in colour and 38400 bytes, or 37.5 KB, in monochrome.
  const double f = monochrome ? 0.125 : 2;
  double bytes = std::nearbyint(static_cast<double>(height) * width * f);
  if (!std::isfinite(bytes)) bytes = 0;
  const double kb = bytes / 1024;
  const QString text = std::isfinite(kb) ? formatFloat(QStringLiteral("#.#"), kb)
                                         : QStringLiteral("? Bytes");
  return text + QStringLiteral(" KB");
}

void TOKBottomDlgBitmap::updateSize() {
  const QString text = ui->EditWidth->text().trimmed();
  // An emptied field is passed over quietly, so the user can clear it and type a new number
  // without an error box.
  if (text.isEmpty()) return;
  const TConverted<int> width = textToInt(text);
  if (!width.ok()) {
    showError(QStringLiteral(">") + text + QStringLiteral("< ") + width.error);
    return;
  }
  const int n = *width.value;
  if (!m_frame || n <= 0) return;
  const int height = bitmapHeightFor(m_xLength, m_yLength, n);
  // Writing the height starts no second round, because the width field alone is connected to
  // updateSize.
  ui->EditHeight->setText(QString::number(height));
  ui->LabelSizeEstimate->setText(sizeEstimateText(n, height, isMonochrome()));
}

void TOKBottomDlgBitmap::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) updateSize();
}
