/*
 * Each pick method builds a dialog on the stack, fills it from the request, runs it and turns the
 * accepted state into an answer; any other result gives nullopt. Callers arrive through pickers(),
 * which prefers the installed service to the standard one. The dialogs built here go through
 * runDialog, so overriding that one method replaces the modal loop, while pickSymbol hands its
 * work to editSymbolDialog. TFontColorDialog calls back into pickers() for its colour, so an
 * installed service answers that nested question too.
 */
#include "dialogs/Pickers.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

#include "dialogs/form_Errors.h"
#include "dialogs/form_SuperLabel.h"
#include "dialogs/form_TextSymbol.h"
#include "dialogs/form_color.h"
#include "objects/GLabel.h"
#include "platform/Canvas.h"

namespace {

TStandardPickers g_standard;
// pickers() dereferences this pointer on each call, so whoever installs a service must keep it
// alive until another one, or nullptr, takes its place.
TPickers* g_installed = nullptr;

// Qt's custom colours belong to the whole process: a request's own are shown while its dialog is
// open (the slots it leaves white), and the previous ones come back after.
class TCustomColorsScope {
 public:
  // An empty list leaves the process's colours alone: m_previous stays empty and the destructor
  // has nothing to put back. With nine colours, slots 0 to 8 take them and the later slots turn
  // white.
  explicit TCustomColorsScope(const std::vector<TColor>& colors) : m_active(!colors.empty()) {
    if (!m_active) return;
    for (int i = 0; i < QColorDialog::customCount(); ++i) {
      // The old colour is read before its slot is overwritten. Entry i of m_previous belongs to
      // slot i, which is what the destructor counts on.
      m_previous.push_back(QColorDialog::customColor(i));
      const auto slot = static_cast<std::size_t>(i);
      QColorDialog::setCustomColor(i, slot < colors.size() ? toQColor(colors[slot]) : QColor(Qt::white));
    }
  }
  ~TCustomColorsScope() {
    for (std::size_t i = 0; i < m_previous.size(); ++i) QColorDialog::setCustomColor(static_cast<int>(i), m_previous[i]);
  }
  // A copy would restore the same slots a second time, possibly while another dialog is showing
  // its own colours.
  TCustomColorsScope(const TCustomColorsScope&) = delete;
  TCustomColorsScope& operator=(const TCustomColorsScope&) = delete;

 private:
  bool m_active;
  std::vector<QColor> m_previous;
};

QString bareExtension(QString extension) {
  // Trimmed first, because the loop looks only at the first character. " *.bmp" becomes "bmp",
  // ".tar.gz" becomes "tar.gz", and "*.*" ends up empty, which the callers take as no default
  // suffix.
  extension = extension.trimmed();
  while (extension.startsWith(QLatin1Char('*')) || extension.startsWith(QLatin1Char('.'))) extension.remove(0, 1);
  return extension;
}

// The extension of a filter that names exactly one, "Tabular files (*.tab)" -> "tab"; else empty.
QString filterExtension(const QString& filter) {
  // The match is tied to the end of the text and allows one pattern in the brackets, so "Images
  // (*.bmp *.png)" and "All files (*)" both give an empty result.
  static const QRegularExpression kOne(QStringLiteral("\\(\\*\\.([A-Za-z0-9_]+)\\)\\s*$"));
  const QRegularExpressionMatch m = kOne.match(filter);
  return m.hasMatch() ? m.captured(1) : QString();
}

// Opens the folder of a file name that has one, and names the file.
void startAt(QFileDialog& dialog, const QString& fileName) {
  if (fileName.trimmed().isEmpty()) return;
  const QFileInfo info(fileName.trimmed());
  // QFileInfo resolves a bare name against the working directory, which would normally exist. The
  // test for a slash keeps such a name from moving the dialog there. The folder is set before the
  // file is selected, so the name applies to that folder.
  if (fileName.contains(QLatin1Char('/')) && info.absoluteDir().exists()) dialog.setDirectory(info.absolutePath());
  dialog.selectFile(info.fileName());
}

// Gives the styles as a bit mask, so that getFont can compare two fonts with one exclusive or.
int fontStyles(const QFont& f) {
  return (f.bold() ? fsBold : 0) | (f.italic() ? fsItalic : 0) | (f.underline() ? fsUnderline : 0) |
         (f.strikeOut() ? fsStrikeout : 0);
}

}  // namespace

