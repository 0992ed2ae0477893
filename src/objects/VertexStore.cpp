/*
 * Keeps vertices column by column in blocks: vertex i lies in block i >> 12 at offset i & 4095,
 * which works only while every block but the last is whole. Adding a vertex first makes room
 * through addRoom, then raises m_count, then writes the place. Inserting and erasing shift the
 * other vertices with moveRange, which cuts a move into pieces that stay inside one block at each
 * end. The component columns exist in all blocks or in none, as m_components says. The element
 * accessors do not check their index.
 */
#include "objects/VertexStore.h"

#include <cmath>
#include <cstring>

#include "platform/Numbers.h"

namespace {
// The first block of a line: most lines of a figure (frame decorations, drawn lines) are short.
constexpr int kFirstCapacity = 8;
}  // namespace

TPixel TPixelMapping::pixelOf(double X, double Y) const {
  TPixel p;
  if (!pixelOf(X, Y, p.x, p.y)) p = {0, 0};
  return p;
}

TVertexStore::Block TVertexStore::makeBlock(int capacity, bool components) {
  Block b;
  b.capacity = capacity;
  // X, Y and flags share one allocation of 17 bytes a vertex: for 8 vertices the flags start at
  // byte 128 of 136. The memory is not initialised, so a place must be written before it is read.
  b.mem = std::make_unique_for_overwrite<unsigned char[]>(static_cast<std::size_t>(capacity) * (2 * sizeof(double) + 1));
  if (components) b.abc = std::make_unique<double[]>(static_cast<std::size_t>(capacity) * 3);
  return b;
}

// Where a column starts depends on its block's capacity, so blocks of different capacity cannot be
// copied in one piece. The target needs room for n vertices.
void TVertexStore::copyColumns(Block& to, const Block& from, std::size_t n) const {
  std::memcpy(to.x(), from.x(), n * sizeof(double));
  std::memcpy(to.y(), from.y(), n * sizeof(double));
  std::memcpy(to.f(), from.f(), n);
  if (m_components)
    for (int c = 0; c < 3; ++c) std::memcpy(to.a(c), from.a(c), n * sizeof(double));
}

void TVertexStore::clear() {
  m_blocks.clear();
  m_blocks.shrink_to_fit();
  m_count = 0;
  m_components = false;
}

void TVertexStore::copyFrom(const TVertexStore& source) {
  if (&source == this) return;
  clear();
  // Set before the loop, because makeBlock and copyColumns both go by it.
  m_components = source.m_components;
  m_blocks.reserve(source.m_blocks.size());
  for (std::size_t k = 0; k < source.m_blocks.size(); ++k) {
    const Block& s = source.m_blocks[k];
    Block b = makeBlock(s.capacity, m_components);
    const int first = static_cast<int>(k) << kBlockShift;
    // Only places in use are copied: of 5000 vertices, block 1 holds 5000 - 4096 = 904. The max
    // keeps a negative count from turning into a huge size.
    copyColumns(b, s, static_cast<std::size_t>(std::max(0, std::min(s.capacity, source.m_count - first))));
    m_blocks.push_back(std::move(b));
  }
  m_count = source.m_count;
}

double TVertexStore::component(int i, int c) const {
  if (!m_components) return 0;
  return block(i).a(c)[i & kBlockMask];
}

void TVertexStore::setXY(int i, double X, double Y) {
  Block& b = block(i);
  b.x()[i & kBlockMask] = X;
  b.y()[i & kBlockMask] = Y;
}

void TVertexStore::setFlag(int i, TVertexFlag f, bool on) {
  std::uint8_t& v = block(i).f()[i & kBlockMask];
  v = on ? std::uint8_t(v | f) : std::uint8_t(v & ~f);
}

void TVertexStore::setComponents(int i, double a, double b, double c) {
  if (!m_components) {
    // Zeros need no columns, since component() answers 0 without them.
    if (a == 0 && b == 0 && c == 0) return;
    enableComponents();
  }
  Block& k = block(i);
  const int o = i & kBlockMask;
  k.a(0)[o] = a;
  k.a(1)[o] = b;
  k.a(2)[o] = c;
}

