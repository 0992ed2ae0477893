/*
 * Holds a font description and moves it between its own fields, Qt fonts, canvas fonts, info dumps
 * and an ini file. Writing and reading the ini share one set of key texts and one table of style
 * bits, so the two directions stay in step. Reading is tolerant: an absent key takes a default
 * quietly, while a malformed or out-of-range number or flag takes the default and has its key name
 * collected for the caller. The conversions do not carry every field, so alignment and the
 * black-and-white flag can be lost on the way.
 */
#include "objects/GFont.h"

#include <limits>

#include "objects/color.h"
#include "platform/IniFile.h"
#include "platform/Numbers.h"

// These are not the defaults used when reading an ini file; there a missing size gives 10, not 8.
void TGFont::reset() {
  color = clBlack;
  name = QStringLiteral("Arial");
  size = 8;
  styles = 0;
  charset = 1;
  alignment = 1;
  blackWhite = false;
}

// Copies field by field without a reset, so assigning a font to itself changes nothing and needs
// no check.
void TGFont::assign(const TGFont* s) {
  if (!s) return;
  blackWhite = s->blackWhite;
  color = s->color;
  name = s->name;
  setSize(s->size);
  styles = s->styles;
  charset = s->charset;
  alignment = s->alignment;
}

void TGFont::fromTFont(const QFont* font, TColor fontColor, int fontCharset) {
  if (!font) return;
  // A QFont has no alignment or black-and-white flag, so after this call both hold the reset
  // values whatever they were before.
  reset();
  color = fontColor;
  setName(font->family());
  setSize(font->pointSize());
  int bits = 0;
  if (font->bold()) bits |= fsBold;
  if (font->italic()) bits |= fsItalic;
  if (font->underline()) bits |= fsUnderline;
  if (font->strikeOut()) bits |= fsStrikeout;
  styles = static_cast<std::uint8_t>(bits);
  setCharset(fontCharset);
}

// Colour and character set have no place in the QFont here, so they go out through optional
// pointers. With a null font nothing is written, not even those two.
void TGFont::toTFont(QFont* font, TColor* fontColor, int* fontCharset) const {
  if (!font) return;
  if (fontColor) *fontColor = color;
  font->setFamily(name);
  font->setPointSize(size);
  // Each style is set on or off explicitly, so styles left in the caller's font do not survive.
  font->setBold(styles & fsBold);
  font->setItalic(styles & fsItalic);
  font->setUnderline(styles & fsUnderline);
  font->setStrikeOut(styles & fsStrikeout);
  if (fontCharset) *fontCharset = charset;
}

// Alignment and the black-and-white flag are not passed on; code that draws with the result must
// apply them itself.
TCanvasFont TGFont::toCanvasFont() const {
  TCanvasFont f;
  f.name = name;
  f.size = size;
  f.color = color;
  f.styles = styles;
  f.charset = charset;
  return f;
}

void TGFont::info(TInfoSink* w) const {
  if (!w) return;
  infoWriteColored(w, clWhite, QStringLiteral("TGFont ") + pointerText(this));
  infoWrite(w, dumpLine(QStringLiteral("  name"), name));
  infoWrite(w, dumpLine(QStringLiteral("  size"), QString::number(size)));
  infoWrite(w, dumpLine(QStringLiteral("  color"), colorText(color)));
  // Bold and italic give "[ fsBold fsItalic ]", and no style gives "[ ]".
  QString st = QStringLiteral("[ ");
  if (styles & fsBold) st += QStringLiteral("fsBold ");
  if (styles & fsItalic) st += QStringLiteral("fsItalic ");
  if (styles & fsUnderline) st += QStringLiteral("fsUnderline ");
  if (styles & fsStrikeout) st += QStringLiteral("fsStrikeout ");
  st += QLatin1Char(']');
  infoWrite(w, dumpLine(QStringLiteral("  styles"), st));
  infoWrite(w, dumpLine(QStringLiteral("  character set"), QString::number(charset)));
  infoWrite(w, dumpLine(QStringLiteral("  black & white"), dumpBool(blackWhite)));
  static const char* const al[] = {"taLeftJustify", "taCenter", "taRightJustify"};
  // The table covers 0 to 2 only, while the ini reader accepts alignments up to 127, so larger
  // values are dumped as Unknown.
  infoWrite(w, dumpLine(QStringLiteral("  alignement"),
                        alignment <= 2 ? QString::fromLatin1(al[alignment]) : QStringLiteral("Unknown")));
  infoWriteColored(w, clWhite, QStringLiteral("END OF TGFont"));
}

