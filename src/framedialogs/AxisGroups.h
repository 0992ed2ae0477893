#pragma once
// TAxisGroups: what the Gibbs-triangle and reciprocal-square dialogs share. Per component (A, B,
// C) or axis (X, Y): the limits and steps, the small-tick, number and grid boxes, the grid style
// and colour, the number font and the "all" box that couples them; and the "Properties" group
// (crop, stored, marks inside or outside, absolute or relative reference). The controls are
// found by name with the component's letter last: EditMinA, ComboBoxGridStyleX, CheckBoxAllC.
//
// Untouched fields give back the frame's exact values; an edited field that is not a number,
// an edited step of 0 or less and edited limits whose minimum is not below the maximum are
// refused at OK. A picked grid colour becomes its palette colour at once, since the figure
// file keeps only the palette index.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <optional>
#include <vector>

#include "dialogs/ColorPanel.h"
#include "dialogs/CoordinateGroup.h"
#include "dialogs/DialogSeams.h"
#include "dialogs/FilledNumbers.h"
#include "dialogs/Pickers.h"
#include "objects/GFont.h"
#include "objects/color.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"

// The style list of the grid drop-downs, in its order.
const QStringList& gridStyleNames();
// The number shown in a field of these dialogs, or its default text when it cannot be shown.
QString axisNumberText(double v, const char* fallback);
// A child of the form by name; asserts in debug builds that the .ui has it.
QWidget* axisControl(const QWidget* form, const QString& name);

template <class Frame>
class TAxisGroups {
 public:
  // letters: "A", "B", "C" or "X", "Y", index 1 first. allColors: a grid colour picked with
  // "all" checked goes to every component.
  TAxisGroups(QDialog* form, Frame& working, QStringList letters, bool allColors)
      : m_form(form), m_frame(working), m_letters(std::move(letters)), m_allColors(allColors) {
    for (int i = 0; i < count(); ++i) m_rows.push_back(findRow(m_letters[i]));
    m_crop = control<QCheckBox>(QStringLiteral("CheckBoxCrop"));
    m_stored = control<QCheckBox>(QStringLiteral("CheckBoxStored"));
    m_marksInside = control<QRadioButton>(QStringLiteral("RadioButtonMarksInside"));
    m_marksOutside = control<QRadioButton>(QStringLiteral("RadioButtonMarksOutside"));
    m_absolute = control<QRadioButton>(QStringLiteral("RadioButtonReferenceAbsolute"));
    m_relative = control<QRadioButton>(QStringLiteral("RadioButtonReferenceRelative"));
    m_stored->setEnabled(false);
    for (int i = 0; i < count(); ++i) connectRow(i);
  }

  int count() const { return int(m_letters.size()); }
  // The "all" boxes show one state.
  bool allChecked() const { return !m_rows.empty() && m_rows.front().all->isChecked(); }

  void setCrop(bool flag) { m_crop->setChecked(flag); }
  bool getCrop() const { return m_crop->isChecked(); }
  void setCropEnabled(bool flag) { m_crop->setEnabled(flag); }

  void fill() {
    for (int i = 0; i < count(); ++i) {
      const TRow& r = m_rows[std::size_t(i)];
      const int c = i + 1;
      m_numbers.fill(r.max, m_frame.getMax(c), axisNumberText(m_frame.getMax(c), "1"));
      m_numbers.fill(r.min, m_frame.getMin(c), axisNumberText(m_frame.getMin(c), "0"));
      m_numbers.fill(r.inc, m_frame.getInc(c), axisNumberText(m_frame.getInc(c), "0.01"));
      m_numbers.fill(r.label, m_frame.getLabel(c), axisNumberText(m_frame.getLabel(c), "0.1"));
      m_numbers.fill(r.grid, m_frame.getGrid(c), axisNumberText(m_frame.getGrid(c), "0.1"));
      r.showInc->setChecked(m_frame.isShowInc(c));
      r.showLabel->setChecked(m_frame.isShowLabel(c));
      r.showGrid->setChecked(m_frame.isShowGrid(c));
      r.gridStyle->setCurrentIndex(m_frame.getGridStyle(c));
      r.gridColor->setColor(m_frame.getGridColor(c));
    }
    m_stored->setChecked(m_frame.isFrameStored());
    (m_frame.isMarksInside() ? m_marksInside : m_marksOutside)->setChecked(true);
    (m_frame.isReferenceAbsolute() ? m_absolute : m_relative)->setChecked(true);
  }

  // Reads the controls into a frame assigned from the working frame; the caller rebuilds.
  void apply(Frame& f) const {
    for (int i = 0; i < count(); ++i) {
      const TRow& r = m_rows[std::size_t(i)];
      const int c = i + 1;
      f.setMin(c, m_numbers.value(r.min).value_or(0));
      f.setMax(c, m_numbers.value(r.max).value_or(0));
      f.setInc(c, m_numbers.value(r.inc).value_or(0));
      f.setLabel(c, m_numbers.value(r.label).value_or(0));
      f.setGrid(c, m_numbers.value(r.grid).value_or(0));
      f.setShowInc(c, r.showInc->isChecked());
      f.setShowLabel(c, r.showLabel->isChecked());
      f.setShowGrid(c, r.showGrid->isChecked());
      f.setGridStyle(c, r.gridStyle->currentIndex());
      f.setGridColor(c, r.gridColor->color().value_or(clBlack));
    }
    f.setFrameStored(m_stored->isChecked());
    f.setMarksInside(m_marksInside->isChecked());
    f.setReferenceAbsolute(m_absolute->isChecked());
  }

