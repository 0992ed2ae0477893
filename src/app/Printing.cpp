#include "app/Printing.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <exception>

#include "document/GFigure.h"
#include "platform/DeferredCanvas.h"
#include "platform/ExceptionText.h"
#include "platform/Numbers.h"
#include "platform/Progress.h"
#include "platform/QPainterCanvas.h"

TExportGeometry printPageLayout(const TGFigure& figure, int ppi, int offsetX, int offsetY,
                                int pageWidth, int pageHeight) {
  const TGFrame& frame = *figure.getFrame();
  const bool legend = legendHasItems(figure);
  const double r = ppi;
  TExportGeometry g;
  g.ppi = ppi;
  g.print = true;
  g.width = pageWidth;
  g.height = pageHeight;
  g.zoom = legend ? r * 0.01 * 0.8 : r * 0.01;
  // 45 mm and 38 mm in inches.
  const int left = roundHalfEven(r * 1.7716535433070866142) - offsetX;
  const int top = roundHalfEven(r * 1.496062992125984252) - offsetY;
  const double shrink = legend ? 0.8 : 1;
  g.frame = {left, top, roundHalfEven(frame.getXLength() * shrink * r / 25.4 + left),
             roundHalfEven(frame.getYLength() * shrink * r / 25.4 + top)};
  g.clip = {0, 0, pageWidth, pageHeight};
  return g;
}

TExportGeometry printPageLayout(const TGFigure& figure, const QPrinter& printer) {
  // Painting starts at the printable area's corner; its offsets from the paper's edges are
  // counted in the printer's pixels.
  const int ppi = printer.logicalDpiX();
  const QPageLayout layout = printer.pageLayout();
  const QRect printable = layout.paintRectPixels(printer.resolution());
  const QRect paper = layout.fullRectPixels(printer.resolution());
  const double scale = printer.resolution() > 0 ? static_cast<double>(ppi) / printer.resolution() : 1;
  const int offX = roundHalfEven((printable.left() - paper.left()) * scale);
  const int offY = roundHalfEven((printable.top() - paper.top()) * scale);
  return printPageLayout(figure, ppi, offX, offY, printer.width(), printer.height());
}

QString printJobTitle(const TGFigure& figure) {
  return QStringLiteral("ORVEX Tools file : ") + figure.getName();
}

bool runPrintDialog(QPrinter& printer, QWidget* parent) {
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, parent);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
  return dialog.exec() == QDialog::Accepted;
}

bool printFigure(TGFigure& figure, QPrinter& printer, QString* error) {
  const auto fail = [error](const QString& text) {
    if (error) *error = text;
    return false;
  };
  printer.setDocName(printJobTitle(figure));
  const TExportGeometry g = printPageLayout(figure, printer);
  if (g.ppi <= 0) return fail(QStringLiteral("the printer has no resolution"));

  // The page is drawn first and kept, text measured as the printer measures it; the job starts
  // only once the page is whole, so a Cancel or a failed drawing sends nothing to the printer
  // (Qt's PDF and CUPS jobs cannot be aborted once begun).
  TQPainterCanvas measure(TQPainterCanvas::TMeasureOnly{}, &printer, g.ppi);
  TDeferredCanvas page(measure);
  page.setBrush({clBlack, bsSolid});
  page.setPen({clBlack, psSolid, 1, pmCopy});
  {
    TProgressMeter meter(QStringLiteral("Printing"), figure.drawingWeight());
    try {
      if (!drawFigureReporting(figure, page, g, meter)) return fail(QString::fromLatin1(kPrintingCancelled));
    } catch (const std::exception& e) {
      return fail(exceptionText(e));
    }
  }

  QPainter painter;
  if (!painter.begin(&printer)) return fail(QStringLiteral("the print job could not be started"));
  {
    TQPainterCanvas canvas(&painter, g.ppi);
    page.drawOn(canvas);
  }
  if (!painter.end() || printer.printerState() == QPrinter::Error)
    return fail(QStringLiteral("the print job failed"));
  return true;
}
