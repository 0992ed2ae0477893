/*
 * Holds the settings of a plot frame (limits, steps, texts, fonts, line styles, logo) and draws
 * them on a canvas. drawIt draws the sides, titles and logo, then hands over to drawAxes for
 * grids, ticks and numbers when frameType is 2. tickColumn and tickRow turn axis values into
 * pixels and framePen turns millimetres into pen widths for both screen and print. checkTransform
 * tests whether the limits allow an axis transform and transformAxis carries it out; neither calls
 * the other.
 */
#include "frames/GFrame.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "objects/GLabel.h"
#include "objects/USwap.h"
#include "objects/color.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "platform/Numbers.h"
#include "platform/Screen.h"

namespace {

const QString kDefaultFormat = QStringLiteral("#.#####;;0");
const QString kDefaultLogo = QStringLiteral("Kalvio");
// A logo text equal to this one is not drawn as text: drawIt shows logoBitmap in its place.
const QString kUserBitmap = QStringLiteral("User Bitmap");

constexpr TColor kBlue = 16711680;
constexpr TColor kNavy = 8388608;
constexpr TColor kGrey = 8421504;

// The scratch label draws anywhere: the frame's texts sit outside the frame rectangle.
constexpr TRect kLabelClip{-32767, -32767, 32767, 32767};


// min + k * step carries rounding noise (7 * 0.1 is just above 0.7): a tick series keeps a
// value that lies within a billionth of a step beyond its end, a grid series drops one that
// lies within it below, so a fitting step ends on its last tick and draws no grid on a side.
bool inTickSeries(double v, double max, double step) { return v <= max + 1e-9 * step; }
// With limits 0 to 1 and step 0.1, k = 10 gives 1: a tick is drawn there but no grid line, since 1
// is not below 1 - 1e-10. The grid has the 9 lines from 0.1 to 0.9, the ticks run from 0 to 1.
bool inGridSeries(double v, double max, double step) { return v < max - 1e-9 * step; }

void setFont(TGFont& f, const char* name, int size, TColor color, int styles, int alignment) {
  f.reset();
  f.setName(QString::fromLatin1(name));
  f.setSize(size);
  f.setColor(color);
  f.setStyles(styles);
  f.setAlignment(alignment);
}

}  // namespace

// Looks at the start of the text only, and case matters. For "ln(X)" the prefix has length 3 and
// the character at 3 is X, so onX is true; any other character there, or none, selects Y.
TAxisTransform parseAxisTransform(const QString& t) {
  struct Prefix {
    const char* text;
    TAxisTransformKind kind;
  };
  static const Prefix prefixes[] = {{"1/", TAxisTransformKind::Inverse},
                                    {"ln(", TAxisTransformKind::Ln},
                                    {"log(", TAxisTransformKind::Log},
                                    {"exp(", TAxisTransformKind::Exp}};
  for (const Prefix& p : prefixes) {
    const QString prefix = QString::fromLatin1(p.text);
    if (!t.startsWith(prefix)) continue;
    const auto letterAt = prefix.size();
    return {p.kind, letterAt < t.size() && t[letterAt] == QLatin1Char('X')};
  }
  return {};
}

// Does no domain check: 1/0 gives an infinity and the logarithm of a negative number gives NaN.
// checkTransform finds such limits, and transformAxis replaces results that are not finite.
double applyAxisTransform(TAxisTransformKind kind, double v) {
  switch (kind) {
    case TAxisTransformKind::Inverse: return 1 / v;
    case TAxisTransformKind::Ln: return std::log(v);
    case TAxisTransformKind::Log: return std::log10(v);
    case TAxisTransformKind::Exp: return std::exp(v);
    case TAxisTransformKind::None: break;
  }
  return v;
}

TGFrame::TGFrame()
    : titleFont(std::make_unique<TGFont>()),
      subtitleFont(std::make_unique<TGFont>()),
      xTitleFont(std::make_unique<TGFont>()),
      yTitleFont(std::make_unique<TGFont>()),
      xLabelFont(std::make_unique<TGFont>()),
      yLabelFont(std::make_unique<TGFont>()),
      logoFont(std::make_unique<TGFont>()),
      logoBitmap(std::make_unique<TGBmp>()) {
  // The fonts and the bitmap must exist by now, since reset works on them through their pointers.
  reset();
}

TGFrame::~TGFrame() = default;

// isDefaultLogo repeats the logo font values set here (Arial, 20, black, bold italic), so a change
// to one needs the same change in the other.
void TGFrame::resetFonts() {
  setFont(*titleFont, "Arial", 20, kBlue, fsBold, 1);
  setFont(*subtitleFont, "Arial", 14, kBlue, fsBold | fsItalic, 1);
  setFont(*xTitleFont, "Times New Roman", 15, kNavy, fsBold, 1);
  setFont(*yTitleFont, "Times New Roman", 15, kNavy, fsBold, 1);
  setFont(*xLabelFont, "Arial", 12, clBlack, 0, 1);
  setFont(*yLabelFont, "Arial", 12, clBlack, 0, 1);
  setFont(*logoFont, "Arial", 20, clBlack, fsBold | fsItalic, 2);
}

