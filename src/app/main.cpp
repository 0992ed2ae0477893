// The program's entry: its own options first (they need no display), then the main window,
// which reads the remaining parameters at its first showing.
#include <QApplication>
#include <QScreen>

#include <cmath>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/QtMessageBoxes.h"
#include "app/tools.h"
#include "platform/Messages.h"
#include "platform/Screen.h"

namespace {

QStringList argumentsOf(int argc, char** argv) {
  QStringList list;
  for (int i = 1; i < argc; ++i) list.append(QString::fromLocal8Bit(argv[i]));
  return list;
}

void print(FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fflush(stream);
}

}  // namespace

int main(int argc, char** argv) {
  const TCommandLine options = TCommandLine::parse(argumentsOf(argc, argv));
  if (!options.ok()) {
    print(stderr, QStringLiteral("plexa: ") + options.error() + QStringLiteral("\nTry 'plexa --help'.\n"));
    return 2;
  }
  if (options.has(QStringLiteral("--help"))) {
    print(stdout, helpText());
    return 0;
  }
  if (options.has(QStringLiteral("--version"))) {
    print(stdout, versionText());
    return 0;
  }

  // Every conversion between numbers and text uses "." whatever the user's locale.
  setDecimalSeparator(QLatin1Char('.'));
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Plexa"));
  if (QScreen* screen = QGuiApplication::primaryScreen())
    setScreenPixelsPerInch(int(std::lround(screen->logicalDotsPerInch())));

  TQtMessageBoxes boxes;
  TMessageBoxes* previous = installMessageBoxes(&boxes);
  int result = 0;
  {
    TFormTools form;
    boxes.setFallbackParent(&form);
    // Qt has taken its own options out of the arguments by now.
    form.setCommandLine(TCommandLine::parse(QCoreApplication::arguments().mid(1)).parameters());
    form.show();
    result = app.exec();
    // A start without a settings file is a failed start.
    if (form.startAborted()) result = 1;
  }
  installMessageBoxes(previous);
  return result;
}