TPickers& pickers() { return g_installed ? *g_installed : g_standard; }

const std::vector<TColor>& greyCustomColors() {
  // Built on the first call and kept for the rest of the process, so the returned reference stays
  // valid. The three channels of each grey are equal, so the byte order of TColor makes no
  // difference here.
  static const std::vector<TColor> greys = {0xFFFFFF, 0xDDDDDD, 0xBBBBBB, 0x999999, 0x777777,
                                            0x555555, 0x333333, 0x111111, 0x000000};
  return greys;
}

TPickers* installPickers(TPickers* service) {
  TPickers* previous = g_installed;
  // Nested installations have to be undone in reverse order, each passing back the pointer it got.
  // A returned nullptr means the standard service was in use, and passing it back restores that.
  g_installed = service;
  return previous;
}

int TStandardPickers::runDialog(QDialog& dialog) { return dialog.exec(); }

std::optional<TColor> TStandardPickers::pickColor(QWidget* parent, const TColorRequest& request) {
  QColorDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("ColorDialog"));
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
  dialog.setCurrentColor(toQColor(request.color));
  // Must stand before runDialog and live until the method returns, so that the previous colours
  // come back on acceptance and on cancel alike.
  const TCustomColorsScope custom(request.customColors);
  if (runDialog(dialog) != QDialog::Accepted) return std::nullopt;
  // Qt fills selectedColor when the dialog itself is accepted. An override of runDialog therefore
  // has to accept the dialog, not merely return Accepted.
  return fromQColor(dialog.selectedColor());
}

std::optional<TGFont> TStandardPickers::pickFont(QWidget* parent, const TFontRequest& request) {
  TFontColorDialog dialog(parent);
  if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
  dialog.setFont(request.font);
  if (runDialog(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.getFont();
}

std::optional<QString> TStandardPickers::pickOpenFile(QWidget* parent, const TOpenFileRequest& request) {
  QFileDialog dialog(parent, request.title);
  dialog.setObjectName(QStringLiteral("OpenDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  const QString filter = qtFileFilter(request.filter);
  if (!filter.isEmpty()) dialog.setNameFilters(filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts));
  const QString extension = bareExtension(request.defaultExtension);
  if (!extension.isEmpty()) dialog.setDefaultSuffix(extension);
  startAt(dialog, request.initialFile);
  if (runDialog(dialog) != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  const QFileInfo chosen(files.first());
  // The path must be a file at this moment; a folder or a name that has vanished counts as no
  // answer.
  if (!chosen.isFile()) return std::nullopt;
  return chosen.absoluteFilePath();
}

std::optional<TSaveFileAnswer> TStandardPickers::pickSaveFile(QWidget* parent, const TSaveFileRequest& request) {
  QFileDialog dialog(parent, request.title);
  dialog.setObjectName(QStringLiteral("SaveDialog"));
  // The caller asks before it replaces a file, through the message boxes, for the name really
  // written.
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!request.filters.isEmpty()) {
    dialog.setNameFilters(request.filters);
    // The request counts from 1 and the list from 0, so index 2 takes entry 1. An index of 0 or
    // one past the end falls back to the first filter.
    dialog.selectNameFilter(request.filters.value(request.filterIndex - 1, request.filters.first()));
  }
  const QString extension = bareExtension(request.defaultExtension);
  if (!extension.isEmpty()) {
    dialog.setDefaultSuffix(extension);
    // A name typed without extension takes that of the type the user chose, where the type
    // names one extension; the default otherwise.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, extension](const QString& filter) {
      // With the default "txt", choosing "Tabular files (*.tab)" makes the suffix "tab", and "All
      // files (*)" brings back "txt". The opening filter is selected before this connection is
      // made, so the default holds until the user switches type.
      const QString chosen = filterExtension(filter);
      dialog.setDefaultSuffix(chosen.isEmpty() ? extension : chosen);
    });
  }
  startAt(dialog, request.initialName);
  if (runDialog(dialog) != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty() || files.first().isEmpty()) return std::nullopt;
  TSaveFileAnswer answer;
  answer.fileName = files.first();
  // indexOf answers -1 for a filter that is not in the list, as when the request had none; adding
  // 1 gives 0, and max lifts that to 1. The third filter gives 2 + 1 = 3.
  answer.filterIndex = std::max(1, static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter())) + 1);
  return answer;
}

