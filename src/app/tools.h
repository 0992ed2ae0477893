#pragma once
// TFormTools: the main window. It owns the one figure for the whole run and shows it in a
// scrolling drawing surface at a zoom from the zoom list; it offers every command through the
// main menu, the speed buttons of PanelMain, the vertical tool bar and the keyboard, enables
// them by updateMenus, reads the command line and the settings file at the first showing and
// writes the settings file when it closes.
//
// Everything on the drawing surface is drawn into a back image; the figure's canvas is a
// long-lived TQPainterCanvas over it, so that mouse work can draw on it between paints in the
// inverting modes and restore the pixels exactly.
//
// Commands that belong to the file, editing, dialog and auxiliary-window work have their
// handlers here under the names the menus use; those not built yet are empty.

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/RegionZoomGesture.h"
#include "app/StatusPanel.h"
#include "dialogs/FigureWindow.h"
#include "document/GFigure.h"
#include "objects/GLine.h"
#include "platform/SystemClipboard.h"

class QAction;
class QActionGroup;
class QComboBox;
class QImage;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QSpinBox;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class TClipboardObjects;
class TPaintBox;
class TQPainterCanvas;

// The long-lived windows of the main window; each arrives with its own unit.
class TFormCloseLine;
class TFormDebug;
class TFormPreview;
class TFormRES;
class TFormTemplate;
class TFormZoomIt;
class TAboutBoxBlue;

class TFormTools : public QMainWindow, public TObject, public TFigureWindow {
  Q_OBJECT

 public:
  explicit TFormTools(QWidget* parent = nullptr);
  ~TFormTools() override;

  // --- Zoom and layout ---------------------------------------------------------------------
  // Takes the largest listed zoom strictly below z (callers wanting a listed value exactly pass
  // a slightly larger number). Without one below z the list shows 800 % and `zoom` stays.
  void setZoom(double z);
  // Fits the zoom to the scrolling area and lays the figure out.
  void fitToWindow();
  // The fit for a scrolling area of the given inside size.
  void fitToArea(int width, int height);
  void layoutFigure() override;
  void updateMenus();
  void setEditMode(int mode);
  double getZoom() const { return zoom; }
  int getMode() const { return mode; }
  // The zoom list's text as a percentage, or -1 when it is not an integer followed by "%".
  int zoomListPercent() const;

  void setFigureOpen(bool flag);
  bool isFigureOpen() const { return figureOpen; }
  // A file is being read or written.
  bool isWorking() const { return m_workDepth > 0; }
  void setCaption(const QString& text);
  const QString& getCaption() const { return caption; }
  void setVersion(const QString& text);
  const QString& getVersion() const { return version; }

  // --- Start -------------------------------------------------------------------------------
  // The parameters of the command line (options already taken out), read at the first showing.
  // Their files are taken relative to the current directory at this call.
  void setCommandLine(const QStringList& parameters);
  // The start sequence of the first showing; show() runs it once the window is up.
  void FormShow();
  // Reads the command-line parameters and acts on them: settings file, figure, window state,
  // zoom; then lays the figure out.
  void readCommandLine();
  // True when the start ended for want of a settings file: the window closes without a
  // question and without writing anything, and the program ends with status 1.
  bool startAborted() const { return m_startAborted; }
  // The window state the command line or the settings file asked for; the start maximizes the
  // window whatever it says.
  Qt::WindowState requestedWindowState() const { return m_requestedState; }

  // --- Settings file -----------------------------------------------------------------------
  void readIniFile();
  void writeIniFile();
  void writeHandle();
  // The settings file of a start that names none: "plexa.ini" in the user's configuration
  // folder (empty when the system has none).
  static QString defaultSettingsFile();
  // Makes a settings file of a first start, its folder included: the user's files in the
  // per-user data folder, figures in the documents folder (the home folder without one), the
  // options at their defaults. False, with the reason, when it cannot be made.
  static bool createDefaultSettings(const QString& fileName, QString& reason);
  const QString& getSettingsFile() const { return settingsFile; }
  const QString& getFigureDirectory() const { return figureDirectory; }
  const QString& getBitmapDirectory() const { return bitmapDirectory; }
  // The template editor, which owns the theme store.
  TFormTemplate* templateEditor() const { return m_formTemplate; }

