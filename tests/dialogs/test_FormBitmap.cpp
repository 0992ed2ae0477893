// The bitmap dialog worked by its control names: a bitmap through the dialog and back unchanged
// (Cartesian, ternary, exact values the fields show rounded, a picture whose file has gone), the
// checks at OK with their messages, Load and its failures, the preview (placement, Redraw, a huge
// scale) and the transparent colour picked on it or in the colour picker, the transparent mode,
// and ternary entry through the figure.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "dialogs/BitmapPreview.h"
#include "dialogs/ColorPanel.h"
#include "dialogs/DialogSeams.h"
#include "dialogs/form_Bmp.h"
#include "document/GFigure.h"
#include "frames/GTernFrame.h"
#include "objects/GBmp.h"
#include "support/DialogFixture.h"
#include "support/FormControls.h"
#include "support/ModalDialogs.h"

namespace {

const QString kCorners = QStringLiteral(PLEXA_TEST_DATA "/bmp_100x80_marked_corners.bmp");  // 100 x 80
const QString kOrange = QStringLiteral(PLEXA_TEST_DATA "/bmp_100x50_orange.bmp");           // 100 x 50
// Load has to refuse this file and leave the dialog as it was.
const QString kNotAPicture = QStringLiteral(PLEXA_TEST_DATA "/bmp_not_a_picture.bmp");
// The marked corners of kCorners (0x00BBGGRR), the rest grey.
constexpr TColor kTopLeftRed = 0x0000FF;
// The automatic transparent colour is taken from this corner, so the tests of the "auto" mode
// expect this constant.
constexpr TColor kBottomLeftGreen = 0x00FF00;
// Red and blue sit in opposite bytes, so a swap of the two channels fails the corner checks.
constexpr TColor kBottomRightBlue = 0xFF0000;
constexpr TColor kGrey = 0x808080;

// Everything the figure keeps of a bitmap, and its picture.
void expectSameBitmap(const TGBmp& a, const TGBmp& b) {
  EXPECT_EQ(a.getFileName(), b.getFileName());
  EXPECT_EQ(a.hasTernaryCoordinates(), b.hasTernaryCoordinates());
  // Coordinates and scale are compared exactly, not within a tolerance: a value that went through
  // the rounded text of a field would fail here.
  EXPECT_EQ(a.getX(), b.getX());
  EXPECT_EQ(a.getY(), b.getY());
  EXPECT_EQ(a.getXA(), b.getXA());
  EXPECT_EQ(a.getXB(), b.getXB());
  EXPECT_EQ(a.getXC(), b.getXC());
  EXPECT_EQ(a.getScale(), b.getScale());
  EXPECT_EQ(a.getZoom(), b.getZoom());
  EXPECT_EQ(a.isTransparent(), b.isTransparent());
  EXPECT_EQ(a.getTransparentMode(), b.getTransparentMode());
  EXPECT_EQ(a.getTransparentColor(), b.getTransparentColor());
  EXPECT_EQ(a.isStored(), b.isStored());
  EXPECT_EQ(a.isVisible(), b.isVisible());
  EXPECT_EQ(a.getBitmapWidth(), b.getBitmapWidth());
  EXPECT_EQ(a.getBitmapHeight(), b.getBitmapHeight());
  // Copies of a picture that share their data have the same cache key, while a picture read again
  // from disk gets a new one. Equal keys therefore show that the picture was handed on and not
  // reloaded.
  EXPECT_EQ(a.getBitmap()->picture().cacheKey(), b.getBitmap()->picture().cacheKey());
  EXPECT_EQ(a.getMother(), b.getMother());
}

// Adds a ternary figure and a bitmap at (0.25, 0.75) to the dialog fixture. The bitmap is not yet
// given to the dialog and has no mother figure; a test that needs either sets it itself.
struct BitmapFixture : TDialogFixture<TFormBitmap> {
  TGFigure figure;  // a ternary figure
  TGBmp bitmap;

  BitmapFixture() {
    TGTernFrame triangle;
    figure.setTernFrame(&triangle);
    bitmap.setFileName(kCorners);
    bitmap.setXY(0.25, 0.75);
  }

