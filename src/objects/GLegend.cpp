/*
 * Builds a figure's legend box as a list of rows and draws it, a row being a symbol with a text
 * beside it. New rows come in through addItem or addItemFrom, pass addRow, which drops
 * look-alikes, and end in adopt, which hands them the legend's canvas, colour mode and zoom.
 * assign goes straight to adopt, so copied rows are not filtered. A row works out its height from
 * its own rank and the row count of the legend set as its mother. Drawing runs from the border
 * over the title to the rows, which are spread over rowArea.
 */
#include "objects/GLegend.h"

#include <cstdint>

#include "platform/Numbers.h"

// ---------------------------------------------------------------------------------------------
// TGLegendItem

TGLegendItem::TGLegendItem()
    : symbol(std::make_unique<TGSymbol>()), label(std::make_unique<TGLabel>()) {
  reset();
}

TGLegendItem::~TGLegendItem() = default;

void TGLegendItem::reset() {
  TGDraw::reset();
  rank = 1;
  index = 1;
  label->reset();
  label->setMother(this);
  label->setText(QStringLiteral("-"));
  symbol->reset();
  symbol->setMother(this);
}

void TGLegendItem::setTarget(TCanvas* canvas) {
  TGDraw::setTarget(canvas);
  if (label) label->setTarget(canvas);
  if (symbol) symbol->setTarget(canvas);
}

void TGLegendItem::setBlackWhite(bool flag) {
  TGDraw::setBlackWhite(flag);
  if (symbol) symbol->setBlackWhite(flag);
  if (label) label->setBlackWhite(flag);
}

void TGLegendItem::assign(const TGLegendItem* source) {
  if (!source || source == this) return;
  // Kept aside because the base assign may bring the source's mother along, and the copy has to
  // stay in its own legend.
  TObject* ownMother = mother;
  TGDraw::assign(source);
  mother = ownMother;
  rank = source->rank;
  index = source->index;
  symbol->assign(source->symbol.get());
  // Set again after the copy, so that the symbol points to this row whatever assign left in its
  // mother; the same goes for the label below.
  symbol->setMother(this);
  label->assign(source->label.get());
  label->setMother(this);
}

QString TGLegendItem::getClassName() const { return QStringLiteral("TGLegendItem"); }

void TGLegendItem::setSymbol(const TGSymbol* source) {
  symbol->assign(source);
  symbol->setVisible(true);
  symbol->setMother(this);
}

void TGLegendItem::setSymbolLook(int kind, int size, TColor color) {
  symbol->setKind(kind);
  symbol->setSize(size);
  symbol->setColor(color);
  symbol->setVisible(true);
}

void TGLegendItem::setLabel(const TGLabel* source) {
  label->assign(source);
  label->setVisible(true);
  label->setMother(this);
}

void TGLegendItem::setText(const QString& text) { label->setText(text); }

// Decides whether a new row is a look-alike. Rank, text and visibility play no part, so two rows
// that differ in their text alone count as the same item.
bool TGLegendItem::sameItem(const TGLegendItem* other) const {
  if (!other || !label || !symbol || !other->label || !other->symbol) return false;
  return label->sameFont(other->label.get()) && symbol->sameLook(other->symbol.get());
}

namespace {

// Two null labels are equal and a null one differs from a real one. Fonts are compared by value
// when both exist; otherwise they match when both are null.
bool sameLabelSettings(const TGLabel* a, const TGLabel* b) {
  if (!a || !b) return a == b;
  const TGFont* fa = a->getFont();
  const TGFont* fb = b->getFont();
  return a->getText() == b->getText() && a->isRich() == b->isRich() && a->getPieceCount() == b->getPieceCount() &&
         a->isVisible() == b->isVisible() && (fa && fb ? *fa == *fb : fa == fb);
}

}  // namespace

// Stricter than sameItem: text, rank and the flags count too. The index is left out, so rows that
// differ just there are still the same.
bool TGLegendItem::sameSettings(const TGLegendItem* other) const {
  if (!other) return false;
  return rank == other->rank && visible == other->visible && stored == other->stored &&
         sameLabelSettings(label.get(), other->label.get()) && symbol->sameLook(other->symbol.get()) &&
         symbol->isVisible() == other->symbol->isVisible();
}

