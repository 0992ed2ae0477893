// Files that once harmed the reader or the writer, or that were made to: binary bytes, huge
// counts and sizes, numbers missing at the end of the file, blocks without their end. Each must
// read without harm, and the figure it gives must come back the same from its own file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "document/GFigure.h"
#include "document/fig/FigReader.h"
#include "document/fig/FigWriter.h"
#include "objects/GLegend.h"
#include "objects/color.h"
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

// Files that are no figures: refused with the reason, the figure left as it was.
TEST(FigHostileInput, WhatIsNoFigureIsRefusedAndChangesNothing) {
  struct Case {
    const char* file;
    const char* reason;
  };
  const Case cases[] = {
      {"fig_refused_binary_garbage.fig", "binary data"},
      {"fig_refused_png_picture.fig", "binary data"},
      {"fig_refused_random_bytes.fig", "binary data"},
      {"fig_refused_plain_text.fig", "no FIG record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TMessageScope msgs;
    const QString path = QStringLiteral(PLEXA_TEST_DATA "/") + QLatin1String(c.file);
    const QString refusal = QStringLiteral("Cannot read \"%1\": not a FIG file (%2)").arg(path, QLatin1String(c.reason));
    for (const bool superimpose : {false, true}) {
      TGFigure figure;
      figure.setName(QStringLiteral("kept.fig"));
      figure.getLegend()->addItem(1, 10, clRed, QStringLiteral("row"));
      figure.readFromFile(superimpose, path);
      EXPECT_EQ(figure.getReadError(), refusal);
      EXPECT_EQ(figure.getName(), QStringLiteral("kept.fig"));
      EXPECT_EQ(figure.getLegend()->getItemCount(), 1);
      EXPECT_EQ(figure.getItemCount(), 0);
    }
    EXPECT_EQ(msgs->texts(), (QStringList{refusal, refusal}));
    EXPECT_EQ(msgs->last().kind, TMsgKind::Error);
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