  TBitmapPreview* preview() { return control<TBitmapPreview>("ImageBitmap"); }
  TColorPanel* colourPanel() { return control<TColorPanel>("PanelTransparentColor"); }
  QComboBox* modeList() { return control<QComboBox>("ComboBoxTransparentMode"); }
  // Typing a scale does not resize the preview; the click does. The press test relies on this when
  // it changes the field after a redraw.
  void redrawAt(const QString& scale) {
    type("EditScale", scale);
    click("ButtonRedraw");
  }
  // The point is in the preview's own coordinates, that is in scaled pixels and not in pixels of
  // the picture.
  void press(QPoint p) { QTest::mousePress(preview(), Qt::LeftButton, {}, p); }
};

}  // namespace

TEST_F(BitmapFixture, ShowsTheDescribedControlsWithTheirHints) {
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Bitmap"));
  // Titles and hints are compared letter for letter, spelling included, so a changed label in the
  // dialog has to be changed here as well.
  const struct {
    const char* group;
    const char* title;
  } groups[] = {{"GroupBoxFilename", "Filename"},
                {"GroupBoxCoordinates", "Coordinates"},
                {"GroupBoxView", "View Bitmap"},
                {"GroupBoxDimensions", "Dirmensions"},
                {"GroupBoxTransparent", "Transparent"}};
  for (const auto& g : groups) EXPECT_EQ(control<QGroupBox>(g.group)->title(), QLatin1String(g.title));
  const struct {
    const char* name;
    const char* hint;
  } hints[] = {{"EditFilename", "Bitmap file source"},
               {"ButtonLoad", "Open bitmap dialog"},
               {"EditX", "Coordinate of top-left point of the bitmap"},
               {"EditY", "Coordinate of top-left point of the bitmap"},
               {"CheckBoxTernary", "X,Y coord. to X(A), X(B), X(C) coord."},
               {"ImageBitmap", "Bitmap on actual size"},
               {"EditScale", "Scale factor for width and height (1 is as in input file)"},
               {"ButtonRedraw", "Redraw bitmap in the view bitmap window with current scale factor"},
               {"CheckBoxTransparent", "Transparent bitmap"},
               {"ComboBoxTransparentMode", "Select transparancy mode"},
               {"PanelTransparentColor", "Click to select color"}};
  for (const auto& h : hints) EXPECT_EQ(control<QWidget>(h.name)->toolTip(), QLatin1String(h.hint)) << h.name;
  EXPECT_EQ(control<QPushButton>("ButtonLoad")->text(), QStringLiteral("Load"));
  EXPECT_EQ(control<QPushButton>("ButtonRedraw")->text(), QStringLiteral("redraw"));
  EXPECT_EQ(control<QCheckBox>("CheckBoxTransparent")->text(), QStringLiteral("is transparent"));
  EXPECT_EQ(control<QCheckBox>("CheckBoxTernary")->text(), QStringLiteral("enter in ternary coordinates"));
  EXPECT_EQ(listItems(modeList()), (QStringList{"auto", "fixed"}));
  for (const char* ro : {"EditFilename", "EditZ", "EditWidth", "EditHeight"})
    EXPECT_TRUE(field(ro)->isReadOnly()) << ro;
  // Before a bitmap is set the scale reads "1.00"; a bitmap with scale 1 shows it with three
  // decimals, "1.000".
  EXPECT_EQ(text("EditScale"), QStringLiteral("1.00"));
  EXPECT_TRUE(control<QCheckBox>("CheckBoxTernary")->isHidden());
  EXPECT_TRUE(preview()->isHidden());
  EXPECT_TRUE(control<QPushButton>("OKBtn")->isDefault());
  EXPECT_EQ(tabChain(dialog).last(), QStringLiteral("CancelBtn"));

  // The caption is the caller's, and setting it clears the preview.
  dialog.setBitmap(&bitmap);
  // isVisibleTo asks whether the preview would show if the dialog did, so the check holds without
  // the dialog being on screen.
  EXPECT_TRUE(preview()->isVisibleTo(&dialog));
  dialog.setCaption(QStringLiteral("Edit Bitmap"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Bitmap"));
  EXPECT_TRUE(preview()->isHidden());
  // Nothing happens without a bitmap.
  dialog.setBitmap(nullptr);
  EXPECT_EQ(text("EditFilename"), kCorners);
}

// OK without an edit hands back the bitmap it was given, to the last digit, whatever the fields
// show of it.
TEST(FormBitmap, OkWithoutAnEditHandsBackAnEqualBitmap) {
  TMessageScope msgs;
  TPickerScope pickers;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The figure is declared outside the loop because the cases capture it by reference and the
  // bitmaps point to it as their mother.
  TGFigure ternary;
  TGTernFrame triangle;
  ternary.setTernFrame(&triangle);
  // The make function changes a bitmap that already has the marked-corner picture and is stored.
  // The two shown texts are what the fields display, which may be rounder than the value behind
  // them.
  struct Case {
    const char* what;
    std::function<void(TGBmp&)> make;
    bool ternaryOption;
    const char* shownX;
    const char* shownScale;
  };
  // The second case shows the point of the test: the scale 0.4567 is displayed as "0.457", yet OK
  // must return 0.4567. Reading the unedited field back would give 0.457.
  const Case cases[] = {
      {"Cartesian", [](TGBmp& b) { b.setXY(0.25, 0.75); }, false, "0.25", "1.000"},
      {"a scale the field rounds", [](TGBmp& b) { b.setXY(1, 2); b.setScale(0.4567); }, false, "1", "0.457"},
      {"15 digits", [](TGBmp& b) { b.setXY(0.123456789012345, -1234.56789012345); }, false, "0.12345679", "1.000"},
      {"tiny and huge",
       [](TGBmp& b) {
         // Values too small for the usual decimals are shown with an exponent: 1.5e-9 appears as
         // "1.50000000E-09".
         b.setXY(1.5e-9, 123456789.25);
         b.setScale(2.5e-8);
       },
       false, "1.50000000E-09", "2.50000000E-08"},
      {"transparent, fixed colour",
       [](TGBmp& b) {
         b.setXY(0.5, 0.5);
         // Setting a colour also makes the mode fixed, as the picker test below shows through the
         // mode list, so this case needs no call for the mode.
         b.setTransparentColor(0x112233);
         b.setTransparent(true);
       },
       false, "0.5", "1.000"},
      {"transparent, automatic colour",
       [](TGBmp& b) {
         b.setXY(0.5, 0.5);
         b.setTransparent(true);
         b.setTransparentMode(TBmpPicture::tmAuto);
       },
       false, "0.5", "1.000"},
      {"ternary",
       [&](TGBmp& b) {
         b.setMother(&ternary);
         // The third share is what is left of 1, here about 0.576543210987655, so the three add up
         // as ternary coordinates must.
         b.setABC(0.123456789012345, 0.3, 1 - 0.123456789012345 - 0.3);
         b.setTernaryCoordinates(true);
         b.setScale(0.4567);
       },
       true, "0.12345679", "0.457"},
      {"Cartesian in a ternary figure",
       [&](TGBmp& b) {
         // The ternary option is offered here but the bitmap is Cartesian, so it must come back
         // Cartesian with X and Y untouched.
         b.setMother(&ternary);
         b.setXY(0.3, 0.2);
       },
       true, "0.3", "1.000"},
      {"file gone before the figure was read",
       [&](TGBmp& b) {
         // No such file is ever created in the temporary folder, so there is no picture to read.
         // The name and the stored flag must still survive OK.
         b.setFileName(dir.filePath(QStringLiteral("gone.bmp")));
         b.setStored(true);  // as the reader keeps it
         b.setXY(0.5, 0.5);
       },
       false, "0.5", "1.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGBmp given;
    given.setFileName(kCorners);
    given.setStored(true);
    c.make(given);
    QString shownX, shownScale;
    // editBitmapDialog does not return until the dialog closes, so the work is set up before the
    // call and runs while the dialog is open. It has to end with a button that closes the dialog.
    // The shown texts are copied out because the dialog is gone afterwards.
    TModalWork<TFormBitmap> work([&](TFormBitmap& d) {
      EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit Bitmap"));
      shownX = namedControl<QLineEdit>(d, "EditX")->text();
      shownScale = namedControl<QLineEdit>(d, "EditScale")->text();
      clickButton(d, "OKBtn");
    });
    const std::unique_ptr<TGBmp> answer =
        editBitmapDialog(nullptr, given, {QStringLiteral("Edit Bitmap"), c.ternaryOption});
    EXPECT_TRUE(work.ran());
    // The answer is dereferenced next, so a null one has to stop the test here.
    ASSERT_NE(answer, nullptr);
    expectSameBitmap(*answer, given);
    EXPECT_EQ(shownX, QLatin1String(c.shownX));
    EXPECT_EQ(shownScale, QLatin1String(c.shownScale));
  }
  EXPECT_EQ(msgs->count(), 0);

  // Cancel hands back nothing.
  TGBmp given;
  given.setFileName(kCorners);
  TModalWork<TFormBitmap> work([](TFormBitmap& d) { clickButton(d, "CancelBtn"); });
  EXPECT_EQ(editBitmapDialog(nullptr, given, {QStringLiteral("Edit Bitmap"), false}), nullptr);
  EXPECT_TRUE(work.ran());
}

TEST_F(BitmapFixture, TypedValuesAreReadBackAndTheFileIsNeverReadAgain) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The test deletes the file later, so it works on a copy and leaves the shared test data alone.
  const QString copy = dir.filePath(QStringLiteral("picture.bmp"));
  ASSERT_TRUE(QFile::copy(kCorners, copy));
  bitmap.setFileName(copy);
  bitmap.setStored(true);
  // The picture must have been read before the file is removed; otherwise the rest would test a
  // bitmap without a picture.
  ASSERT_TRUE(bitmap.isVisible());
  // The file goes after the figure was read: the dialog keeps the picture, shows it and hands
  // it back stored and visible.
  ASSERT_TRUE(QFile::remove(copy));
  dialog.setBitmap(&bitmap);
  EXPECT_EQ(text("EditWidth"), QStringLiteral("100"));
  EXPECT_EQ(text("EditHeight"), QStringLiteral("80"));
  type("EditX", QStringLiteral("0.5"));
  // Blanks around a number are accepted: this is read back as -2.25.
  type("EditY", QStringLiteral("  -2.25 "));
  type("EditScale", QStringLiteral("0.4567"));
  control<QCheckBox>("CheckBoxTransparent")->setChecked(true);
  ok();
  EXPECT_EQ(msgs->count(), 0);
  const TGBmp* out = dialog.getBitmap();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->getX(), 0.5);
  EXPECT_EQ(out->getY(), -2.25);
  // An edited field gives the number as typed, 0.4567, not one rounded to the three decimals of
  // the display.
  EXPECT_EQ(out->getScale(), 0.4567);
  EXPECT_TRUE(out->isTransparent());
  EXPECT_EQ(out->getFileName(), copy);
  EXPECT_TRUE(out->isVisible());
  EXPECT_TRUE(out->isStored());
  EXPECT_EQ(out->getBitmapWidth(), 100);
  // The file is gone by now, and the equal key shows that the answer still shares the picture read
  // at the start.
  EXPECT_EQ(out->getBitmap()->picture().cacheKey(), bitmap.getBitmap()->picture().cacheKey());
}

// Each field that is no number, and a scale not above 0, shows its message at OK; the field
// takes the focus, the dialog stays open and keeps everything typed.
TEST(FormBitmap, ABadFieldShowsItsMessageAndKeepsTheDialogOpen) {
  struct Case {
    const char* field;
    const char* text;
    const char* message;
  };
  // The texts fail for different reasons: 1e309 is beyond the range of a double, "0,5" has a comma
  // for the decimal point, "inf" and "nan" are texts a plain conversion to double can accept, and
  // 0 and -1 are numbers but no scale.
  const Case cases[] = {
      {"EditX", "abc", "X value is not valid!"},     {"EditX", "", "X value is not valid!"},
      {"EditY", "1e309", "Y value is not valid!"},   {"EditY", "0,5", "Y value is not valid!"},
      {"EditScale", "abc", "Scale value is not valid!"}, {"EditScale", "inf", "Scale value is not valid!"},
      {"EditScale", "nan", "Scale value is not valid!"}, {"EditScale", "0,5", "Scale value is not valid!"},
      {"EditScale", "0", "Scale value is not valid!"},   {"EditScale", "-1", "Scale value is not valid!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.field << " '" << c.text << "'");
    // The scopes are made anew for each case, so the list of messages below holds those of this
    // case alone.
    TMessageScope msgs;
    TPickerScope pickers;
    TGBmp given;
    given.setFileName(kCorners);
    given.setXY(0.25, 0.75);
    TFormBitmap d;
    d.setBitmap(&given);
    // The dialog has to be shown, since the checks below ask whether it is still visible after OK.
    d.show();
    auto* edit = namedControl<QLineEdit>(d, c.field);
    edit->setText(QString::fromLatin1(c.text));
    // setText does not send textEdited, which a user's typing would, so the signal is sent by
    // hand.
    emit edit->textEdited(edit->text());
    // A second field gets a valid value, to show that a refused OK does not reset the others. It
    // is the scale, or X when the scale is the field under test.
    auto* other = namedControl<QLineEdit>(d, std::string(c.field) == "EditScale" ? "EditX" : "EditScale");
    other->setText(QStringLiteral("0.75"));
    emit other->textEdited(other->text());
    clickButton(d, "OKBtn");
    EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.focusWidget(), edit);
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.text));
    EXPECT_EQ(other->text(), QStringLiteral("0.75"));
    // There is no answer to fetch until an OK has passed its checks.
    EXPECT_EQ(d.getBitmap(), nullptr);
    d.hide();
  }

  // X is checked before Y and the scale: one message, the first field's.
  TMessageScope msgs;
  TGBmp given;
  given.setFileName(kCorners);
  TFormBitmap d;
  d.setBitmap(&given);
  d.show();
  for (const char* name : {"EditX", "EditY", "EditScale"}) namedControl<QLineEdit>(d, name)->setText("bad");
  clickButton(d, "OKBtn");
  EXPECT_EQ(msgs->texts(), QStringList{"X value is not valid!"});
  EXPECT_EQ(d.focusWidget(), namedControl<QLineEdit>(d, "EditX"));
}

