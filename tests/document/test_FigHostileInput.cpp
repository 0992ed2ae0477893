// Files that once harmed the reader or the writer, or that were made to: binary bytes, huge
// counts and sizes, numbers missing at the end of the file, blocks without their end. Each must
// read without harm, and the figure it gives must come back the same from its own file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "document/GFigure.h"
#include "document/fig/FigReader.h"
#include "document/fig/FigWriter.h"
#include "platform/RecordingCanvas.h"
#include "support/FigText.h"
#include "support/ScriptedMessages.h"

TEST(FigHostileInput, EveryFixtureReadsAndItsFigureComesBackTheSame) {
  TMessageScope msgs;
  msgs->setDefaultAnswer(TMsgAnswer::No);  // read on at every question
  const QDir data(QStringLiteral(PLEXA_TEST_DATA));
  const QStringList files = data.entryList({QStringLiteral("fig_hostile_*.fig"), QStringLiteral("fig_fuzz_*.fig")},
                                           QDir::Files, QDir::Name);
  ASSERT_FALSE(files.isEmpty());
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    TGFigure figure;
    figure.readFromFile(false, data.filePath(name));
    EXPECT_TRUE(figure.getReadError().isEmpty());
    // Drawn as the screen draws it: far-away values reach the clamped ends of the pixel range.
    TRecordingCanvas canvas;
    figure.setFrameRect(110, 1010, 760, 110);
    figure.setTarget(&canvas);
    figure.drawIt(2, false, {0, 0, 1100, 850});
    figure.setTarget(nullptr);
    const QByteArray first = TFigWriter(figure).toBytes();
    const QByteArray second = rewrittenFig(first);
    EXPECT_EQ(withoutClock(rewrittenFig(second)), withoutClock(second));
  }
}

TEST(FigHostileInput, HugeCountsAndSizesAreKeptWithinTheirRules) {
  TMessageScope msgs;
  TGFigure figure;
  figure.readFromFile(false, QStringLiteral(PLEXA_TEST_DATA "/fig_hostile_huge_counts.fig"));
  int labels = 0;
  for (const auto& item : figure.getItems())
    if (item->getClassName() == QLatin1String("TGLabel")) ++labels;
  EXPECT_GE(labels, 2);
  EXPECT_GT(figure.getFrame()->getXInc(), 0);
  EXPECT_GT(figure.getFrame()->getXLabel(), 0);
  EXPECT_GT(msgs->count(), 0);  // the malformed records were reported
}
