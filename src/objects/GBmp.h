#pragma once
// TGBmp: a picture from a file placed on the figure, its top-left corner at the point's pixel.
// Only the file name and the display settings belong to the figure; the picture is read when the
// name is set (through the figure's picture cache when it has one), and a copy shares the decoded
// picture of its source. Setting a name that cannot be loaded makes the object invisible and not
// stored; a copy keeps its source's visible and stored flags, also when the file has gone since.

#include <QImage>
#include <QString>

#include <memory>

#include "objects/GPoint.h"
#include "objects/PictureCache.h"

// The picture with its transparency settings. In the automatic mode the transparent colour is
// the picture's bottom-left pixel; in the fixed mode it is the colour set.
class TBmpPicture {
 public:
  enum Mode { tmAuto = 0, tmFixed = 1 };

  // Takes a picture read from a file; a read that gave none leaves the picture as it was.
  bool take(const TPictureRead& read);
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
  // The point's dump, then the file name, whether the picture is loaded (its size), missing
  // or unreadable, the scale and the zoom.
  void info(TInfoSink* infoWindow) const override;

  // Stores the trimmed name and loads the file; without a readable file the object becomes
  // invisible and not stored, and the picture stays as it was.
  void setFileName(const QString& name);
  const QString& getFileName() const { return fileName; }
  // How the file named last was found: loaded, missing, or there but unreadable (with the
  // reason). A copy takes its source's.
  TPictureRead::Status getFileStatus() const { return fileStatus; }
  const QString& getFileProblem() const { return fileProblem; }
  // The cache pictures are read through (not owned; the figure's). Not copied by assign: the
  // list that takes a copy gives it its own.
  void setPictureCache(TPictureCache* cache) { pictures = cache; }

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
  TPictureRead::Status fileStatus = TPictureRead::Missing;
  QString fileProblem;
  TPictureCache* pictures = nullptr;
};
