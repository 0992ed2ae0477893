#include "document/plo/PloReader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <cfloat>
#include <cmath>
#include <utility>

#include "document/fig/FigInput.h"
#include "objects/GLabel.h"
#include "objects/GLegend.h"
#include "objects/color.h"
#include "platform/FileChecks.h"
#include "platform/Messages.h"
#include "platform/Progress.h"

namespace {
constexpr TColor kNavy = 0x800000;

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The limits of an axis that follows its data, lo..hi being the smallest and largest value.
// Without data the axis keeps the reset frame's 0..1; a single value v gets v -+ |v|/10, or
// v -+ 1 where that is no range (v = 0).
std::pair<double, double> dataLimits(double lo, double hi, bool anyData) {
  if (!anyData) return {0, 1};
  if (lo < hi) return {lo, hi};
  const double v = lo;
  const double a = std::max(v - std::fabs(v) / 10, -DBL_MAX);
  const double b = std::min(v + std::fabs(v) / 10, DBL_MAX);
  if (a < b) return {a, b};
  return {v - 1, v + 1};
}

// A tenth of an axis' range, whichever way its limits run. A range beyond the largest number
// is taken in tenths first.
double tenthOf(double min, double max) {
  const double r = std::fabs(max - min) / 10;
  return std::isfinite(r) ? r : std::fabs(max / 10 - min / 10);
}

void setSteps(TGFrame& frame, int axis) {
  if (axis == 0) {
    frame.setXLabel(tenthOf(frame.getXMin(), frame.getXMax()));
    frame.setXInc(frame.getXLabel() / 10);
  } else {
    frame.setYLabel(tenthOf(frame.getYMin(), frame.getYMax()));
    frame.setYInc(frame.getYLabel() / 10);
  }
}

void limitsOf(const TGFrame& frame, double out[4]) {
  out[0] = frame.getXMin();
  out[1] = frame.getXMax();
  out[2] = frame.getYMin();
  out[3] = frame.getYMax();
}

// Limit i of xMin, xMax, yMin, yMax.
void setLimit(TGFrame& frame, int i, double v) {
  switch (i) {
    case 0: frame.setXMin(v); break;
    case 1: frame.setXMax(v); break;
    case 2: frame.setYMin(v); break;
    default: frame.setYMax(v); break;
  }
}

void setAxisLimits(TGFrame& frame, int axis, double min, double max) {
  setLimit(frame, 2 * axis, min);
  setLimit(frame, 2 * axis + 1, max);
}
}  // namespace

TPloReader::TPloReader(TGFigure& figure, bool superimposeMode) : fig(figure), superimpose(superimposeMode) {}

// ---------------------------------------------------------------------------------------------
// The procedure

void TPloReader::start(const QString& fileName) {
  m_fileName = fileName;
  fig.writeDebug(QStringLiteral("TGFigure.readFromPloFile(") + (superimpose ? QLatin1Char('1') : QLatin1Char('0')) +
                 QLatin1Char(',') + fileName + QLatin1Char(')'));
  TGLegend* legend = fig.getLegend();
  legend->reset();
  legend->setPlacement(4);
  if (!superimpose) fig.startReadingFile(fileName);
  line = std::make_unique<TGLine>();
  line->setColor(clBlack);
  curveCounter = 0;
  fig.setReadError(QString());
}

void TPloReader::readFile(const QString& fileName) {
  start(fileName);
  // Opening a device or a pipe can wait for ever, and a folder holds no lines.
  QString refusal = nonRegularFileRefusal(fileName);
  QFile file(fileName);
  if (refusal.isEmpty() && !file.open(QIODevice::ReadOnly))
    refusal = QStringLiteral("Cannot open file \"%1\": %2").arg(fileName, file.errorString());
  if (!refusal.isEmpty()) {
    failBeforeCurves(refusal);
    return;
  }
  readFrom(file);
}

void TPloReader::readData(const QByteArray& data, const QString& fileName) {
  QByteArray bytes = data;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  readDevice(buffer, fileName);
}

