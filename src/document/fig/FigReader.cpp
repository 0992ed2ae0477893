/*
 * Reads a FIG file into a TGFigure, one record per line. The readFile, readData and readDevice
 * entry points call prepare, wrap their source in a TFigInput and pass it to read, which turns
 * away binary data and runs loop. The loop takes each line's code, finds its handler in a table
 * and lets it read the remaining fields. Handlers share running state (colour, pen, font,
 * alignment, scratch objects and one pending line), so the order of records matters: an attribute
 * record affects the records after it. The pending line goes to the figure when another line
 * begins or the loop ends, and the triangle and square frames go in at the end of the loop.
 */
#include "document/fig/FigReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <unordered_map>

#include "document/fig/FigCodec.h"
#include "document/fig/FigNumbers.h"
#include "objects/GLegend.h"
#include "objects/color.h"
#include "platform/FileChecks.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/Progress.h"
#include "platform/Screen.h"

namespace {
// The count runs over the whole reading and is not set back by a good record in between. The
// message in unrelatedLine spells the number out, so the two must change together.
constexpr int kUnrelatedLimit = 2000;
// Bytes a file is read by at a time: the file itself is never held whole.
constexpr qsizetype kReadBuffer = 64 * 1024;
// The start of a file that must hold no NUL byte.
constexpr qsizetype kBinaryLookAt = 64 * 1024;

// Records whose errors are not reported: old writers left them malformed.
bool silentRecord(QByteArrayView code) {
  // Only the report is left out: loop handles the error itself in the same way as for other
  // records.
  return code == "010AAB" || code == "010ABC" || code == "010ACA" || code == "001ACT" ||
         code == "001BCT" || code == "001CCT";
}

// Packs the characters into the upper bytes and the length into the lowest one, so that codes of
// different lengths get different keys. "&/" gives 0x262F02, and a six-character code takes 56
// bits, which leaves the top byte zero. Codes of more than seven characters would lose their first
// ones.
std::uint64_t codeKey(const char* code, qsizetype n) {
  std::uint64_t k = 0;
  for (qsizetype i = 0; i < n; ++i) k = (k << 8) | static_cast<unsigned char>(code[i]);
  return (k << 8) | std::uint64_t(n);
}

// With header set, a superimposing read does not call the handler: the line goes to unrelatedLine
// instead and counts towards kUnrelatedLimit.
struct TRecordEntry {
  TFigReader::Handler handler;
  bool header;
};

// The colour of three components, each cut to its low 8 bits.
TColor colorOf(int r, int g, int b) { return rgbToColor(r & 0xFF, g & 0xFF, b & 0xFF); }
}  // namespace

// The record table: code, handler and whether superimposing skips it (header records).
struct TFigRecordTable {
  static const std::unordered_map<std::uint64_t, TRecordEntry>& get();
};

const std::unordered_map<std::uint64_t, TRecordEntry>& TFigRecordTable::get() {
  // Built once, on the first call, and not changed afterwards, so loop may keep pointers to its
  // entries for as long as it likes.
  static const std::unordered_map<std::uint64_t, TRecordEntry> table = [] {
    std::unordered_map<std::uint64_t, TRecordEntry> t;
    auto add = [&t](const char* code, TFigReader::Handler h, bool header) {
      // emplace keeps the first entry when a code is added twice, so a second add for the same
      // code would have no effect.
      t.emplace(codeKey(code, qsizetype(std::strlen(code))), TRecordEntry{h, header});
    };
    using R = TFigReader;
    add("300COL", &R::rec300COL, false);
    add("100COL", &R::rec100COL, false);
    add("101FNT", &R::rec101FNT, false);
    // Several codes may share a handler where their fields have the same layout, as here and for
    // 001SUB, 010ABC and 010ACA. A handler does not learn which code called it.
    add("011FON", &R::rec101FNT, false);
    add("400FNT", &R::rec400FNT, false);
    add("001ALI", &R::rec001ALI, false);
    add("210PEN", &R::rec210PEN, false);
    add("001CMD", &R::rec001CMD, false);  // its frame commands are header commands
    add("001SYS", &R::rec001SYS, true);
    add("001SY2", &R::rec001SY2, true);
    add("001SUB", &R::rec001SY2, true);
    add("100TRN", &R::rec100TRN, true);
    add("200TRN", &R::rec200TRN, true);
    add("100RCP", &R::rec100RCP, true);
    add("001ACT", &R::rec001ACT, true);
    add("001BCT", &R::rec001BCT, true);
    add("001CCT", &R::rec001CCT, true);
    add("001XAX", &R::rec001XAX, true);
    add("001YAX", &R::rec001YAX, true);
    add("010XIN", &R::rec010XIN, true);
    add("010YIN", &R::rec010YIN, true);
    add("100XSB", &R::rec100XSB, true);
    add("100YSB", &R::rec100YSB, true);
    add("100XGP", &R::rec100XGP, true);
    add("100YGP", &R::rec100YGP, true);
    add("100XLG", &R::rec100XLG, true);
    add("100YLG", &R::rec100YLG, true);
    add("001XFM", &R::rec001XFM, true);
    add("001YFM", &R::rec001YFM, true);
    add("110XGD", &R::rec110XGD, true);
    add("110YGD", &R::rec110YGD, true);
    add("100ZLG", &R::rec100ZLG, true);
    add("001ZFM", &R::rec001ZFM, true);
    add("020MMS", &R::rec020MMS, true);
    add("010AAB", &R::rec010AAB, true);
    add("010ABC", &R::rec010AAB, true);
    add("010ACA", &R::rec010AAB, true);
    add("040LIM", &R::rec040LIM, true);
    add("060LIM", &R::rec060LIM, true);
    add("101LGO", &R::rec101LGO, false);
    add("100TFM", &R::rec100TFM, true);
    add("100FST", &R::rec100FST, true);
    add("200TRP", &R::rec200TRP, true);
    add("550TFA", &R::rec550TFA, true);
    add("550TFB", &R::rec550TFB, true);
    add("550TFC", &R::rec550TFC, true);
    add("101TFA", &R::rec101TFA, true);
    add("101TFB", &R::rec101TFB, true);
    add("101TFC", &R::rec101TFC, true);
    add("200RCP", &R::rec200RCP, true);
    add("550RCX", &R::rec550RCX, true);
    add("550RCY", &R::rec550RCY, true);
    add("401LGT", &R::rec401LGT, false);
    add("401LGI", &R::rec401LGI, false);
    add("101LEG", &R::rec101LEG, false);
    add("701LIN", &R::rec701LIN, false);
    add("401LIN", &R::rec401LIN, false);
    add("301LIN", &R::rec301LIN, false);
    add("101LIN", &R::rec101LIN, false);
    add("040LIN", &R::rec040LIN, false);
    add("120EXP", &R::rec120EXP, false);
    add("130EXP", &R::rec130EXP, false);
    add("140EXP", &R::rec140EXP, false);
    add("320IPS", &R::rec320IPS, false);
    add("231PHA", &R::rec231PHA, false);
    add("220EXP", &R::rec220EXP, false);
    add("230EXP", &R::rec230EXP, false);
    add("950EXP", &R::rec950EXP, false);
    add("970EXP", &R::rec970EXP, false);
    add("990EXP", &R::rec990EXP, false);
    add("051LAB", &R::rec051LAB, false);
    add("041LAB", &R::rec041LAB, false);
    add("031LAB", &R::rec031LAB, false);
    add("021LAB", &R::rec021LAB, false);
    add("231LAB", &R::rec231LAB, false);
    add("BIGLAB", &R::recBIGLAB, false);
    add("531BMP", &R::rec531BMP, false);
    add("541BMP", &R::rec541BMP, false);
    return t;
  }();
  return table;
}

