#pragma once
// TThemeStore: the themes in memory. A theme holds four categories of named templates (label
// fonts, symbol sets, line styles, frames), one of each category marked the default; one theme
// is active. Templates are styles only: they keep no canvas, owner or debug window, so that
// they outlive the figures and the back images they were taken from. The themes "Standard" and
// "Current - As read" are built by the program and never kept in a theme file; every other
// theme remembers the file it was read from and the theme name its sections were read under.

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

#include "objects/GDraw.h"

class TGFigure;
class TGLabel;
class TGLine;
class TGSymbol;
class TSymbols;

// The kinds of templates, which are also the categories of a theme in their order.
enum TTemplateKind : int { tkLabel = 0, tkSymbols = 1, tkLine = 2, tkFrame = 3 };
constexpr int kTemplateKindCount = 4;

struct TTemplate {
  QString name;
  bool isDefault = false;
  // A TGLabel (its font is the style), a TSymbols set, a TGLine or a TGFrame.
  std::unique_ptr<TGDraw> object;
};

class TTheme {
 public:
  explicit TTheme(const QString& name);
  ~TTheme();
  TTheme(const TTheme&) = delete;
  TTheme& operator=(const TTheme&) = delete;

  const QString& getName() const { return name; }
  bool isActive() const { return active; }
  // "Labels", "Symbols", "Lines", "Frame"; empty for another number.
  static QString categoryName(int kind);
  static bool isValidKind(int kind) { return kind >= 0 && kind < kTemplateKindCount; }

  // Appends a template of that name (kept as given, not made unique) holding a new object of
  // the kind; the first template of an empty category becomes its default. nullptr for a kind
  // that is none.
  TTemplate* addTemplate(int kind, const QString& templateName);
  // Copies the object's style into every template of that name in the category: a label, a
  // symbol set or a single symbol (every prototype takes its colour and size, its kind becomes
  // the default), a line (without its vertices), a frame. False with the reason when the object
  // is of another class than the category holds.
  bool setTemplate(int kind, const TGDraw* object, const QString& templateName, QString* error = nullptr);
  // Marks the first template of that name the default and clears the others' marks; a name
  // that no template of the category has changes nothing.
  void setDefaultTemplate(int kind, const QString& templateName);

  // Templates count from 1.
  int templateCount(int kind) const;
  const TTemplate* templateAt(int kind, int number) const;
  QString templateName(int kind, int number) const;
  TGDraw* templateObject(int kind, int number) const;
  // The number of the default template, -1 when there is none.
  int defaultTemplate(int kind) const;
  TGDraw* defaultObject(int kind) const;

  // The theme file: where it was read from (empty for a theme made by the program), the theme
  // name its sections were read under, and whether it read without a problem. A file read with
  // problems is used for the run but never written.
  void setSource(const QString& file, const QString& sectionTheme, bool clean);
  const QString& sourceFile() const { return m_sourceFile; }
  const QString& sectionTheme() const { return m_sectionTheme; }
  bool readCleanly() const { return m_clean; }

 private:
  friend class TThemeStore;
  using TCategory = std::vector<std::unique_ptr<TTemplate>>;
  const TCategory* category(int kind) const;

  QString name;
  bool active = false;
  std::array<TCategory, kTemplateKindCount> categories;
  QString m_sourceFile;
  QString m_sectionTheme;
  bool m_clean = true;
};

class TThemeStore {
 public:
  TThemeStore();
  ~TThemeStore();
  TThemeStore(const TThemeStore&) = delete;
  TThemeStore& operator=(const TThemeStore&) = delete;

  static const QString kStandard;  // "Standard"
  static const QString kCurrent;   // "Current - As read"
  // The themes the program builds, which no theme file keeps.
  static bool isProtectedName(const QString& name);

  // The trimmed name, with " #" and k + 1 appended when k themes carry it already (and a
  // higher number while that one is taken too, so that no two themes share a name).
  QString uniqueName(const QString& name) const;
  // Appends a theme of the unique form of the name with its four empty categories; the first
  // theme of an empty store (or of one without an active theme) becomes active.
  TTheme* addTheme(const QString& name);
  // Removes the first theme of that name and everything under it; when it was active, the
  // first remaining theme becomes active.
  void deleteTheme(const QString& name);
  void deleteTheme(const TTheme* theme);
  // Makes the first theme of that name active; an unknown name changes nothing.
  void setActiveTheme(const QString& name);

  // The operations of a theme, addressed by the theme's name (its first theme of that name).
  TTemplate* addTemplate(int kind, const QString& theme, const QString& templateName);
  // Shows "Error in TFormTemplate.setTemplate - " and the reason as a warning for an object of
  // the wrong class.
  void setTemplate(int kind, const QString& theme, const TGDraw* object, const QString& templateName);
  void setDefaultTemplate(int kind, const QString& theme, const QString& templateName);

  // Lookups. Themes count from 0 in the order added.
  int themeCount() const { return static_cast<int>(themes.size()); }
  TTheme* themeAt(int index) const;
  QString themeName(int index) const;
  // The names in order: the choice of the active theme.
  QStringList themeNames() const;
  TTheme* findTheme(const QString& name) const;
  TTheme* activeTheme() const;
  QString activeThemeName() const;
  int templateCount(int kind, const QString& theme) const;
  QString templateName(int kind, const QString& theme, int number) const;
  int defaultTemplate(int kind, const QString& theme) const;
  TGDraw* templateObject(int kind, const QString& theme, int number) const;
  // The symbol set of that name in the active theme.
  TSymbols* symbolSet(const QString& templateName) const;
  // The default object of a kind in the active theme; for symbols the default symbol of the
  // default set.
  TGDraw* defaultObject(int kind) const;

  // Whether the style matches one of the active theme's templates of its kind (yes when no
  // theme is active): a label's font, a symbol's colour and size throughout a set, a line's look.
  bool hasLabelStyle(const TGLabel& label) const;
  bool hasSymbolStyle(const TGSymbol& symbol) const;
  bool hasLineStyle(const TGLine& line) const;

  // "Standard" anew with "standard label", "standard symbol", "standard line" and
  // "standard frame", each a new object and its category's default.
  void buildStandardTheme();
  // "Current - As read" anew from a figure and made active: the standard templates, then one
  // template for every label, symbol and line style the figure has that none matches yet, and
  // the figure's frame in "standard frame". Without a figure the theme is only removed.
  void rebuildCurrentTheme(const TGFigure* figure);

 private:
  void addStandardTemplates(TTheme& theme);
  std::vector<std::unique_ptr<TTheme>> themes;
};