  // --- Recent files --------------------------------------------------------------------------
  void addRecentFile(const QString& fileName);
  const std::array<QString, 4>& getRecentFiles() const { return recentFiles; }

  // --- Painting ----------------------------------------------------------------------------
  // The drawing surface's paint: fills paintRect white, draws the figure and the line being
  // entered into the back image and shows it.
  void PaintBoxMainPaint();
  const QImage* backImage() const { return m_backImage.get(); }
  TCanvas* backCanvas() const;
  const TRect& getPaintRect() const { return paintRect; }

  // The status read-out for a mouse position (panels 1 and 2).
  void showMousePosition(int px, int py);

  TGFigure* getFigure() const { return m_Figure.get(); }
  TGLine* getNewLine() const { return newLine.get(); }
  void setStatusText(int panel, const QString& text);
  QString statusText(int panel) const;

  // The debug window every trace line of the window goes to; none until View > Debugger.
  void setDebugWindow(TDebugSink* window) { m_debugWindow = window; }
  TDebugSink* debugWindow() const { return m_debugWindow; }

  // --- Auxiliary windows ----------------------------------------------------------------------
  // The long-lived windows, made at creation and kept for the run (owned by this window).
  TFormZoomIt* magnifierWindow() const { return m_formZoomIt; }
  TFormPreview* previewWindow() const { return m_formPreview; }
  TFormDebug* debugForm() const { return m_formDebug; }
  TAboutBoxBlue* aboutBox() const { return m_aboutBox; }
  // The information dump of an object in an info window, shown modally (View > Info on object,
  // the context menu's View info and the object browser).
  void showObjectInfo(const TGDraw* object) override;

  // --- Controls, by the names the commands use ------------------------------------------------
  QWidget* PanelMain = nullptr;
  QToolBar* SpeedButtonBar = nullptr;
  QToolButton *SpeedButtonNew = nullptr, *SpeedButtonOpen = nullptr, *SpeedButtonSave = nullptr,
              *SpeedButtonClose = nullptr, *SpeedButtonCopy = nullptr, *SpeedButtonCut = nullptr,
              *SpeedButtonPaste = nullptr, *SpeedButtonDelete = nullptr, *SpeedButtonUndo = nullptr,
              *SpeedButtonRedo = nullptr, *SpeedButtonStack = nullptr, *SpeedButtonPrint = nullptr,
              *SpeedButtonPrintSetup = nullptr, *SpeedButtonZoom = nullptr, *SpeedButtonFullWindow = nullptr,
              *SpeedButtonZoomRegion = nullptr, *SpeedButtonZoomOut = nullptr;
  QComboBox* ComboBoxZoom = nullptr;
  QSpinBox* UpDownZoom = nullptr;
  QLabel* LabelSelected = nullptr;
  QLineEdit* EditSelected = nullptr;
  QToolBar* ToolBarMain = nullptr;
  QActionGroup* ModeGroup = nullptr;
  QAction *ToolButtonNormalMode = nullptr, *ToolButtonPhaseMode = nullptr, *ToolButtonTieLinesMode = nullptr,
          *ToolButtonStableMode = nullptr, *ToolButtonCloseNewLine = nullptr, *ToolButtonOpenNewLine = nullptr,
          *ToolButtonAddLine = nullptr, *ToolButtonAddLabel = nullptr, *ToolButtonAddSymbol = nullptr;
  QStatusBar* StatusBarMain = nullptr;
  std::array<TStatusPanel*, 4> StatusPanels{};
  QScrollArea* ScrollBoxMain = nullptr;
  TPaintBox* PaintBoxMain = nullptr;
  QMenu* PopupMenuMain = nullptr;
  QAction *PopupEdit = nullptr, *PopupCut = nullptr, *PopupCopy = nullptr, *PopupPaste = nullptr,
          *PopupDelete = nullptr, *PopupViewInfo = nullptr;

