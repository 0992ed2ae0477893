/*
 * Keeps the themes as a list of owned objects, each with four vectors of templates, and copies the
 * styles of figure objects into those templates. TThemeStore finds a theme by its name and passes
 * the call on to TTheme, which checks the kind and picks templates by name or by number. A style
 * passes through fitsKind, copyStyle and detach, so a template does not hold on to the figure it
 * came from. Adding and deleting themes, the default lookups and the style tests all depend on
 * which theme is active, so rebuildCurrentTheme activates its theme before it tests any object.
 */
#include "document/ThemeStore.h"

#include <algorithm>

#include "document/GFigure.h"
#include "frames/GFrame.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbols.h"
#include "platform/Messages.h"

namespace {

// The class made here is what the static_casts elsewhere rely on: a template of a kind holds this
// class for as long as it lives, because setTemplate copies into the object and never replaces it.
std::unique_ptr<TGDraw> newTemplateObject(int kind) {
  switch (kind) {
    case tkLabel: return std::make_unique<TGLabel>();
    case tkSymbols: return std::make_unique<TSymbols>();
    case tkLine: return std::make_unique<TGLine>();
    case tkFrame: return std::make_unique<TGFrame>();
    default: return nullptr;
  }
}

const char* templateClassName(int kind) {
  switch (kind) {
    case tkLabel: return "TGLabel";
    case tkSymbols: return "TSymbols";
    case tkLine: return "TGLine";
    default: return "TGFrame";
  }
}

// A template belongs to no figure: it draws nowhere, reports nowhere and has no owner.
void detach(TGDraw& object) {
  object.setTarget(nullptr);
  object.setDebug(nullptr);
  object.setMother(nullptr);
}

// Whether an object of that class can give a template of the kind its style.
bool fitsKind(int kind, const TGDraw& object) {
  switch (kind) {
    case tkLabel: return dynamic_cast<const TGLabel*>(&object) != nullptr;
    case tkSymbols:
      return dynamic_cast<const TSymbols*>(&object) != nullptr || dynamic_cast<const TGSymbol*>(&object) != nullptr;
    case tkLine: return dynamic_cast<const TGLine*>(&object) != nullptr;
    case tkFrame: return dynamic_cast<const TGFrame*>(&object) != nullptr;
    default: return false;
  }
}

// Copies the style of source, which fits the kind, into the template object.
void copyStyle(int kind, TGDraw& into, const TGDraw& source) {
  // The static_casts below check nothing. They hold because setTemplate has let fitsKind accept
  // the source first, and because the target was made by newTemplateObject for the same kind.
  switch (kind) {
    case tkLabel: {
      auto& own = static_cast<TGLabel&>(into);
      own.reset();
      // The font is the whole of a label template; the text and its pieces are no style.
      own.getFont()->assign(static_cast<const TGLabel&>(source).getFont());
      break;
    }
    case tkSymbols: {
      auto& own = static_cast<TSymbols&>(into);
      if (const auto* set = dynamic_cast<const TSymbols*>(&source)) {
        own.assign(set);
        // Each prototype is a drawable with a target, debug window and owner of its own, so
        // detaching the set alone would not be enough. Prototypes count from 1.
        for (int i = 1; i <= kSymbolKindCount; ++i) detach(*own.getPrototype(i));
      } else {
        const auto& symbol = static_cast<const TGSymbol&>(source);
        own.setColorSize(&symbol);
        own.setDefaultSymbol(symbol.getKind());
      }
      break;
    }
    case tkLine: {
      const auto& line = static_cast<const TGLine&>(source);
      auto& own = static_cast<TGLine&>(into);
      // The look only: copying the vertices would cost the line's size for nothing.
      own.reset();
      own.assignLook(&line);
      own.setPenMode(line.getPenMode());
      break;
    }
    case tkFrame: {
      const auto& frame = static_cast<const TGFrame&>(source);
      auto& own = static_cast<TGFrame&>(into);
      own.assign(&frame);
      // The logo bitmap's copy would keep the figure's canvas.
      TGBmp logo;
      logo.assign(frame.getLogoBitmap());
      detach(logo);
      own.setLogoBitmap(&logo);
      break;
    }
    default: break;
  }
  // Comes after the copying for every kind, so that links set while the style was assigned are cut
  // as well.
  detach(into);
}

}  // namespace

// =============================================================================================
// A theme

TTheme::TTheme(const QString& themeName) : name(themeName) {}
TTheme::~TTheme() = default;

QString TTheme::categoryName(int kind) {
  switch (kind) {
    case tkLabel: return QStringLiteral("Labels");
    case tkSymbols: return QStringLiteral("Symbols");
    case tkLine: return QStringLiteral("Lines");
    case tkFrame: return QStringLiteral("Frame");
    default: return QString();
  }
}

