// The progress of long work: the meter that turns work done into whole percents, the service
// installed for a scope, and the lines the command line prints.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/Progress.h"
#include "support/ScriptedProgress.h"

namespace {

std::vector<int> upTo(int last) {
  std::vector<int> out;
  for (int p = 0; p <= last; ++p) out.push_back(p);
  return out;
}

// What a stream progress printed, read back from its file.
QString printed(FILE* stream) {
  std::fflush(stream);
  std::rewind(stream);
  QByteArray bytes;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, stream)) bytes.append(buffer, qsizetype(n));
  return QString::fromLocal8Bit(bytes);
}

}  // namespace

// Work done in steps of a unit, in jumps, beyond the total or of no known size: each phase runs
// from 0 % to 100 % with one report per whole percent at most.
TEST(ProgressMeter, ReportsEachWholePercentOnceFromNoneToAll) {
  const struct Case {
    const char* what;
    qint64 total;
    std::vector<qint64> done;  // advanceTo, in turn
    std::vector<int> reports;
  } cases[] = {
      {"a unit at a time", 1000, [] {
         std::vector<qint64> d;
         for (qint64 i = 1; i <= 1000; ++i) d.push_back(i);
         return d;
       }(),
       upTo(100)},
      {"fewer units than percents", 3, {1, 2, 3}, {0, 33, 66, 100}},
      {"jumps", 200, {1, 2, 199, 200}, {0, 1, 99, 100}},
      {"nothing done before the end", 10, {}, {0, 100}},
      {"no size", 0, {5, 50, 500}, {0, 100}},
      {"a size that cannot be known", -1, {5}, {0, 100}},
      {"a file that shrank: more done than the total", 100, {40, 250}, {0, 40, 100}},
      {"going back counts for nothing", 100, {60, 20, 61}, {0, 60, 61, 100}},
      {"a huge total", qint64(1) << 50, {(qint64(1) << 49)}, {0, 50, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TScriptedProgressScope progress;
    {
      TProgressMeter meter(QStringLiteral("Work"), c.total);
      for (const qint64 d : c.done) EXPECT_TRUE(meter.advanceTo(d));
    }
    ASSERT_EQ(progress->phaseCount(), 1);
    EXPECT_EQ(progress->phase(0).text, QStringLiteral("Work"));
    EXPECT_EQ(progress->phase(0).reports, c.reports);
    expectWellFormedPhases(progress.progress());
  }
}

TEST(ProgressMeter, AdvanceAddsUnitsAndFinishEndsThePhaseOnce) {
  TScriptedProgressScope progress;
  TProgressMeter meter(QStringLiteral("Writing"), 4);
  EXPECT_TRUE(meter.advance(1));
  EXPECT_TRUE(meter.advance(2));
  meter.finish();
  meter.finish();
  EXPECT_TRUE(meter.advance(1));  // after the end: nothing more is reported
  EXPECT_EQ(progress->phase(0).reports, (std::vector<int>{0, 25, 75, 100}));
  EXPECT_TRUE(progress->allEnded());
}

// A Cancel answers false from then on, reports nothing more (no 100 %) and still ends the phase.
TEST(ProgressMeter, ACancelIsHeldAndNothingIsReportedAfterIt) {
  for (const int at : {0, 30, 100}) {
    SCOPED_TRACE(at);
    TScriptedProgressScope progress;
    progress->cancelAt(QStringLiteral("Reading"), at);
    bool answered = true;
    qint64 stoppedAt = -1;
    {
      TProgressMeter meter(QStringLiteral("Reading x.fig"), 100);
      for (qint64 d = 0; d <= 100 && answered; ++d) {
        answered = meter.advanceTo(d);
        if (!answered) stoppedAt = d;
      }
      EXPECT_TRUE(meter.cancelled());
      EXPECT_FALSE(meter.advanceTo(100));
    }
    EXPECT_EQ(stoppedAt, at);
    EXPECT_EQ(progress->phase(0).reports.back(), at);
    EXPECT_TRUE(progress->phase(0).cancelled);
    EXPECT_TRUE(progress->allEnded());
  }
}

TEST(ProgressMeter, WithoutAnInstalledServiceNothingIsEverCancelled) {
  TProgressMeter meter(QStringLiteral("Reading"), 10);
  for (qint64 d = 0; d <= 10; ++d) EXPECT_TRUE(meter.advanceTo(d));
  meter.finish();
  EXPECT_FALSE(meter.cancelled());
}

TEST(ProgressScope, PutsThePreviousServiceBack) {
  TScriptedProgress outer, inner;
  {
    TProgressScope a(outer);
    {
      TProgressScope b(inner);
      EXPECT_EQ(&progress(), &inner);
    }
    EXPECT_EQ(&progress(), &outer);
  }
  EXPECT_NE(&progress(), &outer);
  EXPECT_TRUE(progress().report(50));
}

TEST(CancelledTexts, AreKnownForReadingWritingAndPrintingOnly) {
  EXPECT_TRUE(isCancelledText(QStringLiteral("Reading cancelled")));
  EXPECT_TRUE(isCancelledText(QStringLiteral("Writing cancelled")));
  EXPECT_TRUE(isCancelledText(QStringLiteral("Printing cancelled")));
  EXPECT_FALSE(isCancelledText(QString()));
  EXPECT_FALSE(isCancelledText(QStringLiteral("Reading cancelled.")));
  EXPECT_FALSE(isCancelledText(QStringLiteral("Cannot open file \"Reading cancelled\"")));
}

// One line per report, flushed, the file named as the user gave it; an inner phase names its
// own file, and the outer one goes on under its own name after it.
TEST(StreamProgress, PrintsALinePerReportWithTheNamesAsGiven) {
  FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  {
    TStreamProgress lines(stream);
    lines.showNameAs(QStringLiteral("/home/u/plots/in.fig"), QStringLiteral("in.fig"));
    lines.showNameAs(QStringLiteral("/home/u/plots/out.png"), QStringLiteral("out.png"));
    // A longer path that ends like a shorter one is its own.
    lines.showNameAs(QStringLiteral("/home/u/plots/old/in.fig"), QStringLiteral("old/in.fig"));
    TProgressScope scope(lines);
    {
      TProgressMeter reading(QStringLiteral("Reading /home/u/plots/in.fig"), 2);
      reading.advanceTo(1);
      {
        TProgressMeter inner(QStringLiteral("Reading /home/u/plots/old/in.fig"), 0);
      }
      reading.advanceTo(2);
    }
    TProgressMeter writing(QStringLiteral("Writing /home/u/plots/out.png"), 0);
    TProgressMeter printing(QStringLiteral("Printing"), 0);
  }
  EXPECT_EQ(printed(stream), QStringLiteral("Reading in.fig: 0%\nReading in.fig: 50%\n"
                                            "Reading old/in.fig: 0%\nReading old/in.fig: 100%\n"
                                            "Reading in.fig: 100%\n"
                                            "Writing out.png: 0%\nPrinting: 0%\nPrinting: 100%\n"
                                            "Writing out.png: 100%\n"));
  std::fclose(stream);
}
