// The theme store without widgets: unique names, adding and deleting themes, the active theme,
// default templates, what a template keeps of the object it was given, and the two themes the
// program builds.
#include <gtest/gtest.h>

#include "document/GFigure.h"
#include "document/ThemeStore.h"
#include "frames/GFrame.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbols.h"
#include "platform/RecordingCanvas.h"
#include "support/FigureBuilders.h"
#include "support/ScriptedMessages.h"
#include "support/TestSinks.h"

namespace {

// One step on a store: add (a name), delete (a name) or activate (a name).
struct TStep {
  // The run loop tests the three letters one by one, so a step with another letter would do
  // nothing.
  char op;  // 'a' add, 'd' delete, 'x' activate
  const char* name;
};

// Each case runs on a store of its own. Since the check asks for exactly one active theme at the
// end, the steps of a case must leave at least one theme behind.
struct TStoreCase {
  const char* title;
  std::vector<TStep> steps;
  QStringList themes;  // the names after the steps, in order
  const char* active;
};

TEST(ThemeStore, AddDeleteAndActivateKeepOneActiveThemeWithUniqueNames) {
  // An add takes the trimmed name if it is free and otherwise the lowest free number from 2 up.
  // With "A #2" in the store, the first "A" is free and stays plain, while the second finds "A"
  // and "A #2" taken and becomes "A #3".
  const TStoreCase cases[] = {
      {"the first theme becomes active", {{'a', "A"}, {'a', "B"}}, {"A", "B"}, "A"},
      {"names are trimmed", {{'a', "  A  "}}, {"A"}, "A"},
      {"a second of a name gets #2, a third #3", {{'a', "A"}, {'a', " A"}, {'a', "A "}}, {"A", "A #2", "A #3"}, "A"},
      {"a number that is taken goes higher", {{'a', "A #2"}, {'a', "A"}, {'a', "A"}}, {"A #2", "A", "A #3"}, "A #2"},
      {"deleting the active first makes the second active", {{'a', "A"}, {'a', "B"}, {'a', "C"}, {'d', "A"}},
       {"B", "C"}, "B"},
      {"deleting an active later one makes the first active", {{'a', "A"}, {'a', "B"}, {'x', "B"}, {'d', "B"}},
       {"A"}, "A"},
      {"deleting removes the first of a name only", {{'a', "A"}, {'a', "B"}, {'d', "B"}, {'d', "Z"}}, {"A"}, "A"},
      {"a name found first in the list becomes active too", {{'a', "Standard"}, {'a', "B"}, {'x', "B"},
                                                              {'x', "Standard"}}, {"Standard", "B"}, "Standard"},
      {"an unknown name changes nothing", {{'a', "A"}, {'a', "B"}, {'x', "B"}, {'x', "nope"}}, {"A", "B"}, "B"},
      {"a store emptied and filled again has an active theme", {{'a', "A"}, {'d', "A"}, {'a', "B"}}, {"B"}, "B"},
  };
  for (const TStoreCase& c : cases) {
    SCOPED_TRACE(c.title);
    TThemeStore store;
    // The order of the steps matters: an add makes its theme active only when the store has no
    // active one, and a delete or activate acts on the themes present at that moment.
    for (const TStep& s : c.steps) {
      if (s.op == 'a') store.addTheme(QString::fromUtf8(s.name));
      if (s.op == 'd') store.deleteTheme(QString::fromUtf8(s.name));
      if (s.op == 'x') store.setActiveTheme(QString::fromUtf8(s.name));
    }
    EXPECT_EQ(store.themeNames(), c.themes);
    EXPECT_EQ(store.activeThemeName(), QString::fromUtf8(c.active));
    // The flags are counted over all themes because the name alone would not show a second theme
    // that was left marked active.
    int active = 0;
    for (int i = 0; i < store.themeCount(); ++i) active += store.themeAt(i)->isActive() ? 1 : 0;
    EXPECT_EQ(active, 1);
  }
  TThemeStore empty;
  // Asking for a name only computes it. The store still has no theme afterwards, which is why the
  // active name below is empty and there is no default object.
  EXPECT_EQ(empty.uniqueName("  X "), QStringLiteral("X"));
  EXPECT_TRUE(empty.activeThemeName().isEmpty());
  EXPECT_EQ(empty.defaultObject(tkLabel), nullptr);
}

TEST(ThemeStore, TheFirstTemplateIsTheDefaultUntilAnotherIsNamed) {
  TThemeStore store;
  TTheme* t = store.addTheme("T");
  // Templates are numbered from 1, so -1 can't be mistaken for a template; it says that the
  // category has no default yet.
  EXPECT_EQ(store.defaultTemplate(tkLine, "T"), -1);
  store.addTemplate(tkLine, "T", "thin");
  store.addTemplate(tkLine, "T", "thick");
  // Template names may repeat within a category, unlike theme names: no number is added and the
  // count goes to 3.
  store.addTemplate(tkLine, "T", "thick");
  EXPECT_EQ(t->templateCount(tkLine), 3);
  EXPECT_EQ(store.defaultTemplate(tkLine, "T"), 1);
  // "thick" is the name of templates 2 and 3. The search stops at the first match, so 2 becomes
  // the default and 3 stays unmarked.
  store.setDefaultTemplate(tkLine, "T", "thick");
  EXPECT_EQ(store.defaultTemplate(tkLine, "T"), 2) << "the first of the name";
  EXPECT_FALSE(t->templateAt(tkLine, 3)->isDefault);
  store.setDefaultTemplate(tkLine, "T", "no such template");
  EXPECT_EQ(store.defaultTemplate(tkLine, "T"), 2) << "an unknown name changes nothing";
  // Categories are kept apart; a kind that is none has nothing.
  EXPECT_EQ(t->templateCount(tkLabel), 0);
  // 7 is no template kind, so nothing is added and the caller gets null instead of a template.
  EXPECT_EQ(store.addTemplate(7, "T", "x"), nullptr);
  // 0 lies just below the first number and 4 just above the last of three. Names outside the range
  // come back empty and objects come back null, as for an unknown theme.
  EXPECT_EQ(store.templateName(tkLine, "T", 0), QString());
  EXPECT_EQ(store.templateName(tkLine, "T", 3), QStringLiteral("thick"));
  EXPECT_EQ(store.templateObject(tkLine, "T", 4), nullptr);
  EXPECT_EQ(store.templateObject(tkLine, "no theme", 1), nullptr);
  EXPECT_EQ(TTheme::categoryName(tkSymbols), QStringLiteral("Symbols"));
  EXPECT_EQ(TTheme::categoryName(tkFrame), QStringLiteral("Frame"));
  // The default object of the active theme; for symbols the default set's default symbol.
  store.addTemplate(tkSymbols, "T", "red");
  // The kind, colour and size all go through the symbol set: the set takes kind 7 as its default,
  // and the symbol handed out later must show these same values.
  TGSymbol red;
  red.setKind(7);
  red.setColor(clRed);
  red.setSize(14);
  store.setTemplate(tkSymbols, "T", &red, "red");
  // The default line is template 2, chosen by name above, and not the first one added.
  EXPECT_EQ(store.defaultObject(tkLine), t->templateObject(tkLine, 2));
  // For this kind the store hands out a single symbol and not the set that the template holds, so
  // the cast checks the class before anything is read from it.
  const auto* symbol = dynamic_cast<const TGSymbol*>(store.defaultObject(tkSymbols));
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->getKind(), 7);
  EXPECT_EQ(symbol->getColor(), clRed);
  // Sets are looked up by their template name, and the result is the template's own object, not a
  // copy.
  EXPECT_EQ(store.symbolSet("red"), t->templateObject(tkSymbols, 1));
  EXPECT_EQ(store.symbolSet("blue"), nullptr);
}