TFigReader::TFigReader(TGFigure& figure, bool superimposeMode)
    : fig(figure), superimpose(superimposeMode), currentFontName(QStringLiteral("Arial")) {}

// ---------------------------------------------------------------------------------------------
// The procedure

TGTernFrame& TFigReader::ternFrame() {
  // The frame is made on first use, because many records may need it and any of them can come
  // first. Titles that componentName kept while there was no frame are put in now. Components
  // count from 1, the array from 0.
  if (!m_ternFrame) {
    m_ternFrame = std::make_unique<TGTernFrame>();
    for (int c = 1; c <= 3; ++c) {
      if (!m_componentTitles[c - 1]) continue;
      m_ternFrame->setTitle(c, *m_componentTitles[c - 1]);
      m_ternFrame->setShowTitle(c, true);
    }
  }
  return *m_ternFrame;
}

TGRecipFrame& TFigReader::recipFrame() {
  if (!m_recipFrame) m_recipFrame = std::make_unique<TGRecipFrame>();
  return *m_recipFrame;
}

// Sets the state that belongs to one reading, leaving the figure's contents alone until noteRecord
// sees a real record. The frame font set here must match the values frameFontIsDefault compares
// with; otherwise every title would seem to have a font of its own.
void TFigReader::prepare(const QString& fileName) {
  m_fileName = fileName;
  fig.writeDebug(QStringLiteral("TGFigure.readFromFigFile(") + (superimpose ? QLatin1Char('1') : QLatin1Char('0')) +
                 QLatin1Char(',') + fileName + QLatin1Char(')'));
  frameFont.reset();
  frameFont.setColor(clBlack);
  frameFont.setName(QStringLiteral("Arial"));
  frameFont.setSize(10);
  frameFont.setStyles(0);
  xSubdivisions = 1;
  ySubdivisions = 1;
  m_recordSeen = false;
  m_warnedPictures.clear();
}

// Runs at the first FIG record, or when the file cannot be opened. The legend is reset and hidden
// in both modes, while the start of a new file is told to the figure only when it is not being
// superimposed upon.
void TFigReader::prepareFigure() {
  TGLegend* legend = fig.getLegend();
  legend->reset();
  legend->setVisible(false);

  if (!superimpose) fig.startReadingFile(m_fileName);
}

void TFigReader::readFile(const QString& fileName) {
  // A device, FIFO or folder is refused before it is opened: reading it might never end.
  if (const QString refusal = nonRegularFileRefusal(fileName); !refusal.isEmpty()) {
    // This comes before prepare, so the figure gets the error text and no other change.
    refuse(refusal);
    return;
  }
  prepare(fileName);
  QFile file(fileName);
  // Unbuffered: the input has a buffer of its own.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    // As at the start of every reading, the legend is reset and, unless superimposing, the name
    // and the Cartesian frame; then the figure learns why nothing was read.
    prepareFigure();
    const QString text = QStringLiteral("Cannot open file \"%1\": %2").arg(fileName, file.errorString());
    fig.setReadError(text);
    showError(text);
    return;
  }
  m_totalBytes = file.size();
  TFigInput input(file, kReadBuffer);
  read(input);
}

void TFigReader::readData(const QByteArray& data, const QString& fileName) {
  prepare(fileName);
  m_totalBytes = data.size();
  TFigInput input(data);
  read(input);
}

void TFigReader::readDevice(QIODevice& device, const QString& fileName, qsizetype bufferSize) {
  prepare(fileName);
  // A pipe or a socket has no size to show a share of: it reports 0 % and 100 %.
  m_totalBytes = device.isSequential() ? 0 : device.size();
  TFigInput input(device, bufferSize);
  read(input);
}

void TFigReader::read(TFigInput& input) {
  // The share of the file's bytes consumed (the input's position); a file that shrank while
  // read ends at 100 %, one whose size cannot be known reports 0 % and 100 %.
  TProgressMeter meter(QStringLiteral("Reading ") + m_fileName, m_totalBytes);
  // Tested before the loop starts, so for binary data no handler runs and the figure's contents
  // stay as they were.
  if (isBinaryData(input.start(kBinaryLookAt))) {
    refuse(QStringLiteral("Cannot read \"%1\": not a FIG file (binary data)").arg(m_fileName));
    return;
  }
  in = &input;
  // Both pointers refer to objects local to this reading. They are valid only while loop runs and
  // are cleared straight after it.
  m_meter = &meter;
  loop();
  m_meter = nullptr;
  in = nullptr;
  // A cancelled reading already has its error text from loop. Going on would replace it with the
  // "no FIG record" refusal if the cancel came before the first record.
  if (meter.cancelled()) return;
  if (!m_recordSeen) refuse(QStringLiteral("Cannot read \"%1\": not a FIG file (no FIG record)").arg(m_fileName));
}

// ---------------------------------------------------------------------------------------------
// Refusals: what is no figure is not taken for an empty one, so that nothing is written over it.

bool TFigReader::isBinaryData(QByteArrayView start) {
  // Text of any code page holds no NUL; pictures, archives and program files do, and early.
  return start.contains('\0');
}

// Three codes count as FIG records though they have no handler: loop passes them to unrelatedLine.
// A file holding nothing but "000END" is therefore accepted as an empty figure.
bool TFigReader::isFigRecord(QByteArrayView code) {
  return TFigRecordTable::get().count(codeKey(code.data(), code.size())) > 0 || code == "000END" ||
         code == "&/" || code == "PHASE_";
}

// The figure is changed only once the file proves to be a figure: its first record.
void TFigReader::noteRecord(QByteArrayView code) {
  // Acts once per reading. The loop calls it before the handler, so the legend and frame are reset
  // before the first record writes to them and not after.
  if (m_recordSeen || !isFigRecord(code)) return;
  m_recordSeen = true;
  prepareFigure();
}

void TFigReader::refuse(const QString& text) {
  fig.setReadError(text);
  showError(text);
}

// Goes through the input until it ends, the unrelated-line limit is reached or the user cancels. A
// record ends in one of three ways: handled, failed with an exception, or passed to unrelatedLine.
void TFigReader::loop() {
  line = std::make_unique<TGLine>();
  line->setColor(currentColor);
  // Clears the error of an earlier reading; a cancel or a refusal sets a new one later.
  fig.setReadError(QString());
  lineCounter = unrelatedCounter = 0;
  stopped = false;
  const auto& table = TFigRecordTable::get();
  std::uint64_t lastKey = ~std::uint64_t(0);  // no code has this key
  const TRecordEntry* entry = nullptr;

  while (!in->atEnd() && !stopped) {
    // The line the record starts on, whatever lines the records before it took.
    lineCounter = in->lineNumber();
    if (m_meter && !m_meter->advanceTo(in->position())) {
      // Nothing of a cancelled reading is kept by the callers: the rest is not looked at.
      fig.setReadError(QString::fromLatin1(kReadingCancelled));
      return;
    }
    const TFigCode code(in->readCode());
    noteRecord(code.view());
    // Records come in runs (the points of a line): the last code's entry is kept at hand.
    const std::uint64_t key = codeKey(code.text, code.size);
    // An unknown code is remembered too, as a null entry, so a run of unknown lines costs one
    // lookup as well.
    if (key != lastKey) {
      const auto found = table.find(key);
      lastKey = key;
      entry = found != table.end() ? &found->second : nullptr;
    }
    // Stays false for an unknown code, for a header record while superimposing and for a handler
    // that answers false. In those cases unrelatedLine skips the line and counts it.
    bool handled = false;
    if (entry && !(superimpose && entry->header)) {
      try {
        // A handler stops after the last field it needs, and skipLine then drops whatever is left.
        // This is why handlers may return early without reading all their fields.
        handled = (this->*(entry->handler))();
        if (handled) in->skipLine();
      } catch (const std::exception& e) {
        // The rest of the line is read as a further, unrelated line.
        handled = true;
        if (!silentRecord(code.view())) reportRecordError(code.view(), QString::fromUtf8(e.what()));
      }
    }
    if (!handled) unrelatedLine(code.view());
  }
  // The last line of the file has no later record to close it, so it is handed over here. This
  // also happens after a stop at the unrelated-line limit, but not after a cancel.
  completePendingLine();

  // The triangle reaches the figure only if a record set the mark; one created merely by 100FST or
  // 100TFM is not passed on. A frame marked as stored is handed over hidden. The square below
  // follows the same rules with its own mark.
  if (ternaryMark) {
    ternFrame().setVisible(!ternFrame().isFrameStored());
    fig.setTernFrame(&ternFrame());
  }
  if (reciprocalMark) {
    recipFrame().setVisible(!recipFrame().isFrameStored());
    fig.setRecipFrame(&recipFrame());
  }
}

