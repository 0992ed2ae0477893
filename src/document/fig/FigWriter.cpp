/*
 * Turns a figure into the text of a FIG file, record by record, in a byte buffer that either goes
 * out in blocks to a file committed at the end or comes back as bytes. Header, frame, optional
 * ternary and reciprocal blocks and legend come first, then the object list, the end marks and the
 * phase-diagram lines. An object list starts with fixed colour, font, alignment and pen records;
 * from there the writer mirrors the reader's state, so that an object writes an attribute record
 * where its own value differs. A meter counts objects and vertices, and its Cancel drops the file.
 */
#include "document/fig/FigWriter.h"


#include <algorithm>
#include <cmath>
#include <vector>

#include "document/fig/FigCodec.h"
#include "document/fig/FigNumbers.h"
#include "objects/GBmp.h"
#include "objects/GLabel.h"
#include "objects/GLegend.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "objects/color.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/Progress.h"
#include "platform/SafeFile.h"

namespace {
// Bytes gathered before a block goes to the file. The test runs at line ends, so the buffer can
// pass this size by the length of the last line; saveToFile reserves 4096 bytes more for that.
constexpr std::size_t kFlushSize = 1 << 20;

// Must stay at least as long as the font name field of BIGLAB, because writeLabel appends up to 18
// characters from it by count.
const char* const kBigLabFieldPad = "                  ";  // 18 blanks

// The number of subdivisions between labelled ticks, as 100XSB writes it.
int subdivisions(double label, double inc) {
  // A label step of 10 with an increment of 2 gives 5. An increment of 0 makes the quotient
  // infinite or NaN, and 1 is written instead.
  const double n = label / inc;
  return std::isfinite(n) ? roundHalfEven(n) : 1;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Line building

void TFigWriter::text(const QString& t) { encoded(figSafeText(t)); }

// Adds no cleaning of its own: callers pass text that has been through figSafeText, figLabelText
// or figSafeLine. Use text() for a raw string, or a line break in it could split the record.
void TFigWriter::encoded(const QString& t) {
  const QByteArray bytes = encodeCp1252(t);
  m_out.append(bytes.constData(), std::size_t(bytes.size()));
}

// The formatter returns the position after its last character, so the difference to buf is the
// length; no terminating zero is needed. The other number methods work the same way.
void TFigWriter::sci(double v) {
  char buf[32];
  m_out.append(buf, std::size_t(formatScientific(buf, v) - buf));
}

// The buffer is this long because plain notation of the largest doubles needs 309 digits before
// the decimal point.
void TFigWriter::fixed(double v) {
  char buf[340];
  m_out.append(buf, std::size_t(formatFixed(buf, v) - buf));
}

void TFigWriter::int3(int v) {
  char buf[16];
  m_out.append(buf, std::size_t(formatInt3(buf, v) - buf));
}

void TFigWriter::integer(int v) {
  char buf[16];
  m_out.append(buf, std::size_t(formatInt(buf, v) - buf));
}

// Ends the record with CR LF on every platform. Flushing here means that a block handed to the
// file ends with a whole line.
void TFigWriter::endLine() {
  m_out.append("\r\n", 2);
  flushIfLarge();
}

void TFigWriter::flushIfLarge() {
  // Without a file the buffer is the result itself, as in bytesOf, and must keep growing.
  if (!m_file || m_out.size() < kFlushSize) return;
  if (m_file->failed()) {
    m_out.clear();
    return;
  }
  // After a failure the file writes nothing more; the rest is still built and dropped.
  m_file->write(m_out.data(), qint64(m_out.size()));
  m_out.clear();
}

// ---------------------------------------------------------------------------------------------
// Entry points

bool TFigWriter::saveToFile(const QString& fileName, QString* error) {
  // Answers false without a message or error text. The frame test is also the precondition of
  // writeFigure, which dereferences the frame unchecked.
  if (fileName.isEmpty() || !fig.getFrame()) return false;
  TProgressMeter meter(QStringLiteral("Writing ") + fileName, figureWeight());
  TSafeFile file(fileName);
  bool written = file.open();
  if (written) {
    // Setting these two members switches on flushing in endLine and counting in advance. Both
    // point to locals of this method, so they must be null again before it returns.
    m_file = &file;
    m_meter = &meter;
    m_out.clear();
    m_out.reserve(kFlushSize + 4096);
    writeFigure();
    // What is left below the flush size goes out here; a small figure is written entirely by this
    // call.
    if (!m_out.empty()) file.write(m_out.data(), qint64(m_out.size()));
    m_out.clear();
    m_file = nullptr;
    m_meter = nullptr;
    // Must be tested before the commit: after a Cancel there is no new file to put in the old
    // one's place.
    if (meter.cancelled()) {
      // The new file is gone already; the old one stays byte for byte, and nothing is shown.
      if (error) *error = QString::fromLatin1(kWritingCancelled);
      return false;
    }
    written = file.commit();
  }
  if (written) return true;
  // A caller that passes an error string gets the text and shows it itself; without one a box
  // appears here. A Cancel has already returned above and shows nothing in either case.
  if (error) *error = file.failureText();
  else showError(file.failureText());
  return false;
}

template <class Write>
QByteArray TFigWriter::bytesOf(Write write) {
  // With no file set, endLine leaves the buffer alone and the whole output stays in m_out. The
  // QByteArray copies the bytes, so the buffer can be emptied afterwards.
  m_file = nullptr;
  m_out.clear();
  write();
  QByteArray out(m_out.data(), qsizetype(m_out.size()));
  m_out.clear();
  return out;
}

QByteArray TFigWriter::toBytes() {
  return bytesOf([this] { writeFigure(); });
}

// ---------------------------------------------------------------------------------------------
// Single records

void TFigWriter::writeColorRecord(TColor color) {
  // The order is blue, green, red: pure red is written as 0, 0, 255. The 401LGI, 701LIN and BIGLAB
  // records carry their colours as red, green, blue, so the two orders must not be mixed up.
  const TRgb c = colorToRgb(color);
  begin("300COL ");
  int3(c.b);
  blank();
  int3(c.g);
  blank();
  int3(c.r);
  raw(" (blue, green & red levels from 0-255)");
  endLine();
}

void TFigWriter::writeFontRecord(const TGFont& font) {
  begin("101FNT ");
  int3(font.getSize());
  blank();
  text(font.getName());
  endLine();
}

void TFigWriter::writeStylesRecord(const TGFont& font) {
  const int s = font.getStyles();
  begin("400FNT ");
  // One flag for each style bit in this fixed order: bold and underline together give 1 0 1 0.
  for (int bit : {fsBold, fsItalic, fsUnderline, fsStrikeout}) raw((s & bit) ? " 1" : " 0");
  raw("   (bold, italic, underline, strikeout [0 = false])");
  endLine();
}

void TFigWriter::writeAlignmentRecord(int alignment) {
  static const char* const kWords[] = {"001ALI LEFT", "001ALI CENTER", "001ALI RIGHT"};
  // 0, 1 and 2 stand for left, centre and right. Any other value writes no record, which leaves
  // the reader at the alignment it had.
  if (alignment < 0 || alignment > 2) return;
  begin(kWords[alignment]);
  endLine();
}

void TFigWriter::writeFontRecords(const TGFont& font) {
  writeColorRecord(font.getColor());
  writeFontRecord(font);
  writeStylesRecord(font);
}

void TFigWriter::writePen(int mode, int style, double width, const char* comment) {
  begin("210PEN ");
  // The fields are mode, style, width. A mode outside 0 to 15 becomes pmCopy and a style outside 1
  // to 6 becomes psSolid, so the record holds values from the known ranges whatever the object
  // carries.
  int3(mode >= 0 && mode <= 15 ? mode : pmCopy);
  blank();
  int3(style >= 1 && style <= 6 ? style : psSolid);
  blank();
  sci(width);
  raw(comment);
  endLine();
}

// ---------------------------------------------------------------------------------------------
// The figure

void TFigWriter::writeFigure() {
  const TGFrame& frame = *fig.getFrame();
  // A Z range of zero width means a figure without a Z axis. This one flag decides on the title,
  // the step and format records and the form of the limits record, so that they agree.
  const bool zRange = frame.getZMax() - frame.getZMin() != 0;
  // The value the reader starts with. writeLegend compares the title's alignment with it to see
  // whether an alignment record is needed.
  m_readerAlignment = 1;

  begin("001FIL @/TRIVANE.FIG");
  endLine();
  begin("001DAT ");
  text(fig.getDateText());
  endLine();
  begin("001TIM ");
  text(fig.getTimeText());
  endLine();

  if (!frame.getTitle().isEmpty()) {
    // The reader takes a title's colour and font from the records read last, so the font records
    // must come directly before the text they belong to.
    writeFontRecords(*frame.getTitleFont());
    begin("001SYS ");
    text(frame.getTitle());
    endLine();
  }
  if (!frame.getSubtitle().isEmpty()) {
    writeFontRecords(*frame.getSubtitleFont());
    begin("001SY2 ");
    text(frame.getSubtitle());
    endLine();
  }

  // Frame type 3 is the ternary one. For other frames the second number of 200TRN still tells
  // whether the figure could be shown as ternary.
  if (frame.getFrameType() == 3) {
    begin("100TRN 1");
    endLine();
    begin("200TRN 1  1");
    endLine();
  } else {
    begin("100TRN 0");
    endLine();
    begin(frame.isPossibleTernary() ? "200TRN 0 1" : "200TRN 0 0");
    endLine();
  }

  static const char* const kComponents[][2] = {{"001ACT ", "A"}, {"001BCT ", "B"}, {"001CCT ", "C"}};
  for (const auto& [code, letter] : kComponents) {
    begin(code);
    text(fig.getComponentName(QLatin1String(letter)));
    endLine();
  }

  if (!frame.getXTitle().isEmpty()) {
    writeFontRecords(*frame.getXTitleFont());
    begin("001XAX ");
    text(frame.getXTitle());
    endLine();
  }
  if (!frame.getYTitle().isEmpty()) {
    writeFontRecords(*frame.getYTitleFont());
    begin("001YAX ");
    text(frame.getYTitle());
    endLine();
  }
  if (zRange) {
    begin("001ZAX ");
    text(frame.getZTitle());
    endLine();
  }

  writeAxis(true);
  writeAxis(false);

  if (zRange) {
    begin("010ZIN ");
    sci(frame.getZLabel());
    endLine();
    begin("100ZSB ");
    integer(subdivisions(frame.getZLabel(), frame.getZInc()));
    endLine();
    begin("100ZGP 1");
    endLine();
    begin("100ZLG ");
    sci(frame.getZLength());
    raw(" mm");
    endLine();
    begin("001ZFM ");
    text(frame.getZFormat());
    endLine();
  }

  if (frame.getFrameType() == 3) {
    for (const char* code : {"010AAB 150 mm", "010ABC 150 mm", "010ACA 150 mm"}) {
      begin(code);
      endLine();
    }
  }

  // Six limits with a Z range, four without, as minimum and maximum of X, then Y, then Z.
  if (zRange) {
    begin("060LIM");
    for (double v : {frame.getXMin(), frame.getXMax(), frame.getYMin(), frame.getYMax(), frame.getZMin(),
                     frame.getZMax()}) {
      blank();
      sci(v);
    }
  } else {
    begin("040LIM");
    for (double v : {frame.getXMin(), frame.getXMax(), frame.getYMin(), frame.getYMax()}) {
      blank();
      sci(v);
    }
  }
  endLine();

  // Sides are numbered from 1 in the order top, bottom, left, right. Just the hidden ones get a
  // record; a figure with everything shown has no 001CMD line here.
  static const char* const kSides[] = {"001CMD NOTOP", "001CMD NOBOTTOM", "001CMD NOLEFT", "001CMD NORIGHT"};
  for (int side = 1; side <= 4; ++side) {
    if (!frame.getShow(side)) {
      begin(kSides[side - 1]);
      endLine();
    }
  }
  const std::pair<bool, const char*> kTexts[] = {
      {frame.getShowDate(), "001CMD NODATE"},       {frame.getShowFilename(), "001CMD NOFILENAME"},
      {frame.getShowTitle(), "001CMD NOTITLE"},     {frame.getShowSubtitle(), "001CMD NOSUBTITLE"},
      {frame.getShowLogo(), "001CMD NOLOGO"},
  };
  for (const auto& [shown, code] : kTexts) {
    if (!shown) {
      begin(code);
      endLine();
    }
  }

  writeLogo();
  // The frame object may exist although the figure is not of that kind, so both conditions count.
  // figureWeight repeats them and has to change along with these two lines.
  if (fig.getTernFrame() && fig.isTernaryFigure()) writeTernaryBlock();
  if (fig.getRecipFrame() && fig.isReciprocalFigure()) writeReciprocalBlock();
  writeLegend();

  // The legend and frame blocks leave their own fonts in the reader's state; these two records set
  // a plain one again.
  begin("101FNT 10 Arial");
  endLine();
  begin("400FNT  0  0  0  0");
  endLine();
  writeObjects(fig.getItems());
  begin("000END");
  endLine();
  begin("&/");
  endLine();

  // A null pointer means that the figure has no phase-diagram block. The stored lines are copied
  // out one by one between the two marks, after the end records.
  if (const QStringList* phase = fig.getPhaseLines()) {
    begin("PHASE_DIAGRAM_BEGIN");
    endLine();
    for (const QString& l : *phase) {
      encoded(figSafeLine(l));
      endLine();
    }
    begin("PHASE_DIAGRAM_END");
    endLine();
  }
}

void TFigWriter::writeAxis(bool xAxis) {
  const TGFrame& f = *fig.getFrame();
  // Order matters in this method, since the reader carries colour, font and pen forward. The first
  // colour and pen records are the axis line's and precede the length; the second pair is the
  // grid's and precedes 110XGD or 110YGD. Swapping them would exchange the looks of line and grid.
  writeFontRecords(xAxis ? *f.getXLabelFont() : *f.getYLabelFont());
  const double label = xAxis ? f.getXLabel() : f.getYLabel();
  const double inc = xAxis ? f.getXInc() : f.getYInc();
  begin(xAxis ? "010XIN " : "010YIN ");
  sci(label);
  endLine();
  begin(xAxis ? "100XSB " : "100YSB ");
  integer(subdivisions(label, inc));
  endLine();
  begin(xAxis ? "100XGP 1" : "100YGP 1");
  endLine();
  writeColorRecord(xAxis ? f.getXLineColor() : f.getYLineColor());
  writePen(pmCopy, xAxis ? f.getXLineStyle() : f.getYLineStyle(), xAxis ? f.getXLineWidth() : f.getYLineWidth(),
           " (width  mode  style)");
  begin(xAxis ? "100XLG " : "100YLG ");
  sci(xAxis ? f.getXLength() : f.getYLength());
  raw(" mm");
  endLine();
  begin(xAxis ? "001XFM " : "001YFM ");
  text(xAxis ? f.getXFormat() : f.getYFormat());
  endLine();
  writeColorRecord(xAxis ? f.getXGridColor() : f.getYGridColor());
  writePen(pmCopy, xAxis ? f.getXGridStyle() : f.getYGridStyle(), xAxis ? f.getXGridWidth() : f.getYGridWidth(),
           " (width  mode  style)");
  begin(xAxis ? "110XGD " : "110YGD ");
  raw((xAxis ? f.getXShowGrid() : f.getYShowGrid()) ? "1" : "0");
  blank();
  sci(xAxis ? f.getXGrid() : f.getYGrid());
  endLine();
}

void TFigWriter::writeLogo() {
  const TGFrame& f = *fig.getFrame();
  // Three cases: a standard logo leaves just a note line, a stored bitmap is written as 1 and its
  // file name, and anything else as 0 and the logo text with its font records before it.
  if (f.isDefaultLogo()) {
    begin("note : logo is standard");
    endLine();
    return;
  }
  const TGBmp* bmp = f.getLogoBitmap();
  if (bmp && bmp->isStored()) {
    begin("101LGO 1 ");
    text(bmp->getFileName());
    endLine();
    return;
  }
  writeFontRecords(*f.getLogoFont());
  begin("101LGO 0 ");
  text(f.getLogo());
  endLine();
}

void TFigWriter::writeFrameAxisRecord(const char* code, bool showInc, bool showLabel, bool showGrid,
                                      int gridStyle, TColor gridColor, double min, double max, double inc,
                                      double label, double grid) {
  begin(code);
  for (bool f : {showInc, showLabel, showGrid}) raw(f ? " 1" : " 0");
  blank();
  integer(gridStyle);
  blank();
  // The grid colour goes out as an index, not as three levels, and the grid style directly,
  // without the range check of writePen.
  integer(indexFromColor(gridColor));
  for (double v : {min, max, inc, label, grid}) {
    blank();
    sci(v);
  }
  endLine();
}

void TFigWriter::writeTernaryBlock() {
  TGTernFrame& t = *fig.getTernFrame();
  begin(t.isPercent() ? "100TFM 1" : "100TFM 0");
  endLine();
  begin(t.isFrameStored() ? "100FST 1" : "100FST 0");
  endLine();
  begin("200TRP");
  // These two flags are written inverted: marks inside with an absolute reference give 0 0, marks
  // outside with a relative one 1 1.
  raw(t.isMarksInside() ? " 0" : " 1");
  raw(t.isReferenceAbsolute() ? " 0" : " 1");
  raw(" (Marks inside = 0 or outisde <> 0;  Reference absolute = 0 or relative to X(i)min <> 0");
  endLine();
  static const char* const kAxisCodes[] = {"550TFA", "550TFB", "550TFC"};
  static const char* const kTitleCodes[] = {"101TFA", "101TFB", "101TFC"};
  for (int c = 1; c <= 3; ++c) {
    writeFontRecords(*t.getLabelFont(c));
    writeFrameAxisRecord(kAxisCodes[c - 1], t.isShowInc(c), t.isShowLabel(c), t.isShowGrid(c), t.getGridStyle(c),
                         t.getGridColor(c), t.getMin(c), t.getMax(c), t.getInc(c), t.getLabel(c), t.getGrid(c));
    // An axis without a title gets no title record, so its show flag is not written either.
    if (!t.getTitle(c).isEmpty()) {
      writeFontRecords(*t.getTitleFont(c));
      begin(kTitleCodes[c - 1]);
      raw(t.isShowTitle(c) ? " 1" : " 0");
      blank();
      text(t.getTitle(c));
      endLine();
    }
  }
  // Goes with the 100FST flag above. The list is a full one with its own start records and leaves
  // the reader's alignment in m_readerAlignment for the legend.
  if (t.isFrameStored()) writeObjects(t.getObjects());
}

void TFigWriter::writeReciprocalBlock() {
  TGRecipFrame& r = *fig.getRecipFrame();
  // Same layout as the ternary block, with two axes and no axis titles. 100FST, a code both blocks
  // use, follows 200RCP here but precedes 200TRP there.
  begin("200RCP");
  raw(r.isMarksInside() ? " 0" : " 1");
  raw(r.isReferenceAbsolute() ? " 0" : " 1");
  raw(" (Marks inside = 0 or outisde <> 0;  Reference absolute = 0 or relative to X(i)min <> 0");
  endLine();
  begin(r.isFrameStored() ? "100FST 1" : "100FST 0");
  endLine();
  static const char* const kCodes[] = {"550RCX", "550RCY"};
  for (int a = 1; a <= 2; ++a) {
    writeFontRecords(*r.getLabelFont(a));
    writeFrameAxisRecord(kCodes[a - 1], r.isShowInc(a), r.isShowLabel(a), r.isShowGrid(a), r.getGridStyle(a),
                         r.getGridColor(a), r.getMin(a), r.getMax(a), r.getInc(a), r.getLabel(a), r.getGrid(a));
  }
  if (r.isFrameStored()) writeObjects(r.getObjects());
}

void TFigWriter::writeLegend() {
  const TGLegend& legend = *fig.getLegend();
  // A legend without items is not written at all, not even its title and placement.
  if (legend.getItemCount() < 1) return;
  if (const TGLabel* title = legend.getTitleLabel()) {
    writeFontRecords(*title->getFont());
    // The reader gives the title the alignment last read; an object list written before may
    // have left another one.
    if (title->getAlignment() != m_readerAlignment && title->getAlignment() >= 0 && title->getAlignment() <= 2) {
      writeAlignmentRecord(title->getAlignment());
      m_readerAlignment = title->getAlignment();
    }
    begin("401LGT");
    raw(legend.isShowTitle() ? " 1" : " 0");
    raw(legend.isShowBorder() ? " 1" : " 0");
    blank();
    integer(legend.getPlacement());
    blank();
    integer(legend.getPlacementOption());
    blank();
    encoded(figLabelText(title->getText()));
    endLine();
  }
  for (int i = 1; i <= legend.getItemCount(); ++i) {
    const TGSymbol* s = legend.getItemSymbol(i);
    const TGLabel* l = legend.getItemLabel(i);
    // An item needs both its symbol and its label; one that lacks either is left out and the
    // following items move up in the file.
    if (!s || !l) continue;
    writeFontRecords(*l->getFont());
    // The symbol's colour stands in the record itself, because the colour record before it is
    // already taken by the label's font.
    const TRgb c = colorToRgb(s->getColor());
    begin("401LGI ");
    integer(s->getKind());
    blank();
    integer(c.r);
    blank();
    integer(c.g);
    blank();
    integer(c.b);
    blank();
    encoded(figLabelText(l->getText()));
    endLine();
  }
}

// ---------------------------------------------------------------------------------------------
// Object lists

QByteArray TFigWriter::objectsToBytes(const TObjectList& list) {
  return bytesOf([&] { writeObjects(list); });
}

QByteArray TFigWriter::objectToBytes(const TGDraw& object) {
  return bytesOf([&] {
    // The start records make the bytes readable on their own, whatever state the reader was in.
    // Unlike writeObjects, this writes the object without asking whether it is stored.
    startObjects();
    writeObject(object);
    closeLine();
  });
}

// ---------------------------------------------------------------------------------------------
// Progress

namespace {
// What writing an object weighs: a line its header and each vertex, a label, symbol or bitmap
// one; what is not written nothing.
qint64 objectWeight(const TGDraw& d) {
  // The weights must match the advance(1) calls made while writing: a line with three vertices
  // counts 4, a label 1. Objects that writeObjects skips or writeObject does not know report
  // nothing and weigh nothing.
  if (!d.isStored()) return 0;
  const QString cls = d.getClassName();
  const bool written = cls == QLatin1String("TGLine") || cls == QLatin1String("TGLabel") ||
                       cls == QLatin1String("TGSymbol") || cls == QLatin1String("TGBmp");
  return written ? progressWeight(d) : 0;
}

qint64 listWeight(const TObjectList& list) {
  qint64 total = 0;
  for (const auto& element : list)
    if (element) total += objectWeight(*element);
  return total;
}
}  // namespace

qint64 TFigWriter::figureWeight() const {
  qint64 total = listWeight(fig.getItems());
  if (const TGTernFrame* t = fig.getTernFrame(); t && fig.isTernaryFigure() && t->isFrameStored())
    total += listWeight(t->getObjects());
  if (const TGRecipFrame* r = fig.getRecipFrame(); r && fig.isReciprocalFigure() && r->isFrameStored())
    total += listWeight(r->getObjects());
  return total;
}

bool TFigWriter::advance(qint64 units) {
  // Answers true when no meter is set, so that output to bytes runs to its end. On false the
  // caller is expected to write nothing more.
  if (!m_meter || m_meter->advance(units)) return true;
  // The user cancelled: the new file goes at once, and what is still built is dropped.
  if (m_file) m_file->cancel();
  return false;
}

bool TFigWriter::cancelled() const { return m_meter && m_meter->cancelled(); }

void TFigWriter::writeObjects(const TObjectList& list) {
  startObjects();
  for (const auto& element : list) {
    if (cancelled()) break;
    const TGDraw* d = element.get();
    // Null entries and objects not marked as stored are left out without a trace.
    if (d && d->isStored()) writeObject(*d);
  }
  // The last line of the list has no later line to end it. Without this the objects or records
  // that follow would come before it in the reader.
  closeLine();
  m_readerAlignment = curAlignment;
}

void TFigWriter::startObjects() {
  // These fields mirror what the reader holds, and the literal records below must state the same
  // values. If the two differed, an object matching the fields would omit a record that the reader
  // needs. As they stand, a black, centred, plain Arial 10 label writes no attribute record at
  // all.
  curColor = clBlack;
  curFontName = QStringLiteral("Arial");
  curFontSize = 10;
  curStyles = 0;
  curAlignment = 1;
  curPenMode = pmCopy;
  curPenStyle = psSolid;
  curPenWidth = 0.3;
  begin("300COL   0   0   0 (blue, green & red levels from 0-255)");
  endLine();
  begin("101FNT  10 Arial");
  endLine();
  begin("400FNT  0 0 0 0   (bold, italic, underline, strikeout [0 = false])");
  endLine();
  begin("001ALI CENTER");
  endLine();
  begin("210PEN   4   0  3.00000000000000E-0001 (mode  style width)");
  endLine();

  m_lineOpen = false;
}

void TFigWriter::writeObject(const TGDraw& d) {
  const QString cls = d.getClassName();
  if (cls == QLatin1String("TGLine")) {
    // A line goes out before any closeLine, since its own header ends the line before it. The
    // casts rest on the class name alone.
    writeLine(static_cast<const TGLine&>(d));
    return;
  }
  if (cls != QLatin1String("TGLabel") && cls != QLatin1String("TGSymbol") && cls != QLatin1String("TGBmp")) return;
  if (!advance(1)) return;
  closeLine();
  if (cls == QLatin1String("TGLabel")) writeLabel(static_cast<const TGLabel&>(d));
  else if (cls == QLatin1String("TGSymbol")) writeSymbol(static_cast<const TGSymbol&>(d));
  else writeBitmap(static_cast<const TGBmp&>(d));
}

void TFigWriter::closeLine() {
  // Also false after a line written without points, whose bare header has already ended the line
  // before.
  if (!m_lineOpen) return;
  // The reader adds a line to the figure only when the next line begins; a line header
  // without points ends it here, so that the objects after it keep their place behind it.
  begin("701LIN  0 1 0 0 0 0 1 \"\"\"\"");
  endLine();
  m_lineOpen = false;
}

void TFigWriter::writeLabel(const TGLabel& l) {
  // A rich label carries colour, size, styles and font names inside its record; the alignment is
  // the one attribute still taken from the reader's state.
  if (l.isRich()) {
    if (l.getAlignment() != curAlignment) {
      curAlignment = l.getAlignment();
      writeAlignmentRecord(curAlignment);
    }
    const TRgb c = colorToRgb(l.getColor());
    begin("BIGLAB     ");
    // The leading flag tells how many coordinates follow: three after 1, two after 0.
    if (l.hasTernaryCoordinates()) {
      raw("1 ");
      sci(l.getXA());
      blank();
      sci(l.getXB());
      blank();
      sci(l.getXC());
    } else {
      raw("0 ");
      sci(l.getX());
      blank();
      sci(l.getY());
    }
    blank();
    fixed(l.getTextAngle());
    blank();
    integer(l.getFontSize());
    blank();
    integer(c.r);
    blank();
    integer(c.g);
    blank();
    integer(c.b);
    blank();
    integer(l.getPieceCount());
    blank();
    // Starts from the current styles so that a label without pieces leaves the mirrored state
    // unchanged.
    int lastStyles = curStyles;
    for (int i = 1; i <= l.getPieceCount(); ++i) {
      const int s = l.getPieceStyles(i);
      for (int bit : {fsBold, fsItalic, fsUnderline, fsStrikeout}) raw((s & bit) ? " 1" : " 0");
      blank();
      integer(l.getPieceLevel(i));
      blank();
      // The length is counted on the cleaned text, because that is what is written. It lets a
      // piece contain blanks, so it must agree with the characters that follow.
      const QString pieceText = figSafeText(l.getPieceText(i));
      integer(int(pieceText.size()));
      blank();
      // The name field holds 18 characters: a longer name would push the piece text out of
      // place, so it is cut.
      const QString name = figSafeText(l.getPieceFontName(i)).left(18);
      encoded(name);
      // "Arial" gets 13 blanks. The cut above keeps the difference from going below zero, where
      // the unsigned count would become huge.
      m_out.append(kBigLabFieldPad, std::size_t(18 - name.size()));
      blank();
      encoded(pieceText);
      blank();
      lastStyles = s;
    }
    endLine();
    // Reading a BIGLAB sets the reader's colour and styles; the next plain object must compare
    // with those.
    curColor = l.getColor();
    curStyles = lastStyles;
    return;
  }
  if (l.getColor() != curColor) {
    curColor = l.getColor();
    writeColorRecord(curColor);
  }
  // 101FNT holds size and name together, so a change of either writes both. The temporary font
  // just carries these two values to writeFontRecord.
  if (l.getFontName() != curFontName || l.getFontSize() != curFontSize) {
    curFontName = l.getFontName();
    curFontSize = l.getFontSize();
    TGFont f;
    f.setName(curFontName);
    f.setSize(curFontSize);
    writeFontRecord(f);
  }
  if (l.getStyles() != curStyles) {
    curStyles = l.getStyles();
    TGFont f;
    f.setStyles(curStyles);
    writeStylesRecord(f);
  }
  if (l.getAlignment() != curAlignment) {
    curAlignment = l.getAlignment();
    writeAlignmentRecord(curAlignment);
  }
  if (l.hasTernaryCoordinates()) {
    begin("051LAB     ");
    sci(l.getXA());
    blank();
    sci(l.getXB());
    blank();
    sci(l.getXC());
  } else {
    begin("041LAB     ");
    sci(l.getX());
    blank();
    sci(l.getY());
  }
  blank();
  fixed(l.getOldSize());
  blank();
  fixed(l.getTextAngle());
  blank();
  encoded(figLabelText(l.getText()));
  endLine();
}

void TFigWriter::writeLine(const TGLine& line) {
  if (!advance(1)) return;
  if (line.getPenColor() != curColor) {
    curColor = line.getPenColor();
    writeColorRecord(curColor);
  }
  // One record holds mode, style and width, so one difference writes all three. The exact
  // comparison of widths does no harm: a tiny difference costs one more record.
  if (line.getWidth() != curPenWidth || line.getPenMode() != curPenMode || line.getPenStyle() != curPenStyle) {
    curPenWidth = line.getWidth();
    curPenMode = line.getPenMode();
    curPenStyle = line.getPenStyle();
    writePen(curPenMode, curPenStyle, curPenWidth, " (mode  style width)");
  }
  const TRgb c = colorToRgb(line.getSymbolColor());
  begin("701LIN  ");
  integer(line.getIndex());
  blank();
  integer(line.getSymbolKind());
  blank();
  integer(c.r);
  blank();
  integer(c.g);
  blank();
  integer(c.b);
  blank();
  raw(line.isSymbolVisible() ? "1" : "0");
  blank();
  raw(line.isLocked() ? "1" : "0");
  blank();
  // Trimming first makes a name of nothing but blanks count as empty. An empty name is written as
  // four quote marks, as in closeLine, so that the last field is not missing.
  const QString name = figSafeText(line.getName()).trimmed();
  if (name.isEmpty()) raw("\"\"\"\"");
  else encoded(name);
  endLine();

  bool first = true;
  line.forEachVertex([&](const TVertexView& p) {
    // After a Cancel the walk only runs out: nothing more is written.
    if (!advance(1) || !p.isStored()) return;
    if (p.hasTernaryCoordinates()) {
      begin("130EXP ");
      // The first vertex written gets 0 and later ones -1, so three vertices give 0, -1, -1. As
      // skipped vertices do not clear the flag, the 0 falls on the first stored one even if
      // earlier ones are left out.
      int3(first ? 0 : -1);
      blank();
      sci(p.getXA());
      blank();
      sci(p.getXB());
      blank();
      sci(p.getXC());
    } else {
      begin("120EXP ");
      int3(first ? 0 : -1);
      blank();
      sci(p.getX());
      blank();
      sci(p.getY());
    }
    endLine();
    first = false;
  });
  // Open if at least one vertex was written; the next object that is not a line, or the end of the
  // list, then ends it through closeLine.
  m_lineOpen = !first;
}

void TFigWriter::writeSymbol(const TGSymbol& s) {
  if (s.getColor() != curColor) {
    curColor = s.getColor();
    writeColorRecord(curColor);
  }
  if (const TGError* e = s.getErrorBars()) {
    static const char* const kCodes[] = {"950EXP", "970EXP", "990EXP"};
    // The way the bars were entered chooses the record: 0 gives 950EXP, 1 gives 970EXP, 2 gives
    // 990EXP. The position is written as X and Y in all three.
    const int form = std::clamp(e->getEnteredAs(), 0, 2);
    const TRgb c = colorToRgb(e->getPenColor());
    begin(kCodes[form]);
    for (int v : {s.getKind(), s.getSize(), e->getType(), e->getEnteredAs(), e->getXValueAs(), e->getYValueAs(), c.r,
                  c.g, c.b, e->isVisible() ? 1 : 0}) {
      blank();
      int3(v);
    }
    // Position and thickness come first, then the extents: two for form 0, four for form 1 as
    // left, right, bottom and top, and four X, Y pairs for form 2. That makes 5, 7 or 11 numbers.
    // The first two forms hold sizes without sign, so a left corner at -2 is written as 2; the
    // last keeps the signs.
    std::vector<double> reals{s.getX(), s.getY(), e->getThickness()};
    if (form == 0) {
      reals.insert(reals.end(), {std::fabs(e->getCornerX(TGError::TopLeft)), std::fabs(e->getCornerY(TGError::BottomLeft))});
    } else if (form == 1) {
      reals.insert(reals.end(), {std::fabs(e->getCornerX(TGError::TopLeft)), std::fabs(e->getCornerX(TGError::BottomRight)),
                                 std::fabs(e->getCornerY(TGError::BottomLeft)), std::fabs(e->getCornerY(TGError::TopRight))});
    } else {
      for (int corner = 1; corner <= 4; ++corner) {
        reals.push_back(e->getCornerX(corner));
        reals.push_back(e->getCornerY(corner));
      }
    }
    for (double v : reals) {
      blank();
      sci(v);
    }
    endLine();
    return;
  }
  // Kind 10 shares its codes with the vertices of a line and is told apart by the 10 where those
  // have 0 or -1. It has no size field.
  if (s.getKind() == 10) {
    if (s.hasTernaryCoordinates()) {
      begin("130EXP ");
      int3(10);
      blank();
      sci(s.getXA());
      blank();
      sci(s.getXB());
      blank();
      sci(s.getXC());
    } else {
      begin("120EXP ");
      int3(10);
      blank();
      sci(s.getX());
      blank();
      sci(s.getY());
    }
  } else if (s.hasTernaryCoordinates()) {
    begin("230EXP ");
    int3(s.getKind());
    blank();
    int3(s.getSize());
    blank();
    sci(s.getXA());
    blank();
    sci(s.getXB());
    blank();
    sci(s.getXC());
  } else {
    begin("220EXP ");
    int3(s.getKind());
    blank();
    int3(s.getSize());
    blank();
    sci(s.getX());
    blank();
    sci(s.getY());
  }
  endLine();
}

void TFigWriter::writeBitmap(const TGBmp& b) {
  // Bitmaps use none of the mirrored attributes. The transparent colour is in the record, in the
  // blue, green, red order of 300COL.
  const TRgb c = colorToRgb(b.getTransparentColor());
  begin(b.hasTernaryCoordinates() ? "541BMP" : "531BMP");
  raw(b.isTransparent() ? "  1" : "  0");
  raw(b.getTransparentMode() == TBmpPicture::tmAuto ? "  1" : "  0");
  blank();
  int3(c.b);
  blank();
  int3(c.g);
  blank();
  int3(c.r);
  blank();
  sci(b.getScale());
  if (b.hasTernaryCoordinates()) {
    for (double v : {b.getXA(), b.getXB(), b.getXC()}) {
      blank();
      sci(v);
    }
  } else {
    blank();
    sci(b.getX());
    blank();
    sci(b.getY());
  }
  blank();
  // The record names the picture file and holds no pixels, so the figure depends on that file when
  // it is read again.
  text(b.getFileName());
  endLine();
}