TEST_F(BitmapFixture, LoadChoosesAPictureAndAFileThatIsNoPictureChangesNothing) {
  dialog.setBitmap(&bitmap);
  // Cancelled: nothing changes.
  pickers->openFile.cancel();
  click("ButtonLoad");
  const TOpenFileRequest asked = pickers->openFile.lastAsked();
  EXPECT_EQ(asked.title, QStringLiteral("Load Bitmap"));
  EXPECT_EQ(asked.filter, QStringLiteral("bitmap (*.bmp)"));
  EXPECT_EQ(asked.defaultExtension, QStringLiteral("bmp"));
  // The picker opens on the bitmap's current file.
  EXPECT_EQ(asked.initialFile, kCorners);
  EXPECT_EQ(text("EditFilename"), kCorners);

  // Not a picture: the message, and the file, picture and preview stay.
  pickers->openFile.answer(kNotAPicture);
  click("ButtonLoad");
  EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Unable to read bitmap file : ") + kNotAPicture});
  EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
  EXPECT_EQ(text("EditFilename"), kCorners);
  EXPECT_EQ(text("EditWidth"), QStringLiteral("100"));
  EXPECT_EQ(text("EditHeight"), QStringLiteral("80"));
  EXPECT_EQ(preview()->picture().size(), QSize(100, 80));
  // OK after the failed load must still return the old picture under its old name.
  ok();
  const TGBmp* out = dialog.getBitmap();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->getFileName(), kCorners);
  EXPECT_TRUE(out->isVisible());
  EXPECT_TRUE(out->isStored());
  EXPECT_EQ(out->getBitmapHeight(), 80);

  // A picture: the field, the preview and the bitmap take it. A click in the file field is Load.
  msgs->clear();
  dialog.show();
  pickers->openFile.answer(kOrange);
  QTest::mouseClick(field("EditFilename"), Qt::LeftButton);
  // The three questions are the cancelled one, the one answered with the unreadable file, and this
  // click in the file field.
  EXPECT_EQ(pickers->openFile.askedCount(), 3);
  EXPECT_EQ(text("EditFilename"), kOrange);
  EXPECT_EQ(text("EditWidth"), QStringLiteral("100"));
  // Both pictures are 100 wide, so the height, 80 or 50, is what tells them apart.
  EXPECT_EQ(text("EditHeight"), QStringLiteral("50"));
  ok();
  EXPECT_EQ(msgs->count(), 0);
  out = dialog.getBitmap();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->getFileName(), kOrange);
  EXPECT_EQ(out->getBitmapHeight(), 50);
  EXPECT_TRUE(out->isVisible());
  EXPECT_TRUE(out->isStored());
  // Load replaces the picture and its name but keeps the coordinates, here X from the fixture.
  EXPECT_EQ(out->getX(), 0.25);
}

