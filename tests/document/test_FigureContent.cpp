// The figure's content taken as a whole from a figure read from a FIG text: what moves, what the
// figure keeps, and the one step whose undo gives the old content back, objects and all.
#include <gtest/gtest.h>

#include "document/GFigure.h"
#include "document/fig/FigReader.h"
#include "objects/GBmp.h"
#include "objects/GSymbol.h"
#include "objects/color.h"
#include "support/FigText.h"
#include "support/ScriptedMessages.h"

namespace {

// Replaces a figure's whole content by that of a second figure and checks what moves, what stays
// and what undo and redo bring back. readText fills the second figure from FIG text, and
// replaceContentBy takes its frame, legend and items over as one undo step. The tests keep plain
// pointers to objects from both sides, which tells a move from a copy. What is expected of the
// second figure must be noted before the replacement, since its objects belong to the first one
// afterwards.
TGSymbol* addSymbol(TGFigure& figure, double X, TColor color) {
  TGSymbol s;
  s.setXY(X, 0.5);
  s.setColor(color);
  s.setStored(true);
  figure.addItem(&s);
  return static_cast<TGSymbol*>(figure.getItem(figure.getItemCount()));
}

std::unique_ptr<TGFigure> readText(const QByteArray& text) {
  auto figure = std::make_unique<TGFigure>();
  TFigReader(*figure, false).readData(text, QStringLiteral("read.fig"));
  return figure;
}

}  // namespace

TEST(FigureContent, ReplacingTakesTheTextsContentAndKeepsWhatTheFigureOwns) {
  TMessageScope msgs;
  TGFigure fig;
  // The settings up to the zoom and the big symbols are given values of their own, so that one
  // reset by the replacement would show.
  fig.setName(QStringLiteral("/figures/plot.wmf"));
  fig.setFileType(4);
  fig.setLogoFile(QStringLiteral("/logos/logo.bmp"));
  fig.setZoom(2);
  fig.setBigSymbols(true);
  TGSymbol* old = addSymbol(fig, 0.25, clRed);
  fig.addToClipboard(old);
  fig.setSelected(old);
  fig.setComponentName(QStringLiteral("A"), QStringLiteral("CaO"));
  const TGFrame* oldFrame = fig.getFrame();

  auto read = readText("001SYS New title\r\n001ACT SiO2\r\n220EXP 3 12 0.75 0.5\r\n220EXP 4 12 0.8 0.5\r\n000END\r\n");
  // Text and addresses are taken now, while the read figure still has its content; after the
  // replacement it could no longer supply them.
  const QByteArray expected = figText(*read);
  const TGFrame* newFrame = read->getFrame();
  TGDraw* newSymbol = read->getItem(1);
  fig.replaceContentBy(*read, QStringLiteral("Fig file"));

  EXPECT_EQ(fig.getFrame(), newFrame) << "moved, not copied";
  EXPECT_EQ(fig.getItem(1), newSymbol);
  EXPECT_EQ(fig.getItemCount(), 2);
  EXPECT_EQ(fig.getTitle(), QStringLiteral("New title"));
  EXPECT_EQ(fig.getComponentName(QStringLiteral("A")), QStringLiteral("SiO2"));
  EXPECT_TRUE(fig.isEndSeen());
  EXPECT_EQ(fig.getSelected(), nullptr);
  // What the text does not carry stays the figure's.
  EXPECT_EQ(fig.getName(), QStringLiteral("/figures/plot.wmf"));
  EXPECT_EQ(fig.getFileType(), 4);
  EXPECT_EQ(fig.getLogoFile(), QStringLiteral("/logos/logo.bmp"));
  EXPECT_EQ(fig.getClipboard().count(), 1);
  EXPECT_FALSE(fig.isUntouched());
  // The content lives in the figure: its zoom, big symbols, owner.
  EXPECT_EQ(fig.getFrame()->getZoom(), 2);
  EXPECT_EQ(fig.getFrame()->getMother(), &fig);
  EXPECT_EQ(fig.getLegend()->getMother(), &fig);
  EXPECT_EQ(fig.getItem(1)->getMother(), &fig);
  EXPECT_TRUE(static_cast<TGSymbol*>(fig.getItem(1))->isBig());
  // And it writes as the text read afresh.
  EXPECT_EQ(figText(fig), expected);

  ASSERT_EQ(fig.getHistory().undoName(), QStringLiteral("Fig file"));
  // Undo swaps the old objects back in, so the pointers taken at the start must match again. The
  // end mark and the title go back with them.
  ASSERT_TRUE(fig.undo());
  EXPECT_EQ(fig.getFrame(), oldFrame);
  ASSERT_EQ(fig.getItemCount(), 1);
  EXPECT_EQ(fig.getItem(1), old) << "the same object back";
  EXPECT_EQ(old->getColor(), clRed);
  EXPECT_EQ(fig.getComponentName(QStringLiteral("A")), QStringLiteral("CaO"));
  EXPECT_FALSE(fig.isEndSeen());
  EXPECT_TRUE(fig.getTitle().isEmpty());
  EXPECT_EQ(fig.getHistory().redoName(), QStringLiteral("Fig file"));
  ASSERT_TRUE(fig.redo());
  EXPECT_EQ(fig.getItem(1), newSymbol);
  EXPECT_EQ(figText(fig), expected);
}

