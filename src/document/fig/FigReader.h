#pragma once
// The FIG reader: reads a file record by record into a figure. Colour, font and pen travel from
// record to record as a reading state; lines, symbols, labels and bitmaps are built on scratch
// objects and added to the figure as copies; at the end the ternary or reciprocal frame that the
// records described replaces the figure's. A malformed record is reported with its line number
// and reading goes on; unknown lines are skipped. Messages go through platform/Messages.h.

#include <QByteArray>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "document/GFigure.h"
#include "document/fig/FigInput.h"
#include "objects/GBmp.h"
#include "objects/GFont.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"

class TProgressMeter;

// What a reading that collects its problems hands back instead of a box.
struct TFigReadProblem {
  int line = 0;  // the line of the file the record starts on
  QString code;  // the record code as read
  QString text;  // the error's own text ("Invalid numeric input"), or why reading stopped
};

class TFigReader {
 public:
  TFigReader(TGFigure& figure, bool superimpose);

  // The record errors and the stop after 2000 unrelated lines go to the list instead of boxes.
  // Anything else (a file that cannot be opened) is shown as always.
  void collectProblems(std::vector<TFigReadProblem>* problems) { m_problems = problems; }

  // Every reading reports "Reading " + the file name with the share of its bytes consumed
  // (platform/Progress.h). A Cancel stops it where it is, with "Reading cancelled" in the
  // figure's read-error text and no box: the caller throws away what was read.
  //
  // Reads the file. A file that cannot be opened is reported ("Cannot open file ...") and its
  // text left in the figure's read-error text; by then the legend is reset and, unless
  // superimposing, the name and the Cartesian frame, as at the start of every reading.
  // A device, FIFO or folder is refused before it is opened, and leaves the figure untouched.
  void readFile(const QString& fileName);
  // Reads file contents already in memory, where they are; fileName names the figure (and is
  // where relative bitmap names are looked for). Two kinds of data are refused, reported and
  // left in the read-error text, with the figure untouched: a NUL byte in the first 64 KiB
  // ("... not a FIG file (binary data)") and no FIG record at all ("... (no FIG record)"). A
  // malformed record still counts as a record. readFile refuses the same.
  void readData(const QByteArray& data, const QString& fileName);
  // Reads an open device bufferSize bytes at a time, as readFile reads a file.
  void readDevice(QIODevice& device, const QString& fileName, qsizetype bufferSize);

  // One record's handler. Handlers answer false when the record is to be treated as an
  // unrelated line (a frame command of 001CMD while superimposing).
  using Handler = bool (TFigReader::*)();

 private:
  friend struct TFigRecordTable;

  // The reading state at its start values.
  void prepare(const QString& fileName);
  // What the start of a reading does to the figure: legend, and unless superimposing the name
  // and the Cartesian frame. Done at the first FIG record, so that a refused file changes nothing.
  void prepareFigure();
  // Reads the input of the file prepare() named, or refuses it.
  void read(TFigInput& input);
  void loop();

  // Refusals of what is no figure.
  static bool isBinaryData(QByteArrayView start);
  static bool isFigRecord(QByteArrayView code);
  void noteRecord(QByteArrayView code);
  void refuse(const QString& text);
  // A line no record handled: counted, and the phase-diagram block read when it starts one.
  void unrelatedLine(QByteArrayView code);
  void reportRecordError(QByteArrayView code, const QString& text);
  // While problems are collected: the problem of the record at hand is added; answers whether.
  bool collected(QByteArrayView code, const QString& text);

  // Reading-state helpers.
  void completePendingLine();
  void startNewLine();
  void addLinePoint(double x, double y);
  void addTernaryLinePoint(double a, double b, double c);
  void placeTernary(TGPoint& p, double a, double b, double c) const;
  void addSymbol(int kind, int size, const TGPoint& at);
  void prepareLabel();
  void addLabel();
  bool finishLabel(int fontSize, double angle, const QString& text);
  QString resolvedFile(const QString& name) const;
  bool frameFontIsDefault() const;
  // Copies the frame font into dst, keeping dst's alignment: no record carries the
  // alignment of a frame font, so the frame keeps its own.
  void takeFrameFont(TGFont& dst) const;
  void takeFrameFontUnlessDefault(TGFont& dst) const;
  void hideFrameSides();

