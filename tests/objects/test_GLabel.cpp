// Labels: the markup grammar, setters and their guards, rich pieces, copying, and the layout and
// drawing geometry on the recording canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "objects/GLabel.h"
#include "objects/objList.h"
#include "platform/Numbers.h"
#include "platform/RecordingCanvas.h"
#include "support/TestSinks.h"

namespace {

using Pieces = std::vector<std::pair<QString, int>>;  // text, level

// Pieces are numbered from 1, so the loop includes the count itself.
Pieces piecesOf(const TGLabel& l) {
  Pieces out;
  for (int i = 1; i <= l.getPieceCount(); ++i) out.emplace_back(l.getPieceText(i), l.getPieceLevel(i));
  return out;
}

// A textOut call records x and y as its first two arguments; at() throws if a call has fewer,
// instead of reading past the end.
std::vector<int> textOutXY(const TCanvasCall& c) { return {c.args.at(0), c.args.at(1)}; }

bool hasLineEnding(const QStringList& lines, const QString& tail) {
  return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.endsWith(tail); });
}

// A left-aligned label at (100, 200) on a canvas whose every text is charWidth per character
// and height pixels high.
struct Layout {
  // With fixed metrics the expected coordinates can be worked out by hand: "AB" is 2 x 10 = 20
  // wide and 20 high, whatever fonts the machine has.
  explicit Layout(const QString& text, int charWidth = 10, int height = 20) {
    canvas.setFixedMetrics(charWidth, height);
    label.setTarget(&canvas);
    label.setPixel(100, 200);
    label.setAlignment(0);
    label.setText(text);
  }
  // The canvas is declared before the label that points to it. Members are destroyed in reverse
  // order, so the label goes first and its target outlives it.
  TRecordingCanvas canvas;
  TGLabel label;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Markup

TEST(TGLabelMarkup, SplitsTextIntoPiecesAtLevels) {
  struct Case {
    const char* input;
    const char* text;
    Pieces pieces;
  };
  // Each "}" raises a counter and each "{" lowers it, and each brace ends a piece, even an empty
  // one. A piece's level is the counter limited to -2..2: the "a" in "{{{{a}}}}b" is reached at -4
  // and gets -2, and four "}" are needed before b is back at 0. Outer blanks go first, then one
  // enclosing pair of quotes; a single quote mark stays.
  const Case cases[] = {
      {"H{2}O", "H{2}O", {{"H", 0}, {"2", -1}, {"O", 0}}},
      {"10}-3{", "10}-3{", {{"10", 0}, {"-3", 1}}},  // the empty piece after the last brace is dropped
      {"}}x{{", "}}x{{", {{"", 0}, {"", 1}, {"x", 2}, {"", 1}}},
      {"x}2", "x}2", {{"x", 0}, {"2", 1}}},
      {"  \"Fe{2}O{3}\"  ", "Fe{2}O{3}", {{"Fe", 0}, {"2", -1}, {"O", 0}, {"3", -1}}},
      {"a{b}}c", "a{b}}c", {{"a", 0}, {"b", -1}, {"", 0}, {"c", 1}}},
      // The counter is not clamped: three "}" take three "{" to come back to level 0.
      {"}}}x{{{y", "}}}x{{{y", {{"", 0}, {"", 1}, {"", 2}, {"x", 2}, {"", 2}, {"", 1}, {"y", 0}}},
      {"{{{{a}}}}b", "{{{{a}}}}b", {{"", 0}, {"", -1}, {"", -2}, {"", -2}, {"a", -2}, {"", -2}, {"", -2}, {"", -1}, {"b", 0}}},
      {"\"", "\"", {{"\"", 0}}},
      {"\"abc", "\"abc", {{"\"abc", 0}}},
      {"\"\"", "", {}},
      {"   ", "", {}},
  };
  for (const Case& c : cases) {
    TGLabel l;
    l.setText(QString::fromUtf8(c.input));
    EXPECT_EQ(l.getText(), QString::fromUtf8(c.text)) << c.input;
    Pieces expected;
    for (const auto& [t, lv] : c.pieces) expected.emplace_back(t, lv);
    EXPECT_EQ(piecesOf(l), expected) << c.input;
    EXPECT_FALSE(l.isRich());
  }
}

TEST(TGLabelMarkup, SetTextMakesARichLabelPlainAgain) {
  TGLabel l;
  // On an empty label position 1 is the append position, so this call creates the piece and makes
  // the label rich.
  l.setPieceText(1, QStringLiteral("abc"));
  ASSERT_TRUE(l.isRich());
  l.setText(QStringLiteral("x{2}"));
  EXPECT_FALSE(l.isRich());
  EXPECT_EQ(piecesOf(l), (Pieces{{"x", 0}, {"2", -1}}));
}

// ---------------------------------------------------------------------------------------------
// Values and guards

TEST(TGLabel, DefaultsAndGuards) {
  TGLabel l;
  EXPECT_EQ(l.getClassName(), QStringLiteral("TGLabel"));
  EXPECT_EQ(l.getFontName(), QStringLiteral("Arial"));
  EXPECT_EQ(l.getFontSize(), 8);
  EXPECT_EQ(l.getAlignment(), 1);
  EXPECT_EQ(l.getCharset(), 1);
  EXPECT_EQ(l.getZoom(), 1.0);
  EXPECT_EQ(l.getTextAngle(), 0.0);
  EXPECT_EQ(l.getOldSize(), 1.0);
  EXPECT_EQ(l.getPieceCount(), 0);
  EXPECT_EQ(l.getHighlightedRectangle(), (TRect{0, 0, 0, 0}));

  // Valid values that differ from the defaults come first, so the rejected calls after them can be
  // seen to keep these and not to restore the defaults.
  l.setZoom(1.5);
  l.setAngle(-45);
  l.setOldSize(2);
  l.setFontSize(12);
  l.setZoom(0);
  l.setAngle(370);
  l.setAngle(-360.5);
  l.setOldSize(-1);
  l.setFontSize(0);
  EXPECT_EQ(l.getZoom(), 1.5);
  EXPECT_EQ(l.getTextAngle(), -45.0);
  EXPECT_EQ(l.getOldSize(), 2.0);
  EXPECT_EQ(l.getFontSize(), 12);
  // The limit itself is allowed and is kept as 360, not folded to 0; only angles beyond 360 in
  // either direction are refused.
  l.setAngle(360);
  EXPECT_EQ(l.getTextAngle(), 360.0);

  l.setFontName(QStringLiteral(" Times "));
  EXPECT_EQ(l.getFontName(), QStringLiteral("Times"));
  l.setColor(0x00FF00);
  EXPECT_EQ(l.getColor(), 0x00FF00u);
  EXPECT_EQ(l.getFont()->getColor(), 0x00FF00u);
  EXPECT_EQ(l.getPenColor(), clBlack);  // a label's colour is its font's
}

TEST(TGLabel, DescriptionShowsTextAndWorldPosition) {
  TGLabel l;
  l.setText(QStringLiteral("H{2}O"));
  l.setXY(1.5, -2);
  // The text is shown with its braces, and whole coordinates appear without decimals.
  EXPECT_EQ(l.getDescription(), QStringLiteral("TGLabel : >H{2}O< at (1.5,-2)"));
}

TEST(TGLabel, ObjectListZoomReachesTheLabel) {
  TObjectList list;
  auto* l = static_cast<TGLabel*>(list.add(std::make_unique<TGLabel>()));
  // The zoom is set on the list only; the label gets it because the list passes it on to its
  // members.
  list.setZoom(3);
  EXPECT_EQ(l->getZoom(), 3.0);
}

// ---------------------------------------------------------------------------------------------
// Rich pieces

TEST(TGLabelPieces, SettersAppendAtCountPlusOneAndIgnoreOtherPositions) {
  TGLabel l;
  // With no pieces only position 1 can be appended. Position 0 and position 2 are both out of
  // reach, so nothing is created and the label stays plain.
  l.setPieceFontName(0, QStringLiteral("Times"));
  l.setPieceColor(2, 0xFF);
  EXPECT_EQ(l.getPieceCount(), 0);
  EXPECT_FALSE(l.isRich());

  l.setPieceText(1, QStringLiteral("\"CO\""));
  l.setPieceText(2, QStringLiteral("2"));
  // Position 2 exists by now, so this and the next calls change that piece and do not append.
  l.setPieceLevel(2, -1);
  l.setPieceFontSize(2, 14);
  l.setPieceColor(2, 0x0000FF);
  l.setPieceStyles(2, fsBold | fsStrikeout);
  l.setPieceFontName(2, QStringLiteral("  Courier  "));
  EXPECT_TRUE(l.isRich());
  ASSERT_EQ(l.getPieceCount(), 2);
  EXPECT_EQ(l.getText(), QStringLiteral("CO2"));             // quotes stripped in the text ...
  EXPECT_EQ(l.getPieceText(1), QStringLiteral("\"CO\""));    // ... but kept in the piece
  EXPECT_EQ(l.getPieceLevel(2), -1);
  EXPECT_EQ(l.getPieceFontSize(2), 14);
  EXPECT_EQ(l.getPieceColor(2), 0x0000FFu);
  EXPECT_EQ(l.getPieceStyles(2), fsBold | fsStrikeout);
  EXPECT_EQ(l.getPieceFontName(2), QStringLiteral("Courier"));
  EXPECT_EQ(l.getPieceFontName(1), QStringLiteral("Arial"));  // creation values
  EXPECT_EQ(l.getPieceFontSize(1), 0);

  // Out-of-range values are ignored entirely, without appending a piece.
  l.setPieceFontSize(3, 0);
  l.setPieceLevel(3, 3);
  l.setPieceLevel(2, -3);
  // Marking works on existing pieces only. Position 3 would be the append position for the other
  // setters, but a mark there creates nothing.
  l.setPieceMarked(3, true);
  EXPECT_EQ(l.getPieceCount(), 2);
  EXPECT_EQ(l.getPieceLevel(2), -1);

  // Position 1 replaces the text, any other appends.
  l.setPieceText(1, QStringLiteral("N"));
  EXPECT_EQ(l.getText(), QStringLiteral("N"));
}

TEST(TGLabelPieces, GettersAnswerNeutralValuesOutside) {
  TGLabel l;
  l.setText(QStringLiteral("a"));
  // With one piece, position 2 is where a setter would append, yet for the getters it is already
  // outside, just like 0 and -1.
  for (int pos : {0, 2, -1}) {
    EXPECT_EQ(l.getPieceText(pos), QStringLiteral("*"));
    EXPECT_EQ(l.getPieceFontName(pos), QStringLiteral("Arial"));
    EXPECT_EQ(l.getPieceFontSize(pos), 10);
    EXPECT_EQ(l.getPieceColor(pos), 0u);
    EXPECT_EQ(l.getPieceStyles(pos), 0);
    EXPECT_EQ(l.getPieceLevel(pos), 0);
    EXPECT_FALSE(l.isPieceMarked(pos));
  }
}

TEST(TGLabelPieces, MarkingDoesNotMakeTheLabelRich) {
  TGLabel l;
  l.setText(QStringLiteral("a{b}"));
  // In "a{b}" position 2 is the b. A mark is no formatting, so the label remains plain and its
  // text remains the markup.
  l.setPieceMarked(2, true);
  EXPECT_TRUE(l.isPieceMarked(2));
  EXPECT_FALSE(l.isRich());
}

TEST(TGLabelPieces, CompactMergesRunsOfEqualPiecesIgnoringTheMark) {
  struct Case {
    std::vector<TColor> colors;
    std::vector<int> levels;
    Pieces expected;
  };
  // Only neighbours are merged. In the second case a and c have the same colour, but b stands
  // between them and all three stay; in the third only b and c share a level, giving "a" and "bc".
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {{"abc", 0}}},
      {{0, 0xFF, 0}, {0, 0, 0}, {{"a", 0}, {"b", 0}, {"c", 0}}},
      {{0, 0, 0}, {0, 1, 1}, {{"a", 0}, {"bc", 1}}},
      {{0, 0, 0}, {1, 1, 0}, {{"ab", 1}, {"c", 0}}},
  };
  for (const Case& c : cases) {
    TGLabel l;
    const char* texts[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
      // The text is set first because it appends the piece; the calls after it then find position
      // i + 1 and refine it.
      l.setPieceText(i + 1, QString::fromLatin1(texts[i]));
      l.setPieceColor(i + 1, c.colors[static_cast<std::size_t>(i)]);
      l.setPieceLevel(i + 1, c.levels[static_cast<std::size_t>(i)]);
      l.setPieceFontSize(i + 1, 10);
    }
    // Only the middle piece is marked, so the merged results also show that the mark does not keep
    // equal pieces apart.
    l.setPieceMarked(2, true);
    l.compactIt();
    EXPECT_EQ(piecesOf(l), c.expected);
    EXPECT_EQ(l.getText(), QStringLiteral("abc"));
  }

  TGLabel plain;
  // This splits into "a", an empty piece at level -1 and "b". Compacting leaves plain labels
  // alone, so even the empty piece remains.
  plain.setText(QStringLiteral("a{}b"));
  plain.compactIt();
  EXPECT_EQ(plain.getPieceCount(), 3);
}