void TGLegendItem::info(TInfoSink* w) const {
  if (!w) return;
  infoWriteColored(w, clWhite, QStringLiteral("TGLegendItem ") + pointerText(this));
  TGDraw::info(w);
  infoWrite(w, dumpLine(QStringLiteral("  rank"), QString::number(rank)));
  infoWrite(w, dumpLine(QStringLiteral("  index"), QString::number(index)));
  label->info(w);
  symbol->info(w);
  infoWriteColored(w, clWhite, QStringLiteral("END OF TGLegendItem"));
}

void TGLegendItem::drawIt(int pass, bool print, const TRect& R) {
  if (!visible || !symbol || !label || !hasCanvas()) return;
  // Rows are spread evenly over the area by rank.
  int y = R.Top + 10;
  // Without a legend as mother there is no row count to spread by, and the row keeps the fixed
  // place 10 pixels below the top.
  if (auto* legend = dynamic_cast<TGLegend*>(mother)) {
    // Dividing by n + 1 leaves a gap above the first row and below the last. With R from 100 to
    // 400 and two rows, rank 1 gives 1 * 300 / 3 = 100 and so y = 200, and rank 2 gives y = 300.
    // For an empty legend the divisor is still 1.
    const std::int64_t n = legend->getItemCount();
    // In 64 bits: a tall area times a rank leaves the int range.
    const std::int64_t offset = std::int64_t{rank} * (std::int64_t{R.Bottom} - R.Top) / (n + 1);
    y = saturatedPixel(double(offset) + R.Top);
  }
  symbol->setPixel(R.Left, y);
  symbol->drawIt(pass, print, R);
  // The text starts two zoomed symbol sizes right of the area's left edge, which leaves room for
  // the symbol drawn there: size 8 at zoom 2 with R.Left = 50 gives 2 * 16 + 50 = 82.
  const int textX = saturatedPixel(2.0 * saturatedPixelSize(symbol->getSize() * symbol->getZoom()) + R.Left);
  label->setPixel(textX, y);
  label->drawClipped(pass, print, R);
}

// ---------------------------------------------------------------------------------------------
// TGLegend

TGLegend::TGLegend()
    : referenceLabel(std::make_unique<TGLabel>()), titleLabel(std::make_unique<TGLabel>()) {
  reset();
}

TGLegend::~TGLegend() { m_items.clear(); }

void TGLegend::reset() {
  TGRectangle::reset();
  TGRectangle::setPenColor(clBlack);
  setPenMode(pmCopy);
  setPenStyle(psSolid);
  setLineWidth(0.35);

  referenceLabel->reset();
  referenceLabel->setMother(this);
  referenceLabel->setFontName(QStringLiteral("Arial"));
  referenceLabel->setFontSize(9);
  referenceLabel->setColor(clBlack);
  referenceLabel->setAlignment(0);
  referenceLabel->setText(QString());
  referenceLabel->setVisible(true);

  titleLabel->reset();
  titleLabel->setMother(this);
  titleLabel->setText(QStringLiteral("Legend"));
  titleLabel->setFontName(QStringLiteral("Impact"));
  titleLabel->setFontSize(12);
  titleLabel->setStyles(fsUnderline);
  titleLabel->setColor(clBlack);
  titleLabel->setAlignment(1);
  titleLabel->setVisible(true);

  clearItems();
  showTitle = true;
  showBorder = true;
  placement = 0;
  placementOption = 0;
}

// The list gets its mother and canvas again after clearing, so an emptied legend is ready to take
// rows at once.
void TGLegend::clearItems() {
  m_items.clear();
  m_items.setMother(this);
  m_items.setTarget(target);
}

