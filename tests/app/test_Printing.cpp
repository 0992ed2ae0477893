// Printing: the page layout numbers, the layout a printer's margins give, and a real print job
// to a PDF file (landscape page, the frame 45 mm and 38 mm from the paper's edges, the job's
// title, the screen state afterwards). The page is looked at through Ghostscript when it is
// installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "app/Printing.h"
#include "document/GFigure.h"
#include "objects/GSymbol.h"
#include "platform/RecordingCanvas.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedProgress.h"
#include "support/TestFiles.h"
#include "support/Tools.h"

namespace {

void addLegendRow(TGFigure& figure) {
  figure.getLegend()->addItem(1, 10, clBlue, QStringLiteral("liquid"));
  figure.getLegend()->setPosition(4);
}

// A PDF printer on landscape A4 paper with the given margins in millimetres.
void makePdfPrinter(QPrinter& printer, const QString& file, double marginLeft, double marginTop) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setResolution(300);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setPageMargins(QMarginsF(marginLeft, marginTop, 10, 10), QPageLayout::Millimeter);
}

}  // namespace

TEST(PrintPageLayout, FrameAtItsTrueSizeFromTheEdgesOfThePaper) {
  struct Case {
    const char* what;
    bool legend;
    int ppi, offX, offY;
    double zoom;
    TRect frame;
  };
  const Case cases[] = {
      {"600 ppi", false, 600, 0, 0, 6, {1063, 898, 1063 + 5126, 898 + 3543}},
      {"600 ppi, legend rows", true, 600, 0, 0, 4.8, {1063, 898, 1063 + 4101, 898 + 2835}},
      {"600 ppi, offsets", false, 600, 50, 30, 6, {1013, 868, 1013 + 5126, 868 + 3543}},
      {"300 ppi", false, 300, 0, 0, 3, {531, 449, 531 + 2563, 449 + 1772}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGFigure figure;
    if (c.legend) addLegendRow(figure);
    const TExportGeometry g = printPageLayout(figure, c.ppi, c.offX, c.offY, 7000, 4800);
    EXPECT_NEAR(g.zoom, c.zoom, 1e-12);
    EXPECT_EQ(g.frame, c.frame);
    EXPECT_EQ(g.clip, (TRect{0, 0, 7000, 4800}));
    EXPECT_EQ(g.ppi, c.ppi);
    EXPECT_TRUE(g.print);
  }
}

TEST(PrintPageLayout, OffsetsComeFromThePrintersMargins) {
  TGFigure figure;
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  makePdfPrinter(printer, dir.filePath("m.pdf"), 10, 20);
  const TExportGeometry g = printPageLayout(figure, printer);
  ASSERT_EQ(g.ppi, 300);
  // 45 mm less a margin of about 10 mm (118 pixels), 38 mm less one of about 20 mm (236), at
  // 300 pixels per inch; the printer itself rounds its margins to whole points.
  const QRect printable = printer.pageLayout().paintRectPixels(300);
  EXPECT_NEAR(printable.left(), 118, 2);
  EXPECT_NEAR(printable.top(), 236, 2);
  EXPECT_EQ(g.frame.Left, 531 - printable.left());
  EXPECT_EQ(g.frame.Top, 449 - printable.top());
  EXPECT_EQ(g.frame.Right - g.frame.Left, 2563);
  EXPECT_EQ(g.clip, (TRect{0, 0, printer.width(), printer.height()}));
}

TEST(PrintFigure, PrintsOneLandscapePageToAPdfFileAndGivesTheScreenItsStateBack) {
  TMessageScope msgs;
  QTemporaryDir dir;
  const QString file = dir.filePath("print.pdf");
  TGFigure figure;
  figure.setName(QStringLiteral("C:/figures/FeO-SiO2.fig"));
  TRecordingCanvas screen;
  figure.setZoom(1);
  figure.setFrameRect(110, 1010, 760, 110);
  figure.setTarget(&screen);

  QPrinter printer(QPrinter::HighResolution);
  makePdfPrinter(printer, file, 10, 10);
  QString error;
  ASSERT_TRUE(printFigure(figure, printer, &error)) << error.toStdString();
  EXPECT_EQ(printer.docName(), QStringLiteral("ORVEX Tools file : C:/figures/FeO-SiO2.fig"));
  EXPECT_EQ(printJobTitle(figure), printer.docName());

  EXPECT_EQ(figure.getTarget(), &screen);
  EXPECT_DOUBLE_EQ(figure.getZoom(), 1);
  EXPECT_EQ(figure.getFrame()->getX1(), 110);
  EXPECT_EQ(figure.getFrame()->getY2(), 760);
  EXPECT_TRUE(screen.calls().empty());

  const QByteArray pdf = readFileBytes(file);
  ASSERT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_EQ(pdf.count("/Type /Page\n"), 1);
  const QRegularExpressionMatch box =
      QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(pdf));
  ASSERT_TRUE(box.hasMatch());
  EXPECT_NEAR(box.captured(1).toDouble(), 842, 1);  // A4 across
  EXPECT_NEAR(box.captured(2).toDouble(), 595, 1);
  EXPECT_EQ(msgs->count(), 0);

  // The page as a person sees it, at 72 pixels per inch: the frame's left side 45 mm
  // (127.6 pixels) from the paper's edge and its top 38 mm (107.7 pixels) from the top.
  PLEXA_REQUIRE_TOOL(gs, "gs", "ghostscript");
  const QString png = dir.filePath("page.png");
  QProcess p;
  p.start(gs, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r72",
               "-sOutputFile=" + png, file});
  ASSERT_TRUE(p.waitForFinished(60000));
  QImage page(png);
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(page.size(), QSize(842, 595));
  page = page.convertToFormat(QImage::Format_RGB32);
  const auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
  // 217 x 150 mm: 615 x 425 pixels.
  EXPECT_TRUE(dark(128, 300) || dark(127, 300));
  EXPECT_FALSE(dark(120, 300));
  EXPECT_TRUE(dark(400, 108) || dark(400, 107));
  EXPECT_FALSE(dark(400, 100));
  EXPECT_TRUE(dark(743, 300) || dark(742, 300));
  EXPECT_TRUE(dark(400, 533) || dark(400, 532));
  QDir().mkpath(QStringLiteral(PLEXA_TEST_OUTPUT));
  page.save(QStringLiteral(PLEXA_TEST_OUTPUT) + QStringLiteral("/printed_page.png"));
}