TEST(TGLabelPieces, PositionOfASelectionInTheEditorLine) {
  // Editor line x}2{y: x at 0, brace at 1, 2 at 2, brace at 3, y at 4.
  TGLabel l;
  l.setPieceText(1, QStringLiteral("x"));
  l.setPieceText(2, QStringLiteral("2"));
  l.setPieceLevel(2, 1);
  l.setPieceText(3, QStringLiteral("y"));
  struct Case {
    int start, end, answer;
  };
  // The answer counts from 0, unlike piece positions: selecting the 2 (2 to 3) gives 1. A
  // selection that reaches into another piece gives -1, as 0 to 3 and 2 to 4 do. An empty
  // selection at 3 still belongs to the piece that ends there. One past the end gives 0, the same
  // answer as for the first piece.
  const Case cases[] = {{2, 3, 1}, {0, 3, -1}, {4, 5, 2}, {0, 0, 0}, {0, 1, 0}, {3, 3, 1}, {2, 4, -1}, {9, 9, 0}};
  for (const Case& c : cases) EXPECT_EQ(l.getPosition(c.start, c.end), c.answer) << c.start << "," << c.end;

  // A level 2 change counts as one character too: line a}b{c for pieces a (0), b (2), c (0).
  TGLabel two;
  two.setPieceText(1, QStringLiteral("a"));
  two.setPieceText(2, QStringLiteral("b"));
  two.setPieceLevel(2, 2);
  two.setPieceText(3, QStringLiteral("c"));
  // The c sits at 4 because each change of level takes one character. Were both steps counted, it
  // would sit at 6, and 4 to 5 would not select it.
  EXPECT_EQ(two.getPosition(4, 5), 2);

  TGLabel plain;
  plain.setText(QStringLiteral("x}2{y"));
  // The same line and selection gave 1 for the rich label; a plain one has no such positions and
  // answers 0.
  EXPECT_EQ(plain.getPosition(2, 3), 0);
}

