/*
 * Turns a label's text into pieces, each with its own level, and measures, places, rotates and
 * draws them on the canvas. The pieces come about in two ways: setText splits plain text at its
 * braces, while the piece setters build the list position by position and set the rich flag, which
 * decides whether pieceFont reads the piece or the label's own font. Drawing runs prepareDraw
 * first, which writes the corners into the pieces and the bounding box into the label; the clip
 * test and the text output then read them from there. Changing zoom, angle or font does not redo
 * the layout, so the rectangle describes the label as last laid out.
 */
#include "objects/GLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <exception>
#include <new>

#include "platform/ExceptionText.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Size factor of a level: 1, 0.6 or 0.36.
double levelFactor(int level) {
  // The sign is ignored, so raised and lowered text shrink alike. Each further level multiplies by
  // 0.6 again (0.6 * 0.6 = 0.36), and the layout bands in prepareDraw use the same two numbers;
  // change them together.
  switch (std::abs(level)) {
    case 0: return 1.0;
    case 1: return 0.6;
    default: return 0.36;
  }
}

// Besides limiting the size steps, this keeps level + 2 within 0..4, the index range of the band
// arrays in prepareDraw.
int clampLevel(int c) { return std::clamp(c, -2, 2); }

// Drops one pair of enclosing double quotes from a text longer than one character.
QString unquoted(const QString& s) {
  // The length test keeps a lone quote character from counting as both the opening and the closing
  // one. Two quotes with nothing between them give an empty text.
  if (s.size() > 1 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"'))) {
    return s.mid(1, s.size() - 2);
  }
  return s;
}

