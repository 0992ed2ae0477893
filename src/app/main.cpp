// The program's entry: its own options first (they need no display), then the main window,
// which reads the remaining parameters at its first showing.
#include <QApplication>
#include <QDir>
#include <QScreen>

#include <cmath>
#include <cstdio>
#include <optional>

#include "app/CommandLine.h"
#include "app/QtMessageBoxes.h"
#include "app/form_Preview.h"
#include "app/form_Progress.h"
#include "app/ResultsCommand.h"
#include "app/tools.h"
#include "document/FigureExport.h"
#include "document/FigureTools.h"
#include "document/ThemeListing.h"
#include "document/res/ResListing.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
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

// --convert, --info, --results and --themes: work without a window. They need fonts and images,
// not a display, so they run on Qt's offscreen platform unless another one was asked for.
int runWithoutWindow(int argc, char** argv, const TCommandLine& options) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  setDecimalSeparator(QLatin1Char('.'));
  QGuiApplication app(argc, argv);
  setScreenPixelsPerInch(96);
  TConsoleMessages console;
  TMessageBoxes* previous = installMessageBoxes(&console);
  int status = 0;
  const QString start = QDir::currentPath();
  auto file = [&](const QString& option, int i) {
    return absoluteFileParameter(options.values(option).value(i), start);
  };
  // --progress: a line per report on standard error, the files named as the user gave them.
  TStreamProgress progressLines(stderr);
  std::optional<TProgressScope> progressScope;
  if (options.has(QStringLiteral("--progress"))) {
    for (const char* option : {"--convert", "--info", "--results", "--output"})
      for (const QString& given : options.values(QLatin1String(option)))
        progressLines.showNameAs(absoluteFileParameter(given, start), given);
    progressScope.emplace(progressLines);
  }
  if (options.has(QStringLiteral("--info"))) {
    QTextStream out(stdout);
    status = dumpFigureInfo(file(QStringLiteral("--info"), 0), out);
  } else if (options.has(QStringLiteral("--themes"))) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    status = listThemes(file(QStringLiteral("--themes"), 0), start, options.has(QStringLiteral("--write-themes")), out,
                        err);
  } else if (options.has(QStringLiteral("--results"))) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (options.has(QStringLiteral("--output")))
      status = writeResultOutput(options, start, err);
    else
      status = listResultFile(file(QStringLiteral("--results"), 0), out, err);
  } else {
    double zoom = 100;
    if (options.has(QStringLiteral("--zoom"))) {
      QString text = options.values(QStringLiteral("--zoom")).value(0).trimmed();
      if (text.endsWith(QLatin1Char('%'))) text.chop(1);
      bool ok = false;
      zoom = text.toDouble(&ok);
      if (!ok || !(zoom > 0) || !std::isfinite(zoom)) {
        print(stderr, QStringLiteral("plexa: --zoom needs a percentage greater than 0\n"));
        installMessageBoxes(previous);
        return 2;
      }
    }
    bool smooth = true;
    if (options.has(QStringLiteral("--smooth"))) {
      const QString word = options.values(QStringLiteral("--smooth")).value(0).trimmed();
      if (word != QLatin1String("on") && word != QLatin1String("off")) {
        print(stderr, QStringLiteral("plexa: --smooth needs on or off\n"));
        installMessageBoxes(previous);
        return 2;
      }
      smooth = word == QLatin1String("on");
    }
    const QStringList files = {file(QStringLiteral("--convert"), 0), file(QStringLiteral("--convert"), 1)};
    // Vector pictures are true size and a FIG file is not drawn: say so rather than ignore.
    if (!conversionIsRaster(files.value(1)) && pictureTypeOf(files.value(1)) != TPictureType::Unknown)
      for (const char* option : {"--zoom", "--smooth"})
        if (options.has(QLatin1String(option)))
          print(stderr, QStringLiteral("plexa: %1 has no effect on %2\n")
                            .arg(QLatin1String(option), options.values(QStringLiteral("--convert")).value(1)));
    status = convertFigure(files.value(0), files.value(1), zoom, smooth);
  }
  installMessageBoxes(previous);
  return status;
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

  for (const char* option : {"--zoom", "--smooth"}) {
    if (options.has(QLatin1String(option)) && !options.has(QStringLiteral("--convert"))) {
      print(stderr, QStringLiteral("plexa: %1 goes with --convert\nTry 'plexa --help'.\n").arg(QLatin1String(option)));
      return 2;
    }
  }
  for (const QString& option : resultWriterOptions()) {
    if (options.has(option) && !options.has(QStringLiteral("--output"))) {
      print(stderr, QStringLiteral("plexa: %1 goes with --output\nTry 'plexa --help'.\n").arg(option));
      return 2;
    }
  }
  if (options.has(QStringLiteral("--output")) && !options.has(QStringLiteral("--results"))) {
    print(stderr, QStringLiteral("plexa: --output goes with --results\nTry 'plexa --help'.\n"));
    return 2;
  }
  if (options.has(QStringLiteral("--write-themes")) && !options.has(QStringLiteral("--themes"))) {
    print(stderr, QStringLiteral("plexa: --write-themes goes with --themes\nTry 'plexa --help'.\n"));
    return 2;
  }
  if (options.has(QStringLiteral("--convert")) || options.has(QStringLiteral("--info")) ||
      options.has(QStringLiteral("--results")) || options.has(QStringLiteral("--themes")))
    return runWithoutWindow(argc, argv, options);

  // Every conversion between numbers and text uses "." whatever the user's locale.
  setDecimalSeparator(QLatin1Char('.'));
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Plexa"));
  // The window belongs to the installed desktop entry plexa.desktop.
  QGuiApplication::setDesktopFileName(QStringLiteral("plexa"));
  if (QScreen* screen = QGuiApplication::primaryScreen())
    setScreenPixelsPerInch(int(std::lround(screen->logicalDotsPerInch())));

  TQtMessageBoxes boxes;
  TMessageBoxes* previous = installMessageBoxes(&boxes);
  int result = 0;
  {
    TFormTools form;
    boxes.setFallbackParent(&form);
    // Long reads, writes, pictures and printing show their progress with a Cancel.
    TFormProgress progressWindow(&form);
    TProgressScope progressScope(progressWindow);
    // The preview reads metafiles through this very program, in a child process.
    form.previewWindow()->setConverter(QCoreApplication::applicationFilePath());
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
