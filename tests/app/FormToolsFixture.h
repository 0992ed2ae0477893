#pragma once
// A main window for the tests: message boxes scripted, a debug window that keeps the trace
// lines, a copy of the example settings file in a scratch directory, and a scrolling area of a
// known inside size (1300 x 900) so that fitting the zoom gives the same answer everywhere.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include "app/PaintBox.h"
#include "app/tools.h"
#include "platform/Numbers.h"
#include "support/ScriptedMessages.h"
#include "support/TestSinks.h"

// The recent files of the window, most recent first, without the empty entries.
inline QStringList recent(const TFormTools& form) {
  QStringList out;
  for (const QString& s : form.getRecentFiles())
    if (!s.isEmpty()) out << s;
  return out;
}

class FormToolsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(m_home.isValid());
    // Each test has a home folder of its own: a start without settings makes its file there.
    QStandardPaths::setTestModeEnabled(true);
    m_oldHome = qgetenv("HOME");
    qputenv("HOME", m_home.path().toLocal8Bit());
    m_cwd = QDir::currentPath();
    m_ini = m_dir.filePath(QStringLiteral("plexa.ini"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PLEXA_EXAMPLES "/plexa.ini"), m_ini));
    QFile::setPermissions(m_ini, QFile::ReadOwner | QFile::WriteOwner);
    form = std::make_unique<TFormTools>();
    form->setDebugWindow(&debug);
    setArea(1300, 900);
  }

  void TearDown() override {
    form.reset();
    QDir::setCurrent(m_cwd);
    qputenv("HOME", m_oldHome);
  }

  void setArea(int width, int height) {
    form->ScrollBoxMain->setFrameShape(QFrame::NoFrame);
    form->ScrollBoxMain->resize(width, height);
  }

  // A start with the example settings and a new figure of X and Y from 0 to 1 laid out at 100 %:
  // the frame covers (110, 110) to (1010, 760). Exact pixels draw without smoothing. The boxes
  // of the start are forgotten.
  void openUnitFrame(bool exactPixels) {
    readParameters({iniPath()});
    if (exactPixels) drawExactPixels();
    TGFrame* frame = form->getFigure()->getFrame();
    frame->setXMin(0);
    frame->setXMax(1);
    frame->setYMin(0);
    frame->setYMax(1);
    layoutAt(1.01);
    msgs->clear();
  }

  // View > Smooth Drawing off: lines and fills in their exact colours, pixel for pixel.
  void drawExactPixels() {
    form->ViewSmooth->setChecked(false);
    form->ViewSmoothClick();
  }

  void layoutAt(double zoom) {
    form->setZoom(zoom);
    form->layoutFigure();
  }

  // The pixel of a world position at the current layout.
  QPoint pixelOf(double X, double Y) const {
    const TGFrame* f = form->getFigure()->getFrame();
    const double u = (X - f->getXMin()) / (f->getXMax() - f->getXMin());
    const double v = (Y - f->getYMin()) / (f->getYMax() - f->getYMin());
    return {roundHalfEven(f->getX1() + (f->getX2() - f->getX1()) * u),
            roundHalfEven(f->getY2() - (f->getY2() - f->getY1()) * v)};
  }

  // The mouse moved over the drawing surface to p, with the buttons held.
  void moveTo(QPoint p, Qt::MouseButtons buttons = Qt::NoButton) {
    QWidget* surface = form->PaintBoxMain;
    QMouseEvent e(QEvent::MouseMove, p, surface->mapToGlobal(p), Qt::NoButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &e);
  }

  // Reads the parameters as the first showing would, without showing the window.
  void readParameters(const QStringList& parameters) {
    form->setCommandLine(parameters);
    form->readCommandLine();
  }

  // The value of the last "TFormTools.setZoom(...)" trace line; -1 when there is none.
  double lastAskedZoom() const {
    double value = -1;
    for (const QString& line : debug.texts())
      if (line.startsWith(QLatin1String("TFormTools.setZoom(")))
        value = line.mid(19, line.size() - 20).toDouble();
    return value;
  }

  QString iniPath() const { return m_ini; }
  QString scratchPath(const QString& name) const { return m_dir.filePath(name); }
  // The test's home folder and the settings file a start without one uses there.
  QString homePath() const { return m_home.path(); }
  static QString ownSettingsFile() { return TFormTools::defaultSettingsFile(); }

  TMessageScope msgs;
  TTestDebugSink debug;
  std::unique_ptr<TFormTools> form;

 private:
  QTemporaryDir m_dir;
  QTemporaryDir m_home;
  QByteArray m_oldHome;
  QString m_ini;
  QString m_cwd;
};
