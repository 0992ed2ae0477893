// The legend and bitmap commands of the main window with the real dialogs, worked by their
// controls: a double click in the legend edits it as one undoable step and the repaint shows the
// result; a double click on a placed picture whose file has gone since the figure was read edits
// it without losing it, and the next Save still writes it.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "FormToolsFixture.h"
#include "app/PaintBox.h"
#include "dialogs/form_Bmp.h"
#include "dialogs/form_legend.h"
#include "document/GFigure.h"
#include "objects/GBmp.h"
#include "objects/GLegend.h"
#include "support/FormControls.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedPickers.h"
#include "support/TestFiles.h"

namespace {

class LegendAndBitmapCommands : public FormToolsFixture {
 protected:
  void SetUp() override {
    FormToolsFixture::SetUp();
    readParameters({iniPath()});
    drawExactPixels();
    msgs->clear();
  }

  TGFigure* figure() const { return form->getFigure(); }
  void doubleClick(QPoint p) {
    QTest::mouseClick(form->PaintBoxMain, Qt::LeftButton, {}, p);
    QTest::mouseDClick(form->PaintBoxMain, Qt::LeftButton, {}, p);
    QTest::mouseRelease(form->PaintBoxMain, Qt::LeftButton, {}, p);
  }
  QRect legendRect() const {
    const TGLegend* l = figure()->getLegend();
    return QRect(QPoint(l->getX1(), l->getY1()), QPoint(l->getX2(), l->getY2()));
  }
  int countColour(const QRect& area, QRgb colour) const {
    const QImage& image = *form->backImage();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (image.rect().contains(x, y) && image.pixel(x, y) == colour) ++n;
    return n;
  }

  TPickerScope pickers;
};

}  // namespace

TEST_F(LegendAndBitmapCommands, ADoubleClickInTheLegendEditsItAsOneStep) {
  TGLegend* legend = figure()->getLegend();
  legend->setPosition(4);
  legend->addItem(2, 10, clBlue, QStringLiteral("liquid"));
  legend->addItem(3, 10, clRed, QStringLiteral("Fe{3}C"));
  form->ViewLegend->setChecked(true);
  form->ViewLegendClick();
  form->layoutFigure();
  const QRect area = legendRect();
  ASSERT_GT(area.width(), 20);
  const QImage before = form->backImage()->copy(area);
  const QPoint inside = area.center();

  // OK without an edit: no step, nothing changes.
  whenModal<TFormLegend>([](TFormLegend& d) { clickButton(d, "OKBtn"); });
  doubleClick(inside);
  EXPECT_EQ(figure()->getHistory().undoCount(), 0);

  whenModal<TFormLegend>([](TFormLegend& d) {
    auto* title = namedControl<QLineEdit>(d, "EditTitle");
    EXPECT_EQ(title->text(), QStringLiteral("Legend"));
    retypeField(title, QStringLiteral("Phases"));
    QTest::mouseClick(namedControl<QPushButton>(d, "OKBtn"), Qt::LeftButton);
  });
  doubleClick(inside);
  EXPECT_EQ(figure()->getLegend(), legend);
  EXPECT_EQ(legend->getTitleLabel()->getText(), QStringLiteral("Phases"));
  ASSERT_EQ(legend->getItemCount(), 2);
  EXPECT_EQ(legend->getItemLabel(1)->getText(), QStringLiteral("liquid"));
  EXPECT_EQ(legend->getItemLabel(2)->getText(), QStringLiteral("Fe{3}C"));
  EXPECT_EQ(legend->getPlacement(), 4);
  EXPECT_EQ(figure()->getHistory().undoName(), QStringLiteral("Edit Legend"));
  EXPECT_TRUE(form->EditUndo->isEnabled());
  // The repaint shows the new title beside both rows' symbols.
  EXPECT_EQ(legendRect(), area);
  EXPECT_NE(form->backImage()->copy(area), before);
  EXPECT_GT(countColour(area, qRgb(0, 0, 255)), 5);
  EXPECT_GT(countColour(area, qRgb(255, 0, 0)), 5);

  form->EditUndo->trigger();
  EXPECT_EQ(legend->getTitleLabel()->getText(), QStringLiteral("Legend"));
  EXPECT_EQ(legend->getItemCount(), 2);
  EXPECT_EQ(form->backImage()->copy(area), before);
  EXPECT_EQ(msgs->count(), 0);
}

// The picture's file goes after the figure was read: the dialog's OK gives the bitmap back
// stored, visible, in place and of its size, and Save writes its record.
TEST_F(LegendAndBitmapCommands, APictureWhoseFileHasGoneIsEditedAndSavedWhole) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString fig = dir.filePath(QStringLiteral("placed.fig"));
  const QString picture = dir.filePath(QStringLiteral("picture.bmp"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(PLEXA_TEST_DATA "/fig_bitmap_beside_the_figure.fig"), fig));
  ASSERT_TRUE(QFile::copy(QStringLiteral(PLEXA_TEST_DATA "/bmp_100x80_marked_corners.bmp"), picture));
  figure()->readFromFile(false, fig);
  form->layoutFigure();
  ASSERT_EQ(figure()->getItemCount(), 1);
  auto* bitmap = dynamic_cast<TGBmp*>(figure()->getItem(1));
  ASSERT_NE(bitmap, nullptr);
  ASSERT_TRUE(bitmap->isVisible());
  ASSERT_TRUE(QFile::remove(picture));
  const QRect placed(QPoint(bitmap->getPictureRect().Left, bitmap->getPictureRect().Top),
                     QPoint(bitmap->getPictureRect().Right, bitmap->getPictureRect().Bottom));

  QString shownScale;
  whenModal<TFormBitmap>([&](TFormBitmap& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit Bitmap"));
    shownScale = namedControl<QLineEdit>(d, "EditScale")->text();
    EXPECT_EQ(namedControl<QLineEdit>(d, "EditWidth")->text(), QStringLiteral("46"));
    QTest::mouseClick(namedControl<QPushButton>(d, "OKBtn"), Qt::LeftButton);
  });
  doubleClick(QPoint(bitmap->getPixelX(), bitmap->getPixelY()));
  EXPECT_EQ(shownScale, QStringLiteral("0.457"));
  EXPECT_EQ(figure()->getItem(1), bitmap);
  EXPECT_TRUE(bitmap->isStored());
  EXPECT_TRUE(bitmap->isVisible());
  EXPECT_EQ(bitmap->getX(), 0.25);
  EXPECT_EQ(bitmap->getY(), 0.75);
  EXPECT_EQ(bitmap->getScale(), 0.4567);
  EXPECT_EQ(bitmap->getBitmapWidth(), 100);
  EXPECT_EQ(bitmap->getBitmapHeight(), 80);
  form->layoutFigure();
  EXPECT_EQ(QRect(QPoint(bitmap->getPictureRect().Left, bitmap->getPictureRect().Top),
                  QPoint(bitmap->getPictureRect().Right, bitmap->getPictureRect().Bottom)),
            placed);
  // Nothing was changed, so nothing is to undo.
  EXPECT_EQ(figure()->getHistory().undoCount(), 0);
  EXPECT_EQ(msgs->count(), 0);

  const QString saved = dir.filePath(QStringLiteral("saved.fig"));
  ASSERT_TRUE(figure()->saveToFigFile(saved));
  const QByteArray bytes = readFileBytes(saved);
  EXPECT_EQ(bytes.count("531BMP"), 1);
  EXPECT_TRUE(bytes.contains("4.56700000000000E-0001")) << bytes.toStdString();
  EXPECT_TRUE(bytes.contains("picture.bmp"));
}
