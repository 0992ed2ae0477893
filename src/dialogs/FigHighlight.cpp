/*
 * Finds the record codes in a line of text and tells which table row styles each. The table is the
 * single source: codeIndex numbers its codes once, on first use, and keys them with keyOf, the
 * same packing figHighlightRanges applies to the line. The hits are then sorted by those numbers,
 * so the order of the table decides which look is applied last.
 */
#include "dialogs/FigHighlight.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Every code is six characters: three digits and a capital letter, then two more.
constexpr int kCodeLength = 6;

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isCapital(char16_t c) { return c >= u'A' && c <= u'Z'; }

// Six characters below 128 as one number.
std::uint64_t keyOf(const QChar* s) {
  // Seven bits a character make 42 bits, so different codes get different keys: two characters 0
  // (48) pack to 48 * 128 + 48 = 6192. A character outside that range gives 0, which no code of
  // the table has. The caller must have six characters at s.
  std::uint64_t k = 0;
  for (int i = 0; i < kCodeLength; ++i) {
    const char16_t c = s[i].unicode();
    if (c >= 128) return 0;
    k = (k << 7) | c;
  }
  return k;
}

struct TCodeEntry {
  int order;  // the code's place in the whole table
  int row;
};

const std::unordered_map<std::uint64_t, TCodeEntry>& codeIndex() {
  static const std::unordered_map<std::uint64_t, TCodeEntry> index = [] {
    std::unordered_map<std::uint64_t, TCodeEntry> m;
    // The count runs on across rows: 001FIL is 0, 001SYS 1, 001SY2 2. A code listed twice would
    // keep its first place, since emplace does not overwrite.
    int order = 0;
    const auto& table = figHighlightTable();
    for (int row = 0; row < int(table.size()); ++row)
      for (const QString& code : table[std::size_t(row)].codes) m.emplace(keyOf(code.constData()), TCodeEntry{order++, row});
    return m;
  }();
  return index;
}

}  // namespace

const std::vector<TFigHighlightRow>& figHighlightTable() {
  // Moving a row changes which look wins an overlap. A new code must keep the shape of three
  // digits, a capital and two more characters, or the scan passes over it.
  static const std::vector<TFigHighlightRow> table = {
      {{"001FIL"}, {QColor(255, 0, 0), true, false}},
      {{"001SYS", "001SY2", "040LIM", "060LIM", "001DAT", "001TIM", "001XAX", "001YAX", "001ZAX", "001ACT",
        "001BCT", "001CCT", "010XIN", "100XSB", "100XGP", "100XLG", "001XFM", "010YIN", "100YSB", "100YGP",
        "100YLG", "001YFM", "010ZIN", "100ZSB", "100ZGP", "100ZLG", "001ZFM", "010AAB", "010ABC", "010ACA",
        "100TRN", "200TRP", "550TFA", "550TFB", "550TFC", "101TFA", "101TFB", "101TFC", "100TFM", "100RCP",
        "200RCP", "550RCX", "550RCY"},
       {QColor(0, 0, 128), false, false}},
      {{"101LIN"}, {QColor(0, 0, 255), true, false}},
      {{"120EXP", "130EXP", "140EXP", "040LIN"}, {QColor(0, 0, 255), false, false}},
      {{"021LAB", "031LAB", "041LAB", "051LAB"}, {QColor(128, 0, 0), true, false}},
      {{"531BMP", "541BMP"}, {QColor(0, 128, 128), true, false}},
      {{"100COL", "300COL"}, {QColor(128, 0, 128), true, true}},
      {{"001ALI", "101FNT", "400FNT"}, {QColor(128, 0, 0), false, true}},
      {{"210PEN"}, {QColor(0, 128, 0), true, true}},
      {{"001CMD"}, {QColor(128, 128, 0), true, false}},
      {{"000END"}, {QColor(255, 0, 0), true, false}},
  };
  return table;
}

std::vector<TFigHighlightRange> figHighlightRanges(QStringView line) {
  struct THit {
    int start;
    TCodeEntry entry;
  };
  std::vector<THit> hits;
  const auto& index = codeIndex();
  const QChar* s = line.data();
  // A line shorter than six characters makes this negative, so the loop does not run and no
  // character past the end is read.
  const int last = int(line.size()) - kCodeLength;
  // Every position is tried: no code can overlap an occurrence of itself (a digit would have to
  // meet a capital), so this finds what searching on right after each occurrence finds.
  for (int i = 0; i <= last; ++i) {
    if (!isCapital(s[i + 3].unicode()) || !isDigit(s[i].unicode()) || !isDigit(s[i + 1].unicode()) ||
        !isDigit(s[i + 2].unicode()))
      continue;
    const auto found = index.find(keyOf(s + i));
    if (found == index.end()) continue;
    hits.push_back({i, found->second});
  }
  // Hits come in from left to right, and the stable sort keeps that order among equal codes. For
  // "001SYS 001FIL" the range at 7 comes out before the one at 0.
  std::stable_sort(hits.begin(), hits.end(), [](const THit& a, const THit& b) { return a.entry.order < b.entry.order; });
  std::vector<TFigHighlightRange> ranges;
  ranges.reserve(hits.size());
  for (const THit& h : hits)
    ranges.push_back({h.start, kCodeLength, h.entry.row});
  return ranges;
}
