#pragma once
// TGFigure: the document. It owns the Cartesian frame, at most one ternary and one reciprocal
// frame, the items, the clipboard list, the undo history and the legend. It is itself a drawable: drawIt
// computes every pixel from the frame's limits and draws frames, items and legend in a fixed
// order. It also answers the mouse's questions: what lies under a pixel, which world position a
// pixel stands for, whether a position lies in the frame, the legend or the triangle.

#include <QDateTime>
#include <QStringList>

#include <memory>
#include <optional>

#include "document/FrameStep.h"
#include "document/RegionZoom.h"
#include "document/UndoHistory.h"
#include "frames/GFrame.h"
#include "frames/GRecipFrame.h"
#include "frames/GTernFrame.h"
#include "objects/GLegend.h"
#include "objects/PictureCache.h"
#include "objects/VertexStore.h"
#include "objects/objList.h"

struct TClipboardTable;
class TProgressMeter;
class TGLine;
class TGSymbol;

// What a FIG text describes of a figure, held apart from it: the frames, the legend, the items,
// the component names and the phase-diagram text. (The name, file type, logo file, zoom, colour
// mode, big symbols, clipboard and history are the figure's own and stay with it.)
struct TFigureContent {
  std::unique_ptr<TGFrame> frame;
  std::unique_ptr<TGTernFrame> ternFrame;
  std::unique_ptr<TGRecipFrame> recipFrame;
  std::unique_ptr<TGLegend> legend;
  std::unique_ptr<TObjectList> items;
  QString componentA, componentB, componentC;
  std::optional<QStringList> phaseLines;
  bool endSeen = false;
  // Roughly the memory it holds, for the undo history's budget.
  std::size_t bytes() const;
};

class TGFigure : public TGDraw {
 public:
  TGFigure();
  ~TGFigure() override;

  void reset();
  void copy(const TGFigure* source);

  void setTarget(TCanvas* canvas) override;
  void setBlackWhite(bool flag) override;
  void setDebug(TDebugSink* window) override;
  // Lets go of the debug window: the figure and its objects, its clipboard and its legend.
  void detachDebug();
  QString getClassName() const override;
  QString getDescription() const override;
  double getAngle(double scaleX = 0, double scaleY = 0) override;
  void drawIt(int pass, bool print, const TRect& clipRect) override;
  void setListZoom(double z) override { setZoom(z); }
  // Pictures and printing hand drawIt a meter: it reports after each item drawn (a line
  // weighing its vertices, progressWeight) and a Cancel stops the drawing there. The screen's
  // paint hands none and reports nothing.
  void setDrawMeter(TProgressMeter* meter) { m_drawMeter = meter; }
  // The units drawIt reports with a meter: every item in both passes.
  qint64 drawingWeight() const;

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

  // Whether the figure holds nothing the close prompt must ask about: no item was added to it
  // and no step of its history was recorded, undone or redone since the last reset.
  bool isUntouched() const { return untouched && history.changeCount() == changesAtReset; }
  // The decoded pictures of the figure's bitmaps and logo, emptied by reset.
  TPictureCache& getPictureCache() { return pictures; }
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
  // A frame step's exchange: the Cartesian frame takes the other's settings and the other takes
  // the frame's; the figure's frame stays the same object, with its corners and zoom.
  void exchangeFrame(TGFrame& other);
  // A frame step's exchange of the triangle and the square with the given ones (null: none),
  // moved, never copied. Those coming in take the figure's canvas, debug window, zoom and colour
  // mode; the Cartesian frame's type is left to exchangeFrame.
  void exchangeGeneratedFrames(std::unique_ptr<TGTernFrame>& tern, std::unique_ptr<TGRecipFrame>& recip);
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
  TGDraw* getSelected() const;
  void setSelected(TGDraw* object);
  void addPointToLines(int index, const TGPoint* point);
  void restyleSymbols(const TGDraw* reference, const TGDraw* model, bool withErrorBars);
  void deleteSelected();
  bool isDraggable() const;
  // A new object of the same class as source, assigned from it, owned by this figure; none for
  // classes the figure does not keep.
  std::unique_ptr<TGDraw> cloneItem(const TGDraw& source) const;
  // The item takes the settings of another of its class and stays this figure's, on its canvas,
  // in this figure's colour mode.
  void assignItem(TGDraw& object, const TGDraw& settings) const;
  // Takes the item at index (0-based) out of the list and hands it over; the selection forgets it.
  std::unique_ptr<TGDraw> takeItem(int index);
  // Puts an object into the list before index (0-based; the count appends) without copying it.
  TGDraw* insertItem(int index, std::unique_ptr<TGDraw> object);
  // Many at once, in one pass: each object goes to its slot (0-based, the one it has afterwards;
  // slots increasing).
  void insertItems(std::vector<TSlotted> objects);
  // Takes the objects out of the list in one pass and hands them over with the slots they had,
  // slots increasing; each is looked for at its slot first. One not in the list is passed over.
  std::vector<TSlotted> takeItems(const std::vector<std::pair<int, const TGDraw*>>& where);

