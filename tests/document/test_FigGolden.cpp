// Golden outputs: every example figure (the plot file too) and every figure made to show lines
// at work (leaving and entering the frame, ternary points, the reciprocal square, symbols along
// lines, dashed, dotted and XOR pens) is read, written back as FIG text and drawn as the PNG
// picture of the screen at 100 %. Both must equal what was kept in tests/data/golden: the FIG
// text without its date and time lines, the picture pixel for pixel, with the date hidden and the
// figure named by its base name and paths within the checkout written from its root, so that
// neither the day nor the checkout shows in it.
//
// After a deliberate change of what a figure looks like, PLEXA_WRITE_GOLDENS=1 rewrites the kept
// outputs from the current program; look at every changed picture before keeping it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "document/FigureExport.h"
#include "document/GFigure.h"
#include "support/FigText.h"
#include "support/ScriptedMessages.h"
#include "support/TestFiles.h"

namespace {

const QString kGoldenDir = QStringLiteral(PLEXA_TEST_DATA "/golden");

struct Golden {
  const char* dir;  // PLEXA_EXAMPLES or PLEXA_TEST_DATA
  const char* name;
  const char* extension = ".fig";
};

const Golden kGoldens[] = {
    {PLEXA_EXAMPLES, "binary_eutectic"},
    {PLEXA_EXAMPLES, "binary_al_si", ".plo"},
    {PLEXA_EXAMPLES, "every_record"},
    {PLEXA_EXAMPLES, "reciprocal_na_k_cl_br"},
    {PLEXA_EXAMPLES, "ternary_cao_al2o3_sio2"},
    {PLEXA_TEST_DATA, "fig_golden_lines_leave_and_enter"},
    {PLEXA_TEST_DATA, "fig_golden_ternary_lines"},
    {PLEXA_TEST_DATA, "fig_golden_reciprocal_lines"},
    {PLEXA_TEST_DATA, "fig_golden_symbols_on_lines"},
    {PLEXA_TEST_DATA, "fig_golden_dashed_and_xor_pens"},
    {PLEXA_TEST_DATA, "fig_fuzz_error_bars_far_outside"},
};

// Paths the figure names inside the checkout (a bitmap's file) are kept from the checkout's
// root on, so the kept text is the same in every checkout.
QByteArray withoutCheckout(QByteArray text) {
  return text.replace(QByteArray(PLEXA_ROOT_DIR "/"), QByteArray("<checkout>/"));
}

bool writeGoldens() { return !qgetenv("PLEXA_WRITE_GOLDENS").isEmpty(); }

class FigGolden : public ::testing::TestWithParam<Golden> {};

}  // namespace

TEST_P(FigGolden, FigTextAndPictureAreUnchanged) {
  const Golden g = GetParam();
  const QString source = QString::fromLatin1(g.dir) + QLatin1Char('/') + QLatin1String(g.name) + QLatin1String(g.extension);
  const QString keptFig = kGoldenDir + QLatin1Char('/') + QLatin1String(g.name) + ".fig";
  const QString keptPng = kGoldenDir + QLatin1Char('/') + QLatin1String(g.name) + ".png";
  TMessageScope msgs;
  TGFigure figure;
  figure.readFromFile(false, source);
  const QByteArray text = withoutCheckout(figText(figure));

  figure.getFrame()->setShowDate(false);
  figure.setName(QLatin1String(g.name) + ".fig");
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString drawn = dir.filePath(QStringLiteral("drawn.png"));
  QString error;
  ASSERT_TRUE(saveFigureToPicture(figure, drawn, 1, &error)) << error.toStdString();

  if (writeGoldens()) {
    QDir().mkpath(kGoldenDir);
    QFile f(keptFig);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    QFile::remove(keptPng);
    ASSERT_TRUE(QFile::copy(drawn, keptPng));
    GTEST_SKIP() << "golden outputs written";
  }

  EXPECT_EQ(text, readFileBytes(keptFig)) << g.name;
  const QImage want(keptPng);
  const QImage got(drawn);
  ASSERT_FALSE(want.isNull()) << keptPng.toStdString();
  ASSERT_EQ(got.size(), want.size());
  const QImage a = got.convertToFormat(QImage::Format_RGB32);
  const QImage b = want.convertToFormat(QImage::Format_RGB32);
  int differing = 0;
  QPoint firstAt;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && differing++ == 0) firstAt = QPoint(x, y);
  EXPECT_EQ(differing, 0) << g.name << ": first at " << firstAt.x() << "," << firstAt.y();
}

INSTANTIATE_TEST_SUITE_P(Figures, FigGolden, ::testing::ValuesIn(kGoldens),
                         [](const ::testing::TestParamInfo<Golden>& info) { return std::string(info.param.name); });
