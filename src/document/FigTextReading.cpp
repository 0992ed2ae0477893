/*
 * Reads an edited FIG text into a new figure and gathers what is wrong with it. readFigText checks
 * the characters first, then has the FIG reader read the text's bytes while message boxes are
 * collected, and finally sorts the problems by line. notChangedText and problemText word the
 * result for the user.
 */
#include "document/FigTextReading.h"

#include <algorithm>

#include "document/fig/FigCodec.h"
#include "platform/MessageCollector.h"
#include "platform/Progress.h"

namespace {

constexpr int kListedProblems = 20;
const QString kCannotBeKept = QStringLiteral("These characters cannot be kept in a FIG file: ");

}  // namespace

QByteArray figTextBytes(const QString& text) {
  QByteArray out;
  // One extra byte for each '\n', which becomes CR LF.
  out.reserve(text.size() + text.count(QLatin1Char('\n')));
  qsizetype from = 0;
  for (;;) {
    const qsizetype end = text.indexOf(QLatin1Char('\n'), from);
    appendCp1252(out, text.mid(from, (end < 0 ? text.size() : end) - from));
    // The last piece gets no line end of its own: "a\nb" becomes "a\r\nb", and "a\n" becomes
    // "a\r\n".
    if (end < 0) break;
    out.append("\r\n");
    from = end + 1;
  }
  return out;
}

std::vector<TFigReadProblem> charactersProblems(const QString& text) {
  std::vector<TFigReadProblem> problems;
  // Spares a text without such characters the split into lines.
  if (charactersOutsideCp1252(text).isEmpty()) return problems;
  int number = 0;
  for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
    ++number;
    const QString lost = charactersOutsideCp1252(line.toString());
    if (!lost.isEmpty()) problems.push_back({number, line.left(6).toString(), kCannotBeKept + lost});
  }
  return problems;
}

TFigTextReading readFigText(const QString& text, const TGFigure& like) {
  TFigTextReading reading;
  reading.figure = std::make_unique<TGFigure>();
  TGFigure& figure = *reading.figure;
  figure.setLogoFile(like.getLogoFile());
  figure.setFileType(like.getFileType());
  figure.setName(like.getName());

  // This needs the text itself: in the bytes the reader gets, the lost characters are already
  // replaced.
  reading.problems = charactersProblems(text);
  {
    // Every box is collected, and questions are answered so that reading goes on.
    TMessageCollector boxes(TMsgAnswer::No);
    TMessageCollectorScope scope(boxes);
    TFigReader reader(figure, false);
    reader.collectProblems(&reading.problems);
    reader.readData(figTextBytes(text), like.getName());
    reading.cancelled = isCancelledText(figure.getReadError());
    // Error boxes carry no line number; their 0 sorts them ahead of the numbered problems and
    // makes problemText show the text alone.
    for (const TCollectedMessage& box : boxes.messages()) {
      if (box.kind == TMsgKind::Error) reading.problems.push_back({0, QString(), box.text});
      else reading.messages.push_back({box.kind, box.text});
    }
  }
  figure.setBigSymbols(like.isBigSymbols());
  // Stable, so that problems of the same line stay in the order they were added.
  std::stable_sort(reading.problems.begin(), reading.problems.end(),
                   [](const TFigReadProblem& a, const TFigReadProblem& b) { return a.line < b.line; });
  return reading;
}

QString problemText(const TFigReadProblem& problem) {
  if (problem.line <= 0) return problem.text;
  QString out = QStringLiteral("line ") + QString::number(problem.line);
  if (!problem.code.isEmpty()) out += QStringLiteral(", ") + problem.code;
  return out + QStringLiteral(": ") + problem.text;
}

QString notChangedText(const std::vector<TFigReadProblem>& problems) {
  QString out = QStringLiteral("The figure was not changed.");
  // With 25 problems, 20 are listed and the last line says "... and 5 more problems."
  const int listed = std::min<int>(kListedProblems, int(problems.size()));
  for (int i = 0; i < listed; ++i) out += QLatin1Char('\n') + problemText(problems[std::size_t(i)]);
  if (int(problems.size()) > listed)
    out += QStringLiteral("\n... and %1 more problems.").arg(int(problems.size()) - listed);
  return out;
}