const QStringList& fontNameList() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // returned reference.
  static const QStringList names = {
      QStringLiteral("Abadi MT Condensed Light"), QStringLiteral("Arial"),
      QStringLiteral("Arial Black"),              QStringLiteral("Arial Narrow"),
      QStringLiteral("Book Antiqua"),             QStringLiteral("Bookman Old Style"),
      QStringLiteral("Bookshelf Symbol 1"),       QStringLiteral("Bookshelf Symbol 2"),
      QStringLiteral("Bookshelf Symbol 3"),       QStringLiteral("Calisto MT"),
      QStringLiteral("Century Gothic"),           QStringLiteral("Comic Sans MS"),
      QStringLiteral("Copperplate Gothic Bold"),  QStringLiteral("Copperplate Gothic Light"),
      QStringLiteral("Courier"),                  QStringLiteral("Courier New"),
      QStringLiteral("Fixedsys"),                 QStringLiteral("Garamond"),
      QStringLiteral("Haettenschweiler"),         QStringLiteral("Impact"),
      QStringLiteral("Lucida Console"),           QStringLiteral("Lucida Handwriting"),
      QStringLiteral("Lucida Sans"),              QStringLiteral("Lucida Sans Unicode"),
      QStringLiteral("Map Symbol"),               QStringLiteral("Marlett"),
      QStringLiteral("Matisse ITC"),              QStringLiteral("Monotype Sorts"),
      QStringLiteral("MS Outlook"),               QStringLiteral("MS Sans Serif"),
      QStringLiteral("MS Serif"),                 QStringLiteral("MT Extra"),
      QStringLiteral("News Gothic MT"),           QStringLiteral("OCR A Extended"),
      QStringLiteral("Small Fonts"),              QStringLiteral("Symbol"),
      QStringLiteral("System"),                   QStringLiteral("Tahoma"),
      QStringLiteral("Tempus Sans ITC"),          QStringLiteral("Terminal"),
      QStringLiteral("Times New Roman"),          QStringLiteral("Verdana"),
      QStringLiteral("Webdings"),                 QStringLiteral("Westminster"),
      QStringLiteral("Wingdings"),
  };
  return names;
}

namespace {

// These texts are part of the file format. Changing one makes files already written look as if the
// key were absent, and the default is then used without a report.
const QString kFontName = QStringLiteral("FONT-name");
const QString kFontSize = QStringLiteral("FONT-size");
const QString kFontColor = QStringLiteral("FONT-color");
const QString kFontCharset = QStringLiteral("FONT-charset");
// The spelling belongs to the stored key and has to stay as it is.
const QString kFontAlignment = QStringLiteral("FONT-alignement");
const QString kFontBold = QStringLiteral("FONT-bold");
const QString kFontItalic = QStringLiteral("FONT-italic");
const QString kFontUnderline = QStringLiteral("FONT-underline");
const QString kFontStrikeout = QStringLiteral("FONT-strikeout");

// Refers to the key text instead of copying it, which works because the constants above live as
// long as the table.
struct TStyleKey {
  const QString& key;
  int bit;
};
// Both the writer and the reader loop over this table, so a new style needs one row here to be
// saved and loaded.
const TStyleKey kStyleKeys[] = {
    {kFontBold, fsBold}, {kFontItalic, fsItalic}, {kFontUnderline, fsUnderline}, {kFontStrikeout, fsStrikeout}};

// Reads one key; a value that is there but does not convert, or lies outside min..max, is
// reported and gives the default.
class TFontKeyReader {
 public:
  // Keeps references to the ini, section and prefix, so the reader must not outlive the caller's
  // arguments.
  TFontKeyReader(const TIniFile& ini, const QString& section, const QString& prefix, QStringList* badKeys)
      : m_ini(ini), m_section(section), m_prefix(prefix), m_badKeys(badKeys) {}

