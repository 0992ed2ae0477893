/*
 * Paints small icons from lines, boxes and letters on a transparent square. makeGlyph() sets up
 * the pixmap and painter, draw() picks the picture, and the helpers above it supply shared shapes.
 * They all work on one painter, and the helpers leave their pen and brush set, so the order of
 * calls decides both what covers what and in which colours it is drawn.
 */
#include "app/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The coordinates below are written out for a 24 by 24 square. Changing this number alone would
// resize the pixmap and move the centred letters, but not scale the pictures.
constexpr int kSize = 24;

// Draws with the caller's pen and leaves the brush white. For the rectangle (5, 3, 14, 18) the
// right edge is 19, so the cut corner runs from (14, 3) to (19, 8).
void page(QPainter& p, const QRectF& r) {
  QPainterPath path;
  path.moveTo(r.left(), r.top());
  path.lineTo(r.right() - 5, r.top());
  path.lineTo(r.right(), r.top() + 5);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setBrush(Qt::white);
  p.drawPath(path);
  // These two lines close the triangle at the cut corner, which makes it look folded over.
  p.drawLine(QPointF(r.right() - 5, r.top()), QPointF(r.right() - 5, r.top() + 5));
  p.drawLine(QPointF(r.right() - 5, r.top() + 5), QPointF(r.right(), r.top() + 5));
}

