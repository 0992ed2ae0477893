/*
 * Draws a private, enlarged copy of a figure on an off-screen surface for the paint box. Requests
 * are kept as marks: m_takePending asks for a fresh copy, m_view holds the wanted centre and size,
 * and schedulePaint() arms a timer that leads to PaintBoxMainPaint(). There the surface is fitted
 * first, then a pending copy is taken, then all is drawn, because the copy needs the surface's
 * canvas as its target. m_taken tells whether viewFigure holds a copy; without one applyView()
 * does nothing.
 */
#include "app/form_ZoomIt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHideEvent>
#include <QImage>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include <cmath>
#include <exception>

#include "app/PaintBox.h"
#include "platform/ExceptionText.h"
#include "platform/MessageCollector.h"
#include "platform/NumberFormat.h"
#include "platform/QPainterCanvas.h"
#include "ui_form_ZoomIt.h"

namespace {

constexpr TColor kNavy = 8388608;  // 0x800000

}  // namespace

TFormZoomIt::TFormZoomIt(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::TFormZoomIt>()),
      viewFigure(std::make_unique<TGFigure>()) {
  ui->setupUi(this);
  setFixedSize(359, 415);
  QPalette white = ui->PanelMain->palette();
  white.setColor(QPalette::Window, Qt::white);
  ui->PanelMain->setPalette(white);
  ui->PaintBoxMain->setPalette(white);
  // The paint box's resize events arrive in eventFilter(), which refits the surface and the view.
  ui->PaintBoxMain->installEventFilter(this);

  auto* blank = new QLabel(QStringLiteral(" "), ui->StatusBarMain);
  blank->setObjectName(QStringLiteral("StatusPanel0"));
  blank->setFixedWidth(20);
  blank->setAlignment(Qt::AlignCenter);
  ui->StatusBarMain->addWidget(blank);
  // The position panel takes the rest: "X(A) 0.3333333  X(B) ..." needs most of the width.
  m_positionPanel = new QLabel(ui->StatusBarMain);
  m_positionPanel->setObjectName(QStringLiteral("StatusPanel1"));
  ui->StatusBarMain->addWidget(m_positionPanel, 1);

  // Single shot with interval 0: it fires once when control is back in the event loop, after the
  // calls that asked for the paint have returned.
  m_paintTimer = new QTimer(this);
  m_paintTimer->setSingleShot(true);
  m_paintTimer->setInterval(0);
  connect(m_paintTimer, &QTimer::timeout, this, &TFormZoomIt::paintPending);
  connect(ui->MainClose, &QAction::triggered, this, &TFormZoomIt::MainCloseClick);
  connect(ui->ComboBoxMode, &QComboBox::currentIndexChanged, this, [this](int) { ComboBoxModeChange(); });
  connect(ui->CheckBoxBullet, &QCheckBox::clicked, this, &TFormZoomIt::CheckBoxBulletClick);
}

// Members are destroyed in reverse order of declaration, so without this reset m_surface would go
// before viewFigure.
TFormZoomIt::~TFormZoomIt() {
  // The copy goes before the canvas it draws on.
  viewFigure.reset();
}

// ---------------------------------------------------------------------------------------------
// Taking the figure

void TFormZoomIt::setFigure(const TGFigure* figure) {
  m_source = figure;
  // With no view stored, takeFigure() centres on the new figure's frame instead of keeping the old
  // position.
  m_view.reset();
  m_errorShown = false;
  if (!figure || !isVisible()) {
    releaseFigure();
    m_takePending = figure != nullptr;
    // Without a figure a paint is still needed, to wipe the old picture to white.
    if (isVisible()) schedulePaint();
    return;
  }
  m_takePending = true;
  schedulePaint();
}

void TFormZoomIt::figureChanged() {
  // Nothing is lost while hidden: hideEvent() has already marked a copy as pending if there is a
  // source.
  if (!m_source || !isVisible()) return;
  m_takePending = true;
  m_errorShown = false;
  schedulePaint();
}

void TFormZoomIt::releaseFigure() {
  // This empties the figure object but keeps it alive, unlike viewFigure.reset() in the
  // destructor, which deletes it. viewFigure can therefore be used without a null check.
  viewFigure->reset();
  m_taken = false;
}

