#pragma once
// A main window for the tests: message boxes scripted, a debug window that keeps the trace
// lines, a copy of the example settings file in a scratch directory, and a scrolling area of a
// known inside size (1300 x 900) so that fitting the zoom gives the same answer everywhere.

#include <gtest/gtest.h>

#include <QDir>
#include <QPoint>
#include <QFile>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include "app/tools.h"
#include "platform/Numbers.h"
#include "support/ScriptedMessages.h"
#include "support/TestSinks.h"

// The pixel of a world position at the figure's present layout, as the figure maps its points.
inline QPoint pixelOfWorld(const TGFigure& figure, double X, double Y) {
  const TGFrame* f = figure.getFrame();
  const double u = (X - f->getXMin()) / (f->getXMax() - f->getXMin());
  const double v = (Y - f->getYMin()) / (f->getYMax() - f->getYMin());
  return {roundHalfEven(f->getX1() + (f->getX2() - f->getX1()) * u),
          roundHalfEven(f->getY2() - (f->getY2() - f->getY1()) * v)};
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