void TGFrame::clearLogoBitmap() {
  // reset keeps the bitmap's debug window; it loses its owner, which is this frame.
  logoBitmap->reset();
  logoBitmap->setMother(this);
}

void TGFrame::reset() {
  TGRectangle::reset();
  xMin = 0; xMax = 1; xInc = 0.01; xLabel = 0.1; xGrid = 0.1;
  yMin = 0; yMax = 1; yInc = 0.01; yLabel = 0.1; yGrid = 0.1;
  zMin = 0; zMax = 0; zInc = 0.01; zLabel = 0.01;
  xLength = 217; yLength = 150;  // zLength survives a reset
  xLineWidth = 0.4; yLineWidth = 0.4; xGridWidth = 0.1; yGridWidth = 0.1;
  // Type 2 is the one for which drawIt draws axes and applyTemplate copies size, sides and grids.
  frameType = 2;
  labeling = true;
  isPossibleTern = false;
  xShowGrid = false; yShowGrid = false;
  title.clear(); subtitle.clear(); xTitle.clear(); yTitle.clear(); zTitle.clear();
  xFormat = kDefaultFormat; yFormat = kDefaultFormat; zFormat = kDefaultFormat;
  logo = kDefaultLogo;
  date.clear(); filename.clear();
  resetFonts();
  for (bool& s : showSide) s = true;
  showTitle = showSubtitle = showLogo = showDate = showFilename = true;
  clearLogoBitmap();
  xLineColor = clBlack; yLineColor = clBlack;
  xGridColor = clSilver; yGridColor = clSilver;
  xLineStyle = psSolid; yLineStyle = psSolid;
  xGridStyle = psDot; yGridStyle = psDot;
}

// A null source leaves the frame as it is. reset has to come before the copying, or it would wipe
// out the copied values; zLength, which reset keeps, is set explicitly below.
void TGFrame::assign(const TGFrame* s) {
  if (!s) return;
  reset();
  TGRectangle::assign(s);
  // This must precede setLogoBitmap below, which keeps the debug window it finds in this frame's
  // bitmap: set here, the source's window survives that call.
  setDebug(s->logoBitmap->getDebug());
  setLimits(s->xMin, s->xMax, s->yMin, s->yMax, s->zMin, s->zMax);
  setXInc(s->xInc); setXLabel(s->xLabel); setXGrid(s->xGrid);
  setYInc(s->yInc); setYLabel(s->yLabel); setYGrid(s->yGrid);
  setZInc(s->zInc); setZLabel(s->zLabel);
  setXLength(s->xLength); setYLength(s->yLength); setZLength(s->zLength);
  setZoom(s->zoom);
  setXLineWidth(s->xLineWidth); setYLineWidth(s->yLineWidth);
  setXGridWidth(s->xGridWidth); setYGridWidth(s->yGridWidth);
  setFrameType(s->frameType);
  setLabeling(s->labeling);
  setPossibleTernary(s->isPossibleTern);
  setXShowGrid(s->xShowGrid); setYShowGrid(s->yShowGrid);
  setTitle(s->title); setSubtitle(s->subtitle);
  setXTitle(s->xTitle); setYTitle(s->yTitle); setZTitle(s->zTitle);
  setXFormat(s->xFormat); setYFormat(s->yFormat); setZFormat(s->zFormat);
  setLogo(s->logo);
  setDate(s->date); setFilename(s->filename);
  setTitleFont(s->titleFont.get()); setSubtitleFont(s->subtitleFont.get());
  setXTitleFont(s->xTitleFont.get()); setYTitleFont(s->yTitleFont.get());
  setXLabelFont(s->xLabelFont.get()); setYLabelFont(s->yLabelFont.get());
  setLogoFont(s->logoFont.get());
  for (int i = 1; i <= 4; ++i) setShow(i, s->getShow(i));
  setShowTitle(s->showTitle); setShowSubtitle(s->showSubtitle); setShowLogo(s->showLogo);
  setShowDate(s->showDate); setShowFilename(s->showFilename);
  setLogoBitmap(s->logoBitmap.get());
  setXLineColor(s->xLineColor); setYLineColor(s->yLineColor);
  setXGridColor(s->xGridColor); setYGridColor(s->yGridColor);
  setXLineStyle(s->xLineStyle); setYLineStyle(s->yLineStyle);
  setXGridStyle(s->xGridStyle); setYGridStyle(s->yGridStyle);
}