void TFormZoomIt::takeFigure() {
  m_takePending = false;
  if (!m_source) return;
  viewFigure->copy(m_source);
  viewFigure->setTarget(m_surface.canvas());
  TGFrame* frame = viewFigure->getFrame();
  if (!viewFigure->isTernaryFigure() && !viewFigure->isReciprocalFigure()) {
    // The frame's border, since the frame itself is hidden.
    TGPoint topLeft, bottomRight;
    // The border's corners and the default view below are read from the frame's own limits, so
    // both must come before applyView(), which overwrites those limits with the view's.
    topLeft.setXY(frame->getXMin(), frame->getYMax());
    bottomRight.setXY(frame->getXMax(), frame->getYMin());
    TGRectangle border;
    border.setCorners(&topLeft, &bottomRight);
    border.setZoom(1);
    border.setLineWidth(0.5);
    border.setPenColor(kNavy);
    border.setTarget(m_surface.canvas());
    border.setMother(viewFigure.get());
    viewFigure->addItem(&border);
  }
  frame->setVisible(false);
  frame->setShowTitle(false);
  frame->setShowSubtitle(false);
  frame->setShowLogo(false);
  for (int side = 1; side <= 4; ++side) frame->setShow(side, false);
  // Only when no view is stored, so a copy retaken after figureChanged() stays where it was. For x
  // limits 0 to 10 the centre is 5 and the width 1, which applyView() turns into limits 4.5 to
  // 5.5.
  if (!m_view)
    m_view = TView{(frame->getXMin() + frame->getXMax()) / 2, (frame->getYMin() + frame->getYMax()) / 2,
                   (frame->getXMax() - frame->getXMin()) / 10, (frame->getYMax() - frame->getYMin()) / 10};
  m_taken = true;
  applyView();
  m_positionPanel->setText(positionTextFor(viewFigure.get(), m_view->x, m_view->y));
}

TGFigure* TFormZoomIt::getViewFigure() {
  // The surface comes first, since takeFigure() points the copy at its canvas. The figure returned
  // still belongs to the window and is emptied when the window is hidden.
  ensureSurface();
  if (m_takePending && isVisible()) takeFigure();
  return m_taken ? viewFigure.get() : nullptr;
}

void TFormZoomIt::detachDebug() { viewFigure->detachDebug(); }

// ---------------------------------------------------------------------------------------------
// The view

void TFormZoomIt::setMagnification(double zoom) {
  if (zoom > 0) magnifierZoom = zoom;
}

void TFormZoomIt::showAt(double x, double y, double width, double height) {
  m_view = TView{x, y, width, height};
  const TGFigure* shown = m_taken ? viewFigure.get() : m_source;
  m_positionPanel->setText(positionTextFor(shown, x, y));
  // With a new copy pending the old one is not moved; takeFigure() applies the stored view itself.
  if (m_taken && !m_takePending) applyView();
  schedulePaint();
}

void TFormZoomIt::applyView() {
  if (!m_view || !m_taken) return;
  TGFrame* frame = viewFigure->getFrame();
  frame->setXMin(m_view->x - m_view->width / 2);
  frame->setXMax(m_view->x + m_view->width / 2);
  frame->setYMin(m_view->y - m_view->height / 2);
  frame->setYMax(m_view->y + m_view->height / 2);
  layoutView();
}

void TFormZoomIt::layoutView() {
  ensureSurface();
  drawRect = {-90000, -90000, 90000, 90000};
  const bool fixed = ui->ComboBoxMode->currentText() == QLatin1String("Fixed");
  // "Fixed" caps the drawing zoom at 1: a magnification of 6 gives 1 there and 6 in the other
  // mode, while 0.5 stays 0.5 in both.
  viewFigure->setZoom(fixed && magnifierZoom >= 1 ? 1 : magnifierZoom);
  const QSize size = ui->PaintBoxMain->size();
  viewFigure->setFrameRect(0, size.width(), size.height(), 0);
}

QString TFormZoomIt::positionTextFor(const TGFigure* figure, double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return {};
  if (figure && figure->isTernaryFigure()) {
    const double a = figure->ternaryFromXY(1, x, y), b = figure->ternaryFromXY(2, x, y),
                 c = figure->ternaryFromXY(3, x, y);
    // A point outside the triangle has a negative component and falls through to the plain X and Y
    // text.
    if (std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && a >= 0 && b >= 0 && c >= 0) {
      const QString f = QStringLiteral("0.0000000");
      return QStringLiteral("X(A) ") + formatFloat(f, a) + QStringLiteral("  X(B) ") + formatFloat(f, b) +
             QStringLiteral("  X(C) ") + formatFloat(f, c);
    }
  }
  const QString f = QStringLiteral("0.#######;;0");
  return QStringLiteral("X = ") + formatFloat(f, x) + QStringLiteral("  Y = ") + formatFloat(f, y);
}

QString TFormZoomIt::positionText() const { return m_positionPanel->text(); }

void TFormZoomIt::ComboBoxModeChange() {
  applyView();
  PaintBoxMainPaint();
}

void TFormZoomIt::CheckBoxBulletClick() { PaintBoxMainPaint(); }

void TFormZoomIt::setSmooth(bool on) {
  if (m_smooth == on) return;
  m_smooth = on;
  m_surface.setSmooth(on);
  schedulePaint();
}

// ---------------------------------------------------------------------------------------------
// Painting