  // Attribute records.
  bool rec300COL();
  bool rec100COL();
  bool rec101FNT();
  bool rec400FNT();
  bool rec001ALI();
  bool rec210PEN();
  bool rec001CMD();
  // Header and Cartesian frame records.
  bool rec001SYS();
  bool rec001SY2();
  bool rec100TRN();
  bool rec200TRN();
  bool rec100RCP();
  bool rec001ACT();
  bool rec001BCT();
  bool rec001CCT();
  bool rec001XAX();
  bool rec001YAX();
  bool rec010XIN();
  bool rec010YIN();
  bool rec100XSB();
  bool rec100YSB();
  bool rec100XGP();
  bool rec100YGP();
  bool rec100XLG();
  bool rec100YLG();
  bool rec001XFM();
  bool rec001YFM();
  bool rec110XGD();
  bool rec110YGD();
  bool rec100ZLG();
  bool rec001ZFM();
  bool rec020MMS();
  bool rec010AAB();
  bool rec040LIM();
  bool rec060LIM();
  bool rec101LGO();
  // Ternary and reciprocal frame records.
  bool rec100TFM();
  bool rec100FST();
  bool rec200TRP();
  bool rec550TFA();
  bool rec550TFB();
  bool rec550TFC();
  bool rec101TFA();
  bool rec101TFB();
  bool rec101TFC();
  bool rec200RCP();
  bool rec550RCX();
  bool rec550RCY();
  // Legend records.
  bool rec401LGT();
  bool rec401LGI();
  bool rec101LEG();
  // Line and point records.
  bool rec701LIN();
  bool rec401LIN();
  bool rec301LIN();
  bool rec101LIN();
  bool rec040LIN();
  bool rec120EXP();
  bool rec130EXP();
  bool rec140EXP();
  bool rec320IPS();
  bool rec231PHA();
  // Symbol records.
  bool rec220EXP();
  bool rec230EXP();
  bool rec950EXP();
  bool rec970EXP();
  bool rec990EXP();
  // Label records.
  bool rec051LAB();
  bool rec041LAB();
  bool rec031LAB();
  bool rec021LAB();
  bool rec231LAB();
  bool recBIGLAB();
  // Bitmap records.
  bool rec531BMP();
  bool rec541BMP();

  bool axisInc(bool xAxis);
  bool axisSubdivisions(bool xAxis);
  bool axisGroups(bool xAxis);
  bool axisLength(bool xAxis);
  bool axisFormat(bool xAxis);
  bool axisGrid(bool xAxis);
  bool axisTitle(bool xAxis);
  bool componentName(int component);
  template <class Frame>
  bool readMarks(Frame& frame, int frameType);
  template <class Frame>
  void readAxis(Frame& frame, int i);
  bool ternAxis(int component);
  bool ternTitle(int component);
  bool recipAxis(int axis);
  bool lineHeader(bool withColor, bool withLocked, bool lockedDefault);
  bool errorBarSymbol(int form);
  void bitmapRecord(bool ternaryPosition);
  TPictureRead readPicture(const QString& file);
  void warnUnreadablePicture(const QString& file, const QString& reason);
  void loadBitmap(const QString& file);
  // A text field without the blanks and control characters at its ends.
  QString readTrimmedText() { return trimmedField(in->readText()); }

  TGFigure& fig;
  const bool superimpose;
  QString m_fileName;
  TFigInput* in = nullptr;

  // The reading state.
  TColor currentColor = clBlack;
  QString currentFontName;
  int currentFontSize = 10;
  int currentStyles = 0;
  int currentAlignment = 1;
  int currentPenMode = pmCopy;
  int currentPenStyle = psSolid;
  double currentPenWidth = 0.3;
  QString currentLineName;
  int currentLineIndex = 0;
  TGFont frameFont;
  int xSubdivisions = 1;
  int ySubdivisions = 1;
  bool ternaryMark = false;
  bool reciprocalMark = false;

  std::vector<TFigReadProblem>* m_problems = nullptr;
  bool m_recordSeen = false;
  QSet<QString> m_warnedPictures;
  int lineCounter = 0;
  int unrelatedCounter = 0;
  qint64 m_totalBytes = 0;
  TProgressMeter* m_meter = nullptr;  // the reading's, while its loop runs
  bool stopped = false;

  // The scratch objects, reused record after record; the figure receives copies. The pending
  // line is handed over whole when it is complete, and a new one takes its place.
  TGPoint point;
  std::unique_ptr<TGLine> line = std::make_unique<TGLine>();
  TGSymbol symbol;
  TGError errorBars;
  TGLabel label;
  TGBmp bitmap;
  // The frames are made on the first record that needs them: building one is not free.
  TGTernFrame& ternFrame();
  TGRecipFrame& recipFrame();
  std::unique_ptr<TGTernFrame> m_ternFrame;
  // Component names of 001ACT, 001BCT, 001CCT read before the ternary frame was made; every file
  // carries them, ternary or not.
  std::optional<QString> m_componentTitles[3];
  std::unique_ptr<TGRecipFrame> m_recipFrame;
};
