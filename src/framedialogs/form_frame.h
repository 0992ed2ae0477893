#pragma once
// TFormFrame: the "Frame & Axis" dialog, which edits the figure's Cartesian frame: titles,
// logo, date and file name flags, the four sides and, per axis, its title, limits, steps,
// number format, line and grid. It works on a frame of its own; OK hands a copy back.
//
// Opening it and pressing OK changes nothing: a number whose text is still the one shown gives
// back the exact value, an untouched list keeps the frame's value (a style outside the list, a
// logo that is no entry), and "both" starts checked only when the two grids already agree.
// On a ternary or reciprocal figure (restricted) only the texts, logo, info flags, line pens
// and the X length are offered; the Y length then follows the X length at the triangle's
// proportions.

#include <QDialog>

#include <memory>
#include <optional>

#include "dialogs/FilledNumbers.h"
#include "platform/Types.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QShowEvent;
class TColorPanel;
class TGFont;
class TGFrame;

namespace Ui {
class TFormFrame;
}

class TFormFrame : public QDialog {
  Q_OBJECT

 public:
  explicit TFormFrame(QWidget* parent = nullptr);
  ~TFormFrame() override;

  // The working frame takes the frame's settings and the controls are filled from it.
  void setFrame(const TGFrame* frame);
  // A ternary or reciprocal figure.
  void setRestricted(bool flag);
  // The settings file and section of the template buttons; an empty name switches them off.
  void setTemplateFile(const QString& fileName, const QString& section);
  // A copy of the working frame with the controls read into it; none while a field is refused.
  std::unique_ptr<TGFrame> getFrame() const;
  // The first field OK refuses, in the order the fields are checked.
  std::optional<TFieldError> firstError() const;
  // The frame the fonts, the logo bitmap and a template read go to.
  const TGFrame& workingFrame() const { return *m_frame; }

  // What the lists offer, in their order.
  static const QStringList& logoNames();
  static const QStringList& formatNames();
  static const QStringList& styleNames();

  void saveTemplate();
  void readTemplate();

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The controls of one axis, found by name with the axis letter.
  struct TAxis {
    QString letter;
    QLineEdit *title, *max, *min, *inc, *label, *length, *lineWidth, *grid, *gridWidth;
    QComboBox *format, *lineStyle, *gridStyle;
    TColorPanel *lineColor, *gridColor;
    QCheckBox *showGrid, *gridBoth;
    QWidget *titleFont, *labelFont;
  };
  TAxis findAxis(const QString& letter) const;
  void connectAxis(TAxis& a);

  void fillControls();
  void fillLogo(const QString& logo);
  void fillStyle(QComboBox* combo, int style);
  void fillNumber(QLineEdit* edit, double value, const char* fallback);
  void fillLengthsAndWidths(const TAxis& a, double length, double lineWidth, double gridWidth);
  void updateBoth();
  void updateEnabled();
  // Reads the controls into a frame assigned from the working frame.
  void applyControls(TGFrame& frame) const;
  std::optional<TFieldError> fieldError(QLineEdit* edit, const QString& message, bool positive) const;
  std::optional<TFieldError> stepError(const TAxis& a) const;
  std::optional<TFieldError> templateFieldError() const;
  int styleValue(const QComboBox* combo) const;
  bool gridsAgree() const;

  void logoChosen(int index);
  void styleChosen(const TAxis& a, QComboBox* combo, int index);
  void chooseColor(TColorPanel* panel);
  void chooseFont(TGFont* font);
  void bothClicked(bool checked);
  void xLengthEdited();

  std::unique_ptr<Ui::TFormFrame> ui;
  std::unique_ptr<TGFrame> m_frame;
  TAxis m_x{}, m_y{};
  TFilledNumbers m_numbers;
  // The style each drop-down stands for: the frame's own until the user chooses.
  QHash<const QComboBox*, int> m_styles;
  bool m_logoChosen = false;
  int m_logoIndex = -1;
  bool m_restricted = false;
  bool m_loading = false;
  QString m_templateFile;
  QString m_templateSection;
};
