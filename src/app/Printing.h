#pragma once
// Printing the figure on one page. The frame gets its true size in millimetres on paper (80 %
// of it when the legend, which has rows, stands beside it), 45 mm from the paper's left edge and
// 38 mm from its top; the page is landscape unless the user turns it in the print dialog.

#include <QString>

#include "document/FigureExport.h"

class QPrinter;
class QWidget;
class TGFigure;

// The page for a printer of ppi pixels per inch across, whose printable area starts offsetX,
// offsetY pixels from the paper's edges and measures pageWidth x pageHeight pixels: the zoom is
// ppi / 100 (times 0.8 with legend rows), the frame starts at round(ppi * 45 / 25.4) - offsetX,
// round(ppi * 38 / 25.4) - offsetY, and the clip rectangle is the printable area.
TExportGeometry printPageLayout(const TGFigure& figure, int ppi, int offsetX, int offsetY,
                                int pageWidth, int pageHeight);

// The same for the printer's resolution, printable area and its offsets on the paper.
TExportGeometry printPageLayout(const TGFigure& figure, const QPrinter& printer);

// The print job's title: "ORVEX Tools file : " followed by the figure's name.
QString printJobTitle(const TGFigure& figure);

// Sets the printer landscape and shows the print dialog, which offers page numbers and the
// selection. False when the user cancelled.
bool runPrintDialog(QPrinter& printer, QWidget* parent = nullptr);

// Prints the figure on the printer as one titled document, drawn with a black brush and pen,
// and gives the figure its screen zoom, frame rectangle and target back. False with the reason
// in error when the printer failed; the caller shows "Printer Error : " followed by it. The
// drawing reports "Printing" by the items drawn (platform/Progress.h); a Cancel prints nothing
// and answers false with "Printing cancelled", which the caller does not show.
bool printFigure(TGFigure& figure, QPrinter& printer, QString* error = nullptr);
