#pragma once
// TGFrame: the Cartesian frame. It holds the coordinate system of a figure (limits, steps,
// lengths in millimetres), the pens of its sides and grids, the number formats, titles, logo,
// date and file name with their seven fonts, and draws sides, ticks, grids, numbers and titles
// around the pixel rectangle held in its corners (corner1 left/top, corner2 right/bottom; the
// owner sets them). The drawing zoom is the rectangle's zoom.

#include <QString>

#include <memory>

#include "objects/GBmp.h"
#include "objects/GFont.h"
#include "objects/GRect.h"

class TGLabel;

// A series is capped so that a tiny step cannot stall the drawing: the first kMaxGridLines
// grid lines, and ticks and numbers k = 0 .. kMaxTickIndex (2001 values).
constexpr int kMaxGridLines = 2000;
constexpr int kMaxTickIndex = 2000;

// An axis transform named by its text: "1/X", "ln(X)", "log(X)", "exp(X)" and the same with "Y".
// The kind comes from the start of the text ("1/", "ln(", "log(", "exp("), the axis from the
// letter right after it: "X" the X axis, any other letter the Y axis.
enum class TAxisTransformKind { None, Inverse, Ln, Log, Exp };
struct TAxisTransform {
  TAxisTransformKind kind = TAxisTransformKind::None;
  bool onX = false;
};
TAxisTransform parseAxisTransform(const QString& text);
// The transform of one value, unguarded: a result that is not finite means it failed.
double applyAxisTransform(TAxisTransformKind kind, double v);

class TGFrame : public TGRectangle {
 public:
  TGFrame();
  ~TGFrame() override;

  void reset();
  void assign(const TGFrame* source);
  // The style of a template frame: pens, formats, fonts, logo and the text switches; for a
  // plain Cartesian frame also its size, sides and grids. Limits, steps, titles, date, file
  // name, zoom, type and logo bitmap stay.
  void applyTemplate(const TGFrame* source);
  // Exchanges every X setting with its Y counterpart except lengths and widths, so that the
  // frame keeps its shape on the page.
  void swapAxes();
  // Puts each pair of limits in increasing order.
  void orderLimits();
  // Every setting that assign copies alike, the pixel corners and the drawing state aside; two
  // limits that are both not a number count as alike.
  bool sameSettings(const TGFrame& other) const;
  // "OK" when the transform ("1/X", "ln(Y)", "log(X)", "exp(Y)", ...) suits the axis' limits,
  // else the message for the first limit that does not.
  QString checkTransform(const QString& transform) const;
  // Applies the transform to the axis' limits and derives new steps from the new extent.
  void transformAxis(const QString& transform);

  // The virtual operations this class fills anew.
  // The debug window goes to the logo bitmap only.
  void setDebug(TDebugSink* window) override;
  QString getClassName() const override;
  QString getDescription() const override;
  void info(TInfoSink* infoWindow) const override;
  void drawIt(int pass, bool print, const TRect& clipRect) override;
  // The frame's drawing zoom; only values greater than 0 are taken.
  void setZoom(double z) override;

  // Limits: any value.
  double getXMin() const { return xMin; }
  double getXMax() const { return xMax; }
  double getYMin() const { return yMin; }
  double getYMax() const { return yMax; }
  double getZMin() const { return zMin; }
  double getZMax() const { return zMax; }
  void setXMin(double v) { xMin = v; }
  void setXMax(double v) { xMax = v; }
  void setYMin(double v) { yMin = v; }
  void setYMax(double v) { yMax = v; }
  void setZMin(double v) { zMin = v; }
  void setZMax(double v) { zMax = v; }
  void setLimits(double x1, double x2, double y1, double y2, double z1, double z2);

  // Steps, lengths and widths: values not greater than 0 are ignored.
  double getXInc() const { return xInc; }
  double getXLabel() const { return xLabel; }
  double getXGrid() const { return xGrid; }
  double getYInc() const { return yInc; }
  double getYLabel() const { return yLabel; }
  double getYGrid() const { return yGrid; }
  double getZInc() const { return zInc; }
  double getZLabel() const { return zLabel; }
  void setXInc(double v) { if (v > 0) xInc = v; }
  void setXLabel(double v) { if (v > 0) xLabel = v; }
  void setXGrid(double v) { if (v > 0) xGrid = v; }
  void setYInc(double v) { if (v > 0) yInc = v; }
  void setYLabel(double v) { if (v > 0) yLabel = v; }
  void setYGrid(double v) { if (v > 0) yGrid = v; }
  void setZInc(double v) { if (v > 0) zInc = v; }
  void setZLabel(double v) { if (v > 0) zLabel = v; }