// The font every measurement and every piece starts from.
TCanvasFont neutralCanvasFont() {
  TCanvasFont f;
  f.name = QStringLiteral("Arial");
  f.size = 12;
  f.color = clBlack;
  f.styles = 0;
  return f;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TGTPos

int TGTPos::getStyles() const {
  int bits = 0;
  if (bold) bits |= fsBold;
  if (italic) bits |= fsItalic;
  if (underline) bits |= fsUnderline;
  if (strikeout) bits |= fsStrikeout;
  return bits;
}

// Bits other than these four are dropped, so getStyles may return less than was passed in.
void TGTPos::setStyles(int bits) {
  bold = bits & fsBold;
  italic = bits & fsItalic;
  underline = bits & fsUnderline;
  strikeout = bits & fsStrikeout;
}

// The text and the corners are left out as well, because compactIt uses this to decide whether two
// neighbours can be joined into one.
bool TGTPos::sameLook(const TGTPos& o) const {
  return level == o.level && fontSize == o.fontSize && color == o.color && bold == o.bold &&
         italic == o.italic && underline == o.underline && strikeout == o.strikeout &&
         fontName == o.fontName;
}

// ---------------------------------------------------------------------------------------------
// TGLabel: construction and values

TGLabel::TGLabel() : font(std::make_unique<TGFont>()) { reset(); }

TGLabel::~TGLabel() {
  font.reset();
  pieces.clear();
}

// The empty setText also makes the label plain again, as splitIntoPieces clears the rich flag. The
// font object is kept and only set back to its defaults, so pointers handed out by getFont stay
// valid.
void TGLabel::reset() {
  TGPoint::reset();
  zoom = 1;
  angle = 0;
  setText(QString());
  if (font) font->reset();
  oldSize = 1;
  clearPieces();
}

// The self test must come before reset, which would otherwise wipe the very values to be copied.
// The pieces are copied last, on top of a label that is already empty and plain.
void TGLabel::assign(const TGLabel* source) {
  if (!source || source == this) return;
  reset();
  TGPoint::assign(source);
  zoom = source->zoom;
  angle = source->angle;
  oldSize = source->oldSize;
  if (font) font->assign(source->font.get());
  assignPieces(source);
}

void TGLabel::assignPieces(const TGLabel* source) {
  if (!source || source == this) return;
  if (!source->rich) {
    // The text as it stands: setText would take off a second pair of quotes at every copy.
    text = source->text;
    splitIntoPieces();
    return;
  }
  // A rich source is rebuilt through the piece setters, so they must start from an empty plain
  // label: the first setPieceText replaces the text, the later ones extend it, and each sets the
  // rich flag again.
  text.clear();
  clearPieces();
  rich = false;
  for (int i = 1; i <= source->getPieceCount(); ++i) {
    const TGTPos* p = source->pieceAtPosition(i);
    if (!p) continue;
    // Fixed before the first setter, since setPieceText appends the piece and raises the count;
    // the setters after it must reach that same piece. Empty slots of the source are skipped, so
    // the copy closes the gaps and its positions can be lower.
    const int at = getPieceCount() + 1;
    setPieceText(at, p->text);
    setPieceFontName(at, p->fontName);
    setPieceColor(at, p->color);
    setPieceStyles(at, p->getStyles());
    setPieceFontSize(at, p->fontSize);
    setPieceLevel(at, p->level);
    setPieceMarked(at, p->marked);
  }
}

QString TGLabel::getClassName() const { return QStringLiteral("TGLabel"); }

QString TGLabel::getDescription() const {
  return QStringLiteral("TGLabel : >") + text + QStringLiteral("< at (") + generalFloat(X) +
         QLatin1Char(',') + generalFloat(Y) + QLatin1Char(')');
}

// Holds the box of the last prepareDraw; nothing is measured here.
TRect TGLabel::getHighlightedRectangle() { return rectangle; }

// On a rich label the colour, name, size and styles set here do not show, because pieceFont takes
// those from the pieces. The alignment and the character set count for both kinds of label.
void TGLabel::setColor(TColor c) {
  if (font) font->setColor(c);
}
TColor TGLabel::getColor() const { return font ? font->getColor() : clBlack; }
void TGLabel::setFontName(const QString& name) {
  if (font) font->setName(name);
}
QString TGLabel::getFontName() const { return font ? font->getName() : QStringLiteral("Arial"); }
void TGLabel::setFontSize(int points) {
  if (font && points > 0) font->setSize(points);
}
int TGLabel::getFontSize() const { return font ? font->getSize() : 8; }
void TGLabel::setStyles(int bits) {
  if (font) font->setStyles(bits);
}
int TGLabel::getStyles() const { return font ? font->getStyles() : 0; }
void TGLabel::setAlignment(int a) {
  if (font) font->setAlignment(a);
}
int TGLabel::getAlignment() const { return font ? font->getAlignment() : 1; }
int TGLabel::getCharset() const { return font ? font->getCharset() : 1; }

// A NaN fails the comparison too and leaves the old zoom in place; the same holds for the tests in
// setAngle and setOldSize.
void TGLabel::setZoom(double z) {
  if (z > 0) zoom = z;
}

void TGLabel::setAngle(double degrees) {
  if (std::abs(degrees) <= 360) angle = degrees;
}

void TGLabel::setOldSize(double factor) {
  if (factor > 0) oldSize = factor;
}

// ---------------------------------------------------------------------------------------------
// The markup

void TGLabel::setText(const QString& value) {
  // Trimming comes before the quotes are taken off, so blanks inside the quotes survive: a quoted
  // text with a blank at each end keeps both, and that is how a label gets leading or trailing
  // blanks.
  text = unquoted(value.trimmed());
  splitIntoPieces();
}

void TGLabel::splitIntoPieces() {
  // A brace ends the current piece and starts one at the new level. "x}2{y" gives "x" at level 0,
  // "2" at level 1 and "y" at level 0; "x}}2" gives "x", an empty piece at level 1 and "2" at
  // level 2. The braces go into no piece but stay in the label's text.
  rich = false;
  clearPieces();
  try {
    auto current = std::make_unique<TGTPos>();
    // The counter is not clamped: after three "}" it takes three "{" to come back to level 0.
    int c = 0;
    for (const QChar ch : text) {
      if (ch == QLatin1Char('}') || ch == QLatin1Char('{')) {
        // The piece ends even when it is empty: it stays in the list with no width.
        pieces.push_back(std::move(current));
        // Only the level stored in the piece is clamped. After "}}}" the counter is 3 and the
        // piece has level 2; one "{" makes it 2, so the level is still 2.
        c += ch == QLatin1Char('}') ? 1 : -1;
        current = std::make_unique<TGTPos>();
        current->level = clampLevel(c);
      } else {
        current->text += ch;
      }
    }
    // An empty rest is dropped, unlike an empty piece before a brace: "a}" gives one piece, and an
    // empty text gives none.
    if (!current->text.isEmpty()) pieces.push_back(std::move(current));
  } catch (const std::bad_alloc&) {
    // When memory runs out the label keeps its text but has no pieces, rather than a part of them.
    clearPieces();
  }
}

// ---------------------------------------------------------------------------------------------
// Pieces

const TGTPos* TGLabel::getPieceAt(int index) const {
  if (index < 0 || index >= getPieceCount()) return nullptr;
  return pieces[static_cast<std::size_t>(index)].get();
}

const TGTPos* TGLabel::pieceAtPosition(int position) const { return getPieceAt(position - 1); }

// Position count + 1 appends a piece with the default values of TGTPos, and an empty slot is
// filled on demand, so the result is null only for a position out of range. The slot is looked up
// after the append, because push_back may move the vector's storage; the piece itself stays where
// it is.
TGTPos* TGLabel::pieceForSetter(int position) {
  const int count = getPieceCount();
  if (position < 1 || position > count + 1) return nullptr;
  if (position == count + 1) pieces.push_back(std::make_unique<TGTPos>());
  auto& slot = pieces[static_cast<std::size_t>(position - 1)];
  if (!slot) slot = std::make_unique<TGTPos>();
  return slot.get();
}

void TGLabel::setPieceText(int position, const QString& value) {
  // The label's own text follows in every case: replaced by the first piece, extended by the
  // others, always without the enclosing quotes.
  const QString bare = unquoted(value);
  // This runs on every call, before the position is checked. The label's text equals the joined
  // pieces only if each position is set once, in ascending order from 1, as assignPieces does.
  if (position == 1) text = bare;
  else text += bare;
  if (TGTPos* p = pieceForSetter(position)) {
    // The piece keeps the value as given, quotes included; only the label's text gets the bare
    // form.
    p->text = value;
    rich = true;
  }
}

void TGLabel::setPieceFontName(int position, const QString& name) {
  if (TGTPos* p = pieceForSetter(position)) {
    p->fontName = name.trimmed();
    rich = true;
  }
}

void TGLabel::setPieceColor(int position, TColor color) {
  if (TGTPos* p = pieceForSetter(position)) {
    p->color = color;
    rich = true;
  }
}

void TGLabel::setPieceFontSize(int position, int points) {
  // Tested before pieceForSetter, so that a refused size neither appends a piece nor makes the
  // label rich. setPieceLevel keeps the same order.
  if (points <= 0) return;
  if (TGTPos* p = pieceForSetter(position)) {
    p->fontSize = points;
    rich = true;
  }
}

void TGLabel::setPieceStyles(int position, int bits) {
  if (TGTPos* p = pieceForSetter(position)) {
    p->setStyles(bits);
    rich = true;
  }
}

void TGLabel::setPieceLevel(int position, int level) {
  if (level < -2 || level > 2) return;
  if (TGTPos* p = pieceForSetter(position)) {
    p->level = level;
    rich = true;
  }
}

// Does not go through pieceForSetter: marking a selection must not append a piece or turn a plain
// label into a rich one.
void TGLabel::setPieceMarked(int position, bool flag) {
  if (position < 1 || position > getPieceCount()) return;
  auto& slot = pieces[static_cast<std::size_t>(position - 1)];
  if (slot) slot->marked = flag;
}

QString TGLabel::getPieceText(int position) const {
  const TGTPos* p = pieceAtPosition(position);
  return p ? p->text : QStringLiteral("*");
}

QString TGLabel::getPieceFontName(int position) const {
  const TGTPos* p = pieceAtPosition(position);
  return p ? p->fontName : QStringLiteral("Arial");
}

// The fallback 10 is for a position without a piece. The pieces of a plain label answer 0, since
// splitIntoPieces sets just their text and level.
int TGLabel::getPieceFontSize(int position) const {
  const TGTPos* p = pieceAtPosition(position);
  return p ? p->fontSize : 10;
}

TColor TGLabel::getPieceColor(int position) const {
  const TGTPos* p = pieceAtPosition(position);
  return p ? p->color : clBlack;
}

int TGLabel::getPieceStyles(int position) const {
  const TGTPos* p = pieceAtPosition(position);
  return p ? p->getStyles() : 0;
}

int TGLabel::getPieceLevel(int position) const {
  const TGTPos* p = pieceAtPosition(position);
  return p ? p->level : 0;
}

bool TGLabel::isPieceMarked(int position) const {
  const TGTPos* p = pieceAtPosition(position);
  return p ? p->marked : false;
}

// ---------------------------------------------------------------------------------------------
// Fonts

void TGLabel::assignFont(const TGLabel* source) {
  if (!source) return;
  assignFont(source->font.get());
}

void TGLabel::assignFont(const TGFont* source) {
  // The black-and-white flag of this label's font stays as it is, like its character set.
  if (!source || !font) return;
  font->setColor(source->getColor());
  font->setSize(source->getSize());
  font->setName(source->getName());
  font->setAlignment(source->getAlignment());
  font->setStyles(source->getStyles());
}

// Compares the labels' own fonts, not the attributes of rich pieces. The getters supply defaults
// where a label has no font.
bool TGLabel::sameFont(const TGLabel* other) const {
  if (!other) return false;
  return getColor() == other->getColor() && getFontSize() == other->getFontSize() &&
         getFontName() == other->getFontName() && getAlignment() == other->getAlignment() &&
         getStyles() == other->getStyles() && getCharset() == other->getCharset();
}

// Measuring in prepareDraw and writing in drawPieces both use this font, so the widths found there
// fit the text drawn later. Two points of the size are not zoomed: size 12 at zoom 2 gives 2 * 10
// + 2 = 22, and 22 * 0.6 = 13.2 at level 1, before conversion to a pixel size. At zoom 1 the
// formula gives the plain size times the level factor, as in print.
TCanvasFont TGLabel::pieceFont(const TGTPos& piece, bool print) const {
  const double f = levelFactor(piece.level);
  const int base = rich ? piece.fontSize : getFontSize();
  TCanvasFont cf = neutralCanvasFont();
  // The printer's own resolution scales the text, so the zoom is left out there.
  cf.size = print ? saturatedPixelSize(base * f) : saturatedPixelSize((zoom * (base - 2) + 2) * f);
  cf.name = rich ? piece.fontName : getFontName();
  cf.charset = getCharset();
  cf.styles = rich ? piece.getStyles() : getStyles();
  // The black-and-white flag overrides the colour of rich pieces as well as that of the label.
  if (isBlackWhite()) cf.color = clBlack;
  else cf.color = rich ? piece.color : getColor();
  return cf;
}

// ---------------------------------------------------------------------------------------------
// Layout

void TGLabel::prepareDraw(bool print) {
  // Without a canvas nothing can be measured; the corners and the rectangle keep their earlier
  // values.
  if (!hasCanvas()) return;
  target->setFont(neutralCanvasFont());
  // Pixels are worked out in 64 bits: a label far outside the frame sits near the ends of the
  // int range, where one more band or piece would overflow.
  const std::int64_t x0 = pixelX;
  const std::int64_t y0 = pixelY;

  // Level bands, indexed level + 2.
  std::int64_t top[5];
  std::int64_t bottom[5];
  // A band 8 pixels high around the anchor serves when there is no level 0 piece to measure.
  top[2] = y0 - 4;
  bottom[2] = y0 + 4;
  // Only the first level 0 piece counts, even if it is empty or others are taller; the heights of
  // all bands follow from it.
  for (const auto& p : pieces) {
    if (p && p->level == 0) {
      target->setFont(pieceFont(*p, print));
      const int h = target->textHeight(p->text);
      top[2] = y0 - divTrunc(h, 2);
      bottom[2] = top[2] + h;
      break;
    }
  }
  // The outer bands are built on the inner ones, so the order matters. With the anchor at y 0 and
  // a height of 20, level 0 spans -10..10, level 1 -14..-2, level 2 -16..-9, level -1 0..12 and
  // level -2 6..13.
  const double d = static_cast<double>(bottom[2] - top[2]);
  top[3] = top[2] - roundHalfEven(d * 0.6 / 3);
  bottom[3] = top[3] + roundHalfEven(d * 0.6);
  top[4] = top[3] - roundHalfEven(d * 0.36 / 3);
  bottom[4] = top[4] + roundHalfEven(d * 0.36);
  top[1] = bottom[2] - roundHalfEven(d * 0.6 * 0.8);
  bottom[1] = top[1] + roundHalfEven(d * 0.6);
  top[0] = bottom[1] - roundHalfEven(d * 0.36 * 0.8);
  bottom[0] = top[0] + roundHalfEven(d * 0.36);

  // Pieces side by side on the bottoms of their bands: top left, top right, bottom left,
  // bottom right of each.
  std::vector<std::array<std::int64_t, 8>> box;
  box.reserve(pieces.size());
  std::int64_t x = x0;
  for (const auto& p : pieces) {
    if (!p) {
      // An empty slot gets a box of zeros so that box and pieces keep the same indices; the loops
      // below skip it.
      box.push_back({});
      continue;
    }
    target->setFont(pieceFont(*p, print));
    const int w = target->textWidth(p->text);
    const int h = target->textHeight(p->text);
    // The text stands on the bottom of its band and its real height goes upwards. In a rich label
    // a piece 30 high in a band -10..10 therefore starts at -20.
    const std::int64_t t = bottom[clampLevel(p->level) + 2] - h;
    box.push_back({x, t, x + w, t, x, t + h, x + w, t + h});
    x += w;
  }

  // Alignment on the anchor; the division truncates toward zero. The span is taken over the
  // corners themselves, so that a label beyond pixel 32767 (a large printed page, a label far
  // outside the frame) is aligned like any other.
  std::int64_t minX = std::numeric_limits<std::int64_t>::max();
  std::int64_t maxX = std::numeric_limits<std::int64_t>::min();
  for (std::size_t i = 0; i < box.size(); ++i) {
    if (!pieces[i]) continue;
    for (int k = 0; k < 8; k += 2) {
      minX = std::min(minX, box[i][k]);
      maxX = std::max(maxX, box[i][k]);
    }
  }
  std::int64_t shift = 0;
  // Without pieces minX is still above maxX and the shift stays 0; subtracting the two limits
  // would overflow. Alignment 1 centres: a width of 25 moves the text by -12. Alignment 2 puts the
  // right edge on the anchor, and other values leave the left edge there.
  if (minX <= maxX) {
    if (getAlignment() == 1) shift = (minX - maxX) / 2;
    else if (getAlignment() == 2) shift = minX - maxX;
  }
  for (auto& b : box) {
    // Even indices hold x and odd ones y, so the alignment moves the text sideways only. It comes
    // before the rotation, along the line of the still unrotated text.
    for (int k = 0; k < 8; k += 2) b[k] += shift;
  }

  // Rotation about the anchor by whole degrees; pixel y grows downwards, so a positive angle
  // turns the text counter-clockwise on the screen. Results beyond the int range stick to its
  // ends: such a label lies far outside every clip rectangle anyway.
  const int a = roundHalfEven(angle);
  const auto toPixel = [](std::int64_t px, std::int64_t py) {
    const auto c = [](std::int64_t v) {
      return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                       std::numeric_limits<int>::max()));
    };
    return TPixel{c(px), c(py)};
  };
  // The laid-out corners stand wherever the rotation does not get to.
  for (std::size_t i = 0; i < box.size(); ++i) {
    if (!pieces[i]) continue;
    for (std::size_t k = 0; k < 4; ++k) pieces[i]->corners[k] = toPixel(box[i][2 * k], box[i][2 * k + 1]);
  }
  try {
    const double co = std::cos(a * kPi / 180);
    const double si = std::sin(a * kPi / 180);
    for (std::size_t i = 0; i < box.size(); ++i) {
      if (!pieces[i]) continue;
      for (std::size_t k = 0; k < 4; ++k) {
        // Offsets are taken from the anchor, not from the text's own corner, so an aligned label
        // turns about its anchor. Each product is truncated toward zero on its own before the sum.
        // At 90 degrees a corner 10 pixels to the right of the anchor ends up 10 pixels above it.
        const double dx = static_cast<double>(box[i][2 * k] - x0);
        const double dy = static_cast<double>(box[i][2 * k + 1] - y0);
        pieces[i]->corners[k] = toPixel(x0 + static_cast<std::int64_t>(std::trunc(dx * co)) +
                                            static_cast<std::int64_t>(std::trunc(dy * si)),
                                        y0 + static_cast<std::int64_t>(std::trunc(dy * co)) -
                                            static_cast<std::int64_t>(std::trunc(dx * si)));
      }
    }
  } catch (const std::exception& e) {
    showError(QStringLiteral("TGLabel.prepareDraw [part F]\r\nLabel =>") + text +
              QStringLiteral("< : \r\nangle = ") + QString::number(a) + QStringLiteral("\r\n") +
              exceptionText(e));
  }

  // A label without pieces keeps the empty rectangle (32767, 32767, -32767, -32767).
  TRect r{32767, 32767, -32767, -32767};
  bool first = true;
  for (const auto& p : pieces) {
    if (!p) continue;
    for (const TPixel& c : p->corners) {
      // The first corner replaces the start values instead of being compared with them; otherwise
      // a label wholly beyond pixel 32767 would get a left edge of 32767.
      if (first) {
        r = {c.x, c.y, c.x, c.y};
        first = false;
      }
      r.Left = std::min(r.Left, c.x);
      r.Top = std::min(r.Top, c.y);
      r.Right = std::max(r.Right, c.x);
      r.Bottom = std::max(r.Bottom, c.y);
    }
  }
  rectangle = r;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void TGLabel::drawIt(int pass, bool print, const TRect& clipRect) {
  drawPieces(pass, print, clipRect, false);
}

