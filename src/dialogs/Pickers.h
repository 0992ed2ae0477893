#pragma once
// TPickers: every dialog that a dialog opens for one answer (a colour, a font, a file to open or
// to save) behind one interface, so that a test answers them without a modal dialog. Without an
// installed service the standard one is used: Qt's own dialogs, never the desktop's native ones,
// so each is an ordinary modal widget that behaves alike everywhere, offscreen included.
//
// Each entry is a request, an answer (none: the user cancelled) and one virtual operation here,
// in TStandardPickers and in the tests' TScriptedPickers. Besides the platform's pickers it
// holds the dialogs' own: the colour palette, the character picker and the rich label editor of
// the label dialog, the error-bar dialog of the symbol dialog, the symbol dialog itself, and the
// print dialog.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <QPoint>
#include <QSize>

#include <memory>
#include <optional>
#include <vector>

#include "dialogs/DialogSeams.h"
#include "objects/GFont.h"
#include "objects/GSymbol.h"
#include "platform/Types.h"

class QFontDialog;
class QPrinter;
class QPushButton;
class TGLabel;

// A copy of a drawable made through its own assign, for the requests and answers that carry
// one; none for none.
template <class T>
std::shared_ptr<const T> sharedCopy(const T* source) {
  if (!source) return nullptr;
  auto copy = std::make_shared<T>();
  copy->assign(source);
  return copy;
}

// The custom colours the object dialogs give the colour picker: nine greys, white to black.
const std::vector<TColor>& greyCustomColors();

struct TColorRequest {
  TColor color = clBlack;  // 0x00BBGGRR
  // The dialog with its custom colour part open; Qt's always shows it.
  bool fullOpen = false;
  // Shown as the custom colours while the dialog is open; the previous ones come back after.
  std::vector<TColor> customColors;
  QString title;
};

struct TFontRequest {
  // Name, size, colour and styles are offered and answered; the rest comes back as given.
  TGFont font;
  QString title;
};

struct TOpenFileRequest {
  QString title;
  // Qt's form "bitmap (*.bmp);;All files (*)" or pairs "bitmap (*.bmp)|*.bmp|..." (qtFileFilter).
  QString filter;
  QString defaultExtension;  // "bmp" (a leading "*." or "." is ignored)
  QString initialFile;
};

struct TSaveFileRequest {
  QString title;
  QStringList filters;  // one entry a type, Qt's form: "FIG file (*.fig)"
  int filterIndex = 1;  // the type chosen at first, from 1
  QString defaultExtension;
  QString initialName;  // a file name, or a path whose folder is opened
};

struct TSaveFileAnswer {
  QString fileName;
  int filterIndex = 1;  // the type chosen, from 1
};

// The sixteen standard colours of the palette (TFormSolidColor).
struct TPaletteRequest {
  TColor color = clBlack;         // the swatch that has the focus at first, when it is one of them
  std::optional<QPoint> topLeft;  // where the palette opens, in screen pixels
};

// One character of a font (TFormTextSymbol).
struct TTextSymbolRequest {
  QString fontName;  // preselected
  QSize size;        // the window's size; an empty size leaves the picker's own
};

struct TTextSymbolAnswer {
  QString fontName;  // the font chosen in the picker
  QString symbol;    // the character chosen, empty when no cell was
};

// A rich label edited piece by piece (TFormSuperLabel). The request holds a copy of the label,
// so that what was asked stays readable after the call.
struct TRichLabelRequest {
  std::shared_ptr<const TGLabel> label;
  std::optional<QPoint> topCentre;  // the middle of the editor's top edge, in screen pixels
};

struct TRichLabelAnswer {
  std::shared_ptr<const TGLabel> label;  // the label as the editor hands it back
};

// The print dialog over a printer the caller owns and prints on: the dialog chooses the printer
// or file, the pages and the copies on it.
struct TPrintRequest {
  QPrinter* printer = nullptr;  // not owned
  QString title;                // the document's name
};

struct TPrintAnswer {
  int copies = 1;  // as the printer was set up
};

// The error-bar dialog, opened from the symbol dialog. Request and answer hold copies of the bars.
struct TErrorBarsRequest {
  std::shared_ptr<const TGError> errorBars;  // none: reset bars
  std::optional<TColor> color;               // given after the bars: the colour reset bars take
  std::optional<QPoint> position;            // the dialog's top left on the screen
};

struct TErrorBarsAnswer {
  std::shared_ptr<const TGError> errorBars;  // the bars as the dialog hands them back
};