bool TGFrame::sameSettings(const TGFrame& o) const {
  // The two lists are compared by position, so they must name the same fields in the same order; a
  // new numeric setting goes into both.
  const double mine[] = {xMin, xMax, xInc, xLabel, xGrid, yMin, yMax, yInc, yLabel, yGrid,
                         zMin, zMax, zInc, zLabel, xLength, yLength, zLength, zoom,
                         xLineWidth, yLineWidth, xGridWidth, yGridWidth};
  const double theirs[] = {o.xMin, o.xMax, o.xInc, o.xLabel, o.xGrid, o.yMin, o.yMax, o.yInc, o.yLabel, o.yGrid,
                           o.zMin, o.zMax, o.zInc, o.zLabel, o.xLength, o.yLength, o.zLength, o.zoom,
                           o.xLineWidth, o.yLineWidth, o.xGridWidth, o.yGridWidth};
  for (std::size_t i = 0; i < std::size(mine); ++i)
    if (!sameNumber(mine[i], theirs[i])) return false;
  if (frameType != o.frameType || labeling != o.labeling || isPossibleTern != o.isPossibleTern ||
      xShowGrid != o.xShowGrid || yShowGrid != o.yShowGrid)
    return false;
  if (title != o.title || subtitle != o.subtitle || xTitle != o.xTitle || yTitle != o.yTitle ||
      zTitle != o.zTitle || xFormat != o.xFormat || yFormat != o.yFormat || zFormat != o.zFormat ||
      logo != o.logo || date != o.date || filename != o.filename)
    return false;
  if (*titleFont != *o.titleFont || *subtitleFont != *o.subtitleFont || *xTitleFont != *o.xTitleFont ||
      *yTitleFont != *o.yTitleFont || *xLabelFont != *o.xLabelFont || *yLabelFont != *o.yLabelFont ||
      *logoFont != *o.logoFont)
    return false;
  for (int i = 0; i < 4; ++i)
    if (showSide[i] != o.showSide[i]) return false;
  if (showTitle != o.showTitle || showSubtitle != o.showSubtitle || showLogo != o.showLogo ||
      showDate != o.showDate || showFilename != o.showFilename)
    return false;
  if (xLineColor != o.xLineColor || yLineColor != o.yLineColor || xGridColor != o.xGridColor ||
      yGridColor != o.yGridColor || xLineStyle != o.xLineStyle || yLineStyle != o.yLineStyle ||
      xGridStyle != o.xGridStyle || yGridStyle != o.yGridStyle)
    return false;
  const TGBmp& a = *logoBitmap;
  const TGBmp& b = *o.logoBitmap;
  // Two pictures are compared by content. Otherwise at least one pointer is null, and they are
  // equal only when both are.
  return a.getFileName() == b.getFileName() && a.isVisible() == b.isVisible() && a.isStored() == b.isStored() &&
         (a.getBitmap() && b.getBitmap() ? a.getBitmap()->picture() == b.getBitmap()->picture()
                                         : a.getBitmap() == b.getBitmap());
}

// Takes over the look of t but leaves this frame's limits, titles, date, file name and logo bitmap
// alone. The tick steps xInc and xLabel stay too, while a frame of type 2 takes the template's
// grid steps. Null changes nothing.
void TGFrame::applyTemplate(const TGFrame* t) {
  if (!t) return;
  // A ternary or reciprocal frame keeps its size, its hidden sides and its grids.
  if (frameType == 2) {
    setXLength(t->xLength); setYLength(t->yLength); setZLength(t->zLength);
    for (int i = 1; i <= 4; ++i) setShow(i, t->getShow(i));
    setXGrid(t->xGrid); setYGrid(t->yGrid);
    setXGridWidth(t->xGridWidth); setYGridWidth(t->yGridWidth);
    setXGridColor(t->xGridColor); setYGridColor(t->yGridColor);
    setXGridStyle(t->xGridStyle); setYGridStyle(t->yGridStyle);
    setXShowGrid(t->xShowGrid); setYShowGrid(t->yShowGrid);
  }
  setXLineWidth(t->xLineWidth); setYLineWidth(t->yLineWidth);
  setLabeling(t->labeling);
  setXFormat(t->xFormat); setYFormat(t->yFormat); setZFormat(t->zFormat);
  setLogo(t->logo);
  setShowTitle(t->showTitle); setShowSubtitle(t->showSubtitle); setShowLogo(t->showLogo);
  setShowDate(t->showDate); setShowFilename(t->showFilename);
  setTitleFont(t->titleFont.get()); setSubtitleFont(t->subtitleFont.get());
  setXTitleFont(t->xTitleFont.get()); setYTitleFont(t->yTitleFont.get());
  setXLabelFont(t->xLabelFont.get()); setYLabelFont(t->yLabelFont.get());
  setLogoFont(t->logoFont.get());
  setXLineColor(t->xLineColor); setYLineColor(t->yLineColor);
  setXLineStyle(t->xLineStyle); setYLineStyle(t->yLineStyle);
}

