#pragma once
// TFormRecipFrame: the reciprocal-square dialog. Per axis X (horizontal) and Y (vertical): the
// limits, the small ticks, the numbers with their font and the grid; and the frame's
// properties: marks inside or outside, absolute or relative reference, and the caller's request
// to crop the figure to the new square. It works on a frame of its own; OK hands a copy back.

#include <QDialog>

#include <memory>
#include <optional>

#include "dialogs/FilledNumbers.h"

class TGRecipFrame;
template <class Frame>
class TAxisGroups;

namespace Ui {
class TFormRecipFrame;
}

class TFormRecipFrame : public QDialog {
  Q_OBJECT

 public:
  explicit TFormRecipFrame(QWidget* parent = nullptr);
  ~TFormRecipFrame() override;

  void setCaption(const QString& text) { setWindowTitle(text); }
  // "crop objects outside frame": checked or not, offered or not.
  void setCrop(bool flag);
  void setCropEnabled(bool flag);
  bool getCrop() const;
  // The working frame takes the frame's settings and the controls are filled from it.
  void setFrame(const TGRecipFrame* frame);
  // A copy of the working frame with the controls read into it, rebuilt; none while a field is
  // refused.
  std::unique_ptr<TGRecipFrame> getFrame() const;
  std::optional<TFieldError> firstError() const;
  const TGRecipFrame& workingFrame() const { return *m_frame; }

  void accept() override;

 private:
  std::unique_ptr<Ui::TFormRecipFrame> ui;
  std::unique_ptr<TGRecipFrame> m_frame;
  std::unique_ptr<TAxisGroups<TGRecipFrame>> m_groups;
};