  QMenu *MenuFile = nullptr, *MenuAdd = nullptr, *MenuEdit = nullptr, *MenuView = nullptr,
        *MenuTemplates = nullptr, *MenuHelp = nullptr, *MenuEditAll = nullptr;
  QAction *FileNew = nullptr, *FileOpen = nullptr, *FileSave = nullptr, *FileSaveAs = nullptr,
          *FileSaveAllTypes = nullptr, *FileClose = nullptr, *FileSuperimpose = nullptr,
          *FilePageSetup = nullptr, *FilePrint = nullptr, *N6 = nullptr, *FileExit = nullptr;
  std::array<QAction*, 4> PrevFiles{};
  QAction *AddSymbol = nullptr, *AddText = nullptr, *AddLine = nullptr, *AddTernaryFrame = nullptr,
          *AddReciprocalFrame = nullptr, *AddBitmap = nullptr, *AddDerivative = nullptr;
  QAction *EditCopy = nullptr, *EditCut = nullptr, *EditPaste = nullptr, *EditDelete = nullptr,
          *EditUndo = nullptr, *EditRedo = nullptr, *EditFrame = nullptr, *EditTernaryFrame = nullptr,
          *EditReciprocalFrame = nullptr, *EditSelectedItem = nullptr, *EditFigFile = nullptr,
          *EditChangeScale = nullptr, *EditSwapAxis = nullptr;
  QAction *EditAllLabelsFontName = nullptr, *EditAllLabelsFontSize = nullptr,
          *EditAllLabelsFontAttributes = nullptr, *EditAllLabelsColor = nullptr,
          *EditAllLabelsLeft = nullptr, *EditAllLabelsCenter = nullptr, *EditAllLabelsRight = nullptr,
          *EditAllSymbolsColor = nullptr, *EditAllSymbolsSize = nullptr, *EditAllLinesStyle = nullptr,
          *EditAllLinesWidth = nullptr, *EditAllLinesColor = nullptr, *EditAllLinesDraggingYes = nullptr,
          *EditAllLinesDraggingNo = nullptr, *EditAllLinesSymbolsYes = nullptr,
          *EditAllLinesSymbolsNo = nullptr;
  QAction *ViewRefresh = nullptr, *ViewToolBar = nullptr, *ViewMenuBar = nullptr, *ViewObjects = nullptr,
          *ViewZoom = nullptr, *ViewFullWindow = nullptr, *ViewBlackWhite = nullptr, *ViewLegend = nullptr,
          *ViewCoordLines = nullptr, *ViewBigSymbols = nullptr, *ViewInfoOnObject = nullptr,
          *ViewDebugger = nullptr, *ViewLarger = nullptr, *ViewSmaller = nullptr, *ViewActualSize = nullptr,
          *ViewSmooth = nullptr, *ViewZoomRegion = nullptr, *ViewZoomOut = nullptr, *ViewZoomRegionCancel = nullptr;
  // Ctrl+Shift+D: the debug window. View > Debugger stays hidden, and a hidden entry's key never
  // fires, so the key is an action of the window's own.
  QAction* ViewDebuggerKey = nullptr;
  QAction *TemplatesEdit = nullptr, *HelpAbout = nullptr, *HelpSlideShow = nullptr;

 public slots:
  // --- File (the file commands) ----------------------------------------------------------------
  void FileNewClick();
  void FileOpenClick();
  void FileSaveClick();
  void FileSaveAsClick();
  void FileSaveAllTypesClick();
  void FileCloseClick();
  void FileSuperimposeClick();
  void FilePrintClick();
  void PrevFile1Click();
  void FileExitClick();

  // --- Add -----------------------------------------------------------------------------------
  void AddSymbolClick();
  void AddTextClick();
  void AddLineClick();
  void AddTernaryFrameClick();
  void AddReciprocalFrameClick();
  void AddDerivativeClick();

