// main() of every test program: an application object (fonts and images need one), the screen
// resolution fixed at 96 pixels per inch, the user's folders in Qt's test locations of a home
// folder of the test's own (so that no test reads or writes the real user's settings), then the
// suite.
#include <gtest/gtest.h>

#ifdef PLEXA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/Screen.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
  TestApplication app(argc, argv);
  setScreenPixelsPerInch(96);
  QStandardPaths::setTestModeEnabled(true);
  const QTemporaryDir home;
  if (home.isValid()) qputenv("HOME", home.path().toLocal8Bit());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
