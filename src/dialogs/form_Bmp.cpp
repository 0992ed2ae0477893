/*
 * Edits a placed picture through a private working copy. setBitmap copies the caller's bitmap in
 * and fill shows it in the controls; getBitmap checks the controls and writes them back into the
 * copy. A file chosen with Load goes into the copy at once, while the scale, the transparency and
 * the colour stay in the controls until getBitmap. The preview joins both sides: redraw takes the
 * picture from the copy and the scale from its field.
 */
#include "dialogs/form_Bmp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QShowEvent>

#include <algorithm>

#include "dialogs/BitmapPreview.h"
#include "dialogs/CoordinateGroup.h"
#include "dialogs/Pickers.h"
#include "objects/GBmp.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "ui_form_Bmp.h"

const QString TFormBitmap::kCoordinateFormat = QStringLiteral("0.########;;0");
const QString TFormBitmap::kScaleFormat = QStringLiteral("0.000");

namespace {

const QString kScaleError = QStringLiteral("Scale value is not valid!");
const QString kUnreadable = QStringLiteral("Unable to read bitmap file : ");

}  // namespace

TFormBitmap::TFormBitmap(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormBitmap>()), m_bitmap(std::make_unique<TGBmp>()) {
  ui->setupUi(this);
  m_coordinates = std::make_unique<TCoordinateGroup>(this, kCoordinateFormat);
  // Pairs the text the form starts with and the number 1, so the field has a stored value before a
  // bitmap is given.
  m_numbers.remember(ui->EditScale, 1, ui->EditScale->text());
  selectTextOnClick(ui->EditScale);
  // Without this filter eventFilter would not see the click in the file field that opens the
  // picker.
  ui->EditFilename->installEventFilter(this);
  makeOnlyDefault(this, ui->OKBtn);

  connect(ui->ButtonLoad, &QPushButton::clicked, this, [this] { loadPicture(); });
  connect(ui->ButtonRedraw, &QPushButton::clicked, this, [this] { redraw(); });
  connect(ui->ImageBitmap, &TBitmapPreview::colorPicked, this, [this](TColor c) { takeColor(c); });
  connect(ui->PanelTransparentColor, &TColorPanel::clicked, this, [this] { pickColor(); });
  // The signal activated comes from the user's choice alone, so fill and takeColor can set the
  // index without modeChosen replacing the colour.
  connect(ui->ComboBoxTransparentMode, &QComboBox::activated, this, [this](int index) { modeChosen(index); });
  connect(ui->OKBtn, &QPushButton::clicked, this, &TFormBitmap::accept);
  connect(ui->CancelBtn, &QPushButton::clicked, this, &TFormBitmap::reject);

  ui->PanelTransparentColor->setColor(m_bitmap->getTransparentColor());
  clearPreview();
}

TFormBitmap::~TFormBitmap() = default;

// To be called before setBitmap: called afterwards, it would hide the preview that fill has drawn.
void TFormBitmap::setCaption(const QString& text) {
  setWindowTitle(text);
  clearPreview();
}

void TFormBitmap::showTernaryOption(bool visible) { m_coordinates->showTernaryOption(visible); }

void TFormBitmap::setBitmap(const TGBmp* bitmap) {
  if (!bitmap) return;
  m_bitmap->assign(bitmap);
  fill();
}

void TFormBitmap::fill() {
  m_coordinates->load(m_bitmap.get());
  // The field shows three decimals but the full number is remembered with it: 0.12345 shows as
  // 0.123, and an untouched field still gives 0.12345.
  m_numbers.fill(ui->EditScale, m_bitmap->getScale(), formatNumber(m_bitmap->getScale(), kScaleFormat, QStringLiteral("1.000")));
  ui->EditFilename->setText(m_bitmap->getFileName().trimmed());
  // Drawn after the scale field is filled, because redraw reads the scale from there and not from
  // the bitmap.
  if (!ui->EditFilename->text().isEmpty()) redraw();
  ui->CheckBoxTransparent->setChecked(m_bitmap->isTransparent());
  ui->ComboBoxTransparentMode->setCurrentIndex(m_bitmap->getTransparentMode() == TBmpPicture::tmFixed ? 1 : 0);
  ui->PanelTransparentColor->setColor(m_bitmap->getTransparentColor());
}