TEST_F(BitmapFixture, ThePreviewIsCentredWhenSmallAndRedrawTakesTheScaleField) {
  struct Case {
    const char* scale;
    QSize size;
    QPoint at;
  };
  // The box is 300 x 250: a preview more than 10 pixels smaller both ways stands in its middle.
  const Case cases[] = {
      {"0.5", {50, 40}, {125, 105}},   {"3", {300, 240}, {4, 4}},   {"2", {200, 160}, {50, 45}},
      {"2.895", {290, 232}, {4, 4}},   {"abc", {100, 80}, {100, 85}}, {"-2", {100, 80}, {100, 85}},
      {"0.001", {0, 0}, {150, 125}},
  };
  // The expected positions below are worked out for a box of this size, so another size would make
  // them meaningless.
  ASSERT_EQ(control<QScrollArea>("ScrollBoxBitmap")->size(), QSize(300, 250));
  dialog.setBitmap(&bitmap);
  // At 0.5 the preview is 50 x 40 and stands at ((300 - 50) / 2, (250 - 40) / 2) = (125, 105). At
  // 2.895 the width 289.5 rounds to 290, exactly 10 less than the box, which is not more than 10,
  // so it stays at (4, 4). "abc" and "-2" are drawn at scale 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    redrawAt(QString::fromLatin1(c.scale));
    EXPECT_EQ(preview()->size(), c.size);
    EXPECT_EQ(preview()->pos(), c.at);
    EXPECT_EQ(text("EditWidth"), QString::number(c.size.width()));
    EXPECT_EQ(text("EditHeight"), QString::number(c.size.height()));
    EXPECT_TRUE(preview()->isVisibleTo(&dialog));
  }
  // Redraw passes over a bad scale without a message; the message comes at OK.
  EXPECT_EQ(msgs->count(), 0);

  // Without a file name Redraw does nothing.
  TFormBitmap empty;
  auto* image = empty.findChild<TBitmapPreview*>("ImageBitmap");
  clickButton(empty, "ButtonRedraw");
  EXPECT_TRUE(image->isHidden());
  EXPECT_TRUE(empty.findChild<QLineEdit*>("EditWidth")->text().isEmpty());
}