// Takes the lines no handler dealt with. "000END" is noted in the figure but does not end the
// loop. A "PHASE_" line opens a block whose lines are kept as text up to "PHASE_DIAGRAM_END" or
// the end of the input, and the whole block counts as one unrelated line.
void TFigReader::unrelatedLine(QByteArrayView code) {
  if (code == "000END") fig.setEndSeen(true);
  if (code == "PHASE_" && !superimpose) {
    in->skipLine();
    // The list is created before any line is added, so that an empty block still leaves a list. A
    // second block is appended to the first.
    if (!fig.getPhaseLines()) fig.setPhaseLines(QStringList());
    while (!in->atEnd()) {
      const QByteArray raw = in->readRawLine();
      if (raw == "PHASE_DIAGRAM_END") break;
      fig.addPhaseLine(decodeCp1252(raw));
    }
  } else {
    in->skipLine();
  }
  // The 2000th such line sets stopped, which ends the loop after this record. What was read up to
  // then is kept and the pending line is still completed.
  if (++unrelatedCounter >= kUnrelatedLimit) {
    const QString text = QStringLiteral("Program stopped reading input file after 2000 unrelated lines!");
    if (!collected(code, text)) showError(text);
    stopped = true;
  }
}

// When the caller has supplied a list, problems are added to it and no message box is shown. The
// answer false tells the caller to show the text itself. The line number is that of the record's
// start, even if the record took several lines.
bool TFigReader::collected(QByteArrayView code, const QString& text) {
  if (!m_problems) return false;
  m_problems->push_back({lineCounter, decodeCp1252(code.data(), code.size()), text});
  return true;
}

void TFigReader::reportRecordError(QByteArrayView code, const QString& text) {
  if (collected(code, text)) return;
  const QString message = QStringLiteral("Error reading file \"") + fig.getName() + QStringLiteral("\"\nat line #") +
                          QString::number(lineCounter) + QStringLiteral(" of type ") + decodeCp1252(code.data(), code.size()) +
                          QLatin1Char('\n') + text + QLatin1Char('\n');
  messageBoxes().show(TMsgKind::Warning, message, TMsgButtons::Yes);
}

// ---------------------------------------------------------------------------------------------
// Reading-state helpers

void TFigReader::completePendingLine() {
  // An empty line is left in place, and this matters: a header record such as 701LIN puts its
  // symbol settings into the empty line, and the code 0 point that follows calls this method again
  // before adding its first point. Replacing the line here would lose those settings.
  if (line->getPointCount() < 1) return;
  // Name and index are put on only now, from the last header read. They stay current afterwards,
  // so a second run of points without a header of its own gets the same name and index.
  line->setName(currentLineName);
  line->setIndex(currentLineIndex);
  // The figure takes the line itself, and reading goes on with a new one.
  fig.adoptItem(std::move(line));
  line = std::make_unique<TGLine>();
}

// Takes the colour and pen as they are when the first point arrives. Attribute records read later
// leave the line already begun unchanged and affect the next one.
void TFigReader::startNewLine() {
  line->setColor(currentColor);
  line->setStored(true);
  line->setPenMode(currentPenMode);
  line->setWidth(currentPenWidth);
  line->setPenStyle(currentPenStyle);
}

void TFigReader::addLinePoint(double x, double y) { line->appendVertex(x, y, true); }

// Keeps the three components and also derives X and Y from them through the figure. The flag marks
// the components as the coordinates given, and addSymbol tests it to decide whether to carry them
// over.
void TFigReader::placeTernary(TGPoint& p, double a, double b, double c) const {
  p.setABC(a, b, c);
  p.setXY(fig.xyFromTernary(1, a, b, c), fig.xyFromTernary(2, a, b, c));
  p.setTernaryCoordinates(true);
}

void TFigReader::addTernaryLinePoint(double a, double b, double c) {
  // As a point placed by placeTernary: X and Y derived from the components.
  line->appendTernaryVertex(a, b, c, fig.xyFromTernary(1, a, b, c), fig.xyFromTernary(2, a, b, c), true);
}

void TFigReader::addSymbol(int kind, int size, const TGPoint& at) {
  symbol.reset();
  // A kind the symbol does not accept becomes kind 1, so the point still appears in the figure.
  if (!symbol.setKind(kind)) symbol.setKind(1);
  symbol.setSize(size);
  symbol.setXY(at.getX(), at.getY());
  if (at.hasTernaryCoordinates()) {
    symbol.setABC(at.getXA(), at.getXB(), at.getXC());
    symbol.setTernaryCoordinates(true);
  }
  symbol.setColor(currentColor);
  symbol.setStored(true);
  // The scratch symbol stays with the reader and is filled again for the next record, unlike a
  // line, whose ownership adoptItem takes.
  fig.addItem(&symbol);
}

// Gives the scratch label the running font name, styles, alignment and colour. Position, size,
// angle and text are left to the calling record, which may also override the colour afterwards, as
// 231LAB and BIGLAB do.
void TFigReader::prepareLabel() {
  label.reset();
  label.setStored(true);
  label.setOldSize(1);
  label.setFontName(currentFontName);
  label.setStyles(currentStyles);
  label.setAlignment(currentAlignment);
  label.setColor(currentColor);
}

void TFigReader::addLabel() { fig.addItem(&label); }

// ---------------------------------------------------------------------------------------------
// Pictures: read once per figure through its cache; a file there that cannot be read is warned
// about once per reading.

TPictureRead TFigReader::readPicture(const QString& file) {
  const TPictureRead read = fig.getPictureCache().load(file);
  if (read.status == TPictureRead::Unreadable) warnUnreadablePicture(file, read.reason);
  return read;
}

void TFigReader::warnUnreadablePicture(const QString& file, const QString& reason) {
  // prepare empties this set, so the same file is warned about again in the next reading.
  if (m_warnedPictures.contains(file)) return;
  m_warnedPictures.insert(file);
  showWarning(QStringLiteral("Cannot read picture \"%1\": %2").arg(file, reason));
}

// The scratch bitmap takes the record's file. A bitmap whose picture is missing or unreadable
// stays in the figure, stored but not shown, so that the next Save writes its record back as it
// was read: the figure opened where the picture is not (another machine, a moved folder) keeps it.
void TFigReader::loadBitmap(const QString& file) {
  // The cache is given before the file name, because the file's status is already asked for right
  // after the name is set.
  bitmap.setPictureCache(&fig.getPictureCache());
  bitmap.setFileName(file);
  if (bitmap.getFileStatus() == TPictureRead::Unreadable) warnUnreadablePicture(file, bitmap.getFileProblem());
  if (bitmap.getFileStatus() != TPictureRead::Loaded) {
    bitmap.setVisible(false);
    bitmap.setStored(true);
  }
}

