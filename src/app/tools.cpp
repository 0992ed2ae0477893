/*
 * Builds and runs the main window of a figure editor: actions, menus, speed buttons, a scrolling
 * drawing surface, status panels and helper windows around one figure object that the window owns.
 * A change of zoom, frame or legend ends in layoutFigure, which sizes the surface from the zoom
 * list, prepares an off-screen image and lets PaintBoxMainPaint draw into it. Creation order
 * matters: actions come before the menus that use them, the panel before the surface that embeds
 * it. The start runs once from the event loop after the first show: command line, settings,
 * optional file, then a fit to the window. The fields figureOpen and mode are the shared state
 * from which updateMenus and setEditMode derive what is enabled.
 */
#include "app/tools.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/EditPaths.h"
#include "app/Glyphs.h"
#include "app/CommandLine.h"
#include "app/PaintBox.h"
#include "app/StatusPanel.h"
#include "app/Version.h"
#include "app/form_AboutBlue.h"
#include "app/form_Debug.h"
#include "app/form_Preview.h"
#include "app/form_Text.h"
#include "app/form_ZoomIt.h"
#include "document/FigureExport.h"
#include "platform/ExceptionText.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/QPainterCanvas.h"
#include "platform/Screen.h"
#include "results/form_RES.h"
#include "templates/form_Templates.h"

namespace {

// The zoom list, index 0 to 19.
constexpr int kZoomPercents[20] = {800, 600, 500, 400, 300, 200, 175, 150, 125, 100,
                                   90,  80,  75,  70,  65,  60,  55,  50,  45,  40};
// Must equal the number of entries in kZoomPercents. It bounds the index checks and the search in
// setZoom, and it gives the arrows their range of 0 to 19.
constexpr int kZoomCount = 20;
// Position of the 100 in kZoomPercents. It has to move along when an entry is added or removed
// before it, or "Actual Size" would show another zoom.
constexpr int kZoomIndex100 = 9;

// The colour of the scrolling area around the drawing surface.
const QColor kWorkspaceColor(171, 171, 171);
// The same grey as kWorkspaceColor in the canvas's own colour type: 171 is 0xAB, and with three
// equal channels the channel order makes no difference. Change both together, or the filled margin
// of the surface stands out against the scrolling area.
constexpr TColor kWorkspaceTColor = 0xABABAB;

// updateMenus compares the figure's name with this text and keeps Save disabled on a match, so the
// comparison depends on the exact spelling.
const QString kNoName = QStringLiteral("NO NAME");

// Creates an action owned by the parent. The object name is set apart from the caption, so an
// action can be looked up by name even when its caption changes. The hint serves as both status
// tip and tool tip; an empty hint leaves Qt's defaults in place.
QAction* makeAction(QObject* parent, const char* name, const QString& text, const QKeySequence& key = {},
                    const QString& hint = {}, bool checkable = false) {
  auto* a = new QAction(text, parent);
  a->setObjectName(QString::fromLatin1(name));
  // An empty key sequence means no shortcut. With the window context the key works wherever the
  // focus is inside this window, but not in the helper windows that are windows of their own.
  if (!key.isEmpty()) {
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
  }
  if (!hint.isEmpty()) {
    a->setStatusTip(hint);
    a->setToolTip(hint);
  }
  a->setCheckable(checkable);
  return a;
}

// The selection read-out asks for no more than its minimum: it takes what is left of its row,
// so the speed buttons and the zoom box keep their room first.
class TReadOutBox : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  // The preferred width equals the minimum width set on the box, while the height stays that of an
  // ordinary line edit. The layout's stretch factor then gives the box the space that is left
  // over.
  QSize sizeHint() const override { return {minimumWidth(), QLineEdit::sizeHint().height()}; }
};

// Through TReadOutBox::sizeHint this is both the smallest and the preferred width of the read-out.
constexpr int kReadOutMinimumWidth = 60;

}  // namespace

// The icon lives in a resource of a static library, which the linker keeps only when asked for.
static void initPlexaResources() { Q_INIT_RESOURCE(plexa); }

// =============================================================================================
// Creation

TFormTools::TFormTools(QWidget* parent) : QMainWindow(parent), m_Figure(std::make_unique<TGFigure>()) {
  // Has to run before the icon is loaded below: until the resource is registered, the ":/icons"
  // path cannot be found.
  initPlexaResources();
  setObjectName(QStringLiteral("FormTools"));
  setWindowIcon(QIcon(QStringLiteral(":/icons/plexa.svg")));
  setContextMenuPolicy(Qt::PreventContextMenu);
  createActions();
  createMenus();
  createPanel();
  createSurface();
  createToolBar();
  createStatusBar();
  createWindows();

  // Single shot and started with a delay of 0, so several resize events that arrive before the
  // event loop comes round restart the same timer and lead to one fit instead of many.
  m_startFitTimer = new QTimer(this);
  m_startFitTimer->setSingleShot(true);
  connect(m_startFitTimer, &QTimer::timeout, this, [this] {
    // Not while a file is read: the figure is laid out when the reading has ended.
    if (isWorking()) {
      // The request is remembered, not lost: the destructor of the outermost TWorkScope sees this
      // flag and starts the timer again.
      m_fitWaiting = true;
      return;
    }
    fitToWindow();
  });

  // An invisible figure makes layoutFigure skip the sizing and the call that marks a figure as
  // open, so a layout before anything has been read leaves the window without an open figure.
  m_Figure->setVisible(false);
  m_Figure->setMother(this);
  setCaption(QStringLiteral("Plexa"));
  // Writes to status panel 0, so createStatusBar must have filled the panel array by now.
  setVersion(QString::fromLatin1(kPlexaVersion));
  showZoomIndex(kZoomIndex100);
  // Passes through updateMenus, which touches actions, speed buttons, the zoom list and the
  // figure. It can therefore run only after the create calls above.
  setFigureOpen(false);
  paintRect = {0, 0, 10000, 10000};
  placeSurface(0, 0, 0, 0);
  updateUndoState();
  resize(1024, 768);
}

// Takes things down in the order of their dependencies: first the debug links, then the helper
// windows, then the line being entered. The helper windows are also Qt children of this window;
// left to Qt, they would be deleted in the base class destructor, after the members of this class,
// the figure among them, are gone.
TFormTools::~TFormTools() {
  // Nothing may keep writing to the debug window once it is freed.
  detachDebugWindow();
  // The windows go first: they may still know the figure.
  for (const QPointer<QWidget>& w : m_windows) delete w.data();
  // The entries are QPointers, which turn null when their window is deleted elsewhere, so the loop
  // above cannot delete a window twice.
  m_windows.clear();
  newLine.reset();
  // The figure draws through a canvas that this window owns. Clearing the target keeps the figure
  // from holding a pointer to a canvas that goes away with the other members.
  m_Figure->setTarget(nullptr);
}

