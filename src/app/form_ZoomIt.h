#pragma once
// TFormZoomIt: the magnifier. It shows an enlarged piece of the main window's figure around the
// mouse, with a bull's eye at the centre, and the position in its status bar. It lives for the
// whole run; closing only hides it.
//
// It draws its own copy of the figure, with the frame hidden and a navy rectangle where the
// frame's border is. The copy exists only while the window is shown (hiding frees it), and it is
// taken lazily: setFigure() and figureChanged() only mark it, and the next paint, at the next
// turn of the event loop, takes it once however often it was marked. showAt() likewise moves the
// view at once but paints at the next turn, so a burst of mouse moves costs one paint.
//
// Errors while painting are collected, not shown from inside the paint: the first is shown once,
// after the paint, and not again until the window is given a figure again.

#include <QMainWindow>

#include <memory>
#include <optional>

#include "app/PaintBox.h"
#include "document/GFigure.h"

class QImage;
class QLabel;
class QTimer;
class TCanvas;

namespace Ui {
class TFormZoomIt;
}

class TFormZoomIt : public QMainWindow {
  Q_OBJECT

 public:
  explicit TFormZoomIt(QWidget* parent = nullptr);
  ~TFormZoomIt() override;

  // The main window's figure (not owned; it outlives the window), or none. While the window is
  // shown the next paint copies it and centres the view on its frame, a tenth of its limits
  // across; while hidden the copy is taken when the window shows again.
  void setFigure(const TGFigure* figure);
  // The figure given has changed: while shown, the next paint copies it again and keeps the view.
  void figureChanged();
  // The drawing zoom of the "Proportional" mode; only values greater than 0 are taken.
  void setMagnification(double zoom);
  double getMagnification() const { return magnifierZoom; }
  // Centres the view on the world position (x, y), width world units across and height down.
  void showAt(double x, double y, double width, double height);
  // Lines, outlines and fills antialiased, as the main window's View > Smooth Drawing.
  void setSmooth(bool on);

  // "&Close": hides the window.
  void MainCloseClick();
  // Draws the copy on the drawing surface, and the bull's eye when checked.
  void PaintBoxMainPaint();
  // The mode list: the view is laid out again at its last centre before it is painted.
  void ComboBoxModeChange();
  // The bull's eye check box: paints again.
  void CheckBoxBulletClick();

  // The copy, any pending copy taken first; nullptr while none is held.
  TGFigure* getViewFigure();
  const TRect& getDrawRect() const { return drawRect; }
  const QImage* surfaceImage() const { return m_surface.image(); }
  // The second status panel.
  QString positionText() const;
  // Paints done since the window was made.
  int paintCount() const { return m_paintCount; }
  bool isPaintPending() const;
  // While the main window reads or writes a file, no copy is taken and nothing painted: a
  // paint asked for meanwhile comes when the hold ends.
  void holdPainting(bool hold);
  // Drops the copy's debug window (at the end of the run, before the window is freed).
  void detachDebug();

  // The mark at the centre (cx, cy): a blue cross 2 pixels wide, a black circle inside a blue one,
  // and four black pixels at the centre.
  static void drawBullsEye(TCanvas& canvas, int cx, int cy);
  // The position text: "X(A) 0.3333333  X(B) ..." inside a ternary figure's triangle (all three
  // components at least 0), "X = 0.5  Y = 0.25" elsewhere; empty when a number is not finite.
  static QString positionTextFor(const TGFigure* figure, double x, double y);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TView {
    double x, y, width, height;
  };
  void takeFigure();
  void applyView();
  void layoutView();
  void schedulePaint();
  void paintPending();
  void ensureSurface();
  void releaseFigure();

  std::unique_ptr<Ui::TFormZoomIt> ui;
  std::unique_ptr<TGFigure> viewFigure;
  double magnifierZoom = 6;
  TRect drawRect{-90000, -90000, 90000, 90000};

  const TGFigure* m_source = nullptr;
  bool m_taken = false;
  bool m_takePending = false;
  bool m_held = false;
  bool m_paintWaiting = false;
  std::optional<TView> m_view;
  TBackImage m_surface;
  bool m_smooth = false;
  QTimer* m_paintTimer = nullptr;
  // The second status panel, which shows the position.
  QLabel* m_positionPanel = nullptr;
  int m_paintCount = 0;
  bool m_errorShown = false;
};
