#pragma once
// TFormTernFrame: the Gibbs-triangle dialog. Per component A (top), B (left) and C (right):
// the title with its font, the limits, the small ticks, the numbers with their font and the
// grid; and the frame's properties: percentages, marks inside or outside, absolute or relative
// reference, and the caller's request to crop the figure to the new triangle. It works on a
// frame of its own; OK hands a copy back.

#include <QDialog>

#include <memory>
#include <optional>

#include "dialogs/FilledNumbers.h"

class TGTernFrame;
template <class Frame>
class TAxisGroups;

namespace Ui {
class TFormTernFrame;
}

class TFormTernFrame : public QDialog {
  Q_OBJECT

 public:
  explicit TFormTernFrame(QWidget* parent = nullptr);
  ~TFormTernFrame() override;

  void setCaption(const QString& text) { setWindowTitle(text); }
  // "crop objects outside frame": checked or not, offered or not.
  void setCrop(bool flag);
  void setCropEnabled(bool flag);
  bool getCrop() const;
  // The working frame takes the frame's settings and the controls are filled from it.
  void setFrame(const TGTernFrame* frame);
  // A copy of the working frame with the controls read into it, rebuilt; none while a field is
  // refused.
  std::unique_ptr<TGTernFrame> getFrame() const;
  std::optional<TFieldError> firstError() const;
  const TGTernFrame& workingFrame() const { return *m_frame; }

  void accept() override;

 private:
  std::unique_ptr<Ui::TFormTernFrame> ui;
  std::unique_ptr<TGTernFrame> m_frame;
  std::unique_ptr<TAxisGroups<TGTernFrame>> m_groups;
};