// A scale of 1000 makes a preview of 100000 x 80000 pixels; only what is shown is painted.
TEST_F(BitmapFixture, AHugeScaleShowsWithoutAScaledCopy) {
  dialog.setBitmap(&bitmap);
  redrawAt(QStringLiteral("1000"));
  EXPECT_EQ(text("EditWidth"), QStringLiteral("100000"));
  EXPECT_EQ(text("EditHeight"), QStringLiteral("80000"));
  // At scale 1000 one pixel of the picture covers a square of 1000 x 1000. The part at (99000,
  // 79000) is therefore pixel (99, 79), the bottom-right corner, and the part at (0, 79500) lies
  // inside pixel (0, 79).
  const struct {
    QRect part;
    TColor colour;
  } parts[] = {{{0, 0, 64, 48}, kTopLeftRed},
               {{99000, 79000, 1000, 1000}, kBottomRightBlue},
               {{0, 79500, 40, 30}, kBottomLeftGreen},
               {{50000, 40000, 64, 48}, kGrey}};
  for (const auto& p : parts) {
    // Grabbing just the part keeps the test small; an image of the whole preview would hold
    // 8,000,000,000 pixels.
    const QImage shot = preview()->grab(p.part).toImage();
    ASSERT_EQ(shot.size(), p.part.size());
    // Two opposite corners of the shot are read, since each part lies within one colour from edge
    // to edge.
    for (const QPoint at : {QPoint(0, 0), QPoint(shot.width() - 1, shot.height() - 1)})
      EXPECT_EQ(fromQColor(shot.pixelColor(at)), p.colour) << p.part.x() << "," << p.part.y();
  }
  // Larger than any widget: the preview stops at the largest size.
  redrawAt(QStringLiteral("1e9"));
  EXPECT_EQ(preview()->size(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  // 100 times 1e300 does not fit an int, so the size has to be limited before it is converted.
  EXPECT_EQ(bitmapPreviewSize({100, 80}, 1e300), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// A press on the preview picks the pixel under the pointer at the scale the preview was drawn
// at, whatever the scale field holds by then; the colour field shows it and the mode is fixed.
TEST_F(BitmapFixture, APressOnThePreviewPicksThePixelUnderThePointer) {
  dialog.setBitmap(&bitmap);
  EXPECT_EQ(colourPanel()->color(), std::optional<TColor>(kBottomLeftGreen));  // automatic: bottom-left
  EXPECT_EQ(modeList()->currentText(), QStringLiteral("auto"));
  redrawAt(QStringLiteral("2"));
  // The text is no number, yet the presses below must still use scale 2, the one the preview was
  // drawn at.
  type("EditScale", QStringLiteral("abc"));
  // 199 / 2 and 159 / 2 round down to 99 and 79.
  press({199, 159});  // the last pixel, (99, 79)
  EXPECT_EQ(colourPanel()->color(), std::optional<TColor>(kBottomRightBlue));
  EXPECT_EQ(modeList()->currentText(), QStringLiteral("fixed"));
  press({1, 1});
  EXPECT_EQ(colourPanel()->color(), std::optional<TColor>(kTopLeftRed));
  EXPECT_EQ(msgs->count(), 0);
  // OK would refuse the "abc" left in the field, so a valid scale is put back first.
  type("EditScale", QStringLiteral("2"));
  ok();
  const TGBmp* out = dialog.getBitmap();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->getTransparentColor(), kTopLeftRed);
  EXPECT_EQ(out->getTransparentMode(), int(TBmpPicture::tmFixed));

  // The pixel under a point, and none outside the picture.
  const struct {
    QPoint point;
    double scale;
    std::optional<QPoint> pixel;
  } cases[] = {{{199, 159}, 2, QPoint(99, 79)}, {{200, 100}, 2, std::nullopt}, {{0, 160}, 2, std::nullopt},
               {{-1, 0}, 2, std::nullopt},      {{32, 25}, 0.333, QPoint(96, 75)}, {{5, 5}, 0, std::nullopt},
               {{999, 799}, 10, QPoint(99, 79)}};
  for (const auto& c : cases)
    EXPECT_EQ(bitmapPixelAt(c.point, {100, 80}, c.scale), c.pixel) << c.point.x() << "," << c.point.y();
}

TEST_F(BitmapFixture, TheColourFieldAsksThePickerWithTheNineGreys) {
  bitmap.setTransparentColor(0x445566);
  dialog.setBitmap(&bitmap);
  EXPECT_EQ(modeList()->currentText(), QStringLiteral("fixed"));
  pickers->color.answer(0x123456);
  QTest::mouseClick(colourPanel(), Qt::LeftButton);
  const TColorRequest asked = pickers->color.lastAsked();
  // The picker starts from the colour the field shows, not from a default.
  EXPECT_EQ(asked.color, 0x445566u);
  EXPECT_TRUE(asked.fullOpen);
  // The greys run from white to black, and their order is part of the check.
  EXPECT_EQ(asked.customColors, (std::vector<TColor>{0xFFFFFF, 0xDDDDDD, 0xBBBBBB, 0x999999, 0x777777, 0x555555,
                                                     0x333333, 0x111111, 0x000000}));
  EXPECT_EQ(colourPanel()->color(), std::optional<TColor>(0x123456));
  // Cancelled: the field keeps its colour.
  pickers->color.cancel();
  QTest::mouseClick(colourPanel(), Qt::LeftButton);
  EXPECT_EQ(colourPanel()->color(), std::optional<TColor>(0x123456));
  ok();
  const TGBmp* out = dialog.getBitmap();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->getTransparentColor(), 0x123456u);
  EXPECT_EQ(out->getTransparentMode(), int(TBmpPicture::tmFixed));
}

// Choosing "auto" shows the picture's own colour, and OK keeps the automatic mode; choosing
// "fixed" keeps the colour shown.
TEST_F(BitmapFixture, TheModeListSetsTheModeAndTheColourFieldFollowsIt) {
  bitmap.setTransparentColor(0x445566);
  dialog.setBitmap(&bitmap);
  // Entry 0 is "auto" and entry 1 "fixed". The bitmap starts with a fixed colour, so the choice
  // has to replace 0x445566 by the colour of the picture's corner.
  chooseItem(modeList(), 0);
  EXPECT_EQ(colourPanel()->color(), std::optional<TColor>(kBottomLeftGreen));
  ok();
  const TGBmp* out = dialog.getBitmap();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->getTransparentMode(), int(TBmpPicture::tmAuto));
  EXPECT_EQ(out->getTransparentColor(), kBottomLeftGreen);

  // The other direction, in a new dialog: this bitmap starts automatic, and choosing "fixed" must
  // hold on to the green already shown.
  TGBmp automatic;
  automatic.setFileName(kCorners);
  TFormBitmap d;
  d.setBitmap(&automatic);
  chooseItem(d.findChild<QComboBox*>("ComboBoxTransparentMode"), 1);
  clickButton(d, "OKBtn");
  out = d.getBitmap();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->getTransparentMode(), int(TBmpPicture::tmFixed));
  EXPECT_EQ(out->getTransparentColor(), kBottomLeftGreen);
}

