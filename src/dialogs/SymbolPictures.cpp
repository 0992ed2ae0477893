/*
 * Draws the symbol kinds as a grid, finds the kind under a point or next to another, and draws one
 * symbol alone in a box. Drawing, hit testing and the red frame take their positions from
 * symbolTypeCentre, so they agree only when given the same width and height. TSymbolTypePicture
 * reports a click or arrow key through typePicked and does not change m_picked itself; the
 * receiver has to call setPicked for the frame to move. TSymbolPanel shows a single symbol inside
 * its frame.
 */
#include "dialogs/SymbolPictures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "objects/GSymbol.h"
#include "platform/QPainterCanvas.h"
#include "platform/Screen.h"

namespace {

constexpr int kTypesPerRow = 5;
constexpr int kPictureSize = 10;

// The prototype as the picture shows it: its kind at size 10, black, at zoom 1, at a pixel.
void placeShown(TGSymbol& shown, const TGSymbol* prototype, int kind, TPixel at) {
  // The prototype is copied first, because the setters below must override what it brings;
  // whatever they do not touch still comes from it.
  if (prototype) shown.assign(prototype);
  shown.setErrorBars(nullptr);
  shown.setKind(kind);
  shown.setSize(kPictureSize);
  shown.setColor(clBlack);
  shown.setZoom(1);
  shown.setBlackWhite(false);
  shown.setVisible(true);
  shown.setPenStyle(psSolid);
  shown.setPenMode(pmCopy);
  shown.setPixel(at.x, at.y);
}

void clearBox(TCanvas& canvas, int width, int height, TColor background) {
  // The pen has the background colour too, so the box gets no visible border.
  canvas.setPen(TCanvasPen{background, psSolid, 1, pmCopy});
  canvas.setBrush(TCanvasBrush{background, bsSolid});
  canvas.rectangle(0, 0, width, height);
}

}  // namespace

TPixel symbolTypeCentre(int kind, int width, int height) {
  if (!TGSymbol::isValidKind(kind)) return {};
  // Row and column count from 1. Kind 7 gives a = 2 and b = 2; in a picture of 300 by 170 its
  // centre is x = 50 * 2 = 100 and y = 20 * 2 + 10 = 50.
  const int a = (kind - 1) / kTypesPerRow + 1;
  const int b = (kind - 1) % kTypesPerRow + 1;
  return {(width / 6) * b, ((height - 10) / 8) * a + 10};
}

TRect symbolTypeArea(int kind, int width, int height) {
  TGSymbol shown;
  // Measured without a prototype, so the clickable area does not depend on which prototypes are in
  // use.
  placeShown(shown, nullptr, kind, symbolTypeCentre(kind, width, height));
  return shown.getHighlightedRectangle();
}

int symbolTypeAt(int x, int y, int width, int height) {
  // Where two areas overlap, the lower kind wins; 0 means that no kind was hit.
  for (int kind = 1; kind <= kSymbolKindCount; ++kind)
    if (TGDraw::isInside(symbolTypeArea(kind, width, height), x, y)) return kind;
  return 0;
}

int symbolTypeStep(int kind, int key) {
  if (!TGSymbol::isValidKind(kind)) return 1;
  int next = kind;
  switch (key) {
    case Qt::Key_Left:
      // Left and Right stop at the ends of a row instead of wrapping: Left on 6 stays at 6, and
      // Right on 5 stays at 5.
      next = (kind - 1) % kTypesPerRow == 0 ? kind : kind - 1;
      break;
    case Qt::Key_Right:
      next = (kind - 1) % kTypesPerRow == kTypesPerRow - 1 ? kind : kind + 1;
      break;
    case Qt::Key_Up:
      next = kind - kTypesPerRow;
      break;
    case Qt::Key_Down:
      next = kind + kTypesPerRow;
      break;
    default:
      break;
  }
  // Up and Down rely on this check at the edges: Up from 3 gives 3 - 5 = -2, so the kind stays 3.
  return TGSymbol::isValidKind(next) ? next : kind;
}