// Trades X and Y values pairwise. Limits and steps move together so that a step still fits its
// range: X 0 to 100 with label step 10 and Y 0 to 1 with 0.1 change places as sets. The fonts are
// swapped as objects, so each pointer keeps pointing to the same one.
void TGFrame::swapAxes() {
  swapReals(xMin, yMin);
  swapReals(xMax, yMax);
  swapReals(xInc, yInc);
  swapReals(xLabel, yLabel);
  swapReals(xGrid, yGrid);
  swapBools(xShowGrid, yShowGrid);
  swapTexts(xTitle, yTitle);
  swapTexts(xFormat, yFormat);
  swapFonts(*xTitleFont, *yTitleFont);
  swapFonts(*xLabelFont, *yLabelFont);
  std::swap(xLineColor, yLineColor);
  std::swap(xGridColor, yGridColor);
  swapBytes(xLineStyle, yLineStyle);
  swapBytes(xGridStyle, yGridStyle);
}

void TGFrame::orderLimits() {
  if (xMin > xMax) std::swap(xMin, xMax);
  if (yMin > yMax) std::swap(yMin, yMax);
}

// Returns the text OK when both limits can be transformed, else a message on the first one that
// cannot, minimum before maximum. The frame is not changed, and kind None passes.
QString TGFrame::checkTransform(const QString& t) const {
  const TAxisTransform transform = parseAxisTransform(t);
  const bool onX = transform.onX;
  const QString axis = onX ? QStringLiteral("X") : QStringLiteral("Y");
  const double limits[2] = {onX ? xMin : yMin, onX ? xMax : yMax};
  const char* const names[2] = {"(min)", "(max)"};
  for (int i = 0; i < 2; ++i) {
    const double v = limits[i];
    const QString which = QStringLiteral("Frame ") + axis + QString::fromLatin1(names[i]);
    switch (transform.kind) {
      case TAxisTransformKind::Inverse:
        if (v == 0) return which + QStringLiteral(" is numerically equal to 0.");
        break;
      case TAxisTransformKind::Ln:
      case TAxisTransformKind::Log:
        // Written as a negation so that NaN, for which v > 0 is false, is refused too; the range
        // test for exp works the same way.
        if (!(v > 0)) return which + QStringLiteral(" is numerically equal or lower than 0.");
        break;
      case TAxisTransformKind::Exp:
        if (!(v > -228 && v < 228))
          return which + QStringLiteral(" is out of range for exp(") + axis + QStringLiteral(").");
        break;
      case TAxisTransformKind::None:
        break;
    }
  }
  return QStringLiteral("OK");
}

// Replaces the limits of one axis by their transformed values and derives new steps from the new
// extent. For "log(X)" with limits 1 and 100 the limits become 0 and 2, xInc 0.02, and xLabel and
// xGrid 0.2.
void TGFrame::transformAxis(const QString& t) {
  const TAxisTransform transform = parseAxisTransform(t);
  if (transform.kind == TAxisTransformKind::None) return;
  const bool onX = transform.onX;
  // A result that is not finite is the floating-point error of the computation. A limit of
  // exactly 0 takes the logarithm of 1e-70.
  const bool logarithm = transform.kind == TAxisTransformKind::Ln || transform.kind == TAxisTransformKind::Log;
  auto apply = [&](double v, double onFailure) {
    const double r = applyAxisTransform(transform.kind, logarithm && v == 0 ? 1e-70 : v);
    return std::isfinite(r) ? r : onFailure;
  };
  double& lo = onX ? xMin : yMin;
  double& hi = onX ? xMax : yMax;
  // A result that is not finite becomes 0 for the lower limit and 1 for the upper, so an axis that
  // fails at both ends runs from 0 to 1.
  lo = apply(lo, 0);
  hi = apply(hi, 1);
  // The inverse reverses the order: limits 2 and 4 give 0.5 and 0.25, swapped to 0.25 and 0.5, so
  // the steps derived from d do not turn negative.
  if (lo > hi) std::swap(lo, hi);
  const double d = hi - lo;
  if (onX) {
    // The grid step is read from xLabel, so setXLabel has to store the new step first.
    setXInc(d / 100); setXLabel(d / 10); setXGrid(xLabel);
  } else {
    setYInc(d / 100); setYLabel(d / 10); setYGrid(yLabel);
  }
}

// The frame's debug window is kept in the logo bitmap; assign and setLogoBitmap read it back from
// there.
void TGFrame::setDebug(TDebugSink* window) {
  if (logoBitmap) logoBitmap->setDebug(window);
}

QString TGFrame::getClassName() const { return QStringLiteral("TGFrame"); }

QString TGFrame::getDescription() const {
  return QStringLiteral("TGFrame TITLE : ") + title + QStringLiteral("; SUBTITLE : ") + subtitle;
}