// Leaves its thick coloured pen set, so anything to be drawn in the thin ink pen has to come
// before it.
void cross(QPainter& p, const QColor& c, const QRectF& r) {
  p.setPen(QPen(c, 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(r.topLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomLeft());
}

void letter(QPainter& p, const QString& text, const QColor& c) {
  QFont f = p.font();
  f.setBold(true);
  // A size in pixels keeps the letter in proportion to the pixmap whatever the screen's
  // resolution.
  f.setPixelSize(13);
  p.setFont(f);
  p.setPen(c);
  p.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, text);
}

// One path joins the points, so the corners are proper line joins and not separate line ends.
void polyline(QPainter& p, std::initializer_list<QPointF> points) {
  QPainterPath path;
  bool first = true;
  for (const QPointF& pt : points) {
    if (first) path.moveTo(pt);
    else path.lineTo(pt);
    first = false;
  }
  // drawPath fills even an open path with the current brush, so the brush has to be off here.
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

// The magnifying lens of the zoom buttons, over the top left.
void lens(QPainter& p, const QColor& ink) {
  p.setPen(QPen(ink, 2));
  p.setBrush(QColor(220, 235, 250));
  p.drawEllipse(QRectF(3, 3, 12, 12));
  // The ring has its centre at (9, 9) and radius 6, so on the diagonal it ends near 13.2. The
  // handle starts at 14, and its round cap closes the gap.
  p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(14, 14), QPointF(20, 20));
}

void draw(QPainter& p, TGlyph g) {
  const QColor ink(40, 40, 40);
  const QColor blue(30, 80, 170);
  const QColor red(190, 30, 30);
  // The starting pen for every picture; a case that sets no pen of its own draws with it. The
  // brush of a new painter is empty.
  p.setPen(QPen(ink, 1.2));
  // There is no default branch, so a compiler can warn when a new TGlyph value has no case;
  // without one its icon would stay blank.
  switch (g) {
    case TGlyph::New: page(p, QRectF(5, 3, 14, 18)); break;
    case TGlyph::Open: {
      p.setBrush(QColor(230, 190, 90));
      p.drawRect(QRectF(3, 7, 16, 12));
      p.setBrush(QColor(250, 215, 120));
      // The slanted front is painted after the back of the folder and covers its lower part.
      QPainterPath lid;
      lid.moveTo(6, 11); lid.lineTo(21, 11); lid.lineTo(18, 19); lid.lineTo(3, 19); lid.closeSubpath();
      p.drawPath(lid);
      break;
    }
    case TGlyph::Save:
      p.setBrush(blue);
      p.drawRect(QRectF(4, 4, 16, 16));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(7, 4, 10, 6));
      p.drawRect(QRectF(7, 13, 10, 7));
      break;
    // The page comes first: after cross() it would be outlined in thick red and its white fill
    // would hide part of the cross.
    case TGlyph::Close: page(p, QRectF(4, 3, 14, 18)); cross(p, red, QRectF(12, 12, 8, 8)); break;
    // The second page covers the first where they overlap, from (9, 8) to (14, 16), and so seems
    // to lie on top.
    case TGlyph::Copy: page(p, QRectF(3, 2, 11, 14)); page(p, QRectF(9, 8, 11, 14)); break;
    case TGlyph::Cut:
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(4, 14, 6, 6));
      p.drawEllipse(QRectF(14, 14, 6, 6));
      p.setPen(QPen(ink, 1.6));
      p.drawLine(QPointF(9, 15), QPointF(16, 3));
      p.drawLine(QPointF(15, 15), QPointF(8, 3));
      break;
    case TGlyph::Paste:
      p.setBrush(QColor(200, 160, 100));
      p.drawRect(QRectF(4, 4, 14, 17));
      p.setBrush(QColor(120, 120, 120));
      p.drawRect(QRectF(8, 2, 6, 4));
      page(p, QRectF(10, 9, 10, 12));
      break;
    case TGlyph::Delete: cross(p, red, QRectF(6, 6, 12, 12)); break;
    case TGlyph::Undo: {
      p.setPen(QPen(blue, 2.2, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This one
      // starts at 200 degrees, on the left just below the middle, and runs 250 degrees clockwise
      // over the top to the lower right.
      p.drawArc(QRectF(6, 6, 13, 12), 200 * 16, -250 * 16);
      // The arrowhead's point, (6, 13), sits close to the start of the arc.
      polyline(p, {QPointF(4, 7), QPointF(6, 13), QPointF(11, 10)});
      break;
    }
    case TGlyph::Redo: break;  // the undo picture turned round (makeGlyph)
    case TGlyph::Stack:
      p.setBrush(QColor(190, 210, 240));
      p.drawRect(QRectF(3, 3, 12, 12));
      p.setBrush(QColor(240, 210, 160));
      p.drawRect(QRectF(9, 9, 12, 12));
      break;
    case TGlyph::Print:
      page(p, QRectF(7, 2, 10, 8));
      p.setBrush(QColor(150, 150, 150));
      // The grey body hides the lower edge of the sheet above it, and the white sheet drawn next
      // hides part of the body, so paper seems to pass through.
      p.drawRect(QRectF(3, 9, 18, 8));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(7, 14, 10, 7));
      break;
    case TGlyph::PageSetup:
      page(p, QRectF(5, 3, 14, 18));
      p.drawLine(QPointF(8, 10), QPointF(16, 10));
      p.drawLine(QPointF(8, 13), QPointF(16, 13));
      p.drawLine(QPointF(8, 16), QPointF(14, 16));
      break;
    case TGlyph::Zoom: lens(p, ink); break;
    case TGlyph::FullWindow:
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(3, 4, 18, 16));
      p.setPen(QPen(blue, 1.6));
      polyline(p, {QPointF(6, 10), QPointF(6, 7), QPointF(9, 7)});
      polyline(p, {QPointF(15, 7), QPointF(18, 7), QPointF(18, 10)});
      polyline(p, {QPointF(6, 14), QPointF(6, 17), QPointF(9, 17)});
      polyline(p, {QPointF(15, 17), QPointF(18, 17), QPointF(18, 14)});
      break;
    case TGlyph::ZoomRegion:
      // A dotted box with a lens over its corner.
      p.setPen(QPen(blue, 1.4, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(2.5, 2.5, 14, 11));
      // Drawn after the box so that the lens's fill hides the dotted corner. lens() does not fit
      // here, as its place and size are fixed.
      p.setPen(QPen(ink, 1.8));
      p.setBrush(QColor(220, 235, 250));
      p.drawEllipse(QRectF(10, 9, 8, 8));
      p.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(17, 16), QPointF(21, 20));
      break;
    case TGlyph::ZoomOut:
      lens(p, ink);
      p.setPen(QPen(red, 2, Qt::SolidLine, Qt::RoundCap));
      // The minus sign runs through (9, 9), the middle of the lens.
      p.drawLine(QPointF(6, 9), QPointF(12, 9));
      break;
    case TGlyph::NormalMode: letter(p, QStringLiteral("N"), ink); break;
    case TGlyph::PhaseMode: letter(p, QStringLiteral("P"), blue); break;
    case TGlyph::TieLinesMode: letter(p, QStringLiteral("T"), blue); break;
    case TGlyph::StableMode: letter(p, QStringLiteral("S"), blue); break;
    case TGlyph::CloseNewLine:
      p.setPen(QPen(blue, 1.8));
      polyline(p, {QPointF(3, 18), QPointF(8, 8), QPointF(13, 14), QPointF(18, 5)});
      p.setPen(QPen(red, 2));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(15, 15, 6, 6));
      break;
    case TGlyph::OpenNewLine:
      p.setPen(QPen(blue, 1.8));
      // The same first three points as in CloseNewLine; here the last leg is dotted to show a line
      // still being drawn.
      polyline(p, {QPointF(3, 18), QPointF(8, 8), QPointF(13, 14)});
      p.setPen(QPen(ink, 1.2, Qt::DotLine));
      polyline(p, {QPointF(13, 14), QPointF(20, 5)});
      break;
    case TGlyph::AddLine:
      p.setPen(QPen(blue, 2));
      polyline(p, {QPointF(3, 19), QPointF(9, 9), QPointF(14, 15), QPointF(21, 4)});
      break;
    case TGlyph::AddLabel: letter(p, QStringLiteral("Ab"), ink); break;
    case TGlyph::AddSymbol:
      p.setPen(QPen(red, 2));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(6, 6, 12, 12));
      // The thin cross-hair goes over the ring and meets at its centre, (12, 12).
      p.setPen(QPen(ink, 1));
      p.drawLine(QPointF(12, 2), QPointF(12, 22));
      p.drawLine(QPointF(2, 12), QPointF(22, 12));
      break;
  }
}

}  // namespace

QIcon makeGlyph(TGlyph glyph) {
  QPixmap pixmap(kSize, kSize);
  // A new pixmap's contents are undefined until filled, and the transparent ground lets the button
  // show through.
  pixmap.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmap is read or copied below.
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Redo is drawn as undo and then mirrored left to right, so column x moves to 23 - x.
    draw(p, glyph == TGlyph::Redo ? TGlyph::Undo : glyph);
  }
  // The redo arrow is the undo arrow turned round, pixel for pixel: a mirrored painter would
  // smooth the edges a little differently.
  if (glyph == TGlyph::Redo) return QIcon(QPixmap::fromImage(pixmap.toImage().mirrored(true, false)));
  return QIcon(pixmap);
}