QString TFigReader::resolvedFile(const QString& name) const {
  // An empty name, an absolute one and one found from the working directory are used as they
  // stand. A name found in neither place is also returned unchanged, so that the figure keeps what
  // the record said. For a figure in /a/b, "logo.bmp" is tried as /a/b/logo.bmp.
  if (name.isEmpty() || QFileInfo(name).isAbsolute() || QFileInfo::exists(name)) return name;
  // A relative name that is not found from the working directory is looked for beside the
  // figure, where the file's own program would have found it.
  const QString beside = QFileInfo(m_fileName).absoluteDir().filePath(name);
  return QFileInfo::exists(beside) ? beside : name;
}

// Compares values only, so a file that explicitly asks for black Arial 10 without styles is
// treated like one that sets no font.
bool TFigReader::frameFontIsDefault() const {
  return frameFont.getName() == QLatin1String("Arial") && frameFont.getSize() == 10 &&
         frameFont.getStyles() == 0 && frameFont.getColor() == clBlack;
}

void TFigReader::takeFrameFont(TGFont& dst) const {
  // assign would also overwrite the alignment, which belongs to the place of the text in the
  // frame, so it is saved and put back.
  const int alignment = dst.getAlignment();
  dst.assign(&frameFont);
  dst.setAlignment(alignment);
}

// Lets the frame keep its own font for a title unless the file has changed the frame font by then.
void TFigReader::takeFrameFontUnlessDefault(TGFont& dst) const {
  if (!frameFontIsDefault()) takeFrameFont(dst);
}

void TFigReader::hideFrameSides() {
  for (int side = 1; side <= 4; ++side) fig.getFrame()->setShow(side, false);
}

// ---------------------------------------------------------------------------------------------
// Attribute records

bool TFigReader::rec300COL() {
  // The fields come in the order blue, green, red, so "255 0 0" is pure blue. Bitmap records use
  // the same order, while 701LIN, 401LGI, BIGLAB and the error bar records begin with red.
  const int b = in->readInt();
  const int g = in->readInt();
  const int r = in->readInt();
  currentColor = colorOf(r, g, b);
  frameFont.setColor(currentColor);
  return true;
}

bool TFigReader::rec100COL() {
  currentColor = colorFromIndex(in->readInt());
  frameFont.setColor(currentColor);
  return true;
}

bool TFigReader::rec101FNT() {
  const int size = in->readInt();
  const QString name = readTrimmedText();
  // The font is kept twice: the current values serve labels and legend texts, and frameFont serves
  // the frame's titles and numbers. Font, colour and style records update both.
  currentFontName = name;
  currentFontSize = size;
  frameFont.setName(name);
  frameFont.setSize(size);
  return true;
}

bool TFigReader::rec400FNT() {
  // Four flags in fixed order replace the styles as a whole, so "1 0 1 0" means bold and
  // underlined, whatever was set before.
  int bits = 0;
  if (in->readInt() != 0) bits |= fsBold;
  if (in->readInt() != 0) bits |= fsItalic;
  if (in->readInt() != 0) bits |= fsUnderline;
  if (in->readInt() != 0) bits |= fsStrikeout;
  currentStyles = bits;
  frameFont.setStyles(bits);
  return true;
}

// The word may be in either case. An unknown word leaves the alignment as it was and is not an
// error.
bool TFigReader::rec001ALI() {
  const QString word = readTrimmedText().toUpper();
  if (word == QLatin1String("LEFT")) currentAlignment = 0;
  else if (word == QLatin1String("CENTER")) currentAlignment = 1;
  else if (word == QLatin1String("RIGHT")) currentAlignment = 2;
  return true;
}

bool TFigReader::rec210PEN() {
  const int mode = in->readInt();
  const int style = in->readInt();
  const double width = in->readReal();
  // Modes outside 0 to 15, and mode 4, fall back to pmCopy, and styles outside 1 to 6 to psSolid.
  // The width is taken as read.
  currentPenMode = (mode >= 0 && mode <= 15 && mode != 4) ? mode : pmCopy;
  currentPenStyle = (style >= 1 && style <= 6) ? style : psSolid;
  currentPenWidth = width;
  return true;
}

// Reads one command word or pen setting. Commands that hide a side or a text of the frame answer
// false when superimposing, so they are skipped like header records, while the PW and LT pen
// settings work in both modes.
bool TFigReader::rec001CMD() {
  const QString command = readTrimmedText();
  // The order of the words fixes the side number: index 0 is side 1, and so on up to side 4.
  static const char* const kHidden[] = {"NOTOP", "NOBOTTOM", "NOLEFT", "NORIGHT"};
  for (int side = 0; side < 4; ++side) {
    if (command == QLatin1String(kHidden[side])) {
      if (superimpose) return false;
      fig.getFrame()->setShow(side + 1, false);
      return true;
    }
  }
  TGFrame* frame = fig.getFrame();
  using Setter = void (TGFrame::*)(bool);
  static const std::pair<const char*, Setter> kTexts[] = {
      {"NODATE", &TGFrame::setShowDate},   {"NOFILENAME", &TGFrame::setShowFilename},
      {"NOTITLE", &TGFrame::setShowTitle}, {"NOSUBTITLE", &TGFrame::setShowSubtitle},
      {"NOLOGO", &TGFrame::setShowLogo},
  };
  for (const auto& [word, setter] : kTexts) {
    if (command == QLatin1String(word)) {
      if (superimpose) return false;
      (frame->*setter)(false);
      return true;
    }
  }
  if (command.startsWith(QLatin1String("PW"))) {
    QString rest = command.mid(2);
    rest.remove(QLatin1Char(';'));
    rest = trimmedField(rest);
    // The user's decimal separator, as the platform's own conversion takes it.
    const QChar sep = decimalSeparator();
    QByteArray bytes = rest.toLatin1();
    // Only the user's own separator is accepted. With a comma, "PW0,5;" becomes "0,5", then "0.5"
    // for parseFigReal, and sets 0.5, while "PW0.5;" is refused. An empty value is refused as
    // well, and the exception leaves the pen width unchanged.
    bool valid = !rest.isEmpty();
    if (sep != QLatin1Char('.')) {
      if (bytes.contains('.')) valid = false;
      bytes.replace(sep.toLatin1(), '.');
    }
    const auto v = valid ? parseFigReal(bytes.constData(), bytes.constData() + bytes.size()) : std::nullopt;
    if (!v)
      throw TFigReadError(QStringLiteral("'%1' is not a valid floating point value").arg(rest).toStdString());
    currentPenWidth = *v;
    return true;
  }
  if (command.startsWith(QLatin1String("LT"))) {
    // "LT;" with nothing after it selects style 0, and "LT-2,4,1;" selects style 2. A pattern not
    // listed here leaves the style as it was.
    QString rest = command.mid(2);
    rest.remove(QLatin1Char(';'));
    rest = trimmedField(rest);
    if (rest.isEmpty()) currentPenStyle = 0;
    else if (rest == QLatin1String("-1,1,1")) currentPenStyle = 1;
    else if (rest == QLatin1String("-2,4,1")) currentPenStyle = 2;
    else if (rest == QLatin1String("-4,5,1")) currentPenStyle = 3;
    else if (rest == QLatin1String("-7,6,1")) currentPenStyle = 4;
    return true;
  }
  // An unknown command is accepted without effect, so it does not count as an unrelated line.
  return true;
}

// ---------------------------------------------------------------------------------------------
// Header and Cartesian frame records

bool TFigReader::rec001SYS() {
  TGFrame* frame = fig.getFrame();
  frame->setTitle(readTrimmedText());
  takeFrameFontUnlessDefault(*frame->getTitleFont());
  return true;
}

