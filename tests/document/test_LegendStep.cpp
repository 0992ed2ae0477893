// The legend dialog's undo step: an edit of the figure's legend is one step that Undo and Redo
// exchange, in the same legend object, with its placement and how it is shown kept; an edit
// that changes nothing records nothing; rows made alike stay through every exchange.
#include <gtest/gtest.h>

#include "document/GFigure.h"
#include "document/LegendStep.h"
#include "objects/GLegend.h"
#include "platform/RecordingCanvas.h"

namespace {

void addRows(TGLegend& legend) {
  legend.addItem(2, 10, clBlue, QStringLiteral("L"));
  legend.addItem(3, 10, clRed, QStringLiteral("Fe{3}C"));
}

}  // namespace

TEST(LegendStep, AnEditIsOneStepThatUndoAndRedoExchangeInTheSameLegend) {
  TGFigure fig;
  TRecordingCanvas canvas;
  TGLegend* own = fig.getLegend();
  addRows(*own);
  own->setPlacement(4);
  own->setTarget(&canvas);
  own->setZoom(2);
  own->setVisible(true);

  TGLegend edited;
  edited.assign(own);
  edited.getTitleLabel()->setText(QStringLiteral("Phases"));
  edited.setShowBorder(false);
  // Both rows in one font and one look: they stay two rows.
  edited.getItemSymbol(2)->setKind(2);
  edited.getItemSymbol(2)->setColor(clBlue);
  TGLegend after;
  after.assign(&edited);

  ASSERT_TRUE(editFigureLegend(fig, edited, QStringLiteral("Edit Legend")));
  EXPECT_EQ(fig.getLegend(), own);
  EXPECT_EQ(fig.getHistory().undoName(), QStringLiteral("Edit Legend"));
  EXPECT_EQ(fig.getHistory().undoCount(), 1);
  EXPECT_TRUE(own->sameSettings(&after));
  EXPECT_EQ(own->getItemCount(), 2);

  // Someone hides the legend meanwhile (View > Legend): undo and redo keep that.
  own->setVisible(false);
  ASSERT_TRUE(fig.undo());
  EXPECT_EQ(fig.getLegend(), own);
  EXPECT_EQ(own->getTitleLabel()->getText(), QStringLiteral("Legend"));
  EXPECT_TRUE(own->isShowBorder());
  ASSERT_EQ(own->getItemCount(), 2);
  EXPECT_EQ(own->getItemSymbol(2)->getKind(), 3);
  EXPECT_EQ(own->getItemLabel(2)->getText(), QStringLiteral("Fe{3}C"));
  EXPECT_EQ(fig.getHistory().redoName(), QStringLiteral("Edit Legend"));

  ASSERT_TRUE(fig.redo());
  EXPECT_TRUE(own->sameSettings(&after));
  EXPECT_EQ(own->getItemCount(), 2);
  EXPECT_EQ(own->getPlacement(), 4);
  EXPECT_EQ(own->getTarget(), &canvas);
  EXPECT_EQ(own->getItem(1)->getTarget(), &canvas);
  EXPECT_EQ(own->getItemLabel(2)->getZoom(), 2.0);
  EXPECT_FALSE(own->isVisible());
  EXPECT_EQ(own->getMother(), &fig);
  EXPECT_EQ(own->getItem(2)->getMother(), own);
  EXPECT_GT(fig.getHistory().bytes(), sizeof(TGLegend));
}

TEST(LegendStep, AnEditThatChangesNothingRecordsNothing) {
  TGFigure fig;
  addRows(*fig.getLegend());
  TGLegend first;
  first.assign(fig.getLegend());
  first.getItem(1)->setText(QStringLiteral("liquid"));
  ASSERT_TRUE(editFigureLegend(fig, first, QStringLiteral("Edit Legend")));

  // The same legend again, placed elsewhere and at another zoom: nothing the dialog edits.
  TGLegend same;
  same.assign(fig.getLegend());
  same.setX1(500);
  same.setZoom(3);
  EXPECT_FALSE(editFigureLegend(fig, same, QStringLiteral("Edit Legend")));
  EXPECT_EQ(fig.getHistory().undoCount(), 1);
  EXPECT_EQ(fig.getLegend()->getZoom(), 1.0);
  // The step before is still the one undone.
  ASSERT_TRUE(fig.undo());
  EXPECT_EQ(fig.getLegend()->getItemLabel(1)->getText(), QStringLiteral("L"));
}
