#pragma once
// The PLO reader: imports a plot file of the older calculation program into a figure. Line 1
// is skipped, line 2 gives the ternary flag and the axis limits, line 3 the axis (or component)
// titles, then come title blocks and curves; each curve becomes a line with symbols and a
// legend row. Without superimpose the frame is reset first and takes its limits from line 2 or
// from the data, with steps at a tenth and a hundredth of each range. Messages go through
// platform/Messages.h; the reader shows nothing itself. Every reading reports "Reading " + the
// file name with the share of its bytes consumed (platform/Progress.h); a Cancel stops it where
// it is, with "Reading cancelled" in the figure's read-error text and no box.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

#include "document/GFigure.h"
#include "document/plo/PloInput.h"
#include "objects/GLine.h"
#include "objects/GPoint.h"
#include "platform/Messages.h"

class TPloReader {
 public:
  TPloReader(TGFigure& figure, bool superimpose);

  // Reads the file. One that cannot be opened (a device, a pipe or a folder is refused before
  // it is opened) is reported as "Cannot open file ...", with the read-error text set.
  void readFile(const QString& fileName);
  // Reads file contents already in memory; fileName names the figure.
  void readData(const QByteArray& data, const QString& fileName);
  // Reads from an open device; a read of it that fails midway is reported, and the curves read
  // before it stay.
  void readDevice(QIODevice& device, const QString& fileName);

  // Reads the point lines of one curve into line until a line "endcurve" or the end of the
  // file; a line shaped like a curve header ends the curve too and is kept as the next header.
  // Blank lines are skipped. Failed reads of the device are raised (TPloReadError).
  void readPloLine(TGLine* line, bool ternary);

 private:
  // Thrown for what stops the reading before the curves; what() is the message shown.
  struct THeaderFailure {
    QString text;
  };

  void start(const QString& fileName);
  void readFrom(QIODevice& device);
  void readAll();
  // An error before the curves: shown, and reading stops.
  void failBeforeCurves(const QString& text);
  // The read-error text: where the reading failed.
  void noteFailure();
  // A failed read inside the curves: traced in red and shown; reading goes on.
  void reportCurveError(const QString& text, TMsgKind kind);
  // Reads a line and its first token, an integer; a missing line or token, or one that is not
  // an integer, stops the reading. pos is left behind the token.
  int leadingInteger(QByteArrayView& text, qsizetype& pos);
  // The next line that is not blank, where a title block or a curve header is expected.
  bool nextFilledLine(QByteArrayView& text);
  // Keeps a line read ahead as the next curve header.
  void keepHeader(QByteArrayView text);

  void readLimitsLine();
  void readTitlesLine();
  void addComponentLabel(const QString& title, double x, double y);
  void readTitleBlocks();
  void readCurves();
  void readCurve(const QByteArray& header);
  void finishLimits();
  void finishTernary();

  // Where the curves' points and lines go into the figure.
  void addCurvePoint(TGLine& target, double first, double second, bool ternaryPoint);
  void addCurve();

  TGFigure& fig;
  const bool superimpose;
  QString m_fileName;
  TPloInput* in = nullptr;

  bool ternary = false;
  // Per axis (X, Y): line 2 gave two different limits for it.
  bool limitsRead[2] = {false, false};
  // The open figure's limits before line 2, for superimposing.
  double previousLimits[4] = {0, 1, 0, 1};
  int curveCounter = 0;
  // The extent of the data: smallest and largest X and Y.
  double extent[4] = {1e298, -1e298, 1e298, -1e298};
  bool hasPoints = false;
  // A curve header met where a title block or a point line was expected.
  QByteArray pendingHeader;
  bool headerPending = false;

  // The curve being read; the figure takes it whole when it is complete.
  std::unique_ptr<TGLine> line = std::make_unique<TGLine>();
  std::unique_ptr<TGTernFrame> ternFrame;
};