void TGFrame::info(TInfoSink* w) const {
  if (!w) return;
  auto text = [w](const char* label, const QString& value) {
    infoWrite(w, dumpLine(QString::fromLatin1(label), value));
  };
  auto number = [&text](const char* label, double v) { text(label, generalFloat(v)); };
  auto flag = [&text](const char* label, bool v) { text(label, dumpBoolNumber(v)); };
  infoWriteColored(w, clWhite, QStringLiteral("TGFrame ") + pointerText(this));
  TGDraw::info(w);
  text("  Title", title);
  text("  Subtitle", subtitle);
  text("  Logo", logo);
  text("  Date", date);
  text("  Filename", filename);
  text("  X(Title)", xTitle);
  number("  X(Min)", xMin);
  number("  X(Max)", xMax);
  number("  X(Inc)", xInc);
  number("  X(Label)", xLabel);
  number("  X(Grid)", xGrid);
  number("  X(Length)", xLength);
  number("  X(Line width)", xLineWidth);
  number("  X(Grid width)", xGridWidth);
  flag("  X(show grid)", xShowGrid);
  text("  X(format)", xFormat);
  text("  X(line color)", colorText(xLineColor));
  text("  X(grid color)", colorText(xGridColor));
  text("  Y(Title)", yTitle);
  number("  Y(Min)", yMin);
  number("  Y(Max)", yMax);
  number("  Y(Inc)", yInc);
  number("  Y(Label)", yLabel);
  number("  Y(Grid)", yGrid);
  number("  Y(Length)", yLength);
  number("  Y(Line width)", yLineWidth);
  number("  Y(Grid width)", yGridWidth);
  flag("  Y(show grid)", yShowGrid);
  text("  Y(format)", yFormat);
  text("  Y(line color)", colorText(yLineColor));
  text("  Y(grid color)", colorText(yGridColor));
  number("  zoom", zoom);
  text("  type", QString::number(frameType));
  flag("  labeling", labeling);
  flag("  is possible tern", isPossibleTern);
  infoWrite(w, QStringLiteral("  FONTS : "));
  const std::pair<const char*, const TGFont*> fonts[] = {
      {"  - Title : ", titleFont.get()},     {"  - Subtitle : ", subtitleFont.get()},
      {"  - X(title) : ", xTitleFont.get()}, {"  - Y(Title) : ", yTitleFont.get()},
      {"  - X(Label) : ", xLabelFont.get()}, {"  - Y(Label) : ", yLabelFont.get()},
      {"  - Logo : ", logoFont.get()}};
  for (const auto& [label, font] : fonts) {
    infoWrite(w, QString::fromLatin1(label));
    font->info(w);
  }
  flag("  show title", showTitle);
  flag("  show subtitle", showSubtitle);
  flag("  show logo", showLogo);
  flag("  show date", showDate);
  flag("  show filename", showFilename);
  flag("  show top", showSide[0]);
  flag("  show bottom", showSide[1]);
  flag("  show left", showSide[2]);
  flag("  show right", showSide[3]);
  infoWrite(w, QStringLiteral("  LOGO BITMAP : "));
  logoBitmap->info(w);
  infoWriteColored(w, clWhite, QStringLiteral("END OF TGFrame"));
}

// The negated test refuses NaN along with zero and negative zooms; the old zoom then stays.
void TGFrame::setZoom(double z) {
  if (!(z > 0)) return;
  TGRectangle::setZoom(z);
}

void TGFrame::setLimits(double x1, double x2, double y1, double y2, double z1, double z2) {
  xMin = x1; xMax = x2; yMin = y1; yMax = y2; zMin = z1; zMax = z2;
}

// 1 is top, 2 bottom, 3 left and 4 right, as drawIt uses them. Other numbers read as shown, and
// setShow ignores them.
bool TGFrame::getShow(int index) const {
  if (index < 1 || index > 4) return true;
  return showSide[index - 1];
}

void TGFrame::setShow(int index, bool flag) {
  if (index >= 1 && index <= 4) showSide[index - 1] = flag;
}

void TGFrame::setLogoFile(const QString& fileName) {
  clearLogoBitmap();
  if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return;
  // The bitmap shows itself only when the picture could be read: a file that is no picture
  // leaves it hidden, as a missing one does.
  logoBitmap->setFileName(fileName);
}

void TGFrame::setPictureCache(TPictureCache* cache) { logoBitmap->setPictureCache(cache); }

// Owner and debug window are set after the copy, so they are this frame's own whatever assign did
// to them. A null bitmap empties the logo picture instead.
void TGFrame::setLogoBitmap(const TGBmp* bitmap) {
  TDebugSink* const keptDebug = logoBitmap->getDebug();
  if (bitmap) {
    logoBitmap->assign(bitmap);
    logoBitmap->setMother(this);
    logoBitmap->setDebug(keptDebug);
  } else {
    clearLogoBitmap();
  }
}

// True only with no visible bitmap and with the logo text and font that reset gives; the font's
// alignment is not compared.
bool TGFrame::isDefaultLogo() const {
  return logoBitmap && !logoBitmap->isVisible() && logo == kDefaultLogo &&
         logoFont->getName() == QLatin1String("Arial") && logoFont->getSize() == 20 &&
         logoFont->getColor() == clBlack && logoFont->getStyles() == (fsBold | fsItalic);
}

