#pragma once
// The vertices of a line, held by value: world X and Y, five flags, and the ternary components
// XA, XB, XC only once a vertex of the line has them. A calculated curve holds up to millions of
// vertices, so they are kept column by column in blocks of up to 4096: growing a long line adds a
// block and never copies the vertices it has, and a short line holds a small first block that
// doubles until it is a whole one. Pixels are not kept: the figure hands the line the mapping of
// its frame (TPixelMapping) and every user computes a vertex's pixel from it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Numbers.h"
#include "platform/Types.h"

// The flags of one vertex, as TGDraw and TGPoint name them.
enum TVertexFlag : std::uint8_t {
  vfStored = 1,
  vfVisible = 2,
  vfSelected = 4,
  vfTernaryCoordinates = 8,
  vfTernary = 16,
};

// One vertex by value, as the store takes and gives it whole.
struct TVertexData {
  double X = 0;
  double Y = 0;
  double XA = 0;
  double XB = 0;
  double XC = 0;
  std::uint8_t flags = vfVisible;

  bool hasComponents() const { return XA != 0 || XB != 0 || XC != 0 || (flags & vfTernaryCoordinates); }
};

// Where world positions fall on the canvas: the Cartesian frame's corner pixels and its limits,
// as the figure hands them to every line before drawing. The pixel is the one
// TGFigure::computePixel gives a point: the same arithmetic in the same order, halves to even.
struct TPixelMapping {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;

  // False when the arithmetic fails for this position (the figure then leaves a point's pixel
  // as it was; a vertex, which keeps no pixel, is placed at (0, 0)): a result that is not a
  // number, or an infinite one from limits that span nothing. Far-away positions stop at the
  // end of the pixel range (saturatedPixel).
  bool pixelOf(double X, double Y, int& px, int& py) const {
    const double spanX = xMax - xMin;
    const double spanY = yMax - yMin;
    const double fx = (x2 - x1) * (X - xMin) / spanX + x1;
    const double fy = y2 - (y2 - y1) * (Y - yMin) / spanY;
    if (std::isnan(fx) || std::isnan(fy)) return false;
    if ((!std::isfinite(fx) || !std::isfinite(fy)) && (spanX == 0 || spanY == 0)) return false;
    px = saturatedPixelInline(fx);
    py = saturatedPixelInline(fy);
    return true;
  }
  TPixel pixelOf(double X, double Y) const;
  // A mapping whose limits span nothing in X or in Y fails for every position: the figure
  // leaves every pixel as it was, so a line keeps the mapping it had.
  bool placesAnything() const { return xMax - xMin != 0 && yMax - yMin != 0; }
};

class TVertexStore {
 public:
  static constexpr int kBlockShift = 12;
  static constexpr int kBlockSize = 1 << kBlockShift;  // vertices in every block but the last
  static constexpr int kBlockMask = kBlockSize - 1;

  TVertexStore() = default;
  TVertexStore(const TVertexStore&) = delete;
  TVertexStore& operator=(const TVertexStore&) = delete;
  // Copies every vertex (the blocks are copied whole).
  void copyFrom(const TVertexStore& source);

  int count() const { return m_count; }
  bool hasComponents() const { return m_components; }
  void clear();

  double x(int i) const { return block(i).x()[i & kBlockMask]; }
  double y(int i) const { return block(i).y()[i & kBlockMask]; }
  std::uint8_t flags(int i) const { return block(i).f()[i & kBlockMask]; }
  bool has(int i, TVertexFlag f) const { return (flags(i) & f) != 0; }
  double component(int i, int c) const;  // c = 0, 1, 2 for XA, XB, XC; 0 without components
  void setXY(int i, double X, double Y);
  void setFlags(int i, std::uint8_t f) { block(i).f()[i & kBlockMask] = f; }
  void setFlag(int i, TVertexFlag f, bool on);
  void setComponents(int i, double a, double b, double c);
  TVertexData get(int i) const;
  void set(int i, const TVertexData& v);