// ---------------------------------------------------------------------------------------------
// Copying and fonts

TEST(TGLabel, AssignCopiesPlainAndRichLabels) {
  TGLabel a;
  a.setText(QStringLiteral("H{2}O"));
  a.setXY(3, 4);
  a.setZoom(2);
  a.setAngle(15);
  a.setOldSize(1.5);
  a.setFontSize(14);
  // The charset is set on the label's font object. assign must copy it too, whereas assignFont
  // leaves it behind.
  a.getFont()->setCharset(238);
  TGLabel b;
  // The target starts as a rich label, so assign has to drop its old piece and clear the rich
  // state as well.
  b.setPieceText(1, QStringLiteral("old"));
  b.assign(&a);
  EXPECT_FALSE(b.isRich());
  EXPECT_EQ(piecesOf(b), piecesOf(a));
  EXPECT_EQ(b.getX(), 3.0);
  EXPECT_EQ(b.getZoom(), 2.0);
  EXPECT_EQ(b.getTextAngle(), 15.0);
  EXPECT_EQ(b.getOldSize(), 1.5);
  EXPECT_EQ(b.getFontSize(), 14);
  EXPECT_EQ(b.getCharset(), 238);

  TGLabel r;
  r.setPieceText(1, QStringLiteral("Fe"));
  // The piece keeps its quotes while the label's text loses them, and the copy must reproduce both
  // forms.
  r.setPieceText(2, QStringLiteral("\"3+\""));
  r.setPieceLevel(2, 1);
  r.setPieceColor(2, 0xFF);
  r.setPieceStyles(2, fsItalic);
  r.setPieceFontSize(2, 9);
  r.setPieceFontName(2, QStringLiteral("Times"));
  r.setPieceMarked(2, true);
  TGLabel c;
  c.assign(&r);
  EXPECT_TRUE(c.isRich());
  EXPECT_EQ(c.getText(), QStringLiteral("Fe3+"));
  EXPECT_EQ(piecesOf(c), piecesOf(r));
  EXPECT_EQ(c.getPieceColor(2), 0xFFu);
  EXPECT_EQ(c.getPieceStyles(2), fsItalic);
  EXPECT_EQ(c.getPieceFontSize(2), 9);
  EXPECT_EQ(c.getPieceFontName(2), QStringLiteral("Times"));
  EXPECT_TRUE(c.isPieceMarked(2));

  // A copy that emptied the target before reading the source would lose everything here, as both
  // are the same object.
  c.assign(&c);  // copying onto itself keeps the label
  EXPECT_EQ(c.getText(), QStringLiteral("Fe3+"));
  c.assign(nullptr);
  EXPECT_EQ(c.getPieceCount(), 2);
}