TEST(ThemeStore, AnObjectOfTheWrongClassIsRefusedWithAWarning) {
  // The scope must exist before the calls, as the warnings they raise are read back through it.
  TMessageScope msgs;
  TThemeStore store;
  store.addTheme("T");
  store.addTemplate(tkLabel, "T", "title");
  TGLine line;
  // The template exists and its name matches, so the class of the object is the only reason for
  // the warning.
  store.setTemplate(tkLabel, "T", &line, "title");
  ASSERT_EQ(msgs->count(), 1);
  EXPECT_EQ(msgs->last().kind, TMsgKind::Warning);
  EXPECT_EQ(msgs->last().text,
            QStringLiteral("Error in TFormTemplate.setTemplate - TGLine given for a TGLabel template"));
  // Also when no template carries the name; a right class shows nothing.
  TGFrame frame;
  // The class is checked whether or not a template is found. If the name were looked up first,
  // this call would end without a message and the count would stay at 1.
  store.setTemplate(tkLine, "T", &frame, "none of that name");
  EXPECT_EQ(msgs->count(), 2);
  EXPECT_TRUE(msgs->last().text.endsWith(QStringLiteral("TGFrame given for a TGLine template")));
  TGLabel label;
  store.setTemplate(tkLabel, "T", &label, "title");
  // The label before it adds no message, so the third one comes from the null object: null counts
  // as a wrong class too, even for a name that no template has.
  store.setTemplate(tkSymbols, "T", nullptr, "x");
  EXPECT_EQ(msgs->count(), 3);
}