  // Appends and answers the new vertex's index. appendXY is the readers' path: no components.
  int append(const TVertexData& v);
  int appendXY(double X, double Y, std::uint8_t f);
  // Makes room at index i (0..count) by moving the vertices from i on one place up.
  void insert(int i, const TVertexData& v);
  // Removes the vertices first..last - 1, moving the rest down.
  void erase(int first, int last);
  // Keeps only the vertices for which keep(index) holds, in their order; keep is asked about
  // every index once, in ascending order. Answers whether anything was removed.
  template <class Keep>
  bool compact(Keep keep);
  // Adds count() + inserts.size() places by moving every vertex up by the number of inserts
  // that go before it; inserts[k].first is the index after which the k-th goes, ascending.
  void insertAfter(const std::vector<std::pair<int, TVertexData>>& inserts);

  // The blocks, for walks that touch every vertex: f(x, y, flags, first index, n).
  template <class F>
  void forEachBlock(F&& f) const;
  template <class F>
  void forEachBlockMutable(F&& f);

  // A stable address of vertex i's place, for the info dump.
  const void* address(int i) const { return &block(i).x()[i & kBlockMask]; }
  // Bytes held, for the benchmarks.
  std::size_t bytesHeld() const;

 private:
  struct Block {
    int capacity = 0;
    std::unique_ptr<unsigned char[]> mem;  // X[capacity], Y[capacity], flags[capacity]
    std::unique_ptr<double[]> abc;         // XA[capacity], XB[capacity], XC[capacity], or none
    double* x() const { return reinterpret_cast<double*>(mem.get()); }
    double* y() const { return x() + capacity; }
    std::uint8_t* f() const { return reinterpret_cast<std::uint8_t*>(x() + 2 * capacity); }
    double* a(int c) const { return abc.get() + c * capacity; }
  };
  static Block makeBlock(int capacity, bool components);
  // Copies the first n vertices of from into to, the components too when the store has them.
  void copyColumns(Block& to, const Block& from, std::size_t n) const;
  Block& block(int i) { return m_blocks[static_cast<std::size_t>(i >> kBlockShift)]; }
  const Block& block(int i) const { return m_blocks[static_cast<std::size_t>(i >> kBlockShift)]; }
  // Moves the n vertices at from..from + n - 1 to to..to + n - 1; the ranges may overlap.
  void moveRange(int to, int from, int n);
  // The same within one block at each end.
  void moveInBlocks(int to, int from, int n);
  int capacity() const;
  // Room for one more vertex at the end.
  void grow();
  // Room for n vertices in all.
  void growTo(int n);
  void addRoom();
  void dropUnusedBlocks();
  void enableComponents();

  std::vector<Block> m_blocks;
  int m_count = 0;
  bool m_components = false;
};

template <class Keep>
bool TVertexStore::compact(Keep keep) {
  // Runs of kept vertices move down together.
  int w = 0;
  int runStart = -1;
  for (int i = 0; i < m_count; ++i) {
    const bool kept = keep(i);
    if (kept && runStart < 0) runStart = i;
    if (!kept && runStart >= 0) {
      moveRange(w, runStart, i - runStart);
      w += i - runStart;
      runStart = -1;
    }
  }
  if (runStart >= 0) {
    moveRange(w, runStart, m_count - runStart);
    w += m_count - runStart;
  }
  const bool removed = w != m_count;
  m_count = w;
  if (removed) dropUnusedBlocks();
  return removed;
}

template <class F>
void TVertexStore::forEachBlock(F&& f) const {
  // The same walk, handing on only pointers to const.
  const_cast<TVertexStore*>(this)->forEachBlockMutable(
      [&f](const double* x, const double* y, const std::uint8_t* fl, int first, int n) { f(x, y, fl, first, n); });
}

template <class F>
void TVertexStore::forEachBlockMutable(F&& f) {
  for (std::size_t b = 0; b < m_blocks.size(); ++b) {
    const int first = static_cast<int>(b) << kBlockShift;
    if (first >= m_count) break;
    const int n = std::min(kBlockSize, m_count - first);
    const Block& k = m_blocks[b];
    f(k.x(), k.y(), k.f(), first, n);
  }
}
