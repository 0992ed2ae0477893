#pragma once
// TGFigure: the document. It owns the Cartesian frame, at most one ternary and one reciprocal
// frame, the items, the clipboard and undo lists and the legend. It is itself a drawable: drawIt
// computes every pixel from the frame's limits and draws frames, items and legend in a fixed
// order. It also answers the mouse's questions: what lies under a pixel, which world position a
// pixel stands for, whether a position lies in the frame, the legend or the triangle.

#include <QDateTime>
#include <QStringList>

#include <memory>
#include <optional>

#include "frames/GFrame.h"
#include "frames/GRecipFrame.h"
#include "frames/GTernFrame.h"
#include "objects/GLegend.h"
#include "objects/VertexStore.h"
#include "objects/objList.h"

class TGFigure : public TGDraw {
 public:
  TGFigure();
  ~TGFigure() override;

  void reset();
  void copy(const TGFigure* source);

  void setTarget(TCanvas* canvas) override;
  void setBlackWhite(bool flag) override;
  void setDebug(TDebugSink* window) override;
  QString getClassName() const override;
  QString getDescription() const override;
  double getAngle(double scaleX = 0, double scaleY = 0) override;
  void drawIt(int pass, bool print, const TRect& clipRect) override;
  void setListZoom(double z) override { setZoom(z); }

  // Document settings.
  void setName(const QString& n) { name = n.trimmed(); }
  const QString& getName() const { return name; }
  void setFileType(int t) { if (t >= 1 && t <= 4) fileType = t; }
  int getFileType() const { return fileType; }
  void setLogoFile(const QString& path);
  const QString& getLogoFile() const { return logoFile; }
  void setTitle(const QString& t);
  void setSubtitle(const QString& t);
  QString getTitle() const;
  QString getSubtitle() const;
  void setComponentName(const QString& letter, const QString& text);
  QString getComponentName(const QString& letter) const;
  void setZoom(double z);
  double getZoom() const { return zoom; }
  void setBigSymbols(bool f);
  bool isBigSymbols() const { return bigSymbols; }
  void setMousePosition(int px, int py, bool select);
  int getMouseX() const { return mouseX; }
  int getMouseY() const { return mouseY; }
  double getMouseWorldX() const;
  double getMouseWorldY() const;
  void setPossibleTernary(bool f);
  bool isPossibleTernary() const;
  void setEndSeen(bool f) { endSeen = f; }
  bool isEndSeen() const { return endSeen; }
  void setReadError(const QString& t) { readError = t; }
  const QString& getReadError() const { return readError; }

  // The raw lines of a phase-diagram block, kept and written back unchanged.
  void setPhaseLines(const QStringList& lines);
  void addPhaseLine(const QString& text);
  void clearPhaseLines();
  bool hasPhaseLines() const;
  const QStringList* getPhaseLines() const { return phaseLines ? &*phaseLines : nullptr; }

  bool isUntouched() const { return untouched; }
  QString getDateText();
  QString getTimeText() const;

  // Frames and legend.
  TGFrame* getFrame() const { return frame.get(); }
  TGTernFrame* getTernFrame() const { return ternFrame.get(); }
  TGRecipFrame* getRecipFrame() const { return recipFrame.get(); }
  TGLegend* getLegend() const { return legend.get(); }
  void setFrame(const TGFrame* f);
  void setTernFrame(const TGTernFrame* f);
  void setRecipFrame(const TGRecipFrame* f);
  bool isTernaryFigure() const;
  bool isReciprocalFigure() const;
  void setLegend(const TGLegend* l);
  bool isLegendAtRight() const;
  bool isLegendAtBottom() const;
  void setFrameRect(int x1, int x2, int y2, int y1);

