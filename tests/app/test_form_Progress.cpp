// The progress window: its caption and controls, shown only once work has lasted its delay,
// events let through while it is up, and Cancel, Escape and the close box cancelling the work.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "app/form_Progress.h"
#include "platform/Progress.h"

namespace {

class FormProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    window.setDelay(0);
    bar = window.findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
    cancel = window.findChild<QPushButton*>(QStringLiteral("CancelBtn"));
    label = window.findChild<QLabel*>(QStringLiteral("LabelText"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(cancel, nullptr);
    ASSERT_NE(label, nullptr);
    QObject::connect(&window, &TFormProgress::workEnded, [this] { ++ended; });
  }

  TFormProgress window;
  QProgressBar* bar = nullptr;
  QPushButton* cancel = nullptr;
  QLabel* label = nullptr;
  int ended = 0;
};

}  // namespace

TEST_F(FormProgress, ShowsWhatIsDoneWithABarAndOneCancelButton) {
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Progress"));
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 100);
  EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(window.findChildren<QPushButton*>().size(), 1);
  EXPECT_TRUE(window.isModal());

  window.begin(QStringLiteral("Reading plot.fig"));
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.report(37));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(label->text(), QStringLiteral("Reading plot.fig"));
  EXPECT_EQ(bar->value(), 37);
  window.end();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(ended, 1);
}

// While the window is up each report lets events through: a click that comes meanwhile makes
// that very report answer Cancel, and so do Escape and the close box. The window stays until
// the work has ended; the next work starts afresh.
TEST_F(FormProgress, CancelEscapeAndTheCloseBoxCancelTheWork) {
  const struct {
    const char* what;
    std::function<void(TFormProgress&, QPushButton&)> act;
  } cases[] = {
      {"Cancel clicked", [](TFormProgress&, QPushButton& b) { b.click(); }},
      {"Escape",
       [](TFormProgress& w, QPushButton&) {
         QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QCoreApplication::sendEvent(&w, &press);
       }},
      {"close box", [](TFormProgress& w, QPushButton&) { w.close(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    window.begin(QStringLiteral("Writing plot.png"));
    ASSERT_TRUE(window.report(0));
    ASSERT_TRUE(window.isVisible());
    QTimer::singleShot(0, &window, [&] { c.act(window, *cancel); });
    EXPECT_FALSE(window.report(1));
    EXPECT_TRUE(window.isCancelled());
    EXPECT_FALSE(window.report(2));
    EXPECT_TRUE(window.isVisible());
    window.end();
    EXPECT_FALSE(window.isVisible());

    window.begin(QStringLiteral("Reading plot.fig"));
    EXPECT_FALSE(window.isCancelled());
    EXPECT_TRUE(window.report(50));
    window.end();
  }
  // Outside work, Escape and the button do nothing that lasts.
  cancel->click();
  window.begin(QStringLiteral("Reading plot.fig"));
  EXPECT_TRUE(window.report(1));
  window.end();
}

TEST_F(FormProgress, WorkShorterThanTheDelayNeverShowsIt) {
  window.setDelay(60 * 60 * 1000);
  int shown = 0;
  struct TShowCounter : QObject {
    int* count;
    explicit TShowCounter(int* c) : count(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Show) ++*count;
      return false;
    }
  } counter(&shown);
  window.installEventFilter(&counter);
  window.begin(QStringLiteral("Reading small.fig"));
  for (int p = 0; p <= 100; ++p) EXPECT_TRUE(window.report(p));
  window.end();
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(ended, 1);
  window.removeEventFilter(&counter);
}

// Phases nest: the label follows the innermost, the window belongs to the outermost.
TEST_F(FormProgress, NestedPhasesKeepTheWindowUntilTheOutermostEnds) {
  window.begin(QStringLiteral("Reading result.res"));
  EXPECT_TRUE(window.report(10));
  window.begin(QStringLiteral("Writing figure.fig"));
  EXPECT_EQ(label->text(), QStringLiteral("Writing figure.fig"));
  EXPECT_TRUE(window.report(90));
  window.end();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(label->text(), QStringLiteral("Reading result.res"));
  EXPECT_EQ(ended, 0);
  window.end();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(ended, 1);
  // More ends than begins are ignored.
  window.end();
  EXPECT_EQ(ended, 1);
}

// Installed as the process's progress, a meter's phase runs through the window.
TEST_F(FormProgress, MetersReportThroughTheInstalledWindow) {
  TProgressScope scope(window);
  bool seenUp = false;
  {
    TProgressMeter meter(QStringLiteral("Reading long.fig"), 200);
    for (qint64 d = 0; d <= 200; ++d) {
      ASSERT_TRUE(meter.advanceTo(d));
      seenUp = seenUp || window.isVisible();
    }
    EXPECT_EQ(bar->value(), 100);
  }
  EXPECT_TRUE(seenUp);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(ended, 1);
}