void TPloReader::readDevice(QIODevice& device, const QString& fileName) {
  start(fileName);
  readFrom(device);
}

void TPloReader::readFrom(QIODevice& device) {
  // The share of the file's bytes consumed; a device whose size is unknown reports 0 % and 100 %.
  TProgressMeter meter(QStringLiteral("Reading ") + m_fileName, device.isSequential() ? 0 : device.size());
  TPloInput input(device);
  input.setMeter(&meter);
  in = &input;
  try {
    readAll();
  } catch (const TPloCancelled&) {
    // Nothing of a cancelled reading is kept by the callers: no box, and the rest is not read.
    fig.setReadError(QString::fromLatin1(kReadingCancelled));
  }
  in = nullptr;
}

void TPloReader::readAll() {
  try {
    QByteArrayView first;
    qsizetype pos = 0;
    leadingInteger(first, pos);  // line 1: read and not used
    readLimitsLine();
    readTitlesLine();
    readTitleBlocks();
  } catch (const THeaderFailure& failure) {
    failBeforeCurves(failure.text);
    finishTernary();
    return;
  } catch (const TPloReadError& e) {
    failBeforeCurves(errorText(e));
    finishTernary();
    return;
  }
  readCurves();
  finishLimits();
  finishTernary();
}

void TPloReader::failBeforeCurves(const QString& text) {
  showError(text);
  noteFailure();
}

void TPloReader::noteFailure() {
  fig.setReadError(QStringLiteral("Error at line #") + QString::number(curveCounter) + QStringLiteral(" in ") +
                   m_fileName);
}

void TPloReader::reportCurveError(const QString& text, TMsgKind kind) {
  fig.writeDebugColored(clRed, text);
  messageBoxes().show(kind, text, TMsgButtons::OK);
  // A figure that lost the rest of its file is not a figure read: the command line says so.
  noteFailure();
}

int TPloReader::leadingInteger(QByteArrayView& text, qsizetype& pos) {
  pos = 0;
  if (!in->readLine(text)) throw THeaderFailure{QString::fromLatin1(kInvalidNumericInput)};
  const auto v = ploInt(ploNextToken(text, pos));
  if (!v) throw THeaderFailure{QString::fromLatin1(kInvalidNumericInput)};
  return *v;
}

bool TPloReader::nextFilledLine(QByteArrayView& text) {
  while (in->readLine(text))
    if (!ploTrimmed(text).isEmpty()) return true;
  return false;
}

void TPloReader::keepHeader(QByteArrayView text) {
  pendingHeader = text.toByteArray();
  headerPending = true;
}

// ---------------------------------------------------------------------------------------------
// Header, titles and title blocks

void TPloReader::readLimitsLine() {
  QByteArrayView text;
  qsizetype pos = 0;
  ternary = leadingInteger(text, pos) == 3;
  if (ternary) ternFrame = std::make_unique<TGTernFrame>();

  TGFrame& frame = *fig.getFrame();
  limitsOf(frame, previousLimits);
  double v[4] = {};
  int count = 0;
  // Only line 2 holds limits: what follows them on the line is not read, and a line that ends
  // before the fourth leaves the limits not read (those before stay set).
  for (; count < 4; ++count) {
    const auto r = ploReal(ploNextToken(text, pos));
    if (!r) break;
    v[count] = *r;
    setLimit(frame, count, *r);
  }
  // Two equal limits ("0 0") are no range: that axis is left to the data, or, superimposing,
  // keeps the open figure's limits.
  double now[4];
  limitsOf(frame, now);
  for (int axis = 0; axis < 2; ++axis) {
    limitsRead[axis] = count == 4 && v[2 * axis] != v[2 * axis + 1];
    if (superimpose && now[2 * axis] == now[2 * axis + 1])
      setAxisLimits(frame, axis, previousLimits[2 * axis], previousLimits[2 * axis + 1]);
  }
}

