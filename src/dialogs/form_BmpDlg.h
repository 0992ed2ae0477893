#pragma once
// TOKBottomDlgBitmap: the bitmap properties dialog, which asks for the size and the colour depth
// of a BMP picture of the whole figure. The width is typed; the height follows from the frame's
// proportions, and the size the file will take is estimated as the width changes. The frame is
// the caller's and is only read.

#include <QDialog>

#include <memory>

#include "document/FigureExport.h"

class QShowEvent;
class TGFrame;

namespace Ui {
class TOKBottomDlgBitmap;
}

class TOKBottomDlgBitmap : public QDialog {
  Q_OBJECT

 public:
  explicit TOKBottomDlgBitmap(QWidget* parent = nullptr);
  ~TOKBottomDlgBitmap() override;

  // Remembers the frame (not owned) and shows its lengths with "#.#" followed by " mm".
  void setFrame(const TGFrame* frame);
  const TGFrame* getFrame() const { return m_frame; }
  // setFrame, then the numbers are brought up to date as on showing.
  void load(const TGFrame* frame);

  bool isMonochrome() const;
  // The width field as an integer, 640 when it is not one.
  int getWidth() const;
  // The height field as an integer, 480 when it is not one.
  int getHeight() const;
  // The answers, as the picture writer takes them.
  TBitmapRequest apply() const;

  // Recomputes the height and the size estimate from the width field; a width that is not an
  // integer is reported in an error box and changes nothing.
  void updateSize();

  // The estimate's text for a picture of width x height pixels: the kilobytes with "#.#"
  // followed by " KB".
  static QString sizeEstimateText(int width, int height, bool monochrome);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::TOKBottomDlgBitmap> ui;
  const TGFrame* m_frame = nullptr;
  double m_xLength = 217;
  double m_yLength = 150;
};
