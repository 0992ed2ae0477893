#pragma once
// Working a modal dialog that the code under test opens with exec(): once it is up, the action
// gets it (to read it and press its keys). A dialog still open after the action is rejected,
// so that no test can hang on it; one that never comes leaves the test to fail on its checks.
//
//   QString title;
//   whenModalOpens([&](QWidget* d) { title = d->windowTitle(); QTest::keyClick(d->focusWidget(), Qt::Key_Return); });
//   form->EditFrame->trigger();

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

class TModalWatcher : public QObject {
 public:
  TModalWatcher(std::function<void(QWidget*)> action, int attempts)
      : m_action(std::move(action)), m_left(attempts) {
    connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
    m_timer.start(10);
  }

 private:
  void poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (w && w->isVisible()) {
      m_timer.stop();
      m_action(w);
      if (w->isVisible())
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
      deleteLater();
      return;
    }
    if (--m_left <= 0) {
      m_timer.stop();
      deleteLater();
    }
  }

  std::function<void(QWidget*)> m_action;
  int m_left;
  QTimer m_timer;
};

// The watcher frees itself once done; it gives up after `attempts` looks (10 ms apart).
inline void whenModalOpens(std::function<void(QWidget*)> action, int attempts = 1000) {
  new TModalWatcher(std::move(action), attempts);
}
