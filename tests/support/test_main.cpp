// main() of every test program: an application object (fonts and images need one), the screen
// resolution fixed at 96 pixels per inch, then the suite.
#include <gtest/gtest.h>

#ifdef PLEXA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include "platform/Screen.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
  TestApplication app(argc, argv);
  setScreenPixelsPerInch(96);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