  // Edit all (GFigureEditAll.cpp): one setting of every label, symbol or line at once. Each visits
  // the items, then the clipboard list, and changes every element of the class, whether it is
  // visible, stored or deleted; the objects the triangle and the square make for themselves, the
  // legend and the undo history are left alone. The objects' own setters guard the values, so a
  // step that would take a symbol below 8 or a width to 0 leaves that object as it was.
  // size != 0 sets it, otherwise step is added.
  void changeSymbolSizes(int step, int size);
  void changeLabelSizes(int step, int size);
  // Style bits 1 bold, 2 italic, 4 underline, 8 strikeout; they replace the previous ones.
  void setLabelsStyles(int styles);
  // 0 left, 1 centred, 2 right; any other value changes nothing.
  void setLabelsAlignment(int alignment);
  void setLabelsFontName(const QString& fontName);
  // width != 0 sets it (millimetres), otherwise the width is multiplied by factor.
  void changeLineWidths(double width, double factor);
  // Option 1 locks every line against dragging (or frees it), option 2 shows its symbol (or
  // hides it); other options change nothing.
  void setLinesOption(int option, bool flag);
  void setLinesStyle(int style);
  // By the exact class-name text, never by kind: "TGSymbol" the symbol's colour, "TGLabel" its
  // font colour, "TGLine" the pen and the vertices (not the line's symbol); any other name,
  // "TGBmp" and "TGPoint" among them, changes nothing.
  void setClassColor(const QString& className, TColor color);

  // Undo (GFigureUndo.cpp). Every command that changes items records one step; see
  // UndoHistory.h for what a step holds and the rule that keeps steps valid.
  TUndoHistory& getHistory() { return history; }
  const TUndoHistory& getHistory() const { return history; }
  // Forgets every step and a pending one.
  void clearUndo();
  // Opens a pending step: a copy of the object (when given) and the number of items now. The
  // command then changes what it changes and records the step, or drops it.
  void saveForUndo(TGDraw* object);
  // Adds an item the pending command is about to change (the like symbols a "change all"
  // restyles); nothing without a pending step.
  void alsoSaveForUndo(TGDraw* object);
  bool hasPendingUndo() const { return pendingUndo != nullptr; }
  // Records the pending step under the name when something changed; answers whether it did.
  bool commitUndo(const QString& name);
  void dropUndo();
  // Takes back the newest step or brings back the last one undone; false when there is none.
  bool undo();
  bool redo();
  // Marks the objects deleted as one step of the given name ("Delete", "Cut"); objects already
  // deleted and nulls are passed over, and nothing is recorded when none is left.
  void deleteItems(const std::vector<TGDraw*>& objects, const QString& stepName);
  // Moves an item by a world offset as one step "Move" (MoveStep.h says how each kind moves);
  // answers false, recording nothing, for a zero offset or an object it cannot move.
  bool moveItem(TGDraw* object, double dX, double dY);

  // Content (GFigureContent.cpp). Exchanges what a FIG text describes with the content given,
  // moving the objects both ways; the figure's canvas, debug window, zoom, colour mode and big
  // symbols go to its new content, and nothing stays selected. Full content only.
  void exchangeContent(TFigureContent& content);
  // The content of source (a FIG text read into it) takes the place of this figure's as one
  // step of the name; its undo brings the old content back. source is left without content
  // and is only to be freed. The figure then counts as changed.
  void replaceContentBy(TGFigure& source, const QString& stepName);

