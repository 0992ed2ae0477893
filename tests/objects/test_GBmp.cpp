// Bitmaps: loading and its failures, transparency, the size on screen, the clip rule, copying.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <limits>

#include "objects/GBmp.h"
#include "objects/objList.h"
#include "platform/RecordingCanvas.h"

namespace {
// PLEXA_TEST_DATA has to expand to a string literal, because QStringLiteral builds its string at
// compile time.
const QString kDir = QStringLiteral(PLEXA_TEST_DATA);
const QString kOrange = kDir + QStringLiteral("/bmp_100x50_orange.bmp");          // 100 x 50
const QString kPng = kDir + QStringLiteral("/bmp_4x2_purple_corner.png");         // 4 x 2
const QString kNotAPicture = kDir + QStringLiteral("/bmp_not_a_picture.bmp");
// The lowest byte is red, so 0x0080FF reads from the right as red FF, green 80, blue 00.
constexpr TColor kOrangeColor = 0x0080FF;  // red 255, green 128, blue 0
constexpr TColor kPurpleColor = 0x800080;
}  // namespace

TEST(TGBmp, NewBitmapIsInvisibleUnstoredWithWhiteTransparentColour) {
  TGBmp b;
  EXPECT_EQ(b.getClassName(), QStringLiteral("TGBmp"));
  EXPECT_FALSE(b.isVisible());
  EXPECT_FALSE(b.isStored());
  EXPECT_EQ(b.getScale(), 1.0);
  EXPECT_EQ(b.getZoom(), 1.0);
  EXPECT_EQ(b.getTransparentColor(), clWhite);
  EXPECT_EQ(b.getTransparentMode(), 0);
  EXPECT_FALSE(b.isTransparent());
  EXPECT_EQ(b.getBitmapWidth(), 0);
  EXPECT_EQ(b.getDescription(), QStringLiteral("TGBmp : "));
}

TEST(TGBmp, LoadingAFileMakesItVisibleStoredAndAutomaticallyTransparent) {
  struct Case {
    QString file;
    int width, height;
    TColor bottomLeft;
  };
  // The two pictures differ in format, size and corner colour, so no value left over from one can
  // satisfy the checks for the other.
  const Case cases[] = {{kOrange, 100, 50, kOrangeColor}, {kPng, 4, 2, kPurpleColor}};
  for (const Case& c : cases) {
    TGBmp b;
    // The spaces around the path must be trimmed before the file is opened and before the name is
    // kept, as getFileName answers the bare path.
    b.setFileName(QStringLiteral("  ") + c.file + QStringLiteral(" "));
    EXPECT_EQ(b.getFileName(), c.file);
    EXPECT_TRUE(b.isVisible()) << c.file.toStdString();
    EXPECT_TRUE(b.isStored());
    EXPECT_TRUE(b.isTransparent());
    EXPECT_EQ(b.getTransparentMode(), 0);
    EXPECT_EQ(b.getBitmapWidth(), c.width);
    EXPECT_EQ(b.getBitmapHeight(), c.height);
    // The automatic colour is the picture's bottom-left pixel.
    EXPECT_EQ(b.getTransparentColor(), c.bottomLeft);
    EXPECT_EQ(b.getDescription(), QStringLiteral("TGBmp : ") + c.file);
  }
}

TEST(TGBmp, MissingEmptyOrUnreadableFileGivesAnInvisibleUnstoredObject) {
  // Four ways to fail: no name at all, a path without a file, a file that is no picture, and a
  // directory.
  for (const QString& name : {QString(), kDir + QStringLiteral("/bmp_no_such_file.bmp"), kNotAPicture, kDir}) {
    TGBmp b;
    // A good picture is loaded first, so the failing name has to take back the visible and stored
    // flags instead of merely never setting them.
    b.setFileName(kOrange);
    ASSERT_TRUE(b.isVisible());
    b.setFileName(name);
    EXPECT_FALSE(b.isVisible()) << name.toStdString();
    EXPECT_FALSE(b.isStored());
    EXPECT_EQ(b.getFileName(), name);
    EXPECT_EQ(b.getBitmapWidth(), 100);  // the picture is left as it was
  }
}