void TGLabel::drawClipped(int pass, bool print, const TRect& clipRect) {
  drawPieces(pass, print, clipRect, true);
}

void TGLabel::drawPieces(int pass, bool print, const TRect& clipRect, bool clipped) {
  // Passes 0 and 1 leave at once, without a layout, as do hidden labels and labels without a
  // canvas; the rectangle is then not refreshed.
  if (pass <= 1 || !hasCanvas() || !visible) return;
  // Laid out first, so that the rectangle is current even when nothing is drawn.
  prepareDraw(print);
  const TRect& r = rectangle;
  // Added in 64 bits, since the layout may have clamped both edges to the same end of the int
  // range.
  const int midX = static_cast<int>((std::int64_t{r.Left} + r.Right) / 2);
  // One of seven points inside the clip rectangle is enough: the anchor, the middles of the top
  // and bottom edges, or a corner of the bounding box.
  const bool shown = isInside(clipRect, pixelX, pixelY) || isInside(clipRect, midX, r.Top) ||
                     isInside(clipRect, midX, r.Bottom) || isInside(clipRect, r.Left, r.Top) ||
                     isInside(clipRect, r.Right, r.Top) || isInside(clipRect, r.Left, r.Bottom) ||
                     isInside(clipRect, r.Right, r.Bottom);
  if (!shown) return;
  const int a = roundHalfEven(angle);
  for (const auto& p : pieces) {
    // An empty piece has no width and nothing to write.
    if (!p || p->text.isEmpty()) continue;
    target->setFont(neutralCanvasFont());
    // A clear brush asks for text without a filled background, so that what lies beneath a label
    // stays visible.
    target->setBrushStyle(bsClear);
    target->setFont(pieceFont(*p, print));
    // The rotated font: the piece's font turned by the angle, outline fonts only.
    const TCanvasFont previous = target->font();
    TCanvasFont rotated = previous;
    // Escapement counts in tenths of a degree, so 45 degrees give 450. The angle is rounded just
    // as in prepareDraw; with another rounding the glyphs would run off the line on which the
    // corners lie.
    rotated.escapement = a * 10;
    rotated.outPrecision = 7;
    target->setFont(rotated);
    // The corner is already rotated, so the top left of the unrotated text may lie anywhere around
    // the piece on the screen. The text starts there and runs in the direction of the escapement.
    const TPixel& at = p->corners[TGTPos::TopLeft];
    if (clipped) target->textRect(clipRect, at.x, at.y, p->text);
    else target->textOut(at.x, at.y, p->text);
    // Puts the unrotated font back, so that the canvas is not left with a turned font after the
    // last piece.
    target->setFont(previous);
  }
}