bool TFigReader::rec001SY2() {
  TGFrame* frame = fig.getFrame();
  frame->setSubtitle(readTrimmedText());
  takeFrameFontUnlessDefault(*frame->getSubtitleFont());
  return true;
}

bool TFigReader::rec100TRN() {
  const int flag = in->readInt();
  fig.getFrame()->setFrameType(flag != 0 ? 3 : 2);
  if (flag != 0) hideFrameSides();
  // A zero flag also clears a mark set by an earlier record, so the triangle is then not handed to
  // the figure unless a later record marks it again.
  ternaryMark = flag != 0;
  return true;
}

// Unlike 100TRN this leaves ternaryMark alone; the component and title records of the triangle set
// it.
bool TFigReader::rec200TRN() {
  const int flag = in->readInt();
  const int possible = in->readInt();
  fig.getFrame()->setFrameType(flag != 0 ? 3 : 2);
  if (flag != 0) hideFrameSides();
  fig.getFrame()->setPossibleTernary(possible != 0);
  return true;
}

// Sets only the type and sides of the Cartesian frame. The square itself is handed over once an
// axis record has set reciprocalMark.
bool TFigReader::rec100RCP() {
  const int flag = in->readInt();
  fig.getFrame()->setFrameType(flag != 0 ? 4 : 2);
  if (flag != 0) hideFrameSides();
  return true;
}

bool TFigReader::componentName(int component) {
  static const char* const kLetters[] = {"A", "B", "C"};
  const QString text = readTrimmedText();
  fig.setComponentName(QLatin1String(kLetters[component - 1]), text);
  // Without a triangle frame the title is only remembered, and ternFrame puts it in when the frame
  // is made. This record thus never creates the frame by itself.
  if (m_ternFrame) {
    m_ternFrame->setTitle(component, text);
    m_ternFrame->setShowTitle(component, true);
  } else {
    m_componentTitles[component - 1] = text;
  }
  return true;
}

bool TFigReader::rec001ACT() { return componentName(1); }
bool TFigReader::rec001BCT() { return componentName(2); }
bool TFigReader::rec001CCT() { return componentName(3); }

bool TFigReader::axisTitle(bool xAxis) {
  TGFrame* frame = fig.getFrame();
  const QString text = readTrimmedText();
  if (xAxis) {
    frame->setXTitle(text);
    takeFrameFontUnlessDefault(*frame->getXTitleFont());
  } else {
    frame->setYTitle(text);
    takeFrameFontUnlessDefault(*frame->getYTitleFont());
  }
  return true;
}

bool TFigReader::rec001XAX() { return axisTitle(true); }
bool TFigReader::rec001YAX() { return axisTitle(false); }

bool TFigReader::axisInc(bool xAxis) {
  TGFrame* frame = fig.getFrame();
  double step = in->readReal();
  if (xAxis) {
    // A step of zero becomes a hundredth of the axis range, so limits of 0 and 200 give 2. The
    // range is the one set at this moment, so the limits record has to come before this one.
    if (step == 0) step = (frame->getXMax() - frame->getXMin()) / 100;
    frame->setXInc(step);
  } else {
    if (step == 0) step = (frame->getYMax() - frame->getYMin()) / 100;
    frame->setYInc(step);
  }
  return true;
}

bool TFigReader::rec010XIN() { return axisInc(true); }
bool TFigReader::rec010YIN() { return axisInc(false); }

// Divides the step set by axisInc and remembers the divisor for axisGroups. A count below 1 is
// taken as 1, which also keeps the division from being by zero. Each such record divides the
// current step again.
bool TFigReader::axisSubdivisions(bool xAxis) {
  TGFrame* frame = fig.getFrame();
  const int n = std::max(1, in->readInt());
  if (xAxis) {
    xSubdivisions = n;
    frame->setXInc(frame->getXInc() / n);
  } else {
    ySubdivisions = n;
    frame->setYInc(frame->getYInc() / n);
  }
  return true;
}

bool TFigReader::rec100XSB() { return axisSubdivisions(true); }
bool TFigReader::rec100YSB() { return axisSubdivisions(false); }

bool TFigReader::axisGroups(bool xAxis) {
  TGFrame* frame = fig.getFrame();
  const int n = std::max(1, in->readInt());
  if (xAxis) {
    // The step was already divided by the subdivisions, so they are multiplied back in. A step of
    // 10 with 5 subdivisions became 2, and groups of 2 give 2 * 5 * 2 = 20 between numbers. The
    // records must therefore come in the order step, subdivisions, groups.
    frame->setXLabel(frame->getXInc() * xSubdivisions * n);
    takeFrameFontUnlessDefault(*frame->getXLabelFont());
  } else {
    frame->setYLabel(frame->getYInc() * ySubdivisions * n);
    takeFrameFontUnlessDefault(*frame->getYLabelFont());
  }
  return true;
}

bool TFigReader::rec100XGP() { return axisGroups(true); }
bool TFigReader::rec100YGP() { return axisGroups(false); }

// The axis line takes the pen and colour in force when its length is read, so those records must
// precede this one.
bool TFigReader::axisLength(bool xAxis) {
  TGFrame* frame = fig.getFrame();
  const double length = in->readReal();
  if (xAxis) {
    frame->setXLength(length);
    frame->setXLineWidth(currentPenWidth);
    frame->setXLineColor(currentColor);
    frame->setXLineStyle(currentPenStyle);
  } else {
    frame->setYLength(length);
    frame->setYLineWidth(currentPenWidth);
    frame->setYLineColor(currentColor);
    frame->setYLineStyle(currentPenStyle);
  }
  return true;
}

bool TFigReader::rec100XLG() { return axisLength(true); }
bool TFigReader::rec100YLG() { return axisLength(false); }

bool TFigReader::axisFormat(bool xAxis) {
  const QString text = readTrimmedText();
  if (xAxis) fig.getFrame()->setXFormat(text);
  else fig.getFrame()->setYFormat(text);
  return true;
}

bool TFigReader::rec001XFM() { return axisFormat(true); }
bool TFigReader::rec001YFM() { return axisFormat(false); }

// The grid is drawn with the current colour and pen, in the same way as the axis line.
bool TFigReader::axisGrid(bool xAxis) {
  TGFrame* frame = fig.getFrame();
  const int shown = in->readInt();
  const double step = in->readReal();
  if (xAxis) {
    frame->setXShowGrid(shown != 0);
    frame->setXGrid(step);
    frame->setXGridColor(currentColor);
    frame->setXGridWidth(currentPenWidth);
    frame->setXGridStyle(currentPenStyle);
  } else {
    frame->setYShowGrid(shown != 0);
    frame->setYGrid(step);
    frame->setYGridColor(currentColor);
    frame->setYGridWidth(currentPenWidth);
    frame->setYGridStyle(currentPenStyle);
  }
  return true;
}

bool TFigReader::rec110XGD() { return axisGrid(true); }
bool TFigReader::rec110YGD() { return axisGrid(false); }

bool TFigReader::rec100ZLG() {
  fig.getFrame()->setZLength(in->readReal());
  return true;
}

bool TFigReader::rec001ZFM() {
  fig.getFrame()->setZFormat(readTrimmedText());
  return true;
}

bool TFigReader::rec020MMS() {
  const double x = in->readReal();
  const double y = in->readReal();
  fig.getFrame()->setXLength(x);
  fig.getFrame()->setYLength(y);
  return true;
}

// Only a value above zero has an effect: it selects frame type 3. Other values leave the type as
// it is, so the three codes sharing this handler cannot undo each other.
bool TFigReader::rec010AAB() {
  if (in->readReal() > 0) fig.getFrame()->setFrameType(3);
  return true;
}

