// The colour palette: its sixteen named swatches, a click that picks and closes, OK and Enter
// that pick the focused swatch, and the ways of closing it that pick nothing.
#include <gtest/gtest.h>

#include <QColor>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <vector>

#include "dialogs/ColorPanel.h"
#include "dialogs/form_color.h"
#include "platform/Canvas.h"
#include "support/ModalDialogs.h"

namespace {

// The standard colour of a swatch, from the SVG colour names; the palette shows blue under the
// name "Zuzo".
TColor standardColor(const char* name) {
  // The palette's own name "Zuzo" is no SVG colour name, so it is looked up as "blue"; the other
  // names are looked up as they stand.
  const QString svgName = std::strcmp(name, "Zuzo") == 0 ? QStringLiteral("blue") : QString::fromLatin1(name).toLower();
  const QColor c = QColor::fromString(svgName);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
  // function that returns a TColor.
  EXPECT_TRUE(c.isValid()) << name;
  return fromQColor(c);
}

}  // namespace

TEST(FormSolidColor, SixteenNamedSwatchesOfTheStandardColours) {
  struct Case {
    const char* name;
    TColor color;
  };
  std::vector<Case> cases;
  for (const char* name : {"Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Gray", "Silver", "Red",
                           "Lime", "Yellow", "Zuzo", "Fuchsia", "Aqua", "White"})
    cases.push_back({name, standardColor(name)});
  // As the FIG file numbers colours: 0x00BBGGRR.
  EXPECT_EQ(standardColor("Red"), TColor(0x0000FF));
  // Navy is half-strength blue, so its 0x80 lands in the highest of the three bytes, while red's
  // 0xFF lands in the lowest. A swapped byte order would fail both checks.
  EXPECT_EQ(standardColor("Navy"), TColor(0x800000));
  TFormSolidColor d;
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Solid Color"));
  // The loop below indexes the swatches with i from 0 to 15, so a shorter list has to end the test
  // here.
  ASSERT_EQ(paletteSwatches().size(), 16u);
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QString::fromLatin1(paletteSwatches()[static_cast<std::size_t>(i++)].name), QString::fromLatin1(c.name));
    auto* panel = namedControl<TColorPanel>(d, (std::string("Panel") + c.name).c_str());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->color(), std::optional<TColor>(c.color));
    EXPECT_EQ(panel->toolTip(), QString::fromLatin1(c.name));

    // A click picks the swatch and closes the palette.
    TFormSolidColor p;
    // The click goes to a palette made for this name alone, since the pick closes it; d serves the
    // colour and hint checks of all sixteen names.
    p.show();
    QTest::mouseClick(namedControl<TColorPanel>(p, (std::string("Panel") + c.name).c_str()), Qt::LeftButton);
    EXPECT_EQ(p.result(), QDialog::Accepted);
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(p.getPickedColor(), std::optional<TColor>(c.color));
  }
}

TEST(FormSolidColor, OKAndEnterPickTheFocusedSwatch) {
  struct Case {
    const char* name;
    TColor start;
    const char* focus;  // moved there, or stays where it starts
    bool enter;
    // Colours are 0x00BBGGRR, so 0x808000 is teal, 0x00FF00 lime and 0xFFFF00 aqua. 0x123456
    // matches no swatch, and Enter then picks black.
    TColor picked;
  } const cases[] = {
      {"the current colour has the focus first", 0x808000, nullptr, false, 0x808000},
      {"an unlisted colour starts at black", 0x123456, nullptr, true, 0x000000},
      {"the focus moved", 0x000000, "PanelLime", true, 0x00FF00},
      {"the focus moved, then OK", 0x000000, "PanelAqua", false, 0xFFFF00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFormSolidColor d;
    d.setColor(c.start);
    // exec() blocks until the palette closes, so the steps to run inside it have to be handed over
    // first.
    whenModal<TFormSolidColor>([&c](TFormSolidColor& p) {
      if (c.focus) namedControl<QWidget>(p, c.focus)->setFocus();
      QWidget* focused = p.focusWidget();
      // This ASSERT leaves only the lambda; the checks after exec() still run.
      ASSERT_NE(focused, nullptr);
      if (c.enter)
        QTest::keyClick(focused, Qt::Key_Return);
      else
        QTest::mouseClick(namedControl<QPushButton>(p, "OKBtn"), Qt::LeftButton);
    });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_EQ(d.getPickedColor(), std::optional<TColor>(c.picked));
  }
}

TEST(FormSolidColor, ClosingWithoutAPickPicksNothing) {
  const std::function<void(TFormSolidColor&)> ways[] = {
      [](TFormSolidColor& p) { QTest::keyClick(p.focusWidget(), Qt::Key_Escape); },
      [](TFormSolidColor& p) { QTest::mouseClick(namedControl<QPushButton>(p, "CancelBtn"), Qt::LeftButton); },
      [](TFormSolidColor& p) { p.close(); },
  };
  for (const auto& way : ways) {
    TFormSolidColor d;
    // The palette starts on red, a listed colour, so an empty result shows that the starting
    // colour is not handed back as a pick.
    d.setColor(0x0000FF);
    whenModal<TFormSolidColor>(way);
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_EQ(d.getPickedColor(), std::nullopt);
  }
}

TEST(FormSolidColor, SpaceOnASwatchPicksIt) {
  TFormSolidColor d;
  d.show();
  // The key is sent straight to the teal panel, without moving the focus there first.
  QTest::keyClick(namedControl<TColorPanel>(d, "PanelTeal"), Qt::Key_Space);
  EXPECT_EQ(d.getPickedColor(), std::optional<TColor>(0x808000));
}
