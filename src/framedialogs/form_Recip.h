#pragma once
// TFormRecipCmpnt: "Reciprocal Components", in which the result post-processor lets the user
// choose, from four components, the two pairs that make the X and Y axes of a reciprocal
// figure, with a multiplicator for each component. The axis lists show each pair over the sum
// of all four, with the multiplicators as typed.

#include <QDialog>

#include <array>
#include <memory>
#include <optional>

#include "dialogs/FilledNumbers.h"

class QComboBox;
class QLineEdit;

namespace Ui {
class TFormRecipCmpnt;
}

class TFormRecipCmpnt : public QDialog {
  Q_OBJECT

 public:
  explicit TFormRecipCmpnt(QWidget* parent = nullptr);
  ~TFormRecipCmpnt() override;

  // Empties the axis lists, the names and the mother solution; every multiplicator field "1".
  void reset();
  void setMotherSolution(const QString& text);
  // Component k (1 to 4): its row and name, multiplicator 1; the axis lists are rebuilt.
  void addComponent(int k, int row, const QString& name);
  // 0 outside 1..4.
  double getMultiplicator(int k) const;
  // The i-th (1, 2) member of the pair chosen for axis 1 (X) or 2 (Y); 0 outside.
  double getAxisMultiplicator(int axis, int i) const;
  int getAxisRow(int axis, int i) const;

  // The pair list entry of each axis, in the order of the pairs.
  static const std::array<std::array<int, 2>, 6>& pairs();

  std::optional<TFieldError> firstError() const;
  // Refused while a multiplicator is not a positive number.
  void accept() override;

 private:
  struct TEntry {
    int row = 0;
    QString name;
    double multiplicator = 1;
  };
  QString componentText(int k) const;
  void rebuildLists(bool keepChoice);
  void multiplicatorEdited(int k);
  int member(int axis, int i) const;

  std::unique_ptr<Ui::TFormRecipCmpnt> ui;
  std::array<TEntry, 4> m_entries;
  std::array<QLineEdit*, 4> m_multiplicators{};
  std::array<QLineEdit*, 4> m_names{};
  TFilledNumbers m_numbers;
};