TEST(TGLabel, AssignPiecesTakesTextAndPiecesAndKeepsEverythingElse) {
  TGLabel target;
  // Position, angle and font get values of their own here, and the source below has another
  // position and font size, so anything copied beyond text and pieces would be noticed.
  target.setXY(7, 8);
  target.setAngle(45);
  target.setFontName(QStringLiteral("Verdana"));
  target.setFontSize(20);
  target.setPieceText(1, QStringLiteral("old"));

  TGLabel rich;
  rich.setXY(1, 2);
  rich.setFontSize(9);
  rich.setPieceText(1, QStringLiteral("Fe"));
  rich.setPieceText(2, QStringLiteral("3+"));
  rich.setPieceLevel(2, 1);
  rich.setPieceMarked(2, true);
  target.assignPieces(&rich);
  EXPECT_TRUE(target.isRich());
  EXPECT_EQ(target.getText(), QStringLiteral("Fe3+"));
  EXPECT_EQ(piecesOf(target), piecesOf(rich));
  EXPECT_TRUE(target.isPieceMarked(2));
  EXPECT_EQ(target.getX(), 7.0);
  EXPECT_EQ(target.getTextAngle(), 45.0);
  EXPECT_EQ(target.getFontName(), QStringLiteral("Verdana"));
  EXPECT_EQ(target.getFontSize(), 20);

  // A plain source keeps its text as it stands, quotes and all; an empty one empties.
  TGLabel plain;
  // setText strips one of the two pairs and leaves "q{2}" in quotes. Sending that text through
  // setText again would strip the second pair, so assignPieces has to copy it directly.
  plain.setText(QStringLiteral("\"\"q{2}\"\""));
  target.assignPieces(&plain);
  EXPECT_FALSE(target.isRich());
  EXPECT_EQ(target.getText(), QStringLiteral("\"q{2}\""));
  EXPECT_EQ(piecesOf(target), piecesOf(plain));
  TGLabel empty;
  // An empty source is a valid one and clears the target, unlike the null source below, which
  // changes nothing.
  target.assignPieces(&empty);
  EXPECT_FALSE(target.isRich());
  EXPECT_EQ(target.getPieceCount(), 0);
  EXPECT_EQ(target.getText(), QString());
  target.assignPieces(nullptr);
  EXPECT_EQ(target.getFontSize(), 20);
}

TEST(TGLabel, AssignFontLeavesTheCharsetAndSameFontComparesIt) {
  TGLabel a;
  a.setColor(0x0000FF);
  a.setFontSize(20);
  a.setFontName(QStringLiteral("Times"));
  a.setAlignment(2);
  a.setStyles(fsBold);
  a.getFont()->setCharset(204);
  TGLabel b;
  b.assignFont(&a);
  EXPECT_EQ(b.getColor(), 0x0000FFu);
  EXPECT_EQ(b.getFontSize(), 20);
  EXPECT_EQ(b.getFontName(), QStringLiteral("Times"));
  EXPECT_EQ(b.getAlignment(), 2);
  EXPECT_EQ(b.getStyles(), fsBold);
  EXPECT_EQ(b.getCharset(), 1);
  // At this point only the charset differs, 1 against 204. Copying a font and then comparing it
  // can therefore answer false until the charset is set as well.
  EXPECT_FALSE(b.sameFont(&a));
  b.getFont()->setCharset(204);
  EXPECT_TRUE(b.sameFont(&a));
  // The fonts were equal a moment ago, so the style alone decides this answer.
  b.setStyles(0);
  EXPECT_FALSE(b.sameFont(&a));
  EXPECT_FALSE(b.sameFont(nullptr));
  b.assignFont(static_cast<const TGLabel*>(nullptr));
  EXPECT_EQ(b.getFontSize(), 20);
}

