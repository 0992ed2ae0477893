#pragma once
// TObjectList: the owning, ordered list of drawables used for a figure's items, its clipboard and
// undo lists, a line's vertices, a legend's rows and a frame's generated objects. Besides storage
// it broadcasts the canvas, the debug window and the zoom, draws its elements in order and finds
// the element nearest to a mouse position.

#include <memory>
#include <vector>

#include "objects/GDraw.h"

class TGPoint;
class TGSymbol;

// An element taken out of its list, with the slot (0-based) it had there.
struct TSlotted {
  int slot = 0;
  std::unique_ptr<TGDraw> object;
};

class TObjectList {
 public:
  TObjectList();
  ~TObjectList();
  TObjectList(const TObjectList&) = delete;
  TObjectList& operator=(const TObjectList&) = delete;

  // Frees every element, from the last to the first, and forgets canvas, debug and zoom.
  void clear();

  int count() const { return static_cast<int>(m_items.size()); }
  bool isEmpty() const { return m_items.empty(); }
  // The element at index, or nullptr for an empty slot or an index out of range.
  TGDraw* get(int index) const;
  // Replaces the element at index; the previous one is freed.
  void put(int index, std::unique_ptr<TGDraw> object);
  // Appends; answers the stored element.
  TGDraw* add(std::unique_ptr<TGDraw> object);
  void insert(int index, std::unique_ptr<TGDraw> object);
  // Removes the slot and hands its element back to the caller.
  std::unique_ptr<TGDraw> remove(int index);
  // Frees the element at index and leaves its slot empty (pack removes it later).
  void freeAt(int index);
  // Hands the element at index back and leaves its slot empty (pack removes it later).
  std::unique_ptr<TGDraw> release(int index);
  // Puts the elements in, each at its slot (the one it has afterwards; slots increasing), in one
  // pass; a slot beyond the end appends.
  void insertAll(std::vector<TSlotted> elements);
  int indexOf(const TGDraw* object) const;
  // Removes empty slots, keeping the order.
  void pack();
  void reserve(int n) { m_items.reserve(static_cast<std::size_t>(n)); }

  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

  void setTarget(TCanvas* canvas);
  void setDebug(TDebugSink* window);
  void setZoom(double zoom);
  TCanvas* getTarget() const { return target; }
  TDebugSink* getDebug() const { return debug; }
  double getZoom() const { return zoom; }
  void setMother(TObject* m) { mother = m; }
  TObject* getMother() const { return mother; }

  TGDraw* getClosest() const { return closest; }
  void setClosest(TGDraw* object) { closest = object; }
  void clearClosest() { closest = nullptr; }

  double findClosest(const TGDraw* exclude, double X, double Y, double scaleX, double scaleY);
  double findClosestPixel(const TGDraw* exclude, int px, int py);
  bool selectAt(int px, int py);

  // The symbols of the reference's kind, colour and size (the reference among them when it is
  // in the list): those restyleSymbols restyles.
  std::vector<TGSymbol*> likeSymbols(const TGDraw* reference) const;
  void restyleSymbols(const TGDraw* reference, const TGDraw* model, bool withErrorBars);
  void drawAll(int pass, bool print, const TRect& clipRect);
  void setLineLimits(double xMin, double xMax, double yMin, double yMax);
  // Draws the elements as one polyline; a symbol, when given, marks every step-th stored vertex.
  void drawPolyline(int pass, int step, TGPoint* symbol, const TRect& clipRect);
  void info(TInfoSink* infoWindow) const;

 private:
  std::vector<std::unique_ptr<TGDraw>> m_items;
  TCanvas* target = nullptr;
  TDebugSink* debug = nullptr;
  double zoom = 1;
  TGDraw* closest = nullptr;
  TObject* mother = nullptr;
};