const TTheme::TCategory* TTheme::category(int kind) const {
  return isValidKind(kind) ? &categories[static_cast<std::size_t>(kind)] : nullptr;
}

TTemplate* TTheme::addTemplate(int kind, const QString& templateName) {
  if (!isValidKind(kind)) return nullptr;
  TCategory& c = categories[static_cast<std::size_t>(kind)];
  auto t = std::make_unique<TTemplate>();
  t->name = templateName;
  // Must be read before the push_back below, while the category is still empty for its first
  // template. Later templates start unmarked, so adding one never moves the default.
  t->isDefault = c.empty();
  t->object = newTemplateObject(kind);
  c.push_back(std::move(t));
  // The vector holds pointers, so the template stays at this address when later additions make the
  // vector grow.
  return c.back().get();
}

// Checks the kind, then the object and its class, and only then touches a template, so a refused
// call changes nothing. A null object is refused like one of the wrong class and reported as
// "nothing given". A name that no template carries is no error: the loop copies nothing and the
// result is still true.
bool TTheme::setTemplate(int kind, const TGDraw* object, const QString& templateName, QString* error) {
  if (!isValidKind(kind)) {
    if (error) *error = QStringLiteral("there is no template kind %1").arg(kind);
    return false;
  }
  if (!object || !fitsKind(kind, *object)) {
    if (error)
      *error = QStringLiteral("%1 given for a %2 template")
                   .arg(object ? object->getClassName() : QStringLiteral("nothing"),
                        QLatin1String(templateClassName(kind)));
    return false;
  }
  for (const auto& t : categories[static_cast<std::size_t>(kind)])
    if (t->name == templateName) copyStyle(kind, *t->object, *object);
  return true;
}

void TTheme::setDefaultTemplate(int kind, const QString& templateName) {
  if (!isValidKind(kind)) return;
  TCategory& c = categories[static_cast<std::size_t>(kind)];
  const auto found = std::find_if(c.begin(), c.end(), [&](const auto& t) { return t->name == templateName; });
  if (found == c.end()) return;
  // Compares addresses, not names, because a category may hold several templates of the same name
  // and only the first of them may be marked.
  for (const auto& t : c) t->isDefault = t.get() == found->get();
}

int TTheme::templateCount(int kind) const {
  const TCategory* c = category(kind);
  return c ? static_cast<int>(c->size()) : 0;
}

// Turns the number from 1 into an index from 0: with three templates, 1 to 3 give the indices 0 to
// 2, while 0 and 4 give nullptr. templateName and templateObject go through here and so share this
// range check.
const TTemplate* TTheme::templateAt(int kind, int number) const {
  const TCategory* c = category(kind);
  if (!c || number < 1 || number > static_cast<int>(c->size())) return nullptr;
  return (*c)[static_cast<std::size_t>(number - 1)].get();
}

QString TTheme::templateName(int kind, int number) const {
  const TTemplate* t = templateAt(kind, number);
  return t ? t->name : QString();
}

TGDraw* TTheme::templateObject(int kind, int number) const {
  const TTemplate* t = templateAt(kind, number);
  return t ? t->object.get() : nullptr;
}

// Gives a number that can go straight into templateAt, hence the + 1: a mark on the element at
// index 0 is returned as 1.
int TTheme::defaultTemplate(int kind) const {
  const TCategory* c = category(kind);
  if (!c) return -1;
  for (std::size_t i = 0; i < c->size(); ++i)
    if ((*c)[i]->isDefault) return static_cast<int>(i) + 1;
  return -1;
}

TGDraw* TTheme::defaultObject(int kind) const {
  const int number = defaultTemplate(kind);
  return number < 0 ? nullptr : templateObject(kind, number);
}

void TTheme::setSource(const QString& file, const QString& theme, bool clean) {
  m_sourceFile = file;
  m_sectionTheme = theme;
  m_clean = clean;
}

// =============================================================================================
// The store

const QString TThemeStore::kStandard = QStringLiteral("Standard");
const QString TThemeStore::kCurrent = QStringLiteral("Current - As read");

TThemeStore::TThemeStore() = default;
TThemeStore::~TThemeStore() = default;

// Trims first, as uniqueName does, so a name that would become "Standard" once stored is
// recognised with blanks around it too. Upper and lower case still matter.
bool TThemeStore::isProtectedName(const QString& name) {
  const QString n = name.trimmed();
  return n == kStandard || n == kCurrent;
}