// Borrows the font's colour for one drawing and then restores it. Red is the highlight, and a
// label that is already red turns blue so that the change can be seen. Pass 3 is above the limit
// in drawPieces.
void TGLabel::drawHighlighted() {
  if (!font) return;
  const TColor old = font->getColor();
  font->setColor(old == clRed ? clBlue : clRed);
  drawIt(3, false, kWideRect);
  font->setColor(old);
}

// ---------------------------------------------------------------------------------------------
// Rich editing helpers

void TGLabel::compactIt() {
  // Plain labels are left alone, as their pieces follow from the markup. Red "ab", red "cd" and
  // blue "e" become "abcd" and "e"; the label's own text needs no change, because the joined
  // characters stay the same.
  if (!rich || getPieceCount() <= 1) return;
  auto dropEmptySlots = [this] {
    pieces.erase(std::remove(pieces.begin(), pieces.end(), nullptr), pieces.end());
  };
  try {
    // Must come first: the loop below uses both neighbours without a null test, and an empty slot
    // between two equal pieces would keep them apart.
    dropEmptySlots();
    // Walking backwards, a whole run of equal pieces collapses into its first piece.
    for (int i = getPieceCount() - 2; i >= 0; --i) {
      TGTPos* q = pieces[static_cast<std::size_t>(i)].get();
      TGTPos* p = pieces[static_cast<std::size_t>(i) + 1].get();
      if (q->sameLook(*p)) {
        // The first piece keeps its own mark and its old corners; the corners fit the longer text
        // only after the next prepareDraw.
        q->text += p->text;
        pieces.erase(pieces.begin() + i + 1);
      }
    }
    dropEmptySlots();
  } catch (const std::exception& e) {
    writeDebugColored(clRed, QStringLiteral("TGLabel.compactIt : ") + exceptionText(e));
  }
}

