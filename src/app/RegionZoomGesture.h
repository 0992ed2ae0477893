#pragma once
// TRegionZoomGesture: the mouse work of View > Zoom In on Region. The command arms it; a left
// press inside the frame starts a box, which follows the mouse as a dotted outline drawn in
// pmNot (drawn again, the pixels under it come back) and clamped to the frame; the release of a
// box of at least 4 x 4 pixels asks for the zoom. A right press ends the mode.
//
// The drawing surface's handlers ask it first: while it is armed, and until the release of a
// press it took, every mouse event is its own, and the click, double click and context menu
// the surface reports for such a press are too, so the press selects nothing, adds no vertex,
// moves no cross-hair, and a right click (menu at its release, or a drag) opens no menu and
// starts no drag.

#include <Qt>

#include "platform/Types.h"

class TCanvas;

class TRegionZoomGesture {
 public:
  // What an event was: not the gesture's (the handler goes on), taken (the handler does
  // nothing more), a box released for the zoom (box()), or a right press that ended the mode.
  enum class TAnswer { NotTaken, Taken, Zoom, Ended };
  static constexpr int kMinimumSize = 4;

  bool isArmed() const { return m_armed; }
  void arm() { m_armed = true; }
  // Ends the mode; a box still drawn is taken away on the canvas it was drawn on.
  void disarm(TCanvas* canvas);
  // The image was painted anew: a box on it is gone, and its pixels are no longer those of the
  // press; the box is dropped, the mode stays.
  void imageRepainted();

  // frame: the frame rectangle in the surface's pixels.
  TAnswer press(Qt::MouseButton button, int x, int y, const TRect& frame, TCanvas* canvas);
  TAnswer move(int x, int y, TCanvas* canvas);
  TAnswer release(Qt::MouseButton button, int x, int y, TCanvas* canvas);
  // The box of the last Zoom, clamped to the frame: Left <= Right, Top <= Bottom.
  const TRect& box() const { return m_box; }

  // The click and the double click that follow a press the gesture took: true once each.
  bool takeClick();
  bool takeDoubleClick();

 private:
  // The box from the press to (x, y) within the frame.
  TRect boxTo(int x, int y) const;
  // Draws the outline of m_box; twice gives the pixels back.
  void invert(TCanvas* canvas) const;
  void hideBox(TCanvas* canvas);

  bool m_armed = false;
  bool m_dragging = false;
  bool m_boxShown = false;
  Qt::MouseButtons m_held;
  TRect m_frame;
  int m_startX = 0, m_startY = 0;
  TRect m_box;
  bool m_click = false;
  bool m_lastPressTaken = false;
};
