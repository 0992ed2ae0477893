#pragma once
// The FIG writer: the records of a figure in their fixed order, in the Windows code page 1252
// with CR LF line ends. While it writes one object list it keeps the colour, font and pen it
// last wrote, so that an attribute record is written only when an object needs another value;
// every list starts from the values the reader starts from, so each list reads back on its own.

#include <QByteArray>
#include <QString>

#include <string>

#include "document/GFigure.h"
#include "objects/GFont.h"

class TProgressMeter;
class TSafeFile;

class TFigWriter {
 public:
  explicit TFigWriter(TGFigure& figure) : fig(figure) {}

  // Writes the figure beside fileName and puts it in place only when every line was written
  // (TSafeFile); a failure leaves any previous file byte for byte. The failure's text goes to
  // error when given, else into an error box. Answers whether it succeeded. Nothing is written
  // (and false answered) for an empty name. The writing reports "Writing " + the file name by
  // objects written, a line weighing its vertices (platform/Progress.h); a Cancel throws the new
  // file away, shows nothing and answers false with "Writing cancelled" in error.
  bool saveToFile(const QString& fileName, QString* error = nullptr);
  // The whole file as it would be written.
  QByteArray toBytes();

  // The single records, as the writer emits them.
  void writeColorRecord(TColor color);
  void writeFontRecord(const TGFont& font);
  void writeStylesRecord(const TGFont& font);
  void writeAlignmentRecord(int alignment);
  // The object records of one list.
  void writeObjects(const TObjectList& list);
  // The records writeObjects writes for a list, on their own.
  QByteArray objectsToBytes(const TObjectList& list);
  // The records of one object as a list of its own holds them, whether it is stored or not.
  QByteArray objectToBytes(const TGDraw& object);

 private:
  void writeFigure();
  // What write() builds, written to memory instead of a file.
  template <class Write>
  QByteArray bytesOf(Write write);
  // The objects saveToFile writes, weighed as it reports them.
  qint64 figureWeight() const;
  // Units of the figure written; false once the user cancelled.
  bool advance(qint64 units);
  bool cancelled() const;
  // Every object list starts from the reading state the reader starts from.
  void startObjects();
  void writeObject(const TGDraw& object);
  void writeFontRecords(const TGFont& font);
  void writePen(int mode, int style, double width, const char* comment);
  void writeAxis(bool xAxis);
  void writeLogo();
  void writeTernaryBlock();
  void writeReciprocalBlock();
  void writeLegend();
  void writeLine(const class TGLine& line);
  // Ends the line whose points were written last, when one is still open in the reader.
  void closeLine();
  void writeSymbol(const class TGSymbol& symbol);
  void writeLabel(const class TGLabel& label);
  void writeBitmap(const class TGBmp& bitmap);
  void writeFrameAxisRecord(const char* code, bool showInc, bool showLabel, bool showGrid, int gridStyle,
                            TColor gridColor, double min, double max, double inc, double label,
                            double grid);

  // Building lines, straight into the output buffer.
  void begin(const char* code) { m_out.append(code); }
  void text(const QString& t);
  // The text as it is, in the code page (line ends and foreign characters made safe).
  void encoded(const QString& t);
  void raw(const char* s) { m_out.append(s); }
  void blank() { m_out.push_back(' '); }
  void sci(double v);
  void fixed(double v);
  void int3(int v);
  void integer(int v);
  void endLine();
  void flushIfLarge();

  TGFigure& fig;
  std::string m_out;
  TSafeFile* m_file = nullptr;
  TProgressMeter* m_meter = nullptr;  // saveToFile's, while it writes
  // The alignment the reader holds after the records written so far (only 001ALI changes it).
  int m_readerAlignment = 1;
  // A line's points were written and no record has completed it in the reader yet.
  bool m_lineOpen = false;

  // The values last written while writing one list.
  TColor curColor = 0;
  QString curFontName;
  int curFontSize = 10;
  int curStyles = 0;
  int curAlignment = 1;
  int curPenMode = 4;
  int curPenStyle = 0;
  double curPenWidth = 0.3;
};