int TGLabel::getPosition(int start, int end) const {
  // The walk keeps p as the editor position where the current piece begins. With "ab", "2" and "c"
  // at levels 0, 1 and 0, the pieces cover 0..2, 3..4 and 5..6. Selection [3, 4] gives 1, while
  // [1, 4] gives -1 because it starts before the change of level and ends after it.
  if (!rich || pieces.empty()) return 0;
  int answer = 0;
  try {
    // Each change of level is one character of the editor's line, also for the levels 2 and
    // -2 whose markup has two braces.
    int p = 0;
    int previous = 0;
    bool found = false;
    const int count = getPieceCount();
    for (int k = 0; k < count; ++k) {
      const TGTPos* piece = pieces[static_cast<std::size_t>(k)].get();
      const int L = piece ? piece->level : 0;
      const int n = piece ? static_cast<int>(piece->text.size()) : 0;
      const TGTPos* next = k + 1 < count ? pieces[static_cast<std::size_t>(k) + 1].get() : nullptr;
      const int N = next ? next->level : 0;
      if (L != previous) {
        if (L != 0) ++p;
        if (start < p || end < p) return -1;
      }
      const int e = p + n;
      // A start on the border of two pieces of the same level belongs to the earlier one: with
      // "ab" and "cd" at one level, start 2 gives piece 0.
      if (!found && e >= start) {
        answer = k;
        found = true;
      }
      // Level changes behind the end of the selection do not matter, so the walk stops before they
      // are tested.
      if (e >= end) break;
      if (N != L) {
        p = L != 0 ? e + 1 : e;
        if (start < p || end < p) return -1;
      } else {
        p = e;
      }
      previous = L;
    }
    // A selection that begins behind the last piece is answered with the first one.
    if (!found) answer = 0;
  } catch (const std::exception& e) {
    writeDebugColored(clRed, QStringLiteral("TGLabel.getPosition(") + QString::number(start) +
                                 QLatin1Char(',') + QString::number(end) +
                                 QStringLiteral(") : ") + exceptionText(e));
  }
  return answer;
}