namespace {
// origin + offset with the offset's fraction dropped toward zero, held within the pixel range
// like every other world-to-pixel conversion. An offset that is no number (limits without
// extent) stays at the origin.
int offsetPixel(int origin, double offset) {
  // NaN has to leave before the clamp, which would pass it through, and it has no integer value.
  // An infinite offset does go through the clamp and ends at the pixel limit.
  if (std::isnan(offset)) return origin;
  const double v = origin + std::trunc(offset);
  return truncToInt(std::clamp(v, -double(kPixelLimit), double(kPixelLimit)));
}
}  // namespace

// Maps xMin to the left side and xMax to the right side linearly. With sides at 100 and 500 and
// limits 0 to 1, the value 0.25 gives 100 + 0.25 * 400 / 1 = 200. The width is computed in double,
// so it cannot overflow int.
int TGFrame::tickColumn(double v) const {
  const int left = getX1();
  return offsetPixel(left, (v - xMin) * (double(getX2()) - left) / (xMax - xMin));
}

// Pixel rows grow downwards, so the map starts at the bottom and its factor is negative: bottom
// 350, top 50, limits 0 to 1 and v = 0.25 give 350 - 75 = 275.
int TGFrame::tickRow(double v) const {
  const int bottom = getY2();
  return offsetPixel(bottom, (v - yMin) * (double(getY1()) - bottom) / (yMax - yMin));
}

TCanvasPen TGFrame::framePen(TColor color, int style, double mm, bool print, int dpi) const {
  TCanvasPen pen;
  pen.color = blackWhite ? clBlack : color;
  pen.style = static_cast<TPenStyle>(style);
  // The printer's own resolution scales its lines; the zoom is for the screen only.
  const int width = print ? saturatedPixelSize(dpi / 25.4 * mm)
                          : saturatedPixelSize(mm * screenPixelsPerInch() / 25.4 * zoom);
  // A grid line of 0.1 mm at 96 pixels per inch and zoom 1 comes to about 0.38 pixel; the floor of
  // 1 keeps a thin line at one pixel.
  pen.width = std::max(1, width);
  pen.mode = print ? pmCopy : static_cast<TPenMode>(penMode);
  return pen;
}

void TGFrame::line(int x1, int y1, int x2, int y2) {
  target->moveTo(x1, y1);
  target->lineTo(x2, y2);
}

// One label serves all texts of a drawing, so it is reset and then set up completely; nothing of
// the previous text carries over. The size comes in without the zoom, which the label receives
// separately.
void TGFrame::drawText(TGLabel& label, int pass, bool print, const QString& text, const TGFont& font,
                       TColor color, int size, int angle, int alignment, int x, int y) {
  label.reset();
  label.setTarget(target);
  label.setText(text);
  label.setColor(blackWhite ? clBlack : color);
  label.setFontName(font.getName());
  label.setFontSize(size);
  label.setStyles(font.getStyles());
  label.setZoom(zoom);
  label.setAngle(angle);
  label.setAlignment(alignment);
  label.setPixel(x, y);
  label.setVisible(true);
  label.drawIt(pass, print, kLabelClip);
}