  // Items.
  // Adds a copy; the caller keeps its object.
  void addItem(const TGDraw* object);
  void addItemTo(TObjectList* list, const TGDraw* object);
  // addItem without the copy: takes the object itself, with all that adding a copy does
  // (colour mode, big symbols, canvas, the figure as mother, the trace line), for readers that
  // build an object only to hand it over. An object of a class the figure does not keep is freed.
  void adoptItem(std::unique_ptr<TGDraw> object);
  void adoptItemTo(TObjectList* list, std::unique_ptr<TGDraw> object);
  int getItemCount() const { return items->count(); }
  // 1-based, as the file code counts.
  TGDraw* getItem(int i) const;
  TObjectList& getItems() const { return *items; }
  TObjectList& getClipboard() const { return *clipboard; }
  TObjectList& getUndoList() const { return *undoList; }
  TGDraw* getSelected() const;
  void setSelected(TGDraw* object);
  void addPointToLines(int index, const TGPoint* point);
  void restyleSymbols(const TGDraw* reference, const TGDraw* model, bool withErrorBars);
  void deleteSelected();
  bool isDraggable() const;
  TGDraw* getModifiedObject() const { return modifiedObject; }
  void setModifiedObject(TGDraw* o) { modifiedObject = o; }

  // Geometry and hit testing.
  double worldX(int px, int py) const;
  double worldY(int px, int py) const;
  void computePixel(TGPoint* object) const;
  // The frame's pixel rectangle and limits, which every line places its vertices by.
  TPixelMapping pixelMapping() const;
  void computePixels(TObjectList& list) const;
  void computeAllPixels() const;
  bool isInsideFrame(int px, int py) const;
  bool isInsideLegend(int px, int py) const;
  bool isInsideTriangle(double X, double Y) const;
  double ternaryFromXY(int i, double X, double Y) const;
  double xyFromTernary(int i, double XA, double XB, double XC) const;
  void selectAt(const TGDraw* exclude, int px, int py);
  void eraseRubberBox();
  TRect getRubberBox() const { return rubberBox; }
  void updateLineLimits();
  void cropToTriangle();
  void cropToSquare();

  // Files. readFromFile picks the reader by extension (".FIG" or none: FIG; ".PLO": PLO).
  // saveToFigFile answers false, after showing why, when the file could not be written; the
  // previous file is then left whole.
  void readFromFile(bool superimpose, const QString& fileName);
  void readFromFigFile(bool superimpose, const QString& fileName);
  void readFromPloFile(bool superimpose, const QString& fileName);
  bool saveToFigFile(const QString& fileName);
  // The start of every reading that does not superimpose: the figure takes the file's name and
  // the Cartesian frame its defaults, with the figure's logo bitmap as "User Bitmap".
  void startReadingFile(const QString& fileName);

 private:
  // A new object of the same class as source, assigned from it; none for classes the figure
  // does not keep.
  std::unique_ptr<TGDraw> cloneItem(const TGDraw& source) const;
  void traceAddItem(const TGDraw* object) const;
  // The end of both ways of adding: canvas, mother, the list, untouched.
  void keepItem(TObjectList* list, std::unique_ptr<TGDraw> item);
  // Crops the items to the shown part of a ternary or reciprocal frame.
  template <class Region>
  void cropItemsTo(const Region& region);
  // Draws the outline of r with a gray pen of width 1 in mode pmNot.
  void invertBox(const TRect& r);
  // The lines that highlight or unhighlight together with item.
  void forEachLinked(TGDraw* item, void (*action)(TGDraw*));

  int fileType = 1;
  std::unique_ptr<TGFrame> frame;
  std::unique_ptr<TGTernFrame> ternFrame;
  std::unique_ptr<TGRecipFrame> recipFrame;
  std::unique_ptr<TObjectList> items;
  std::unique_ptr<TObjectList> clipboard;
  std::unique_ptr<TObjectList> undoList;
  QString name;
  QString componentA, componentB, componentC;
  double zoom = 1;
  int mouseX = 0, mouseY = 0;
  QDateTime date;
  bool untouched = true;
  TRect rubberBox{-10, -10, -10, -10};
  TGDraw* modifiedObject = nullptr;
  bool bigSymbols = false;
  bool figureBlackWhite = false;
  bool endSeen = false;
  QString readError;
  std::unique_ptr<TGLegend> legend;
  QString logoFile;
  std::optional<QStringList> phaseLines;
};
