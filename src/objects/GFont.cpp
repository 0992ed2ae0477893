#include "objects/GFont.h"

#include "objects/color.h"
#include "platform/Numbers.h"

void TGFont::reset() {
  color = clBlack;
  name = QStringLiteral("Arial");
  size = 8;
  styles = 0;
  charset = 1;
  alignment = 1;
  blackWhite = false;
}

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

void TGFont::toTFont(QFont* font, TColor* fontColor, int* fontCharset) const {
  if (!font) return;
  if (fontColor) *fontColor = color;
  font->setFamily(name);
  font->setPointSize(size);
  font->setBold(styles & fsBold);
  font->setItalic(styles & fsItalic);
  font->setUnderline(styles & fsUnderline);
  font->setStrikeOut(styles & fsStrikeout);
  if (fontCharset) *fontCharset = charset;
}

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
  infoWrite(w, dumpLine(QStringLiteral("  alignement"),
                        alignment <= 2 ? QString::fromLatin1(al[alignment]) : QStringLiteral("Unknown")));
  infoWriteColored(w, clWhite, QStringLiteral("END OF TGFont"));
}
