/*
 * Moves the settings of a working Cartesian frame into the dialog's controls and back. The fill
 * methods put each value into its control and also remember the exact number or style behind it,
 * so that rounded text or a style outside the list does not alter the frame on the way back.
 * Fonts, the logo bitmap and the font and logo parts of a template go straight into the working
 * frame; the other edits stay in the controls until applyControls reads them. getFrame checks the
 * fields first, then assigns the working frame to a new one and lays the controls over it.
 * Templates take the same path, but write and read named entries of an ini section instead.
 */
#include "framedialogs/form_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <cmath>

#include "dialogs/ColorPanel.h"
#include "dialogs/CoordinateGroup.h"
#include "dialogs/Pickers.h"
#include "frames/GFrame.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "platform/Numbers.h"
#include "ui_form_frame.h"

namespace {

const QString kUserBitmap = QStringLiteral("User Bitmap");
// At most six decimals are shown, so the text can differ from the value; fillNumber hands both to
// m_numbers for that reason.
const QString kNumberFormat = QStringLiteral("#.######;;0");
// The frame's own numbers switch to the exponent form a decade earlier than the triangle's.
constexpr double kExponentFrom = 1e6;
const QString kKey = QStringLiteral("FRAME : ");

// Every template entry starts with kKey: key("show title") gives "FRAME : show title". Saving and
// reading must build the same names, or a stored entry is missed and its default is used.
QString key(const char* name) { return kKey + QString::fromLatin1(name); }
// A panel that holds no colour counts as black.
TColor colorOf(const TColorPanel* panel) { return panel->color().value_or(clBlack); }
// The rest brings its own leading blank: axisKey("X", " width") gives "FRAME : X width".
QString axisKey(const QString& letter, const char* rest) { return kKey + letter + QString::fromLatin1(rest); }
// Here the letter stands after "show": showKey("Y", " grid") gives "FRAME : show Y grid".
QString showKey(const QString& letter, const char* rest) {
  return kKey + QStringLiteral("show ") + letter + QString::fromLatin1(rest);
}

// Finds a control by its object name in the form. The assertion is there to catch a control that
// was renamed or has another type; it works only in builds with assertions, and elsewhere the
// caller would get a null pointer.
template <class W>
W* child(const QWidget* form, const QString& name) {
  W* w = form->findChild<W*>(name);
  Q_ASSERT_X(w, "TFormFrame", qPrintable(name));
  return w;
}

// A template number: general float text with "."; what no setter would take gives the default.
double readPositive(const TIniFile& ini, const QString& section, const QString& name, double fallback) {
  bool ok = false;
  const double v = ini.readString(section, name, QString()).trimmed().toDouble(&ok);
  return ok && std::isfinite(v) && v > 0 ? v : fallback;
}

// Styles outside psSolid to psDashDotDot give the fallback, so a template cannot bring in a style
// the list does not show.
int readStyle(const TIniFile& ini, const QString& section, const QString& name, int fallback) {
  const int v = ini.readInteger(section, name, fallback);
  return v >= psSolid && v <= psDashDotDot ? v : fallback;
}

// Pairs a part of a template entry name with the getter of its font. The getter returns a pointer
// to a font that can be changed, so one table serves both saveTemplate, which reads through it,
// and readTemplate, which assigns through it.
struct TFontKey {
  const char* name;
  TGFont* (TGFrame::*font)() const;
};
// The names end in a blank because fontKeyPrefix builds a prefix from them, not a whole entry
// name.
const TFontKey kFontKeys[] = {
    {"title font ", &TGFrame::getTitleFont},      {"subtitle font ", &TGFrame::getSubtitleFont},
    {"logo font ", &TGFrame::getLogoFont},        {"X title font ", &TGFrame::getXTitleFont},
    {"Y title font ", &TGFrame::getYTitleFont},   {"X label font ", &TGFrame::getXLabelFont},
    {"Y label font ", &TGFrame::getYLabelFont},
};

// The setters of one axis, in the order the controls are read.
struct TAxisSetters {
  // Both tables below fill these members by position, and many share one type. Two setters in the
  // wrong order, such as min and max, would still compile and would silently swap the values.
  void (TGFrame::*title)(const QString&);
  void (TGFrame::*min)(double);
  void (TGFrame::*max)(double);
  void (TGFrame::*inc)(double);
  void (TGFrame::*label)(double);
  void (TGFrame::*length)(double);
  void (TGFrame::*lineWidth)(double);
  void (TGFrame::*grid)(double);
  void (TGFrame::*gridWidth)(double);
  void (TGFrame::*format)(const QString&);
  void (TGFrame::*lineStyle)(int);
  void (TGFrame::*gridStyle)(int);
  void (TGFrame::*lineColor)(TColor);
  void (TGFrame::*gridColor)(TColor);
  void (TGFrame::*showGrid)(bool);
};
const TAxisSetters kXSetters{&TGFrame::setXTitle,     &TGFrame::setXMin,       &TGFrame::setXMax,
                             &TGFrame::setXInc,       &TGFrame::setXLabel,     &TGFrame::setXLength,
                             &TGFrame::setXLineWidth, &TGFrame::setXGrid,      &TGFrame::setXGridWidth,
                             &TGFrame::setXFormat,    &TGFrame::setXLineStyle, &TGFrame::setXGridStyle,
                             &TGFrame::setXLineColor, &TGFrame::setXGridColor, &TGFrame::setXShowGrid};
const TAxisSetters kYSetters{&TGFrame::setYTitle,     &TGFrame::setYMin,       &TGFrame::setYMax,
                             &TGFrame::setYInc,       &TGFrame::setYLabel,     &TGFrame::setYLength,
                             &TGFrame::setYLineWidth, &TGFrame::setYGrid,      &TGFrame::setYGridWidth,
                             &TGFrame::setYFormat,    &TGFrame::setYLineStyle, &TGFrame::setYGridStyle,
                             &TGFrame::setYLineColor, &TGFrame::setYGridColor, &TGFrame::setYShowGrid};

}  // namespace

