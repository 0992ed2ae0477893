#pragma once
// TGLabel: a one-line text at a point of the figure, with "}" / "{" markup that raises or lowers
// the following characters one level (two at most each way). The text is split into pieces
// (TGTPos), laid out side by side on level bands, aligned on the anchor, rotated and drawn with
// rotated fonts. A rich label carries its font attributes piece by piece instead.

#include <QString>

#include <array>
#include <memory>
#include <vector>

#include "objects/GFont.h"
#include "objects/GPoint.h"

// One stretch of a label's text at one level. A plain record, not a drawable.
class TGTPos : public TObject {
 public:
  enum Corner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

  // The bold, italic, underline and strikeout flags as style bits (1, 2, 4, 8), and back.
  int getStyles() const;
  void setStyles(int bits);
  // Level, size, colour, styles and font name all equal (the mark is not compared).
  bool sameLook(const TGTPos& other) const;

  std::array<TPixel, 4> corners{};  // after layout, alignment and rotation
  int level = 0;                    // -2..2
  int fontSize = 0;                 // points, rich labels
  TColor color = clBlack;           // rich labels
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  bool marked = false;              // inside the rich editor's selection
  QString text;
  QString fontName = QStringLiteral("Arial");
};

class TGLabel : public TGPoint {
 public:
  TGLabel();
  ~TGLabel() override;

  void reset();
  void assign(const TGLabel* source);
  // The text and the pieces of the source, as assign copies them; everything else stays.
  void assignPieces(const TGLabel* source);

  QString getClassName() const override;
  QString getDescription() const override;
  TRect getHighlightedRectangle() override;
  void info(TInfoSink* infoWindow) const override;
  void drawIt(int pass, bool print, const TRect& clipRect) override;
  void drawHighlighted() override;
  void setListZoom(double z) override { setZoom(z); }

  // Plain attributes: they act on the owned font.
  void setColor(TColor c);
  TColor getColor() const;
  void setFontName(const QString& name);
  QString getFontName() const;
  // Ignored unless greater than 0.
  void setFontSize(int points);
  int getFontSize() const;
  void setStyles(int bits);
  int getStyles() const;
  void setAlignment(int a);
  int getAlignment() const;
  int getCharset() const;
  TGFont* getFont() { return font.get(); }
  const TGFont* getFont() const { return font.get(); }

  // Trims, drops one pair of enclosing double quotes, stores the text and splits it into pieces;
  // the label becomes plain.
  void setText(const QString& text);
  const QString& getText() const { return text; }
  // Ignored unless greater than 0.
  void setZoom(double z);
  double getZoom() const { return zoom; }
  // Ignored when |degrees| > 360.
  void setAngle(double degrees);
  double getTextAngle() const { return angle; }
  // Ignored unless greater than 0.
  void setOldSize(double factor);
  double getOldSize() const { return oldSize; }
  bool isRich() const { return rich; }
  int getPieceCount() const { return static_cast<int>(pieces.size()); }
  // The piece at a 0-based index, nullptr outside (or for an empty slot).
  const TGTPos* getPieceAt(int index) const;

  // Piece setters: positions from 1; count + 1 appends a new piece first; anything else is
  // ignored. All but setPieceMarked make the label rich.
  void setPieceText(int position, const QString& text);
  void setPieceFontName(int position, const QString& name);
  void setPieceColor(int position, TColor color);
  void setPieceFontSize(int position, int points);
  void setPieceStyles(int position, int bits);
  void setPieceLevel(int position, int level);
  void setPieceMarked(int position, bool flag);

  // Piece getters: positions 1..count; the neutral answer outside.
  QString getPieceText(int position) const;      // "*"
  QString getPieceFontName(int position) const;  // "Arial"
  int getPieceFontSize(int position) const;      // 10
  TColor getPieceColor(int position) const;      // 0
  int getPieceStyles(int position) const;        // 0
  int getPieceLevel(int position) const;         // 0
  bool isPieceMarked(int position) const;        // false

  // Colour, size, name, alignment and styles of the source's font (not the character set).
  void assignFont(const TGLabel* source);
  void assignFont(const TGFont* source);
  // Colour, size, name, alignment, styles and character set all equal.
  bool sameFont(const TGLabel* other) const;

  // The layout: fills the pieces' corners and `rectangle`.
  void prepareDraw(bool print);
  // As drawIt, with every piece's text clipped to clipRect.
  void drawClipped(int pass, bool print, const TRect& clipRect);
  // Merges neighbouring pieces of a rich label that look the same.
  void compactIt();
  // The 0-based piece in which the editor selection [start, end] begins, -1 when it crosses a
  // level change, 0 for a plain label.
  int getPosition(int start, int end) const;

  // The canvas font a piece is drawn in (name, size, styles, charset, colour), unrotated.
  TCanvasFont pieceFont(const TGTPos& piece, bool print) const;

 private:
  TGTPos* pieceForSetter(int position);
  const TGTPos* pieceAtPosition(int position) const;
  void clearPieces() { pieces.clear(); }
  // The pieces of the plain text `text`, by its markup.
  void splitIntoPieces();
  void drawPieces(int pass, bool print, const TRect& clipRect, bool clipped);

  std::unique_ptr<TGFont> font;
  QString text;
  std::vector<std::unique_ptr<TGTPos>> pieces;
  double zoom = 1;
  double angle = 0;
  double oldSize = 1;
  TRect rectangle{};
  bool rich = false;
};