TEST_F(BitmapFixture, TernaryEntryConvertsThroughTheFigureOfTheBitmap) {
  bitmap.setMother(&figure);
  bitmap.setABC(0.1, 0.3, 0.6);
  bitmap.setTernaryCoordinates(true);
  // The option is turned on before the bitmap is set, and the box then comes up checked because
  // the bitmap has ternary coordinates.
  dialog.showTernaryOption(true);
  dialog.setBitmap(&bitmap);
  auto* box = control<QCheckBox>("CheckBoxTernary");
  EXPECT_TRUE(box->isVisibleTo(&dialog));
  EXPECT_TRUE(box->isEnabled());
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(control<QLabel>("LabelZ")->isEnabled());
  EXPECT_EQ(control<QLabel>("LabelX")->text(), QStringLiteral("X(A)"));
  EXPECT_EQ(control<QLabel>("LabelZ")->text(), QStringLiteral("X(C)"));
  type("EditX", QStringLiteral("0.2"));
  // The third field is computed from the other two: 1 - 0.2 - 0.3 = 0.5.
  EXPECT_EQ(text("EditZ"), QStringLiteral("0.5"));
  // A lone minus sign brings its message while typing, before any OK.
  type("EditY", QStringLiteral("-"));
  EXPECT_EQ(msgs->texts(), QStringList{"Negative value not permitted."});
  type("EditY", QStringLiteral("abc"));
  EXPECT_EQ(msgs->last().text, QStringLiteral("Invalid value!"));
  // A field that is no number counts as 0 in the sum: 1 - 0.2 - 0 = 0.8.
  EXPECT_EQ(text("EditZ"), QStringLiteral("0.8"));
  type("EditY", QStringLiteral("0.3"));
  // The third field is checked after the first two, in ternary entry only.
  field("EditZ")->setText(QStringLiteral("?"));
  msgs->clear();
  ok();
  EXPECT_EQ(msgs->texts(), QStringList{"Z value is not valid!"});
  // Typing in Y computes the third field again, which replaces the "?" put there and lets the next
  // OK pass.
  type("EditY", QStringLiteral("0.3"));
  EXPECT_EQ(text("EditZ"), QStringLiteral("0.5"));
  // Off: X and Y through the figure.
  box->click();
  EXPECT_EQ(control<QLabel>("LabelX")->text(), QStringLiteral("X"));
  EXPECT_EQ(text("EditZ"), QStringLiteral("0"));
  ok();
  const TGBmp* out = dialog.getBitmap();
  ASSERT_NE(out, nullptr);
  EXPECT_FALSE(out->hasTernaryCoordinates());
  // The expected values are X and Y of the shares 0.2, 0.3 and 0.5 as the figure converts them. A
  // small tolerance is allowed here because the coordinates are computed and not handed through.
  EXPECT_NEAR(out->getX(), figure.xyFromTernary(1, 0.2, 0.3, 0.5), 1e-12);
  EXPECT_NEAR(out->getY(), figure.xyFromTernary(2, 0.2, 0.3, 0.5), 1e-12);
  EXPECT_EQ(out->getMother(), &figure);

  // Without the option the box stays hidden.
  TFormBitmap plain;
  // The bitmap has a ternary figure as its mother, yet the box stays hidden: the option decides,
  // not the bitmap.
  plain.setBitmap(&bitmap);
  EXPECT_TRUE(plain.findChild<QCheckBox*>("CheckBoxTernary")->isHidden());
}