// A template keeps the style only: no canvas, owner or debug window of the figure it came from,
// no vertices; it goes into every template of the name.
TEST(ThemeStore, TemplatesKeepTheStyleAndNothingOfTheFigure) {
  // The canvas, the debug sink and the figure are declared before the objects that will point to
  // them, so they are destroyed after those objects.
  TRecordingCanvas canvas;
  TTestDebugSink debug;
  TGFigure figure;
  TTheme theme("T");
  // Two templates of the same name in every kind let the checks below tell a fill of all matches
  // from a fill of the first match only.
  for (int kind = 0; kind < kTemplateKindCount; ++kind) {
    theme.addTemplate(kind, "a");
    theme.addTemplate(kind, "a");
  }

  TGLabel label;
  label.setText("Fe{3}C");
  label.setFontName("Times New Roman");
  label.setFontSize(14);
  label.setColor(clBlue);
  TGLine line;
  // The line gets three vertices here so that the count of 0 in its template means they were left
  // out.
  makeStoredLine(line, "liquidus", {{0, 0}, {1, 1}, {2, 0}});
  line.setColor(clRed);
  line.setWidth(0.7);
  line.setPenStyle(psDash);
  line.setSymbolKind(5);
  line.setSymbolVisible(true);
  line.setLocked(false);
  TGFrame frame;
  frame.setXLineStyle(psDash);
  frame.setYGridStyle(psDashDot);
  frame.setTitle("kept as the frame's own");
  TSymbols set;
  set.getPrototype(3)->setSize(20);
  set.setDefaultSymbol(3);
  // The prototype is listed besides its set so that it has pointers of its own to lose. The list
  // type is spelled out because the addresses are of different classes.
  for (TGDraw* o : std::initializer_list<TGDraw*>{&label, &line, &frame, &set, set.getPrototype(3)}) {
    o->setTarget(&canvas);
    o->setDebug(&debug);
    o->setMother(&figure);
  }

  ASSERT_TRUE(theme.setTemplate(tkLabel, &label, "a"));
  ASSERT_TRUE(theme.setTemplate(tkSymbols, &set, "a"));
  ASSERT_TRUE(theme.setTemplate(tkLine, &line, "a"));
  ASSERT_TRUE(theme.setTemplate(tkFrame, &frame, "a"));
  // Every kind and both templates are checked, since each class has to drop the canvas, the figure
  // and the debug sink in its copy.
  for (int kind = 0; kind < kTemplateKindCount; ++kind) {
    for (int i = 1; i <= 2; ++i) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " template " << i);
      const TGDraw* o = theme.templateObject(kind, i);
      EXPECT_EQ(o->getTarget(), nullptr);
      EXPECT_EQ(o->getMother(), nullptr);
      EXPECT_EQ(o->getDebug(), nullptr);
    }
  }
  // Template 2 is read here because it is the second of the name. The cast is unchecked and relies
  // on the kind deciding the class of the object.
  const auto& l = static_cast<const TGLabel&>(*theme.templateObject(tkLabel, 2));
  EXPECT_TRUE(l.sameFont(&label));
  const auto& s = static_cast<const TSymbols&>(*theme.templateObject(tkSymbols, 2));
  EXPECT_EQ(s.getPrototype(3)->getSize(), 20);
  EXPECT_EQ(s.getDefaultSymbol()->getKind(), 3);
  EXPECT_EQ(s.getPrototype(3)->getTarget(), nullptr);
  EXPECT_EQ(s.getPrototype(3)->getMother(), nullptr);
  const auto& n = static_cast<const TGLine&>(*theme.templateObject(tkLine, 2));
  // The look matches although the template has no points, so the comparison must not depend on the
  // vertices.
  EXPECT_TRUE(n.sameLook(&line));
  EXPECT_TRUE(n.isSymbolVisible());
  EXPECT_EQ(n.getPointCount(), 0);
  const auto& f = static_cast<const TGFrame&>(*theme.templateObject(tkFrame, 1));
  EXPECT_EQ(f.getXLineStyle(), psDash);
  EXPECT_EQ(f.getYGridStyle(), psDashDot);
  // The logo bitmap is an object inside the frame with pointers of its own, so clearing those of
  // the frame is not enough.
  EXPECT_EQ(f.getLogoBitmap()->getTarget(), nullptr);
  EXPECT_EQ(f.getLogoBitmap()->getDebug(), nullptr);

  // A single symbol gives every prototype its colour and size and makes its kind the default.
  TGSymbol one;
  one.setKind(12);
  one.setColor(0x008000);
  one.setSize(30);
  // The earlier set with default symbol 3 is in these templates already; the single symbol changes
  // the default to 12 and evens out the prototype that had size 20.
  ASSERT_TRUE(theme.setTemplate(tkSymbols, &one, "a"));
  const auto& s2 = static_cast<const TSymbols&>(*theme.templateObject(tkSymbols, 1));
  EXPECT_TRUE(s2.allSameColorSize(&one));
  EXPECT_EQ(s2.getDefaultSymbol()->getKind(), 12);
}

