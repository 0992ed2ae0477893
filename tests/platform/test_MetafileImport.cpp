// Metafiles read back as pictures: an EMF and a WMF that our own canvases wrote become SVG and a
// raster picture with the drawing where it was drawn; texts with markup characters and the
// code page survive the WMF converter's SVG; malformed metafiles are refused with a reason.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <functional>

#include "platform/EmfCanvas.h"
#include "platform/MetafileImport.h"
#include "platform/WmfCanvas.h"
#include "support/ScriptedMessages.h"

namespace {

// The sides are 4 to 3, and the picture tests below compare that ratio and not pixel sizes, since
// the converted picture may have another resolution.
constexpr int kW = 400;
constexpr int kH = 300;

// A red filled box on the left half and a blue one on the right, on white.
void drawBoxes(TCanvas& c) {
  c.setPen({clRed, psSolid, 1, pmCopy});
  c.setBrush({clRed, bsSolid});
  // The sample points used below fall well inside the shapes: (0.25, 0.5) of 400 by 300 is (100,
  // 150) in this box, (0.75, 0.5) is (300, 150) in the blue one, and (0.5, 0.05) is (200, 15) on
  // bare white.
  c.rectangle(20, 50, 180, 250);
  c.setPen({clBlue, psSolid, 1, pmCopy});
  c.setBrush({clBlue, bsSolid});
  c.rectangle(220, 50, 380, 250);
}

// Runs the drawing on a fresh canvas and takes its bytes. Any kind other than Emf ends up on the
// WMF canvas.
QByteArray metafileOf(TMetafileKind kind, const std::function<void(TCanvas&)>& draw) {
  if (kind == TMetafileKind::Emf) {
    TEmfCanvas canvas(kW, kH, 120);
    draw(canvas);
    return canvas.bytes();
  }
  TWmfCanvas canvas(kW, kH, 120);
  draw(canvas);
  return canvas.bytes();
}

QByteArray fixture(const char* name) {
  QFile f(QStringLiteral(PLEXA_TEST_DATA "/") + QLatin1String(name));
  // A file that cannot be opened reads as empty bytes, without a test failure of its own.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The colour at a fraction of the picture's size.
QColor at(const QImage& image, double fx, double fy) {
  // The product is cut to a whole pixel, so the fractions must stay below 1: exactly 1 would
  // address the column or row just past the last one.
  return image.pixelColor(int(fx * image.width()), int(fy * image.height()));
}

}  // namespace

TEST(MetafileImport, KindByExtension) {
  const struct {
    const char* name;
    TMetafileKind kind;
  } cases[] = {{"a.emf", TMetafileKind::Emf}, {"/x/B.EMF", TMetafileKind::Emf}, {"c.wmf", TMetafileKind::Wmf},
               {" d.Wmf ", TMetafileKind::Wmf}, {"e.fig", TMetafileKind::None}, {"emf", TMetafileKind::None},
               {"", TMetafileKind::None}};
  // Case and surrounding blanks do not matter, but the dot does: a bare "emf" is a name without an
  // extension.
  for (const auto& c : cases) EXPECT_EQ(metafileKindOf(QString::fromLatin1(c.name)), c.kind) << c.name;
}

TEST(MetafileImport, OurMetafilesBecomePicturesWithTheDrawingInPlace) {
  for (const TMetafileKind kind : {TMetafileKind::Emf, TMetafileKind::Wmf}) {
    SCOPED_TRACE(kind == TMetafileKind::Emf ? "EMF" : "WMF");
    QByteArray svg;
    QString error;
    ASSERT_TRUE(metafileToSvg(metafileOf(kind, drawBoxes), kind, &svg, &error)) << error.toStdString();
    ASSERT_TRUE(QSvgRenderer(svg).isValid());
    const QImage image = svgToImage(svg, 1, &error);
    // Must stop the test here, because the ratio below divides by the height of the picture.
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    // The proportions of the picture are kept.
    EXPECT_NEAR(double(image.width()) / image.height(), double(kW) / kH, 0.02);
    EXPECT_EQ(at(image, 0.25, 0.5), QColor(Qt::red));
    EXPECT_EQ(at(image, 0.75, 0.5), QColor(Qt::blue));
    EXPECT_EQ(at(image, 0.5, 0.05), QColor(Qt::white));
  }
}

TEST(MetafileImport, PictureSizeFollowsTheScaleUpToItsLimit) {
  // The error text is an optional argument; this call leaves it out.
  QByteArray svg;
  ASSERT_TRUE(metafileToSvg(metafileOf(TMetafileKind::Emf, drawBoxes), TMetafileKind::Emf, &svg));
  const QSize natural = svgToImage(svg, 1).size();
  const QSize half = svgToImage(svg, 0.5).size();
  // One pixel of tolerance, since half of an odd width has to be rounded one way or the other.
  EXPECT_NEAR(half.width(), natural.width() / 2.0, 1);
  // A thousandfold scale would pass the limit by far, so the longer side must come out exactly at
  // the limit.
  const QSize huge = svgToImage(svg, 1000).size();
  EXPECT_EQ(std::max(huge.width(), huge.height()), kMetafilePictureSide);
}

// The WMF converter writes texts and font names as they stand, in the metafile's code page.
TEST(MetafileImport, WmfTextsWithMarkupCharactersAndTheCodePageStayReadable) {
  const QString text = QStringLiteral("A&B <C> 25 \u00B0C");
  // The second name holds both kinds of quote as well as markup characters, so it would end an XML
  // attribute early if it were written unescaped.
  for (const QString& fontName : {QStringLiteral("Arial"), QStringLiteral("Odd \"<&>' name")}) {
    SCOPED_TRACE(fontName.toStdString());
    // Captures the text and the font name by reference, which holds because metafileOf runs the
    // drawing before it returns.
    auto draw = [&](TCanvas& c) {
      TCanvasFont font;
      font.name = fontName;
      font.size = 20;
      c.setFont(font);
      // A clear brush keeps a background shape out of the file, leaving just the text to convert.
      c.setBrush({clWhite, bsClear});
      c.textOut(20, 100, text);
    };
    QByteArray svg;
    QString error;
    ASSERT_TRUE(metafileToSvg(metafileOf(TMetafileKind::Wmf, draw), TMetafileKind::Wmf, &svg, &error))
        << error.toStdString();
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
    // The texts, one element a character or a run, read back as XML give the text drawn.
    QXmlStreamReader xml(svg);
    QString read;
    // readElementText reads on to the end tag and raises an error on a nested element, so the
    // hasError check after the loop covers the shape of the text elements as well as plain syntax.
    while (!xml.atEnd())
      if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
        read += xml.readElementText();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(read, text);
  }
}

TEST(MetafileImport, MalformedMetafilesAreRefusedWithAReason) {
  const struct {
    const char* what;
    QByteArray data;
    TMetafileKind kind;
  } cases[] = {
      {"empty EMF", QByteArray(), TMetafileKind::Emf},
      {"text as EMF", QByteArray("not a picture at all"), TMetafileKind::Emf},
      {"text as WMF", QByteArray("not a picture at all, not even a small one"), TMetafileKind::Wmf},
      {"EMF with absurd record sizes", fixture("emf_hostile_absurd_record_sizes.emf"), TMetafileKind::Emf},
      {"EMF with a huge point count", fixture("emf_hostile_huge_point_count.emf"), TMetafileKind::Emf},
      {"EMF bytes as WMF", metafileOf(TMetafileKind::Emf, drawBoxes), TMetafileKind::Wmf},
      {"no kind", metafileOf(TMetafileKind::Emf, drawBoxes), TMetafileKind::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled beforehand so that the isEmpty check proves a refused conversion clears the output,
    // and does not just leave it alone.
    QByteArray svg = "left over";
    QString error;
    EXPECT_FALSE(metafileToSvg(c.data, c.kind, &svg, &error));
    EXPECT_TRUE(svg.isEmpty());
    EXPECT_FALSE(error.isEmpty());
  }
}

// The first two cases leave boxes.png and boxes.svg in the temporary folder, and the checks after
// the loop read them back, so those cases must stay in the table.
TEST(MetafileImport, ConvertWritesSvgOrPngAndRefusesWhatItCannotRead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString emf = dir.filePath(QStringLiteral("boxes.emf"));
  {
    // The file object ends with this block, which closes and flushes the file before a conversion
    // reads it.
    QFile f(emf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(metafileOf(TMetafileKind::Emf, drawBoxes));
  }
  const QString hostile = QStringLiteral(PLEXA_TEST_DATA "/emf_hostile_absurd_record_sizes.emf");
  const struct {
    const char* what;
    QString in, out;
    // 0 is success, 1 an input that cannot be opened or read, 2 an output that is of the wrong
    // kind or cannot be written.
    int status;
    const char* message;  // the start of the one error box, or none
  } cases[] = {
      {"to PNG", emf, dir.filePath(QStringLiteral("boxes.png")), 0, nullptr},
      {"to SVG", emf, dir.filePath(QStringLiteral("boxes.svg")), 0, nullptr},
      {"rejected", hostile, dir.filePath(QStringLiteral("hostile.png")), 1, "Cannot read \""},
      {"missing", dir.filePath(QStringLiteral("none.emf")), dir.filePath(QStringLiteral("none.png")), 1,
       "Cannot open file \""},
      {"other output kind", emf, dir.filePath(QStringLiteral("boxes.bmp")), 2, "A metafile converts to .svg or .png"},
      {"unwritable output", emf, dir.filePath(QStringLiteral("no/such/folder/boxes.png")), 2, "Cannot write file \""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scope for each case starts the count at zero, so a box from one case cannot satisfy
    // the next.
    TMessageScope msgs;
    EXPECT_EQ(convertMetafile(c.in, c.out), c.status);
    if (c.message) {
      ASSERT_EQ(msgs->count(), 1);
      EXPECT_TRUE(msgs->last().text.startsWith(QLatin1String(c.message))) << msgs->last().text.toStdString();
      EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
      // A failed conversion must leave no output file behind, not even an empty one.
      EXPECT_FALSE(QFile::exists(c.out));
    } else {
      EXPECT_EQ(msgs->count(), 0);
      EXPECT_TRUE(QFile::exists(c.out));
    }
  }
  const QImage png(dir.filePath(QStringLiteral("boxes.png")));
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(at(png, 0.25, 0.5), QColor(Qt::red));
  EXPECT_TRUE(QSvgRenderer(dir.filePath(QStringLiteral("boxes.svg"))).isValid());
}