// The page reports "Printing" item by item; a Cancel part-way sends nothing to the printer (no
// PDF is begun), answers false with "Printing cancelled" and gives the screen its state back.
TEST(PrintFigure, ReportsItsProgressAndACancelPrintsNothing) {
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancelled" : "printed");
    TMessageScope msgs;
    QTemporaryDir dir;
    const QString file = dir.filePath("print.pdf");
    TGFigure figure;
    for (int i = 0; i < 200; ++i) {
      TGSymbol symbol;
      symbol.setX(i / 200.0);
      symbol.setY(0.5);
      figure.addItem(&symbol);
    }
    TRecordingCanvas screen;
    figure.setZoom(1);
    figure.setFrameRect(110, 1010, 760, 110);
    figure.setTarget(&screen);
    TScriptedProgressScope progress;
    if (cancel) progress->cancelAt(QStringLiteral("Printing"), 50);
    QPrinter printer(QPrinter::HighResolution);
    makePdfPrinter(printer, file, 10, 10);
    QString error;
    EXPECT_EQ(printFigure(figure, printer, &error), !cancel) << error.toStdString();
    ASSERT_EQ(progress->phaseCount(), 1);
    EXPECT_EQ(progress->phase(0).text, QStringLiteral("Printing"));
    expectWellFormedPhases(progress.progress());
    EXPECT_EQ(msgs->count(), 0);
    EXPECT_EQ(figure.getTarget(), &screen);
    EXPECT_DOUBLE_EQ(figure.getZoom(), 1);
    EXPECT_EQ(figure.getFrame()->getX1(), 110);
    if (cancel) {
      EXPECT_EQ(error, QStringLiteral("Printing cancelled"));
      EXPECT_FALSE(QFile::exists(file));
      EXPECT_LT(progress->phase(0).reports.back(), 100);
    } else {
      EXPECT_TRUE(readFileBytes(file).startsWith("%PDF-"));
      EXPECT_GT(progress->phase(0).reports.size(), 50u);
    }
  }
}

TEST(PrintDialog, TurnsThePageLandscapeAndAnswersFalseWhenCancelled) {
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageOrientation(QPageLayout::Portrait);
  bool seen = false;
  QTimer::singleShot(0, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      seen = true;
      dialog->reject();
    }
  });
  EXPECT_FALSE(runPrintDialog(printer));
  EXPECT_TRUE(seen);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}
