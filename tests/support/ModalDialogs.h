#pragma once
// Working the dialogs as a user does. A modal dialog that the code under test opens and runs
// itself is worked from inside its own exec(): the action runs once the dialog is up and must
// close it (OK, Cancel, Escape). A dialog that is not there, or is left open, fails the test and
// is rejected, so that nothing hangs.
//
//   whenModal<TFormLabel>([](TFormLabel& d) { clickButton(d, "OKBtn"); });
//   auto answer = editLabelDialog(nullptr, label, request);
//
// TModalWork does the same and also says whether the action ran; work that found no dialog is
// dropped with its object, so it never runs in a later test:
//
//   TModalWork<TFormSymbol> work([](TFormSymbol& d) { clickButton(d, "OKBtn"); });
//   const TSymbolDialogAnswer answer = editSymbolDialog(nullptr, symbol, request);
//   EXPECT_TRUE(work.ran());

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

// The action on the modal dialog that is up; false when there was none of that class.
template <class D>
bool workModal(const std::function<void(D&)>& action) {
  QWidget* modal = QApplication::activeModalWidget();
  auto* dialog = qobject_cast<D*>(modal);
  if (!dialog) {
    ADD_FAILURE() << "no modal " << D::staticMetaObject.className() << " is up";
    if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
    return false;
  }
  action(*dialog);
  if (dialog->isVisible()) {
    ADD_FAILURE() << D::staticMetaObject.className() << " was left open";
    dialog->reject();
  }
  return true;
}

template <class D>
void whenModal(std::function<void(D&)> action) {
  QTimer::singleShot(0, [action] { workModal<D>(action); });
}

template <class D>
class TModalWork {
 public:
  explicit TModalWork(std::function<void(D&)> action)
      : m_action(std::move(action)), m_timer(std::make_unique<QTimer>()) {
    m_timer->setSingleShot(true);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { m_ran = workModal<D>(m_action); });
    m_timer->start(0);
  }
  TModalWork(const TModalWork&) = delete;
  TModalWork& operator=(const TModalWork&) = delete;

  bool ran() const { return m_ran; }

 private:
  std::function<void(D&)> m_action;
  std::unique_ptr<QTimer> m_timer;
  bool m_ran = false;
};

// A named child, failing the test when it is missing.
template <class W>
W* namedControl(const QObject& parent, const char* name) {
  W* w = parent.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << "no control " << name;
  return w;
}

// Clicks the named push button of a dialog.
inline void clickButton(QWidget& dialog, const char* name) {
  if (auto* button = namedControl<QPushButton>(dialog, name)) button->click();
}

// The names of the dialog's controls that the Tab key reaches, in the order it reaches them.
inline QStringList tabChain(QWidget& dialog) {
  QStringList chain;
  QWidget* w = dialog.nextInFocusChain();
  while (w && w != &dialog) {
    if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty()) chain << w->objectName();
    w = w->nextInFocusChain();
  }
  return chain;
}
