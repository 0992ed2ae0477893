// Every writer of Plexa with a disk that fills up under it: each answers failure with the
// system's reason, leaves the old file byte for byte and leaves no stray file beside it.
#include <gtest/gtest.h>

#include <QFile>

#include <cstdio>
#include <functional>

#include "document/FigureExport.h"
#include "document/FigureTools.h"
#include "document/GFigure.h"
#include "platform/IniFile.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedMessages.h"
#include "support/TestFiles.h"

namespace {

const QString kFigure = QStringLiteral(PLEXA_EXAMPLES "/binary_eutectic.fig");
const QByteArray kOld = "old contents, which must survive\r\n";
// Below every output of the example figure (its FIG file is about 8 KiB, its pictures larger).
constexpr rlim_t kLimit = 4096;

// In the child: whether the writer failed as asked, said on standard error when it did not.
bool expectFailure(bool answered, const QString& said, const QString& wanted) {
  if (!answered && said == wanted) return true;
  std::fprintf(stderr, "answered %s, said \"%s\", wanted \"%s\"\n", answered ? "success" : "failure", qPrintable(said),
               qPrintable(wanted));
  return false;
}

QString tooLarge(const QString& path) { return QStringLiteral("Cannot write file \"%1\": File too large").arg(path); }

// A writer run on the example figure; it answers whether it succeeded and what it said.
using TWriter = std::function<bool(const QString& path, QString& said)>;

bool exportWith(const QString& path, QString& said) {
  TGFigure figure;
  figure.readFromFile(false, kFigure);
  return exportFigure(figure, path, {}, &said);
}

// The command line's conversion: "answered success" unless it exited 2; everything it said.
bool convertWith(const QString& path, QString& said) {
  TMessageScope msgs;
  const int status = convertFigure(kFigure, path, 100);
  said = msgs->texts().join('|');
  return status != kFigureToolUnwritable;
}

struct TWriterCase {
  const char* name;
  const char* file;
  TWriter write;
};

void PrintTo(const TWriterCase& c, std::ostream* os) { *os << c.name; }

class WritersOnAFullDisk : public ::testing::TestWithParam<TWriterCase> {};

TEST_P(WritersOnAFullDisk, AnswerFailureAndLeaveTheOldFileAsItWas) {
  const TWriterCase& c = GetParam();
  const QString dir = fileLimitFolder(QString::fromLatin1(c.name));
  const QString path = dir + QLatin1Char('/') + QLatin1String(c.file);
  writeFileBytes(path, kOld);
  EXPECT_WRITES_FAIL_UNDER_LIMIT(kLimit, [&] {
    QString said;
    const bool answered = c.write(path, said);
    return expectFailure(answered, said, tooLarge(path));
  }());
  EXPECT_EQ(readFileBytes(path), kOld);
  EXPECT_EQ(folderEntries(dir), QStringList{QLatin1String(c.file)});
}

INSTANTIATE_TEST_SUITE_P(
    Table, WritersOnAFullDisk,
    ::testing::Values(
        // The figure's own Save shows the reason in its error box.
        TWriterCase{"FigSave", "figure.fig",
                    [](const QString& path, QString& said) {
                      TMessageScope msgs;
                      TGFigure figure;
                      figure.readFromFile(false, kFigure);
                      const bool answered = figure.saveToFigFile(path);
                      said = msgs->count() == 1 && msgs->last().kind == TMsgKind::Error ? msgs->last().text
                                                                                        : msgs->texts().join('|');
                      return answered;
                    }},
        TWriterCase{"Fig", "figure.fig", exportWith}, TWriterCase{"Bmp", "figure.bmp", exportWith},
        TWriterCase{"Png", "figure.png", exportWith}, TWriterCase{"Svg", "figure.svg", exportWith},
        TWriterCase{"Pdf", "figure.pdf", exportWith}, TWriterCase{"Emf", "figure.emf", exportWith},
        TWriterCase{"Wmf", "figure.wmf", exportWith},
        TWriterCase{"Settings", "plexa.ini",
                    [](const QString& path, QString& said) {
                      TIniFile ini(path);
                      ini.writeString(QStringLiteral("PLEXA-WIN"), QStringLiteral("MyFigDir"), QString(6000, 'd'));
                      const bool answered = ini.updateFile();
                      said = ini.errorString();
                      return answered;
                    }},
        // The command line says it once, with the reason, and exits 2.
        TWriterCase{"ConvertPng", "figure.png", convertWith}, TWriterCase{"ConvertFig", "figure.fig", convertWith}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
