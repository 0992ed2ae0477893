#pragma once
// TFormErrors: the error-bar dialog ("Error Bars"). It edits its own copy of a symbol's error
// bars: type, thickness, colour, how the X and Y offsets apply, and the four corner offsets in
// one of three entry modes (fixed dx, dy; dxL, dySup, dxR, dyInf; four points for a polygon).
// The fields show magnitudes; the points take the signs of their corners.
//
// OK checks every field of the chosen mode first: a field that is no number keeps the dialog
// open with its message. A field left as it was shown gives back the value it was filled with,
// and when neither type, mode nor a field of that mode was touched the corners stay exactly as
// they were, uneven ones included.

#include <QDialog>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "dialogs/FilledNumbers.h"
#include "platform/Types.h"

class QLineEdit;
class TGError;

namespace Ui {
class TFormErrors;
}

// The field values the dialog shows for error bars: magnitudes taken from the corners
// according to the bars' entry mode.
struct TErrorFields {
  double dx = 0, dy = 0;                          // "Fixed dx, dy"
  double dxL = 0, dxR = 0, dySup = 0, dyInf = 0;  // "dxL, dySup, dxR, dyInf"
  std::array<double, 4> pointDx{}, pointDy{};     // "User defined 4 points": TL, TR, BL, BR
};
TErrorFields errorFieldsFor(const TGError& bars);

class TFormErrors : public QDialog {
  Q_OBJECT

 public:
  explicit TFormErrors(QWidget* parent = nullptr);
  ~TFormErrors() override;

  // A copy of the bars; none gives reset bars. Fills the controls.
  void setError(const TGError* bars);
  void setColor(TColor color);
  // The dialog's bars: after OK, with what was entered.
  const TGError* getError() const { return m_bars.get(); }

 protected:
  void accept() override;

 private:
  enum Field {
    fDx, fDy,
    fDxL, fDySup, fDyInf, fDxR,
    fDxTL, fDyTL, fDxTR, fDyTR, fDxBL, fDyBL, fDxBR, fDyBR,
    fThickness,
    fieldCount
  };

  void fill();
  void fillField(Field f, double v);
  std::optional<double> value(Field f) const;
  bool edited(Field f) const;
  std::vector<Field> fieldsOfMode(int mode) const;
  int shownMode() const;
  void showEntryModes();
  void showMode(int mode);
  void typeChosen(int type);
  void modeChosen(int mode);
  void pickColor();

  std::unique_ptr<Ui::TFormErrors> ui;
  std::unique_ptr<TGError> m_bars;
  std::array<QLineEdit*, fieldCount> m_fields{};
  TFilledNumbers m_filled;
  int m_loadedType = 0;
  int m_loadedMode = 0;
  bool m_loading = false;
};