void TPloReader::readTitlesLine() {
  QByteArrayView text;
  if (!in->readLine(text)) text = {};
  // Each title: leading quotes go, and the text up to the next quote is the title.
  QString titles[3];
  const int count = ternary ? 3 : 2;
  QByteArrayView rest = text;
  for (int i = 0; i < count; ++i) {
    rest = ploTrimmed(rest);
    qsizetype b = 0;
    while (b < rest.size() && rest[b] == '\'') ++b;
    rest = rest.sliced(b);
    const qsizetype q = rest.indexOf('\'');
    titles[i] = ploText(q < 0 ? rest : rest.first(q));
    rest = q < 0 ? QByteArrayView() : rest.sliced(q + 1);
  }
  if (!ternary) {
    fig.getFrame()->setXTitle(titles[0]);
    fig.getFrame()->setYTitle(titles[1]);
    return;
  }
  // The titles of C, A and B, and each corner's label when its title names a fraction.
  static const struct {
    int component;
    double x, y;
  } kCorners[] = {{3, 0.8815, 0.015}, {1, 0.5, 0.99}, {2, 0.1185, 0.015}};
  for (int i = 0; i < 3; ++i) {
    ternFrame->setTitle(kCorners[i].component, titles[i]);
    addComponentLabel(titles[i], kCorners[i].x, kCorners[i].y);
  }
  ternFrame->setStored(true);
  ternFrame->setVisible(true);
  for (int c = 1; c <= 3; ++c) ternFrame->setShowTitle(c, true);
}

void TPloReader::addComponentLabel(const QString& title, double x, double y) {
  static const QString kFraction = QStringLiteral("fraction ");
  const qsizetype at = title.indexOf(kFraction);
  if (at < 0) return;
  const QString text = ploTrimmedText(title.mid(at + kFraction.size()));
  // "Mole fraction " alone names nothing to show.
  if (text.isEmpty()) return;
  TGLabel label;
  label.setStored(true);
  label.setXY(x, y);
  label.setFontName(QStringLiteral("Arial"));
  label.setFontSize(20);
  label.setOldSize(1);
  label.setStyles(fsBold | fsItalic);
  label.setAlignment(1);
  label.setAngle(0);
  label.setColor(kNavy);
  label.setText(text);
  fig.addItem(&label);
}

