// Scratch: renders the metafile scene with the installed players.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>

#include "platform/EmfCanvas.h"
#include "platform/QPainterCanvas.h"
#include "platform/WmfCanvas.h"

namespace {
constexpr int kW = 480, kH = 360, kPpi = 120;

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
  TCanvasFont f;
  f.name = "Arial";
  f.size = 14;
  c.setFont(f);
  c.setBrush({clWhite, bsClear});
  c.textOut(20, 200, "Fe2O3 + CaO");
  f.escapement = 900;
  f.color = 0x0000C0;
  c.setFont(f);
  c.textOut(440, 330, "Axis");
  f.escapement = 0;
  f.color = clBlack;
  f.styles = fsBold;
  c.setFont(f);
  c.setBrush({0x00FFFF, bsSolid});
  c.textOut(20, 240, "Opaque");
  QImage pic(20, 10, QImage::Format_RGB32);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) pic.setPixel(x, y, qRgb(x * 12, 255 - y * 20, 128));
  c.stretchDraw({320, 180, 400, 220}, pic);
  QImage t(10, 10, QImage::Format_RGB32);
  t.fill(Qt::white);
  for (int y = 2; y < 8; ++y)
    for (int x = 2; x < 8; ++x) t.setPixel(x, y, qRgb(200, 0, 0));
  c.stretchDraw({320, 240, 420, 340}, t, clWhite);
}

QImage renderSvg(const QString& file) {
  QImage img(kW, kH, QImage::Format_RGB32);
  img.fill(Qt::white);
  QSvgRenderer r(file);
  QPainter p(&img);
  r.render(&p, QRectF(0, 0, kW, kH));
  return img;
}
}  // namespace

TEST(MetafileRender, Scratch) {
  const QString out = QStringLiteral(PLEXA_TEST_OUTPUT);
  QDir().mkpath(out);
  QImage screen(kW, kH, QImage::Format_RGB32);
  screen.fill(Qt::white);
  {
    TQPainterCanvas c(&screen, kPpi);
    drawScene(c);
  }
  screen.save(out + "/metafile_screen.png");
  TEmfCanvas emf(kW, kH, kPpi);
  drawScene(emf);
  ASSERT_TRUE(emf.saveToFile(out + "/metafile_scene.emf"));
  TWmfCanvas wmf(kW, kH, kPpi);
  drawScene(wmf);
  ASSERT_TRUE(wmf.saveToFile(out + "/metafile_scene.wmf"));
  QProcess::execute("emf2svg-conv", {"-i", out + "/metafile_scene.emf", "-o", out + "/metafile_scene_emf.svg"});
  QProcess::execute("wmf2gd", {"-t", "png", "--maxwidth=480", "--maxheight=360", "--maxsize", "-o", out + "/metafile_wmf.png", out + "/metafile_scene.wmf"});
  renderSvg(out + "/metafile_scene_emf.svg").save(out + "/metafile_emf.png");
  for (QString name : {"emf", "wmf"}) {
    QImage got = QImage(out + "/metafile_" + name + ".png").convertToFormat(QImage::Format_RGB32);
    printf("%s %dx%d\n", qPrintable(name), got.width(), got.height());
    const int B = 16;
    for (int by = 0; by < kH / B; ++by) {
      for (int bx = 0; bx < kW / B; ++bx) {
        int worst = 0;
        for (int ch = 0; ch < 3; ++ch) {
          long a = 0, b = 0;
          for (int y = by * B; y < by * B + B; ++y)
            for (int x = bx * B; x < bx * B + B; ++x) {
              QRgb p = screen.pixel(x, y), q = got.pixel(x, y);
              a += ch == 0 ? qRed(p) : ch == 1 ? qGreen(p) : qBlue(p);
              b += ch == 0 ? qRed(q) : ch == 1 ? qGreen(q) : qBlue(q);
            }
          worst = std::max<int>(worst, std::abs(a - b) / (B * B));
        }
        printf("%3d", worst);
      }
      printf("\n");
    }
  }

}