void TGLegend::assign(const TGLegend* source) {
  if (!source || source == this) return;
  clearItems();
  // Comes before the rows are copied, because adopt hands them the canvas, colour mode and zoom
  // the legend has at that moment.
  TGRectangle::assign(source);
  showTitle = source->showTitle;
  showBorder = source->showBorder;
  referenceLabel->assign(source->referenceLabel.get());
  referenceLabel->setMother(this);
  titleLabel->assign(source->titleLabel.get());
  titleLabel->setMother(this);
  // Every row as it stands: rows the user made alike (one font for all, the same symbol) are
  // the user's, and a copy that dropped them would lose them at the dialog's OK.
  for (const auto& e : source->m_items) {
    const auto* row = dynamic_cast<const TGLegendItem*>(e.get());
    if (!row) continue;
    auto copy = std::make_unique<TGLegendItem>();
    // Has to precede assign, which keeps the mother the row already has.
    copy->setMother(this);
    copy->assign(row);
    adopt(std::move(copy));
  }
}

// Rows are compared place by place, so the same rows in another order make the legends differ. The
// counts are checked first, so the loop below never runs past the end of either list.
bool TGLegend::sameSettings(const TGLegend* other) const {
  if (!other) return false;
  if (other == this) return true;
  if (showTitle != other->showTitle || showBorder != other->showBorder ||
      !sameLabelSettings(titleLabel.get(), other->titleLabel.get()) ||
      !sameLabelSettings(referenceLabel.get(), other->referenceLabel.get()) ||
      getItemCount() != other->getItemCount())
    return false;
  for (int i = 1; i <= getItemCount(); ++i) {
    const TGLegendItem* a = getItem(i);
    const TGLegendItem* b = other->getItem(i);
    if (!a || !b || !a->sameSettings(b)) return false;
  }
  return true;
}

void TGLegend::setTarget(TCanvas* canvas) {
  TGRectangle::setTarget(canvas);
  m_items.setTarget(canvas);
  if (titleLabel) titleLabel->setTarget(canvas);
  if (referenceLabel) referenceLabel->setTarget(canvas);
}

void TGLegend::setBlackWhite(bool flag) {
  TGRectangle::setBlackWhite(flag);
  for (const auto& o : m_items)
    if (o) o->setBlackWhite(flag);
  if (titleLabel) titleLabel->setBlackWhite(flag);
  if (referenceLabel) referenceLabel->setBlackWhite(flag);
}

QString TGLegend::getClassName() const { return QStringLiteral("TGLegend"); }

void TGLegend::setZoom(double z) {
  // Written as a negated test so that NaN is refused along with zero and negative values.
  if (!(z > 0)) return;
  TGRectangle::setZoom(z);
  for (const auto& o : m_items) {
    auto* row = dynamic_cast<TGLegendItem*>(o.get());
    if (!row) continue;
    row->getSymbol()->setZoom(z);
    row->getLabel()->setZoom(z);
  }
  if (titleLabel) titleLabel->setZoom(z);
  if (referenceLabel) referenceLabel->setZoom(z);
}

// Takes over the row. On a look-alike the existing row wins and the new one is destroyed on return
// together with its text: after adding "A" and then "B" with one look, the legend shows "A".
void TGLegend::addRow(std::unique_ptr<TGLegendItem> row) {
  for (const auto& e : m_items) {
    const auto* existing = dynamic_cast<const TGLegendItem*>(e.get());
    if (existing && existing->sameItem(row.get())) return;
  }
  adopt(std::move(row));
}

// Takes ownership without looking for look-alikes. The row must not be null, as it is used
// unchecked.
void TGLegend::adopt(std::unique_ptr<TGLegendItem> row) {
  // A row joins the legend's canvas, colour mode and zoom at once, not only at the next
  // broadcast.
  row->setTarget(target);
  row->setBlackWhite(blackWhite);
  row->getSymbol()->setZoom(zoom);
  row->getLabel()->setZoom(zoom);
  m_items.add(std::move(row));
}

void TGLegend::addItem(int kind, int size, TColor color, const QString& text) {
  auto row = std::make_unique<TGLegendItem>();
  row->setSymbolLook(kind, size, color);
  row->setMother(this);
  // The rank is the place the row will take if it is kept. A row that addRow drops leaves the
  // count as it was, so the next one gets the same rank and no gap appears.
  row->setRank(getItemCount() + 1);
  referenceLabel->setText(text);
  // The row gets its font from the reference label. As long as that font stays the same, rows made
  // here are told apart by symbol look alone.
  row->setLabel(referenceLabel.get());
  addRow(std::move(row));
}