void TPloReader::readTitleBlocks() {
  QByteArrayView text;
  while (nextFilledLine(text)) {
    const int n = ploInt(ploHeaderField(text, 1)).value_or(1);
    const QByteArrayView rest = text.size() > 4 ? ploTrimmed(text.sliced(4)) : QByteArrayView();
    if (rest.isEmpty() || rest.front() != '\'') {
      keepHeader(text);
      return;
    }
    fig.setTitle(ploUnquoted(rest));
    // The block's further lines: the subtitle, one line appended to it, the rest skipped. The
    // block ends early at the end of the file or at a line shaped like a curve header.
    for (int k = 1; k < n; ++k) {
      if (!in->readLine(text)) return;
      if (isPloCurveHeader(text)) {
        keepHeader(text);
        return;
      }
      if (k == 1) fig.setSubtitle(ploUnquoted(text));
      else if (k == 2) fig.setSubtitle(fig.getSubtitle() + QStringLiteral("; ") + ploUnquoted(text));
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Curves

void TPloReader::readCurves() {
  while (headerPending) {
    headerPending = false;
    const QByteArray header = std::move(pendingHeader);
    pendingHeader.clear();
    readCurve(header);
    if (headerPending) continue;
    try {
      QByteArrayView text;
      if (nextFilledLine(text)) keepHeader(text);
    } catch (const TPloReadError& e) {
      reportCurveError(QStringLiteral("Error reading file - ") + errorText(e), TMsgKind::Warning);
    }
  }
}

void TPloReader::readCurve(const QByteArray& header) {
  ++curveCounter;
  int field[7];
  for (int i = 0; i < 7; ++i) field[i] = ploInt(ploHeaderField(header, i + 1)).value_or(0);
  const QString name = header.size() > 28 ? ploUnquoted(QByteArrayView(header).sliced(28)) : QString();
  const int kind = field[3];
  const TColor color = colorFromIndex(field[4]);

  // A new line for every curve, its look set before its points come.
  line = std::make_unique<TGLine>();
  line->setColor(color);
  line->setName(name);
  line->setIndex(0);
  line->setSymbolKind(kind);
  line->setSymbolColor(color);
  line->setWidth(0.3);
  line->setSymbolVisible(true);
  line->setStored(true);
  try {
    readPloLine(line.get(), ternary);
  } catch (const TPloReadError& e) {
    // The points read so far stay in the curve.
    reportCurveError(QStringLiteral("TGFigure.readPloLine\r\n") + errorText(e), TMsgKind::Error);
  }
  TGLegend* legend = fig.getLegend();
  legend->addItem(kind, 10, color, name);
  legend->setVisible(true);
  addCurve();
}

void TPloReader::readPloLine(TGLine* target, bool ternaryPoints) {
  if (!target || !in) return;
  QByteArrayView text;
  while (in->readLine(text)) {
    const QByteArrayView t = ploTrimmed(text);
    if (t == QByteArrayView("endcurve")) return;
    if (t.isEmpty()) continue;
    if (isPloCurveHeader(text)) {
      keepHeader(text);
      return;
    }
    // Two values and an integer that is not used, at runs of blanks and tabs; what is not a
    // number counts as 0.
    qsizetype pos = 0;
    const double first = ploReal(ploNextToken(t, pos)).value_or(0);
    const double second = ploReal(ploNextToken(t, pos)).value_or(0);
    addCurvePoint(*target, first, second, ternaryPoints);
  }
}

void TPloReader::addCurvePoint(TGLine& target, double first, double second, bool ternaryPoint) {
  double x = first;
  double y = second;
  if (ternaryPoint) {
    const double a = second;
    const double b = 1 - first - second;
    const double c = first;
    x = fig.xyFromTernary(1, a, b, c);
    y = fig.xyFromTernary(2, a, b, c);
    target.appendTernaryVertex(a, b, c, x, y);
  } else {
    target.appendVertex(x, y);
  }
  if (x < extent[0]) extent[0] = x;
  if (x > extent[1]) extent[1] = x;
  if (y < extent[2]) extent[2] = y;
  if (y > extent[3]) extent[3] = y;
  hasPoints = true;
}

// The figure takes the line itself; the next curve gets a new one.
void TPloReader::addCurve() {
  fig.adoptItem(std::move(line));
  line = std::make_unique<TGLine>();
}

// ---------------------------------------------------------------------------------------------
// The end

void TPloReader::finishLimits() {
  TGFrame& frame = *fig.getFrame();
  if (superimpose) {
    // Limits that line 2 changed on the open figure take steps that fit them.
    double now[4];
    limitsOf(frame, now);
    for (int axis = 0; axis < 2; ++axis)
      if (now[2 * axis] != previousLimits[2 * axis] || now[2 * axis + 1] != previousLimits[2 * axis + 1])
        setSteps(frame, axis);
    return;
  }
  bool fromData = false;
  for (int axis = 0; axis < 2; ++axis) {
    if (limitsRead[axis]) continue;
    fromData = true;
    const auto [min, max] = dataLimits(extent[2 * axis], extent[2 * axis + 1], hasPoints);
    setAxisLimits(frame, axis, min, max);
  }
  if (fromData) {
    frame.setZMin(0);
    frame.setZMax(1);
  }
  setSteps(frame, 0);
  setSteps(frame, 1);
  frame.setLogo(QStringLiteral("Molvane"));
}

void TPloReader::finishTernary() {
  if (!ternary || !ternFrame) return;
  ternFrame->setVisible(!ternFrame->isFrameStored());
  fig.setTernFrame(ternFrame.get());
}
