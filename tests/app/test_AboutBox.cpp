// The about box, shown by Help > About Plexa and closed by its OK button: its caption, size,
// title and texts, and the ground that fades from black at the top to blue at the bottom, as a
// person sees it.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "FormToolsFixture.h"
#include "app/Version.h"
#include "app/form_AboutBlue.h"
#include "support/ModalDialogs.h"

using AboutBox = FormToolsFixture;

TEST_F(AboutBox, HelpAboutShowsTheBoxAndOkClosesIt) {
  QString caption;
  QSize size;
  QStringList texts;
  QFont title;
  QColor titleColour;
  QImage picture;
  whenModal<TAboutBoxBlue>([&](TAboutBoxBlue& box) {
    caption = box.windowTitle();
    size = box.size();
    for (const QLabel* label : box.findChildren<QLabel*>()) texts << label->text();
    const QLabel* t = namedControl<QLabel>(box, "LabelTitle");
    title = t->font();
    titleColour = t->palette().color(QPalette::WindowText);
    picture = box.grab().toImage();
    QTest::mouseClick(namedControl<QPushButton>(box, "OKBtn"), Qt::LeftButton);
  });
  form->HelpAbout->trigger();
  EXPECT_EQ(form->HelpAbout->text(), QStringLiteral("&About Plexa"));
  EXPECT_EQ(caption, QStringLiteral("About Plexa"));
  EXPECT_EQ(size, QSize(617, 457));
  EXPECT_TRUE(texts.contains(QStringLiteral("Plexa")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Version ") + QString::fromLatin1(kPlexaVersion)));
  EXPECT_TRUE(texts.filter(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())).size() == 1) << texts.join('|').toStdString();
  EXPECT_FALSE(texts.filter(QStringLiteral("licence")).isEmpty());
  EXPECT_EQ(title.family(), QStringLiteral("Arial"));
  EXPECT_EQ(title.pixelSize(), 33);
  EXPECT_TRUE(title.bold());
  EXPECT_TRUE(title.underline());
  EXPECT_EQ(titleColour, QColor(Qt::white));
  EXPECT_FALSE(form->aboutBox()->isVisible());
  ASSERT_FALSE(picture.isNull());
  QDir().mkpath(QStringLiteral(PLEXA_TEST_OUTPUT));
  EXPECT_TRUE(picture.save(QStringLiteral(PLEXA_TEST_OUTPUT "/about_box.png")));
  // Row y of H is blue round(y / H * 255) at the left edge, where no text is; the 73-pixel panel
  // at the bottom keeps the window's colour.
  const int h = picture.height() / int(picture.devicePixelRatio());
  ASSERT_EQ(h, 457);
  for (const int y : {1, 2, 100, 229, 300, 383}) {
    const QColor c = picture.pixelColor(1, y);
    EXPECT_EQ(c, TAboutBoxBlue::groundColor(y, h)) << y;
    EXPECT_EQ(c.red(), 0);
    EXPECT_EQ(c.green(), 0);
  }
  EXPECT_EQ(TAboutBoxBlue::groundColor(229, 457).blue(), 128);  // 127.77 rounds up
  EXPECT_EQ(TAboutBoxBlue::groundColor(457, 457).blue(), 255);
  EXPECT_EQ(TAboutBoxBlue::groundColor(1, 457).blue(), 1);
  EXPECT_EQ(picture.pixelColor(1, 457 - 10), form->aboutBox()->palette().color(QPalette::Window));
}
