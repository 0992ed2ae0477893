// The open dialog's preview window, driven through the main window's showPreview and hidePreview
// as the open dialog drives them: its place on the screen, "No Preview" for files it does not
// show, FIG and PLO files read and drawn without a box whatever they hold, EMF and WMF pictures
// that Plexa wrote converted by the program itself in a child process, and converters that
// reject, crash, hang or are overtaken by a newer selection. Pictures are written for a person
// to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "FormToolsFixture.h"
#include "app/PaintBox.h"
#include "app/form_Preview.h"
#include "document/FigureExport.h"

namespace {

class Preview : public FormToolsFixture {
 protected:
  void SetUp() override {
    FormToolsFixture::SetUp();
    preview()->setConverter(QStringLiteral(PLEXA_PROGRAM));
    // Room for a loaded machine; the tests of the limit set their own.
    preview()->setConversionTimeLimit(60000);
  }

  TFormPreview* preview() const { return form->previewWindow(); }
  bool pictureShown() const { return preview()->pictureBox()->isVisibleTo(preview()); }
  bool surfaceShown() const { return preview()->paintBox()->isVisibleTo(preview()); }

  // Shows a metafile and waits for its conversion to end; answers whether a picture came.
  bool previewPicture(const QString& file) {
    QSignalSpy finished(preview(), &TFormPreview::pictureFinished);
    form->showPreview(file);
    if (finished.isEmpty() && !finished.wait(60000)) {
      ADD_FAILURE() << "the conversion did not end";
      return false;
    }
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(preview()->isConverting());
    return finished.first().first().toBool();
  }

  // A figure of the default frame written as a metafile into the scratch folder.
  QString writeMetafile(const QString& name, int type) {
    TGFigure figure;
    const QString file = scratchPath(name);
    QString error;
    EXPECT_TRUE(saveFigureToMetafile(figure, file, type, &error)) << error.toStdString();
    return file;
  }

  QString writeText(const QString& name, const QByteArray& text) {
    QFile f(scratchPath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return f.fileName();
  }

  static void savePicture(const QImage& image, const char* name) {
    QDir().mkpath(QStringLiteral(PLEXA_TEST_OUTPUT));
    EXPECT_TRUE(image.save(QStringLiteral(PLEXA_TEST_OUTPUT "/") + QLatin1String(name)));
  }
};

int countNonWhite(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) != QColor(Qt::white)) ++n;
  return n;
}

}  // namespace

TEST_F(Preview, PlacedAtTheScreensTopRightAsALetterPageOnItsSide) {
  const struct {
    QRect screen;
    QRect expected;
  } cases[] = {
      {QRect(0, 0, 1920, 1080), QRect(1276, 4, 640, 495)},  // 640 / 11 * 8.5 = 494.5...
      {QRect(0, 0, 1024, 768), QRect(679, 4, 341, 264)},
      {QRect(1920, 100, 1200, 900), QRect(1920 + 1200 - 4 - 400, 104, 400, 309)},
  };
  for (const auto& c : cases) {
    preview()->placeOnScreen(c.screen);
    EXPECT_EQ(preview()->geometry(), c.expected) << c.screen.width();
  }
  EXPECT_TRUE(preview()->windowFlags() & Qt::Tool);
}

// Anything but an existing .emf, .wmf, .fig or .plo shows "No Preview" with both parts hidden;
// the window stays shown or hidden as it was.
TEST_F(Preview, NoPreviewForOtherFiles) {
  const QString res = writeText(QStringLiteral("results.res"), "not read\n");
  const QString ter = writeText(QStringLiteral("points.ter"), "0.1 0.2 0.7\n");
  QDir(scratchPath(QString())).mkdir(QStringLiteral("folder.fig"));
  const QString cases[] = {res, ter, scratchPath(QStringLiteral("missing.fig")), scratchPath(QStringLiteral("folder.fig")),
                           QString()};
  for (const bool shown : {false, true}) {
    if (shown) form->showPreview(QStringLiteral(PLEXA_EXAMPLES "/binary_eutectic.fig"));
    for (const QString& file : cases) {
      SCOPED_TRACE(file.toStdString());
      form->showPreview(file);
      EXPECT_EQ(preview()->windowTitle(), QStringLiteral("No Preview"));
      EXPECT_FALSE(pictureShown());
      EXPECT_FALSE(surfaceShown());
      EXPECT_EQ(preview()->isVisible(), shown);
    }
  }
  EXPECT_EQ(msgs->count(), 0);
  form->hidePreview();
  EXPECT_FALSE(preview()->isVisible());
}

