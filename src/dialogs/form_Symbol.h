#pragma once
// TFormSymbol: the symbol dialog ("Add Symbol", "Edit Symbol", or "Select Symbol & Color" when
// another dialog needs only a type and a colour). It edits its own copy of a symbol: position,
// colour, type (picked from a picture of the 33 types), size and error bars, which it edits in
// the error-bar dialog through the pickers. For the caller it also says whether the symbols
// like the old one are to be restyled, with or without their error bars.
//
// OK checks the coordinates and the size in accept(): a bad field shows its message and takes
// the focus, and the dialog stays open. A field left as it was shown gives back the stored value
// exactly.

#include <QDialog>

#include <memory>
#include <optional>

class QShowEvent;
class TCoordinateGroup;
class TGSymbol;
class TSymbols;

namespace Ui {
class TFormSymbol;
}

class TFormSymbol : public QDialog {
  Q_OBJECT

 public:
  explicit TFormSymbol(QWidget* parent = nullptr);
  ~TFormSymbol() override;

  void setCaption(const QString& text);
  void showTernaryOption(bool visible);
  // True when an existing symbol is edited: the caller can restyle the symbols like it.
  void enableChangeAll(bool flag);
  void enableChangeAllErrors(bool flag);
  void setErrorsShown(bool flag);
  // True leaves position and size alone: only the type and the colour are chosen.
  void setSymbolOnly(bool flag);
  // Copies the symbol into the working symbol and fills the controls.
  void setSymbol(const TGSymbol* symbol);
  // Prototype i (1..33) shown in the type picture and picked with its colour and size.
  void setPrototype(int i, const TGSymbol* symbol);

  // The working symbol with the controls read back; nullptr when a coordinate is not valid.
  const TGSymbol* getSymbol();
  bool changeAll() const;
  // Only while the symbol has error bars and "change all related symbols" is checked: restyling
  // with the bars of a symbol that has none would strip every related symbol of its own.
  bool changeAllErrors() const;

  // A click on the prototype of that kind: the type, its prototype's colour and size.
  void pickType(int kind);

  // The sizes the size arrows step through; a typed size may be any the symbol takes.
  static constexpr int kArrowMin = 8;
  static constexpr int kArrowMax = 40;

 protected:
  void accept() override;
  void showEvent(QShowEvent* event) override;

 private:
  void fill();
  void sizeEdited();
  void pickColor();
  void editErrorBars();
  void errorsShownClicked(bool checked);
  void updateChangeAllErrors();

  std::unique_ptr<Ui::TFormSymbol> ui;
  std::unique_ptr<TCoordinateGroup> m_coordinates;
  std::unique_ptr<TGSymbol> m_symbol;
  std::unique_ptr<TSymbols> m_prototypes;
  bool m_changeAllEnabled = false;
  bool m_changeAllErrorsEnabled = false;
  bool m_symbolOnly = false;
};
