/*
 * Sets up a dialog of fixed size with white labels and paints the fading ground behind them. The
 * constructor does all the setup once: fonts, texts, the button and the place on the screen. Each
 * paint event goes through FormPaint(), which draws the client area row by row in the colours
 * groundColor() works out.
 */
#include "app/form_AboutBlue.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "app/Version.h"
#include "platform/Numbers.h"
#include "ui_form_AboutBlue.h"

namespace {

// Replaces the label's whole font, so underlining set before is lost. Of the palette only
// WindowText changes, the role a label draws its text with.
void whiteText(QLabel* label, int pixels, bool bold = false) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
}

}  // namespace

TAboutBoxBlue::TAboutBoxBlue(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::TAboutBoxBlue>()) {
  ui->setupUi(this);
  setFixedSize(617, 457);
  QFont title(QStringLiteral("Arial"));
  title.setPixelSize(33);
  title.setBold(true);
  title.setUnderline(true);
  ui->LabelTitle->setFont(title);
  whiteText(ui->LabelTitle, 33, true);
  // whiteText() has just put in a font without the underline; this brings it back.
  ui->LabelTitle->setFont(title);
  whiteText(ui->LabelSubtitle, 15);
  whiteText(ui->LabelVersion, 15);
  whiteText(ui->LabelQtVersion, 13);
  whiteText(ui->LabelLicence, 13);
  ui->LabelVersion->setText(QStringLiteral("Version ") + QString::fromLatin1(kPlexaVersion));
  // The first version is fixed when the program is built, the second is asked of the Qt library in
  // use; the two can differ.
  ui->LabelQtVersion->setText(QStringLiteral("Built with Qt %1, running on Qt %2")
                                  .arg(QString::fromLatin1(QT_VERSION_STR), QString::fromLatin1(qVersion())));
  ui->LabelLicence->setText(
      QStringLiteral("Plexa is distributed under the terms of the licence that comes with it."));
  // The bottom panel keeps the window's standard colour.
  ui->PanelBottom->setBackgroundRole(QPalette::Window);
  connect(ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  // Uses the size fixed above, so it has to come after setFixedSize(). Without a screen the
  // position is left alone.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
}

// Defined here, where the Ui class is complete; the header only declares it, and the unique_ptr
// needs the full type to delete it.
TAboutBoxBlue::~TAboutBoxBlue() = default;

// For a height of 457, row 228 gives 127.2, so blue 127, and row 457 gives 255. A height of 0
// would divide by zero and yields black; the clamp keeps rows outside the range valid.
QColor TAboutBoxBlue::groundColor(int y, int height) {
  if (height <= 0) return QColor(0, 0, 0);
  return QColor(0, 0, std::clamp(roundHalfEven(static_cast<double>(y) / height * 255), 0, 255));
}

void TAboutBoxBlue::FormPaint() {
  QPainter painter(this);
  const int w = width(), h = height();
  // Row 0 takes row 1's colour: the rows counted from 1 to H cover the client area.
  for (int y = 0; y <= h; ++y) {
    // At height 457, rows 0 and 1 both get blue 1 (0.56 rounded). The last pass, y = h, lies just
    // below the client area and is clipped.
    painter.setPen(groundColor(std::max(1, y), h));
    painter.drawLine(0, y, w, y);
  }
}

// FormPaint() opens a painter on the widget, which Qt allows only during a paint event.
void TAboutBoxBlue::paintEvent(QPaintEvent*) { FormPaint(); }