  int integer(const QString& key, int defaultValue, int min, int max) const {
    const QString name = m_prefix + key;
    // An absent key is normal and is not reported.
    if (!m_ini.valueExists(m_section, name)) return defaultValue;
    // Reading twice with different fallbacks exposes text that does not convert: "12" gives 12
    // both times, but "abc" gives 0 and then 1. A single read could not tell a bad value from a
    // genuine 0.
    const int a = m_ini.readInteger(m_section, name, 0);
    const int b = m_ini.readInteger(m_section, name, 1);
    // The range is checked here as well, so a stored size of 0 is reported and becomes 10.
    if (a != b || a < min || a > max) return bad(name, defaultValue);
    return a;
  }
  bool boolean(const QString& key) const {
    const QString name = m_prefix + key;
    if (!m_ini.valueExists(m_section, name)) return false;
    const bool a = m_ini.readBool(m_section, name, false);
    // The same double read as for integers: only an unreadable value follows its fallback and
    // gives two different answers.
    if (a != m_ini.readBool(m_section, name, true)) return bad(name, false);
    return a;
  }
  // Any text is acceptable, so a string is never reported as bad.
  QString text(const QString& key, const QString& defaultValue) const {
    return m_ini.readString(m_section, m_prefix + key, defaultValue);
  }

 private:
  template <class T>
  T bad(const QString& name, T defaultValue) const {
    // Records the full key including the prefix, which tells apart several fonts in one section.
    // With a null list the default is used silently.
    if (m_badKeys) m_badKeys->append(name);
    return defaultValue;
  }

  const TIniFile& m_ini;
  const QString& m_section;
  const QString& m_prefix;
  QStringList* m_badKeys;
};

}  // namespace

// The black-and-white flag is not written, so it does not survive saving and loading.
void writeFontToIni(TIniFile& ini, const QString& section, const QString& prefix, const TGFont& font) {
  ini.writeString(section, prefix + kFontName, font.getName());
  ini.writeInteger(section, prefix + kFontSize, font.getSize());
  ini.writeInteger(section, prefix + kFontColor, static_cast<int>(font.getColor()));
  ini.writeInteger(section, prefix + kFontCharset, font.getCharset());
  ini.writeInteger(section, prefix + kFontAlignment, font.getAlignment());
  // Styles that are off are written too, as false, so an older true under the same key is
  // overwritten.
  for (const TStyleKey& style : kStyleKeys)
    ini.writeBool(section, prefix + style.key, (font.getStyles() & style.bit) != 0);
}

// Always returns a usable font, with defaults in place of what could not be read; a caller that
// cares about damage passes a list and looks at it afterwards.
TGFont readFontFromIni(const TIniFile& ini, const QString& section, const QString& prefix, QStringList* badKeys) {
  const TFontKeyReader read(ini, section, prefix, badKeys);
  TGFont font;
  font.setName(read.text(kFontName, QStringLiteral("Arial")));
  font.setSize(read.integer(kFontSize, 10, 1, std::numeric_limits<int>::max()));
  // The whole int range is allowed because the colour is saved through a cast to int and may be
  // negative; only text that does not convert is rejected.
  font.setColor(static_cast<TColor>(read.integer(kFontColor, 0, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max())));
  font.setCharset(read.integer(kFontCharset, 1, 0, 255));
  font.setAlignment(read.integer(kFontAlignment, 1, 0, 127));
  // Bits are gathered from separate keys, and a missing or bad key counts as off. Bold and
  // underline true give fsBold | fsUnderline.
  int styles = 0;
  for (const TStyleKey& style : kStyleKeys)
    if (read.boolean(style.key)) styles |= style.bit;
  font.setStyles(styles);
  return font;
}

// Adds no separator between place and font, only a space at the end: "A-" and "title" give
// "A-title ", so the size key becomes "A-title FONT-size". Writer and reader must be given the
// same prefix.
QString fontKeyPrefix(const QString& place, const QString& font) { return place + font + QLatin1Char(' '); }