// The size of this list is also a boundary: fillLogo treats any entry beyond it as a logo added
// for one frame and removes it on the next filling. The last entry is recognised by its text in
// logoChosen and readTemplate.
const QStringList& TFormFrame::logoNames() {
  static const QStringList names = {
      QStringLiteral("Kalvio"),    QStringLiteral("<Kalvio>"), QStringLiteral("<O*R*V*E*X>"),
      QStringLiteral("ORVEX"),     QStringLiteral("O*R*V*E*X"), QStringLiteral("ORVEX-Win"),
      QStringLiteral("Molvane"),   QStringLiteral("MV"),       QStringLiteral("QAX"),
      QStringLiteral("NOVR"),      kUserBitmap};
  return names;
}

// Formats travel as text, so the order of these entries carries no meaning for the frame, unlike
// that of styleNames.
const QStringList& TFormFrame::formatNames() {
  static const QStringList names = {
      QStringLiteral("0"),        QStringLiteral("0.00"),
      QStringLiteral("#.##"),     QStringLiteral("#.#####"),
      QStringLiteral("#,##0.00"), QStringLiteral("#,##0.00;(#,##0.00)"),
      QStringLiteral("#,##0.00;;Zero"), QStringLiteral("0.000E+00"),
      QStringLiteral("#.###E-0\t")};
  return names;
}

// The position in this list is the pen style itself: fillStyle uses a style as an index and
// styleChosen stores an index as a style. The entries must keep the order from psSolid to
// psDashDotDot.
const QStringList& TFormFrame::styleNames() {
  static const QStringList names = {QStringLiteral("Solid"), QStringLiteral("Dash"), QStringLiteral("Dot"),
                                    QStringLiteral("DashDot"), QStringLiteral("DashDotDot")};
  return names;
}