bool TFigReader::rec040LIM() {
  double v[4];
  // All values are read before any is set, so a malformed record leaves the old limits whole. The
  // order is minimum and maximum of X, then of Y.
  for (double& x : v) x = in->readReal();
  TGFrame* frame = fig.getFrame();
  frame->setXMin(v[0]);
  frame->setXMax(v[1]);
  frame->setYMin(v[2]);
  frame->setYMax(v[3]);
  return true;
}

bool TFigReader::rec060LIM() {
  double v[6];
  for (double& x : v) x = in->readReal();
  fig.getFrame()->setLimits(v[0], v[1], v[2], v[3], v[4], v[5]);
  return true;
}

// A nonzero flag makes the text a picture file, and zero makes it the logo's own text. If the
// picture cannot be loaded, the built-in text logo takes its place.
bool TFigReader::rec101LGO() {
  const int flag = in->readInt();
  const QString text = readTrimmedText();
  TGFrame* frame = fig.getFrame();
  if (flag != 0) {
    const QString file = resolvedFile(text);
    // A file there that is no readable picture is warned about and then taken as missing.
    if (!file.isEmpty() && readPicture(file).status == TPictureRead::Loaded) {
      frame->setLogoFile(file);
      frame->setLogo(QStringLiteral("User Bitmap"));
    } else {
      // This changes the shared frame font itself, not a copy. Frame records that follow start
      // from these values until other records replace them.
      frameFont.setColor(clBlack);
      frameFont.setName(QStringLiteral("Arial"));
      frameFont.setSize(22);
      frameFont.setStyles(fsBold | fsItalic);
      takeFrameFont(*frame->getLogoFont());
      frame->setLogo(QStringLiteral("Kalvio"));
    }
  } else {
    takeFrameFont(*frame->getLogoFont());
    frame->setLogo(text);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Ternary and reciprocal frame records

bool TFigReader::rec100TFM() {
  ternFrame().setPercent(in->readInt() == 1);
  return true;
}

bool TFigReader::rec100FST() {
  const bool stored = in->readInt() != 0;
  // The record does not say which frame it means, so both get the flag and both are created. The
  // loop later passes on only a marked one and uses the flag to decide whether it is shown.
  ternFrame().setFrameStored(stored);
  recipFrame().setFrameStored(stored);
  return true;
}

// The marks record of a triangle or a square: where ticks point and how numbers are counted.
template <class Frame>
bool TFigReader::readMarks(Frame& frame, int frameType) {
  // Both fields count as set when they are zero: 0 puts the marks inside and 0 makes the reference
  // absolute.
  const int marks = in->readInt();
  const int reference = in->readInt();
  frame.setMarksInside(marks == 0);
  frame.setReferenceAbsolute(reference == 0);
  fig.getFrame()->setFrameType(frameType);
  hideFrameSides();
  return true;
}

// One component of a triangle, or one axis of a square: ticks, numbers, grid and the limits.
template <class Frame>
void TFigReader::readAxis(Frame& frame, int i) {
  // Reads five integers and then five reals (minimum, maximum, tick step, number step, grid step),
  // and changes the frame only when all ten are there. It is a template because both frame classes
  // offer the same setters. The show flags must be exactly 1 to switch something on.
  const int showInc = in->readInt();
  const int showLabel = in->readInt();
  const int showGrid = in->readInt();
  const int gridStyle = in->readInt();
  const int gridColor = in->readInt();
  double v[5];
  for (double& x : v) x = in->readReal();
  frame.setShowInc(i, showInc == 1);
  frame.setShowLabel(i, showLabel == 1);
  frame.setShowGrid(i, showGrid == 1);
  // A style outside 0 to 4 is ignored and the frame keeps the one it has.
  if (gridStyle >= 0 && gridStyle <= 4) frame.setGridStyle(i, gridStyle);
  // The grid colour becomes the running colour too, so lines and labels read after this record
  // take it unless a colour record follows.
  currentColor = colorFromIndex(gridColor);
  frame.setGridColor(i, currentColor);
  frame.setMin(i, v[0]);
  frame.setMax(i, v[1]);
  frame.setInc(i, v[2]);
  frame.setLabel(i, v[3]);
  frame.setGrid(i, v[4]);
  // Name and size are taken from the current font, while colour and styles remain those already in
  // frameFont.
  frameFont.setName(currentFontName);
  frameFont.setSize(currentFontSize);
  takeFrameFont(*frame.getLabelFont(i));
}

bool TFigReader::rec200TRP() { return readMarks(ternFrame(), 3); }

bool TFigReader::ternAxis(int c) {
  readAxis(ternFrame(), c);
  // Set after the axis has been read, so a malformed record does not mark the triangle by itself.
  // recipAxis does the same for the square.
  ternaryMark = true;
  return true;
}

bool TFigReader::rec550TFA() { return ternAxis(1); }
bool TFigReader::rec550TFB() { return ternAxis(2); }
bool TFigReader::rec550TFC() { return ternAxis(3); }

bool TFigReader::ternTitle(int c) {
  const int show = in->readInt();
  const QString text = readTrimmedText();
  ternFrame().setShowTitle(c, show == 1);
  ternFrame().setTitle(c, text);
  takeFrameFont(*ternFrame().getTitleFont(c));
  ternaryMark = true;
  return true;
}

bool TFigReader::rec101TFA() { return ternTitle(1); }
bool TFigReader::rec101TFB() { return ternTitle(2); }
bool TFigReader::rec101TFC() { return ternTitle(3); }

bool TFigReader::rec200RCP() { return readMarks(recipFrame(), 4); }

bool TFigReader::recipAxis(int a) {
  readAxis(recipFrame(), a);
  reciprocalMark = true;
  return true;
}

bool TFigReader::rec550RCX() { return recipAxis(1); }
bool TFigReader::rec550RCY() { return recipAxis(2); }

// ---------------------------------------------------------------------------------------------
// Legend records

bool TFigReader::rec401LGT() {
  const int showTitle = in->readInt();
  const int showBorder = in->readInt();
  const int placement = in->readInt();
  const int option = in->readInt();
  const QString title = readTrimmedText();
  // The scratch label is set up here and not by prepareLabel, since the legend's title is not
  // stored as a figure item of its own.
  label.reset();
  label.setStored(false);
  label.setXY(0, 0);
  label.setAngle(0);
  label.setOldSize(1);
  label.setFontName(currentFontName);
  label.setFontSize(currentFontSize);
  label.setStyles(currentStyles);
  label.setAlignment(currentAlignment);
  label.setColor(currentColor);
  label.setText(title);
  TGLegend* legend = fig.getLegend();
  legend->setTitleLabel(&label);
  legend->setShowTitle(showTitle != 0);
  legend->setShowBorder(showBorder != 0);
  // An option above 1 resets both values: placement 2 with option 3 becomes 0 and 0, while
  // placement 2 with option 1 is kept as read.
  if (option > 1) {
    legend->setPlacement(0);
    legend->setPlacementOption(0);
  } else {
    legend->setPlacement(placement);
    legend->setPlacementOption(option);
  }
  return true;
}

bool TFigReader::rec401LGI() {
  const int kind = in->readInt();
  const int r = in->readInt();
  const int g = in->readInt();
  const int b = in->readInt();
  const QString text = readTrimmedText();
  symbol.reset();
  symbol.setStored(false);
  symbol.setVisible(true);
  symbol.setKind(kind);
  // The symbol has a colour of its own in the record, red first, whereas the text beside it takes
  // the running colour.
  symbol.setColor(colorOf(r, g, b));
  label.reset();
  label.setStored(false);
  label.setFontName(currentFontName);
  label.setFontSize(currentFontSize);
  label.setStyles(currentStyles);
  // Legend entries are left-aligned whatever alignment is current.
  label.setAlignment(0);
  label.setAngle(0);
  label.setColor(currentColor);
  label.setText(text);
  fig.getLegend()->addItemFrom(&symbol, &label);
  return true;
}

bool TFigReader::rec101LEG() {
  const int kind = in->readInt();
  const QString text = readTrimmedText();
  // The record carries only the kind and the text, so the two arguments between them are fixed.
  fig.getLegend()->addItem(kind, 15, rgbToColor(1, 0, 0), text);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Line and point records

bool TFigReader::lineHeader(bool withColor, bool withLocked, bool lockedDefault) {
  const int index = in->readInt();
  const int kind = in->readInt();
  int r = 0, g = 0, b = 0;
  if (withColor) {
    r = in->readInt();
    g = in->readInt();
    b = in->readInt();
  }
  const int shown = in->readInt();
  const int locked = withLocked ? in->readInt() : (lockedDefault ? 1 : 0);
  const QString name = readTrimmedText();
  // The previous line must go to the figure before its name and index are overwritten below. It
  // also leaves an empty line in place, which receives the symbol settings of this header.
  completePendingLine();
  if (!line->getSymbol()->setKind(kind)) line->setSymbolKind(1);
  if (withColor) line->setSymbolColor(colorOf(r, g, b));
  line->setSymbolVisible(shown != 0);
  line->setLocked(locked != 0);
  currentLineName = name;
  currentLineIndex = index;
  return true;
}

bool TFigReader::rec701LIN() { return lineHeader(true, true, false); }
bool TFigReader::rec401LIN() { return lineHeader(false, true, false); }
bool TFigReader::rec301LIN() { return lineHeader(false, false, true); }

bool TFigReader::rec101LIN() {
  const int index = in->readInt();
  const QString name = readTrimmedText();
  // As in lineHeader, the line before is closed first. This shorter header has no symbol fields,
  // so the symbol is hidden and the line locked.
  completePendingLine();
  line->setSymbolVisible(false);
  line->setLocked(true);
  currentLineName = name;
  currentLineIndex = index;
  return true;
}

bool TFigReader::rec040LIN() {
  // Both X values come before both Y values, so "0 10 5 5" runs from (0, 5) to (10, 5). In 140EXP
  // the fields go point by point instead.
  const double x1 = in->readReal();
  const double x2 = in->readReal();
  const double y1 = in->readReal();
  const double y2 = in->readReal();
  completePendingLine();
  startNewLine();
  addLinePoint(x1, y1);
  // The line stays pending, so points with code -1 that follow extend it.
  addLinePoint(x2, y2);
  return true;
}

// The code decides what the point is: 0 begins a new line, -1 continues the pending one, and 1 or
// more places a symbol of that kind. Other negative codes do nothing. A symbol between two line
// points does not break the line.
bool TFigReader::rec120EXP() {
  const int code = in->readInt();
  const double x = in->readReal();
  const double y = in->readReal();
  if (code == 0) {
    completePendingLine();
    startNewLine();
    addLinePoint(x, y);
  } else if (code == -1) {
    addLinePoint(x, y);
  } else if (code >= 1) {
    point.reset();
    point.setXY(x, y);
    addSymbol(code, 10, point);
  }
  return true;
}

// Uses the codes of 120EXP, with three components in place of X and Y.
bool TFigReader::rec130EXP() {
  const int code = in->readInt();
  const double a = in->readReal();
  const double b = in->readReal();
  const double c = in->readReal();
  if (code == 0) {
    completePendingLine();
    startNewLine();
    addTernaryLinePoint(a, b, c);
  } else if (code == -1) {
    addTernaryLinePoint(a, b, c);
  } else if (code >= 1) {
    point.reset();
    placeTernary(point, a, b, c);
    addSymbol(code, 10, point);
  }
  return true;
}

bool TFigReader::rec140EXP() {
  const int code = in->readInt();
  const double x1 = in->readReal();
  const double y1 = in->readReal();
  const double x2 = in->readReal();
  const double y2 = in->readReal();
  // Each record carries two points. Code 0 begins a line with both, and -1 adds both to the
  // pending line, so a run of these records gives one continuous line.
  if (code == 0 || code == -1) {
    if (code == 0) {
      completePendingLine();
      startNewLine();
    }
    addLinePoint(x1, y1);
    addLinePoint(x2, y2);
  } else if (code >= 1) {
    point.reset();
    point.setXY(x1, y1);
    addSymbol(code, 10, point);
    point.setXY(x2, y2);
    addSymbol(code, 10, point);
  }
  return true;
}

// Adds one point to lines already in the figure, found by up to three indices; zero and negative
// ones are passed over. The lines that 231PHA adds without points can be filled in this way.
bool TFigReader::rec320IPS() {
  int index[3];
  for (int& i : index) i = in->readInt();
  const double x = in->readReal();
  const double y = in->readReal();
  point.reset();
  point.setXY(x, y);
  point.setStored(true);
  for (int i : index)
    if (i > 0) fig.addPointToLines(i, &point);
  if (index[0] > 0) fig.addPointToLines(index[0], &point);
  return true;
}

bool TFigReader::rec231PHA() {
  const int index = in->readInt();
  // This integer and the third real below are not used, but must be read to reach the fields after
  // them.
  in->readInt();
  const double x = in->readReal();
  const double y = in->readReal();
  in->readReal();
  const QString text = readTrimmedText();
  // The pending line is closed first, so that it comes before this record's label and line in the
  // figure.
  completePendingLine();
  prepareLabel();
  label.setXY(x, y);
  label.setFontSize(currentFontSize);
  label.setAngle(0);
  label.setText(text);
  addLabel();
  // A separate line is built because completePendingLine would not hand over one without points.
  // It carries the label's text as its name and the index by which 320IPS can address it.
  auto phaseLine = std::make_unique<TGLine>();
  phaseLine->setColor(currentColor);
  phaseLine->setStored(true);
  phaseLine->setPenMode(currentPenMode);
  phaseLine->setWidth(currentPenWidth);
  phaseLine->setPenStyle(currentPenStyle);
  phaseLine->setName(text);
  phaseLine->setIndex(index);
  fig.adoptItem(std::move(phaseLine));
  return true;
}

// ---------------------------------------------------------------------------------------------
// Symbol records

bool TFigReader::rec220EXP() {
  const int kind = in->readInt();
  // A kind below 1 places nothing. Returning true lets the loop skip the unread fields without
  // counting the line as unrelated.
  if (kind < 1) return true;
  const int size = in->readInt();
  const double x = in->readReal();
  const double y = in->readReal();
  point.reset();
  point.setXY(x, y);
  addSymbol(kind, size, point);
  return true;
}

bool TFigReader::rec230EXP() {
  const int kind = in->readInt();
  if (kind < 1) return true;
  const int size = in->readInt();
  const double a = in->readReal();
  const double b = in->readReal();
  const double c = in->readReal();
  point.reset();
  placeTernary(point, a, b, c);
  addSymbol(kind, size, point);
  return true;
}

// form 0: symmetric extents (950EXP), 1: four extents (970EXP), 2: four corners (990EXP).
bool TFigReader::errorBarSymbol(int form) {
  const int kind = in->readInt();
  if (kind < 1) return true;
  int v[9];
  for (int& i : v) i = in->readInt();
  const int size = v[0], type = v[1], enteredAs = v[2], xAs = v[3], yAs = v[4];
  const int r = v[5], g = v[6], b = v[7], shown = v[8];
  const double x = in->readReal();
  const double y = in->readReal();
  const double thickness = in->readReal();
  // The forms hold 2, 4 or 8 extents, and the array has room for the longest.
  const int extents = form == 0 ? 2 : form == 1 ? 4 : 8;
  double e[8] = {};
  for (int i = 0; i < extents; ++i) e[i] = in->readReal();

  errorBars.reset();
  errorBars.setType(type);
  errorBars.setEnteredAs(enteredAs);
  errorBars.setXValueAs(xAs);
  errorBars.setYValueAs(yAs);
  errorBars.setPenColor(colorOf(r, g, b));
  errorBars.setVisible(shown == 1);
  errorBars.setThickness(thickness);
  if (form == 0) {
    errorBars.setSymmetric(e[0], e[1]);
  } else if (form == 1) {
    errorBars.setAsymmetric(e[0], e[1], e[2], e[3]);
  } else {
    for (int c = 1; c <= 4; ++c) {
      // The corners come as X and Y pairs: corner 1 uses e[0] and e[1], corner 3 uses e[4] and
      // e[5].
      errorBars.setCornerX(c, e[2 * (c - 1)]);
      errorBars.setCornerY(c, e[2 * (c - 1) + 1]);
    }
  }
  // The symbol is built here and not by addSymbol, because the error bars have to be attached
  // before it goes to the figure. The bars use the record's colour, the symbol the running one.
  symbol.reset();
  if (!symbol.setKind(kind)) symbol.setKind(1);
  symbol.setSize(size);
  symbol.setXY(x, y);
  symbol.setColor(currentColor);
  symbol.setStored(true);
  symbol.setErrorBars(&errorBars);
  fig.addItem(&symbol);
  return true;
}

bool TFigReader::rec950EXP() { return errorBarSymbol(0); }
bool TFigReader::rec970EXP() { return errorBarSymbol(1); }
bool TFigReader::rec990EXP() { return errorBarSymbol(2); }

// ---------------------------------------------------------------------------------------------
// Label records

// The end of a plain label record: size, angle and text on the placed scratch label, then the copy.
bool TFigReader::finishLabel(int fontSize, double angle, const QString& text) {
  label.setFontSize(fontSize);
  label.setAngle(angle);
  label.setText(text);
  addLabel();
  return true;
}

bool TFigReader::rec051LAB() {
  const double a = in->readReal();
  const double b = in->readReal();
  const double c = in->readReal();
  const double factor = in->readReal();
  const double angle = in->readReal();
  const QString text = readTrimmedText();
  prepareLabel();
  placeTernary(label, a, b, c);
  // The record gives a factor on the current font size. Halves go to the even number: 10 * 1.25 =
  // 12.5 gives 12, and 14 * 1.25 = 17.5 gives 18.
  return finishLabel(roundHalfEven(currentFontSize * factor), angle, text);
}

bool TFigReader::rec041LAB() {
  const double x = in->readReal();
  const double y = in->readReal();
  const double factor = in->readReal();
  const double angle = in->readReal();
  const QString text = readTrimmedText();
  prepareLabel();
  label.setXY(x, y);
  return finishLabel(roundHalfEven(currentFontSize * factor), angle, text);
}

bool TFigReader::rec031LAB() {
  const double x = in->readReal();
  const double y = in->readReal();
  const double factor = in->readReal();
  const QString text = readTrimmedText();
  prepareLabel();
  label.setXY(x, y);
  return finishLabel(roundHalfEven(currentFontSize * factor), 0, text);
}

bool TFigReader::rec021LAB() {
  const double x = in->readReal();
  const double y = in->readReal();
  const QString text = readTrimmedText();
  prepareLabel();
  label.setXY(x, y);
  // With neither factor nor angle in the record, the current size is used as it is and the text
  // lies level.
  return finishLabel(currentFontSize, 0, text);
}

bool TFigReader::rec231LAB() {
  const int colorIndex = in->readInt();
  const int size = in->readInt();
  const double angle = in->readReal();
  const double x = in->readReal();
  const double y = in->readReal();
  const QString text = readTrimmedText();
  prepareLabel();
  label.setColor(colorFromIndex(colorIndex));
  label.setXY(x, y);
  // Sizes below 8 are raised to 8. Colour and size come from the record and apply to this label
  // only, while font name, styles and alignment are the running ones.
  return finishLabel(std::max(size, 8), angle, text);
}

// Reads a label made of pieces, each with its own styles, level, font and text but with one size
// and colour for all. A failure partway adds nothing to the figure and leaves the running state as
// it was, since both change only at the end.
bool TFigReader::recBIGLAB() {
  const int ternaryFlag = in->readInt();
  prepareLabel();
  if (ternaryFlag != 0) {
    const double a = in->readReal();
    const double b = in->readReal();
    const double c = in->readReal();
    placeTernary(label, a, b, c);
  } else {
    const double x = in->readReal();
    const double y = in->readReal();
    label.setXY(x, y);
  }
  label.setAngle(in->readReal());
  const int size = in->readInt();
  const int r = in->readInt();
  const int g = in->readInt();
  const int b = in->readInt();
  const TColor color = colorOf(r, g, b);
  const int count = in->readInt();
  label.setFontSize(size);
  label.setColor(color);
  // With a count of zero or less no piece is read, and the current styles stay as they are.
  int lastStyles = currentStyles;
  for (int i = 0; i < count; ++i) {
    int bits = 0;
    if (in->readInt() != 0) bits |= fsBold;
    if (in->readInt() != 0) bits |= fsItalic;
    if (in->readInt() != 0) bits |= fsUnderline;
    if (in->readInt() != 0) bits |= fsStrikeout;
    const int level = in->readInt();
    const int length = in->readInt();
    // The font name fills a fixed field of 20 characters, padding included, so it is trimmed. The
    // text after it is taken by its stated length and not trimmed, so blanks between pieces
    // survive; a negative length counts as zero.
    const QString fontName = trimmedField(in->readChars(20));
    const QString text = in->readChars(std::max(0, length));
    // Pieces are numbered from 1, so one past the present count appends a new piece.
    const int position = label.getPieceCount() + 1;
    label.setPieceText(position, text);
    label.setPieceStyles(position, bits);
    label.setPieceFontName(position, fontName);
    label.setPieceLevel(position, level);
    label.setPieceFontSize(position, size);
    label.setPieceColor(position, color);
    lastStyles = bits;
  }
  // The label's colour and the styles of its last piece become the running ones for the records
  // that follow.
  currentColor = color;
  currentStyles = lastStyles;
  addLabel();
  return true;
}

// ---------------------------------------------------------------------------------------------
// Bitmap records

void TFigReader::bitmapRecord(bool ternaryPosition) {
  const int transparent = in->readInt();
  in->readInt();  // the automatic-colour field: the colour read is fixed from now on
  const int b = in->readInt();
  const int g = in->readInt();
  const int r = in->readInt();
  const double scale = in->readReal();
  // Two numbers are read for X and Y or three for ternary components, and only those read are used
  // below.
  double pos[3];
  for (int i = 0; i < (ternaryPosition ? 3 : 2); ++i) pos[i] = in->readReal();
  const QString name = readTrimmedText();
  bitmap.reset();
  // The scratch bitmap is reset first, so that nothing of the previous picture is left, and the
  // picture is loaded before the other settings. The item is added even if the picture is missing.
  loadBitmap(resolvedFile(name));
  bitmap.setTransparent(transparent == 1);
  bitmap.setTransparentColor(colorOf(r, g, b));
  bitmap.setScale(scale);
  if (ternaryPosition) placeTernary(bitmap, pos[0], pos[1], pos[2]);
  else bitmap.setXY(pos[0], pos[1]);
  fig.addItem(&bitmap);
}

bool TFigReader::rec531BMP() {
  bitmapRecord(false);
  return true;
}

bool TFigReader::rec541BMP() {
  bitmapRecord(true);
  return true;
}
