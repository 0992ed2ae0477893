#pragma once
// Working the dialogs as a user does. A modal dialog that the code under test opens and runs itself: the work is set up
// before the call, runs inside the dialog's own event loop, finds the dialog by its class and
// works its controls as a user would. A dialog the work leaves open fails the test and is
// cancelled, so a test never hangs on it; work that found no dialog to run on is dropped with
// its object, so it never runs in a later test.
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

template <class D>
class TModalWork {
 public:
  explicit TModalWork(std::function<void(D&)> work) : m_work(std::move(work)), m_timer(std::make_unique<QTimer>()) {
    m_timer->setSingleShot(true);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { run(); });
    m_timer->start(0);
  }
  TModalWork(const TModalWork&) = delete;
  TModalWork& operator=(const TModalWork&) = delete;

  bool ran() const { return m_ran; }

 private:
  void run() {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no modal dialog of the expected class is open";
      if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) other->reject();
      return;
    }
    m_ran = true;
    m_work(*dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog was left open";
      dialog->reject();
    }
  }

  std::function<void(D&)> m_work;
  std::unique_ptr<QTimer> m_timer;
  bool m_ran = false;
};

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

// Clicks the named push button of a dialog.
inline void clickButton(QWidget& dialog, const char* name) {
  auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
  if (!button) {
    ADD_FAILURE() << "no button " << name;
    return;
  }
  button->click();
}