  double getXLength() const { return xLength; }
  double getYLength() const { return yLength; }
  double getZLength() const { return zLength; }
  void setXLength(double mm) { if (mm > 0) xLength = mm; }
  void setYLength(double mm) { if (mm > 0) yLength = mm; }
  void setZLength(double mm) { if (mm > 0) zLength = mm; }

  double getXLineWidth() const { return xLineWidth; }
  double getYLineWidth() const { return yLineWidth; }
  double getXGridWidth() const { return xGridWidth; }
  double getYGridWidth() const { return yGridWidth; }
  void setXLineWidth(double mm) { if (mm > 0) xLineWidth = mm; }
  void setYLineWidth(double mm) { if (mm > 0) yLineWidth = mm; }
  void setXGridWidth(double mm) { if (mm > 0) xGridWidth = mm; }
  void setYGridWidth(double mm) { if (mm > 0) yGridWidth = mm; }

  // 2 Cartesian, 3 ternary, 4 reciprocal; other values are ignored.
  int getFrameType() const { return frameType; }
  void setFrameType(int t) { if (t >= 2 && t <= 4) frameType = t; }

  bool getLabeling() const { return labeling; }
  void setLabeling(bool f) { labeling = f; }
  bool isPossibleTernary() const { return isPossibleTern; }
  void setPossibleTernary(bool f) { isPossibleTern = f; }
  bool getXShowGrid() const { return xShowGrid; }
  bool getYShowGrid() const { return yShowGrid; }
  void setXShowGrid(bool f) { xShowGrid = f; }
  void setYShowGrid(bool f) { yShowGrid = f; }

  // Side flags: 1 top, 2 bottom, 3 left, 4 right. Another index sets nothing and reads true.
  bool getShow(int index) const;
  void setShow(int index, bool flag);

  bool getShowTitle() const { return showTitle; }
  bool getShowSubtitle() const { return showSubtitle; }
  bool getShowLogo() const { return showLogo; }
  bool getShowDate() const { return showDate; }
  bool getShowFilename() const { return showFilename; }
  void setShowTitle(bool f) { showTitle = f; }
  void setShowSubtitle(bool f) { showSubtitle = f; }
  void setShowLogo(bool f) { showLogo = f; }
  void setShowDate(bool f) { showDate = f; }
  void setShowFilename(bool f) { showFilename = f; }

  // Titles and formats are stored trimmed; date and file name as given.
  const QString& getTitle() const { return title; }
  const QString& getSubtitle() const { return subtitle; }
  void setTitle(const QString& t) { title = t.trimmed(); }
  void setSubtitle(const QString& t) { subtitle = t.trimmed(); }
  const QString& getXTitle() const { return xTitle; }
  const QString& getYTitle() const { return yTitle; }
  const QString& getZTitle() const { return zTitle; }
  void setXTitle(const QString& t) { xTitle = t.trimmed(); }
  void setYTitle(const QString& t) { yTitle = t.trimmed(); }
  void setZTitle(const QString& t) { zTitle = t.trimmed(); }
  const QString& getXFormat() const { return xFormat; }
  const QString& getYFormat() const { return yFormat; }
  const QString& getZFormat() const { return zFormat; }
  void setXFormat(const QString& t) { xFormat = t.trimmed(); }
  void setYFormat(const QString& t) { yFormat = t.trimmed(); }
  void setZFormat(const QString& t) { zFormat = t.trimmed(); }
  void setDate(const QString& t) { date = t; }
  void setFilename(const QString& t) { filename = t; }
  const QString& getDate() const { return date; }
  const QString& getFilename() const { return filename; }
  // "User Bitmap" draws the logo bitmap in place of a text.
  void setLogo(const QString& t) { logo = t.trimmed(); }
  const QString& getLogo() const { return logo; }

  // Loads the logo bitmap from a file; without a name or a file the bitmap is cleared, hidden
  // and not stored.
  void setLogoFile(const QString& fileName);
  // The cache the logo picture is read through (the figure's; not owned).
  void setPictureCache(TPictureCache* cache);
  // Copies the bitmap into the logo bitmap, or clears it when none is given.
  void setLogoBitmap(const TGBmp* bitmap);
  const TGBmp* getLogoBitmap() const { return logoBitmap.get(); }
  // The logo of a new frame: no bitmap shown, the text "Kalvio" in bold italic Arial 20, black.
  bool isDefaultLogo() const;

