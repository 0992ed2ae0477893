#include "objects/GBmp.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>

#include "platform/Numbers.h"

bool TBmpPicture::loadFromFile(const QString& fileName) {
  QImageReader reader(fileName);
  // A picture that claims a rotation in its metadata is still placed as stored in the file.
  reader.setAutoTransform(false);
  QImage loaded = reader.read();
  if (loaded.isNull()) return false;
  image = std::move(loaded);
  return true;
}

TColor TBmpPicture::getTransparentColor() const {
  if (transparentMode == tmAuto && !image.isNull()) {
    return fromQColor(image.pixelColor(0, image.height() - 1));
  }
  return transparentColor;
}

TGBmp::TGBmp() : bitmap(std::make_unique<TBmpPicture>()) { reset(); }

TGBmp::~TGBmp() = default;

void TGBmp::reset() {
  TGPoint::reset();
  setFileName(QString());
  // An empty name leaves the picture as it was; a reset object has none.
  if (bitmap) bitmap->clear();
  scale = 1;
  zoom = 1;
  setTransparentColor(clWhite);
  setTransparentMode(TBmpPicture::tmAuto);
  setTransparent(false);
  setVisible(false);
  setStored(false);
}

void TGBmp::assign(const TGBmp* source) {
  if (!source) return;
  reset();
  TGPoint::assign(source);
  // The picture comes from the file again, so a file deleted since leaves an invisible copy.
  setFileName(source->fileName);
  setScale(source->scale);
  setZoom(source->zoom);
  setTransparentColor(source->bitmap ? source->bitmap->getTransparentColor() : clWhite);
  setTransparentMode(source->getTransparentMode());
  setTransparent(source->isTransparent());
}

QString TGBmp::getClassName() const { return QStringLiteral("TGBmp"); }

QString TGBmp::getDescription() const { return QStringLiteral("TGBmp : ") + fileName; }

void TGBmp::setFileName(const QString& name) {
  fileName = name.trimmed();
  bool loaded = false;
  if (!fileName.isEmpty() && QFileInfo(fileName).isFile() && bitmap) {
    try {
      bitmap->setTransparent(true);
      bitmap->setTransparentMode(TBmpPicture::tmAuto);
      loaded = bitmap->loadFromFile(fileName);
    } catch (const std::exception&) {
      loaded = false;
    }
  }
  // A picture that cannot be read is treated like a missing file: the figure keeps the object
  // (its name is written back to the file) but never draws or selects it.
  setVisible(loaded);
  setStored(loaded);
}

void TGBmp::setScale(double factor) {
  if (factor > 0) scale = factor;
}

void TGBmp::setZoom(double z) {
  if (z > 0) zoom = z;
}

void TGBmp::setTransparentColor(TColor c) {
  if (bitmap) bitmap->setTransparentColor(c);
}

void TGBmp::setTransparentMode(int mode) {
  if (bitmap) bitmap->setTransparentMode(mode);
}

void TGBmp::setTransparent(bool flag) {
  if (bitmap) bitmap->setTransparent(flag);
}

TColor TGBmp::getTransparentColor() const { return bitmap ? bitmap->getTransparentColor() : clWhite; }

int TGBmp::getTransparentMode() const { return bitmap ? bitmap->getTransparentMode() : 0; }

bool TGBmp::isTransparent() const { return bitmap ? bitmap->isTransparent() : false; }

int TGBmp::getBitmapWidth() const { return bitmap ? bitmap->width() : 0; }

int TGBmp::getBitmapHeight() const { return bitmap ? bitmap->height() : 0; }

TRect TGBmp::getPictureRect() const {
  // The far corner sticks to the end of the int range for a picture placed near it.
  const auto add = [](int a, int b) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
  };
  return {pixelX, pixelY, add(pixelX, roundHalfEven(getBitmapWidth() * scale * zoom)),
          add(pixelY, roundHalfEven(getBitmapHeight() * scale * zoom))};
}

TRect TGBmp::getHighlightedRectangle() {
  if (!bitmap) return {pixelX, pixelY, pixelX + 1, pixelY + 1};
  return getPictureRect();
}

void TGBmp::drawIt(int pass, bool, const TRect& clipRect) {
  if (pass <= 1 || !bitmap || !target || !visible || !hasCanvas()) return;
  target->refresh();
  const TRect r = getPictureRect();
  // A picture that sticks out of the clip rectangle is left out whole, never cut.
  if (!isInside(clipRect, r.Left, r.Top) || !isInside(clipRect, r.Right, r.Bottom)) return;
  if (bitmap->isEmpty()) return;
  std::optional<TColor> transparent;
  if (bitmap->isTransparent()) transparent = bitmap->getTransparentColor();
  target->stretchDraw(r, bitmap->picture(), transparent);
}
