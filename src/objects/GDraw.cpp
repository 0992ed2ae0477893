/*
 * Supplies the default state and behaviour that drawables inherit: pen and flags, copying,
 * hit-testing, dumping and highlighting. The defaults draw nothing and report a huge distance, and
 * derived classes override what they need. Several helpers here call the virtual operations, so an
 * override of drawIt or getHighlightedRectangle also changes highlighting, unclipped drawing and
 * pixel tests. Copying resets first and then takes the source's fields, sending target, debug sink
 * and black-and-white flag through virtual setters.
 */
#include "objects/GDraw.h"

#include "objects/color.h"
#include "platform/Numbers.h"
#include "platform/Screen.h"

// During construction the virtual setters called by reset resolve to TGDraw's own versions; a
// derived override is not reached until its class is being constructed.
TGDraw::TGDraw() { reset(); }

// Leaves the debug sink alone, so an object keeps its debug output across a reset.
void TGDraw::reset() {
  mother = nullptr;
  setTarget(nullptr);
  ternary = false;
  stored = false;
  visible = true;
  deleted = false;
  selected = false;
  setBlackWhite(false);
  penColor = clBlack;
  penMode = pmCopy;
  penStyle = psSolid;
  penWidth = 1;
}

// The deleted flag is not copied: the reset clears it, so a copy of a deleted object is undeleted
// but still takes the source's visible and stored values.
void TGDraw::assign(const TGDraw* source) {
  if (!source || source == this) return;
  reset();
  mother = source->mother;
  setDebug(source->debug);
  ternary = source->ternary;
  setTarget(source->target);
  stored = source->stored;
  visible = source->visible;
  selected = source->selected;
  penMode = source->penMode;
  penColor = source->penColor;
  penWidth = source->penWidth;
  penStyle = source->penStyle;
  setBlackWhite(source->blackWhite);
}

void TGDraw::setTarget(TCanvas* canvas) { target = canvas; }
void TGDraw::setBlackWhite(bool flag) { blackWhite = flag; }
void TGDraw::setDebug(TDebugSink* window) { debug = window; }
QString TGDraw::getClassName() const { return QStringLiteral("TGDraw"); }
QString TGDraw::getDescription() const { return QStringLiteral("TGDraw : EMPTY"); }
TRect TGDraw::getHighlightedRectangle() { return {0, 0, 0, 0}; }
// Goes through the virtual call, so a class that overrides only the highlighted rectangle gets a
// matching result here.
TRect TGDraw::getRectangle() { return getHighlightedRectangle(); }
double TGDraw::getAngle(double, double) { return 0; }

void TGDraw::assignTo(TGDraw* destination) const {
  // assign is not virtual, so this copies only the TGDraw fields; a class with more state must
  // override assignTo to have it copied.
  if (destination) destination->assign(this);
}

// Practically infinite, so an object with a real distance compares as nearer.
double TGDraw::getDistance(double, double, double, double) const { return 1e300; }
double TGDraw::getPixelDistance(int, int) const { return 1e300; }

void TGDraw::infoDrawFields(TInfoSink* w) const {
  infoWrite(w, dumpLine(QStringLiteral("  target"), pointerText(target)));
  infoWrite(w, dumpLine(QStringLiteral("  mother"), pointerText(mother)));
  infoWrite(w, dumpLine(QStringLiteral("  stored"), dumpBool(stored)));
  infoWrite(w, dumpLine(QStringLiteral("  visible"), dumpBool(visible)));
  infoWrite(w, dumpLine(QStringLiteral("  deleted"), dumpBool(deleted)));
  infoWrite(w, dumpLine(QStringLiteral("  selected"), dumpBool(selected)));
  infoWrite(w, dumpLine(QStringLiteral("  ternary"), dumpBool(ternary)));
  infoWrite(w, dumpLine(QStringLiteral("  black & white"), dumpBool(blackWhite)));
  infoWrite(w, dumpLine(QStringLiteral("  pen color"), colorText(penColor)));
  infoWrite(w, dumpLine(QStringLiteral("  pen mode"), penModeName(penMode)));
  infoWrite(w, dumpLine(QStringLiteral("  pen style"), penStyleName(penStyle)));
  infoWrite(w, dumpLine(QStringLiteral("  pen width"), QString::number(penWidth)));
}

void TGDraw::info(TInfoSink* w) const { infoDrawAs(w, this); }

// The address is a parameter, so a caller can put one other than this object's own in the header.
void TGDraw::infoDrawAs(TInfoSink* w, const void* address) const {
  if (!w) return;
  infoWriteColored(w, clWhite, QStringLiteral("TGDraw ") + pointerText(address));
  infoDrawFields(w);
  infoWriteColored(w, clWhite, QStringLiteral("END OF TGDraw"));
}

void TGDraw::drawIt(int, bool, const TRect&) {}

void TGDraw::drawHighlighted() {
  const TColor old = penColor;
  // Blue stands in when the pen is already red, otherwise the highlight would not differ from the
  // normal drawing.
  penColor = (penColor == clRed) ? clBlue : clRed;
  // Both passes are run because a class may paint in just one of them, as TGBmp does in pass 2.
  drawIt(1, false, kWideRect);
  drawIt(2, false, kWideRect);
  penColor = old;
}

// Clearing the flag does not bring back visible or stored; whoever undeletes an object has to set
// those again.
void TGDraw::setDeleted(bool f) {
  deleted = f;
  if (f) {
    visible = false;
    stored = false;
  }
}

void TGDraw::writeDebug(const QString& text) const { debugWrite(debug, clBlack, text); }
void TGDraw::writeDebugColored(TColor color, const QString& text) const { debugWrite(debug, color, text); }

bool TGDraw::isInside(const TRect& r, int x, int y) {
  // A rectangle from 10 to 20 accepts both 10 and 20, and one whose Right is below its Left
  // contains nothing.
  return r.Left <= x && x <= r.Right && r.Top <= y && y <= r.Bottom;
}

bool TGDraw::containsPixel(int x, int y) { return isInside(getHighlightedRectangle(), x, y); }

void TGDraw::drawUnclipped() {
  drawIt(1, false, kWideRect);
  drawIt(2, false, kWideRect);
}

QString penModeName(int mode) {
  static const char* const names[] = {"pmBlack",       "pmWhite",       "pmNop",         "pmNot",
                                      "pmCopy",        "pmNotCopy",     "pmMergePenNot", "pmMaskPenNot",
                                      "pmMergeNotPen", "pmMaskNotPen",  "pmMerge",       "pmNotMerge",
                                      "pmMask",        "pmNotMask",     "pmXor",         "pmNotXor"};
  // The mode indexes the table directly, so the names must stay in numeric order and this bound
  // must match the 16 entries.
  if (mode < 0 || mode > 15) return QStringLiteral("Unknown");
  return QString::fromLatin1(names[mode]);
}

QString penStyleName(int style) {
  static const char* const names[] = {"psSolid",      "psDash",  "psDot",        "psDashDot",
                                      "psDashDotDot", "psClear", "psInsideFrame"};
  // Same rule as for the modes, with 7 entries.
  if (style < 0 || style > 6) return QStringLiteral("Unknown");
  return QString::fromLatin1(names[style]);
}

int mmToPixels(double mm, double zoom) {
  // At 96 pixels per inch and zoom 1, 0.5 mm is 0.5 * 96 / 25.4 = 1.89, which rounds to 2 pixels.
  return saturatedPixelSize(mm * screenPixelsPerInch() / 25.4 * zoom);
}