QString TThemeStore::uniqueName(const QString& name) const {
  const QString base = name.trimmed();
  auto carriers = [this](const QString& n) {
    return static_cast<int>(std::count_if(themes.begin(), themes.end(), [&](const auto& t) { return t->name == n; }));
  };
  // With "A" and "A #2" in the store, a new "A" finds k = 1 and starts at n = 2; "A #2" is taken,
  // so the result is "A #3". The loop ends because the list of themes is finite.
  const int k = carriers(base);
  if (k == 0) return base;
  // "A #2" may be there already: a file of that name was read before the second "A".
  for (int n = k + 1;; ++n) {
    const QString candidate = base + QStringLiteral(" #") + QString::number(n);
    if (carriers(candidate) == 0) return candidate;
  }
}

TTheme* TThemeStore::addTheme(const QString& name) {
  auto theme = std::make_unique<TTheme>(uniqueName(name));
  // Asked before the new theme joins the list. It becomes active only when no other theme is,
  // which keeps adding from ever making a second active one.
  theme->active = !activeTheme();
  themes.push_back(std::move(theme));
  return themes.back().get();
}

// An unknown name gives a null pointer here, which equals none of the owned themes, so the
// overload below returns without a change.
void TThemeStore::deleteTheme(const QString& name) { deleteTheme(findTheme(name)); }

void TThemeStore::deleteTheme(const TTheme* theme) {
  const auto found = std::find_if(themes.begin(), themes.end(), [&](const auto& t) { return t.get() == theme; });
  if (found == themes.end()) return;
  // Read before erase, which destroys the theme with its templates. Pointers to the theme or to
  // its template objects must not be used after this call.
  const bool wasActive = (*found)->active;
  themes.erase(found);
  if (wasActive && !themes.empty()) themes.front()->active = true;
}

void TThemeStore::setActiveTheme(const QString& name) {
  TTheme* chosen = findTheme(name);
  if (!chosen) return;
  // One pass sets the new mark and clears the old one. The early return above keeps the current
  // theme active when the name is unknown; without it this loop would leave no theme active.
  for (const auto& t : themes) t->active = t.get() == chosen;
}

TTemplate* TThemeStore::addTemplate(int kind, const QString& theme, const QString& templateName) {
  TTheme* t = findTheme(theme);
  return t ? t->addTemplate(kind, templateName) : nullptr;
}

// Differs from TTheme::setTemplate in how it reports: the reason goes to the user as a warning and
// the caller gets no result. An unknown theme name is passed over without a warning.
void TThemeStore::setTemplate(int kind, const QString& theme, const TGDraw* object, const QString& templateName) {
  TTheme* t = findTheme(theme);
  if (!t) return;
  QString error;
  if (!t->setTemplate(kind, object, templateName, &error))
    showWarning(QStringLiteral("Error in TFormTemplate.setTemplate - ") + error);
}

void TThemeStore::setDefaultTemplate(int kind, const QString& theme, const QString& templateName) {
  if (TTheme* t = findTheme(theme)) t->setDefaultTemplate(kind, templateName);
}

TTheme* TThemeStore::themeAt(int index) const {
  return index >= 0 && index < themeCount() ? themes[static_cast<std::size_t>(index)].get() : nullptr;
}

QString TThemeStore::themeName(int index) const {
  const TTheme* t = themeAt(index);
  return t ? t->name : QString();
}

QStringList TThemeStore::themeNames() const {
  QStringList names;
  for (const auto& t : themes) names << t->name;
  return names;
}

// The match is exact, blanks and case included. Since addTheme stores trimmed names, a name with
// blanks around it finds nothing here; callers that need the stored name can take it from the
// theme addTheme returns.
TTheme* TThemeStore::findTheme(const QString& name) const {
  for (const auto& t : themes)
    if (t->name == name) return t.get();
  return nullptr;
}

TTheme* TThemeStore::activeTheme() const {
  for (const auto& t : themes)
    if (t->active) return t.get();
  return nullptr;
}

QString TThemeStore::activeThemeName() const {
  const TTheme* t = activeTheme();
  return t ? t->name : QString();
}

int TThemeStore::templateCount(int kind, const QString& theme) const {
  const TTheme* t = findTheme(theme);
  return t ? t->templateCount(kind) : 0;
}

QString TThemeStore::templateName(int kind, const QString& theme, int number) const {
  const TTheme* t = findTheme(theme);
  return t ? t->templateName(kind, number) : QString();
}

int TThemeStore::defaultTemplate(int kind, const QString& theme) const {
  const TTheme* t = findTheme(theme);
  return t ? t->defaultTemplate(kind) : -1;
}

TGDraw* TThemeStore::templateObject(int kind, const QString& theme, int number) const {
  const TTheme* t = findTheme(theme);
  return t ? t->templateObject(kind, number) : nullptr;
}

// Looks in the active theme only and gives the first set of that name, or nullptr. The set still
// belongs to the theme, so the pointer lasts no longer than the theme does.
TSymbols* TThemeStore::symbolSet(const QString& templateName) const {
  const TTheme* t = activeTheme();
  if (!t) return nullptr;
  for (int i = 1; i <= t->templateCount(tkSymbols); ++i)
    if (t->templateName(tkSymbols, i) == templateName) return static_cast<TSymbols*>(t->templateObject(tkSymbols, i));
  return nullptr;
}