void TFormZoomIt::ensureSurface() {
  // When fitTo() answers true, a copy already held is pointed at the surface's canvas again.
  if (m_surface.fitTo(*ui->PaintBoxMain, m_smooth) && m_taken) viewFigure->setTarget(m_surface.canvas());
}

void TFormZoomIt::schedulePaint() {
  // A timer already running is left alone, so further requests join the paint that is due.
  if (!m_paintTimer->isActive()) m_paintTimer->start();
}

bool TFormZoomIt::isPaintPending() const { return m_paintTimer->isActive(); }

void TFormZoomIt::paintPending() {
  if (m_held) {
    // The single-shot timer is spent by now, so the request is remembered here for
    // holdPainting(false) to schedule again.
    m_paintWaiting = true;
    return;
  }
  PaintBoxMainPaint();
}

void TFormZoomIt::holdPainting(bool hold) {
  m_held = hold;
  if (hold || !m_paintWaiting) return;
  m_paintWaiting = false;
  schedulePaint();
}

void TFormZoomIt::PaintBoxMainPaint() {
  // This paint also serves a request still waiting on the timer.
  m_paintTimer->stop();
  ensureSurface();
  if (!m_surface.canvas()) return;
  if (m_takePending && isVisible()) takeFigure();
  ++m_paintCount;
  TCanvas& canvas = *m_surface.canvas();
  const QImage& image = *m_surface.image();
  // The pen is white as well as the brush, so the rectangle's outline leaves no dark edge.
  canvas.setPen({clWhite, psSolid, 1, pmCopy});
  canvas.setBrush({clWhite, bsSolid});
  canvas.rectangle(0, 0, image.width(), image.height());

  TMessageCollector collected(TMsgAnswer::No);
  if (m_taken) {
    // Messages shown while drawing go to the collector for the length of this scope; an exception
    // is added to them as an error, so both kinds are reported the same way below.
    TMessageCollectorScope scope(collected);
    try {
      viewFigure->drawIt(2, false, drawRect);
    } catch (const std::exception& e) {
      collected.show(TMsgKind::Error, exceptionText(e), TMsgButtons::OK);
    }
  }
  if (ui->CheckBoxBullet->isChecked()) drawBullsEye(canvas, image.width() / 2, image.height() / 2);
  ui->PaintBoxMain->update();

  // Shown after the paint, once, so that the box neither paints over the paint nor comes back
  // with every mouse move.
  if (!collected.isEmpty() && !m_errorShown) {
    m_errorShown = true;
    const TCollectedMessage first = collected.messages().front();
    // The message is captured by value because the collector is gone when the timer fires. With
    // this as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [first] { messageBoxes().show(first.kind, first.text, TMsgButtons::OK); });
  }
}

// The order matters: the centre square is drawn last so that it covers the crossing of the blue
// lines. The arms reach 15 pixels from the centre, just inside the black circle at 16.
void TFormZoomIt::drawBullsEye(TCanvas& canvas, int cx, int cy) {
  canvas.setPen({clBlue, psSolid, 2, pmCopy});
  canvas.moveTo(cx - 15, cy);
  canvas.lineTo(cx + 15, cy);
  canvas.moveTo(cx, cy - 15);
  canvas.lineTo(cx, cy + 15);
  // Outlines only: the cross and the figure stay visible inside the circles.
  canvas.setBrush({clWhite, bsClear});
  canvas.setPen({clBlack, psSolid, 1, pmCopy});
  canvas.ellipse(cx - 16, cy - 16, cx + 16, cy + 16);
  canvas.setPen({clBlue, psSolid, 2, pmCopy});
  canvas.ellipse(cx - 19, cy - 19, cx + 20, cy + 20);
  // The four centre pixels (cx - 1 .. cx, cy - 1 .. cy), filled black.
  canvas.setPen({clBlack, psSolid, 1, pmCopy});
  canvas.setBrush({clBlack, bsSolid});
  canvas.rectangle(cx - 1, cy - 1, cx + 1, cy + 1);
}

// ---------------------------------------------------------------------------------------------
// Window

void TFormZoomIt::MainCloseClick() { close(); }

void TFormZoomIt::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (m_takePending) schedulePaint();
}

// The copy is held only while the window is shown; a minimized window keeps it.
void TFormZoomIt::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  // A spontaneous hide comes from the window system, as when minimizing. Any other hide drops the
  // copy and the view, and leaves the source marked so that showEvent() schedules a fresh copy,
  // centred anew.
  if (event->spontaneous()) return;
  m_paintTimer->stop();
  releaseFigure();
  m_takePending = m_source != nullptr;
  m_view.reset();
}

bool TFormZoomIt::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui->PaintBoxMain && event->type() == QEvent::Resize) {
    ensureSurface();
    applyView();
    schedulePaint();
  }
  // The event is passed on, so the paint box still handles its own resize.
  return QMainWindow::eventFilter(watched, event);
}
