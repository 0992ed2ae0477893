#pragma once
// Reading metafiles that Plexa or another program wrote: an EMF through libemf2svg, a WMF through
// libwmf, each into SVG text, and from there into a raster picture. Both libraries are C parsers
// that a malformed file can make misbehave, so the window never calls them itself: it runs the
// command line's `--convert IN.emf|.wmf OUT.png|.svg` in a child process (see the preview
// window) and only ever decodes the PNG that comes back.

#include <QByteArray>
#include <QImage>
#include <QString>

enum class TMetafileKind { None, Emf, Wmf };

// By the extension, in any case: ".emf", ".wmf"; anything else is None.
TMetafileKind metafileKindOf(const QString& fileName);

// The largest metafile read (a figure's EMF is a few hundred kilobytes) and the largest SVG
// text accepted from a converter.
constexpr qint64 kMetafileReadLimit = 64 * 1024 * 1024;
constexpr qint64 kMetafileSvgLimit = 256 * 1024 * 1024;
// The longest side of a raster picture made from a metafile, in pixels.
constexpr int kMetafilePictureSide = 4000;

// The metafile's picture as SVG text. False with the reason when the converter rejects the data.
bool metafileToSvg(const QByteArray& data, TMetafileKind kind, QByteArray* svg, QString* error = nullptr);

// The SVG drawn on white at its own size times scale, the longer side at most
// kMetafilePictureSide. A null image with the reason when QtSvg cannot read it.
QImage svgToImage(const QByteArray& svg, double scale, QString* error = nullptr);

// --convert of a metafile: `in` (.emf or .wmf) into `out` (.svg as the converter writes it, .png
// drawn at zoomPercent of its own size). 0 when written; 1 when `in` cannot be read or the
// converter rejects it; 2 when `out` is of another kind or cannot be written. Messages go through
// the message boxes, as for every input the command line cannot read.
int convertMetafile(const QString& in, const QString& out, double zoomPercent = 100);
