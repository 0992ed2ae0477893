// The metafiles as independent players show them: one drawing goes to the QPainter canvas and
// to a metafile, an installed player turns the metafile into a picture, and the two pictures
// must agree block by block. Skipped when no player is installed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>

#include "platform/EmfCanvas.h"
#include "platform/QPainterCanvas.h"
#include "platform/WmfCanvas.h"
#include "support/Tools.h"

namespace {

constexpr int kW = 480;
constexpr int kH = 360;
constexpr int kPpi = 120;
constexpr int kBlock = 16;
// Largest difference of a block's mean colour (0..255 per channel). Different glyph rendering
// and antialiasing stay below 40 here; a shape that is missing, recoloured or 4 pixels off
// gives 60 and more.
constexpr int kTolerance = 48;

// Where each part of the drawing lies, so that a part a player is known to get wrong can be
// left out of the comparison with its reason.
const QRect kEllipseBox(156, 16, 148, 98);
const QRect kRotatedText(400, 240, 80, 120);

TCanvasFont arial(int size, int escapement = 0, TColor color = clBlack, int styles = 0) {
  TCanvasFont f;
  f.name = QStringLiteral("Arial");
  f.size = size;
  f.escapement = escapement;
  f.color = color;
  f.styles = styles;
  return f;
}

// A little of everything a figure draws: outlines and fills, wide and dashed lines, an arc,
// text plain, rotated and on a background, a picture and a picture with a left-out colour.
void drawScene(TCanvas& c) {
  c.setPen({clBlack, psSolid, 1, pmCopy});
  c.setBrush({0x0000FF, bsSolid});
  c.rectangle(20, 20, 140, 100);
  c.setPen({0x008000, psSolid, 3, pmCopy});
  c.setBrush({0xFF0000, bsSolid});
  c.ellipse(160, 20, 300, 110);
  c.setPen({clBlack, psClear, 1, pmCopy});
  c.setBrush({0x00FFFF, bsSolid});
  c.polygon({{320, 100}, {400, 20}, {460, 100}});
  c.setPen({0xFF00FF, psSolid, 4, pmCopy});
  c.polyline({{20, 130}, {100, 180}, {180, 130}});
  c.setPen({clBlack, psDash, 1, pmCopy});
  c.moveTo(200, 140);
  c.lineTo(460, 140);
  c.setPen({0x800000, psSolid, 2, pmCopy});
  c.arc(200, 150, 300, 250, 300, 200, 200, 200);
  c.setBrush({clWhite, bsClear});
  c.setFont(arial(14));
  c.textOut(20, 200, QStringLiteral("Fe2O3 + CaO"));
  c.setFont(arial(14, 900, 0x0000C0));
  c.textOut(440, 330, QStringLiteral("Axis"));
  c.setFont(arial(14, 0, clBlack, fsBold));
  c.setBrush({0x00FFFF, bsSolid});
  c.textOut(20, 240, QStringLiteral("Opaque"));
  QImage gradient(20, 10, QImage::Format_RGB32);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) gradient.setPixel(x, y, qRgb(x * 12, 255 - y * 20, 128));
  c.stretchDraw({320, 180, 400, 220}, gradient);
  QImage framed(10, 10, QImage::Format_RGB32);
  framed.fill(Qt::white);
  for (int y = 2; y < 8; ++y)
    for (int x = 2; x < 8; ++x) framed.setPixel(x, y, qRgb(200, 0, 0));
  c.setBrush({0x808080, bsSolid});
  c.rectangle(300, 250, 330, 330);  // shows through the left-out border
  c.stretchDraw({320, 240, 420, 340}, framed, clWhite);
}

QString outputDir() {
  const QString dir = QStringLiteral(PLEXA_TEST_OUTPUT);
  QDir().mkpath(dir);
  return dir;
}

QImage screenImage() {
  QImage img(kW, kH, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    TQPainterCanvas canvas(&img, kPpi);
    drawScene(canvas);
  }
  return img;
}

QImage svgImage(const QString& file) {
  QImage img(kW, kH, QImage::Format_RGB32);
  img.fill(Qt::white);
  QSvgRenderer renderer(file);
  if (!renderer.isValid()) return {};
  QPainter p(&img);
  renderer.render(&p, QRectF(0, 0, kW, kH));
  return img;
}

int channelDiff(QRgb a, QRgb b, int ch) {
  const int shift = 8 * ch;
  return static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
}

