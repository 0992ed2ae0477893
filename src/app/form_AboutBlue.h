#pragma once
// TAboutBoxBlue: the about box. White texts on a ground that fades from black at the top to full
// blue at the bottom, above a panel with the "OK" button: the title, the version, the Qt version
// and the licence.

#include <QColor>
#include <QDialog>

#include <memory>

namespace Ui {
class TAboutBoxBlue;
}

class TAboutBoxBlue : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBoxBlue(QWidget* parent = nullptr);
  ~TAboutBoxBlue() override;

  // The ground: pixel row y of H rows is red 0, green 0, blue round(y / H * 255).
  static QColor groundColor(int y, int height);
  // Paints the ground on the client area.
  void FormPaint();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<Ui::TAboutBoxBlue> ui;
};