// ---------------------------------------------------------------------------------------------
// Layout and drawing

TEST(TGLabelLayout, BandOffsetsForAMainTextTwentyPixelsHigh) {
  // D = 20: top[0] = 190, bottom[0] = 210; top[1] = 186, bottom[1] = 198; top[2] = 184,
  // bottom[2] = 191; top[-1] = 200, bottom[-1] = 212; top[-2] = 206, bottom[-2] = 213.
  // Every piece is 20 high here, so its top is its band's bottom minus 20.
  Layout t(QStringLiteral("a}b}c{{{d{e"));
  // The levels are a 0, b 1, c 2, d -1 and e -2. The two empty pieces between c and d have no
  // width and are not drawn, hence five calls for seven pieces.
  t.label.drawIt(2, false, kWideRect);
  const auto outs = t.canvas.callsOf("textOut");
  ASSERT_EQ(outs.size(), 5u) << t.canvas.dump().toStdString();
  // For example b: its band ends at 198, so it starts at 198 - 20 = 178. Each x is 10 further on,
  // one character wide.
  const std::vector<std::vector<int>> expected = {{100, 190}, {110, 178}, {120, 171}, {130, 192}, {140, 193}};
  for (std::size_t i = 0; i < outs.size(); ++i) EXPECT_EQ(textOutXY(outs[i]), expected[i]) << i;
  // The box runs from the highest piece top, 171 for c, to the lowest band bottom, 213 for e.
  EXPECT_EQ(t.label.getHighlightedRectangle(), (TRect{100, 171, 150, 213}));
}

TEST(TGLabelLayout, WithoutAMainPieceTheBandIsEightPixels) {
  // Markup always starts at level 0 (an empty piece before a leading brace is measured too), so
  // only a rich label can lack a main piece. top[0] = 196, bottom[0] = 204, D = 8:
  // top[1] = 194, bottom[1] = 199.
  Layout t{QString()};
  t.label.setPieceText(1, QStringLiteral("x"));
  t.label.setPieceLevel(1, 1);
  // A piece made by setPieceText starts with font size 0, so it is given a real size before
  // drawing.
  t.label.setPieceFontSize(1, 10);
  t.label.drawIt(2, false, kWideRect);
  const auto outs = t.canvas.callsOf("textOut");
  ASSERT_EQ(outs.size(), 1u);
  // The raised band ends at 199, and 199 - 20 = 179.
  EXPECT_EQ(textOutXY(outs[0]), (std::vector<int>{100, 179}));

  // A leading brace leaves an empty main piece, measured like any other: D = 20 again.
  Layout m(QStringLiteral("}x"));
  m.label.drawIt(2, false, kWideRect);
  ASSERT_EQ(m.canvas.callsOf("textOut").size(), 1u);
  // With D = 20 the raised band ends at 198 and the text starts at 178, a single pixel from the
  // case above; the two rules are easy to confuse.
  EXPECT_EQ(textOutXY(m.canvas.callsOf("textOut")[0]), (std::vector<int>{100, 178}));
}

TEST(TGLabelLayout, AlignmentShiftsByTheSpanDividedTowardZero) {
  struct Case {
    int alignment, x;
  };
  // One piece 101 pixels wide: centred moves left by 50, right-aligned by 101.
  const Case cases[] = {{0, 100}, {1, 50}, {2, -1}, {3, 100}};
  for (const Case& c : cases) {
    Layout t(QStringLiteral("W"), 101, 20);
    t.label.setAlignment(c.alignment);
    t.label.drawIt(2, false, kWideRect);
    const auto outs = t.canvas.callsOf("textOut");
    ASSERT_EQ(outs.size(), 1u);
    EXPECT_EQ(outs[0].args.at(0), c.x) << c.alignment;
    EXPECT_EQ(t.label.getHighlightedRectangle().Right - t.label.getHighlightedRectangle().Left, 101);
  }
}

TEST(TGLabelLayout, LabelsFarOutAreAlignedOnTheirSpanAndNeverOverflow) {
  // Beyond pixel 32767 the span is still the label's own: centred "AB" moves left by 10.
  Layout t(QStringLiteral("AB"));
  t.label.setAlignment(1);
  t.label.setPixel(40000, 200);
  t.label.drawIt(2, false, kWideRect);
  ASSERT_EQ(t.canvas.callsOf("textOut").size(), 1u);
  EXPECT_EQ(textOutXY(t.canvas.callsOf("textOut")[0]), (std::vector<int>{39990, 190}));
  EXPECT_EQ(t.label.getHighlightedRectangle(), (TRect{39990, 190, 40010, 210}));

  // At the ends of the int range the corners stick to them.
  const int big = std::numeric_limits<int>::max() - 5;
  const int small = std::numeric_limits<int>::min() + 3;
  // The angles swing the text in different directions, so different corners run into the limits.
  for (double angle : {0.0, 90.0, -135.0}) {
    Layout e(QStringLiteral("A{2}}3{"));
    e.label.setPixel(big, small);
    e.label.setAngle(angle);
    e.label.setAlignment(0);
    e.label.drawIt(2, false, kWideRect);
    const TRect r = e.label.getHighlightedRectangle();
    EXPECT_LE(r.Left, r.Right) << angle;
    EXPECT_LE(r.Top, r.Bottom) << angle;
  }
}

