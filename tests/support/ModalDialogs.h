#pragma once
// Works a modal dialog from inside its own exec(): the action runs once the dialog is up, as a
// person would work it, and must close it (OK, Cancel, Escape). A dialog that is not there, or
// is left open, fails the test and is rejected, so that nothing hangs.
//
//   whenModal<TFormLabel>([](TFormLabel& d) { QTest::mouseClick(okButton(d), Qt::LeftButton); });
//   auto answer = editLabelDialog(nullptr, label, request);

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <functional>

template <class D>
void whenModal(std::function<void(D&)> action) {
  QTimer::singleShot(0, [action] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = qobject_cast<D*>(modal);
    if (!dialog) {
      ADD_FAILURE() << "no modal " << D::staticMetaObject.className() << " is up";
      if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
      return;
    }
    action(*dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << D::staticMetaObject.className() << " was left open";
      dialog->reject();
    }
  });
}

// A named child, failing the test when it is missing.
template <class W>
W* namedControl(const QObject& parent, const char* name) {
  W* w = parent.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << "no control " << name;
  return w;
}