TEST(TGBmp, ColourSetterSwitchesToFixedModeAndGuardsIgnoreBadFactors) {
  TGBmp b;
  b.setFileName(kOrange);
  // Choosing a colour moves the mode from 0 to 1. Going back to mode 0 answers the bottom-left
  // pixel again, so the fixed colour must not overwrite the picture's own.
  b.setTransparentColor(0x00FF00);
  EXPECT_EQ(b.getTransparentMode(), 1);
  EXPECT_EQ(b.getTransparentColor(), 0x00FF00u);
  b.setTransparentMode(0);
  EXPECT_EQ(b.getTransparentColor(), kOrangeColor);

  // The good factors differ from the default 1.0, which tells a call that is ignored from one that
  // resets the value.
  b.setScale(0.5);
  b.setZoom(2);
  b.setScale(0);
  b.setZoom(-1);
  EXPECT_EQ(b.getScale(), 0.5);
  EXPECT_EQ(b.getZoom(), 2.0);
}

TEST(TGBmp, SizeOnScreenRoundsScaleTimesZoomHalvesToEven) {
  struct Case {
    double scale, zoom;
    int w, h;
  };
  // The 100 x 50 picture at 0.333 gives 33.3 and 16.65, hence 33 and 17. At 0.25 the height is
  // 12.5, which goes to the even 12; rounding halves up would give 13.
  const Case cases[] = {{0.5, 2, 100, 50}, {0.333, 1, 33, 17}, {1, 1, 100, 50}, {0.25, 1, 25, 12}};
  for (const Case& c : cases) {
    TGBmp b;
    b.setFileName(kOrange);
    b.setPixel(10, 20);
    b.setScale(c.scale);
    b.setZoom(c.zoom);
    EXPECT_EQ(b.getHighlightedRectangle(), (TRect{10, 20, 10 + c.w, 20 + c.h})) << c.scale;
  }
}

TEST(TGBmp, PictureNearTheEndOfTheIntRangeSticksToIt) {
  TGBmp b;
  b.setFileName(kOrange);
  // The right edge would be 90 past the largest int (-10 + 100), so the sum must be limited before
  // it is stored, as signed overflow is undefined.
  b.setPixel(std::numeric_limits<int>::max() - 10, 0);
  EXPECT_EQ(b.getHighlightedRectangle().Right, std::numeric_limits<int>::max());
}

TEST(TGBmp, DrawsStretchedOnlyWhenBothCornersLieInsideTheClip) {
  TGBmp b;
  b.setFileName(kOrange);
  b.setPixel(10, 20);
  TRecordingCanvas canvas;
  b.setTarget(&canvas);

  // Pass 1 draws no bitmap even with a clip that leaves room for it; the picture belongs to pass
  // 2.
  b.drawIt(1, false, kWideRect);
  EXPECT_TRUE(canvas.callsOf("stretchDraw").empty());

  // At scale and zoom 1 the corners are (10, 20) and (110, 70), and the clip's bounds count as
  // inside.
  b.drawIt(2, false, TRect{10, 20, 110, 70});  // corners exactly on the bounds
  auto draws = canvas.callsOf("stretchDraw");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].args, (std::vector<int>{10, 20, 110, 70}));
  EXPECT_EQ(draws[0].pictureSize, QSize(100, 50));
  ASSERT_TRUE(draws[0].transparent.has_value());
  EXPECT_EQ(*draws[0].transparent, kOrangeColor);
  EXPECT_FALSE(canvas.callsOf("refresh").empty());

  canvas.clear();
  // A bitmap is drawn whole or not at all: one corner outside is enough to skip it, although most
  // of the picture would still lie within the clip.
  b.drawIt(2, false, TRect{10, 20, 109, 70});  // bottom-right one pixel outside
  b.drawIt(2, false, TRect{11, 20, 200, 200});  // top-left one pixel outside
  EXPECT_TRUE(canvas.callsOf("stretchDraw").empty());

  // Without transparency the canvas call carries no colour at all, which the recording shows as an
  // empty optional.
  b.setTransparent(false);
  b.drawIt(2, true, kWideRect);
  draws = canvas.callsOf("stretchDraw");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_FALSE(draws[0].transparent.has_value());

  // Two more reasons to draw nothing: a loaded picture that is hidden, and an object made visible
  // that has no picture.
  canvas.clear();
  b.setVisible(false);
  b.drawIt(2, false, kWideRect);
  TGBmp empty;
  empty.setTarget(&canvas);
  empty.setVisible(true);
  empty.drawIt(2, false, kWideRect);
  EXPECT_TRUE(canvas.callsOf("stretchDraw").empty());
}

