#pragma once
// TFormTernaryCmpnt: "Ternary Components", in which the result post-processor lets the user
// choose which three results become the components A, B and C of a ternary figure, and whether
// each is divided by the sum of the three.

#include <QDialog>

#include <array>
#include <memory>

class QComboBox;
class QLineEdit;

namespace Ui {
class TFormTernaryCmpnt;
}

class TFormTernaryCmpnt : public QDialog {
  Q_OBJECT

 public:
  explicit TFormTernaryCmpnt(QWidget* parent = nullptr);
  ~TFormTernaryCmpnt() override;

  // Empties the three lists, the three names and the mother solution.
  void reset();
  void setMotherSolution(const QString& text);
  // Offers the result (shown as row + 1, a blank and the name) in all three lists; component k
  // (1 A, 2 B, 3 C) starts on it. Further results are offered without being chosen.
  void addComponent(int k, int row, const QString& name);
  // The row of the result chosen for component k; 0 for k outside 1..3 or no choice.
  int getComponentRow(int k) const;
  bool getDivideBySum() const;

  // Refused unless the three choices differ.
  void accept() override;

 private:
  void showName(int k);

  std::unique_ptr<Ui::TFormTernaryCmpnt> ui;
  std::array<QComboBox*, 3> m_boxes{};
  std::array<QLineEdit*, 3> m_names{};
};