TEST(TGLabelLayout, RotationUsesWholeDegreesAndTruncatedOffsets) {
  // "AB" is 20 x 20 with its top-left 10 above the anchor (100, 200). At 30 degrees, with
  // sin 30 a hair below 0.5 so that trunc(10 x sin) is 4:
  // top left (100, 190) -> (96, 192), top right (120, 190) -> (113, 183),
  // bottom left (100, 210) -> (104, 208), bottom right (120, 210) -> (121, 199).
  Layout t(QStringLiteral("AB"));
  // 29.6 is rounded to 30 degrees before anything is computed, and the font receives the angle in
  // tenths of a degree, 300.
  t.label.setAngle(29.6);
  t.label.drawIt(2, false, kWideRect);
  const auto outs = t.canvas.callsOf("textOut");
  ASSERT_EQ(outs.size(), 1u);
  EXPECT_EQ(textOutXY(outs[0]), (std::vector<int>{96, 192}));
  EXPECT_EQ(outs[0].font.escapement, 300);
  EXPECT_EQ(outs[0].font.outPrecision, 7);
  // The box is the smallest and largest x and y among the four rotated corners, so it is larger
  // than the 20 x 20 text.
  EXPECT_EQ(t.label.getHighlightedRectangle(), (TRect{96, 183, 121, 208}));
  // The rotated font lives only for the piece.
  EXPECT_EQ(t.canvas.font().escapement, 0);
  EXPECT_EQ(t.canvas.font().outPrecision, 0);

  struct Case {
    double angle;
    int escapement;
    std::vector<int> at;
  };
  // The text starts 10 above the anchor, which gives x = 100 - trunc(10 sin) and y = 200 -
  // trunc(10 cos). At 90 degrees that is (90, 200). 2.5 goes to the even 2 degrees, hence 20
  // tenths, and 10 cos 2 = 9.99 is cut to 9, so y is 191.
  const Case cases[] = {{90, 900, {90, 200}}, {-90, -900, {110, 200}}, {180, 1800, {100, 210}}, {2.5, 20, {100, 191}}};
  for (const Case& c : cases) {
    Layout r(QStringLiteral("AB"));
    r.label.setAngle(c.angle);
    r.label.drawIt(2, false, kWideRect);
    const auto o = r.canvas.callsOf("textOut");
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].font.escapement, c.escapement) << c.angle;
    EXPECT_EQ(textOutXY(o[0]), c.at) << c.angle;
  }
}

TEST(TGLabelLayout, FontSizesOnScreenAndPrinter) {
  // Size 12 at zoom 2: the main text 2 x 10 + 2 = 22 points on the screen, 12 on the printer;
  // the subscript round(22 x 0.6) = 13 and round(12 x 0.6) = 7; level -2 round(22 x 0.36) = 8.
  struct Case {
    bool print;
    std::vector<int> sizes;
  };
  // Zoom counts on the screen only: 2 x (12 - 2) + 2 = 22 there, a plain 12 in print. The last
  // printed size is round(12 x 0.36) = round(4.32) = 4.
  const Case cases[] = {{false, {22, 13, 8}}, {true, {12, 7, 4}}};
  for (const Case& c : cases) {
    TRecordingCanvas canvas;
    TGLabel l;
    l.setTarget(&canvas);
    l.setFontSize(12);
    l.setZoom(2);
    l.setFontName(QStringLiteral("Times"));
    l.setStyles(fsItalic);
    l.setColor(0x00AA00);
    l.getFont()->setCharset(238);
    // Two opening braces in a row of text lower the level twice, giving H at 0, 2 at -1 and x at
    // -2, one piece for each size.
    l.setText(QStringLiteral("H{2{x"));
    l.drawIt(2, c.print, kWideRect);
    const auto outs = canvas.callsOf("textOut");
    ASSERT_EQ(outs.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(outs[i].font.size, c.sizes[i]) << c.print << " " << i;
      EXPECT_EQ(outs[i].font.name, QStringLiteral("Times"));
      EXPECT_EQ(outs[i].font.styles, fsItalic);
      EXPECT_EQ(outs[i].font.color, 0x00AA00u);
      EXPECT_EQ(outs[i].font.charset, 238);
      // With a clear brush the text leaves what lies behind it visible instead of painting a
      // filled box.
      EXPECT_EQ(outs[i].brush.style, bsClear);
    }
  }
}

TEST(TGLabelLayout, DefaultMetricsCentreTheMainTextOnTheAnchor) {
  TRecordingCanvas canvas;
  TGLabel l;
  l.setTarget(&canvas);
  // 14 points at zoom 1 stay 14 on the screen: 19 pixels high at 96 ppi, 9 per character, so
  // "ab" spans 18 and the centred label starts 9 left of the anchor.
  l.setFontSize(14);
  l.setText(QStringLiteral("ab"));
  l.setPixel(50, 60);
  l.drawIt(2, false, kWideRect);
  const auto outs = canvas.callsOf("textOut");
  ASSERT_EQ(outs.size(), 1u);
  // Vertically 19 / 2 is cut to 9, so the top is 60 - 9 = 51 and the bottom 51 + 19 = 70.
  EXPECT_EQ(textOutXY(outs[0]), (std::vector<int>{41, 51}));
  EXPECT_EQ(l.getHighlightedRectangle(), (TRect{41, 51, 59, 70}));
}