// The order matters: setupUi creates the controls, findAxis looks them up, and the lists must be
// filled before setFrame selects entries in them. Until the caller supplies a frame, the dialog
// shows the settings of a default TGFrame.
TFormFrame::TFormFrame(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormFrame>()), m_frame(std::make_unique<TGFrame>()) {
  ui->setupUi(this);
  m_x = findAxis(QStringLiteral("X"));
  m_y = findAxis(QStringLiteral("Y"));
  ui->ComboBoxLogo->addItems(logoNames());
  // The loop runs over the members themselves, not over copies, because connectAxis captures the
  // axis by reference for as long as the dialog lives.
  for (TAxis* a : {&m_x, &m_y}) {
    a->format->addItems(formatNames());
    // Return in the format list presses OK; it adds no entry.
    a->format->setInsertPolicy(QComboBox::NoInsert);
    a->lineStyle->addItems(styleNames());
    a->gridStyle->addItems(styleNames());
    connectAxis(*a);
  }
  for (QLineEdit* edit : findChildren<QLineEdit*>()) selectTextOnClick(edit);

  // QComboBox::activated reports only a choice by the user. Filling the box with setCurrentIndex
  // therefore neither opens the file picker nor marks the logo as chosen.
  connect(ui->ComboBoxLogo, &QComboBox::activated, this, &TFormFrame::logoChosen);
  const std::pair<QPushButton*, TGFont* (TGFrame::*)() const> fontButtons[] = {
      {ui->ButtonTitleFont, &TGFrame::getTitleFont},     {ui->ButtonSubtitleFont, &TGFrame::getSubtitleFont},
      {ui->ButtonLogoFont, &TGFrame::getLogoFont},       {ui->ButtonXTitleFont, &TGFrame::getXTitleFont},
      {ui->ButtonYTitleFont, &TGFrame::getYTitleFont},   {ui->ButtonXLabelFont, &TGFrame::getXLabelFont},
      {ui->ButtonYLabelFont, &TGFrame::getYLabelFont}};
  // The font is fetched at the click, not when the connection is made, so the button edits the
  // font the working frame holds at that moment.
  for (const auto& [button, font] : fontButtons)
    connect(button, &QPushButton::clicked, this, [this, font = font] { chooseFont((m_frame.get()->*font)()); });
  connect(ui->ButtonSaveTemplate, &QPushButton::clicked, this, &TFormFrame::saveTemplate);
  connect(ui->ButtonReadTemplate, &QPushButton::clicked, this, &TFormFrame::readTemplate);
  connect(ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  makeOnlyDefault(this, ui->OKBtn);

  setFrame(m_frame.get());
  setTemplateFile(QString(), QString());
}

TFormFrame::~TFormFrame() = default;

// Control names are put together from kind, axis letter and part: for "X" the title field is
// EditXTitle and the grid colour panel PanelXGridColor. Both axes need the same set of names in
// the form.
TFormFrame::TAxis TFormFrame::findAxis(const QString& l) const {
  TAxis a;
  a.letter = l;
  const auto edit = [&](const char* rest) {
    return child<QLineEdit>(this, QStringLiteral("Edit") + l + QLatin1String(rest));
  };
  const auto combo = [&](const char* rest) {
    return child<QComboBox>(this, QStringLiteral("ComboBox") + l + QLatin1String(rest));
  };
  a.title = edit("Title");
  a.max = edit("Max");
  a.min = edit("Min");
  a.inc = edit("Inc");
  a.label = edit("Label");
  a.length = edit("Length");
  a.lineWidth = edit("LineWidth");
  a.grid = edit("Grid");
  a.gridWidth = edit("GridWidth");
  a.format = combo("Format");
  a.lineStyle = combo("LineStyle");
  a.gridStyle = combo("GridStyle");
  a.lineColor = child<TColorPanel>(this, QStringLiteral("Panel") + l + QStringLiteral("LineColor"));
  a.gridColor = child<TColorPanel>(this, QStringLiteral("Panel") + l + QStringLiteral("GridColor"));
  a.showGrid = child<QCheckBox>(this, QStringLiteral("CheckBox") + l + QStringLiteral("Grid"));
  a.gridBoth = child<QCheckBox>(this, QStringLiteral("CheckBox") + l + QStringLiteral("GridBoth"));
  // The font buttons are kept as plain widgets because updateEnabled only switches them on and
  // off; their clicks are connected in the constructor.
  a.titleFont = child<QWidget>(this, QStringLiteral("Button") + l + QStringLiteral("TitleFont"));
  a.labelFont = child<QWidget>(this, QStringLiteral("Button") + l + QStringLiteral("LabelFont"));
  return a;
}

// Takes a reference that the connected lambdas keep, so it must be given m_x or m_y and never a
// local copy.
void TFormFrame::connectAxis(TAxis& a) {
  const bool isX = a.letter == QLatin1String("X");
  connect(a.lineStyle, &QComboBox::activated, this, [this, &a](int i) { styleChosen(a, a.lineStyle, i); });
  connect(a.gridStyle, &QComboBox::activated, this, [this, &a](int i) { styleChosen(a, a.gridStyle, i); });
  connect(a.lineColor, &TColorPanel::clicked, this, [this, panel = a.lineColor] { chooseColor(panel); });
  connect(a.gridColor, &TColorPanel::clicked, this, [this, panel = a.gridColor] { chooseColor(panel); });
  // clicked is not sent by setChecked, so bothClicked can set both boxes without calling itself
  // again.
  connect(a.gridBoth, &QCheckBox::clicked, this, &TFormFrame::bothClicked);
  // The Y controls need no counterpart, since updateEnabled switches them off while they follow
  // the X grid.
  if (!isX) return;
  // The X grid leads while "both" is checked.
  connect(a.showGrid, &QCheckBox::clicked, this, [this](bool checked) {
    if (ui->CheckBoxXGridBoth->isChecked()) m_y.showGrid->setChecked(checked);
  });
  // textEdited comes from typing and not from setText, so filling the controls does not start this
  // copy. Copying through m_numbers keeps the value behind the text and not just the text.
  connect(a.gridWidth, &QLineEdit::textEdited, this, [this] {
    if (ui->CheckBoxXGridBoth->isChecked()) m_numbers.copy(m_x.gridWidth, m_y.gridWidth);
  });
  connect(a.length, &QLineEdit::textEdited, this, &TFormFrame::xLengthEdited);
}

// ---------------------------------------------------------------------------------------------
// Filling

void TFormFrame::setFrame(const TGFrame* frame) {
  // A null frame, or the working frame itself as in the constructor, skips the assignment and only
  // refills the controls.
  if (frame && frame != m_frame.get()) m_frame->assign(frame);
  fillControls();
}

// Changes only what is offered. The Y length keeps its value until the X length is edited or a
// template is read.
void TFormFrame::setRestricted(bool flag) {
  m_restricted = flag;
  updateEnabled();
}

void TFormFrame::setTemplateFile(const QString& fileName, const QString& section) {
  m_templateFile = fileName.trimmed();
  m_templateSection = section;
  ui->ButtonSaveTemplate->setEnabled(!m_templateFile.isEmpty());
  ui->ButtonReadTemplate->setEnabled(!m_templateFile.isEmpty());
}

// The value is registered together with the text that shows it, so an untouched field gives back
// the value without the rounding of the text. Setting the text directly would lose that link.
void TFormFrame::fillNumber(QLineEdit* edit, double value, const char* fallback) {
  m_numbers.fill(edit, value, formatNumber(value, kNumberFormat, QString::fromLatin1(fallback), kExponentFrom));
}

// The true style goes into m_styles even when the list cannot show it. A style of 7, for example,
// appears as Solid, yet styleValue returns 7 until the user picks an entry.
void TFormFrame::fillStyle(QComboBox* combo, int style) {
  m_styles.insert(combo, style);
  combo->setCurrentIndex(style >= psSolid && style <= psDashDotDot ? style : psSolid);
}

void TFormFrame::fillLogo(const QString& logo) {
  QComboBox* box = ui->ComboBoxLogo;
  // A logo that is no entry is shown as an entry of its own after the list.
  while (box->count() > logoNames().size()) box->removeItem(box->count() - 1);
  // The comparison is exact and respects case, so "orvex" becomes an entry of its own. With the
  // eleven fixed names it gets index 11, while an empty logo leaves the index at -1 and nothing
  // selected.
  int index = logoNames().indexOf(logo);
  if (index < 0 && !logo.isEmpty()) {
    box->addItem(logo);
    index = box->count() - 1;
  }
  box->setCurrentIndex(index);
  // Remembered so that a cancelled bitmap choice can return to this entry. Clearing m_logoChosen
  // makes applyControls leave the frame's logo alone until the user picks one.
  m_logoIndex = index;
  m_logoChosen = false;
}

// The axis is recognised by its address, so callers must pass m_x or m_y itself. The texts 217 and
// 150 are the default lengths of X and Y, the same proportion that ties Y to X on a restricted
// figure.
void TFormFrame::fillLengthsAndWidths(const TAxis& a, double length, double lineWidth, double gridWidth) {
  const bool isX = &a == &m_x;
  fillNumber(a.length, length, isX ? "217" : "150");
  fillNumber(a.lineWidth, lineWidth, "0.4");
  fillNumber(a.gridWidth, gridWidth, "0.1");
}

void TFormFrame::fillControls() {
  m_loading = true;
  const TGFrame& f = *m_frame;
  ui->CheckBoxTitle->setChecked(f.getShowTitle());
  ui->EditTitle->setText(f.getTitle());
  ui->CheckBoxSubtitle->setChecked(f.getShowSubtitle());
  ui->EditSubtitle->setText(f.getSubtitle());
  ui->CheckBoxLogo->setChecked(f.getShowLogo());
  fillLogo(f.getLogo());
  ui->CheckBoxDate->setChecked(f.getShowDate());
  ui->CheckBoxFilename->setChecked(f.getShowFilename());
  // The sides are numbered 1 top, 2 bottom, 3 left and 4 right; applyControls and saveTemplate
  // rely on the same numbers.
  ui->CheckBoxTop->setChecked(f.getShow(1));
  ui->CheckBoxBottom->setChecked(f.getShow(2));
  ui->CheckBoxLeft->setChecked(f.getShow(3));
  ui->CheckBoxRight->setChecked(f.getShow(4));

  const bool isX[] = {true, false};
  for (bool x : isX) {
    const TAxis& a = x ? m_x : m_y;
    a.title->setText(x ? f.getXTitle() : f.getYTitle());
    fillNumber(a.max, x ? f.getXMax() : f.getYMax(), "1");
    fillNumber(a.min, x ? f.getXMin() : f.getYMin(), "0");
    fillNumber(a.inc, x ? f.getXInc() : f.getYInc(), "0.01");
    fillNumber(a.label, x ? f.getXLabel() : f.getYLabel(), "0.1");
    fillNumber(a.grid, x ? f.getXGrid() : f.getYGrid(), "0.1");
    fillLengthsAndWidths(a, x ? f.getXLength() : f.getYLength(), x ? f.getXLineWidth() : f.getYLineWidth(),
                         x ? f.getXGridWidth() : f.getYGridWidth());
    a.format->setCurrentText(x ? f.getXFormat() : f.getYFormat());
    fillStyle(a.lineStyle, x ? f.getXLineStyle() : f.getYLineStyle());
    fillStyle(a.gridStyle, x ? f.getXGridStyle() : f.getYGridStyle());
    a.lineColor->setColor(x ? f.getXLineColor() : f.getYLineColor());
    a.gridColor->setColor(x ? f.getXGridColor() : f.getYGridColor());
    a.showGrid->setChecked(x ? f.getXShowGrid() : f.getYShowGrid());
  }
  // Must come after both axes are filled, because gridsAgree compares what the controls hold and
  // not the frame.
  updateBoth();
  m_loading = false;
}

// Reads the remembered style and not the list index, which shows Solid for a style outside the
// list.
int TFormFrame::styleValue(const QComboBox* combo) const { return m_styles.value(combo, psSolid); }

// Compares visibility, colour, style and line width. The grid step is left out, since each axis
// keeps its own even under "both". An unreadable width on either axis counts as disagreement.
bool TFormFrame::gridsAgree() const {
  const std::optional<double> xw = m_numbers.value(m_x.gridWidth);
  const std::optional<double> yw = m_numbers.value(m_y.gridWidth);
  return m_x.showGrid->isChecked() == m_y.showGrid->isChecked() &&
         colorOf(m_x.gridColor) == colorOf(m_y.gridColor) &&
         styleValue(m_x.gridStyle) == styleValue(m_y.gridStyle) && xw && yw && sameNumber(*xw, *yw);
}

// Derives the two boxes from the grids. setChecked sends no clicked signal, so bothClicked does
// not run and no X setting is copied to Y here.
void TFormFrame::updateBoth() {
  const bool both = gridsAgree();
  m_x.gridBoth->setChecked(both);
  m_y.gridBoth->setChecked(both);
  updateEnabled();
}

// Works out the state of the controls from m_restricted and the X "both" box, so it must run after
// either changes. The line pens and the X length are not touched and stay available on every
// figure.
void TFormFrame::updateEnabled() {
  const bool open = !m_restricted;
  const bool both = m_x.gridBoth->isChecked();
  for (const TAxis* a : {&m_x, &m_y}) {
    for (QWidget* w : {static_cast<QWidget*>(a->title), static_cast<QWidget*>(a->min),
                       static_cast<QWidget*>(a->max), static_cast<QWidget*>(a->inc),
                       static_cast<QWidget*>(a->label), static_cast<QWidget*>(a->format), a->titleFont,
                       a->labelFont, static_cast<QWidget*>(a->grid)})
      w->setEnabled(open);
    // Under "both" the Y grid's visibility, style, colour and width follow X and are closed. The Y
    // grid step is in the list above, so it stays open.
    const bool follows = a == &m_y && both;
    for (QWidget* w : {static_cast<QWidget*>(a->showGrid), static_cast<QWidget*>(a->gridStyle),
                       static_cast<QWidget*>(a->gridColor), static_cast<QWidget*>(a->gridWidth)})
      w->setEnabled(open && !follows);
  }
  // While "both" is checked only the X box can release it, because the Y box belongs to the axis
  // that follows.
  m_y.gridBoth->setEnabled(!both);
  m_x.gridBoth->setEnabled(true);
  m_y.length->setEnabled(open);
  for (QCheckBox* side : {ui->CheckBoxTop, ui->CheckBoxBottom, ui->CheckBoxLeft, ui->CheckBoxRight})
    side->setEnabled(open);
}

// ---------------------------------------------------------------------------------------------
// The user's edits

void TFormFrame::logoChosen(int index) {
  QComboBox* box = ui->ComboBoxLogo;
  if (box->itemText(index) == kUserBitmap) {
    TOpenFileRequest request;
    request.title = QStringLiteral("Open Bitmap Logo File");
    request.filter = QStringLiteral("Windows Bitmap (*.bmp)|*.bmp");
    request.defaultExtension = QStringLiteral("bmp");
    request.initialFile = m_frame->getLogoBitmap()->getFileName();
    // The chosen file goes into the working frame at once. On cancel the list returns to the
    // earlier entry, and m_logoChosen keeps its state, so an earlier choice still counts.
    const std::optional<QString> file = pickers().pickOpenFile(this, request);
    if (!file) {
      box->setCurrentIndex(m_logoIndex);
      return;
    }
    m_frame->setLogoFile(*file);
  } else {
    // A text logo: a bitmap kept from before would be what the file keeps in its place.
    m_frame->setLogoFile(QString());
  }
  m_logoIndex = index;
  m_logoChosen = true;
}

// The index is stored as the style, which now replaces one outside the list. For the X grid under
// "both", the Y style needs the map entry and the index set separately, because setCurrentIndex
// does not call this method.
void TFormFrame::styleChosen(const TAxis& a, QComboBox* combo, int index) {
  m_styles.insert(combo, index);
  if (&a == &m_x && combo == m_x.gridStyle && m_x.gridBoth->isChecked()) {
    m_styles.insert(m_y.gridStyle, index);
    m_y.gridStyle->setCurrentIndex(index);
  }
}

void TFormFrame::chooseColor(TColorPanel* panel) {
  TColorRequest request;
  request.color = colorOf(panel);
  const std::optional<TColor> color = pickers().pickColor(this, request);
  // A cancelled picker leaves the panel as it was, including one that holds no colour and was
  // offered as black.
  if (!color) return;
  panel->setColor(*color);
  // Only the X grid colour is passed on; the line colours of the axes stay independent.
  if (panel == m_x.gridColor && m_x.gridBoth->isChecked()) m_y.gridColor->setColor(*color);
}

// The chosen font is written into the working frame, not into a control. It reaches the answer
// through the assignment in getFrame, and a template through the one in saveTemplate.
void TFormFrame::chooseFont(TGFont* font) {
  if (!font) return;
  TFontRequest request;
  request.font = *font;
  const std::optional<TGFont> chosen = pickers().pickFont(this, request);
  if (chosen) font->assign(&*chosen);
}

// Either box may send the click, so both are set to the same state. Unchecking copies nothing
// back: the Y grid keeps the settings it took over and its controls open again.
void TFormFrame::bothClicked(bool checked) {
  m_x.gridBoth->setChecked(checked);
  m_y.gridBoth->setChecked(checked);
  if (checked) {
    // The Y grid takes the X grid as it stands, exactly.
    m_y.showGrid->setChecked(m_x.showGrid->isChecked());
    m_y.gridColor->setColor(colorOf(m_x.gridColor));
    // The style is copied from the map as well as the index, so a style outside the list reaches Y
    // too and not the Solid that is shown for it.
    m_styles.insert(m_y.gridStyle, styleValue(m_x.gridStyle));
    m_y.gridStyle->setCurrentIndex(m_x.gridStyle->currentIndex());
    m_numbers.copy(m_x.gridWidth, m_y.gridWidth);
  }
  updateEnabled();
}

// On a restricted figure Y is 150/217 of X: typing 108.5 gives 75. On any other figure the two
// lengths are independent.
void TFormFrame::xLengthEdited() {
  if (!m_restricted) return;
  if (m_x.length->text().trimmed().isEmpty()) {
    m_y.length->clear();
    return;
  }
  // The full quotient is registered behind a text of six decimals: 200 gives 138.248847926...,
  // shown as 138.248848. An X that cannot be read counts as 0, and firstError refuses such a
  // length.
  const double y = m_numbers.value(m_x.length).value_or(0) * 150 / 217;
  m_numbers.fill(m_y.length, y, formatFloat(QStringLiteral("0.######"), y));
}

// ---------------------------------------------------------------------------------------------
// Checks and the answer

std::optional<TFieldError> TFormFrame::fieldError(QLineEdit* edit, const QString& message, bool positive) const {
  const std::optional<double> v = m_numbers.value(edit);
  // Written as "not greater than zero" so that a NaN is refused as well. Without the positive flag
  // any readable number passes, including zero and negative limits.
  if (!v || (positive && !(*v > 0))) return TFieldError{edit, message};
  return std::nullopt;
}

// Checks that the small step divides the label step and the label step divides the range. The four
// values are used without a test for emptiness, so firstError must have passed these fields first.
std::optional<TFieldError> TFormFrame::stepError(const TAxis& a) const {
  // Only an axis the user changed: figures that hold other steps open and close unchanged.
  if (!m_numbers.isEdited(a.min) && !m_numbers.isEdited(a.max) && !m_numbers.isEdited(a.inc) &&
      !m_numbers.isEdited(a.label))
    return std::nullopt;
  const QString& l = a.letter;
  const double min = *m_numbers.value(a.min), max = *m_numbers.value(a.max);
  const double inc = *m_numbers.value(a.inc), label = *m_numbers.value(a.label);
  if (max == min)
    return TFieldError{a.max, l + QStringLiteral("(max) must differ from ") + l + QStringLiteral("(min)!")};
  // A whole number of steps, allowing for the rounding of the typed decimals.
  const auto divides = [](double whole, double part) {
    // Typed decimals rarely divide exactly: 0.3 / 0.1 gives 2.9999999999999996, which rounds to 3
    // and lies within the tolerance. A ratio of 2.5 is refused, and so is 0.4, whose nearest whole
    // number is 0.
    const double r = whole / part;
    const double n = std::round(r);
    return std::isfinite(r) && n >= 1 && std::fabs(r - n) <= 1e-9 * n;
  };
  if (!divides(label, inc))
    return TFieldError{a.inc, l + QStringLiteral("(inc) value does not divide ") + l + QStringLiteral("(label)!")};
  // The absolute value lets an axis run backwards: from 1 down to 0 with a label step of 0.1 makes
  // ten steps, just as the other way round.
  if (!divides(std::fabs(max - min), label))
    return TFieldError{a.label, l + QStringLiteral("(label) value does not divide ") + l + QStringLiteral("(max) - ") +
                                    l + QStringLiteral("(min)!")};
  return std::nullopt;
}

// All fields of both axes are checked before any steps are compared. stepError depends on this
// order, because it reads values that must already be known to be valid.
std::optional<TFieldError> TFormFrame::firstError() const {
  for (const TAxis* a : {&m_x, &m_y}) {
    const QString& l = a->letter;
    const std::pair<QLineEdit*, QString> fields[] = {
        {a->min, l + QStringLiteral("(min) value is not valid!")},
        {a->max, l + QStringLiteral("(max) value is not valid!")},
        {a->inc, l + QStringLiteral("(inc) value is not valid!")},
        {a->label, l + QStringLiteral("(label) value is not valid!")},
        {a->length, l + QStringLiteral("(length) value is not valid!")},
        {a->lineWidth, l + QStringLiteral("(width) value is not valid!")},
        {a->grid, l + QStringLiteral("(grid) value is not valid!")},
        {a->gridWidth, l + QStringLiteral(" grid width value is not valid!")},
    };
    for (const auto& [edit, message] : fields) {
      // Limits may be zero or negative; steps, lengths and widths must be above zero, which also
      // keeps stepError from dividing by zero.
      const bool positive = edit != a->min && edit != a->max;
      if (auto e = fieldError(edit, message, positive)) return e;
    }
  }
  for (const TAxis* a : {&m_x, &m_y})
    if (auto e = stepError(*a)) return e;
  return std::nullopt;
}

// Expects a frame already assigned from the working frame, since fonts and the logo bitmap have no
// value in the controls and are not set here.
void TFormFrame::applyControls(TGFrame& f) const {
  f.setShowTitle(ui->CheckBoxTitle->isChecked());
  f.setTitle(ui->EditTitle->text());
  f.setShowSubtitle(ui->CheckBoxSubtitle->isChecked());
  f.setSubtitle(ui->EditSubtitle->text());
  f.setShowLogo(ui->CheckBoxLogo->isChecked());
  // Skipped for an untouched list, so a logo that came with the frame or from a template stays as
  // the frame holds it.
  if (m_logoChosen) f.setLogo(ui->ComboBoxLogo->currentText());
  f.setShowDate(ui->CheckBoxDate->isChecked());
  f.setShowFilename(ui->CheckBoxFilename->isChecked());
  f.setShow(1, ui->CheckBoxTop->isChecked());
  f.setShow(2, ui->CheckBoxBottom->isChecked());
  f.setShow(3, ui->CheckBoxLeft->isChecked());
  f.setShow(4, ui->CheckBoxRight->isChecked());
  // The 0 cannot occur after getFrame's checks. It can under saveTemplate, which lets unreadable
  // limits and steps through; there the frame is a temporary one and those values are not written.
  const auto number = [this](const QLineEdit* e) { return m_numbers.value(e).value_or(0); };
  for (const auto& [a, set] : {std::pair{&m_x, &kXSetters}, std::pair{&m_y, &kYSetters}}) {
    (f.*set->title)(a->title->text());
    const std::pair<const QLineEdit*, void (TGFrame::*)(double)> numbers[] = {
        {a->min, set->min},       {a->max, set->max},   {a->inc, set->inc},
        {a->label, set->label},   {a->length, set->length}, {a->lineWidth, set->lineWidth},
        {a->grid, set->grid},     {a->gridWidth, set->gridWidth}};
    for (const auto& [edit, setter] : numbers) (f.*setter)(number(edit));
    (f.*set->format)(a->format->currentText());
    (f.*set->lineStyle)(styleValue(a->lineStyle));
    (f.*set->gridStyle)(styleValue(a->gridStyle));
    (f.*set->lineColor)(colorOf(a->lineColor));
    (f.*set->gridColor)(colorOf(a->gridColor));
    (f.*set->showGrid)(a->showGrid->isChecked());
  }
}

// The working frame stays unchanged, so this can be called repeatedly. A null result means that
// firstError has something to report.
std::unique_ptr<TGFrame> TFormFrame::getFrame() const {
  if (firstError()) return nullptr;
  auto frame = std::make_unique<TGFrame>();
  frame->assign(m_frame.get());
  applyControls(*frame);
  return frame;
}

void TFormFrame::accept() {
  // The dialog closes only when passes accepts the result of the check; otherwise it stays open
  // with the entries intact.
  if (!passes(firstError())) return;
  QDialog::accept();
}

void TFormFrame::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. The focus then stays where the user left it.
  if (!event->spontaneous()) ui->EditTitle->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// Templates

std::optional<TFieldError> TFormFrame::templateFieldError() const {
  // Checks only the numbers a template stores. Limits and steps are not written, so a half-typed
  // one does not prevent saving.
  for (const TAxis* a : {&m_x, &m_y}) {
    const QString& l = a->letter;
    if (auto e = fieldError(a->length, l + QStringLiteral("(length) value is not valid!"), true)) return e;
    if (auto e = fieldError(a->lineWidth, l + QStringLiteral("(width) value is not valid!"), true)) return e;
    if (auto e = fieldError(a->gridWidth, l + QStringLiteral(" grid width value is not valid!"), true)) return e;
  }
  return std::nullopt;
}

void TFormFrame::saveTemplate() {
  if (m_templateFile.isEmpty() || !passes(templateFieldError())) return;
  // What the controls show, read into a frame of its own: the template is what the user sees.
  TGFrame shown;
  // Brings along what the controls do not hold, above all the fonts written below.
  shown.assign(m_frame.get());
  applyControls(shown);
  TIniFile ini(m_templateFile);
  const QString& s = m_templateSection;
  ini.writeBool(s, key("show title"), shown.getShowTitle());
  ini.writeBool(s, key("show subtitle"), shown.getShowSubtitle());
  ini.writeBool(s, key("show logo"), shown.getShowLogo());
  ini.writeString(s, key("logo"), shown.getLogo());
  ini.writeBool(s, key("show top"), shown.getShow(1));
  ini.writeBool(s, key("show bottom"), shown.getShow(2));
  ini.writeBool(s, key("show left"), shown.getShow(3));
  ini.writeBool(s, key("show right"), shown.getShow(4));
  ini.writeBool(s, key("show filename"), shown.getShowFilename());
  ini.writeBool(s, key("show date"), shown.getShowDate());
  for (const TFontKey& k : kFontKeys)
    writeFontToIni(ini, s, fontKeyPrefix(kKey, QString::fromLatin1(k.name)), *(shown.*k.font)());
  for (bool x : {true, false}) {
    const QString l = x ? QStringLiteral("X") : QStringLiteral("Y");
    // The number itself is written, not the text of the field with its six decimals. readPositive
    // expects it back as plain float text with a decimal point.
    ini.writeString(s, axisKey(l, " width"), generalFloat(x ? shown.getXLineWidth() : shown.getYLineWidth()));
    ini.writeString(s, axisKey(l, " length"), generalFloat(x ? shown.getXLength() : shown.getYLength()));
    ini.writeString(s, axisKey(l, " format"), x ? shown.getXFormat() : shown.getYFormat());
    ini.writeInteger(s, axisKey(l, " color"), int(x ? shown.getXLineColor() : shown.getYLineColor()));
    ini.writeInteger(s, axisKey(l, " style"), x ? shown.getXLineStyle() : shown.getYLineStyle());
    ini.writeBool(s, showKey(l, " grid"), x ? shown.getXShowGrid() : shown.getYShowGrid());
    ini.writeString(s, axisKey(l, " grid width"), generalFloat(x ? shown.getXGridWidth() : shown.getYGridWidth()));
    ini.writeInteger(s, axisKey(l, " grid color"), int(x ? shown.getXGridColor() : shown.getYGridColor()));
    ini.writeInteger(s, axisKey(l, " grid style"), x ? shown.getXGridStyle() : shown.getYGridStyle());
  }
  // A failed write is reported here and nowhere else in this method.
  if (!ini.updateFile()) showError(QStringLiteral("Cannot write ") + m_templateFile);
}

void TFormFrame::readTemplate() {
  if (m_templateFile.isEmpty()) return;
  const TIniFile ini(m_templateFile);
  const QString& s = m_templateSection;
  TGFrame& f = *m_frame;
  // Only what a template keeps is refilled; typed limits, titles and steps stay as they are.
  // On a ternary or reciprocal figure the sides, grids, formats and the Y length are not
  // offered, and a template leaves them too.
  const bool open = !m_restricted;
  m_loading = true;
  ui->CheckBoxTitle->setChecked(ini.readBool(s, key("show title"), true));
  ui->CheckBoxSubtitle->setChecked(ini.readBool(s, key("show subtitle"), true));
  ui->CheckBoxLogo->setChecked(ini.readBool(s, key("show logo"), true));
  const QString logo = ini.readString(s, key("logo"), QStringLiteral("ORVEX-Win")).trimmed();
  // The logo must go into the working frame, because fillLogo clears m_logoChosen and
  // applyControls would then ignore the list. Any entry but the user bitmap also drops the bitmap
  // file; the template holds no file name, so for the user bitmap the present one stays.
  f.setLogo(logo);
  if (logo != kUserBitmap) f.setLogoFile(QString());
  fillLogo(f.getLogo());
  if (open) {
    ui->CheckBoxTop->setChecked(ini.readBool(s, key("show top"), true));
    ui->CheckBoxBottom->setChecked(ini.readBool(s, key("show bottom"), true));
    ui->CheckBoxLeft->setChecked(ini.readBool(s, key("show left"), true));
    ui->CheckBoxRight->setChecked(ini.readBool(s, key("show right"), true));
  }
  ui->CheckBoxFilename->setChecked(ini.readBool(s, key("show filename"), true));
  ui->CheckBoxDate->setChecked(ini.readBool(s, key("show date"), true));
  for (const TFontKey& k : kFontKeys) {
    // As with the font buttons, the fonts are put into the working frame, since no control carries
    // them to applyControls.
    const TGFont font = readFontFromIni(ini, s, fontKeyPrefix(kKey, QString::fromLatin1(k.name)));
    (f.*k.font)()->assign(&font);
  }
  for (const TAxis* a : {&m_x, &m_y}) {
    const QString& l = a->letter;
    const bool isX = a == &m_x;
    // A missing or unusable width becomes 0.4, both as the value and as the fallback text.
    fillNumber(a->lineWidth, readPositive(ini, s, axisKey(l, " width"), 0.4), "0.4");
    if (isX || open)
      fillNumber(a->length, readPositive(ini, s, axisKey(l, " length"), isX ? 217 : 150), isX ? "217" : "150");
    if (open)
      a->format->setCurrentText(ini.readString(s, axisKey(l, " format"), QStringLiteral("#.####;;0")).trimmed());
    a->lineColor->setColor(TColor(ini.readInteger(s, axisKey(l, " color"), 0)));
    fillStyle(a->lineStyle, readStyle(ini, s, axisKey(l, " style"), psSolid));
    // On a restricted figure the grid settings are not read, so the controls keep what the figure
    // already has.
    if (!open) continue;
    a->showGrid->setChecked(ini.readBool(s, showKey(l, " grid"), false));
    fillNumber(a->gridWidth, readPositive(ini, s, axisKey(l, " grid width"), 0.1), "0.1");
    a->gridColor->setColor(TColor(ini.readInteger(s, axisKey(l, " grid color"), int(clSilver))));
    // Unlike the other entries, a missing grid style leaves the present one in place instead of
    // setting a default. A stored number outside the list does the same through the fallback.
    if (ini.valueExists(s, axisKey(l, " grid style")))
      fillStyle(a->gridStyle, readStyle(ini, s, axisKey(l, " grid style"), styleValue(a->gridStyle)));
  }
  if (!open) {
    // The triangle and the square keep their proportions.
    const double y = m_numbers.value(m_x.length).value_or(217) * 150 / 217;
    // The loop skipped the Y length on a restricted figure, so it is derived here from the X
    // length just filled in: the default 217 gives 150.
    m_numbers.fill(m_y.length, y, formatFloat(QStringLiteral("0.######"), y));
  }
  // The template may have made the two grids equal or different, so "both" and the enabled
  // controls are worked out afresh.
  updateBoth();
  m_loading = false;
  // The figure is still unchanged at this point: only the controls and the working frame hold the
  // template's values.
  showInformation(QStringLiteral("The changes to the frame and axis will be applied if you press the\r\n"
                                 "\"OK\" button of the \"Frame & Axis\" form."));
}