// Draws nothing on passes up to 1. The logo picture appears on pass 2 only, while lines and texts
// are drawn on later passes too. The rectangle passed in is not used; texts get the wide
// kLabelClip.
void TGFrame::drawIt(int pass, bool print, const TRect&) {
  if (pass <= 1 || !target || !visible || !hasCanvas()) return;
  // Freed on every way out, also when drawing throws.
  auto label = std::make_unique<TGLabel>();

  const int left = getX1(), top = getY1(), right = getX2(), bottom = getY2();
  const int W = right - left;
  const double z = zoom;
  // 217 is the xLength that reset sets, so texts have their nominal size there and grow with the
  // square root of the length: 868 gives sqrt(4) = 2, and a title of size 20 becomes 40.
  const double s = std::sqrt(xLength / 217);
  const int dpi = target->pixelsPerInch();
  const int midX = divTrunc(left + right, 2);

  target->refresh();
  target->setBrushStyle(bsClear);

  // The warnings do not stop the drawing; offsetPixel keeps the tick positions defined when a
  // range has no extent.
  if (zoom == 0) showWarning(QStringLiteral("ZOOM = 0!"));
  if (xMax - xMin == 0) showWarning(QStringLiteral("XMax-XMin = 0!"));
  if (yMax - yMin == 0) showWarning(QStringLiteral("YMax-YMin = 0!"));

  target->setPen(framePen(xLineColor, xLineStyle, xLineWidth, print, dpi));
  if (showSide[0]) line(left, top, right, top);
  if (showSide[1]) line(left, bottom, right, bottom);
  target->setPen(framePen(yLineColor, yLineStyle, yLineWidth, print, dpi));
  if (showSide[2]) line(left, top, left, bottom);
  if (showSide[3]) line(right, top, right, bottom);

  if (showTitle) {
    drawText(*label, pass, print, title, *titleFont, titleFont->getColor(),
             saturatedPixelSize(titleFont->getSize() * s), 0, titleFont->getAlignment(), midX,
             top - saturatedPixelSize(70 * z));
  }

  if (showSubtitle) {
    const QString separator = QStringLiteral(" _ ");
    const auto subtitleLine = [&](const QString& text, int y) {
      drawText(*label, pass, print, text, *subtitleFont, subtitleFont->getColor(),
               saturatedPixelSize(subtitleFont->getSize() * s), 0, subtitleFont->getAlignment(), midX, y);
    };
    // Only the first separator splits. "A _ B" has it at 1, so the lines are "A" and the rest from
    // 1 + 3, "B". At zoom 1 they sit 40 and 20 pixels above the frame instead of 35 for a single
    // line.
    const int at = static_cast<int>(subtitle.indexOf(separator));
    if (at >= 0) {
      subtitleLine(subtitle.left(at), top - saturatedPixelSize(40 * z));
      subtitleLine(subtitle.mid(at + separator.size()), top - saturatedPixelSize(20 * z));
    } else {
      subtitleLine(subtitle, top - saturatedPixelSize(35 * z));
    }
  }

  if (showLogo) {
    if (logo != kUserBitmap) {
      drawText(*label, pass, print, logo, *logoFont, logoFont->getColor(),
               saturatedPixelSize(logoFont->getSize() * s), 0, 2, right, top - saturatedPixelSize(15 * z));
    } else if (pass == 2 && logoBitmap && logoBitmap->isVisible()) {
      const int w = logoBitmap->getBitmapWidth();
      const int h = logoBitmap->getBitmapHeight();
      const int zoomedHeight = saturatedPixelSize(h * z);
      // A picture that shrinks to no pixel row at this zoom cannot be given a height.
      if (w > 0 && zoomedHeight > 0) {
        // Aims at a picture height of an 18th of the frame width. W = 900 and a picture of 200 by
        // 100 at zoom 1 give 50 / 100 = 0.5, so it is placed 100 pixels left of the right side and
        // 50 + 9 above the top. zoomedHeight already contains the zoom, which therefore cancels
        // out in scale * z.
        const double scale = static_cast<double>(divTrunc(W, 18)) / zoomedHeight;
        logoBitmap->setTarget(target);
        logoBitmap->setTransparent(false);
        logoBitmap->setTransparentMode(TBmpPicture::tmAuto);
        logoBitmap->setScale(scale);
        logoBitmap->setPixel(right - saturatedPixelSize(w * scale * z),
                             top - saturatedPixelSize(h * scale * z) - divTrunc(W, 100));
        logoBitmap->setZoom(z);
        logoBitmap->drawIt(2, print, kWideRect);
      }
    }
  }

  TGFont smallFont;  // date and file name: Arial 6, no styles
  if (showDate) {
    drawText(*label, pass, print, date, smallFont, kGrey, 6, 0, 2, right, top - saturatedPixelSize(80 * z));
  }
  if (showFilename) {
    drawText(*label, pass, print, filename, smallFont, kGrey, 6, 0, 2, right,
             top - saturatedPixelSize(90 * z));
  }

  if (frameType != 2) return;
  drawAxes(*label, pass, print);
}

