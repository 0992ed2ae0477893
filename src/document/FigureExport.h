#pragma once
// Pictures of a figure. Every picture is the figure's own drawIt on another canvas, with a zoom
// and a frame rectangle of its own: BMP at 96 pixels per inch sized by the bitmap properties
// dialog, EMF, WMF, SVG and PDF true size at 120 pixels per inch with the frame at (144, 144),
// and PNG laid out as the main window lays out the screen at a zoom. Whatever happens, the figure gets
// its zoom, frame rectangle, target and selection back, so the screen keeps showing it as it was.
//
// Writers answer false with a text that says why; they show no message box of their own (the
// drawing itself may report bad limits as usual). Each reports "Writing " + the file name by the
// items drawn (platform/Progress.h); a Cancel writes nothing, answering false with "Writing
// cancelled". Every file goes through TSafeFile, so a failed
// export leaves an older file byte for byte. Pictures whose encoders drop write errors (PNG, BMP,
// SVG, PDF) are encoded into memory first and then written.
//
// Sizes are computed in double and checked before any pixel arithmetic: a picture wider or
// taller than kMaxPictureSide, or of more than kMaxPicturePixels, is refused with "Not enough
// memory for a picture of W x H pixels".

#include <QString>

#include "platform/Types.h"

class TCanvas;
class TGFigure;
class TProgressMeter;

constexpr int kMaxPictureSide = 32767;
constexpr double kMaxPicturePixels = 256.0 * 1024 * 1024;

// True for a picture of w x h pixels (computed, not yet rounded) within both limits.
bool pictureSizeAllowed(double w, double h);

// Where and how big the figure is drawn for one picture.
struct TExportGeometry {
  int width = 0;   // the picture, in pixels; 0 when it cannot be made
  int height = 0;
  // The size asked for, before the limits; a refused picture names it.
  double requestedWidth = 0;
  double requestedHeight = 0;
  int ppi = 96;    // the canvas resolution: font points become pixels at it
  double zoom = 1;
  TRect frame;     // the Cartesian frame's pixel rectangle
  TRect clip;      // handed to drawIt
  bool print = false;
  bool smooth = false;  // raster pictures: lines, outlines and fills antialiased
};

// The answers of the bitmap properties dialog.
struct TBitmapRequest {
  int width = 640;  // before the room made for the legend
  int height = 504;
  bool monochrome = false;
  // Not the dialog's: the window's smooth drawing. A monochrome bitmap is never smoothed.
  bool smooth = false;
};

// The picture kinds, chosen by the file's extension.
enum class TPictureType { Unknown, Fig, Bmp, Emf, Wmf, Png, Svg, Pdf };

// The extension of the name, in any case: ".png", ".bmp", ".svg", ".pdf", ".emf", ".wmf" and
// ".fig"; anything else is Unknown.
TPictureType pictureTypeOf(const QString& fileName);

// True when the legend takes part in the picture: it has at least one row.
bool legendHasItems(const TGFigure& figure);

// The bitmap dialog's height for a width n: round(round((yLength / 25.4 + 2) * 96) /
// round((xLength / 25.4 + 1.5) * 96) * n); n itself when that cannot be computed.
int bitmapHeightFor(double xLength, double yLength, int n);

// BMP: height from the request; width as asked, or round(width / 0.9) with legend rows; the zoom
// fits the frame and a margin of 1.5 inch across at 96 pixels per inch (0.85 of it with
// legend rows), the frame starting at round(zoom * 96 * 1.2).
TExportGeometry bitmapGeometry(const TGFigure& figure, int width, int height);
// EMF and WMF: at 120 pixels per inch and zoom 1, the frame at its size from (144, 144) inside
// round((xLength / 25.4 + 2.05) * 120) (divided by 0.9 with legend rows) by
// round((yLength / 25.4 + 2.2) * 120).
TExportGeometry metafileGeometry(const TGFigure& figure);
// PNG: the main window's surface at the zoom, relative to the picture's origin:
// round(xLength * zoom * 1100 / 217) by round(yLength * zoom * 850 / 150), widened (or made
// taller) by 1.2 when the legend sits at the right (at the bottom) and has rows; the frame
// round(zoom * 100) pixels inside the unwidened surface.
TExportGeometry screenGeometry(const TGFigure& figure, double zoom, int ppi);
// The same surface for the window, with its own widening factors c (across) and d (down): the
// picture is the drawing surface, clip its painted area (paintRect). Width and height are 0 when
// the surface rounds to nothing or passes the picture limits.
TExportGeometry surfaceGeometry(double xLength, double yLength, double zoom, double c, double d, int ppi);

// Draws the figure on the canvas in the geometry, as drawIt(2, print, clip), and gives the
// figure its previous zoom, frame rectangle, target and selection back. The selection is not
// drawn: a picture shows every object in its own colour.
void drawFigureOn(TGFigure& figure, TCanvas& canvas, const TExportGeometry& geometry);
// The same, reporting each item drawn to the meter (TGFigure::setDrawMeter; its total is the
// figure's drawingWeight). False when the user cancelled: the drawing stopped part way.
bool drawFigureReporting(TGFigure& figure, TCanvas& canvas, const TExportGeometry& geometry, TProgressMeter& meter);

// The writers. The file name is the whole path; error, when given, receives why a writer failed.
// A BMP of 24 bits per pixel, or of 1 bit when monochrome.
bool saveFigureToBitmap(TGFigure& figure, const QString& fileName, const TBitmapRequest& request,
                        QString* error = nullptr);
// type 3: EMF; type 4: WMF.
bool saveFigureToMetafile(TGFigure& figure, const QString& fileName, int type,
                          QString* error = nullptr);
// PNG, SVG or PDF by the extension: a PNG in the screen's geometry at the zoom (1 is 100 %) and
// the screen's resolution, SVG and PDF true size in the metafile geometry (the zoom is not
// used for them).
bool saveFigureToPicture(TGFigure& figure, const QString& fileName, double zoom,
                         QString* error = nullptr, bool smooth = false);

struct TExportOptions {
  double zoom = 1;         // PNG, SVG, PDF; BMP when bitmapWidth is 0
  int bitmapWidth = 0;     // BMP: 0 gives the dialog width whose zoom, without legend rows, is `zoom`
  int bitmapHeight = 0;    // BMP: 0 gives the bitmap dialog's height for the width
  bool monochrome = false; // BMP
  bool smooth = false;     // PNG and colour BMP
};

// Picks the writer by the extension: .bmp, .emf, .wmf, .png, .svg, .pdf, and .fig (the figure's
// own file). Anything else answers false.
bool exportFigure(TGFigure& figure, const QString& fileName, const TExportOptions& options = {},
                  QString* error = nullptr);