  // Colours (0x00BBGGRR) and pen style indexes of the sides and grids.
  TColor getXLineColor() const { return xLineColor; }
  TColor getYLineColor() const { return yLineColor; }
  TColor getXGridColor() const { return xGridColor; }
  TColor getYGridColor() const { return yGridColor; }
  void setXLineColor(TColor c) { xLineColor = c; }
  void setYLineColor(TColor c) { yLineColor = c; }
  void setXGridColor(TColor c) { xGridColor = c; }
  void setYGridColor(TColor c) { yGridColor = c; }
  int getXLineStyle() const { return xLineStyle; }
  int getYLineStyle() const { return yLineStyle; }
  int getXGridStyle() const { return xGridStyle; }
  int getYGridStyle() const { return yGridStyle; }
  void setXLineStyle(int s) { xLineStyle = static_cast<std::uint8_t>(s); }
  void setYLineStyle(int s) { yLineStyle = static_cast<std::uint8_t>(s); }
  void setXGridStyle(int s) { xGridStyle = static_cast<std::uint8_t>(s); }
  void setYGridStyle(int s) { yGridStyle = static_cast<std::uint8_t>(s); }

  // The seven owned fonts. A setter copies every attribute of the given font; none changes
  // nothing.
  TGFont* getTitleFont() const { return titleFont.get(); }
  TGFont* getSubtitleFont() const { return subtitleFont.get(); }
  TGFont* getXTitleFont() const { return xTitleFont.get(); }
  TGFont* getYTitleFont() const { return yTitleFont.get(); }
  TGFont* getXLabelFont() const { return xLabelFont.get(); }
  TGFont* getYLabelFont() const { return yLabelFont.get(); }
  TGFont* getLogoFont() const { return logoFont.get(); }
  void setTitleFont(const TGFont* f) { titleFont->assign(f); }
  void setSubtitleFont(const TGFont* f) { subtitleFont->assign(f); }
  void setXTitleFont(const TGFont* f) { xTitleFont->assign(f); }
  void setYTitleFont(const TGFont* f) { yTitleFont->assign(f); }
  void setXLabelFont(const TGFont* f) { xLabelFont->assign(f); }
  void setYLabelFont(const TGFont* f) { yLabelFont->assign(f); }
  void setLogoFont(const TGFont* f) { logoFont->assign(f); }

  // Pixel column and row of a tick or grid value: the frame's own mapping truncates toward
  // zero where the figure's mapping of objects rounds.
  int tickColumn(double v) const;
  int tickRow(double v) const;

 private:
  void resetFonts();
  void clearLogoBitmap();
  // The pen of a line of `mm` millimetres, on the screen or on a printer of `dpi`.
  TCanvasPen framePen(TColor color, int style, double mm, bool print, int dpi) const;
  void line(int x1, int y1, int x2, int y2);
  // Writes one text through the scratch label.
  void drawText(TGLabel& label, int pass, bool print, const QString& text, const TGFont& font,
                TColor color, int size, int angle, int alignment, int x, int y);
  void drawAxes(TGLabel& label, int pass, bool print);

  double xMin = 0, xMax = 1, xInc = 0.01, xLabel = 0.1, xGrid = 0.1;
  double yMin = 0, yMax = 1, yInc = 0.01, yLabel = 0.1, yGrid = 0.1;
  double zMin = 0, zMax = 0, zInc = 0.01, zLabel = 0.01;
  double xLength = 217, yLength = 150, zLength = 0;
  double xLineWidth = 0.4, yLineWidth = 0.4, xGridWidth = 0.1, yGridWidth = 0.1;
  int frameType = 2;
  bool labeling = true;
  bool isPossibleTern = false;
  bool xShowGrid = false, yShowGrid = false;
  QString title, subtitle, xTitle, yTitle, zTitle;
  QString xFormat, yFormat, zFormat;
  QString logo, date, filename;
  std::unique_ptr<TGFont> titleFont, subtitleFont, xTitleFont, yTitleFont, xLabelFont, yLabelFont,
      logoFont;
  bool showSide[4] = {true, true, true, true};
  bool showTitle = true, showSubtitle = true, showLogo = true, showDate = true, showFilename = true;
  std::unique_ptr<TGBmp> logoBitmap;
  TColor xLineColor = clBlack, yLineColor = clBlack;
  TColor xGridColor = clSilver, yGridColor = clSilver;
  std::uint8_t xLineStyle = psSolid, yLineStyle = psSolid;
  std::uint8_t xGridStyle = psDot, yGridStyle = psDot;
};