// Creates the actions and connects them; createMenus, updateMenus and setEditMode use the pointers
// assigned here without checking them for null. The handlers hang on QAction::triggered, which
// setChecked does not emit, so code can set a check mark without running the command behind it.
void TFormTools::createActions() {
  // File
  FileNew = makeAction(this, "FileNew", QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N));
  FileOpen = makeAction(this, "FileOpen", QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O));
  FileSave = makeAction(this, "FileSave", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
  FileSaveAs = makeAction(this, "FileSaveAs", QStringLiteral("Save &as..."));
  FileSaveAllTypes = makeAction(
      this, "FileSaveAllTypes", QStringLiteral("Save all &types"), {},
      QStringLiteral("If checked: saves FIG, BMP, WMF and EMF files (same name) when Save as or Save is clicked"),
      true);
  FileClose = makeAction(this, "FileClose", QStringLiteral("&Close"));
  FileSuperimpose = makeAction(this, "FileSuperimpose", QStringLiteral("Super&impose..."));
  FilePageSetup = makeAction(this, "FilePageSetup", QStringLiteral("Page Setup..."));
  FilePageSetup->setVisible(false);
  FilePageSetup->setEnabled(false);
  FilePrint = makeAction(this, "FilePrint", QStringLiteral("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P));
  // The recent file entries get the object names PrevFile1 to PrevFile4 and start hidden with an
  // empty caption. They share one slot, which has to find out from the sender which entry was
  // chosen.
  for (int i = 0; i < 4; ++i) {
    const QByteArray name = "PrevFile" + QByteArray::number(i + 1);
    PrevFiles[i] = makeAction(this, name.constData(), QString());
    PrevFiles[i]->setVisible(false);
    connect(PrevFiles[i], &QAction::triggered, this, &TFormTools::PrevFile1Click);
  }
  // A separator below the recent files. It starts hidden like they do, so that an empty list does
  // not leave two dividing lines in a row.
  N6 = new QAction(this);
  N6->setObjectName(QStringLiteral("N6"));
  N6->setSeparator(true);
  N6->setVisible(false);
  FileExit = makeAction(this, "FileExit", QStringLiteral("&Exit"));
  connect(FileNew, &QAction::triggered, this, &TFormTools::FileNewClick);
  connect(FileOpen, &QAction::triggered, this, &TFormTools::FileOpenClick);
  connect(FileSave, &QAction::triggered, this, &TFormTools::FileSaveClick);
  connect(FileSaveAs, &QAction::triggered, this, &TFormTools::FileSaveAsClick);
  connect(FileSaveAllTypes, &QAction::triggered, this, &TFormTools::FileSaveAllTypesClick);
  connect(FileClose, &QAction::triggered, this, &TFormTools::FileCloseClick);
  connect(FileSuperimpose, &QAction::triggered, this, &TFormTools::FileSuperimposeClick);
  connect(FilePrint, &QAction::triggered, this, &TFormTools::FilePrintClick);
  connect(FileExit, &QAction::triggered, this, &TFormTools::FileExitClick);

  // Add
  AddSymbol = makeAction(this, "AddSymbol", QStringLiteral("&Symbol..."), QKeySequence(Qt::Key_F1));
  AddText = makeAction(this, "AddText", QStringLiteral("&Text..."), QKeySequence(Qt::Key_F2));
  AddLine = makeAction(this, "AddLine", QStringLiteral("&Line..."), QKeySequence(Qt::Key_F3));
  AddTernaryFrame = makeAction(this, "AddTernaryFrame", QStringLiteral("Ternary Frame..."), {},
                               QStringLiteral("Add ternary Gibbs Triangle on the figure"));
  AddReciprocalFrame = makeAction(this, "AddReciprocalFrame", QStringLiteral("Reciprocal Frame..."), {},
                                  QStringLiteral("Add reciprocal square frame"));
  AddBitmap = makeAction(this, "AddBitmap", QStringLiteral("&Bitmap..."), QKeySequence(Qt::Key_F4));
  AddBitmap->setVisible(false);
  AddDerivative = makeAction(this, "AddDerivative", QStringLiteral("&Deriv. of selected line"), {},
                             QStringLiteral("Add derivative of selected line"));
  AddDerivative->setVisible(false);
  connect(AddSymbol, &QAction::triggered, this, &TFormTools::AddSymbolClick);
  connect(AddText, &QAction::triggered, this, &TFormTools::AddTextClick);
  connect(AddLine, &QAction::triggered, this, &TFormTools::AddLineClick);
  connect(AddTernaryFrame, &QAction::triggered, this, &TFormTools::AddTernaryFrameClick);
  connect(AddReciprocalFrame, &QAction::triggered, this, &TFormTools::AddReciprocalFrameClick);
  connect(AddDerivative, &QAction::triggered, this, &TFormTools::AddDerivativeClick);

  // Edit
  EditCopy = makeAction(this, "EditCopy", QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
  EditCut = makeAction(this, "EditCut", QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X));
  EditPaste = makeAction(this, "EditPaste", QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
  EditDelete = makeAction(this, "EditDelete", QStringLiteral("&Delete"), QKeySequence(Qt::Key_Delete));
  EditUndo = makeAction(this, "EditUndo", QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
  // Both keys, whatever the desktop's own redo key is.
  EditRedo = makeAction(this, "EditRedo", QStringLiteral("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_Y));
  // setShortcuts replaces the key given to makeAction, so Ctrl+Y has to be listed again beside
  // Ctrl+Shift+Z.
  EditRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  EditFrame = makeAction(this, "EditFrame", QStringLiteral("&Frame and Scale..."), QKeySequence(Qt::Key_F5));
  EditTernaryFrame = makeAction(this, "EditTernaryFrame", QStringLiteral("&Ternary Frame..."), {},
                                QStringLiteral("Edit Gibbs triangle"));
  EditReciprocalFrame = makeAction(this, "EditReciprocalFrame", QStringLiteral("&Reciprocal Frame..."), {},
                                   QStringLiteral("Edit reciprocal square"));
  EditSelectedItem = makeAction(this, "EditSelectedItem", QStringLiteral("&Selected"));
  EditFigFile = makeAction(this, "EditFigFile", QStringLiteral("Fig file..."), QKeySequence(Qt::CTRL | Qt::Key_E));
  EditChangeScale = makeAction(this, "ChangeScale1", QStringLiteral("Change Scale..."));
  EditSwapAxis = makeAction(this, "EditSwapAxis", QStringLiteral("Swap axis"), {}, QStringLiteral("Swap X and Y axis"));
  EditSwapAxis->setVisible(false);
  connect(EditCopy, &QAction::triggered, this, &TFormTools::SpeedButtonCopyClick);
  connect(EditCut, &QAction::triggered, this, &TFormTools::SpeedButtonCutClick);
  connect(EditPaste, &QAction::triggered, this, &TFormTools::SpeedButtonPasteClick);
  connect(EditDelete, &QAction::triggered, this, &TFormTools::SpeedButtonDeleteClick);
  connect(EditUndo, &QAction::triggered, this, &TFormTools::EditUndoClick);
  connect(EditRedo, &QAction::triggered, this, &TFormTools::EditRedoClick);
  connect(EditFrame, &QAction::triggered, this, &TFormTools::EditFrameClick);
  connect(EditTernaryFrame, &QAction::triggered, this, &TFormTools::EditTernaryFrameClick);
  connect(EditReciprocalFrame, &QAction::triggered, this, &TFormTools::EditReciprocalFrameClick);
  connect(EditSelectedItem, &QAction::triggered, this, &TFormTools::EditSelectedClick);
  connect(EditFigFile, &QAction::triggered, this, &TFormTools::EditFigFileClick);
  connect(EditChangeScale, &QAction::triggered, this, &TFormTools::ChangeScale1Click);
  connect(EditSwapAxis, &QAction::triggered, this, &TFormTools::EditSwapAxisClick);

  // Edit > All
  EditAllLabelsFontName = makeAction(this, "EditAllLabelsFontName", QStringLiteral("&Name..."));
  EditAllLabelsFontSize = makeAction(this, "EditAllLabelsFontSize", QStringLiteral("&Size..."));
  EditAllLabelsFontAttributes = makeAction(this, "EditAllLabelsFontAttributes", QStringLiteral("&Attributes..."));
  EditAllLabelsColor = makeAction(this, "EditAllLabelsColor", QStringLiteral("&Color..."));
  EditAllLabelsLeft = makeAction(this, "EditAllLabelsLeft", QStringLiteral("&Left"));
  EditAllLabelsCenter = makeAction(this, "EditAllLabelsCenter", QStringLiteral("&Center"));
  EditAllLabelsRight = makeAction(this, "EditAllLabelsRight", QStringLiteral("&Right"));
  EditAllSymbolsColor = makeAction(this, "EditAllSymbolsColor", QStringLiteral("&Color..."));
  EditAllSymbolsSize = makeAction(this, "EditAllSymbolsSize", QStringLiteral("&Size..."));
  EditAllLinesStyle = makeAction(this, "EditAllLinesStyle", QStringLiteral("&Style..."));
  EditAllLinesWidth = makeAction(this, "EditAllLinesWidth", QStringLiteral("&Width..."));
  EditAllLinesColor = makeAction(this, "EditAllLinesColor", QStringLiteral("&Color..."));
  EditAllLinesDraggingYes = makeAction(this, "EditAllLinesDraggingYes", QStringLiteral("&Yes"));
  EditAllLinesDraggingNo = makeAction(this, "EditAllLinesDraggingNo", QStringLiteral("&No"));
  EditAllLinesSymbolsYes = makeAction(this, "EditAllLinesSymbolsYes", QStringLiteral("&Yes"));
  EditAllLinesSymbolsNo = makeAction(this, "EditAllLinesSymbolsNo", QStringLiteral("&No"));
  connect(EditAllLabelsFontName, &QAction::triggered, this, &TFormTools::EditAllLabelsFontNameClick);
  connect(EditAllLabelsFontSize, &QAction::triggered, this, &TFormTools::EditAllLabelsFontSizeClick);
  connect(EditAllLabelsFontAttributes, &QAction::triggered, this, &TFormTools::EditAllLabelsFontAttributesClick);
  connect(EditAllLabelsColor, &QAction::triggered, this, &TFormTools::EditAllLabelsColorClick);
  // One slot serves the three alignments and has to tell them apart by the sender.
  for (QAction* a : {EditAllLabelsLeft, EditAllLabelsCenter, EditAllLabelsRight})
    connect(a, &QAction::triggered, this, &TFormTools::EditAllLabelsLeftClick);
  connect(EditAllSymbolsColor, &QAction::triggered, this, &TFormTools::EditAllSymbolsColorClick);
  connect(EditAllSymbolsSize, &QAction::triggered, this, &TFormTools::EditAllSymbolsSizeClick);
  connect(EditAllLinesStyle, &QAction::triggered, this, &TFormTools::EditAllLinesStyleClick);
  connect(EditAllLinesWidth, &QAction::triggered, this, &TFormTools::EditAllLinesWidthClick);
  connect(EditAllLinesColor, &QAction::triggered, this, &TFormTools::EditAllLinesColorClick);
  // Both yes/no pairs, dragging and symbols, end in the same slot, so a fifth action connected
  // here would need its own case there.
  for (QAction* a : {EditAllLinesDraggingYes, EditAllLinesDraggingNo, EditAllLinesSymbolsYes, EditAllLinesSymbolsNo})
    connect(a, &QAction::triggered, this, &TFormTools::EditAllLinesDraggingYesClick);

  // View
  ViewRefresh = makeAction(this, "ViewRefresh", QStringLiteral("&Refresh"));
  ViewToolBar = makeAction(this, "ViewToolBar", QStringLiteral("&Tool Bar"), {}, {}, true);
  ViewToolBar->setChecked(true);
  ViewMenuBar = makeAction(this, "ViewMenuBar", QStringLiteral("&Menu Bar"), {}, {}, true);
  ViewMenuBar->setChecked(true);
  ViewObjects = makeAction(this, "ViewObjects", QStringLiteral("&Objects..."));
  ViewZoom = makeAction(this, "ViewZoom", QStringLiteral("&Zoom"), {}, QStringLiteral("Show Zoom Box"));
  ViewFullWindow = makeAction(this, "ViewFullWindow", QStringLiteral("Full Window"), {},
                              QStringLiteral("Full Window Figure"));
  ViewBlackWhite = makeAction(this, "ViewBlackWhite", QStringLiteral("Black && White"), {},
                              QStringLiteral("View in black & white only (no colors)"), true);
  ViewLegend = makeAction(this, "ViewLegend", QStringLiteral("&Legend"), {}, QStringLiteral("Show Legend"), true);
  ViewCoordLines = makeAction(this, "ViewCoordLines", QStringLiteral("&Coord. Lines"), {},
                              QStringLiteral("Horiz. and vert. lines at X, Y coord."), true);
  ViewBigSymbols = makeAction(this, "ViewBigSymbols", QStringLiteral("&Big Symbols"), {},
                              QStringLiteral("Big Size Symbol"), true);
  ViewBigSymbols->setVisible(false);
  ViewInfoOnObject = makeAction(this, "ViewInfoOnObject", QStringLiteral("&Info on object"), {},
                                QStringLiteral("Display info on selected object"));
  ViewInfoOnObject->setVisible(false);
  ViewDebugger = makeAction(this, "ViewDebugger", QStringLiteral("&Debugger"), {},
                            QStringLiteral("Show debugging vindow"));
  ViewDebugger->setVisible(false);
  ViewDebuggerKey = makeAction(this, "ViewDebuggerKey", QStringLiteral("Debug window"),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), QStringLiteral("Show debugging window"));
  // This action is in no menu. Qt delivers a shortcut only for an action that is attached to a
  // widget, so it is added to the window itself. The menu entry ViewDebugger carries no key and is
  // hidden.
  addAction(ViewDebuggerKey);
  connect(ViewDebuggerKey, &QAction::triggered, this, &TFormTools::ViewDebuggerClick);
  connect(ViewRefresh, &QAction::triggered, this, &TFormTools::ViewRefreshClick);
  connect(ViewToolBar, &QAction::triggered, this, &TFormTools::ViewToolBarClick);
  connect(ViewMenuBar, &QAction::triggered, this, &TFormTools::ViewMenuBarClick);
  connect(ViewObjects, &QAction::triggered, this, &TFormTools::ViewObjectsClick);
  connect(ViewZoom, &QAction::triggered, this, &TFormTools::ViewZoomClick);
  connect(ViewFullWindow, &QAction::triggered, this, &TFormTools::ViewFullWindowClick);
  connect(ViewBlackWhite, &QAction::triggered, this, &TFormTools::ViewBlackWhiteClick);
  connect(ViewLegend, &QAction::triggered, this, &TFormTools::ViewLegendClick);
  connect(ViewCoordLines, &QAction::triggered, this, &TFormTools::ViewCoordLinesClick);
  connect(ViewBigSymbols, &QAction::triggered, this, &TFormTools::ViewBigSymbolsClick);
  connect(ViewInfoOnObject, &QAction::triggered, this, &TFormTools::ViewInfoOnObjectClick);
  connect(ViewDebugger, &QAction::triggered, this, &TFormTools::ViewDebuggerClick);
  // The region zoom: a box dragged on the figure, and back. Escape ends the mode while it is on.
  ViewZoomRegion = makeAction(this, "ViewZoomRegion", QStringLiteral("Zoom In on Region"), {},
                              QStringLiteral("Drag a box to zoom into it"), true);
  ViewZoomRegion->setIcon(makeGlyph(TGlyph::ZoomRegion));
  ViewZoomOut = makeAction(this, "ViewZoomOut", QStringLiteral("Zoom Out"), {},
                           QStringLiteral("Back to the limits before the last region zoom"));
  ViewZoomOut->setIcon(makeGlyph(TGlyph::ZoomOut));
  ViewZoomRegionCancel = makeAction(this, "ViewZoomRegionCancel", QStringLiteral("End Zoom In on Region"),
                                    QKeySequence(Qt::Key_Escape));
  // Starts disabled, so that the window does not claim the Escape key while no region zoom is on.
  ViewZoomRegionCancel->setEnabled(false);
  addAction(ViewZoomRegionCancel);
  connect(ViewZoomRegion, &QAction::triggered, this, &TFormTools::ViewZoomRegionClick);
  connect(ViewZoomOut, &QAction::triggered, this, &TFormTools::ViewZoomOutClick);
  connect(ViewZoomRegionCancel, &QAction::triggered, this, [this] { setRegionZoomArmed(false); });
  // The zoom list from the keyboard; the captions leave "Zoom Out" to the mouse's region zoom.
  ViewLarger = makeAction(this, "ViewLarger", QStringLiteral("Lar&ger"), QKeySequence(Qt::CTRL | Qt::Key_Plus),
                          QStringLiteral("Next larger zoom"));
  // The second key spares the Shift key on keyboards where plus and equals share a key. The list
  // replaces the single shortcut set by makeAction, hence Ctrl+Plus appears again.
  ViewLarger->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  ViewSmaller = makeAction(this, "ViewSmaller", QStringLiteral("Small&er"), QKeySequence(Qt::CTRL | Qt::Key_Minus),
                           QStringLiteral("Next smaller zoom"));
  ViewActualSize = makeAction(this, "ViewActualSize", QStringLiteral("&Actual Size"), QKeySequence(Qt::CTRL | Qt::Key_0),
                              QStringLiteral("Zoom 100%"));
  ViewSmooth = makeAction(this, "ViewSmooth", QStringLiteral("Smoot&h Drawing"), {},
                          QStringLiteral("Draw lines, outlines and fills antialiased"), true);
  // Checked before there is a canvas: ensureBackImage reads this mark when it creates one, so the
  // first drawing is already antialiased.
  ViewSmooth->setChecked(true);
  connect(ViewLarger, &QAction::triggered, this, &TFormTools::ViewLargerClick);
  connect(ViewSmaller, &QAction::triggered, this, &TFormTools::ViewSmallerClick);
  connect(ViewActualSize, &QAction::triggered, this, &TFormTools::ViewActualSizeClick);
  connect(ViewSmooth, &QAction::triggered, this, &TFormTools::ViewSmoothClick);

  // Templates and Help
  TemplatesEdit = makeAction(this, "TemplatesEdit", QStringLiteral("&Edit"));
  HelpAbout = makeAction(this, "HelpAbout", QStringLiteral("&About Plexa"));
  HelpSlideShow = makeAction(this, "HelpSlideShow", QStringLiteral("Slide Show..."));
  connect(TemplatesEdit, &QAction::triggered, this, &TFormTools::TemplatesEditClick);
  connect(HelpAbout, &QAction::triggered, this, &TFormTools::HelpAboutClick);
  connect(HelpSlideShow, &QAction::triggered, this, &TFormTools::HelpSlideShowClick);
}

// Puts the actions in menu order. The top-level menus are kept in members because setEditMode and
// updateMenus enable or disable a whole menu through its menuAction.
void TFormTools::createMenus() {
  QMenuBar* bar = menuBar();
  MenuFile = bar->addMenu(QStringLiteral("&File"));
  MenuFile->setObjectName(QStringLiteral("MenuFile"));
  MenuFile->addActions({FileNew, FileOpen, FileSave, FileSaveAs, FileSaveAllTypes, FileClose, FileSuperimpose});
  MenuFile->addSeparator();
  MenuFile->addActions({FilePageSetup, FilePrint});
  MenuFile->addSeparator();
  // The recent files sit between the separator above and N6, so hiding them together with N6
  // leaves a single line before Exit.
  for (QAction* a : PrevFiles) MenuFile->addAction(a);
  MenuFile->addAction(N6);
  MenuFile->addAction(FileExit);

  MenuAdd = bar->addMenu(QStringLiteral("&Add"));
  MenuAdd->setObjectName(QStringLiteral("MenuAdd"));
  MenuAdd->addActions({AddSymbol, AddText, AddLine});
  MenuAdd->addSeparator();
  MenuAdd->addActions({AddTernaryFrame, AddReciprocalFrame, AddBitmap, AddDerivative});

  MenuEdit = bar->addMenu(QStringLiteral("&Edit"));
  MenuEdit->setObjectName(QStringLiteral("MenuEdit"));
  MenuEdit->addActions({EditCopy, EditCut, EditPaste, EditDelete, EditUndo, EditRedo});
  MenuEdit->addSeparator();
  MenuEditAll = MenuEdit->addMenu(QStringLiteral("&All"));
  // The object name differs from the member name here; a lookup by name has to ask for EditAll.
  MenuEditAll->setObjectName(QStringLiteral("EditAll"));
  QMenu* labels = MenuEditAll->addMenu(QStringLiteral("&Labels"));
  QMenu* font = labels->addMenu(QStringLiteral("&Font"));
  font->addActions({EditAllLabelsFontName, EditAllLabelsFontSize, EditAllLabelsFontAttributes});
  labels->addAction(EditAllLabelsColor);
  QMenu* alignment = labels->addMenu(QStringLiteral("A&lignement"));
  alignment->addActions({EditAllLabelsLeft, EditAllLabelsCenter, EditAllLabelsRight});
  QMenu* symbols = MenuEditAll->addMenu(QStringLiteral("&Symbols"));
  symbols->addActions({EditAllSymbolsColor, EditAllSymbolsSize});
  QMenu* lines = MenuEditAll->addMenu(QStringLiteral("L&ines"));
  lines->addActions({EditAllLinesStyle, EditAllLinesWidth, EditAllLinesColor});
  QMenu* dragging = lines->addMenu(QStringLiteral("&Disable dragging"));
  dragging->addActions({EditAllLinesDraggingYes, EditAllLinesDraggingNo});
  QMenu* useSymbols = lines->addMenu(QStringLiteral("&Use symbols"));
  useSymbols->addActions({EditAllLinesSymbolsYes, EditAllLinesSymbolsNo});
  MenuEdit->addSeparator();
  MenuEdit->addActions({EditFrame, EditTernaryFrame, EditReciprocalFrame});
  MenuEdit->addSeparator();
  MenuEdit->addActions({EditSelectedItem, EditFigFile, EditChangeScale, EditSwapAxis});

  MenuView = bar->addMenu(QStringLiteral("&View"));
  MenuView->setObjectName(QStringLiteral("MenuView"));
  MenuView->addActions({ViewRefresh, ViewToolBar, ViewMenuBar});
  MenuView->addSeparator();
  MenuView->addActions({ViewObjects, ViewZoom, ViewFullWindow, ViewZoomRegion, ViewZoomOut});
  MenuView->addActions({ViewLarger, ViewSmaller, ViewActualSize});
  MenuView->addSeparator();
  MenuView->addActions({ViewBlackWhite, ViewSmooth, ViewLegend, ViewCoordLines, ViewBigSymbols});
  MenuView->addSeparator();
  MenuView->addActions({ViewInfoOnObject, ViewDebugger});

  MenuTemplates = bar->addMenu(QStringLiteral("&Templates"));
  MenuTemplates->setObjectName(QStringLiteral("MenuTemplates"));
  MenuTemplates->addAction(TemplatesEdit);
  TemplatesEdit->setVisible(false);
  // The title in the menu bar belongs to the menu's own action, so that action is what has to be
  // hidden.
  MenuTemplates->menuAction()->setVisible(false);

  MenuHelp = bar->addMenu(QStringLiteral("&Help"));
  MenuHelp->setObjectName(QStringLiteral("MenuHelp"));
  MenuHelp->addActions({HelpAbout, HelpSlideShow});
}

// Builds the row above the drawing from left to right: speed buttons, zoom list, zoom arrows,
// selection read-out. The panel is only created here; createSurface places it in the window's
// column and therefore has to run later.
void TFormTools::createPanel() {
  PanelMain = new QWidget(this);
  PanelMain->setObjectName(QStringLiteral("PanelMain"));
  auto* row = new QHBoxLayout(PanelMain);
  // The read-out ends 10 pixels short of the window's right edge.
  row->setContentsMargins(4, 2, 10, 2);
  row->setSpacing(1);
  // The speed buttons sit in a bar of their own: in a narrow window those that do not fit go
  // behind its extension button.
  SpeedButtonBar = new QToolBar(PanelMain);
  SpeedButtonBar->setObjectName(QStringLiteral("SpeedButtonBar"));
  SpeedButtonBar->setMovable(false);
  SpeedButtonBar->setFloatable(false);
  SpeedButtonBar->setIconSize(QSize(24, 24));
  SpeedButtonBar->setStyleSheet(QStringLiteral("QToolBar { border: 0px; }"));
  row->addWidget(SpeedButtonBar);

  // One line of the button table. The first field is the address of the window's member, which the
  // loop below fills with the new button. A null handler leaves the button unconnected, and
  // gapAfter puts a space behind it.
  struct TButtonDef {
    QToolButton** button;
    const char* name;
    const char* hint;
    TGlyph glyph;
    void (TFormTools::*handler)();
    bool gapAfter;
  };
  // The order here is the order on the bar. The handlers are the ones the menu actions use, so
  // both ways run the same code. The enabled state is not shared, though: these are plain tool
  // buttons, which is why updateMenus has to set an action and its button separately.
  const TButtonDef defs[] = {
      {&SpeedButtonNew, "SpeedButtonNew", "New", TGlyph::New, &TFormTools::FileNewClick, false},
      {&SpeedButtonOpen, "SpeedButtonOpen", "Open", TGlyph::Open, &TFormTools::FileOpenClick, false},
      {&SpeedButtonSave, "SpeedButtonSave", "Save", TGlyph::Save, &TFormTools::FileSaveClick, false},
      {&SpeedButtonClose, "SpeedButtonClose", "Close", TGlyph::Close, &TFormTools::FileCloseClick, true},
      {&SpeedButtonCopy, "SpeedButtonCopy", "Copy", TGlyph::Copy, &TFormTools::SpeedButtonCopyClick, false},
      {&SpeedButtonCut, "SpeedButtonCut", "Cut", TGlyph::Cut, &TFormTools::SpeedButtonCutClick, false},
      {&SpeedButtonPaste, "SpeedButtonPaste", "Paste", TGlyph::Paste, &TFormTools::SpeedButtonPasteClick, false},
      {&SpeedButtonDelete, "SpeedButtonDelete", "Delete", TGlyph::Delete, &TFormTools::SpeedButtonDeleteClick, false},
      {&SpeedButtonUndo, "SpeedButtonUndo", "Undo", TGlyph::Undo, &TFormTools::EditUndoClick, false},
      {&SpeedButtonRedo, "SpeedButtonRedo", "Redo", TGlyph::Redo, &TFormTools::EditRedoClick, true},
      {&SpeedButtonStack, "SpeedButtonStack", "Superimposed Figure", TGlyph::Stack,
       &TFormTools::FileSuperimposeClick, true},
      {&SpeedButtonPrint, "SpeedButtonPrint", "Print", TGlyph::Print, &TFormTools::FilePrintClick, false},
      {&SpeedButtonPrintSetup, "SpeedButtonPrintSetup", "Page Setup", TGlyph::PageSetup, nullptr, true},
      {&SpeedButtonZoom, "SpeedButtonZoom", "Zoom", TGlyph::Zoom, &TFormTools::ViewZoomClick, false},
      {&SpeedButtonFullWindow, "SpeedButtonFullWindow", "Full Window Figure", TGlyph::FullWindow,
       &TFormTools::ViewFullWindowClick, false},
      {&SpeedButtonZoomRegion, "SpeedButtonZoomRegion", "Drag a box to zoom into it", TGlyph::ZoomRegion,
       &TFormTools::ViewZoomRegionClick, false},
      {&SpeedButtonZoomOut, "SpeedButtonZoomOut", "Back to the limits before the last region zoom", TGlyph::ZoomOut,
       &TFormTools::ViewZoomOutClick, true},
  };
  for (const TButtonDef& s : defs) {
    auto* b = new QToolButton(PanelMain);
    b->setObjectName(QString::fromLatin1(s.name));
    b->setToolTip(QString::fromLatin1(s.hint));
    b->setStatusTip(QString::fromLatin1(s.hint));
    b->setIcon(makeGlyph(s.glyph));
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    // A click must not take the keyboard focus away from where the user was working.
    b->setFocusPolicy(Qt::NoFocus);
    if (s.handler) connect(b, &QToolButton::clicked, this, s.handler);
    *s.button = b;
    SpeedButtonBar->addWidget(b);
    // The bar has no spacing item of a fixed size, so an empty widget 8 pixels wide separates the
    // groups.
    if (s.gapAfter) {
      auto* gap = new QWidget(SpeedButtonBar);
      gap->setFixedWidth(8);
      SpeedButtonBar->addWidget(gap);
    }
  }
  SpeedButtonPrintSetup->setEnabled(false);
  // The button has a check mark of its own beside that of the ViewZoomRegion action. Code that
  // switches the region zoom on or off has to bring both into line.
  SpeedButtonZoomRegion->setCheckable(true);

  ComboBoxZoom = new QComboBox(PanelMain);
  ComboBoxZoom->setObjectName(QStringLiteral("ComboBoxZoom"));
  // zoomListPercent reads the number back from this text, so an entry has to stay a whole number
  // followed by a percent sign.
  for (int p : kZoomPercents) ComboBoxZoom->addItem(QString::number(p) + QLatin1Char('%'));
  ComboBoxZoom->setMaxVisibleItems(kZoomCount);
  ComboBoxZoom->setFocusPolicy(Qt::NoFocus);
  // The activated signal comes from a choice by the user, not from setCurrentIndex. Code that
  // changes the entry itself must therefore call ComboBoxZoomChange or layoutFigure afterwards.
  connect(ComboBoxZoom, &QComboBox::activated, this, [this](int) { ComboBoxZoomChange(); });
  row->addWidget(ComboBoxZoom);

  // Up-down arrows only: the spin box's own number is hidden, the list shows the zoom.
  UpDownZoom = new QSpinBox(PanelMain);
  UpDownZoom->setObjectName(QStringLiteral("UpDownZoom"));
  // The arrows count the list backwards: value 0 stands for the last entry, 40%, and value 19 for
  // the first, 800%. The up arrow thus enlarges the figure although the list falls from top to
  // bottom.
  UpDownZoom->setRange(0, kZoomCount - 1);
  UpDownZoom->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  UpDownZoom->setFocusPolicy(Qt::NoFocus);
  UpDownZoom->setFixedWidth(18);
  UpDownZoom->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; selection-color: transparent; "
                                           "selection-background-color: transparent; padding-left: 0px; }"));
  // Unlike the list's signal, valueChanged is also emitted by setValue. Code that merely brings
  // the arrows into line with the list blocks it, or the figure would be laid out a second time.
  connect(UpDownZoom, &QSpinBox::valueChanged, this, [this](int) { UpDownZoomClick(); });
  row->addWidget(UpDownZoom);
  row->addSpacing(12);

  LabelSelected = new QLabel(QStringLiteral("Selected"), PanelMain);
  LabelSelected->setObjectName(QStringLiteral("LabelSelected"));
  row->addWidget(LabelSelected);
  EditSelected = new TReadOutBox(PanelMain);
  EditSelected->setObjectName(QStringLiteral("EditSelected"));
  EditSelected->setReadOnly(true);
  EditSelected->setFocusPolicy(Qt::NoFocus);
  EditSelected->setMinimumWidth(kReadOutMinimumWidth);
  // It takes the rest of the row: the window's width less its left and 10 pixels.
  row->addWidget(EditSelected, 1);
}

// Builds the window's column, with the panel on top and the scrolling area below it. The scroll
// area holds a content widget, and the paint box is a child of that content, so the content can be
// larger than the picture and show a margin around it.
void TFormTools::createSurface() {
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("CentralWidget"));
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(PanelMain);

  ScrollBoxMain = new QScrollArea(central);
  ScrollBoxMain->setObjectName(QStringLiteral("ScrollBoxMain"));
  // The content keeps the size that placeSurface gives it. If the scroll area resized it to the
  // viewport, there would be nothing to scroll.
  ScrollBoxMain->setWidgetResizable(false);
  ScrollBoxMain->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette pal = ScrollBoxMain->palette();
  pal.setColor(QPalette::Window, kWorkspaceColor);
  ScrollBoxMain->setPalette(pal);
  ScrollBoxMain->viewport()->setPalette(pal);
  ScrollBoxMain->viewport()->setAutoFillBackground(true);
  // Created without a parent because setWidget below makes the scroll area its owner.
  m_scrollContent = new QWidget;
  m_scrollContent->setObjectName(QStringLiteral("ScrollBoxContent"));
  m_scrollContent->setPalette(pal);
  m_scrollContent->setAutoFillBackground(true);
  PaintBoxMain = new TPaintBox(m_scrollContent);
  PaintBoxMain->setObjectName(QStringLiteral("PaintBoxMain"));
  PaintBoxMain->setPalette(pal);
  ScrollBoxMain->setWidget(m_scrollContent);
  column->addWidget(ScrollBoxMain, 1);
  setCentralWidget(central);

  connect(PaintBoxMain, &TPaintBox::mouseDown, this, &TFormTools::PaintBoxMainMouseDown);
  connect(PaintBoxMain, &TPaintBox::mouseMove, this, &TFormTools::PaintBoxMainMouseMove);
  connect(PaintBoxMain, &TPaintBox::mouseUp, this, &TFormTools::PaintBoxMainMouseUp);
  connect(PaintBoxMain, &TPaintBox::clicked, this, &TFormTools::PaintBoxMainClick);
  connect(PaintBoxMain, &TPaintBox::doubleClicked, this, &TFormTools::PaintBoxMainDblClick);
  // The steps reported by the paint box go through stepZoom like the keyboard commands, with the
  // same limits at both ends of the list.
  connect(PaintBoxMain, &TPaintBox::zoomSteps, this, &TFormTools::stepZoom);

  PopupMenuMain = new QMenu(this);
  PopupMenuMain->setObjectName(QStringLiteral("PopupMenuMain"));
  // The popup entries are actions of their own although they share handlers with the Edit menu.
  // Enabling an Edit action thus has no effect on its counterpart here.
  PopupEdit = makeAction(this, "PopupEdit", QStringLiteral("&Edit"), {}, QStringLiteral("Edit selected object"));
  PopupCut = makeAction(this, "PopupCut", QStringLiteral("Cut"));
  PopupCopy = makeAction(this, "PopupCopy", QStringLiteral("Copy"));
  PopupPaste = makeAction(this, "PopupPaste", QStringLiteral("Paste"));
  PopupDelete = makeAction(this, "PopupDelete", QStringLiteral("&Delete"));
  PopupViewInfo = makeAction(this, "PopupViewInfo", QStringLiteral("&View info"));
  PopupMenuMain->addActions({PopupEdit, PopupCut, PopupCopy, PopupPaste, PopupDelete, PopupViewInfo});
  connect(PopupEdit, &QAction::triggered, this, &TFormTools::EditSelectedClick);
  connect(PopupCut, &QAction::triggered, this, &TFormTools::SpeedButtonCutClick);
  connect(PopupCopy, &QAction::triggered, this, &TFormTools::SpeedButtonCopyClick);
  connect(PopupPaste, &QAction::triggered, this, &TFormTools::SpeedButtonPasteClick);
  connect(PopupDelete, &QAction::triggered, this, &TFormTools::SpeedButtonDeleteClick);
  connect(PopupViewInfo, &QAction::triggered, this, &TFormTools::ViewInfoOnObjectClick);
  // aboutToShow is emitted before the menu appears, so PopupMenuMainPopup can still adjust the
  // entries.
  connect(PopupMenuMain, &QMenu::aboutToShow, this, &TFormTools::PopupMenuMainPopup);
  // The surface takes every right-button event itself: the release opens the menu after a click
  // (PaintBoxMainMouseUp), where a drag drops what it moved instead.
  PaintBoxMain->setContextMenuPolicy(Qt::PreventContextMenu);
}

void TFormTools::createToolBar() {
  ToolBarMain = new QToolBar(QStringLiteral("Tool Bar"), this);
  ToolBarMain->setObjectName(QStringLiteral("ToolBarMain"));
  ToolBarMain->setOrientation(Qt::Vertical);
  ToolBarMain->setMovable(true);
  ToolBarMain->setFloatable(true);
  ToolBarMain->setIconSize(QSize(24, 24));
  addToolBar(Qt::LeftToolBarArea, ToolBarMain);

  // The hint is used as caption, tool tip and status tip. Each call also appends the action to the
  // bar, so the order of the calls is the order of the buttons.
  auto tool = [this](const char* name, const char* hint, TGlyph glyph) {
    QAction* a = makeAction(this, name, QString::fromLatin1(hint), {}, QString::fromLatin1(hint));
    a->setIcon(makeGlyph(glyph));
    ToolBarMain->addAction(a);
    return a;
  };
  ModeGroup = new QActionGroup(this);
  // ExclusiveOptional allows a moment with no button checked, which setEditMode needs when it
  // clears the four before checking one. A user's click on the checked button would leave none
  // checked, but the click also runs ToolButtonModeClick, which checks the right one again.
  ModeGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  ToolButtonNormalMode = tool("ToolButtonNormalMode", "normal edition mode", TGlyph::NormalMode);
  ToolButtonPhaseMode = tool("ToolButtonPhaseMode", "phase equilibrium mode", TGlyph::PhaseMode);
  ToolButtonTieLinesMode = tool("ToolButtonTieLinesMode", "2-phases tie-lines mode", TGlyph::TieLinesMode);
  ToolButtonStableMode = tool("ToolButtonStableMode", "stable phases label mode", TGlyph::StableMode);
  for (QAction* a : {ToolButtonNormalMode, ToolButtonPhaseMode, ToolButtonTieLinesMode, ToolButtonStableMode}) {
    a->setCheckable(true);
    ModeGroup->addAction(a);
    connect(a, &QAction::triggered, this, &TFormTools::ToolButtonModeClick);
  }
  // Sets the mark without emitting triggered, so setEditMode does not run while the window is
  // still being built.
  ToolButtonNormalMode->setChecked(true);
  ToolBarMain->addSeparator();
  ToolButtonCloseNewLine = tool("ToolButtonCloseNewLine", "Close the new line", TGlyph::CloseNewLine);
  ToolButtonOpenNewLine = tool("ToolButtonOpenNewLine", "Open a new line", TGlyph::OpenNewLine);
  ToolButtonAddLine = tool("ToolButtonAddLine", "Add Line", TGlyph::AddLine);
  ToolButtonAddLabel = tool("ToolButtonAddLabel", "Add Label", TGlyph::AddLabel);
  ToolButtonAddSymbol = tool("ToolButtonAddSymbol", "Add Symbol", TGlyph::AddSymbol);
  ToolButtonCloseNewLine->setEnabled(false);
  connect(ToolButtonCloseNewLine, &QAction::triggered, this, &TFormTools::ToolButtonCloseNewLineClick);
  connect(ToolButtonOpenNewLine, &QAction::triggered, this, &TFormTools::ToolButtonOpenNewLineClick);
  connect(ToolButtonAddLine, &QAction::triggered, this, &TFormTools::AddLineClick);
  connect(ToolButtonAddLabel, &QAction::triggered, this, &TFormTools::AddTextClick);
  connect(ToolButtonAddSymbol, &QAction::triggered, this, &TFormTools::AddSymbolClick);
}

void TFormTools::createStatusBar() {
  StatusBarMain = statusBar();
  StatusBarMain->setObjectName(QStringLiteral("StatusBarMain"));
  StatusBarMain->setSizeGripEnabled(true);
  // Panel widths in pixels from left to right. Panel 0 is centred and receives the version text,
  // panel 3 the file name.
  const int widths[4] = {110, 70, 280, 188};
  for (int i = 0; i < 4; ++i) {
    // The file name of panel 3 loses its middle, the others their end.
    auto* panel = new TStatusPanel(widths[i], i == 3 ? Qt::ElideMiddle : Qt::ElideRight, StatusBarMain);
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment((i == 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    StatusBarMain->addWidget(panel);
    StatusPanels[i] = panel;
  }
}

// The close-line window, the debug window, the preview window, the post-processor, the template
// editor, the magnifier and the about box come with their own units; each is created here and
// kept in m_windows so that it is freed before the figure.
void TFormTools::createWindows() {
  // The member is a plain pointer for calling the window; the entry in m_windows is what the
  // destructor uses to free it. A helper window added here needs both.
  m_formRES = new TFormRES(this);
  m_windows.emplace_back(m_formRES);
  // The post-processor's component choosers are the main window's dialogs, which tests answer.
  m_formRES->setComponentChoosers(
      [this](QWidget* parent, const TComponentsRequest& r) { return editDialogs().chooseTernaryComponents(parent, r); },
      [this](QWidget* parent, const TComponentsRequest& r) {
        return editDialogs().chooseReciprocalComponents(parent, r);
      });
  m_formTemplate = new TFormTemplate(this);
  m_windows.emplace_back(m_formTemplate);
  const QRect screenArea = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
  m_formDebug = new TFormDebug(this);
  // Half the screen wide, a sixth of it high, 16 pixels from its right and 80 from its bottom.
  const int debugWidth = screenArea.width() / 2, debugHeight = screenArea.height() / 6;
  // QRect::right() and bottom() lie one pixel inside the edge, hence the + 1. On a screen of 1920
  // by 1080 at the origin the window is 960 by 180 and starts at x = 1920 - 16 - 960 = 944 and y =
  // 1080 - 80 - 180 = 820.
  m_formDebug->setGeometry(screenArea.right() + 1 - 16 - debugWidth, screenArea.bottom() + 1 - 80 - debugHeight,
                           debugWidth, debugHeight);
  m_windows.emplace_back(m_formDebug);
  m_formPreview = new TFormPreview(this);
  m_formPreview->placeOnScreen(screenArea);
  m_windows.emplace_back(m_formPreview);
  m_formZoomIt = new TFormZoomIt(this);
  m_windows.emplace_back(m_formZoomIt);
  m_aboutBox = new TAboutBoxBlue(this);
  m_windows.emplace_back(m_aboutBox);
}

// Cuts the links to the debug window one holder at a time: this window, the figure, its undo
// steps, the line being entered, the magnifier, the preview's figure and the template editor. It
// must run while these objects still exist. An object that is newly given the debug window needs a
// line here as well.
void TFormTools::detachDebugWindow() {
  m_debugWindow = nullptr;
  m_Figure->detachDebug();
  // The undo steps hold copies that carry the window too; at the end of the run they go.
  m_Figure->dropUndo();
  m_Figure->clearUndo();
  if (newLine) newLine->setDebug(nullptr);
  if (m_formZoomIt) m_formZoomIt->detachDebug();
  // The preview window may have no figure at the moment, so both the window and its figure are
  // tested first.
  if (TGFigure* preview = m_formPreview ? m_formPreview->getViewFigure() : nullptr) preview->setDebug(nullptr);
  if (m_formTemplate) m_formTemplate->setDebugWindow(nullptr);
}

// =============================================================================================
// Small services

void TFormTools::writeDebug(const QString& text) const { debugWrite(m_debugWindow, clBlack, text); }

void TFormTools::writeDebugColored(TColor color, const QString& text) const {
  debugWrite(m_debugWindow, color, text);
}

// The panels are numbered 0 to 3; a number outside that range is ignored.
void TFormTools::setStatusText(int panel, const QString& text) {
  if (panel >= 0 && panel < 4) StatusPanels[panel]->setPanelText(text);
}

// Counterpart of setStatusText; a panel number outside 0 to 3 gives an empty string.
QString TFormTools::statusText(int panel) const {
  return panel >= 0 && panel < 4 ? StatusPanels[panel]->text() : QString();
}

// The text is kept in the caption field as well, because FormShow later builds the longer title
// from it.
void TFormTools::setCaption(const QString& text) {
  caption = text;
  setWindowTitle(text);
}

void TFormTools::setVersion(const QString& text) {
  version = text;
  setStatusText(0, QStringLiteral("Kalvio ") + version);
}

// Change the flag through this method: the enabling of the commands depends on it and is worked
// out anew here.
void TFormTools::setFigureOpen(bool flag) {
  figureOpen = flag;
  updateMenus();
}

TCanvas* TFormTools::backCanvas() const { return m_backCanvas.get(); }


// =============================================================================================
// Zoom

void TFormTools::showZoomIndex(int index) {
  // An index outside the list changes nothing, so the list and the arrows keep showing the same
  // entry.
  if (index < 0 || index >= kZoomCount) return;
  ComboBoxZoom->setCurrentIndex(index);
  // The arrows step from the entry shown, whoever chose it.
  const QSignalBlocker block(UpDownZoom);
  // Mirrored index: 100% at index 9 gives value 19 - 9 = 10. The up arrow then makes it 11, which
  // UpDownZoomClick turns back into index 8, or 125%. The signal is blocked because layoutFigure
  // calls this method and would otherwise be entered again from within itself.
  UpDownZoom->setValue(kZoomCount - 1 - index);
}

// Turns the shown entry into a number, "150%" into 150. The result -1 means that the text holds no
// number, as when no entry is chosen; layoutFigure then falls back to 100%.
int TFormTools::zoomListPercent() const {
  QString text = ComboBoxZoom->currentText();
  text.remove(QLatin1Char('%'));
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : -1;
}

void TFormTools::setZoom(double z) {
  writeDebug(QStringLiteral("TFormTools.setZoom(") + generalFloat(z) + QLatin1Char(')'));
  if (z > 0) {
    int index = 0;
    for (int i = kZoomCount - 1; i >= 0; --i) {
      const double v = kZoomPercents[i] / 100.0;
      if (v < z) {
        zoom = v;
        index = i;
      }
    }
    showZoomIndex(index);
  }
  // Written as a negation so that a value that is not a number is caught too, since comparing it
  // with 0 gives false.
  if (!(zoom > 0)) zoom = 1;
}

// Follows a new choice in the zoom list, made by the user or set by stepZoom and
// ViewActualSizeClick. The list is the source of the zoom: layoutFigure reads the percentage back
// from it.
void TFormTools::ComboBoxZoomChange() {
  {
    const QSignalBlocker block(UpDownZoom);
    UpDownZoom->setValue(kZoomCount - 1 - ComboBoxZoom->currentIndex());
  }
  m_Figure->eraseRubberBox();
  layoutFigure();
  // The mouse has not moved, but at the new zoom the same pixel lies on other figure coordinates,
  // so the read-out is refreshed with the last known position.
  showMousePosition(moveX, moveY);
}

// Positive steps enlarge, which means going down in the index: from 100% at index 9, two steps
// lead to index 7, or 150%. The result is clamped to the list, and a step past either end returns
// before a needless layout. A disabled list blocks the keys and the paint box's steps as well.
void TFormTools::stepZoom(int entries) {
  if (!ComboBoxZoom->isEnabled() || entries == 0) return;
  const int index = std::clamp(ComboBoxZoom->currentIndex() - entries, 0, kZoomCount - 1);
  if (index == ComboBoxZoom->currentIndex()) return;
  ComboBoxZoom->setCurrentIndex(index);
  ComboBoxZoomChange();
}

void TFormTools::ViewLargerClick() { stepZoom(1); }
void TFormTools::ViewSmallerClick() { stepZoom(-1); }

// Returns early when 100% is already shown. Otherwise it takes the same way as stepZoom, because
// setCurrentIndex alone does not start a layout.
void TFormTools::ViewActualSizeClick() {
  if (!ComboBoxZoom->isEnabled() || ComboBoxZoom->currentIndex() == kZoomIndex100) return;
  ComboBoxZoom->setCurrentIndex(kZoomIndex100);
  ComboBoxZoomChange();
}

// Undoes the mirroring of the arrows: value 10 gives index 19 - 10 = 9, or 100%. Setting the index
// does not emit activated, so the figure is laid out once.
void TFormTools::UpDownZoomClick() {
  ComboBoxZoom->setCurrentIndex(kZoomCount - 1 - UpDownZoom->value());
  layoutFigure();
}

// Marks a stretch of work during which the figure may be incomplete. Scopes can be nested; the
// outermost one stops the magnifier from painting, and the depth counter keeps an inner one from
// releasing it too early.
TFormTools::TWorkScope::TWorkScope(TFormTools& window) : m_window(window) {
  if (m_window.m_workDepth++ == 0 && m_window.m_formZoomIt) m_window.m_formZoomIt->holdPainting(true);
}

TFormTools::TWorkScope::~TWorkScope() {
  if (--m_window.m_workDepth > 0) return;
  if (m_window.m_formZoomIt) m_window.m_formZoomIt->holdPainting(false);
  // A fit that was asked for during the work is made up for now. It goes through the timer, so it
  // runs from the event loop and not in the middle of the code that ends the scope.
  if (m_window.m_fitWaiting) {
    m_window.m_fitWaiting = false;
    m_window.m_startFitTimer->start(0);
  }
}

// maximumViewportSize is the size the viewport has without scroll bars. The fit therefore does not
// depend on whether the bars happen to be shown at the present zoom.
void TFormTools::fitToWindow() {
  const QSize area = ScrollBoxMain->maximumViewportSize();
  fitToArea(area.width(), area.height());
}

// Works out a zoom for the width and one for the height, and scales the chosen one by 0.98. For a
// frame of 217 by 150 the frame terms cancel and zx is (width - 100) / 1100, so a width of 1200
// gives 1.0; a height of 780 gives zy = 680 / 850 = 0.8. setZoom then brings the result to an
// entry of the list.
void TFormTools::fitToArea(int width, int height) {
  try {
    const TGFrame* frame = m_Figure->getFrame();
    const double zx = 217.0 / frame->getXLength() / 150.0 * frame->getYLength() * ((width - 100) / 1100.0);
    const double zy = (height - 100) / 850.0;
    // A frame length of zero makes the floating-point division yield infinity or no number instead
    // of raising an error. The check turns that into an exception, so it ends in the message and
    // the default below.
    if (!std::isfinite(zx) || !std::isfinite(zy)) throw std::runtime_error("Invalid floating point operation");
    setZoom(zx >= zy ? 0.98 * zx : 0.98 * zy);
  } catch (const std::exception& e) {
    showError(QStringLiteral("Window Fill : ") + exceptionText(e));
    setZoom(1);
  }
  layoutFigure();
}

// =============================================================================================
// Layout and painting

void TFormTools::placeSurface(int left, int top, int width, int height) {
  // Coordinates are relative to the scrolled content, not to the window. With the surface at 10,
  // 10 and 500 pixels wide, the content becomes 10 + 500 + 10 = 520 wide. An empty surface still
  // leaves a content of 20 by 20.
  PaintBoxMain->setGeometry(left, top, width, height);
  // The scrolling range reaches 10 pixels past the surface on both sides, so that all of it,
  // the legend beside the frame included, can be scrolled into view.
  m_scrollContent->resize(std::max(20, left + width + 10), std::max(20, top + height + 10));
}

// Makes the off-screen image match the surface. At an unchanged size the image and canvas are
// kept, so pointers to the canvas stay valid; otherwise both are replaced, and whoever drew on the
// old canvas is moved to the new one.
void TFormTools::ensureBackImage(int width, int height) {
  if (m_backImage && m_backImage->width() == width && m_backImage->height() == height) return;
  TCanvas* old = m_backCanvas.get();
  // Noted before the old canvas is freed: afterwards its address could no longer be told from that
  // of a new object. An object with another target keeps it.
  const bool figureOnOld = old && m_Figure->getTarget() == old;
  const bool lineOnOld = old && newLine && newLine->getTarget() == old;
  // The paint box shows the image through a pointer, so it has to let go before the image is
  // replaced. The canvas goes next, because it paints on that image and must end before it does.
  PaintBoxMain->setImage(nullptr);
  m_backCanvas.reset();
  m_backImage = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
  m_backImage->fill(kWorkspaceColor);
  m_backCanvas = std::make_unique<TQPainterCanvas>(m_backImage.get(), screenPixelsPerInch());
  m_backCanvas->setSmooth(ViewSmooth->isChecked());
  if (figureOnOld) m_Figure->setTarget(m_backCanvas.get());
  if (lineOnOld) newLine->setTarget(m_backCanvas.get());
  PaintBoxMain->setImage(m_backImage.get());
}

// Brings the surface into line with the zoom list, the frame and the legend, then repaints. The
// scroll position is taken first as a share of the whole content and put back at the end, so the
// view stays at about the same spot of the figure when the size changes. With an invisible figure
// the surface remains empty.
void TFormTools::layoutFigure() {
  QScrollBar* hBar = ScrollBoxMain->horizontalScrollBar();
  QScrollBar* vBar = ScrollBoxMain->verticalScrollBar();
  auto fraction = [](const QScrollBar* bar) {
    const int range = bar->maximum() + bar->pageStep();
    // Maximum plus page step is the length of the whole content. A bar at 100 with a maximum of
    // 600 and a page of 400 gives 100 / 1000 = 0.1. The shares have to be read before placeSurface
    // empties the surface and resets the ranges.
    return range < 1 ? 0.5 : double(bar->value()) / range;
  };
  const double fx = fraction(hBar);
  const double fy = fraction(vBar);

  try {
    // Shrinks the surface first: when the figure is invisible or its size is refused below,
    // nothing of the earlier picture stays on the screen.
    placeSurface(0, 0, 0, 0);
    const int percent = zoomListPercent();
    if (percent < 0) {
      // Sets the list and the zoom field together, so that the shown entry and the drawing agree.
      showZoomIndex(kZoomIndex100);
      zoom = 1;
    } else {
      zoom = percent / 100.0;
    }
  } catch (const std::exception& e) {
    showWarning(QStringLiteral("draw Figure : ") + exceptionText(e));
  }

  if (m_Figure->isVisible()) {
    try {
      m_Figure->setBlackWhite(ViewBlackWhite->isChecked());
      m_Figure->eraseRubberBox();
      const TGFrame* frame = m_Figure->getFrame();
      // A legend beside or below the frame needs room, so the size in that direction is stretched
      // by a factor of 1.2; without one the factor is 1.
      const double c = m_Figure->isLegendAtRight() ? 1.2 : 1.0;
      const double d = m_Figure->isLegendAtBottom() ? 1.2 : 1.0;
      // The surface is the picture a PNG export of the same zoom makes; one that rounds to
      // nothing or passes the limits of a picture cannot be shown.
      const TExportGeometry g =
          surfaceGeometry(frame->getXLength(), frame->getYLength(), zoom, c, d, screenPixelsPerInch());
      if (g.width <= 0 || g.height <= 0) {
        showError(QStringLiteral("Invalid frame width or height (draw Figure)"));
      } else {
        // The figure's area within the surface, in pixels. PaintBoxMainPaint clears exactly this
        // rectangle and passes it to the drawing calls, so it must be set before the repaint at
        // the end.
        paintRect = g.clip;
        m_Figure->setZoom(zoom);
        m_Figure->setFrameRect(g.frame.Left, g.frame.Right, g.frame.Bottom, g.frame.Top);
        const int surfaceW = g.width;
        const int surfaceH = g.height;
        // The offset of 10 matches the 10 pixels that placeSurface adds on the far side, which
        // gives an even margin.
        placeSurface(10, 10, surfaceW, surfaceH);
        ensureBackImage(surfaceW, surfaceH);
        // Outside the figure's area the surface shows the scrolling area's colour; the area
        // itself starts in the window colour.
        TCanvas* canvas = m_backCanvas.get();
        // Pen and brush get the same colour, so the filled rectangle has no visible outline. The
        // second rectangle then leaves the grey standing outside the clip area.
        canvas->setPen({kWorkspaceTColor, psSolid, 1, pmCopy});
        canvas->setBrush({kWorkspaceTColor, bsSolid});
        canvas->rectangle(0, 0, surfaceW, surfaceH);
        canvas->setPen({clWhite, psSolid, 1, pmCopy});
        canvas->setBrush({clWhite, bsSolid});
        canvas->rectangle(paintRect.Left, paintRect.Top, paintRect.Right, paintRect.Bottom);
        // Set even when ensureBackImage kept the old canvas, because the figure may not have had a
        // target until now, as in the first layout.
        m_Figure->setTarget(canvas);
        // Reached only after a usable size was found; it also refreshes the menus through
        // updateMenus.
        setFigureOpen(true);
      }
    } catch (const std::exception& e) {
      showWarning(exceptionText(e));
    }
  }

  auto restore = [](QScrollBar* bar, double f) {
    // The inverse of the share above: if the content has grown from 1000 to 2000 pixels, 0.1
    // becomes position 200. QScrollBar::setValue limits the result to the bar's range.
    bar->setValue(int(std::lround(f * (bar->maximum() + bar->pageStep()))));
  };
  restore(hBar, fx);
  restore(vBar, fy);
  PaintBoxMainPaint();
}

// Redraws the figure into the off-screen image and asks for a screen update. It relies on the
// area, zoom and target that layoutFigure has set, so it suits changes that leave the size alone,
// such as Refresh or smooth drawing.
void TFormTools::PaintBoxMainPaint() {
  // There is no canvas until a visible figure has been laid out for the first time.
  if (!m_backCanvas) return;
  TCanvas* canvas = m_backCanvas.get();
  try {
    canvas->setPen({clWhite, psSolid, 1, pmCopy});
    canvas->setBrush({clWhite, bsSolid});
    canvas->rectangle(paintRect.Left, paintRect.Top, paintRect.Right, paintRect.Bottom);
    // The fill has wiped the cross-hair, a drag's outline and a region box: nothing of them is
    // left to erase.
    drawnCrossX = drawnCrossY = 0;
    m_right.outlineDrawn = false;
    m_regionZoom.imageRepainted();
    m_Figure->drawIt(2, false, paintRect);
  } catch (const std::exception& e) {
    showError(QStringLiteral("m_Figure.PaintBoxMainPaint : ") + exceptionText(e));
  }
  // While shown, the magnifier follows what the screen shows.
  if (m_formZoomIt) m_formZoomIt->figureChanged();
  if (newLine) {
    // The line being entered gets the frame's limits and pixels of the current zoom first.
    prepareNewLine();
    // Drawn after the figure, so the unfinished line lies on top of it.
    newLine->drawIt(3, false, paintRect);
  }
  // Only schedules the repaint; the image reaches the screen when the event loop handles the paint
  // event.
  PaintBoxMain->update();
}

// =============================================================================================
// Enabling

void TFormTools::updateMenus() {
  const bool O = figureOpen;
  // Editing needs an open figure and one of the modes 0 and 1. In mode 3, for instance, the Add
  // and Edit menus are disabled even with a figure open, while the commands that depend on O alone
  // remain enabled.
  const bool E = O && mode < 2;
  for (QAction* a : {FileSaveAs, FileSuperimpose, FileClose, AddSymbol, AddText, AddLine, AddTernaryFrame,
                     AddReciprocalFrame, EditCopy, EditCut, EditPaste, EditDelete, EditFrame, EditFigFile,
                     EditChangeScale, ViewObjects, ViewZoom, ViewRefresh, ViewFullWindow, ViewBigSymbols,
                     ViewBlackWhite, ViewCoordLines})
    a->setEnabled(O);
  EditSelected->setEnabled(O);
  ComboBoxZoom->setEnabled(O);
  for (QAction* a : {ViewLarger, ViewSmaller, ViewActualSize}) a->setEnabled(O);
  for (QToolButton* b : {SpeedButtonCopy, SpeedButtonCut, SpeedButtonPaste, SpeedButtonClose, SpeedButtonDelete,
                         SpeedButtonPrint, SpeedButtonStack, SpeedButtonZoom, SpeedButtonFullWindow})
    b->setEnabled(O);

  MenuAdd->menuAction()->setEnabled(E);
  MenuEdit->menuAction()->setEnabled(E);
  for (QAction* a : {ToolButtonAddSymbol, ToolButtonAddLabel, ToolButtonAddLine}) a->setEnabled(E);
  // While a line is entered its "Close" stays usable and a second line cannot be opened.
  ToolButtonOpenNewLine->setEnabled(E && !newLineMode);
  ToolButtonCloseNewLine->setEnabled(E && newLineMode);

  // Editing a triangle or square needs a figure that has one, whereas the Add entries above need
  // merely an open figure.
  EditTernaryFrame->setEnabled(O && m_Figure->isTernaryFigure());
  EditReciprocalFrame->setEnabled(O && m_Figure->isReciprocalFigure());
  const QString& name = m_Figure->getName();
  // Save writes to the known name, so it is offered only when there is one. A figure without a
  // name or with the placeholder name has to go through Save as.
  const bool savable = O && !name.isEmpty() && name != kNoName;
  FileSave->setEnabled(savable);
  SpeedButtonSave->setEnabled(savable);
  ViewLegend->setEnabled(O && m_Figure->getLegend()->getItemCount() > 0);
  // A figure no longer open ends the region zoom; Zoom Out needs a zoom that still stands.
  if (!O && m_regionZoom.isArmed()) setRegionZoomArmed(false);
  ViewZoomRegion->setEnabled(O);
  SpeedButtonZoomRegion->setEnabled(O);
  const bool canZoomOut = O && m_Figure->checkZoomStack();
  ViewZoomOut->setEnabled(canZoomOut);
  SpeedButtonZoomOut->setEnabled(canZoomOut);
  FilePrint->setEnabled(true);
  FilePageSetup->setEnabled(false);
  SpeedButtonPrintSetup->setEnabled(false);
  // Undo and redo depend on the history and not on the flags above, so their state is worked out
  // separately.
  updateUndoState();
}

// Switches the window between modes 0 to 4. Modes 0 and 1 show the editing controls and leave the
// enabling to updateMenus. Modes 2 to 4 hide the panel, disable the four menus and set the
// controls one by one. The mode field is assigned before updateMenus runs, because that method
// reads it.
void TFormTools::setEditMode(int m) {
  QAction* const buttons[4] = {ToolButtonNormalMode, ToolButtonPhaseMode, ToolButtonTieLinesMode,
                               ToolButtonStableMode};
  // A figure without phase lines has no use for the other modes: the normal button is checked, the
  // four are locked and the requested number is not looked at.
  if (!m_Figure->hasPhaseLines()) {
    ToolButtonNormalMode->setChecked(true);
    for (QAction* b : buttons) b->setEnabled(false);
    updateMenus();
    return;
  }
  if (m < 0 || m >= 5) return;
  for (QAction* b : buttons) {
    b->setEnabled(true);
    b->setChecked(false);
  }
  switch (m) {
    // Mode 0 looks like mode 1 but locks the four buttons, so the user cannot leave it from the
    // tool bar.
    case 0:
      ToolButtonNormalMode->setChecked(true);
      for (QAction* b : buttons) b->setEnabled(false);
      break;
    case 1: ToolButtonNormalMode->setChecked(true); break;
    case 2: ToolButtonStableMode->setChecked(true); break;
    case 3: ToolButtonTieLinesMode->setChecked(true); break;
    case 4: ToolButtonPhaseMode->setChecked(true); break;
  }
  mode = m;
  MenuFile->menuAction()->setEnabled(true);
  if (m <= 1) {
    for (QMenu* menu : {MenuAdd, MenuEdit, MenuHelp, MenuView}) menu->menuAction()->setEnabled(true);
    ViewMenuBar->setChecked(true);
    PanelMain->show();
    updateMenus();
  } else {
    // The phase-diagram modes only rearrange the controls.
    for (QMenu* menu : {MenuAdd, MenuEdit, MenuHelp, MenuView}) menu->menuAction()->setEnabled(false);
    // The panel and the "Menu Bar" check mark belong together: ViewMenuBarClick shows or hides the
    // same panel, so the mark is cleared along with it.
    PanelMain->hide();
    ViewMenuBar->setChecked(false);
    for (QAction* a : {ToolButtonAddSymbol, ToolButtonAddLabel, ToolButtonAddLine, ToolButtonOpenNewLine,
                       ToolButtonCloseNewLine, FileSave, FileSuperimpose})
      a->setEnabled(false);
    ComboBoxZoom->setEnabled(false);
    SpeedButtonSave->setEnabled(false);
    SpeedButtonStack->setEnabled(false);
    for (QToolButton* b : {SpeedButtonNew, SpeedButtonOpen, SpeedButtonClose, SpeedButtonCopy, SpeedButtonCut,
                           SpeedButtonPaste, SpeedButtonDelete, SpeedButtonPrint, SpeedButtonZoom,
                           SpeedButtonFullWindow})
      b->setEnabled(true);
    // Enables the whole menu first; the lines after it take back the entries that need more than
    // the mode. The order must stay, or this loop would undo those exceptions.
    for (QAction* a : MenuView->actions()) a->setEnabled(true);
    ViewZoomOut->setEnabled(figureOpen && m_Figure->checkZoomStack());
    // The zoom keys go with the zoom list.
    for (QAction* a : {ViewLarger, ViewSmaller, ViewActualSize}) a->setEnabled(false);
  }
}

void TFormTools::ToolButtonModeClick() {
  auto* button = qobject_cast<QAction*>(sender());
  int m = 1;
  if (button == ToolButtonPhaseMode) m = 4;
  else if (button == ToolButtonTieLinesMode) m = 3;
  else if (button == ToolButtonStableMode) m = 2;
  setEditMode(m);
  // Forgets the mouse and cross-hair positions of the previous mode, so that a new action does not
  // start from them.
  downX = downY = moveX = moveY = 0;
  crossX = crossY = drawnCrossX = drawnCrossY = 0;
}


// =============================================================================================
// Start and end

void TFormTools::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A window can be shown again after being hidden, so the start is queued for the first show
  // alone.
  if (firstShow && !m_startScheduled) {
    m_startScheduled = true;
    // After the window is up, so that the start may show boxes and close the window.
    QTimer::singleShot(0, this, [this] { FormShow(); });
  }
}

// The one-time start. The steps depend on each other: the standard theme is built before a file
// may be opened and the current theme rebuilt, and the settings are read before the mode is
// applied and the window maximized.
void TFormTools::FormShow() {
  if (!firstShow) return;
  m_startScheduled = true;
  try {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    if (!program.exists()) throw std::runtime_error("Cannot find the program file");
    // Appends the date on which the program file was last modified. The C locale gives English
    // month names whatever language the desktop uses.
    setCaption(caption + QStringLiteral(" - alpha version (") +
               QLocale::c().toString(program.lastModified().date(), QStringLiteral("d MMMM yyyy")) +
               QStringLiteral(") "));
  } catch (const std::exception& e) {
    showError(exceptionText(e));
  }
  buildStandardTheme();
  // Without parameters as well: the start then reads the user's own settings file.
  readCommandLine();
  // Cleared before the possible close and before showMaximized, so no later show event can start
  // this method again.
  firstShow = false;
  // Set by abortStart when there is no settings file. The window closes without being laid out.
  if (m_startAborted) {
    close();
    return;
  }
  setEditMode(mode);
  // Without a window manager nothing maximizes the window, so it is first given the screen.
  if (QScreen* s = screen()) setGeometry(s->availableGeometry());
  showMaximized();
  // Fits to the size known now; startFit then keeps repeating the fit while the window is still
  // changing.
  fitToWindow();
  startFit();
}

// The window manager may maximize the window some time after it was asked to; the fit follows
// the size until the window has settled.
void TFormTools::startFit() {
  // For the next 1.5 seconds each resize starts a new fit. After that a resize leaves the zoom as
  // the user has set it.
  m_fitOnResize = true;
  QTimer::singleShot(1500, this, [this] { m_fitOnResize = false; });
}

void TFormTools::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (m_fitOnResize) m_startFitTimer->start(0);
}

// Works through the stored parameters in two rounds: the first sorts them into settings file,
// figure file, window state and zoom, the second acts on them. The settings are thus read before
// the figure is opened, and the zoom is applied after it, in whatever order the parameters were
// given.
void TFormTools::readCommandLine() {
  QStringList parameters;
  // Parameters that begin with two dashes are dropped first, so they do not count towards the
  // limit of 10 below.
  for (const QString& p : m_parameters)
    if (!p.trimmed().startsWith(QLatin1String("--"))) parameters.append(p);
  constexpr int kMaxParameters = 10;
  // Too many parameters are no reason to stop: with 12 of them a warning appears and the first 10
  // are used.
  if (parameters.size() > kMaxParameters) {
    showWarning(QStringLiteral("Max parameters is %1 and %2 are send.").arg(kMaxParameters).arg(parameters.size()));
    parameters = parameters.mid(0, kMaxParameters);
  }

  // Files are taken from where the program was started: reading the settings changes the
  // current directory to the figure directory.
  QString fileToOpen;
  QStringList zoomParameters;
  for (const QString& raw : parameters) {
    // The tests below are independent of each other. If two parameters name a settings or a figure
    // file, the later one wins.
    const QString p = raw.trimmed();
    if (p.contains(QLatin1String(".INI")) || p.contains(QLatin1String(".ini")))
      settingsFile = absoluteFileParameter(p, m_startDirectory);
    if (p.contains(QLatin1String(".FIG")) || p.contains(QLatin1String(".fig")))
      fileToOpen = absoluteFileParameter(p, m_startDirectory);
    const QString word = p.toUpper();
    if (word == QLatin1String("MAXIMIZED")) m_requestedState = Qt::WindowMaximized;
    else if (word == QLatin1String("MINIMIZED")) m_requestedState = Qt::WindowMinimized;
    else if (word == QLatin1String("NORMAL")) m_requestedState = Qt::WindowNoState;
    if (p.contains(QLatin1Char('%'))) zoomParameters.append(p);
  }

  // Without a settings file named, the user's own one, made on the first start. When none can
  // be had the start ends here, before any figure is opened.
  if (settingsFile.isEmpty()) {
    const QString own = defaultSettingsFile();
    QString reason;
    // The existence test comes first, so a settings file the user already has is never created
    // anew. If creating fails, reason carries the explanation to abortStart.
    if (!QFileInfo::exists(own) && !createDefaultSettings(own, reason)) {
      abortStart(reason);
      return;
    }
    settingsFile = own;
  }
  readIniFile();
  writeHandle();
  if (!fileToOpen.isEmpty()) {
    openFileAtStart(fileToOpen);
  } else {
    // No file was named: the panel is cleared and the figure is reset, with a logo file set from
    // the bitmap directory.
    setStatusText(3, QString());
    m_Figure->reset();
    m_Figure->setLogoFile(bitmapDirectory + QStringLiteral("L_Blue.bmp"));
  }
  for (const QString& p : zoomParameters) {
    // A parameter that starts with the percent sign asks for a fit to the window. In the other
    // form, "110%", the sign is removed and 110 / 100 = 1.1 goes to setZoom, which chooses 100% as
    // the largest entry below it.
    if (p.startsWith(QLatin1Char('%'))) {
      fitToWindow();
      continue;
    }
    QString number = p;
    number.remove(QLatin1Char('%'));
    bool ok = false;
    const double value = number.trimmed().toDouble(&ok);
    if (ok && std::isfinite(value)) {
      zoom = value / 100;
      setZoom(value / 100);
    } else {
      zoom = 1;
    }
  }
  // Laid out once at the end, so that the last zoom parameter and the figure that was opened take
  // effect together.
  layoutFigure();
}

// Has to be called before the start runs. It also records the current directory, against which
// relative file names are resolved later, when the current directory may already be another one.
void TFormTools::setCommandLine(const QStringList& parameters) {
  m_parameters = parameters;
  m_startDirectory = QDir::currentPath();
}

// Only notes the failure and tells the user; FormShow closes the window once readCommandLine has
// returned.
void TFormTools::abortStart(const QString& reason) {
  m_startAborted = true;
  showError(QStringLiteral("Missing information...\r\n") + reason + QStringLiteral("\r\nAbort."));
}

void TFormTools::openFileAtStart(const QString& fileName) {
  setStatusText(3, fileName);
  m_Figure->reset();
  {
    // The braces limit the scope to the reading. During that time the magnifier does not paint and
    // a fit that comes due is postponed; both resume at the closing brace, before the result is
    // examined.
    TWorkScope work(*this);
    m_Figure->readFromFile(false, fileName);
  }
  // A file that could not be read, is no figure or whose reading was cancelled leaves no figure
  // open and no recent file.
  if (readRefused(fileName)) {
    showNoFigure();
    return;
  }
  addRecentFile(fileName);
  // Runs after the file was accepted, since the theme is rebuilt from the figure that has just
  // been read.
  rebuildCurrentTheme();
  m_Figure->setMother(this);
  magnifierSetFigure();
}

// =============================================================================================
// Ternary and reciprocal frames

void TFormTools::AddTernaryFrameClick() { ternaryFrameCommand(20); }
// Command 20 stands for adding and 21 for editing, here and for the square. The number selects the
// dialog's caption and decides whether cropping can take place.
void TFormTools::EditTernaryFrameClick() { ternaryFrameCommand(21); }
void TFormTools::AddReciprocalFrameClick() { reciprocalFrameCommand(20); }
void TFormTools::EditReciprocalFrameClick() { reciprocalFrameCommand(21); }

namespace {
// These captions also act as a switch: generatedFrameRequest offers the crop when the caption it
// receives equals the edit caption. An edit must therefore pass these very constants.
const QString kEditTernaryCaption = QStringLiteral("Edit Ternary Frame");
const QString kEditReciprocalCaption = QStringLiteral("Edit Reciprocal Frame");

// The request of the triangle's or the square's dialog: only an edit has an existing frame with
// objects outside it to crop.
TGeneratedFrameDialogRequest generatedFrameRequest(const QString& dialogCaption, const QString& editCaption) {
  TGeneratedFrameDialogRequest request;
  request.caption = dialogCaption;
  request.crop = false;
  request.cropEnabled = dialogCaption == editCaption;
  return request;
}

// The scratch frame takes the frame the dialog handed back; false when it was cancelled.
template <class Frame, class Answer>
bool takeGeneratedFrame(Frame& frame, const Answer& answer, bool& crop) {
  // Evaluated before the test for a cancelled dialog, so crop has a defined value in both cases:
  // without a frame it is false whatever the answer says.
  crop = answer.frame && answer.crop;
  if (!answer.frame) return false;
  frame.assign(answer.frame.get());
  return true;
}
}  // namespace

// Shows the dialog on the scratch frame and returns false if it was cancelled; the frame then
// keeps its earlier settings. The figure itself is not changed here.
bool TFormTools::runTernaryFrameDialog(TGTernFrame& frame, const QString& dialogCaption, bool& crop) {
  const TGeneratedFrameDialogRequest request = generatedFrameRequest(dialogCaption, kEditTernaryCaption);
  return takeGeneratedFrame(frame, editDialogs().editTernFrame(this, frame, request), crop);
}

bool TFormTools::runReciprocalFrameDialog(TGRecipFrame& frame, const QString& dialogCaption, bool& crop) {
  const TGeneratedFrameDialogRequest request = generatedFrameRequest(dialogCaption, kEditReciprocalCaption);
  return takeGeneratedFrame(frame, editDialogs().editRecipFrame(this, frame, request), crop);
}

// Adds or edits the triangle. The user's changes go into a scratch frame, so up to the
// confirmation the figure is untouched and each early return leaves it as it was. After that the
// order counts: take the undo step, reset the XY frame, hand over the triangle, crop, record the
// step, lay out.
void TFormTools::ternaryFrameCommand(int command) {
  TGTernFrame scratch;
  scratch.setMother(m_Figure.get());
  // An existing triangle fills the scratch frame for the Add command as well, so the dialog starts
  // from the present settings.
  if (m_Figure->getTernFrame()) scratch.assign(m_Figure->getTernFrame());
  bool crop = false;
  const QString dialogCaption = command == 20 ? QStringLiteral("Add Ternary Frame") : kEditTernaryCaption;
  if (!runTernaryFrameDialog(scratch, dialogCaption, crop)) return;
  // The same triangle handed back: nothing to ask and nothing to reset.
  if (!crop && m_Figure->isTernaryFigure() && m_Figure->getTernFrame() &&
      m_Figure->getTernFrame()->sameSettings(scratch))
    return;
  if (askQuestion(QStringLiteral("To add a ternary Gibbs triangle (frame), the figure XY frame must be reset."),
                  TMsgButtons::OKCancel) != TMsgAnswer::OK)
    return;
  // One step takes it all back: the Cartesian frame as it is, the triangle and square the figure
  // has (taken into the step: a figure keeps one of the two, the file has room for one) and
  // what the crop changes.
  auto step = std::make_unique<TFrameStep>(dialogCaption, *m_Figure, TFrameStep::TScope::AllFrames);

  TGFrame* frame = m_Figure->getFrame();
  // Gives the frame the proportions 217 to 150: a width of 217 yields a height of 150. The
  // triangle's coordinates from 0 to 1 are then set on both axes.
  frame->setYLength(frame->getXLength() * 150 / 217);
  frame->setXTitle(QString());
  frame->setYTitle(QString());
  frame->setXMin(0);
  frame->setXMax(1);
  frame->setXInc(0.01);
  frame->setXLabel(0.1);
  frame->setYMin(0);
  frame->setYMax(1);
  frame->setYInc(0.01);
  frame->setYLabel(0.1);

  scratch.setStored(false);
  scratch.setVisible(true);
  scratch.setTarget(m_Figure->getTarget());
  m_Figure->setTernFrame(&scratch);

  centreViewOnTriangle(*m_Figure);
  // The crop comes after the triangle is in place, because it works against it. What it changes
  // goes into the step, so that one undo brings the cropped objects back too.
  if (command == 21 && crop) step->keepCrop(m_Figure->cropToTriangle());
  // Moves the step away, so anything that still has to go into it must be added before this line.
  recordFrameStep(std::move(step));
  updateMenus();
  layoutFigure();
}

// The counterpart of ternaryFrameCommand for the square, with the same order of steps; a change to
// one usually belongs in the other. The limits of the XY frame are the main difference.
void TFormTools::reciprocalFrameCommand(int command) {
  TGRecipFrame scratch;
  scratch.setMother(m_Figure.get());
  if (m_Figure->getRecipFrame()) scratch.assign(m_Figure->getRecipFrame());
  bool crop = false;
  const QString dialogCaption = command == 20 ? QStringLiteral("Add Reciprocal Frame") : kEditReciprocalCaption;
  if (!runReciprocalFrameDialog(scratch, dialogCaption, crop)) return;
  if (!crop && m_Figure->isReciprocalFigure() && m_Figure->getRecipFrame() &&
      m_Figure->getRecipFrame()->sameSettings(scratch))
    return;
  if (askQuestion(QStringLiteral("To add a reciprocal Gibbs square (frame), the figure XY frame must be reset."),
                  TMsgButtons::OKCancel) != TMsgAnswer::OK)
    return;
  // As for the triangle: the step holds the frames as they are and what the crop changes.
  auto step = std::make_unique<TFrameStep>(dialogCaption, *m_Figure, TFrameStep::TScope::AllFrames);

  TGFrame* frame = m_Figure->getFrame();
  frame->setYLength(frame->getXLength() * 150 / 217);
  frame->setXTitle(QString());
  frame->setYTitle(QString());
  // The limits are centred on 0.5 and suit the 217 to 150 proportions. The x range is 1.7216 and
  // the y range 1.19, so 1.7216 / 217 and 1.19 / 150 both give about 0.00793, and a unit is
  // equally long in both directions. The increments 0.8608 and 0.595 are half of each range.
  frame->setXMin(-0.3608);
  frame->setXMax(1.3608);
  frame->setXInc(0.8608);
  frame->setXLabel(0.8608);
  frame->setYMin(-0.095);
  frame->setYMax(1.095);
  frame->setYInc(0.595);
  frame->setYLabel(0.595);

  scratch.setStored(false);
  scratch.setVisible(true);
  scratch.setTarget(m_Figure->getTarget());
  m_Figure->setRecipFrame(&scratch);

  centreViewOnSquare(*m_Figure);
  if (command == 21 && crop) step->keepCrop(m_Figure->cropToSquare());
  recordFrameStep(std::move(step));
  updateMenus();
  layoutFigure();
}

// =============================================================================================
// The Cartesian frame

void TFormTools::EditFrameClick() {
  TFrameDialogRequest request;
  // A figure with a triangle or a square has an XY frame that was set to suit it, so the dialog is
  // told to restrict what can be changed.
  request.restricted = m_Figure->isTernaryFigure() || m_Figure->isReciprocalFigure();
  // The window's own editFrame gives the dialog the settings file for its template buttons.
  const std::unique_ptr<TGFrame> frame = editFrame(this, *m_Figure->getFrame(), request);
  // A cancelled dialog returns no frame, and the test for it stands first so that the pointer is
  // not followed. If editCartesianFrame reports false, the layout is skipped too.
  if (!frame || !editCartesianFrame(*m_Figure, *frame, QStringLiteral("Frame and Scale"))) return;
  updateUndoState();
  layoutFigure();
}

// A step that finds no difference between its snapshot and the present figure is dropped, so the
// user does not meet an undo that does nothing. The caller gives up ownership either way.
void TFormTools::recordFrameStep(std::unique_ptr<TFrameStep> step) {
  if (step && step->changes(*m_Figure)) m_Figure->getHistory().record(std::move(step));
}

// =============================================================================================
// View commands of this window

void TFormTools::ViewRefreshClick() { PaintBoxMainPaint(); }
void TFormTools::ViewToolBarClick() { ToolBarMain->setVisible(ViewToolBar->isChecked()); }
// Despite the caption this mark governs PanelMain, the row with the speed buttons and the zoom
// list. The real menu bar stays, so the way back to this command remains open.
void TFormTools::ViewMenuBarClick() { PanelMain->setVisible(ViewMenuBar->isChecked()); }
void TFormTools::ViewFullWindowClick() { fitToWindow(); }

void TFormTools::ViewBlackWhiteClick() {
  // layoutFigure copies this mark to the figure again, which keeps the two in step after another
  // figure has been read.
  m_Figure->setBlackWhite(ViewBlackWhite->isChecked());
  layoutFigure();
}

// The screen and the pictures saved from the window follow the check mark.
void TFormTools::ViewSmoothClick() {
  // A canvas that already exists has to be told; one created later reads the mark in
  // ensureBackImage. The size does not change, so repainting is enough and no layout is needed.
  if (m_backCanvas) m_backCanvas->setSmooth(ViewSmooth->isChecked());
  if (m_formZoomIt) m_formZoomIt->setSmooth(ViewSmooth->isChecked());
  PaintBoxMainPaint();
}

// Needs a full layout and not just a repaint, because the legend's place enters the size of the
// surface.
void TFormTools::ViewLegendClick() {
  m_Figure->getLegend()->setVisible(ViewLegend->isChecked());
  layoutFigure();
}


void TFormTools::ViewBigSymbolsClick() {
  m_Figure->setBigSymbols(ViewBigSymbols->isChecked());
  layoutFigure();
}

void TFormTools::AddDerivativeClick() {
  if (!m_Figure->getSelected()) showWarning(QStringLiteral("You must select a line first!"));
}

// =============================================================================================
// Seams: the commands and windows that arrive with their own units. Each handler keeps its
// menu entry, shortcut and enabling and does nothing until its work is built.


void TFormTools::TemplatesEditClick() {}
void TFormTools::HelpSlideShowClick() {}



// =============================================================================================
// Themes: kept by the template editor; the window has no command that shows it.

void TFormTools::buildStandardTheme() { m_formTemplate->buildStandardTheme(); }

void TFormTools::rebuildCurrentTheme() { m_formTemplate->rebuildCurrentTheme(m_Figure.get()); }

// The template editor does the work. It gets the current debug window before each call, since that
// window may have been set or detached since the last one.
void TFormTools::readThemeFiles(const QString& folder) {
  m_formTemplate->setDebugWindow(m_debugWindow);
  m_formTemplate->readThemeFiles(folder);
}

void TFormTools::writeThemeFiles() {
  m_formTemplate->setDebugWindow(m_debugWindow);
  m_formTemplate->writeThemeFiles();
}

// =============================================================================================
// Auxiliary windows: the magnifier, the debug window, the info window and the about box

void TFormTools::ViewZoomClick() {
  writeDebug(QStringLiteral("TFormTools.ViewZoomClick"));
  // The magnifier draws with its own setting, so it is brought into line with the check mark
  // before it appears.
  m_formZoomIt->setSmooth(ViewSmooth->isChecked());
  m_formZoomIt->show();
  m_formZoomIt->raise();
  magnifierSetFigure();
}

// Gives the magnifier the figure to show. It is called when the magnifier is opened and after a
// file has been read at the start.
void TFormTools::magnifierSetFigure() {
  if (m_formZoomIt) m_formZoomIt->setFigure(m_Figure.get());
}

// Links the debug window to the figure, to a line being entered and to this window, so that their
// messages appear in it. detachDebugWindow is the counterpart that cuts these links again.
void TFormTools::ViewDebuggerClick() {
  m_Figure->setDebug(m_formDebug);
  if (newLine) newLine->setDebug(m_formDebug);
  setDebugWindow(m_formDebug);
  m_formDebug->show();
  m_formDebug->raise();
}

void TFormTools::ViewInfoOnObjectClick() {
  writeDebug(QStringLiteral("TFormTools.ViewInfoOnObjectClick"));
  const TGDraw* selected = m_Figure->getSelected();
  // Without a selection the command ends quietly; the first debug line has been written by then,
  // the one with the description has not.
  if (!selected) return;
  writeDebug(QStringLiteral("TFormTools.ViewInfoOnObjectClick : selected object = ") + selected->getDescription());
  showObjectInfo(selected);
}

void TFormTools::showObjectInfo(const TGDraw* object) {
  // The leading colons are needed: inside the class the plain name means this method, which would
  // hide the free function. That function takes a reference, hence the test for null first.
  if (object) ::showObjectInfo(this, *object);
}

// exec runs the box as a modal dialog and returns when it is closed; the box itself is kept and
// used again the next time.
void TFormTools::HelpAboutClick() { m_aboutBox->exec(); }