  // Region zoom (GFigureZoom.cpp). The stack of zooms that Zoom Out goes back along; reset
  // empties it, and so does any other change of the limits, found by checkZoomStack.
  TZoomStack& getZoomStack() { return zoomStack; }
  const TZoomStack& getZoomStack() const { return zoomStack; }
  // Empties the stack when the figure no longer shows what its top entry set; answers whether
  // an entry is left for Zoom Out.
  bool checkZoomStack();
  // The region of a box (world corners) as one step "Zoom In on Region"; false, with nothing
  // changed and nothing recorded, when the box gives no zoom (RegionZoom.h).
  bool zoomToRegion(double X1, double Y1, double X2, double Y2);
  // Back to the limits before the last region zoom, as one step "Zoom Out"; false when the
  // stack is empty or stale.
  bool zoomOut();
  // A change the close prompt asks about, though no item changed.
  void markTouched() { untouched = false; }

  // Clipboard (GFigureUndo.cpp). The clipboard list holds copies; pasting copies them again.
  void clearClipboard();
  bool isClipboardEmpty() const;
  void addToClipboard(const TGDraw* object);
  // Moves every element of the clipboard list to the world position (placeObjectAt).
  void setClipboardPosition(double X, double Y);
  // Copies of the clipboard list's elements become new items, one step "Paste".
  void clipboardToDrawList();
  // The items of another figure (read from the system clipboard) move into this one, placed at
  // (X, Y), one step "Paste".
  void pasteItemsOf(TGFigure& source, double X, double Y);
  // Clipboard rows as symbols of the look's settings, or as the vertices of one line of the
  // look's settings; one step "Paste". A row with a third number is placed by its components
  // in a ternary figure; elsewhere the first two numbers are X and Y.
  void pasteRowsAsSymbols(const TClipboardTable& table, const TGSymbol& look);
  void pasteRowsAsLine(const TClipboardTable& table, const TGLine& look);
  // A point, label, symbol or bitmap gets X and Y, a rectangle its position, a line is shifted so
  // that its first vertex lands there. Ternary positions take the components of their new place
  // when it lies in the triangle and lose them otherwise.
  void placeObjectAt(TGDraw& object, double X, double Y) const;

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
  // Outlines the selected item's highlighted rectangle as a selecting click does and keeps it as
  // the rubber box; the box drawn before must be gone (erased, or wiped by a paint).
  void drawRubberBox();
  TRect getRubberBox() const { return rubberBox; }
  // Draws the outline of r with a gray pen of width 1 in mode pmNot: drawn again, it gives back
  // the pixels under it.
  void invertBox(const TRect& r);
  void updateLineLimits();
  // Crop the items to the shown part of the triangle or the square (TGTernFrame.h says how).
  // The lines replaced are not freed: they go into the answer, with the flags of the items
  // hidden, for the step of the command to take the crop back. Nothing without that frame.
  [[nodiscard]] TCropRecord cropToTriangle();
  [[nodiscard]] TCropRecord cropToSquare();

  // Scale change, axis swap and component change (GFigureScale.cpp), over the items and the
  // clipboard. Each answers whether it changed the figure. Every point, line vertex and
  // error-bar end is checked first: when one cannot take the change, the warning "CHANGE SCALE
  // ..." names it and nothing changes. Error bars follow their symbols.
  // changeScale: "1/X", "ln(X)", "log(X)", "exp(X)" and the same with "Y", on the frame and
  // every object; refused on a ternary or reciprocal figure.
  bool changeScale(const QString& transform);
  // Limits and every step follow the factor; a factor of 0 is refused.
  bool multiplyAxes(double factorX, double factorY);
  bool translateAxes(double dX, double dY);
  // Mirror X (or Y) inside the frame's limits, which stay.
  bool flipX();
  bool flipY();
  // Exchanges X and Y of every object; a label at angle t turns to 90 - t.
  bool rotateXY();
  // The frame's swapAxes, then rotateXY.
  bool swapAxis();
  // Ternary figures only. changeABC reweights the components of every object given by them
  // (and of labels, symbols and bitmaps inside the triangle) and scales them to sum 1;
  // swapABC exchanges two components (1 A-B, 2 A-C, 3 B-C) in the objects, the triangle's
  // settings and the component names.
  bool changeABC(double factorA, double factorB, double factorC);
  bool swapABC(int kind);