void TGLegend::addItemFrom(const TGSymbol* symbol, const TGLabel* label) {
  auto row = std::make_unique<TGLegendItem>();
  row->setSymbol(symbol);
  row->setLabel(label);
  row->setMother(this);
  row->setRank(getItemCount() + 1);
  addRow(std::move(row));
}

TGLegendItem* TGLegend::getItem(int i) const {
  // Callers count from 1 and the list from 0. The cast also gives nullptr for an entry that is not
  // a legend row.
  return dynamic_cast<TGLegendItem*>(m_items.get(i - 1));
}

TGSymbol* TGLegend::getItemSymbol(int i) const {
  TGLegendItem* row = getItem(i);
  return row ? row->getSymbol() : nullptr;
}

TGLabel* TGLegend::getItemLabel(int i) const {
  TGLegendItem* row = getItem(i);
  return row ? row->getLabel() : nullptr;
}

// The label is copied, so the caller keeps its own. Rows already in the legend hold their own
// copies and do not follow the change.
void TGLegend::setReferenceLabel(const TGLabel* l) {
  if (!l) return;
  referenceLabel->assign(l);
  referenceLabel->setMother(this);
}

void TGLegend::setTitleLabel(const TGLabel* l) {
  if (!l) return;
  titleLabel->assign(l);
  titleLabel->setMother(this);
}

// Leaves 10 percent of the width free at the left and 1 percent at the right, and 35 zoomed pixels
// at the top for the title or 5 without it. A box from (100, 50) to (300, 250) at zoom 1 with a
// title gives left 120, top 85, right 298 and bottom 245.
TRect TGLegend::rowArea() const {
  const double x1 = getX1(), y1 = getY1(), x2 = getX2(), y2 = getY2();
  const double w = x2 - x1;
  return {saturatedPixel(x1 + roundHalfEven(w * 0.1)),
          saturatedPixel(y1 + saturatedPixelSize(zoom * (showTitle ? 35 : 5))),
          saturatedPixel(x1 + roundHalfEven(w * 0.99)), saturatedPixel(y2 - saturatedPixelSize(zoom * 5))};
}

void TGLegend::drawIt(int pass, bool print, const TRect& clipRect) {
  if (showBorder) TGRectangle::drawIt(pass, print, clipRect);
  if (!target || !visible || !target->isCanvas()) return;
  const int x1 = getX1(), y1 = getY1(), x2 = getX2(), y2 = getY2();
  if (showTitle) {
    // Added in 64 bits, since the sum of two large corners can leave the int range although their
    // mean fits.
    titleLabel->setPixel(static_cast<int>((std::int64_t{x1} + x2) / 2),
                         saturatedPixel(double(y1) + saturatedPixelSize(zoom * 25)));
    // setTitleLabel copies a label without giving it the box's zoom, so the zoom is set here
    // before drawing.
    titleLabel->setZoom(zoom);
    titleLabel->drawIt(pass, print, TRect{x1, y1, x2, y2});
  }
  // Rows get the row area as their rectangle instead of clipRect; they take their positions from
  // it as well as their clipping.
  m_items.drawAll(pass, print, rowArea());
}

void TGLegend::info(TInfoSink* w) const {
  if (!w) return;
  infoWriteColored(w, clWhite, QStringLiteral("TGLegend ") + pointerText(this));
  TGDraw::info(w);
  infoWrite(w, dumpLine(QStringLiteral("  show title"), dumpBoolNumber(showTitle)));
  infoWrite(w, dumpLine(QStringLiteral("  show border"), dumpBoolNumber(showBorder)));
  infoWrite(w, dumpLine(QStringLiteral("  Title"), QString()));
  titleLabel->info(w);
  infoWrite(w, dumpLine(QStringLiteral("  Reference Label"), QString()));
  referenceLabel->info(w);
  infoWrite(w, dumpLine(QStringLiteral("  ITEMS"), QString()));
  for (const auto& o : m_items)
    if (o) o->info(w);
  infoWriteColored(w, clWhite, QStringLiteral("END OF TGLegend"));
}
