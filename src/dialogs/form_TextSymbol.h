#pragma once
// TFormTextSymbol: the character picker. A grid of 28 columns by 8 rows shows the characters of
// the codes 32 to 255 in the chosen font (column c, row r: code 32 + c + 28 r), read in the code
// page the figure files are written in, so that whatever is picked can be kept in a FIG file.
// Codes without a character (the five the code page leaves undefined) and DEL stay empty. "Insert" or a double click on a cell ends the
// picker with OK.

#include <QDialog>

#include <memory>

class QResizeEvent;

namespace Ui {
class TFormTextSymbol;
}

class TFormTextSymbol : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kColumns = 28;
  static constexpr int kRows = 8;

  explicit TFormTextSymbol(QWidget* parent = nullptr);
  ~TFormTextSymbol() override;

  // Trimmed; the font is selected, and listed first when it is not installed.
  void setFontName(const QString& name);
  QString getFontName() const;
  // The character of the selected cell, empty when none is selected (or the cell is empty).
  QString getSymbol() const;

  // The character a cell shows, empty for a control code.
  static QString cellText(int column, int row);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitGrid();
  void showFont();

  std::unique_ptr<Ui::TFormTextSymbol> ui;
};