void TFormBitmap::clearPreview() {
  ui->ImageBitmap->clear();
  ui->ImageBitmap->hide();
}

// Works from the picture already held and reads no file, so it can be repeated at each change of
// scale. With an empty file field it leaves the preview as it is.
void TFormBitmap::redraw() {
  if (ui->EditFilename->text().trimmed().isEmpty()) return;
  const std::optional<double> field = m_numbers.value(ui->EditScale);
  const double scale = field && *field > 0 ? *field : 1;
  TBitmapPreview* image = ui->ImageBitmap;
  image->hide();
  const TBmpPicture* bitmap = m_bitmap->getBitmap();
  image->setPicture(bitmap ? bitmap->picture() : QImage(), scale);
  const QSize size = image->size();
  const QSize box = ui->ScrollBoxBitmap->size();
  // A small preview stands in the middle of the box; one that nearly fills it, or is larger,
  // starts in its top-left corner and scrolls.
  QPoint at(4, 4);
  // Both directions need more than 10 pixels to spare. A 400 x 300 box centres a 200 x 100 preview
  // at (100, 100), but a 392 x 100 one goes to (4, 4), since 400 - 392 is only 8.
  if (box.width() - size.width() > 10 && box.height() - size.height() > 10)
    at = QPoint(box.width() / 2 - size.width() / 2, box.height() / 2 - size.height() / 2);
  image->move(at);
  const QSize viewport = ui->ScrollBoxBitmap->viewport()->size();
  // The length of the scrolled area in one direction: the preview's far edge plus a margin of 4,
  // at least the viewport and at most the largest size Qt allows a widget. A preview of 1000 at 4
  // needs 1008; one of 200 at 100 needs 304 and is raised to a viewport of 380. The sum is taken
  // in 64 bits so that a huge preview cannot overflow it.
  const auto cover = [](int from, int length, int least) {
    return int(std::clamp<qint64>(qint64(from) + length + 4, least, QWIDGETSIZE_MAX));
  };
  ui->ScrollBoxBitmapContents->resize(cover(at.x(), size.width(), viewport.width()),
                                      cover(at.y(), size.height(), viewport.height()));
  image->show();
  // These are the pixels of the preview widget, so they change with the scale.
  ui->EditWidth->setText(QString::number(size.width()));
  ui->EditHeight->setText(QString::number(size.height()));
}

void TFormBitmap::loadPicture() {
  TOpenFileRequest request;
  request.title = QStringLiteral("Load Bitmap");
  request.filter = QStringLiteral("bitmap (*.bmp)");
  request.defaultExtension = QStringLiteral("bmp");
  request.initialFile = ui->EditFilename->text().trimmed();
  const std::optional<QString> file = pickers().pickOpenFile(this, request);
  if (!file) return;
  // The copy shares the picture, so keeping it costs nothing; a file that gives no picture
  // leaves the working bitmap exactly as it was.
  TGBmp before;
  before.assign(m_bitmap.get());
  m_bitmap->setFileName(*file);
  // setFileName returns no result here, so failure is told from the bitmap's state: not visible,
  // no picture, or an empty one.
  if (!m_bitmap->isVisible() || !m_bitmap->getBitmap() || m_bitmap->getBitmap()->isEmpty()) {
    m_bitmap->assign(&before);
    showError(kUnreadable + *file);
    return;
  }
  ui->EditFilename->setText(m_bitmap->getFileName());
  // Comes after the new picture is in place, since the automatic colour is taken from it.
  showAutomaticColor();
  redraw();
}