TEST_F(Preview, FigureAndPlotFilesAreReadAndDrawnSmall) {
  const struct {
    const char* file;
    const char* picture;
  } cases[] = {{PLEXA_EXAMPLES "/binary_eutectic.fig", "preview_binary_eutectic.png"},
               {PLEXA_EXAMPLES "/ternary_cao_al2o3_sio2.fig", "preview_ternary.png"},
               {PLEXA_EXAMPLES "/binary_al_si.plo", "preview_binary_al_si_plo.png"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    form->showPreview(QString::fromLatin1(c.file));
    EXPECT_EQ(preview()->windowTitle(), QStringLiteral("Preview"));
    EXPECT_TRUE(preview()->isVisible());
    EXPECT_TRUE(surfaceShown());
    EXPECT_FALSE(pictureShown());
    TGFigure read;
    read.readFromFile(false, QString::fromLatin1(c.file));
    const TGFigure* shown = preview()->getViewFigure();
    EXPECT_EQ(shown->getItemCount(), read.getItemCount());
    EXPECT_GT(shown->getItemCount(), 0);
    // Zoom 0.3, the frame 40 pixels inside the surface.
    const QImage& image = *preview()->surfaceImage();
    EXPECT_DOUBLE_EQ(shown->getZoom(), 0.3);
    EXPECT_EQ(shown->getFrame()->getX1(), 40);
    EXPECT_EQ(shown->getFrame()->getY1(), 40);
    EXPECT_EQ(shown->getFrame()->getX2(), image.width() - 40);
    EXPECT_EQ(shown->getFrame()->getY2(), image.height() - 40);
    EXPECT_EQ(image.size(), preview()->paintBox()->size());
    EXPECT_GT(countNonWhite(image), 1000);
    savePicture(image, c.picture);
    EXPECT_TRUE(preview()->readMessages().isEmpty()) << preview()->readMessages().join('\n').toStdString();
  }
  EXPECT_EQ(msgs->count(), 0);
  // Hiding frees what was read.
  form->hidePreview();
  EXPECT_EQ(preview()->getViewFigure()->getItemCount(), 0);
}

// The reader's boxes are collected while the user only moves through files; a broken file shows
// what was read before the break.
TEST_F(Preview, ReadingMessagesAreCollectedNeverShown) {
  QByteArray unrelated = "001FIL many unrelated lines\n701LIN  1 1 0 0 0 0 1 first\n120EXP   0  0.1 0.1\n"
                         "120EXP  -1  0.9 0.9\n";
  for (int i = 0; i < 2100; ++i) unrelated += "no record here\n";
  QByteArray long25000 = "001FIL long\n040LIM  0 1 0 1\n701LIN  1 1 0 0 0 0 1 long\n120EXP   0  0 0\n";
  for (int i = 0; i < 25010; ++i) long25000 += "120EXP  -1  0.5 0.5\n";
  const struct {
    const char* what;
    QString file;
    const char* message;  // the start of a collected message
    int items;
  } cases[] = {
      {"malformed records", QStringLiteral(PLEXA_TEST_DATA "/fig_preview_line_then_malformed_records.fig"),
       "Error reading file", 1},
      {"2000 unrelated lines", writeText(QStringLiteral("unrelated.fig"), unrelated),
       "Program stopped reading input file after 2000 unrelated lines!", 1},
      {"25000 lines", writeText(QStringLiteral("long.fig"), long25000), "", 1},
      {"broken plot file", QStringLiteral(PLEXA_TEST_DATA "/plo_bad_line1_not_integer.plo"), "", 0},
      {"binary garbage", QStringLiteral(PLEXA_TEST_DATA "/fig_refused_binary_garbage.fig"), "", 0},
      {"a picture named .fig", QStringLiteral(PLEXA_TEST_DATA "/fig_refused_png_picture.fig"), "", 0},
      {"limits without width", QStringLiteral(PLEXA_TEST_DATA "/fig_preview_limits_without_width.fig"),
       "X(min) is greater than X(max) or equal to X(max)!", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    form->showPreview(c.file);
    EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('\n').toStdString();
    EXPECT_EQ(preview()->windowTitle(), QStringLiteral("Preview"));
    EXPECT_TRUE(surfaceShown());
    const QStringList& collected = preview()->readMessages();
    if (*c.message) {
      bool found = false;
      for (const QString& m : collected) found = found || m.startsWith(QLatin1String(c.message));
      EXPECT_TRUE(found) << collected.join('\n').toStdString();
    }
    if (c.items > 0) {
      EXPECT_GE(preview()->getViewFigure()->getItemCount(), c.items);
    }
  }
  // A long file asks nothing and is read whole.
  form->showPreview(scratchPath(QStringLiteral("long.fig")));
  EXPECT_TRUE(preview()->readMessages().isEmpty()) << preview()->readMessages().join('\n').toStdString();
  const auto* line = dynamic_cast<const TGLine*>(preview()->getViewFigure()->getItem(1));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->getPointCount(), 25011);
}

TEST_F(Preview, MetafilesThatPlexaWroteShowTheirPictureWithTheFrame) {
  const struct {
    const char* name;
    int type;
  } cases[] = {{"default_frame.emf", 3}, {"default_frame.wmf", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = writeMetafile(QString::fromLatin1(c.name), c.type);
    ASSERT_TRUE(previewPicture(file));
    EXPECT_EQ(preview()->windowTitle(), QStringLiteral("Preview"));
    EXPECT_TRUE(preview()->isVisible());
    EXPECT_TRUE(pictureShown());
    EXPECT_FALSE(surfaceShown());
    const QImage& picture = preview()->pictureBox()->picture();
    ASSERT_FALSE(picture.isNull());
    // The metafile's proportions: 1271 x 973 pixels, the frame from (144, 144) to (1169, 853).
    EXPECT_NEAR(double(picture.width()) / picture.height(), 1271.0 / 973, 0.01);
    const QRect fitted = preview()->pictureBox()->pictureRect();
    EXPECT_NEAR(double(fitted.width()) / fitted.height(), 1271.0 / 973, 0.01);
    const double sx = picture.width() / 1271.0, sy = picture.height() / 973.0;
    auto darkNear = [&](int x, int y) {
      for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy)
          if (qGray(picture.pixel(std::clamp(x + dx, 0, picture.width() - 1),
                                  std::clamp(y + dy, 0, picture.height() - 1))) < 128)
            return true;
      return false;
    };
    const int midX = int(656 * sx), midY = int(498 * sy);
    EXPECT_TRUE(darkNear(int(144 * sx), midY)) << "left side";
    EXPECT_TRUE(darkNear(int(1169 * sx), midY)) << "right side";
    EXPECT_TRUE(darkNear(midX, int(144 * sy))) << "top side";
    EXPECT_TRUE(darkNear(midX, int(853 * sy))) << "bottom side";
    EXPECT_FALSE(darkNear(midX, midY)) << "inside the frame";
    savePicture(preview()->grab().toImage(), c.type == 3 ? "preview_emf.png" : "preview_wmf.png");
  }
  EXPECT_EQ(msgs->count(), 0);
}

// What the converter rejects, crashes on or overruns shows "No Preview", no box, and the preview
// goes on with the next file.
TEST_F(Preview, ConverterFailuresShowNoPreview) {
  const QString emf = writeMetafile(QStringLiteral("good.emf"), 3);
  const struct {
    const char* what;
    QString program;
    QStringList arguments;
    QString file;
    int limit;
  } cases[] = {
      {"absurd record sizes", QStringLiteral(PLEXA_PROGRAM), {},
       QStringLiteral(PLEXA_TEST_DATA "/emf_hostile_absurd_record_sizes.emf"), 60000},
      {"huge point count", QStringLiteral(PLEXA_PROGRAM), {},
       QStringLiteral(PLEXA_TEST_DATA "/emf_hostile_huge_point_count.emf"), 60000},
      {"bytes that are no metafile", QStringLiteral(PLEXA_PROGRAM), {},
       writeText(QStringLiteral("text.wmf"), "just some text, not a metafile\n"), 60000},
      {"converter crashes", QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("kill -SEGV $$")}, emf,
       60000},
      {"converter hangs", QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec sleep 60")}, emf, 300},
      {"converter writes no picture", QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")}, emf,
       60000},
      {"no converter", QString(), {}, emf, 60000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    preview()->setConverter(c.program, c.arguments);
    preview()->setConversionTimeLimit(c.limit);
    EXPECT_FALSE(previewPicture(c.file));
    EXPECT_EQ(preview()->windowTitle(), QStringLiteral("No Preview"));
    EXPECT_FALSE(pictureShown());
    EXPECT_FALSE(surfaceShown());
    EXPECT_EQ(msgs->count(), 0);
    // Plexa goes on: the next file previews.
    form->showPreview(QStringLiteral(PLEXA_EXAMPLES "/binary_eutectic.fig"));
    EXPECT_EQ(preview()->windowTitle(), QStringLiteral("Preview"));
    EXPECT_TRUE(surfaceShown());
  }
}

// A newer selection cancels the conversion under way; its picture never comes.
TEST_F(Preview, NewerSelectionCancelsTheConversion) {
  const QString emf = writeMetafile(QStringLiteral("slow.emf"), 3);
  preview()->setConverter(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec sleep 60")});
  QSignalSpy finished(preview(), &TFormPreview::pictureFinished);
  form->showPreview(emf);
  EXPECT_TRUE(preview()->isConverting());
  EXPECT_EQ(preview()->windowTitle(), QStringLiteral("Preview"));
  form->showPreview(QStringLiteral(PLEXA_EXAMPLES "/binary_eutectic.fig"));
  EXPECT_FALSE(preview()->isConverting());
  EXPECT_TRUE(surfaceShown());
  EXPECT_FALSE(pictureShown());
  // A second picture overtakes the first: only the second one's end is reported.
  preview()->setConverter(QStringLiteral(PLEXA_PROGRAM));
  form->showPreview(emf);
  const QString second = writeMetafile(QStringLiteral("second.wmf"), 4);
  form->showPreview(second);
  ASSERT_TRUE(finished.wait(60000));
  QTest::qWait(50);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_TRUE(finished.first().first().toBool());
  EXPECT_TRUE(pictureShown());
  // Closing the open dialog hides the window and stops any conversion.
  preview()->setConverter(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec sleep 60")});
  form->showPreview(emf);
  ASSERT_TRUE(preview()->isConverting());
  form->OpenDialogMainClose();
  EXPECT_FALSE(preview()->isVisible());
  EXPECT_FALSE(preview()->isConverting());
}