std::optional<TColor> TStandardPickers::pickPaletteColor(QWidget* parent, const TPaletteRequest& request) {
  TFormSolidColor form(parent);
  form.setColor(request.color);
  if (request.topLeft) form.move(*request.topLeft);
  if (runDialog(form) != QDialog::Accepted) return std::nullopt;
  return form.getPickedColor();
}

std::optional<TTextSymbolAnswer> TStandardPickers::pickTextSymbol(QWidget* parent, const TTextSymbolRequest& request) {
  TFormTextSymbol form(parent);
  // The requested size is raised to the form's minimum in each direction separately: 100 by 400
  // against a minimum of 200 by 300 gives 200 by 400.
  if (request.size.isValid() && !request.size.isEmpty()) form.resize(request.size.expandedTo(form.minimumSize()));
  form.setFontName(request.fontName);
  if (runDialog(form) != QDialog::Accepted) return std::nullopt;
  return TTextSymbolAnswer{form.getFontName(), form.getSymbol()};
}

std::optional<TRichLabelAnswer> TStandardPickers::pickRichLabel(QWidget* parent, const TRichLabelRequest& request) {
  if (!request.label) return std::nullopt;
  TFormSuperLabel form(parent);
  form.setLabel(request.label.get());
  // Turns the middle of the top edge into a left edge: a centre at 500 and a width of 300 put the
  // form at x = 350.
  if (request.topCentre) form.move(request.topCentre->x() - form.width() / 2, request.topCentre->y());
  if (runDialog(form) != QDialog::Accepted) return std::nullopt;
  // The label is copied while the form still exists, so the answer does not depend on the form's
  // lifetime.
  return TRichLabelAnswer{sharedCopy(&form.getLabel())};
}

std::optional<TErrorBarsAnswer> TStandardPickers::pickErrorBars(QWidget* parent, const TErrorBarsRequest& request) {
  TFormErrors dialog(parent);
  dialog.setError(request.errorBars.get());
  if (request.color) dialog.setColor(*request.color);
  if (request.position) dialog.move(*request.position);
  if (runDialog(dialog) != QDialog::Accepted) return std::nullopt;
  // sharedCopy passes a null through, so an accepted dialog without bars still gives an answer,
  // one whose errorBars is null.
  return TErrorBarsAnswer{sharedCopy(dialog.getError())};
}

std::optional<TSymbolAnswer> TStandardPickers::pickSymbol(QWidget* parent, const TSymbolRequest& request) {
  if (!request.symbol) return std::nullopt;
  // This dialog runs behind editSymbolDialog, so runDialog plays no part. A result without a
  // symbol is what counts as a cancel.
  const TSymbolDialogAnswer answer = editSymbolDialog(parent, *request.symbol, request.request);
  if (!answer.symbol) return std::nullopt;
  return TSymbolAnswer{sharedCopy(answer.symbol.get())};
}

// ---------------------------------------------------------------------------------------------

TFontColorDialog::TFontColorDialog(QWidget* parent)
    : QDialog(parent), m_fontChoice(new QFontDialog(this)), m_colorButton(new QPushButton(this)) {
  setObjectName(QStringLiteral("FontDialog"));
  setWindowTitle(QStringLiteral("Font"));
  m_fontChoice->setObjectName(QStringLiteral("FontChoice"));
  // NoButtons leaves the OK and Cancel row below as the only one, so accepting always goes through
  // the outer dialog.
  m_fontChoice->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
  // A QDialog is a window by default, even with a parent. As a plain widget it can sit in the
  // layout.
  m_fontChoice->setWindowFlags(Qt::Widget);
  // The font choice is a dialog of its own: Enter and Escape there would close only it.
  m_fontChoice->installEventFilter(this);

  auto* colorLabel = new QLabel(QStringLiteral("Color:"), this);
  m_colorButton->setObjectName(QStringLiteral("ButtonColor"));
  m_colorButton->setText(QStringLiteral("Color..."));
  // Push buttons in a dialog are auto-default, so Enter on this one would otherwise open the
  // colour picker instead of accepting.
  m_colorButton->setAutoDefault(false);
  colorLabel->setBuddy(m_colorButton);
  connect(m_colorButton, &QPushButton::clicked, this, [this] { pickColor(); });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* colorRow = new QHBoxLayout;
  colorRow->addWidget(colorLabel);
  colorRow->addWidget(m_colorButton);
  colorRow->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_fontChoice);
  layout->addLayout(colorRow);
  layout->addWidget(buttons);
  showColor();
}