TEST(ThemeStore, StandardIsBuiltAnewWithItsFourDefaults) {
  TThemeStore store;
  store.addTheme("Article");
  store.buildStandardTheme();
  // The extra label makes two templates in its category, so the count of 1 below shows that the
  // second build started afresh. The name list also shows no "Standard #2".
  store.addTemplate(tkLabel, "Standard", "extra");
  store.buildStandardTheme();
  EXPECT_EQ(store.themeNames(), (QStringList{"Article", "Standard"}));
  const char* names[] = {"standard label", "standard symbol", "standard line", "standard frame"};
  for (int kind = 0; kind < kTemplateKindCount; ++kind) {
    EXPECT_EQ(store.templateCount(kind, "Standard"), 1);
    EXPECT_EQ(store.templateName(kind, "Standard", 1), QString::fromLatin1(names[kind]));
    EXPECT_EQ(store.defaultTemplate(kind, "Standard"), 1);
  }
  // The name is trimmed before it is compared, but upper and lower case count, so "standard" is
  // free for a user's theme.
  EXPECT_TRUE(TThemeStore::isProtectedName(" Standard "));
  EXPECT_TRUE(TThemeStore::isProtectedName("Current - As read"));
  EXPECT_FALSE(TThemeStore::isProtectedName("standard"));
}

