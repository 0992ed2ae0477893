#pragma once
// TCoordinateGroup: the position of a label, symbol or bitmap in its dialog. It works the
// form's own controls, found by their names: EditX and EditY, the display-only third field
// EditZ, their labels LabelX, LabelY, LabelZ ("X", "Y", blank, or "X(A)", "X(B)", "X(C)") and
// the check box CheckBoxTernary. In ternary entry the third field follows every edit of the
// first two as 1 - A - B; switching the box converts the position through the figure the point
// belongs to (directly, or through the line that owns it), and without one the box stays
// disabled.
//
// Numbers are shown with formatNumber and read with textToFloat, so only the program's decimal
// separator counts. A field that still shows the text it was filled with gives back the value it
// was filled with, not its rounded display.

#include <QObject>
#include <QString>

#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;
class TGFigure;
class TGPoint;

struct TCoordinateError {
  QLineEdit* field = nullptr;
  QString message;  // "X value is not valid!", "Y value is not valid!", "Z value is not valid!"
};

class TCoordinateGroup : public QObject {
 public:
  // The controls are the form's children of the names above; format is the fields' number
  // format.
  explicit TCoordinateGroup(QWidget* form, const QString& format = QStringLiteral("0.########;;0"));

  // Shows or hides the check box. Shown, it is enabled when the point belongs to a figure.
  void showTernaryOption(bool visible);
  // Fills the fields from the point, which stays the caller's (the dialog's working copy): with
  // ternary coordinates the box is checked and the fields show XA, XB, XC, otherwise X, Y and
  // "0". Switching the box later stores the converted position in this point.
  void load(TGPoint* point);

  bool isTernaryEntry() const;
  const TGFigure* figure() const { return m_figure; }

  // The first field, in the order X (A), Y (B), and in ternary entry C, that is no number.
  std::optional<TCoordinateError> firstError() const;
  // Shows the first error's message in an error box and gives its field the focus with its
  // text selected; false then. The dialog stays open and keeps what was typed.
  bool check();
  // Writes the fields into the point: X and Y, or with ternary entry the components A, B, C and
  // the ternary-coordinates flag. Fields that are no number leave their value alone; check first.
  void apply(TGPoint& point) const;

  // A field's value (0 first, 1 second, 2 third), or none when its text is no number.
  std::optional<double> value(int field) const;

 private:
  void fill(int field, double v);
  void fillAll(double a, double b, double c, bool ternary);
  void showLabels(bool ternary);
  void updateCheckBox();
  void ternaryClicked(bool checked);
  void fieldEdited(int field);

  QString m_format;
  std::array<QLineEdit*, 3> m_edits{};
  std::array<QLabel*, 3> m_labels{};
  QCheckBox* m_checkBox = nullptr;
  std::array<QString, 3> m_filledText;
  std::array<double, 3> m_filledValue{};
  TGPoint* m_point = nullptr;
  const TGFigure* m_figure = nullptr;
  bool m_optionShown = false;
  bool m_loading = false;
};

// A click in the field selects its whole text, as the dialogs' number and text fields do.
void selectTextOnClick(QLineEdit* edit);
