#pragma once
// Figure work without a window, shared by the command line and the tests: converting a figure
// file into a picture or another FIG file, and printing the info dump of a figure. Both read
// the figure as the main window does and answer an exit status.

#include <QString>
#include <QTextStream>

#include "platform/Messages.h"

// Exit statuses of the figure tools.
enum TFigureToolStatus {
  kFigureToolOk = 0,
  kFigureToolUnreadable = 1,   // the input could not be opened or is of no known kind
  kFigureToolUnwritable = 2,   // the output could not be written, or its kind is not made yet
};

// Reads `in` and writes `out`, chosen by out's extension (exportFigure: .png .bmp .svg .pdf .emf
// .wmf, and .fig through the FIG writer), drawn as the main window draws it: a PNG or BMP at
// zoomPercent and smooth or not, vector pictures true size. The legend is shown when it has
// rows, as with View > Legend checked. An EMF or WMF `in` is read as a picture instead and
// written as .svg or .png (convertMetafile).
int convertFigure(const QString& in, const QString& out, double zoomPercent, bool smooth = true);

// True when --zoom and --smooth change the picture of this kind: .png and .bmp.
bool conversionIsRaster(const QString& out);

// Reads `in` and writes the info dump of its Cartesian frame, its legend and every item, one
// line of text per dump line.
int dumpFigureInfo(const QString& in, QTextStream& out);

// Message boxes for work without a window: every text goes to standard error, prefixed by its
// kind, and each box is answered so that the work goes on: a question with No, OK/Cancel with OK,
// any other box with its only or first button. (Long readings ask nothing: they report their
// progress, which --progress prints.)
class TConsoleMessages : public TMessageBoxes {
 public:
  TMsgAnswer show(TMsgKind kind, const QString& text, TMsgButtons buttons) override;
};