// ---------------------------------------------------------------------------------------------
// Info dump

void TGLabel::info(TInfoSink* w) const {
  if (!w) return;
  infoWriteColored(w, clWhite, QStringLiteral("TGLabel ") + pointerText(this));
  TGPoint::info(w);
  infoWrite(w, dumpLine(QStringLiteral("  text"), QStringLiteral(">") + text + QStringLiteral("<")));
  infoWrite(w, dumpLine(QStringLiteral("  zoom"), generalFloat(zoom)));
  infoWrite(w, dumpLine(QStringLiteral("  angle"), generalFloat(angle)));
  infoWrite(w, dumpLine(QStringLiteral("  old size"), generalFloat(oldSize)));
  if (font) font->info(w);
  // A rich label lists the attributes of each piece, numbered from 0, whereas the piece setters
  // count from 1. For a plain label those attributes come from the label's font, dumped above, so
  // a short list of the pieces is enough.
  if (rich) {
    for (int n = 0; n < getPieceCount(); ++n) {
      const TGTPos* p = pieces[static_cast<std::size_t>(n)].get();
      if (!p) continue;
      const QString num = QString::number(n);
      infoWriteColored(w, clWhite, QStringLiteral("TGTPos ") + pointerText(this) + QStringLiteral(" #") + num);
      infoWrite(w, dumpLine(QStringLiteral("  text"), QStringLiteral(">") + p->text + QStringLiteral("<")));
      infoWrite(w, dumpLine(QStringLiteral("  level"), QString::number(p->level)));
      infoWrite(w, dumpLine(QStringLiteral("  font name"), p->fontName));
      infoWrite(w, dumpLine(QStringLiteral("  font size"), QString::number(p->fontSize)));
      infoWrite(w, dumpLine(QStringLiteral("  color"), QString::number(p->color)));
      infoWrite(w, dumpLine(QStringLiteral("  bold"), dumpBoolNumber(p->bold)));
      infoWrite(w, dumpLine(QStringLiteral("  italic"), dumpBoolNumber(p->italic)));
      infoWrite(w, dumpLine(QStringLiteral("  underline"), dumpBoolNumber(p->underline)));
      infoWrite(w, dumpLine(QStringLiteral("  strikeout"), dumpBoolNumber(p->strikeout)));
      infoWrite(w, dumpLine(QStringLiteral("  marked"), dumpBoolNumber(p->marked)));
      infoWriteColored(w, clWhite, QStringLiteral("END OF TGTPos #") + num);
    }
  } else {
    // The piece list's own dump: pieces are no drawables, so each shows as its class name.
    infoWriteColored(w, clWhite, QStringLiteral("TObjectList ") + pointerText(&pieces));
    infoWrite(w, dumpLine(QStringLiteral("  target"), pointerText(nullptr)));
    infoWrite(w, dumpLine(QStringLiteral("  mother"), pointerText(nullptr)));
    infoWrite(w, dumpLine(QStringLiteral("  closest obj."), pointerText(nullptr)));
    infoWrite(w, dumpLine(QStringLiteral("  zoom"), generalFloat(1)));
    // Listed from the highest index down to 0; an empty slot gets a line too, since only the count
    // is used.
    for (int i = getPieceCount() - 1; i >= 0; --i) {
      infoWrite(w, QStringLiteral("  object #%1  : TGTPos").arg(i));
    }
    infoWriteColored(w, clWhite, QStringLiteral("END OF TObjectList"));
  }
  infoWriteColored(w, clWhite, QStringLiteral("END OF TGLabel"));
}
