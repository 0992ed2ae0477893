// Writing a figure's file and its pictures reports its progress by the objects written or drawn
// (a line weighing its vertices), and a Cancel part-way leaves the old file byte for byte,
// nothing beside it, answers false with "Writing cancelled" and shows no box.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "document/FigureExport.h"
#include "document/GFigure.h"
#include "document/fig/FigWriter.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedProgress.h"
#include "support/TestFiles.h"

namespace {

// 30 lines of 100 vertices, then 400 symbols and a label: enough objects, none weighing much
// of the whole, for the reports to rise a percent or two at a time and a Cancel at half.
QByteArray longFigure() {
  QByteArray text = "040LIM 0 1 0 1\r\n701LIN  1 1 0 0 0 0 1 curve\r\n";
  for (int i = 0; i < 3000; ++i)
    text += (i % 100 == 0 ? "120EXP   0 " : "120EXP  -1 ") + QByteArray::number(i / 3000.0) + ' ' +
            QByteArray::number((i % 97) / 97.0) + "\r\n";
  for (int i = 0; i < 400; ++i)
    text += "220EXP 1 10 " + QByteArray::number(i / 400.0) + " 0.5\r\n";
  text += "021LAB 0.5 0.9 a label\r\n";
  return text;
}

class WritingProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("source.fig"));
    writeFileBytes(source, longFigure());
    figure.readFromFile(false, source);
    ASSERT_TRUE(figure.getReadError().isEmpty()) << figure.getReadError().toStdString();
    ASSERT_GT(figure.getItemCount(), 400);
    QDir(dir.path()).remove(QStringLiteral("source.fig"));
    msgs->clear();
  }

  TMessageScope msgs;
  QTemporaryDir dir;
  TGFigure figure;
};

const char* const kKinds[] = {"fig", "png", "bmp", "svg", "pdf", "emf", "wmf"};

}  // namespace

TEST_F(WritingProgress, EveryKindReportsItsFileFromNoneToAll) {
  for (const char* kind : kKinds) {
    SCOPED_TRACE(kind);
    const QString target = dir.filePath(QStringLiteral("out.") + QLatin1String(kind));
    TScriptedProgressScope progress;
    QString error;
    ASSERT_TRUE(exportFigure(figure, target, {}, &error)) << error.toStdString();
    ASSERT_EQ(progress->phaseCount(), 1) << progress->texts().join('|').toStdString();
    EXPECT_EQ(progress->phase(0).text, QStringLiteral("Writing ") + target);
    EXPECT_EQ(progress->phase(0).reports.back(), 100);
    // The objects are many: the reports rise through the whole range on the way.
    EXPECT_GT(progress->phase(0).reports.size(), 50u);
    expectWellFormedPhases(progress.progress());
    EXPECT_EQ(msgs->count(), 0);
  }
}

TEST_F(WritingProgress, ACancelLeavesTheOldFileWholeAndNothingBesideIt) {
  for (const char* kind : kKinds) {
    SCOPED_TRACE(kind);
    const QString target = dir.filePath(QStringLiteral("kept.") + QLatin1String(kind));
    const QByteArray old = "the old file\r\n";
    writeFileBytes(target, old);
    const QStringList before = folderEntries(dir.path());
    TScriptedProgressScope progress;
    progress->cancelAt(QStringLiteral("Writing "), 50);
    QString error;
    EXPECT_FALSE(exportFigure(figure, target, {}, &error));
    EXPECT_EQ(error, QStringLiteral("Writing cancelled"));
    EXPECT_EQ(readFileBytes(target), old);
    EXPECT_EQ(folderEntries(dir.path()), before);
    EXPECT_EQ(msgs->count(), 0) << msgs->texts().join('|').toStdString();
    ASSERT_EQ(progress->phaseCount(), 1);
    EXPECT_TRUE(progress->phase(0).cancelled);
    // Reported after whole objects: the Cancel comes at the first report from 50 % on.
    EXPECT_GE(progress->phase(0).reports.back(), 50);
    EXPECT_LE(progress->phase(0).reports.back(), 55);
    EXPECT_TRUE(progress->allEnded());
  }
}

// Without a file before it, a cancelled writing leaves no file at all; the figure is unchanged
// and writes whole afterwards.
TEST_F(WritingProgress, ACancelledFirstWritingLeavesNoFileAndTheFigureWritesLater) {
  const QString target = dir.filePath(QStringLiteral("new.fig"));
  const QByteArray whole = TFigWriter(figure).toBytes();
  {
    TScriptedProgressScope progress;
    progress->cancelAt(QStringLiteral("Writing "), 1);
    QString error;
    EXPECT_FALSE(figure.saveToFigFile(target, &error));
    EXPECT_EQ(error, QStringLiteral("Writing cancelled"));
  }
  EXPECT_TRUE(folderEntries(dir.path()).isEmpty());
  EXPECT_EQ(msgs->count(), 0);
  ASSERT_TRUE(figure.saveToFigFile(target));
  // The same text but for the clock's lines.
  const auto unclocked = [](QByteArray b) {
    QList<QByteArray> lines = b.split('\n');
    lines.removeIf([](const QByteArray& l) { return l.startsWith("001DAT") || l.startsWith("001TIM"); });
    return lines;
  };
  EXPECT_EQ(unclocked(readFileBytes(target)), unclocked(whole));
}