TEST(FigureContent, StepsRecordedBeforeStayValidAcrossTheReplacement) {
  TMessageScope msgs;
  TGFigure fig;
  // Room for three steps, so neither the edit nor the replacement can be pushed out of the history
  // by the other.
  fig.getHistory().setDepth(3);
  TGSymbol* symbol = addSymbol(fig, 0.25, clRed);
  // The state is saved before the change and committed after it; in the other order the step would
  // hold the new colour and undo would bring back nothing.
  fig.saveForUndo(symbol);
  symbol->setColor(clBlue);
  ASSERT_TRUE(fig.commitUndo(QStringLiteral("Edit Symbol")));

  auto read = readText("220EXP 3 12 0.75 0.5\r\n");
  fig.replaceContentBy(*read, QStringLiteral("Fig file"));
  EXPECT_EQ(fig.getHistory().undoCount(), 2);
  // The first undo returns the old content with the very object that the edit step refers to. Only
  // then can the second undo turn that symbol red again.
  ASSERT_TRUE(fig.undo());
  ASSERT_TRUE(fig.undo()) << "the edit before the replacement";
  EXPECT_EQ(fig.getItem(1), symbol);
  EXPECT_EQ(symbol->getColor(), clRed);
  ASSERT_TRUE(fig.redo());
  ASSERT_TRUE(fig.redo());
  EXPECT_EQ(fig.getItemCount(), 1);
  // After both redos the item is again the one from the text and not the edited symbol.
  EXPECT_NE(fig.getItem(1), symbol);
  EXPECT_EQ(static_cast<TGSymbol*>(fig.getItem(1))->getKind(), 3);
}

TEST(FigureContent, TheBlackAndWhiteModeGoesToTheNewContentAndBack) {
  TMessageScope msgs;
  TGFigure fig;
  addSymbol(fig, 0.25, clRed);
  fig.setBlackWhite(true);
  auto read = readText("220EXP 3 12 0.75 0.5\r\n");
  fig.replaceContentBy(*read, QStringLiteral("Fig file"));
  EXPECT_TRUE(fig.getItem(1)->isBlackWhite());
  EXPECT_TRUE(fig.getFrame()->isBlackWhite());
  // The mode is switched off while the old content sits in the undo step. That content was in
  // black and white when it was taken out, so it has to be brought up to date on its return.
  fig.setBlackWhite(false);
  ASSERT_TRUE(fig.undo());
  EXPECT_FALSE(fig.getItem(1)->isBlackWhite()) << "the old content takes the mode the figure has now";
  EXPECT_FALSE(fig.getLegend()->isBlackWhite());
}

TEST(FigureContent, ABitmapOfTheTextReadsNewFilesThroughTheFiguresPictures) {
  TMessageScope msgs;
  const QString picture = QStringLiteral(PLEXA_TEST_DATA "/bmp_100x50_orange.bmp");
  TGFigure fig;
  {
    // The read figure ends with this block, so the bitmap must have been tied to the remaining
    // figure's picture cache by then.
    auto read = readText("531BMP 1 1 0 0 255 0.5 0.1 0.2 " + picture.toLocal8Bit() + "\r\n");
    fig.replaceContentBy(*read, QStringLiteral("Fig file"));
  }  // the figure the text was read into is gone
  ASSERT_EQ(fig.getItemCount(), 1);
  auto* bitmap = static_cast<TGBmp*>(fig.getItem(1));
  const int cached = fig.getPictureCache().count();
  bitmap->setFileName(QStringLiteral(PLEXA_TEST_DATA "/bmp_4x2_purple_corner.png"));
  EXPECT_TRUE(bitmap->isVisible());
  EXPECT_EQ(fig.getPictureCache().count(), cached + 1);
  fig.getFrame()->setLogoFile(picture);
  // The logo names the file that the text's bitmap came from, and it still adds an entry to this
  // figure's cache.
  EXPECT_EQ(fig.getPictureCache().count(), cached + 2) << "the logo too";
}
