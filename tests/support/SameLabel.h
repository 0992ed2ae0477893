/*
 * Checks that two labels hold the same values, and fills rich labels from a short list of piece
 * descriptions. expectSameLabel compares the label-wide fields first, then the pieces, and carries
 * on after most mismatches so that one run shows several differences. Both helpers number pieces
 * from 1.
 */
#pragma once
// Compares two labels field by field and piece by piece, so that a failure names the field.

#include <gtest/gtest.h>

#include "objects/GLabel.h"

inline void expectSameLabel(const TGLabel& got, const TGLabel& want) {
  EXPECT_EQ(got.hasTernaryCoordinates(), want.hasTernaryCoordinates());
  // EXPECT_EQ allows no rounding tolerance, so coordinates must match exactly.
  EXPECT_EQ(got.getX(), want.getX());
  EXPECT_EQ(got.getY(), want.getY());
  EXPECT_EQ(got.getXA(), want.getXA());
  EXPECT_EQ(got.getXB(), want.getXB());
  EXPECT_EQ(got.getXC(), want.getXC());
  EXPECT_EQ(got.getTextAngle(), want.getTextAngle());
  EXPECT_EQ(got.getOldSize(), want.getOldSize());
  EXPECT_EQ(got.getZoom(), want.getZoom());
  EXPECT_EQ(got.getText().toStdString(), want.getText().toStdString());
  EXPECT_EQ(got.isRich(), want.isRich());
  EXPECT_EQ(got.getFontName().toStdString(), want.getFontName().toStdString());
  EXPECT_EQ(got.getFontSize(), want.getFontSize());
  EXPECT_EQ(got.getColor(), want.getColor());
  EXPECT_EQ(got.getStyles(), want.getStyles());
  EXPECT_EQ(got.getAlignment(), want.getAlignment());
  EXPECT_EQ(got.getCharset(), want.getCharset());
  // Unequal counts end the comparison here, since the loop would otherwise ask got for pieces it
  // may lack. ASSERT leaves only this function; the calling test runs on.
  ASSERT_EQ(got.getPieceCount(), want.getPieceCount());
  for (int i = 1; i <= want.getPieceCount(); ++i) {
    SCOPED_TRACE("piece " + std::to_string(i));
    EXPECT_EQ(got.getPieceText(i).toStdString(), want.getPieceText(i).toStdString());
    EXPECT_EQ(got.getPieceLevel(i), want.getPieceLevel(i));
    EXPECT_EQ(got.getPieceFontName(i).toStdString(), want.getPieceFontName(i).toStdString());
    EXPECT_EQ(got.getPieceFontSize(i), want.getPieceFontSize(i));
    EXPECT_EQ(got.getPieceColor(i), want.getPieceColor(i));
    EXPECT_EQ(got.getPieceStyles(i), want.getPieceStyles(i));
    EXPECT_EQ(got.isPieceMarked(i), want.isPieceMarked(i));
  }
}

// Both strings are read as UTF-8; marked may be left out of the braces.
struct TPieceSpec {
  const char* text;
  int level;
  const char* font;
  int size;
  TColor color;
  int styles;
  bool marked = false;
};

// A rich label of the given pieces.
inline void setPieces(TGLabel& label, std::initializer_list<TPieceSpec> pieces) {
  // With two specs only pieces 1 and 2 are written; the loop touches no higher piece.
  int i = 0;
  for (const TPieceSpec& p : pieces) {
    ++i;
    label.setPieceText(i, QString::fromUtf8(p.text));
    label.setPieceLevel(i, p.level);
    label.setPieceFontName(i, QString::fromUtf8(p.font));
    label.setPieceFontSize(i, p.size);
    label.setPieceColor(i, p.color);
    label.setPieceStyles(i, p.styles);
    label.setPieceMarked(i, p.marked);
  }
}