TEST(TGLabelLayout, RichPiecesUseTheirOwnFontsAndTheLabelsCharset) {
  TRecordingCanvas canvas;
  TGLabel l;
  l.setTarget(&canvas);
  l.setZoom(1);
  l.getFont()->setCharset(161);
  l.setPieceText(1, QStringLiteral("Ca"));
  // At zoom 1 the size rule gives 1 x (20 - 2) + 2 = 20 for the main piece, and the raised one
  // gets 20 x 0.6 = 12.
  l.setPieceFontSize(1, 20);
  l.setPieceFontName(1, QStringLiteral("Courier"));
  l.setPieceColor(1, 0x00FF00);
  l.setPieceText(2, QStringLiteral("2+"));
  l.setPieceFontSize(2, 20);
  l.setPieceLevel(2, 1);
  l.setPieceStyles(2, fsBold | fsUnderline);
  l.setPieceColor(2, 0xFF0000);
  l.drawIt(2, false, kWideRect);
  const auto outs = canvas.callsOf("textOut");
  ASSERT_EQ(outs.size(), 2u);
  EXPECT_EQ(outs[0].font.size, 20);
  EXPECT_EQ(outs[0].font.name, QStringLiteral("Courier"));
  EXPECT_EQ(outs[0].font.color, 0x00FF00u);
  EXPECT_EQ(outs[0].font.styles, 0);
  EXPECT_EQ(outs[1].font.size, 12);
  // No font name was set for piece 2, so it draws with its creation value and does not take over
  // Courier from its neighbour.
  EXPECT_EQ(outs[1].font.name, QStringLiteral("Arial"));
  EXPECT_EQ(outs[1].font.styles, fsBold | fsUnderline);
  EXPECT_EQ(outs[1].font.color, 0xFF0000u);
  // Pieces have no charset of their own; each one is drawn with that of the label's font.
  for (const auto& o : outs) EXPECT_EQ(o.font.charset, 161);

  // Black and white overrides the pieces' own colours when drawing, so the green and the blue one
  // both come out black.
  l.setBlackWhite(true);
  canvas.clear();
  l.drawIt(2, false, kWideRect);
  for (const auto& o : canvas.callsOf("textOut")) EXPECT_EQ(o.font.color, clBlack);
}

TEST(TGLabelLayout, DrawnOnlyInPassTwoWhenVisibleAndReachingTheClip) {
  Layout t(QStringLiteral("AB"));  // rectangle (100, 190, 120, 210)
  struct Case {
    int pass;
    bool visible;
    TRect clip;
    bool drawn;
  };
  // A label is drawn if the clip holds its anchor or one of the tested points of its box, such as
  // a corner or the middle of a side. Overlap alone is not enough, and neither corner needs a
  // companion as with bitmaps. Pass 3 draws like pass 2; only pass 1 is left out here.
  const Case cases[] = {
      {1, true, kWideRect, false},
      {2, false, kWideRect, false},
      {3, true, kWideRect, true},
      {2, true, TRect{100, 200, 100, 200}, true},   // the anchor alone
      {2, true, TRect{105, 195, 115, 205}, false},  // inside the box, but at none of its points
      {2, true, TRect{120, 210, 130, 230}, true},   // the bottom-right corner
      {2, true, TRect{110, 185, 111, 190}, true},   // the middle of the top side
      {2, true, TRect{0, 0, 99, 189}, false},
  };
  for (const Case& c : cases) {
    // The same canvas serves all cases, so the calls of the previous one must go before this one
    // is counted.
    t.canvas.clear();
    t.label.setVisible(c.visible);
    t.label.drawIt(c.pass, false, c.clip);
    EXPECT_EQ(t.canvas.callsOf("textOut").size(), c.drawn ? 1u : 0u)
        << c.pass << " " << c.clip.Left << "," << c.clip.Top;
  }
  // Laid out even where nothing is drawn: the rectangle follows the anchor.
  t.label.setPixel(0, 0);
  t.label.drawIt(2, false, TRect{1000, 1000, 1001, 1001});
  // The rectangle is computed before the clip is tested, so callers may use it after a draw that
  // showed nothing: "AB" at (0, 0) spans 20 by 20, centred on the anchor's height.
  EXPECT_EQ(t.label.getHighlightedRectangle(), (TRect{0, -10, 20, 10}));
}

TEST(TGLabelLayout, DrawClippedClipsEveryPiece) {
  Layout t(QStringLiteral("A{2}"));
  const TRect clip{90, 150, 300, 205};
  // Clipped drawing replaces textOut by textRect, which takes the clip with each piece; the layout
  // is the same as for drawIt.
  t.label.drawClipped(2, false, clip);
  const auto rects = t.canvas.callsOf("textRect");
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_TRUE(t.canvas.callsOf("textOut").empty());
  // The first four arguments are the clip, the last two the text position.
  EXPECT_EQ(rects[0].args, (std::vector<int>{90, 150, 300, 205, 100, 190}));
  EXPECT_EQ(rects[1].text, QStringLiteral("2"));
}