// Relies on drawIt having checked and refreshed target. The grids come before the ticks and
// numbers, so that these lie on top.
void TGFrame::drawAxes(TGLabel& label, int pass, bool print) {
  const int left = getX1(), top = getY1(), right = getX2(), bottom = getY2();
  const int H = bottom - top;
  const double z = zoom;
  const double s = std::sqrt(xLength / 217);
  const int dpi = target->pixelsPerInch();
  // On screen 2 units of the size stay out of the scaling: size 15 with s = 2 gives 13 * 2 + 2 =
  // 28, in print 30.
  const auto axisTitleSize = [&](const TGFont& f) {
    return print ? saturatedPixelSize(f.getSize() * s) : saturatedPixelSize((f.getSize() - 2) * s) + 2;
  };

  if (showSide[1]) {
    drawText(label, pass, print, xTitle, *xTitleFont, xTitleFont->getColor(), axisTitleSize(*xTitleFont),
             0, xTitleFont->getAlignment(), divTrunc(left + right, 2),
             bottom + saturatedPixelSize((print ? 40 : 55) * z));
  }
  if (showSide[2]) {
    drawText(label, pass, print, yTitle, *yTitleFont, yTitleFont->getColor(), axisTitleSize(*yTitleFont),
             90, yTitleFont->getAlignment(), left - saturatedPixelSize(85 * z), divTrunc(top + bottom, 2));
  }

  if (xShowGrid) {
    target->setPen(framePen(xGridColor, xGridStyle, xGridWidth, print, dpi));
    // Starts at 1 because k = 0 would fall on the left side. The cap on k ends the loop when the
    // step is zero or negative and v would never reach xMax.
    for (int k = 1; k <= kMaxGridLines; ++k) {
      const double v = xMin + k * xGrid;
      if (!inGridSeries(v, xMax, xGrid)) break;
      const int c = tickColumn(v);
      line(c, bottom, c, top);
    }
  }
  if (yShowGrid) {
    target->setPen(framePen(yGridColor, yGridStyle, yGridWidth, print, dpi));
    for (int k = 1; k <= kMaxGridLines; ++k) {
      const double v = yMin + k * yGrid;
      if (!inGridSeries(v, yMax, yGrid)) break;
      const int r = tickRow(v);
      line(left, r, right, r);
    }
  }

  // Numbered ticks are twice as long as the others: a height of 600 gives t = 4 and T = 8. Both
  // axes use the height, so their ticks have equal lengths.
  const int t = saturatedPixelSize(H / 200.0) + 1;
  const int T = 2 * t;
  // In print the number size is taken as it is. On screen all but 2 units follow the zoom: size 12
  // at zoom 0.5 gives 10 * 0.5 + 2 = 7.
  const auto numberFont = [&](const TGFont& f) {
    TCanvasFont cf = f.toCanvasFont();
    cf.color = blackWhite ? clBlack : f.getColor();
    cf.size = print ? f.getSize() : saturatedPixelSize((f.getSize() - 2) * z) + 2;
    cf.escapement = 0;
    return cf;
  };

  // X ticks and numbers; numbers only at the bottom side.
  target->setFont(numberFont(*xLabelFont));
  target->setBrushStyle(bsClear);
  // Ticks are solid even when the sides are not, and their width is the mean of the line width and
  // 0.4 mm: 0.2 gives 0.3.
  target->setPen(framePen(xLineColor, psSolid, (xLineWidth + 0.4) / 2, print, dpi));
  for (int k = 0; k <= kMaxTickIndex; ++k) {
    // Each value is computed afresh from k; adding up xInc would let the rounding errors grow
    // along the axis.
    const double v = xMin + k * xInc;
    if (!inTickSeries(v, xMax, xInc)) break;
    const int c = tickColumn(v);
    if (showSide[1]) line(c, bottom, c, bottom - t);
    if (showSide[0]) line(c, top, c, top + t);
  }
  for (int k = 0; k <= kMaxTickIndex; ++k) {
    const double v = xMin + k * xLabel;
    if (!inTickSeries(v, xMax, xLabel)) break;
    const int c = tickColumn(v);
    if (showSide[1]) line(c, bottom, c, bottom - T);
    if (labeling) {
      const QString text = formatFloat(xFormat, v);
      // Measured with the font set above, to centre the number on its tick: a width of 40 shifts
      // it left by 20, at the left corner by 10.
      const int tw = target->textWidth(text);
      // The number at the left corner moves by a quarter of its width only, clear of the Y
      // numbers.
      const int offset = c == left ? divTrunc(tw, 4) : divTrunc(tw, 2);
      if (showSide[1]) target->textOut(c - offset, bottom + T, text);
    }
    if (showSide[0]) line(c, top, c, top + T);
  }

  // Y ticks and numbers; numbers only at the left side.
  target->setFont(numberFont(*yLabelFont));
  target->setBrushStyle(bsClear);
  target->setPen(framePen(yLineColor, psSolid, (yLineWidth + 0.4) / 2, print, dpi));
  for (int k = 0; k <= kMaxTickIndex; ++k) {
    const double v = yMin + k * yInc;
    if (!inTickSeries(v, yMax, yInc)) break;
    const int r = tickRow(v);
    if (showSide[2]) line(left, r, left + t, r);
    if (showSide[3]) line(right, r, right - t, r);
  }
  // Switching labeling off drops only the numbers; the long ticks are still drawn.
  for (int k = 0; k <= kMaxTickIndex; ++k) {
    const double v = yMin + k * yLabel;
    if (!inTickSeries(v, yMax, yLabel)) break;
    const int r = tickRow(v);
    if (showSide[2]) line(left, r, left + T, r);
    if (labeling) {
      const QString text = formatFloat(yFormat, v);
      const int tw = target->textWidth(text);
      // A height of 16 raises the number by 8, which centres it on its tick, and by 12 at the
      // bottom corner.
      const int th = target->textHeight(text);
      // The number at the bottom corner rises by three quarters of its height, clear of the X
      // numbers.
      const int offset = r == bottom ? roundHalfEven(th * 0.75) : divTrunc(th, 2);
      // Subtracting tw lines the numbers up at their right ends, one and a half long ticks away
      // from the side: 12 pixels for T = 8.
      if (showSide[2]) target->textOut(left - roundHalfEven(1.5 * T) - tw, r - offset, text);
    }
    if (showSide[3]) line(right, r, right - T, r);
  }
}
