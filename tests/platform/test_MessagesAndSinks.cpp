// The message service with its scripted stand-in, and the debug and information writers.
#include <gtest/gtest.h>

#include "platform/Messages.h"
#include "platform/Sinks.h"
#include "support/ScriptedMessages.h"
#include "support/TestSinks.h"

namespace {

// The indexed checks further down follow the order of calls here: the four questions take places 0
// to 3, then the error is 4, the warning 5 and the information box 6. A box added in between
// shifts them.
TEST(Messages, ScriptRecordsEveryBoxAndAnswersFromItsQueue) {
  TMessageScope msgs;
  // Two answers for four questions, so the last two questions show what is answered once the queue
  // has run dry.
  msgs->queueAnswers({TMsgAnswer::No, TMsgAnswer::Cancel});
  EXPECT_EQ(askQuestion("Save current file?", TMsgButtons::YesNoCancel), TMsgAnswer::No);
  EXPECT_EQ(askQuestion("Really?", TMsgButtons::OKCancel), TMsgAnswer::Cancel);
  // The queue is empty: the first button of each box.
  EXPECT_EQ(askQuestion("Again?", TMsgButtons::YesNo), TMsgAnswer::Yes);
  EXPECT_EQ(askQuestion("Go on?", TMsgButtons::OKCancel), TMsgAnswer::OK);
  showError("Bad record");
  showWarning("Odd value");
  showInformation("Done");

  // Boxes that ask nothing are recorded too: 4 questions and 3 plain boxes make 7.
  ASSERT_EQ(msgs->count(), 7);
  EXPECT_EQ(msgs->texts(), (QStringList{"Save current file?", "Really?", "Again?", "Go on?",
                                        "Bad record", "Odd value", "Done"}));
  EXPECT_EQ(msgs->shown()[0].kind, TMsgKind::Confirmation);
  EXPECT_EQ(msgs->shown()[0].buttons, TMsgButtons::YesNoCancel);
  EXPECT_EQ(msgs->shown()[0].answer, TMsgAnswer::No);
  EXPECT_EQ(msgs->shown()[4].kind, TMsgKind::Error);
  EXPECT_EQ(msgs->shown()[4].buttons, TMsgButtons::OK);
  EXPECT_EQ(msgs->shown()[5].kind, TMsgKind::Warning);
  EXPECT_EQ(msgs->last().kind, TMsgKind::Information);
  EXPECT_TRUE(msgs->contains("Odd value"));
  // The match is on the whole text of a box, so a mere part of "Odd value" does not count.
  EXPECT_FALSE(msgs->contains("Odd"));

  // Once set, the default takes the place of the first-button rule. Without it this box would
  // answer Yes.
  msgs->setDefaultAnswer(TMsgAnswer::Cancel);
  EXPECT_EQ(askQuestion("Close?", TMsgButtons::YesNoCancel), TMsgAnswer::Cancel);
  msgs->clear();
  EXPECT_EQ(msgs->count(), 0);
  EXPECT_EQ(askQuestion("Close?", TMsgButtons::YesNoCancel), TMsgAnswer::Cancel)
      << "clear keeps the default answer";
}

TEST(Messages, ScopesNestAndRestoreThePreviousBoxes) {
  // Declared outside the block so that its record can still be read after the scope that installed
  // it has ended.
  TScriptedMessages outer;
  {
    TMessageScope a(outer);
    showError("one");
    {
      // This scope brings boxes of its own. Its end puts the outer ones back, which is why "three"
      // lands beside "one" and "two" does not.
      TMessageScope inner;
      showError("two");
      EXPECT_EQ(inner->texts(), QStringList{"two"});
    }
    showError("three");
  }
  EXPECT_EQ(outer.texts(), (QStringList{"one", "three"}));
  // Back to the standard-error boxes, which answer with the first button.
  EXPECT_NE(&messageBoxes(), static_cast<TMessageBoxes*>(&outer));
  EXPECT_EQ(askQuestion("unscripted", TMsgButtons::YesNo), TMsgAnswer::Yes);
}

TEST(Sinks, InfoLinesAreNumberedFromZeroInTheSinksColour) {
  TTestInfoSink info(0x00FF00);
  infoWrite(&info, "TGDraw 00000000");
  infoWriteColored(&info, clWhite, "END OF TGDraw");
  // Starts at 2 because two lines are already written, and runs to 11 so that a two-digit number
  // shows the padding: the number is right-aligned in six places.
  for (int i = 2; i < 12; ++i) infoWrite(&info, QStringLiteral("line %1").arg(i));
  ASSERT_EQ(info.lineCount(), 12);
  EXPECT_EQ(info.lines()[0].text, QStringLiteral("     0 - TGDraw 00000000"));
  EXPECT_EQ(info.lines()[0].color, 0x00FF00u);
  EXPECT_EQ(info.lines()[1].text, QStringLiteral("     1 - END OF TGDraw"));
  EXPECT_EQ(info.lines()[1].color, clWhite);
  EXPECT_EQ(info.lines()[11].text, QStringLiteral("    11 - line 11"));
  // The plain texts leave out the number and the dash that lines() carries.
  EXPECT_EQ(info.plainTexts()[1], QStringLiteral("END OF TGDraw"));
  infoWrite(nullptr, "nowhere");  // no window: nothing happens
}

TEST(Sinks, DebugLinesKeepTheirColourAndNeedASink) {
  TTestDebugSink debug;
  debugWrite(&debug, clBlack, "TGFigure.addItem : added");
  debugWrite(&debug, clRed, "TGFigure.addItem : failed");
  // A null sink drops the line, so two lines are counted below, not three.
  debugWrite(nullptr, clRed, "nowhere");
  ASSERT_EQ(debug.lines().size(), 2u);
  EXPECT_EQ(debug.lines()[1].color, clRed);
  EXPECT_EQ(debug.texts(), (QStringList{"TGFigure.addItem : added", "TGFigure.addItem : failed"}));
  // Part of a line is enough here, unlike the whole-text match of the message boxes.
  EXPECT_TRUE(debug.containsText("failed"));
}

}  // namespace
