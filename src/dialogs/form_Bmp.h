#pragma once
// TFormBitmap: the bitmap dialog ("Bitmap"; the caller sets "Edit Bitmap"). It edits its own copy
// of a placed picture: the file (chosen with Load), the position of its top-left corner, the
// scale and the transparency, with a preview of the picture at the scale.
//
// The copy shares the picture of the bitmap it is given; a file is read only when the user
// chooses one with Load, so a bitmap whose file has gone since the figure was read keeps its
// picture, its place and its flags through the dialog. OK checks the fields in accept(): a bad
// field shows its message and takes the focus, and the dialog stays open. A field left as it was
// shown gives back the stored value exactly.

#include <QDialog>

#include <memory>
#include <optional>

#include "dialogs/FilledNumbers.h"
#include "platform/Types.h"

class QShowEvent;
class TCoordinateGroup;
class TGBmp;

namespace Ui {
class TFormBitmap;
}

class TFormBitmap : public QDialog {
  Q_OBJECT

 public:
  static const QString kCoordinateFormat;  // "0.########;;0"
  static const QString kScaleFormat;       // "0.000"

  explicit TFormBitmap(QWidget* parent = nullptr);
  ~TFormBitmap() override;

  // Sets the caption and clears the preview.
  void setCaption(const QString& text);
  // Shows the ternary check box (enabled for a bitmap of a figure), or hides it.
  void showTernaryOption(bool visible);
  // The working bitmap becomes a copy (its owner kept, so that the ternary switch converts
  // through the figure) and the controls show it. Nothing happens without a bitmap.
  void setBitmap(const TGBmp* bitmap);
  // The working bitmap with the controls read back; nullptr when a field is not valid.
  const TGBmp* getBitmap();

  // "Load": the open-file picker, then the chosen picture; one that cannot be read leaves the
  // file and the picture as they were.
  void loadPicture();
  // "redraw": the preview at the scale in the field (1 when it is not a number above 0).
  void redraw();

 protected:
  void accept() override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fill();
  void clearPreview();
  std::optional<TFieldError> scaleError() const;
  void pickColor();
  void takeColor(TColor color);
  void modeChosen(int index);
  void showAutomaticColor();

  std::unique_ptr<Ui::TFormBitmap> ui;
  std::unique_ptr<TCoordinateGroup> m_coordinates;
  std::unique_ptr<TGBmp> m_bitmap;
  TFilledNumbers m_numbers;
};