TEST(TGLabelLayout, LabelWithoutPiecesDrawsNothingAndKeepsItsAnchor) {
  Layout t{QString()};
  t.label.drawIt(2, false, kWideRect);
  EXPECT_TRUE(t.canvas.callsOf("textOut").empty());
  // These are the starting values of the search for the smallest and largest corner. No piece
  // moved them, so left stays greater than right, which marks an empty box. A label that was never
  // drawn has (0, 0, 0, 0) instead.
  EXPECT_EQ(t.label.getHighlightedRectangle(), (TRect{32767, 32767, -32767, -32767}));
  EXPECT_EQ(t.label.getPixel(), (TPixel{100, 200}));
}

TEST(TGLabelLayout, HighlightSwapsRedAndBlueAndRestoresTheColour) {
  struct Case {
    TColor color, highlight;
  };
  // Red and blue change places so that the highlight always differs from them; green, being
  // neither, turns red.
  const Case cases[] = {{clRed, clBlue}, {clBlue, clRed}, {0x00FF00, clRed}};
  for (const Case& c : cases) {
    Layout t(QStringLiteral("x"));
    t.label.setColor(c.color);
    t.label.drawHighlighted();
    const auto outs = t.canvas.callsOf("textOut");
    ASSERT_EQ(outs.size(), 1u);
    EXPECT_EQ(outs[0].font.color, c.highlight);
    // The highlight colour is only borrowed for the drawing; leaving it in place would change the
    // label and flip the colour on the next call.
    EXPECT_EQ(t.label.getColor(), c.color);
  }
}

// ---------------------------------------------------------------------------------------------
// Info dump

TEST(TGLabel, InfoDumpOfPlainAndRichLabels) {
  TGLabel l;
  l.setText(QStringLiteral("H{2}O"));
  l.setAngle(12.5);
  TTestInfoSink sink;
  l.info(&sink);
  QStringList lines = sink.texts();
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_TRUE(lines.first().endsWith(QStringLiteral("TGLabel ") + pointerText(&l)));
  EXPECT_TRUE(hasLineEnding(lines, QStringLiteral(" -   text              : >H{2}O<")));
  EXPECT_TRUE(hasLineEnding(lines, QStringLiteral(" -   angle             : 12.5")));
  EXPECT_TRUE(hasLineEnding(lines, QStringLiteral(" -   old size          : 1")));
  // The label's dump contains the dumps of its point part and its font, so their closing lines
  // appear within it.
  EXPECT_TRUE(hasLineEnding(lines, QStringLiteral("END OF TGPoint")));
  EXPECT_TRUE(hasLineEnding(lines, QStringLiteral("END OF TGFont")));
  // A plain label shows its pieces as an object list with one line for each, while a rich one,
  // further down, prints each piece in full with its own closing line.
  EXPECT_TRUE(hasLineEnding(lines, QStringLiteral(" -   object #2  : TGTPos")));
  EXPECT_TRUE(hasLineEnding(lines, QStringLiteral("END OF TObjectList")));
  EXPECT_FALSE(hasLineEnding(lines, QStringLiteral("END OF TGTPos #0")));
  EXPECT_TRUE(lines.last().endsWith(QStringLiteral("END OF TGLabel")));

  TGLabel r;
  r.setPieceText(1, QStringLiteral("a"));
  r.setPieceText(2, QStringLiteral("b"));
  r.setPieceStyles(2, fsBold);
  r.setPieceColor(2, 0x0000FF);
  r.setPieceLevel(2, -2);
  TTestInfoSink rs;
  r.info(&rs);
  lines = rs.texts();
  EXPECT_TRUE(hasLineEnding(lines, QStringLiteral("TGTPos ") + pointerText(&r) + QStringLiteral(" #1")));
  EXPECT_TRUE(hasLineEnding(lines, QStringLiteral(" -   level             : -2")));
  // A piece's colour is printed as one decimal number, 0x0000FF as 255, and not split into R, G
  // and B as in the font dump.
  EXPECT_TRUE(hasLineEnding(lines, QStringLiteral(" -   color             : 255")));
  // In the piece dump a style that is set prints as -1 and one that is not as 0.
  EXPECT_TRUE(hasLineEnding(lines, QStringLiteral(" -   bold              : -1")));
  EXPECT_TRUE(hasLineEnding(lines, QStringLiteral(" -   italic            : 0")));
  EXPECT_TRUE(hasLineEnding(lines, QStringLiteral("END OF TGTPos #1")));
  EXPECT_FALSE(hasLineEnding(lines, QStringLiteral("END OF TObjectList")));
  EXPECT_TRUE(lines.last().endsWith(QStringLiteral("END OF TGLabel")));
}

// A text that keeps a pair of quotes after setText keeps it through every copy: the figure adds
// items as copies, so losing them there would change the label on every add, undo or paste.
TEST(TGLabelCopy, QuotesThatSurvivedSetTextSurviveEveryCopy) {
  TGLabel a;
  // There are two pairs here because setText removes one; with a single pair nothing would be left
  // to lose.
  a.setText(QStringLiteral("\"\"quoted\"\""));
  ASSERT_EQ(a.getText(), QStringLiteral("\"quoted\""));
  TGLabel b;
  b.assign(&a);
  // A copy of a copy is checked, as a pair lost in either step would show in the last label.
  TGLabel c;
  c.assign(&b);
  EXPECT_EQ(c.getText(), QStringLiteral("\"quoted\""));
  EXPECT_EQ(c.getPieceCount(), a.getPieceCount());
}
