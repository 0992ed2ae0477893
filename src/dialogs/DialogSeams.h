#pragma once
// The object dialogs as the editing commands of the main window and the object browser call
// them: one function a dialog. A dialog is given the object and what it is to offer, edits its
// own copy and, on OK, hands back the result; the caller copies the result's settings into its
// own object and records the undo snapshot before. Each function lives in its own file beside
// its dialog; until the dialog is built it answers "cancelled" and changes nothing.

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "document/ScaleChange.h"
#include "document/res/ResComponents.h"

class QWidget;
class TGBmp;
class TGFrame;
class TGLabel;
class TGLegend;
class TGLine;
class TGRecipFrame;
class TGSymbol;
class TGTernFrame;

// --- Symbol ------------------------------------------------------------------------------------
struct TSymbolDialogRequest {
  QString caption;                      // "Add Symbol", "Edit Symbol", "Select Symbol & Color"
  bool ternaryOption = false;           // showTernaryOption
  bool changeAllEnabled = false;        // enableChangeAll
  bool changeAllErrorsEnabled = false;  // enableChangeAllErrors
  bool errorsShown = false;             // setErrorsShown
  // setSymbolOnly: a type and a colour only ("Select Symbol & Color"), position and size stay.
  bool symbolOnly = false;
};

struct TSymbolDialogAnswer {
  std::unique_ptr<TGSymbol> symbol;  // none: cancelled, or a coordinate was not valid
  bool changeAll = false;
  bool changeAllErrors = false;
};

TSymbolDialogAnswer editSymbolDialog(QWidget* parent, const TGSymbol& symbol, const TSymbolDialogRequest& request);

// --- Label -------------------------------------------------------------------------------------
struct TLabelDialogRequest {
  QString caption;  // "Add Label", "Edit Label"
  bool ternaryOption = false;
  // The settings file and its section for the template buttons.
  QString templateFile;
  QString templateSection;
  // In the order they are added: each angle goes to the top of the angle list, the first text
  // is selected.
  QStringList angleChoices;
  QStringList textChoices;
};

// None: cancelled, or a value was not valid.
std::unique_ptr<TGLabel> editLabelDialog(QWidget* parent, const TGLabel& label, const TLabelDialogRequest& request);

// --- Line --------------------------------------------------------------------------------------
struct TLineDialogRequest {
  QString caption;  // "Add Line", "Edit Line"
  bool ternaryOption = false;
};

struct TLineDialogAnswer {
  bool accepted = false;
  // After OK: getLine(1) ... getLine(getLineCount()).
  std::vector<std::unique_ptr<TGLine>> lines;
};

TLineDialogAnswer editLineDialog(QWidget* parent, const TGLine& line, const TLineDialogRequest& request);

// --- Bitmap ------------------------------------------------------------------------------------
struct TBitmapDialogRequest {
  QString caption;  // "Edit Bitmap"
  bool ternaryOption = false;
};

// None: cancelled, or a field did not convert.
std::unique_ptr<TGBmp> editBitmapDialog(QWidget* parent, const TGBmp& bitmap, const TBitmapDialogRequest& request);

// --- Legend ------------------------------------------------------------------------------------
// None: cancelled.
std::unique_ptr<TGLegend> editLegendDialog(QWidget* parent, const TGLegend& legend);

// --- Frame and axes ----------------------------------------------------------------------------
struct TFrameDialogRequest {
  // A ternary or reciprocal figure: limits, steps, sides and grids are not offered.
  bool restricted = false;
  // The settings file and its section for the template buttons; without a file they are off.
  QString templateFile;
  QString templateSection;
};

// None: cancelled.
std::unique_ptr<TGFrame> editFrameDialog(QWidget* parent, const TGFrame& frame, const TFrameDialogRequest& request);

// --- Gibbs triangle and reciprocal square --------------------------------------------------------
struct TGeneratedFrameDialogRequest {
  QString caption;           // "Add Ternary Frame", "Edit Reciprocal Frame", ...
  bool crop = false;         // "crop objects outside frame" at first
  bool cropEnabled = false;  // offered only when an existing frame is edited
};

struct TTernFrameDialogAnswer {
  std::unique_ptr<TGTernFrame> frame;  // none: cancelled
  bool crop = false;
};

struct TRecipFrameDialogAnswer {
  std::unique_ptr<TGRecipFrame> frame;  // none: cancelled
  bool crop = false;
};

TTernFrameDialogAnswer editTernFrameDialog(QWidget* parent, const TGTernFrame& frame,
                                           const TGeneratedFrameDialogRequest& request);
TRecipFrameDialogAnswer editRecipFrameDialog(QWidget* parent, const TGRecipFrame& frame,
                                             const TGeneratedFrameDialogRequest& request);

// --- Ternary and reciprocal components -----------------------------------------------------------
// The offer and the answers are plain data of the result writers (document/res/ResComponents.h).
TTernaryComponentsAnswer chooseTernaryComponentsDialog(QWidget* parent, const TComponentsRequest& request);
TReciprocalComponentsAnswer chooseReciprocalComponentsDialog(QWidget* parent, const TComponentsRequest& request);

// --- Paste as ----------------------------------------------------------------------------------
// How rows of numbers from the clipboard are pasted: 0 as symbols, 1 as one line, -1 cancelled.
int pasteAsDialog(QWidget* parent);

// --- Change Scale ------------------------------------------------------------------------------
// The values of the Change Scale dialog, prepared and enabled for a ternary figure or another;
// none: cancelled.
std::optional<TScaleRequest> changeScaleDialog(QWidget* parent, bool ternary);
