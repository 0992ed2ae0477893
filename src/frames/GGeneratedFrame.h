#pragma once
// TGGeneratedFrame: what the Gibbs triangle and the reciprocal square share. Neither draws
// itself: each rebuilds its outline, grids, ticks, numbers and titles as ordinary lines and
// labels in a list of its own, and drawing, canvas, debug window, zoom and black and white all
// go to that list.

#include <vector>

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
  // The values of a series from start, each the one before plus step (the steps accumulate),
  // while below effMax: grid values (gridSeries) below effMax - 1e-9 and above effMin + 1e-9;
  // tick and number values up to effMax + 1e-9, above effMin - 1e-9 and not within 1e-9 of
  // either limit. As the Cartesian frame, a series keeps its first kMaxGridLines grid values or
  // kMaxTickIndex + 1 tick values and drops the rest. Empty for a step that is not above 0.
  static std::vector<double> stepSeries(double start, double step, double effMin, double effMax, bool gridSeries);

  TObjectList m_objects;
  double zoom = 1;
  // The last black-and-white state handed to the generated objects, given again to new ones.
  bool m_objectsBlackWhite = false;
};