// Leaves the colour field alone in fixed mode, and also when the picture yields no automatic
// colour. The combo index is compared with the enum value directly, so the order of the entries
// must match the numbers of tmAuto and tmFixed.
void TFormBitmap::showAutomaticColor() {
  if (ui->ComboBoxTransparentMode->currentIndex() != TBmpPicture::tmAuto) return;
  const TBmpPicture* bitmap = m_bitmap->getBitmap();
  if (const std::optional<TColor> c = automaticTransparentColor(bitmap ? bitmap->picture() : QImage()))
    ui->PanelTransparentColor->setColor(*c);
}

void TFormBitmap::modeChosen(int index) {
  // "auto" takes the picture's own colour, and the colour field shows it: a colour left in the
  // field would make the mode fixed again at OK.
  if (index == TBmpPicture::tmAuto) showAutomaticColor();
}

void TFormBitmap::takeColor(TColor color) {
  // Taking the colour already shown changes nothing, so a click on a pixel of the automatic colour
  // does not turn the mode to fixed.
  if (ui->PanelTransparentColor->color() == color) return;
  ui->PanelTransparentColor->setColor(color);
  // A colour of the user's is a fixed one.
  ui->ComboBoxTransparentMode->setCurrentIndex(TBmpPicture::tmFixed);
}

void TFormBitmap::pickColor() {
  TColorRequest request;
  // A panel without a colour starts the picker at the bitmap's present one.
  request.color = ui->PanelTransparentColor->color().value_or(m_bitmap->getTransparentColor());
  request.fullOpen = true;
  request.customColors = greyCustomColors();
  if (const std::optional<TColor> color = pickers().pickColor(this, request)) takeColor(*color);
}

std::optional<TFieldError> TFormBitmap::scaleError() const {
  const std::optional<double> scale = m_numbers.value(ui->EditScale);
  // Written as a negated comparison so that a value that is not a number is refused along with 0
  // and negatives.
  if (!scale || !(*scale > 0)) return TFieldError{ui->EditScale, kScaleError};
  return std::nullopt;
}

const TGBmp* TFormBitmap::getBitmap() {
  // Everything is checked before anything is written, so a bad field cannot leave the copy half
  // changed.
  if (m_coordinates->firstError() || scaleError()) return nullptr;
  m_coordinates->apply(*m_bitmap);
  m_bitmap->setScale(*m_numbers.value(ui->EditScale));
  m_bitmap->setTransparent(ui->CheckBoxTransparent->isChecked());
  // The mode goes in before the colour: a colour set below makes the mode fixed, and setting the
  // mode afterwards would undo that.
  m_bitmap->setTransparentMode(ui->ComboBoxTransparentMode->currentIndex() == 1 ? TBmpPicture::tmFixed
                                                                                : TBmpPicture::tmAuto);
  // Only a colour other than the one the bitmap has now is set: setting one makes the mode fixed.
  const std::optional<TColor> color = ui->PanelTransparentColor->color();
  if (color && *color != m_bitmap->getTransparentColor()) m_bitmap->setTransparentColor(*color);
  return m_bitmap.get();
}

// Checks without writing; the values reach the working bitmap when getBitmap is called. The
// coordinates come first and stop the check, so one message shows at a time.
void TFormBitmap::accept() {
  if (!m_coordinates->check()) return;
  if (!passes(scaleError())) return;
  QDialog::accept();
}

void TFormBitmap::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous event comes from the window system, as when a minimised window is restored; the
  // focus then stays where the user left it.
  if (event->spontaneous()) return;
  ui->EditX->setFocus(Qt::OtherFocusReason);
  ui->EditX->selectAll();
}

bool TFormBitmap::eventFilter(QObject* watched, QEvent* event) {
  // A click in the file field chooses a file, as "Load" does.
  if (watched == ui->EditFilename && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // Returning true afterwards keeps the release from the line edit, which has been handled here.
    loadPicture();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