  // --- Edit ----------------------------------------------------------------------------------
  void SpeedButtonCopyClick();
  void SpeedButtonCutClick();
  void SpeedButtonPasteClick();
  void SpeedButtonDeleteClick();
  void EditUndoClick();
  void EditRedoClick();
  void EditFrameClick();
  void EditTernaryFrameClick();
  void EditReciprocalFrameClick();
  void EditSelectedClick();
  void EditFigFileClick();
  void ChangeScale1Click();
  void EditSwapAxisClick();
  void EditAllLabelsFontNameClick();
  void EditAllLabelsFontSizeClick();
  void EditAllLabelsFontAttributesClick();
  void EditAllLabelsColorClick();
  void EditAllLabelsLeftClick();
  void EditAllSymbolsColorClick();
  void EditAllSymbolsSizeClick();
  void EditAllLinesStyleClick();
  void EditAllLinesWidthClick();
  void EditAllLinesColorClick();
  void EditAllLinesDraggingYesClick();

  // --- View ----------------------------------------------------------------------------------
  void ViewRefreshClick();
  void ViewToolBarClick();
  void ViewMenuBarClick();
  void ViewObjectsClick();
  void ViewZoomClick();
  void ViewFullWindowClick();
  // Zoom In on Region arms the box gesture (again: ends it); Zoom Out goes back one zoom.
  void ViewZoomRegionClick();
  void ViewZoomOutClick();
  void ViewBlackWhiteClick();
  void ViewLegendClick();
  void ViewCoordLinesClick();
  void ViewBigSymbolsClick();
  void ViewInfoOnObjectClick();
  void ViewDebuggerClick();
  void ViewSmoothClick();
  void ViewLargerClick();
  void ViewSmallerClick();
  void ViewActualSizeClick();
  void TemplatesEditClick();
  void HelpAboutClick();
  void HelpSlideShowClick();

  // --- Zoom controls and tool bar -----------------------------------------------------------------
  void ComboBoxZoomChange();
  void UpDownZoomClick();
  void ToolButtonModeClick();
  void ToolButtonOpenNewLineClick();
  void ToolButtonCloseNewLineClick();
  void PopupMenuMainPopup();