TVertexData TVertexStore::get(int i) const {
  const Block& b = block(i);
  const int o = i & kBlockMask;
  TVertexData v;
  v.X = b.x()[o];
  v.Y = b.y()[o];
  v.flags = b.f()[o];
  if (m_components) {
    v.XA = b.a(0)[o];
    v.XB = b.a(1)[o];
    v.XC = b.a(2)[o];
  }
  return v;
}

void TVertexStore::set(int i, const TVertexData& v) {
  // A vertex flagged vfTernaryCoordinates brings the columns in even when its three components are
  // zero.
  if (!m_components && v.hasComponents()) enableComponents();
  Block& b = block(i);
  const int o = i & kBlockMask;
  b.x()[o] = v.X;
  b.y()[o] = v.Y;
  b.f()[o] = v.flags;
  if (m_components) {
    b.a(0)[o] = v.XA;
    b.a(1)[o] = v.XB;
    b.a(2)[o] = v.XC;
  }
}

void TVertexStore::enableComponents() {
  m_components = true;
  // The new columns start at zero, so vertices already held read as having zero components. Called
  // on a store that has components, this would wipe them; callers test m_components first.
  for (Block& b : m_blocks) b.abc = std::make_unique<double[]>(static_cast<std::size_t>(b.capacity) * 3);
}

int TVertexStore::capacity() const {
  if (m_blocks.empty()) return 0;
  return ((static_cast<int>(m_blocks.size()) - 1) << kBlockShift) + m_blocks.back().capacity;
}

void TVertexStore::grow() {
  if (m_count >= capacity()) addRoom();
}

void TVertexStore::growTo(int n) {
  while (capacity() < n) addRoom();
}

// Capacity runs 8, 16, 32 and so on to 4096, then rises by 4096 a call. Block references taken
// before the call may dangle afterwards.
void TVertexStore::addRoom() {
  if (m_blocks.empty()) {
    m_blocks.push_back(makeBlock(kFirstCapacity, m_components));
    return;
  }
  Block& last = m_blocks.back();
  if (last.capacity == kBlockSize) {
    // A line that filled a whole block is a long one: the next block is whole at once.
    m_blocks.push_back(makeBlock(kBlockSize, m_components));
    return;
  }
  // The only block, still short: it doubles, the one copy a vertex ever makes.
  Block bigger = makeBlock(std::min(2 * last.capacity, kBlockSize), m_components);
  copyColumns(bigger, last, static_cast<std::size_t>(last.capacity));
  last = std::move(bigger);
}

void TVertexStore::dropUnusedBlocks() {
  // Rounds up: 4096 vertices need one block, 4097 need (4097 + 4095) >> 12 = 2.
  const std::size_t needed = static_cast<std::size_t>((m_count + kBlockMask) >> kBlockShift);
  if (m_blocks.size() > needed) m_blocks.resize(needed);
  // An emptied store also forgets that it had components.
  if (m_count == 0) clear();
}

int TVertexStore::append(const TVertexData& v) {
  grow();
  const int i = m_count++;
  set(i, v);
  return i;
}

int TVertexStore::appendXY(double X, double Y, std::uint8_t f) {
  grow();
  const int i = m_count++;
  Block& b = block(i);
  const int o = i & kBlockMask;
  b.x()[o] = X;
  b.y()[o] = Y;
  b.f()[o] = f;
  // The place may still hold the components of an erased vertex, so they are zeroed.
  if (m_components) b.a(0)[o] = b.a(1)[o] = b.a(2)[o] = 0;
  return i;
}

