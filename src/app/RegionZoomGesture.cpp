/*
 * Follows one box through press, move and release, and tells the surface's handler for each event
 * whether to go on. The held buttons are kept apart from the armed state, so the release of a
 * right press that ended the mode is still taken. The outline is drawn by inverting pixels, and a
 * second drawing of the same m_box removes it. So m_boxShown must match what is on the canvas, and
 * a shown outline must be hidden before m_box changes.
 */
#include "app/RegionZoomGesture.h"

#include <algorithm>
#include <utility>

#include "platform/Canvas.h"

void TRegionZoomGesture::disarm(TCanvas* canvas) {
  hideBox(canvas);
  m_armed = false;
  m_dragging = false;
}

// The outline is not inverted away here: on freshly painted pixels that would draw one instead of
// removing it.
void TRegionZoomGesture::imageRepainted() {
  m_boxShown = false;
  m_dragging = false;
}

TRegionZoomGesture::TAnswer TRegionZoomGesture::press(Qt::MouseButton button, int x, int y, const TRect& frame,
                                                      TCanvas* canvas) {
  // What a press before left unclaimed (a release outside the surface gives no click) is
  // forgotten now.
  m_click = false;
  m_lastPressTaken = false;
  // With the mode off, a press is still taken while a button of an earlier taken press is down.
  if (!m_armed && m_held == Qt::NoButton) return TAnswer::NotTaken;
  m_lastPressTaken = true;
  m_held |= button;
  if (button == Qt::LeftButton) m_click = true;
  if (!m_armed) return TAnswer::Taken;
  if (button == Qt::RightButton) {
    disarm(canvas);
    return TAnswer::Ended;
  }
  if (button != Qt::LeftButton || m_dragging) return TAnswer::Taken;
  // The frame's edges may come in either order; they are sorted because std::clamp in boxTo needs
  // its low bound first.
  const int left = std::min(frame.Left, frame.Right), right = std::max(frame.Left, frame.Right);
  const int top = std::min(frame.Top, frame.Bottom), bottom = std::max(frame.Top, frame.Bottom);
  if (x < left || x > right || y < top || y > bottom) return TAnswer::Taken;
  m_frame = {left, top, right, bottom};
  m_startX = x;
  m_startY = y;
  m_box = boxTo(x, y);
  m_dragging = true;
  m_boxShown = false;
  return TAnswer::Taken;
}

TRegionZoomGesture::TAnswer TRegionZoomGesture::move(int x, int y, TCanvas* canvas) {
  if (!m_dragging) return m_held == Qt::NoButton ? TAnswer::NotTaken : TAnswer::Taken;
  hideBox(canvas);
  m_box = boxTo(x, y);
  // A box without width or height is not drawn, and m_boxShown stays false so that the next
  // hideBox has nothing to undo.
  if (canvas && m_box.Right > m_box.Left && m_box.Bottom > m_box.Top) {
    invert(canvas);
    m_boxShown = true;
  }
  return TAnswer::Taken;
}

TRegionZoomGesture::TAnswer TRegionZoomGesture::release(Qt::MouseButton button, int x, int y, TCanvas* canvas) {
  if (!(m_held & button)) return TAnswer::NotTaken;
  m_held &= ~Qt::MouseButtons(button);
  if (button != Qt::LeftButton || !m_dragging) return TAnswer::Taken;
  hideBox(canvas);
  m_dragging = false;
  m_box = boxTo(x, y);
  // A box from (10, 10) to (13, 40) is 3 pixels wide, less than 4, so no zoom is asked for and the
  // mode stays armed.
  if (m_box.Right - m_box.Left < kMinimumSize || m_box.Bottom - m_box.Top < kMinimumSize) return TAnswer::Taken;
  return TAnswer::Zoom;
}

bool TRegionZoomGesture::takeClick() { return std::exchange(m_click, false); }
bool TRegionZoomGesture::takeDoubleClick() { return std::exchange(m_lastPressTaken, false); }

TRect TRegionZoomGesture::boxTo(int x, int y) const {
  x = std::clamp(x, m_frame.Left, m_frame.Right);
  y = std::clamp(y, m_frame.Top, m_frame.Bottom);
  return {std::min(m_startX, x), std::min(m_startY, y), std::max(m_startX, x), std::max(m_startY, y)};
}

// Leaves the canvas's pen and pen position as it found them.
void TRegionZoomGesture::invert(TCanvas* canvas) const {
  const TCanvasPen old = canvas->pen();
  const TPixel oldPos = canvas->penPos();
  canvas->setPen({clBlack, psDot, 1, pmNot});
  canvas->moveTo(m_box.Left, m_box.Top);
  canvas->lineTo(m_box.Right, m_box.Top);
  canvas->lineTo(m_box.Right, m_box.Bottom);
  canvas->lineTo(m_box.Left, m_box.Bottom);
  canvas->lineTo(m_box.Left, m_box.Top);
  canvas->setPen(old);
  canvas->moveTo(oldPos.x, oldPos.y);
}

void TRegionZoomGesture::hideBox(TCanvas* canvas) {
  if (m_boxShown && canvas) invert(canvas);
  m_boxShown = false;
}
