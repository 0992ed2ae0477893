#pragma once
// TGBmp: a picture from a file placed on the figure, its top-left corner at the point's pixel.
// Only the file name and the display settings belong to the figure; the picture is read again
// from the file whenever the name is set or the object copied. The object is visible and stored
// only while its file could be loaded.

#include <QImage>
#include <QString>

#include <memory>

#include "objects/GPoint.h"

// The picture with its transparency settings. In the automatic mode the transparent colour is
// the picture's bottom-left pixel; in the fixed mode it is the colour set.
class TBmpPicture {
 public:
  enum Mode { tmAuto = 0, tmFixed = 1 };

  // Reads any format Qt's image readers know (BMP first of all). False leaves the picture as
  // it was.
  bool loadFromFile(const QString& fileName);
  bool isEmpty() const { return image.isNull(); }
  void clear() { image = QImage(); }
  int width() const { return image.width(); }
  int height() const { return image.height(); }
  const QImage& picture() const { return image; }

  void setTransparent(bool f) { transparent = f; }
  bool isTransparent() const { return transparent; }
  // Setting a colour switches to the fixed mode.
  void setTransparentColor(TColor c) { transparentColor = c; transparentMode = tmFixed; }
  TColor getTransparentColor() const;
  void setTransparentMode(int m) { transparentMode = m; }
  int getTransparentMode() const { return transparentMode; }

 private:
  QImage image;
  bool transparent = false;
  TColor transparentColor = clWhite;
  int transparentMode = tmAuto;
};

class TGBmp : public TGPoint {
 public:
  TGBmp();
  ~TGBmp() override;

  void reset();
  void assign(const TGBmp* source);

  QString getClassName() const override;
  QString getDescription() const override;
  TRect getHighlightedRectangle() override;
  void drawIt(int pass, bool print, const TRect& clipRect) override;
  void setListZoom(double z) override { setZoom(z); }

  // Stores the trimmed name and loads the file; without a readable file the object becomes
  // invisible and not stored, and the picture stays as it was.
  void setFileName(const QString& name);
  const QString& getFileName() const { return fileName; }

  // Each ignored unless greater than 0.
  void setScale(double factor);
  void setZoom(double z);
  double getScale() const { return scale; }
  double getZoom() const { return zoom; }

  void setTransparentColor(TColor c);
  void setTransparentMode(int mode);
  void setTransparent(bool flag);
  TColor getTransparentColor() const;
  int getTransparentMode() const;
  bool isTransparent() const;

  int getBitmapWidth() const;
  int getBitmapHeight() const;
  // The loaded picture (a null image when none).
  const TBmpPicture* getBitmap() const { return bitmap.get(); }

  // The pixel rectangle the picture occupies: (x, y) to (x + round(w * scale * zoom),
  // y + round(h * scale * zoom)).
  TRect getPictureRect() const;

 private:
  double zoom = 1;
  double scale = 1;
  QString fileName;
  std::unique_ptr<TBmpPicture> bitmap;
};