  // Files. readFromFile picks the reader by extension (".FIG" or none: FIG; ".PLO": PLO).
  // A reading the user cancels leaves "Reading cancelled" in the read-error text; a cancelled
  // superimposed file is taken back whole (its items, the vertices it gave the open lines, the
  // legend, logo, triangle and square, as the Superimpose step takes it back), a
  // cancelled file read afresh is for the caller to throw away.
  // saveToFigFile answers false when the file could not be written, after showing why, or with
  // why in error when it is given; the previous file is then left whole. A Cancel of the
  // writing shows nothing ("Writing cancelled" in error).
  void readFromFile(bool superimpose, const QString& fileName);
  void readFromFigFile(bool superimpose, const QString& fileName);
  void readFromPloFile(bool superimpose, const QString& fileName);
  bool saveToFigFile(const QString& fileName, QString* error = nullptr);
  // The start of every reading that does not superimpose: the figure takes the file's name and
  // the Cartesian frame its defaults, with the figure's logo bitmap as "User Bitmap".
  void startReadingFile(const QString& fileName);

 private:
  void traceAddItem(const TGDraw* object) const;
  // The end of both ways of adding: canvas, mother, the list, untouched.
  void keepItem(TObjectList* list, std::unique_ptr<TGDraw> item);
  // The pending step's objects keep their place in the list: every pasted object goes at the end.
  void addPasted(std::unique_ptr<TGDraw> object);
  // Undo (back) or Redo; a step that fails midway clears the history.
  bool moveInHistory(bool back);
  // A point placed at (X, Y): the components of the place in the triangle, or none.
  void placePoint(TGPoint& point, double X, double Y) const;
  // Crops the items to the shown part of a ternary or reciprocal frame.
  template <class Region>
  TCropRecord cropItemsTo(const Region& region);
  // An object coming into the list takes the figure's canvas, debug window, display modes and
  // pictures.
  void adopt(TGDraw& object);
  // The figure's colour mode, and for a symbol its big-symbol mode.
  void takeDisplayModes(TGDraw& object) const;
  // Calls f(T&) for every element of the class in the items, then in the clipboard.
  template <class T, class F>
  void forEachOfClass(const QString& className, F&& f);
  // The lines that highlight or unhighlight together with item.
  void forEachLinked(TGDraw* item, void (*action)(TGDraw*));
  // The frames, legend, component names and phase-diagram text exchanged with content's; then
  // wired to this figure (mother, pictures, canvas, debug window, zoom and colour mode).
  void exchangeSettings(TFigureContent& content);
  void adoptSettings();

  int fileType = 1;
  TPictureCache pictures;
  std::unique_ptr<TGFrame> frame;
  std::unique_ptr<TGTernFrame> ternFrame;
  std::unique_ptr<TGRecipFrame> recipFrame;
  std::unique_ptr<TObjectList> items;
  std::unique_ptr<TObjectList> clipboard;
  TUndoHistory history;
  TZoomStack zoomStack;
  std::unique_ptr<TPendingStep> pendingUndo;
  QString name;
  QString componentA, componentB, componentC;
  double zoom = 1;
  int mouseX = 0, mouseY = 0;
  QDateTime date;
  bool untouched = true;
  std::uint64_t changesAtReset = 0;  // the history's change count at the last reset
  TRect rubberBox{-10, -10, -10, -10};
  bool bigSymbols = false;
  bool figureBlackWhite = false;
  bool endSeen = false;
  QString readError;
  std::unique_ptr<TGLegend> legend;
  QString logoFile;
  std::optional<QStringList> phaseLines;
  TProgressMeter* m_drawMeter = nullptr;
};
