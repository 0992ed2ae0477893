#pragma once
// TEditAllForm: what the edit-all dialogs share. Each holds the figure and the window it acts on
// (neither owned, none until set; its buttons do nothing until both are). Every press of a step
// or Apply button changes the figure at once, as one undo step of its own, and the figure is laid
// out again; the dialog stays open until Close (OKBtn) or Escape, since there is nothing to
// cancel.

#include <QDialog>
#include <QString>

#include <functional>

class QPushButton;
class TFigureWindow;
class TGFigure;

class TEditAllForm : public QDialog {
  Q_OBJECT

 public:
  void setFigure(TGFigure* figure) { m_figure = figure; }
  void setMainWindow(TFigureWindow* window) { m_window = window; }
  TGFigure* getFigure() const { return m_figure; }
  TFigureWindow* getMainWindow() const { return m_window; }

 protected:
  explicit TEditAllForm(QWidget* parent) : QDialog(parent) {}

  bool ready() const { return m_figure && m_window; }
  // The change of every element of the class (the class-name text), kept as one step named
  // stepName when it changed something; then the figure is laid out. Nothing until ready.
  void restyle(const QString& stepName, const QString& className, const std::function<void(TGFigure&)>& change);
  // Return presses apply (when it is enabled); Close and the step buttons take no default.
  void setApplyButton(QPushButton* apply);

 private:
  TGFigure* m_figure = nullptr;
  TFigureWindow* m_window = nullptr;
};

// The edit-all commands' step, as the window's menu and the dialogs make it: runs the change
// through restyleRecorded, keeps the step in the window's history and lays the figure out.
void restyleAll(TGFigure& figure, TFigureWindow& window, const QString& stepName, const QString& className,
                const std::function<void(TGFigure&)>& change);