void drawSymbolTypes(TCanvas& canvas, int width, int height, TColor background,
                     const std::function<const TGSymbol*(int kind)>& prototype, int picked) {
  clearBox(canvas, width, height, background);
  const TRect all{0, 0, width, height};
  TGSymbol shown;
  shown.setTarget(&canvas);
  for (int kind = 1; kind <= kSymbolKindCount; ++kind) {
    placeShown(shown, prototype ? prototype(kind) : nullptr, kind, symbolTypeCentre(kind, width, height));
    shown.setTarget(&canvas);
    shown.drawIt(1, false, all);
    shown.drawIt(2, false, all);
  }
  if (!TGSymbol::isValidKind(picked)) return;
  // The frame is drawn after the symbols so that no neighbour covers it, and with a clear brush so
  // that the picked symbol stays visible.
  const TRect r = symbolTypeArea(picked, width, height);
  canvas.setPen(TCanvasPen{clRed, psSolid, 1, pmCopy});
  canvas.setBrushStyle(bsClear);
  canvas.rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

void drawSymbolInBox(TCanvas& canvas, const TGSymbol& symbol, int width, int height, TColor background) {
  clearBox(canvas, width, height, background);
  TGSymbol shown;
  // Works on a copy, so the caller's symbol keeps its own position, zoom and target. Unlike in the
  // grid, size and colour stay those of the symbol.
  shown.assign(&symbol);
  shown.setErrorBars(nullptr);
  shown.setVisible(true);
  shown.setZoom(1);
  shown.setPixel(width / 2, height / 2);
  shown.setTarget(&canvas);
  shown.drawIt(1, false, kWideRect);
  shown.drawIt(2, false, kWideRect);
}

// ---------------------------------------------------------------------------------------------

TSymbolTypePicture::TSymbolTypePicture(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Qt no longer erases the background before painting, so paintEvent depends on clearBox to fill
  // the widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSymbolTypePicture::setPrototypes(std::function<const TGSymbol*(int kind)> prototype) {
  // The function is called again at each paint, so whatever it refers to must stay alive until it
  // is replaced.
  m_prototype = std::move(prototype);
  update();
}

void TSymbolTypePicture::setPicked(int kind) {
  m_picked = TGSymbol::isValidKind(kind) ? kind : 0;
  update();
}

void TSymbolTypePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TQPainterCanvas canvas(&painter, screenPixelsPerInch());
  drawSymbolTypes(canvas, width(), height(), fromQColor(palette().color(QPalette::Button)), m_prototype, m_picked);
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so the right
    // and bottom edges would otherwise be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void TSymbolTypePicture::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  m_down = {p.x(), p.y()};
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::LeftButton) return;
  const int kind = symbolTypeAt(p.x(), p.y(), width(), height());
  if (kind) emit typePicked(kind);
}

void TSymbolTypePicture::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (event->modifiers() == Qt::NoModifier &&
      (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)) {
    const int next = symbolTypeStep(m_picked, key);
    // A step stopped by the edge emits nothing, yet the key is still consumed and does not travel
    // on to the parent.
    if (next != m_picked || !m_picked) emit typePicked(next);
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------

TSymbolPanel::TSymbolPanel(QWidget* parent) : TClickPanel(parent) {}

void TSymbolPanel::setSymbol(const TGSymbol* symbol) {
  // Only the pointer is kept, so the symbol must outlive its use here; call this again after
  // changing it to get a repaint.
  m_symbol = symbol;
  update();
}

void TSymbolPanel::paintEvent(QPaintEvent* event) {
  {
    // The block ends this painter before QFrame::paintEvent opens its own, since a widget takes
    // one active painter at a time. Clipping keeps a large symbol off the frame, and the shift
    // lets drawSymbolInBox count from 0, 0.
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    painter.translate(inside.topLeft());
    TQPainterCanvas canvas(&painter, screenPixelsPerInch());
    const TColor background = fromQColor(palette().color(QPalette::Base));
    if (m_symbol)
      drawSymbolInBox(canvas, *m_symbol, inside.width(), inside.height(), background);
    else
      painter.fillRect(QRect(QPoint(0, 0), inside.size()), toQColor(background));
  }
  QFrame::paintEvent(event);
  QPainter focus(this);
  paintFocus(focus);
}
