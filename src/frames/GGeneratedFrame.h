#pragma once
// TGGeneratedFrame: what the Gibbs triangle and the reciprocal square share. Neither draws
// itself: each rebuilds its outline, grids, ticks, numbers and titles as ordinary lines and
// labels in a list of its own, and drawing, canvas, debug window, zoom and black and white all
// go to that list.

#include "objects/objList.h"

class TGLine;

class TGGeneratedFrame : public TGDraw {
 public:
  void setTarget(TCanvas* canvas) override;
  // Goes to the generated objects only; the frame's own flag stays as it is.
  void setBlackWhite(bool flag) override;
  void setDebug(TDebugSink* window) override;
  TRect getHighlightedRectangle() override;
  // Draws the generated objects, only while visible and on a canvas.
  void drawIt(int pass, bool print, const TRect& clipRect) override;

  // Only values greater than 0; also sets the zoom of every generated object.
  void setZoom(double z);
  double getZoom() const { return zoom; }

  // The generated lines and labels; the outline comes first.
  TObjectList& getObjects() { return m_objects; }
  const TObjectList& getObjects() const { return m_objects; }
  // The outline, nullptr while nothing was generated.
  const TGLine* getOutline() const;

 protected:
  TObjectList m_objects;
  double zoom = 1;
  // The last black-and-white state handed to the generated objects, given again to new ones.
  bool m_objectsBlackWhite = false;
};
