#pragma once
// TPaintBox: the drawing surface of a window. It shows a back image that its owner paints (the
// figure and, between paints, rubber boxes and cross-hairs drawn in inverting modes) and passes
// its mouse events on as signals with pixel positions in its own coordinates. The wheel with
// Ctrl held steps the zoom; without it the wheel goes on to the scrolling area.

#include <QWidget>

#include <memory>

class QImage;
class TQPainterCanvas;

class TPaintBox : public QWidget {
  Q_OBJECT
 public:
  explicit TPaintBox(QWidget* parent = nullptr);

  // The image shown, not owned; nullptr shows the background. The owner calls update() after
  // drawing on it.
  void setImage(const QImage* image);
  const QImage* image() const { return m_image; }

 signals:
  void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y, bool secondOfDouble);
  void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
  void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  // The left button pressed and released over the surface.
  void clicked();
  void doubleClicked();
  // Ctrl and the wheel: one step per notch (120 units of angle), positive away from the user.
  void zoomSteps(int steps);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  const QImage* m_image = nullptr;
  bool m_leftDown = false;
  // Angle left over from wheels that turn in finer steps than a notch.
  int m_wheelAngle = 0;
};

// The image a window paints for its drawing surface, and the canvas over it, kept at the
// surface's size. The magnifier and the preview draw on one each.
class TBackImage {
 public:
  TBackImage();
  ~TBackImage();
  TBackImage(const TBackImage&) = delete;
  TBackImage& operator=(const TBackImage&) = delete;

  // When the surface's size differs from the image's, makes a white image and its canvas anew
  // and lets the surface show it. True when they were made anew: whatever drew on the old canvas
  // must take the new one. Nothing while the surface has no size.
  bool fitTo(TPaintBox& surface, bool smooth);
  void setSmooth(bool on);
  QImage* image() const { return m_image.get(); }
  TQPainterCanvas* canvas() const { return m_canvas.get(); }

 private:
  std::unique_ptr<QImage> m_image;
  std::unique_ptr<TQPainterCanvas> m_canvas;
};