TEST(TGBmp, CopySharesThePictureAndKeepsItsState) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString copy = dir.filePath(QStringLiteral("logo.bmp"));
  ASSERT_TRUE(QFile::copy(kOrange, copy));

  TGBmp a;
  a.setFileName(copy);
  a.setXY(1.5, 2.5);
  a.setScale(0.4);
  a.setZoom(3);
  a.setTransparentColor(0x112233);
  // The flag is cleared after loading, because a successful load switches transparency on.
  a.setTransparent(false);

  TGBmp b;
  b.assign(&a);
  EXPECT_TRUE(b.isVisible());
  EXPECT_TRUE(b.isStored());
  EXPECT_EQ(b.getX(), 1.5);
  EXPECT_EQ(b.getScale(), 0.4);
  EXPECT_EQ(b.getZoom(), 3.0);
  EXPECT_EQ(b.getTransparentColor(), 0x112233u);
  EXPECT_EQ(b.getTransparentMode(), 1);
  EXPECT_FALSE(b.isTransparent());
  EXPECT_EQ(b.getBitmapWidth(), 100);

  // Equal Qt cache keys mean that both objects refer to the same pixel data, so the copy neither
  // reads the file again nor duplicates the picture.
  EXPECT_EQ(b.getBitmap()->picture().cacheKey(), a.getBitmap()->picture().cacheKey());

  // The file goes: a copy made afterwards still has the picture, is shown and is saved.
  ASSERT_TRUE(QFile::remove(copy));
  TGBmp c;
  // The target first holds the 4 x 2 picture, so a width of 100 can only come from the source.
  c.setFileName(kPng);
  c.assign(&a);
  EXPECT_EQ(c.getBitmapWidth(), 100);  // the source's picture, not its own earlier one
  EXPECT_EQ(c.getBitmap()->picture().cacheKey(), a.getBitmap()->picture().cacheKey());
  EXPECT_TRUE(c.isVisible());
  EXPECT_TRUE(c.isStored());
  EXPECT_EQ(c.getFileName(), copy);
  EXPECT_EQ(c.getScale(), 0.4);

  // A copy of a bitmap that has no picture keeps that state too.
  TGBmp missing;
  missing.setFileName(copy);
  // With the file gone, loading leaves the object hidden and unstored. Setting the stored flag by
  // hand makes a mix that loading does not produce, so the copy must take each flag as it is and
  // not work it out again.
  missing.setStored(true);
  TGBmp d;
  d.assign(&missing);
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(d.isStored());
  EXPECT_EQ(d.getFileStatus(), TPictureRead::Missing);
}

TEST(TGBmp, ObjectListZoomReachesTheBitmap) {
  TObjectList list;
  // The list takes ownership through the unique_ptr; b only borrows the object and is good as long
  // as the list lives.
  auto* b = static_cast<TGBmp*>(list.add(std::make_unique<TGBmp>()));
  list.setZoom(2.5);
  EXPECT_EQ(b->getZoom(), 2.5);
}