bool TFontColorDialog::eventFilter(QObject* watched, QEvent* event) {
  // Keys that the fields inside the font choice leave unused travel up to it and are caught here.
  // Returning true stops them before the inner dialog handles them; Key_Enter is the one on the
  // keypad.
  if (watched == m_fontChoice && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
      reject();
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFontColorDialog::setFont(const TGFont& font) {
  m_given = font;
  QFont shown;
  font.toTFont(&shown);
  m_fontChoice->setCurrentFont(shown);
  // Read back from the control, not taken from shown, because Qt may display something else than
  // it was given. getFont compares against this, so a substitution by Qt does not count as a
  // change by the user.
  m_shown = m_fontChoice->currentFont();
  m_color = font.getColor();
  showColor();
}

TGFont TFontColorDialog::getFont() const {
  TGFont out;
  out.assign(&m_given);
  const QFont now = m_fontChoice->currentFont();
  if (now.family() != m_shown.family()) out.setName(now.family());
  if (now.pointSize() != m_shown.pointSize()) out.setSize(now.pointSize());
  const int changed = fontStyles(now) ^ fontStyles(m_shown);
  // changed marks the styles the user flipped; those come from the control and the others from the
  // given font. Given and shown bold, now bold and italic: changed is italic alone, bold stays
  // from m_given and italic is added.
  out.setStyles((m_given.getStyles() & ~changed) | (fontStyles(now) & changed));
  out.setColor(m_color);
  return out;
}

void TFontColorDialog::showColor() {
  QPixmap swatch(32, 14);
  swatch.fill(toQColor(m_color));
  m_colorButton->setIcon(QIcon(swatch));
  // Without this the button would fit the swatch into the style's default icon size.
  m_colorButton->setIconSize(swatch.size());
}

void TFontColorDialog::pickColor() {
  // customColors stays empty, so the standard picker leaves the process's custom colours as they
  // are. A cancel keeps m_color.
  TColorRequest request;
  request.color = m_color;
  if (const std::optional<TColor> color = pickers().pickColor(this, request)) {
    m_color = *color;
    showColor();
  }
}

// ---------------------------------------------------------------------------------------------

QString qtFileFilter(const QString& filter) {
  if (!filter.contains(QLatin1Char('|'))) return filter.trimmed();
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList entries;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    // Parts are read in pairs. A last description without a partner gets an empty pattern list
    // from value() and is kept on its own.
    QStringList patterns = parts.value(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& p : patterns) p = p.trimmed();
    // Drops the empty pair that a closing "|" leaves: "a|*.a|" splits into "a", "*.a" and "", and
    // the last one yields no entry.
    if (description.isEmpty() && patterns.isEmpty()) continue;
    if (patterns.isEmpty() || description.endsWith(QLatin1Char(')')))
      entries << description;
    else
      entries << (description.isEmpty() ? QString() : description + QLatin1Char(' ')) + QLatin1Char('(') +
                     patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return entries.join(QStringLiteral(";;"));
}

std::optional<TPrintAnswer> TStandardPickers::pickPrinter(QWidget* parent, const TPrintRequest& request) {
  if (!request.printer) return std::nullopt;
  if (!request.title.isEmpty()) request.printer->setDocName(request.title);
  // The dialog works on the caller's own printer, so the accepted settings are already on it when
  // copyCount is read.
  QPrintDialog dialog(request.printer, parent);
  dialog.setObjectName(QStringLiteral("PrintDialog"));
  if (runDialog(dialog) != QDialog::Accepted) return std::nullopt;
  return TPrintAnswer{request.printer->copyCount()};
}