// Both ranges must stay within their block. They may overlap in the same one, hence memmove.
void TVertexStore::moveInBlocks(int to, int from, int n) {
  const Block& s = block(from);
  Block& d = block(to);
  const int so = from & kBlockMask;
  const int dof = to & kBlockMask;
  const std::size_t k = static_cast<std::size_t>(n);
  std::memmove(d.x() + dof, s.x() + so, k * sizeof(double));
  std::memmove(d.y() + dof, s.y() + so, k * sizeof(double));
  std::memmove(d.f() + dof, s.f() + so, k);
  if (m_components)
    for (int c = 0; c < 3; ++c) std::memmove(d.a(c) + dof, s.a(c) + so, k * sizeof(double));
}

void TVertexStore::moveRange(int to, int from, int n) {
  if (n <= 0 || to == from) return;
  if (to < from) {
    // Downwards: from the first vertex on, so that none is overwritten before it has moved.
    for (int done = 0; done < n;) {
      const int s = from + done, d = to + done;
      // A piece ends at the nearest block border of either side: moving 10 vertices from 4090 to
      // 4088 takes pieces of 6, 2 and 2.
      const int chunk = std::min({n - done, kBlockSize - (s & kBlockMask), kBlockSize - (d & kBlockMask)});
      moveInBlocks(d, s, chunk);
      done += chunk;
    }
  } else {
    // Upwards: from the last vertex back.
    for (int left = n; left > 0;) {
      const int sEnd = from + left, dEnd = to + left;
      // The ends are exclusive, so the last vertex, end - 1, tells how far back its block reaches.
      // Moving 4 vertices from 4094 to 4095 takes pieces of 2, 1 and 1.
      const int chunk = std::min({left, ((sEnd - 1) & kBlockMask) + 1, ((dEnd - 1) & kBlockMask) + 1});
      moveInBlocks(dEnd - chunk, sEnd - chunk, chunk);
      left -= chunk;
    }
  }
}

void TVertexStore::insert(int i, const TVertexData& v) {
  if (i < 0) i = 0;
  if (i > m_count) i = m_count;
  grow();
  ++m_count;
  // The count is already raised: with 5 vertices before and i = 2, the 6 - 1 - 2 = 3 vertices 2..4
  // go to 3..5.
  moveRange(i + 1, i, m_count - 1 - i);
  set(i, v);
}

void TVertexStore::erase(int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, m_count);
  if (first >= last) return;
  const int gap = last - first;
  // With 10 vertices, erase(2, 5) moves 5..9 down to 2..6 and leaves 7.
  moveRange(first, last, m_count - last);
  m_count -= gap;
  dropUnusedBlocks();
}

void TVertexStore::insertAfter(const std::vector<std::pair<int, TVertexData>>& inserts) {
  if (inserts.empty()) return;
  for (const auto& in : inserts)
    if (!m_components && in.second.hasComponents()) enableComponents();
  const int old = m_count;
  const int total = old + static_cast<int>(inserts.size());
  growTo(total);
  m_count = total;
  // From the top down: the vertices above the k-th insert move up by k + 1, the insert goes
  // right below them, and nothing is overwritten before it has moved.
  int top = old;  // one past the vertices not yet moved
  for (int k = static_cast<int>(inserts.size()) - 1; k >= 0; --k) {
    const int after = inserts[static_cast<std::size_t>(k)].first;
    const int runStart = after + 1;
    // With 4 vertices and inserts after 0 and 2, vertex 3 goes to 5 and the second insert to 4,
    // then vertices 1..2 go to 2..3 and the first insert to 1. Inserts with equal indices keep
    // their order.
    moveRange(runStart + k + 1, runStart, top - runStart);
    set(runStart + k, inserts[static_cast<std::size_t>(k)].second);
    top = runStart;
  }
}

// Counts what is reserved, free places and spare block slots included: 17 bytes a vertex, 41 with
// components.
std::size_t TVertexStore::bytesHeld() const {
  std::size_t n = m_blocks.capacity() * sizeof(Block);
  for (const Block& b : m_blocks)
    n += static_cast<std::size_t>(b.capacity) * (2 * sizeof(double) + 1 + (b.abc ? 3 * sizeof(double) : 0));
  return n;
}