  std::optional<TFieldError> firstError() const {
    for (int i = 0; i < count(); ++i) {
      const TRow& r = m_rows[std::size_t(i)];
      const QString& l = m_letters[i];
      const std::pair<QLineEdit*, const char*> fields[] = {
          {r.min, "(min)"}, {r.max, "(max)"}, {r.inc, "(inc)"}, {r.label, "(label)"}, {r.grid, "(grid)"}};
      for (const auto& [edit, name] : fields) {
        if (!m_numbers.isEdited(edit)) continue;
        const std::optional<double> v = m_numbers.value(edit);
        const bool step = edit != r.min && edit != r.max;
        if (!v || (step && !(*v > 0)))
          return TFieldError{edit, l + QLatin1String(name) + QStringLiteral(" value is not valid!")};
      }
      if ((m_numbers.isEdited(r.min) || m_numbers.isEdited(r.max)) &&
          !(*m_numbers.value(r.min) < *m_numbers.value(r.max)))
        return TFieldError{r.min, l + QStringLiteral("(min) must be lower than ") + l + QStringLiteral("(max)!")};
    }
    return std::nullopt;
  }

  // A font dialog on the font of component i (1-based); with "all" the choice goes to that
  // font of every component.
  void chooseFont(int i, const std::function<TGFont*(int)>& fontOf) {
    TGFont* font = fontOf(i);
    if (!font) {
      showError(QStringLiteral("Unable to locate font."));
      return;
    }
    TFontRequest request;
    request.font = *font;
    const std::optional<TGFont> chosen = pickers().pickFont(m_form, request);
    if (!chosen) return;
    for (int c = 1; c <= count(); ++c)
      if (c == i || allChecked())
        if (TGFont* f = fontOf(c)) f->assign(&*chosen);
  }

 private:
  struct TRow {
    QLineEdit *min, *max, *inc, *label, *grid;
    QCheckBox *showInc, *showLabel, *showGrid, *all;
    QComboBox* gridStyle;
    TColorPanel* gridColor;
    QPushButton* labelFont;
  };

  template <class W>
  W* control(const QString& name) const {
    return static_cast<W*>(axisControl(m_form, name));
  }

  TRow findRow(const QString& l) const {
    TRow r{};
    r.min = control<QLineEdit>(QStringLiteral("EditMin") + l);
    r.max = control<QLineEdit>(QStringLiteral("EditMax") + l);
    r.inc = control<QLineEdit>(QStringLiteral("EditInc") + l);
    r.label = control<QLineEdit>(QStringLiteral("EditLabel") + l);
    r.grid = control<QLineEdit>(QStringLiteral("EditGrid") + l);
    r.showInc = control<QCheckBox>(QStringLiteral("CheckBoxInc") + l);
    r.showLabel = control<QCheckBox>(QStringLiteral("CheckBoxLabel") + l);
    r.showGrid = control<QCheckBox>(QStringLiteral("CheckBoxGrid") + l);
    r.all = control<QCheckBox>(QStringLiteral("CheckBoxAll") + l);
    r.gridStyle = control<QComboBox>(QStringLiteral("ComboBoxGridStyle") + l);
    r.gridColor = control<TColorPanel>(QStringLiteral("PanelGridColor") + l);
    r.labelFont = control<QPushButton>(QStringLiteral("ButtonLabelFont") + l);
    return r;
  }

  void connectRow(int i) {
    const TRow& r = m_rows[std::size_t(i)];
    r.gridStyle->addItems(gridStyleNames());
    r.gridStyle->setCurrentIndex(2);
    for (QLineEdit* e : {r.min, r.max, r.inc, r.label, r.grid}) selectTextOnClick(e);
    QObject::connect(r.all, &QCheckBox::clicked, m_form, [this](bool checked) {
      for (const TRow& other : m_rows) other.all->setChecked(checked);
    });
    QObject::connect(r.gridStyle, &QComboBox::activated, m_form, [this](int index) {
      if (!allChecked()) return;
      for (const TRow& other : m_rows) other.gridStyle->setCurrentIndex(index);
    });
    QObject::connect(r.gridColor, &TColorPanel::clicked, m_form, [this, i] { chooseGridColor(i); });
    QObject::connect(r.labelFont, &QPushButton::clicked, m_form, [this, i] {
      chooseFont(i + 1, [this](int c) { return m_frame.getLabelFont(c); });
    });
  }

  void chooseGridColor(int i) {
    const TColorPanel* panel = m_rows[std::size_t(i)].gridColor;
    TColorRequest request;
    request.color = panel->color().value_or(clBlack);
    const std::optional<TColor> picked = pickers().pickColor(m_form, request);
    if (!picked) return;
    const TColor kept = colorFromIndex(indexFromColor(*picked));
    for (int c = 0; c < count(); ++c)
      if (c == i || (m_allColors && allChecked())) m_rows[std::size_t(c)].gridColor->setColor(kept);
  }

  QDialog* m_form;
  Frame& m_frame;
  QStringList m_letters;
  bool m_allColors;
  std::vector<TRow> m_rows;
  TFilledNumbers m_numbers;
  QCheckBox *m_crop = nullptr, *m_stored = nullptr;
  QRadioButton *m_marksInside = nullptr, *m_marksOutside = nullptr, *m_absolute = nullptr, *m_relative = nullptr;
};

// The entry point of either dialog: caption, crop box and frame in, the frame and the crop
// request out once the user pressed OK.
template <class Answer, class Form, class Frame>
Answer runGeneratedFrameForm(QWidget* parent, const Frame& frame, const TGeneratedFrameDialogRequest& request) {
  Form form(parent);
  form.setCaption(request.caption);
  form.setCrop(request.crop);
  form.setCropEnabled(request.cropEnabled);
  form.setFrame(&frame);
  Answer answer;
  if (form.exec() != QDialog::Accepted) return answer;
  answer.frame = form.getFrame();
  answer.crop = form.getCrop();
  return answer;
}
