#pragma once
// TGLegend: the box beside the frame that lists one row per curve or symbol look.

#include "objects/GRect.h"
#include "objects/objList.h"

class TGLegend : public TGRectangle {
 public:
  TGLegend();
  ~TGLegend() override;

  void reset();
  // Takes the settings and rows of source and keeps its own placement.
  void assign(const TGLegend* source);

  void setTarget(TCanvas* canvas) override;
  void setBlackWhite(bool flag) override;
  QString getClassName() const override;
  void drawIt(int pass, bool print, const TRect& clipRect) override;
  void setZoom(double z) override;

  int getItemCount() const { return m_items.count(); }
  TObjectList& getItems() { return m_items; }
  // 4 places the legend at the right of the frame, 5 at the bottom.
  int getPosition() const { return position; }
  void setPosition(int p) { position = p; }

 private:
  TObjectList m_items;
  int position = 4;
};