  // --- Drawing surface (mouse work) ----------------------------------------------------------
  void PaintBoxMainMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y,
                             bool secondOfDouble);
  void PaintBoxMainMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
  void PaintBoxMainMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void PaintBoxMainClick();
  void PaintBoxMainDblClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void createActions();
  void createMenus();
  void createPanel();
  void createToolBar();
  void createStatusBar();
  void createSurface();
  void createWindows();

  void writeDebug(const QString& text) const;
  void writeDebugColored(TColor color, const QString& text) const;

  // Surface geometry: position, size and the scrolling range it needs.
  void placeSurface(int left, int top, int width, int height);
  // Gives the back image the surface's size, re-creating it and its canvas when it changes.
  void ensureBackImage(int width, int height);
  // Steps the zoom list by entries: positive towards 800 %, negative towards 40 %; it stops at
  // the ends. Each step is a choice in the list.
  void stepZoom(int entries);
  // The start ends: the box with the reason, then the window closes.
  void abortStart(const QString& reason);
  // Shows the zoom list entry and keeps the up-down arrows in step with it.
  void showZoomIndex(int index);

  // The ternary and reciprocal frame commands; mode 20 adds, 21 edits.
  void ternaryFrameCommand(int command);
  void reciprocalFrameCommand(int command);
  // The frame dialog on the scratch frame, which takes the frame handed back. Answers false when
  // the user cancelled; crop tells whether objects outside are cropped.
  bool runTernaryFrameDialog(TGTernFrame& frame, const QString& dialogCaption, bool& crop);
  bool runReciprocalFrameDialog(TGRecipFrame& frame, const QString& dialogCaption, bool& crop);
  // Records the step of a frame command when the command changed the figure.
  void recordFrameStep(std::unique_ptr<TFrameStep> step);

  // The magnifier is given the figure (it takes a copy while it is shown).
  void magnifierSetFigure();
  // At the end of the run: takes the debug window away from every object that may hold it (the
  // figure, its clipboard and legend, the line being entered, the magnifier's and the preview's
  // figures) and empties the undo history, whose steps hold copies that carry it.
  void detachDebugWindow();
  void buildStandardTheme();
  void rebuildCurrentTheme();
  // The theme files of the theme folder (absolute), kept for the run: they are written back
  // there, whatever the figure directory becomes.
  void readThemeFiles(const QString& folder);
  void writeThemeFiles();

  void openFileAtStart(const QString& fileName);
  void refreshRecentMenu();
  void startFit();

  // --- file commands ---
 public:
  // The pictures of the figure under its name: a BMP through the bitmap properties dialog, an
  // EMF (type 3) or a WMF (type 4). False when nothing was written (cancelled or failed; a
  // failure has been shown).
  bool saveToBitmap();
  bool saveToMetafile(int type);
  // The preview window of the open dialog.
  void showPreview(const QString& fileName);
  void hidePreview();
  // The handlers of the open and save dialogs while they run.
  void OpenDialogMainSelectionChange();
  void OpenDialogMainClose();
  void SaveDialogMainTypeChange();

  // What the preview window shows for a file: nothing, an EMF or WMF picture, or a figure it reads.
  enum class TPreviewKind { None, Picture, Figure };
  static TPreviewKind previewKindOf(const QString& fileName);
  // The name with the extension of the save dialog's filter (1 to 7) in place of its own.
  static QString extensionForFilter(const QString& fileName, int filterIndex);
  // A path shortened to fit maxWidth pixels by putting "..." in place of its inner folders
  // (then of the drive or root), the file name kept.
  static QString shortenPath(const QString& path, const QFontMetrics& metrics, int maxWidth);

  // The answers of the dialogs. Each runs the real dialog unless a test gave a script:
  // - open: the files chosen (several when superimposing), none when cancelled;
  // - save: the name chosen and the filter index (1 to 4 the figure's file types, 5 to 7 PNG,
  //   SVG and PDF), nothing when cancelled; it is given the directory, the proposed name and
  //   the filter index the dialog starts with;
  // - bitmap: the size and colour depth of a BMP for the frame, false when cancelled;
  // - printer: sets up the printer (already landscape), false when cancelled.
  struct TSaveChoice {
    QString fileName;
    int filterIndex = 1;
  };
  using TOpenFilesChooser = std::function<QStringList(bool multiple)>;
  using TSaveFileChooser =
      std::function<std::optional<TSaveChoice>(const QString& directory, const QString& name, int filterIndex)>;
  // (The class keys name the printer and the bitmap answers without their headers.)
  using TBitmapChooser = std::function<bool(const TGFrame& frame, struct TBitmapRequest& request)>;
  using TPrinterChooser = std::function<bool(class QPrinter& printer)>;
  void setOpenFilesChooser(TOpenFilesChooser chooser) { m_chooseOpenFiles = std::move(chooser); }
  void setSaveFileChooser(TSaveFileChooser chooser) { m_chooseSaveFile = std::move(chooser); }
  void setBitmapChooser(TBitmapChooser chooser) { m_chooseBitmap = std::move(chooser); }
  void setPrinterChooser(TPrinterChooser chooser) { m_choosePrinter = std::move(chooser); }
  // The post-processor is shown modally; a test works it here instead and closes it.
  using TResultWindowRunner = std::function<void(TFormRES& window)>;
  void setResultWindowRunner(TResultWindowRunner runner) { m_runResultWindow = std::move(runner); }
  TFormRES* resultWindow() const { return m_formRES; }
  bool isCloseCancelled() const { return closeCancelled; }
  // The save dialog's filter index, kept from one Save As to the next.
  int saveFilterIndex() const { return m_saveFilterIndex; }

 private:
  QStringList chooseOpenFiles(bool multiple);
  std::optional<TSaveChoice> chooseSaveFile(const QString& directory, const QString& name, int filterIndex);
  bool chooseBitmap(TBitmapRequest& request);
  bool choosePrinter(QPrinter& printer);
  // Save As: the figure saved under a new name and file type, a picture exported beside it
  // (PNG, SVG, PDF: the figure keeps its name and type), or nothing (cancelled or failed).
  enum class TSaveOutcome { NotSaved, Saved, Exported };
  TSaveOutcome saveAs();
  // Save; true when every file asked for was written.
  bool saveCurrent();
  // Writes the figure under its name by its file type; false when nothing was written.
  bool writeByFileType(int type, const QString& figFileName);
  // A PNG, SVG or PDF picture written by Save As; the figure keeps its name and file type.
  bool exportPicture(const QString& fileName);
  // Why a file was not written: shown in an error box, or, for a Cancel, noted in
  // m_writeCancelled and not shown.
  void noteWriteFailure(const QString& error);
  // The user cancelled a file of the save under way (Save all types stops there).
  bool m_writeCancelled = false;
  // Opens a recent-file entry, 0 to 3.
  void openRecentFile(int index);
  // Hands a result file to the post-processor and answers the figure file it wrote (empty for
  // none); false when the file could not be read.
  bool runResultFile(const QString& fileName, QString& figureFile);
  // Resets the figure and reads a FIG or PLO file into it, as Open, the start and the recent
  // files do. A file that is there but could not be read, or was refused as no figure, leaves
  // no figure open (false): an empty figure under its name would write over it at the next Save.
  bool readFigureFile(const QString& fileName);
  // The file just read is there but could not be read or is no figure.
  bool readRefused(const QString& fileName) const;
  // What Close leaves: the figure reset and hidden, no figure open.
  void showNoFigure();
  // While a file is read or written (and the progress window lets events through), nothing
  // lays the figure out or paints it: the fit after a resize and the magnifier wait until the
  // outermost work has ended.
  class TWorkScope {
   public:
    explicit TWorkScope(TFormTools& window);
    ~TWorkScope();
    TWorkScope(const TWorkScope&) = delete;
    TWorkScope& operator=(const TWorkScope&) = delete;

   private:
    TFormTools& m_window;
  };

  TOpenFilesChooser m_chooseOpenFiles;
  TSaveFileChooser m_chooseSaveFile;
  TBitmapChooser m_chooseBitmap;
  TPrinterChooser m_choosePrinter;
  TResultWindowRunner m_runResultWindow;
  int m_saveFilterIndex = 1;
  // The file dialogs while they run, for their handlers.
  QPointer<class QFileDialog> m_openDialog;
  QPointer<QFileDialog> m_saveDialog;
  // --- end of file commands ---

  // --- mouse work ---
 public:
  // The cross-hair of View > Coord. Lines at (crossX, crossY), drawn in pmNot: true draws it
  // and remembers where, false takes the remembered one away again.
  void drawCrossHair(bool flag);
  // Edit > Selected, the context menu's Edit and a double click: the selected object's dialog,
  // or the legend or frame dialog for a click outside the frame.
  void editSelected();
  // Entering a line vertex by vertex: "Open a new line", then clicks, then "Close the new line".
  void openNewLine();
  void closeNewLine();
  bool isNewLineMode() const { return newLineMode; }
  // Zoom In on Region is waiting for its box (or dragging it).
  bool isRegionZoomArmed() const { return m_regionZoom.isArmed(); }
  bool isCoordLines() const { return coordLines; }
  TFormCloseLine* closeLineWindow() const { return m_formCloseLine; }
  // The object dialogs the editing commands open (not owned); nullptr gives the program's own.
  // (The class key names the interface without its header.)
  void setEditDialogs(class TEditDialogs* dialogs) { m_editDialogs = dialogs; }
  // The read-out box's text for an object: "Symbol : Big circle (empty) at x = 0.5 y = 0.25".
  static QString describeObject(TGDraw* object);
  // Gives the line being entered the frame's limits, the figure's zoom and the pixels of its
  // vertices at the current layout, so that it is drawn where its points lie.
  void prepareNewLine();

 private:
  TEditDialogs& editDialogs() const;
  // Shows what was drawn on the back image.
  void showDrawn();
  // Lays the figure out again; the repaint leaves no cross-hair behind.
  void relayout();
  // The pointer of the surface while no button is held: a cross while a line is entered.
  void restoreSurfaceCursor();
  // A vertex at the figure's mouse position: its pixel, world position and, inside the
  // triangle, ternary components; stored.
  void fillPointAtMouse(TGPoint& point) const;
  // The magnifier around a world position, while it is shown.
  void magnifierShowAt(double X, double Y, double width, double height, double magnification);
  // The mode of Zoom In on Region on or off: the gesture, the check marks of the command and
  // its button, Escape and the pointer.
  void setRegionZoomArmed(bool on);
  // Acts on what the gesture answered (the zoom of a released box, the end of the mode); true
  // when the event was the gesture's.
  bool regionZoomTook(TRegionZoomGesture::TAnswer answer);
  TEditDialogs* m_editDialogs = nullptr;
  TRegionZoomGesture m_regionZoom;

  // The right button's gesture, from its press on the surface to its release: a click opens the
  // context menu at the release, a drag moves the object the press selected.
  struct TRightGesture {
    bool active = false;
    // The pointer went farther from the press than the drag distance: no click any more.
    bool far = false;
    // Escape: the release that follows does nothing.
    bool cancelled = false;
    QPoint press;
    // What the drag moves (the press's selection, when it may be dragged), and the press's world
    // position, which stays right when the figure is laid out anew during the drag.
    TGDraw* object = nullptr;
    double pressX = 0, pressY = 0;
    // The outline on the back image (drawn in pmNot), while outlineDrawn.
    bool outlineDrawn = false;
    TRect outline{0, 0, 0, 0};
  };
  // Whether a mode in force takes the right button for itself: no menu and no drag then.
  bool rightButtonTaken() const;
  void startRightGesture(int x, int y);
  void moveRightGesture(int x, int y);
  void endRightGesture(int x, int y);
  // Escape during the gesture: the outline goes, nothing moves, the release does nothing.
  void cancelRightGesture();
  // The pixel held inside the frame rectangle: beyond an edge counts as on the edge.
  QPoint heldInFrame(int x, int y) const;
  // The outline of what the drag moves, shifted by the pointer's offset from the press; erased.
  void drawDragOutline(int x, int y);
  void eraseDragOutline();
  void dropDragged(int x, int y);
  TRightGesture m_right;
  // Watches the keys of the whole window for Escape while the gesture lasts.
  std::unique_ptr<QObject> m_escapeWatch;
  // --- end of mouse work ---

  // --- editing: undo, redo, the clipboards (tools_edit.cpp) ---
 public:
  // The system clipboard Copy, Cut and Paste use (not owned); nullptr gives the desktop's.
  void setSystemClipboard(TSystemClipboard* clipboard) { m_systemClipboard = clipboard; }
  TSystemClipboard& systemClipboard() const;
  // Where Paste puts objects: the mouse's world position, or the frame's centre when the mouse
  // was last outside the frame (or never in it).
  std::pair<double, double> pastePosition() const;
  // Undo and Redo are enabled exactly when there is a step on their side, and their menu
  // entries and buttons name that step ("&Undo Paste", "Redo Paste").
  void updateUndoState() override;

 private:
  // Marks the selected object deleted as one step of the name; nothing without a selection.
  void deleteSelection(const QString& stepName);
  // Whether the system clipboard still holds what this window copied last.
  // objects: the clipboard's Plexa objects, when it offers them.
  bool holdsLastCopy(const TSystemClipboard& clipboard, const QByteArray& objects) const;
  // Rows of numbers in clipboard text, pasted as symbols or one line.
  void pasteText(const QString& text);
  // After Undo and Redo: nothing selected, the figure drawn anew.
  void showHistoryMove();
  std::unique_ptr<TQtClipboard> m_desktopClipboard;
  TSystemClipboard* m_systemClipboard = nullptr;
  std::shared_ptr<const TClipboardObjects> m_lastCopy;
  // --- end of editing ---

  // --- edit all, the object browser and what they ask of the window (tools_editall.cpp) ---
 public:
  void recordStep(std::unique_ptr<TUndoStep> step) override;
  // As Add does: the figure's addItem.
  TGDraw* addItem(const TGDraw& object) override;
  void selectObject(TGDraw* object) override;
  // The window's own dialogs (setEditDialogs); the label and frame dialogs get the settings file
  // for their template buttons when the request names none.
  TSymbolDialogAnswer editSymbol(QWidget* parent, const TGSymbol& symbol, const TSymbolDialogRequest& request) override;
  std::unique_ptr<TGLabel> editLabel(QWidget* parent, const TGLabel& label, const TLabelDialogRequest& request) override;
  TLineDialogAnswer editLine(QWidget* parent, const TGLine& line, const TLineDialogRequest& request) override;
  std::unique_ptr<TGBmp> editBitmap(QWidget* parent, const TGBmp& bitmap, const TBitmapDialogRequest& request) override;
  std::unique_ptr<TGFrame> editFrame(QWidget* parent, const TGFrame& frame, const TFrameDialogRequest& request) override;
  TTernFrameDialogAnswer editTernFrame(QWidget* parent, const TGTernFrame& frame,
                                       const TGeneratedFrameDialogRequest& request) override;
  TRecipFrameDialogAnswer editRecipFrame(QWidget* parent, const TGRecipFrame& frame,
                                         const TGeneratedFrameDialogRequest& request) override;

 private:
  // The colour command of Edit > All: the colour picker, preset to black, then the colour of
  // every element of the class as one step.
  void editAllColor(const QString& className, const QString& stepName);
  // One restyle of every element of the class from the menu, as one step, then the layout.
  void editAll(const QString& stepName, const QString& className, const std::function<void(TGFigure&)>& change);
  // An edit-all dialog given the figure and this window, run modally, then the layout; nothing
  // without an open figure.
  void runEditAllDialog(std::unique_ptr<class TEditAllForm> dialog);
  // --- end of edit all ---

  // --- State --------------------------------------------------------------------------------
  std::unique_ptr<TGFigure> m_Figure;
  std::unique_ptr<TGLine> newLine;
  bool newLineMode = false;
  double zoom = 1;
  int downX = 0, downY = 0;
  int moveX = 0, moveY = 0;
  int crossX = 0, crossY = 0;
  int drawnCrossX = 0, drawnCrossY = 0;
  int mode = 0;
  bool figureOpen = false;
  QString figureDirectory;
  QString settingsFile;
  QString bitmapDirectory;
  QString caption = QStringLiteral("Plexa");
  QString version = QStringLiteral("5.3.1");
  TRect paintRect{0, 0, 10000, 10000};
  bool firstShow = true;
  bool closeCancelled = false;
  bool coordLines = false;
  std::array<QString, 4> recentFiles;

  QStringList m_parameters;
  QString m_startDirectory;
  bool m_startAborted = false;
  bool m_startScheduled = false;
  Qt::WindowState m_requestedState = Qt::WindowNoState;
  TDebugSink* m_debugWindow = nullptr;
  QWidget* m_scrollContent = nullptr;
  QTimer* m_startFitTimer = nullptr;
  bool m_fitOnResize = false;
  // Reading and writing files (TWorkScope) under way, and a fit that waits for them.
  int m_workDepth = 0;
  bool m_fitWaiting = false;

  // The back image and its canvas; the canvas is destroyed first.
  std::unique_ptr<QImage> m_backImage;
  std::unique_ptr<TQPainterCanvas> m_backCanvas;

  // The long-lived windows; those whose units are not built yet stay null.
  TFormCloseLine* m_formCloseLine = nullptr;
  TFormDebug* m_formDebug = nullptr;
  TFormPreview* m_formPreview = nullptr;
  TFormRES* m_formRES = nullptr;
  TFormTemplate* m_formTemplate = nullptr;
  TFormZoomIt* m_formZoomIt = nullptr;
  TAboutBoxBlue* m_aboutBox = nullptr;
  // Every long-lived window, freed before the figure.
  std::vector<QPointer<QWidget>> m_windows;
};
