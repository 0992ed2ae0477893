#pragma once
// Working a modal dialog that the code under test opens and runs itself: the work is queued
// before the call, runs inside the dialog's own event loop, looks the dialog up by its class and
// works its controls as a user would. A dialog the work leaves open fails the test and is
// cancelled, so a test never hangs on it.
//
//   onNextModal<TFormSymbol>([](TFormSymbol& d) { clickButton(d, "OKBtn"); });
//   const TSymbolDialogAnswer answer = editSymbolDialog(nullptr, symbol, request);

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

template <class D>
void onNextModal(std::function<void(D&)> work, std::shared_ptr<bool> ran = nullptr) {
  QTimer::singleShot(0, [work = std::move(work), ran] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no modal dialog of the expected class is open";
      if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) other->reject();
      return;
    }
    if (ran) *ran = true;
    work(*dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog was left open";
      dialog->reject();
    }
  });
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