// Blocks whose mean colour differs by more than the tolerance, skipping blocks that touch a
// left-out part.
QStringList differingBlocks(const QImage& want, const QImage& got, const std::vector<QRect>& skip) {
  QStringList out;
  for (int by = 0; by + kBlock <= kH; by += kBlock) {
    for (int bx = 0; bx + kBlock <= kW; bx += kBlock) {
      const QRect block(bx, by, kBlock, kBlock);
      if (std::any_of(skip.begin(), skip.end(), [&](const QRect& r) { return r.intersects(block); }))
        continue;
      int worst = 0;
      for (int ch = 0; ch < 3; ++ch) {
        long sum = 0;
        for (int y = by; y < by + kBlock; ++y)
          for (int x = bx; x < bx + kBlock; ++x) sum += channelDiff(want.pixel(x, y), got.pixel(x, y), ch);
        worst = std::max(worst, static_cast<int>(std::labs(sum) / (kBlock * kBlock)));
      }
      if (worst > kTolerance) out << QStringLiteral("(%1,%2)=%3").arg(bx).arg(by).arg(worst);
    }
  }
  return out;
}

struct TPlayer {
  const char* name;
  const char* program;
  const char* package;  // the Debian package of the program
  const char* suffix;   // of the metafile
  std::function<std::unique_ptr<TMetafileCanvas>()> makeCanvas;
  std::function<QStringList(const QString& in, const QString& out)> arguments;
  bool svg;                // the player writes SVG (rendered here with Qt), else a PNG
  std::vector<QRect> skip;  // parts the player itself draws wrongly
};

void PrintTo(const TPlayer& player, std::ostream* os) { *os << player.name; }

std::vector<TPlayer> players() {
  return {
      // emf2svg places rotated text 0.9 font heights too low (its own shift for top-aligned
      // text is applied to every rotated text).
      {"emf2svg", "emf2svg-conv", "emf2svg", "emf",
       [] { return std::make_unique<TEmfCanvas>(kW, kH, kPpi); },
       [](const QString& in, const QString& out) { return QStringList{"-i", in, "-o", out}; },
       true,
       {kRotatedText}},
      // libwmf's PNG player fills an ellipse as a chord from 0 to 360 degrees, i.e. not at all.
      {"wmf2gd", "wmf2gd", "libwmf-bin", "wmf",
       [] { return std::make_unique<TWmfCanvas>(kW, kH, kPpi); },
       [](const QString& in, const QString& out) {
         return QStringList{"-t", "png", QStringLiteral("--maxwidth=%1").arg(kW),
                            QStringLiteral("--maxheight=%1").arg(kH), "--maxsize", "-o", out, in};
       },
       false,
       {kEllipseBox}},
  };
}

class MetafilePlayers : public ::testing::TestWithParam<TPlayer> {};

TEST_P(MetafilePlayers, ShowTheDrawingAsTheScreenDoes) {
  const TPlayer& player = GetParam();
  PLEXA_REQUIRE_TOOL(program, player.program, player.package);

  const QString dir = outputDir();
  const QString base = dir + QStringLiteral("/metafile_render_") + QString::fromLatin1(player.name);
  const QString metafile = base + QLatin1Char('.') + QString::fromLatin1(player.suffix);
  const QString picture = base + (player.svg ? QStringLiteral(".svg") : QStringLiteral(".png"));
  QFile::remove(picture);

  const QImage want = screenImage();
  want.save(dir + QStringLiteral("/metafile_render_screen.png"));
  auto canvas = player.makeCanvas();
  drawScene(*canvas);
  ASSERT_TRUE(canvas->saveToFile(metafile));

  QProcess run;
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(program, player.arguments(metafile, picture));
  ASSERT_TRUE(run.waitForFinished(60000)) << player.program << " did not finish";
  ASSERT_EQ(run.exitCode(), 0) << run.readAll().toStdString();
  ASSERT_TRUE(QFile::exists(picture)) << run.readAll().toStdString();

  QImage got = player.svg ? svgImage(picture) : QImage(picture).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(got.isNull());
  ASSERT_EQ(got.size(), QSize(kW, kH));
  got.save(base + QStringLiteral("_shown.png"));

  const QStringList bad = differingBlocks(want, got, player.skip);
  EXPECT_TRUE(bad.isEmpty()) << player.name << " differs from the screen in blocks "
                             << bad.join(QLatin1Char(' ')).toStdString() << "; see " << base.toStdString()
                             << "_shown.png";
  // A few points read exactly: the inside of the rectangle, the polygon and the picture.
  EXPECT_EQ(got.pixel(80, 60) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(got.pixel(400, 80) & 0xFFFFFF, 0xFFFF00u);
  EXPECT_EQ(got.pixel(370, 290) & 0xFFFFFF, 0xC80000u);
  // The left-out border of the framed picture shows the grey below it.
  EXPECT_EQ(got.pixel(326, 290) & 0xFFFFFF, 0x808080u);
}

INSTANTIATE_TEST_SUITE_P(Players, MetafilePlayers, ::testing::ValuesIn(players()),
                         [](const ::testing::TestParamInfo<TPlayer>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