// "Current - As read" takes one template for each style of the figure that none matches yet, in
// the order met, numbered per kind; the frame goes into "standard frame"; it becomes active.
TEST(ThemeStore, CurrentAsReadCollectsTheFiguresStyles) {
  TGFigure figure;
  auto addLabel = [&](TColor color, int size) {
    TGLabel l;
    l.setText("x");
    l.setColor(color);
    l.setFontSize(size);
    l.setStored(true);
    figure.addItem(&l);
  };
  auto addSymbol = [&](int kind, TColor color, int size) {
    TGSymbol s;
    s.setKind(kind);
    s.setColor(color);
    s.setSize(size);
    s.setStored(true);
    figure.addItem(&s);
  };
  addLabel(clBlack, 8);   // a new label's font, the standard label's: Arial 8 black
  addLabel(clRed, 12);    // label template #1
  addLabel(clRed, 12);    // matches #1
  addSymbol(1, clBlack, 10);  // the standard set
  addSymbol(4, clBlue, 10);   // symbol template #1
  addSymbol(9, clBlue, 10);   // the colour and size match #1, whatever the kind
  addSymbol(9, clBlue, 16);   // symbol template #2
  TGLine* plain = addStoredLine(figure, "plain", {{0, 0}, {1, 1}});
  TGLine* dashed = addStoredLine(figure, "dashed", {{0, 1}, {1, 0}});
  dashed->setPenStyle(psDash);
  // Its width differs from the other lines, yet no template is expected for it: deleted items stay
  // in the figure but are passed over.
  TGLine* gone = addStoredLine(figure, "deleted", {{0, 1}, {1, 0}});
  gone->setWidth(2);
  gone->setDeleted(true);
  (void)plain;
  // A frame that differs from the standard one gets no template of its own; the length of 180 must
  // turn up in "standard frame".
  figure.getFrame()->setXLength(180);

  TThemeStore store;
  store.buildStandardTheme();
  store.addTheme("Other");
  // Another theme is made active first, so that the switch made by the rebuild can be seen.
  store.setActiveTheme("Other");
  store.rebuildCurrentTheme(&figure);
  // The second rebuild has to replace the result of the first: no "#2" theme and no doubled
  // templates.
  store.rebuildCurrentTheme(&figure);
  EXPECT_EQ(store.themeNames(), (QStringList{"Standard", "Other", "Current - As read"}));
  EXPECT_EQ(store.activeThemeName(), QStringLiteral("Current - As read"));
  const TTheme& c = *store.findTheme("Current - As read");
  auto names = [&](int kind) {
    QStringList out;
    for (int i = 1; i <= c.templateCount(kind); ++i) out << c.templateName(kind, i);
    return out;
  };
  EXPECT_EQ(names(tkLabel), (QStringList{"standard label", "label template #1"}));
  EXPECT_EQ(names(tkSymbols), (QStringList{"standard symbol", "symbol template #1", "symbol template #2"}));
  EXPECT_EQ(names(tkLine), (QStringList{"standard line", "line template #1"}));
  EXPECT_EQ(names(tkFrame), (QStringList{"standard frame"}));
  EXPECT_EQ(static_cast<const TGLabel*>(c.templateObject(tkLabel, 2))->getColor(), clRed);
  // The figure's symbol of size 16 was of kind 9, yet prototype 1 has that size as well, because a
  // symbol template applies one colour and size to the whole set.
  EXPECT_EQ(static_cast<const TSymbols*>(c.templateObject(tkSymbols, 3))->getPrototype(1)->getSize(), 16);
  EXPECT_EQ(static_cast<const TGLine*>(c.templateObject(tkLine, 2))->getPenStyle(), psDash);
  EXPECT_DOUBLE_EQ(static_cast<const TGFrame*>(c.templateObject(tkFrame, 1))->getXLength(), 180);
  for (int kind = 0; kind < kTemplateKindCount; ++kind) EXPECT_EQ(c.defaultTemplate(kind), 1);

  // The style tests answer for the active theme, and yes without one.
  TGLabel red;
  red.setColor(clRed);
  red.setFontSize(12);
  // Colour and size match "label template #1" although this label has no text, so only the style
  // is compared. At size 13 no template matches.
  EXPECT_TRUE(store.hasLabelStyle(red));
  red.setFontSize(13);
  EXPECT_FALSE(store.hasLabelStyle(red));
  TThemeStore none;
  EXPECT_TRUE(none.hasLabelStyle(red));
  EXPECT_TRUE(none.hasLineStyle(*dashed));

  // Without a figure the theme is only removed.
  store.rebuildCurrentTheme(nullptr);
  EXPECT_EQ(store.themeNames(), (QStringList{"Standard", "Other"}));
  // Removing the active theme falls back to the first in the list, not to "Other", which was
  // active before the rebuild.
  EXPECT_EQ(store.activeThemeName(), QStringLiteral("Standard"));
}

}  // namespace
