/*
 * Loads a picture from disk, keeps it with its transparency settings and stretches it onto the
 * canvas at the point's pixel. Naming a file is what triggers the read, and the outcome decides
 * whether the object is visible and stored. The transparency and size queries forward to the
 * picture holder, while drawing and highlighting take their area from one rectangle computed from
 * pixel position, scale and zoom. Order matters when settings are restored: naming a file changes
 * flags and transparency, and setting a colour changes the mode, so flags and mode have to be set
 * afterwards.
 */
#include "objects/GBmp.h"


#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>

#include "platform/ExceptionText.h"
#include "platform/Numbers.h"

// Needs both a Loaded status and a non-null image; otherwise it returns false and the old image
// stays.
bool TBmpPicture::take(const TPictureRead& read) {
  if (read.status != TPictureRead::Loaded || read.image.isNull()) return false;
  image = read.image;
  return true;
}

TColor TBmpPicture::getTransparentColor() const {
  // The null test keeps pixelColor off an empty image, where height() - 1 would be -1; without a
  // picture the set colour is answered even in the automatic mode.
  if (transparentMode == tmAuto && !image.isNull()) {
    return fromQColor(image.pixelColor(0, image.height() - 1));
  }
  return transparentColor;
}

// The picture holder exists before reset() runs, so the transparency defaults set there reach it.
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
  // Must follow setTransparentColor, which switches the mode to fixed.
  setTransparentMode(TBmpPicture::tmAuto);
  setTransparent(false);
  setVisible(false);
  setStored(false);
}

void TGBmp::assign(const TGBmp* source) {
  // Self-assignment has to stop here, because the reset below would wipe the source before it is
  // read.
  if (!source || source == this) return;
  reset();
  TGPoint::assign(source);
  // The copy shares the decoded picture and keeps the source's flags: the file is not read
  // again, so a copy (added, pasted, undone) of a bitmap whose file has gone stays as it was.
  fileName = source->fileName;
  fileStatus = source->fileStatus;
  fileProblem = source->fileProblem;
  if (bitmap && source->bitmap) *bitmap = *source->bitmap;
  setVisible(source->isVisible());
  setStored(source->isStored());
  setScale(source->scale);
  setZoom(source->zoom);
  // In the automatic mode this passes on the source's bottom-left pixel and turns the copy to
  // fixed; the next call puts the source's mode back.
  setTransparentColor(source->bitmap ? source->bitmap->getTransparentColor() : clWhite);
  setTransparentMode(source->getTransparentMode());
  setTransparent(source->isTransparent());
}

QString TGBmp::getClassName() const { return QStringLiteral("TGBmp"); }

QString TGBmp::getDescription() const { return QStringLiteral("TGBmp : ") + fileName; }

void TGBmp::setFileName(const QString& name) {
  fileName = name.trimmed();
  bool loaded = false;
  // Also the final status for an empty name, since no read is tried then.
  fileStatus = TPictureRead::Missing;
  fileProblem.clear();
  if (!fileName.isEmpty() && bitmap) {
    try {
      const TPictureRead read = pictures ? pictures->load(fileName) : readPictureFile(fileName);
      fileStatus = read.status;
      fileProblem = read.reason;
      if (read.status == TPictureRead::Loaded) {
        // A successful load turns transparency on in the automatic mode, so a caller wanting other
        // settings applies them after naming the file.
        bitmap->setTransparent(true);
        bitmap->setTransparentMode(TBmpPicture::tmAuto);
        loaded = bitmap->take(read);
      }
    } catch (const std::exception& e) {
      fileStatus = TPictureRead::Unreadable;
      fileProblem = exceptionText(e);
      loaded = false;
    }
  }
  // A picture that cannot be read is treated like a missing file.
  setVisible(loaded);
  setStored(loaded);
}

void TGBmp::setScale(double factor) {
  // NaN fails this comparison too, so the old factor is kept.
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
    // The sum is formed in 64 bits and then clamped: 2147483000 + 1000 gives 2147483647 instead of
    // overflowing int.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
  };
  // A picture 200 pixels wide at scale 0.5 and zoom 3 covers 300 pixels, so with pixelX 10 the
  // right edge is 310.
  return {pixelX, pixelY, add(pixelX, saturatedPixelSize(getBitmapWidth() * scale * zoom)),
          add(pixelY, saturatedPixelSize(getBitmapHeight() * scale * zoom))};
}

TRect TGBmp::getHighlightedRectangle() {
  if (!bitmap) return {pixelX, pixelY, pixelX + 1, pixelY + 1};
  return getPictureRect();
}

void TGBmp::info(TInfoSink* w) const {
  if (!w) return;
  infoWriteColored(w, clWhite, QStringLiteral("TGBmp ") + pointerText(this));
  TGPoint::info(w);
  infoWrite(w, dumpLine(QStringLiteral("  file name"), fileName));
  QString picture;
  switch (fileStatus) {
    case TPictureRead::Loaded:
      picture = QStringLiteral("%1 x %2").arg(getBitmapWidth()).arg(getBitmapHeight());
      break;
    case TPictureRead::Missing: picture = QStringLiteral("file missing"); break;
    case TPictureRead::Unreadable: picture = QStringLiteral("file unreadable: ") + fileProblem; break;
  }
  infoWrite(w, dumpLine(QStringLiteral("  picture"), picture));
  infoWrite(w, dumpLine(QStringLiteral("  scale"), generalFloat(scale)));
  infoWrite(w, dumpLine(QStringLiteral("  zoom"), generalFloat(zoom)));
  infoWriteColored(w, clWhite, QStringLiteral("END OF TGBmp"));
}

void TGBmp::drawIt(int pass, bool, const TRect& clipRect) {
  // Draws nothing in pass 1, so callers that run passes 1 and 2 paint the picture once.
  if (pass <= 1 || !bitmap || !target || !visible || !hasCanvas()) return;
  target->refresh();
  const TRect r = getPictureRect();
  // A picture that sticks out of the clip rectangle is left out whole, never cut.
  if (!isInside(clipRect, r.Left, r.Top) || !isInside(clipRect, r.Right, r.Bottom)) return;
  if (bitmap->isEmpty()) return;
  // Stays empty for an opaque picture, so stretchDraw gets a colour only when transparency is on.
  std::optional<TColor> transparent;
  if (bitmap->isTransparent()) transparent = bitmap->getTransparentColor();
  target->stretchDraw(r, bitmap->picture(), transparent);
}