// The symbol dialog, asked for one symbol: the line and legend dialogs ask for a type and a
// colour with request.symbolOnly.
struct TSymbolRequest {
  std::shared_ptr<const TGSymbol> symbol;
  TSymbolDialogRequest request;
};

struct TSymbolAnswer {
  std::shared_ptr<const TGSymbol> symbol;  // the symbol the dialog handed back
};

class TPickers {
 public:
  virtual ~TPickers() = default;

  virtual std::optional<TColor> pickColor(QWidget* parent, const TColorRequest& request) = 0;
  virtual std::optional<TGFont> pickFont(QWidget* parent, const TFontRequest& request) = 0;
  // An existing file, or none.
  virtual std::optional<QString> pickOpenFile(QWidget* parent, const TOpenFileRequest& request) = 0;
  virtual std::optional<TSaveFileAnswer> pickSaveFile(QWidget* parent, const TSaveFileRequest& request) = 0;
  // None: the palette was closed without a pick.
  virtual std::optional<TColor> pickPaletteColor(QWidget* parent, const TPaletteRequest& request) = 0;
  virtual std::optional<TTextSymbolAnswer> pickTextSymbol(QWidget* parent, const TTextSymbolRequest& request) = 0;
  virtual std::optional<TRichLabelAnswer> pickRichLabel(QWidget* parent, const TRichLabelRequest& request) = 0;
  // None: the user cancelled and nothing is printed.
  virtual std::optional<TPrintAnswer> pickPrinter(QWidget* parent, const TPrintRequest& request) = 0;
  virtual std::optional<TErrorBarsAnswer> pickErrorBars(QWidget* parent, const TErrorBarsRequest& request) = 0;
  virtual std::optional<TSymbolAnswer> pickSymbol(QWidget* parent, const TSymbolRequest& request) = 0;
};

// The process-wide service: the installed one, else the standard one.
TPickers& pickers();
// Installs a service (not owned); nullptr goes back to the standard one. Returns the previous
// installation so that a scope can restore it.
TPickers* installPickers(TPickers* service);

class TStandardPickers : public TPickers {
 public:
  std::optional<TColor> pickColor(QWidget* parent, const TColorRequest& request) override;
  std::optional<TGFont> pickFont(QWidget* parent, const TFontRequest& request) override;
  std::optional<QString> pickOpenFile(QWidget* parent, const TOpenFileRequest& request) override;
  std::optional<TSaveFileAnswer> pickSaveFile(QWidget* parent, const TSaveFileRequest& request) override;
  std::optional<TColor> pickPaletteColor(QWidget* parent, const TPaletteRequest& request) override;
  std::optional<TTextSymbolAnswer> pickTextSymbol(QWidget* parent, const TTextSymbolRequest& request) override;
  std::optional<TRichLabelAnswer> pickRichLabel(QWidget* parent, const TRichLabelRequest& request) override;
  std::optional<TPrintAnswer> pickPrinter(QWidget* parent, const TPrintRequest& request) override;
  std::optional<TErrorBarsAnswer> pickErrorBars(QWidget* parent, const TErrorBarsRequest& request) override;
  // The symbol dialog through its seam, editSymbolDialog.
  std::optional<TSymbolAnswer> pickSymbol(QWidget* parent, const TSymbolRequest& request) override;

 protected:
  // Shows a prepared dialog modally and answers its result; a test answers the dialog here.
  virtual int runDialog(QDialog& dialog);
};

// The font picker of TStandardPickers: Qt's font choice with a colour button beside it, since
// Qt's font dialog has none. The colour button asks pickers() for the colour.
class TFontColorDialog : public QDialog {
 public:
  explicit TFontColorDialog(QWidget* parent = nullptr);

  void setFont(const TGFont& font);
  // The font offered, with what the user changed: a family, size or style left alone comes
  // back as given even where Qt shows a stand-in for a font that is not installed.
  TGFont getFont() const;

  QFontDialog* fontChoice() const { return m_fontChoice; }
  QPushButton* colorButton() const { return m_colorButton; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showColor();
  void pickColor();

  QFontDialog* m_fontChoice;
  QPushButton* m_colorButton;
  TGFont m_given;
  QFont m_shown;
  TColor m_color = clBlack;
};

// Qt's filter text for a filter in either form: "desc|*.a;*.b|desc2|*.c" becomes
// "desc (*.a *.b);;desc2 (*.c)" (a description that already names its patterns keeps its own);
// a filter without "|" is Qt's already and stays.
QString qtFileFilter(const QString& filter);