TGDraw* TThemeStore::defaultObject(int kind) const {
  const TTheme* t = activeTheme();
  if (!t) return nullptr;
  TGDraw* object = t->defaultObject(kind);
  // A symbols template is a whole set, but callers of this method want a single drawable, so the
  // set is asked for its default symbol. TTheme::defaultObject returns the set itself.
  if (kind == tkSymbols && object) return static_cast<TSymbols*>(object)->getDefaultSymbol();
  return object;
}

namespace {
// Whether one of the theme's templates of the kind passes the test (yes without a theme).
template <class T, class F>
bool anyTemplate(const TTheme* theme, int kind, F&& same) {
  if (!theme) return true;
  // Stops at the first match. A category without templates gives false, so any style then counts
  // as new.
  for (int i = 1; i <= theme->templateCount(kind); ++i)
    if (same(static_cast<const T&>(*theme->templateObject(kind, i)))) return true;
  return false;
}
}  // namespace

bool TThemeStore::hasLabelStyle(const TGLabel& label) const {
  return anyTemplate<TGLabel>(activeTheme(), tkLabel, [&](const TGLabel& t) { return label.sameFont(&t); });
}

bool TThemeStore::hasSymbolStyle(const TGSymbol& symbol) const {
  return anyTemplate<TSymbols>(activeTheme(), tkSymbols,
                               [&](const TSymbols& t) { return t.allSameColorSize(&symbol); });
}

bool TThemeStore::hasLineStyle(const TGLine& line) const {
  return anyTemplate<TGLine>(activeTheme(), tkLine, [&](const TGLine& t) { return line.sameLook(&t); });
}

// Each of these is the first of its category when the theme is new, and so becomes the default
// through addTemplate. The names matter: rebuildCurrentTheme finds the frame template again by
// "standard frame".
void TThemeStore::addStandardTemplates(TTheme& theme) {
  theme.addTemplate(tkLabel, QStringLiteral("standard label"));
  theme.addTemplate(tkSymbols, QStringLiteral("standard symbol"));
  theme.addTemplate(tkLine, QStringLiteral("standard line"));
  theme.addTemplate(tkFrame, QStringLiteral("standard frame"));
}

// The old theme has to go first, or uniqueName would call the new one "Standard #2". The new theme
// stands at the end of the list and becomes active only when the store has no active theme left.
void TThemeStore::buildStandardTheme() {
  deleteTheme(kStandard);
  addStandardTemplates(*addTheme(kStandard));
}

void TThemeStore::rebuildCurrentTheme(const TGFigure* figure) {
  deleteTheme(kCurrent);
  if (!figure) return;
  TTheme& current = *addTheme(kCurrent);
  // The has...Style tests below look in the active theme. Were another theme active, styles would
  // be compared with its templates and the wrong ones collected.
  setActiveTheme(current.name);
  addStandardTemplates(current);
  // A style none of the templates has yet becomes the next template of its kind.
  int counts[kTemplateKindCount] = {};
  // Adds the template first, because setTemplate only fills templates that exist, and numbers each
  // kind by itself. If two lines share a look that is not the standard one, the first becomes
  // "line template #1"; the second then matches it and adds nothing.
  auto collect = [&](int kind, const TGDraw& object, const char* prefix) {
    const QString name = QLatin1String(prefix) + QString::number(++counts[kind]);
    current.addTemplate(kind, name);
    current.setTemplate(kind, &object, name);
  };
  for (const auto& item : figure->getItems()) {
    const TGDraw* object = item.get();
    // What was deleted is no longer part of the figure.
    if (!object || object->isDeleted()) continue;
    // Exact class names decide, which makes the static_casts below valid. Objects with other class
    // names add no template.
    const QString className = object->getClassName();
    if (className == QLatin1String("TGLabel")) {
      if (!hasLabelStyle(static_cast<const TGLabel&>(*object))) collect(tkLabel, *object, "label template #");
    } else if (className == QLatin1String("TGSymbol")) {
      if (!hasSymbolStyle(static_cast<const TGSymbol&>(*object))) collect(tkSymbols, *object, "symbol template #");
    } else if (className == QLatin1String("TGLine")) {
      if (!hasLineStyle(static_cast<const TGLine&>(*object))) collect(tkLine, *object, "line template #");
    }
  }
  // A figure has one frame, so it overwrites the standard one instead of adding a template.
  // Without a frame, setTemplate refuses the null and the standard frame stays.
  current.setTemplate(tkFrame, figure->getFrame(), QStringLiteral("standard frame"));
}
