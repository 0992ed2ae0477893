#pragma once
// TGFont: the figure's own description of a font (name, size in points, colour, style bits,
// character set, alignment, black-and-white flag). A plain value object: it draws nothing.

#include <QFont>
#include <QString>
#include <QStringList>

#include "platform/Canvas.h"
#include "platform/Sinks.h"
#include "platform/Types.h"

class TGFont {
 public:
  TGFont() { reset(); }

  void reset();
  void assign(const TGFont* source);

  void setColor(TColor c) { color = c; }
  void setName(const QString& n) { name = n.trimmed(); }
  // Ignored unless greater than 0.
  void setSize(int points) { if (points > 0) size = points; }
  void setStyles(int bits) { styles = static_cast<std::uint8_t>(bits); }
  void setCharset(int cs) { charset = static_cast<std::uint8_t>(cs); }
  void setAlignment(int a) { alignment = static_cast<std::uint8_t>(a); }
  void setBlackWhite(bool f) { blackWhite = f; }

  TColor getColor() const { return color; }
  const QString& getName() const { return name; }
  int getSize() const { return size; }
  int getStyles() const { return styles; }
  int getCharset() const { return charset; }
  int getAlignment() const { return alignment; }
  bool isBlackWhite() const { return blackWhite; }

  // The platform font: a QFont carries name, point size and styles; the colour and the
  // character set travel beside it.
  void fromTFont(const QFont* font, TColor fontColor = clBlack, int fontCharset = 1);
  void toTFont(QFont* font, TColor* fontColor = nullptr, int* fontCharset = nullptr) const;
  // The canvas font with this font's name, size, colour, styles and character set.
  TCanvasFont toCanvasFont() const;

  void info(TInfoSink* infoWindow) const;

  // Every attribute alike, the black-and-white flag included.
  bool operator==(const TGFont& other) const = default;

 private:
  QString name;
  int size = 8;
  TColor color = clBlack;
  std::uint8_t styles = 0;
  std::uint8_t charset = 1;
  bool blackWhite = false;
  std::uint8_t alignment = 1;
};

// The font names the label and edit-all dialogs offer, in their order.
const QStringList& fontNameList();

class TIniFile;

// A font kept in a settings or theme file under nine keys, each the prefix followed by
// "FONT-name", "FONT-size", "FONT-color", "FONT-charset", "FONT-alignement", "FONT-bold",
// "FONT-italic", "FONT-underline" and "FONT-strikeout". The theme files use no prefix; the
// dialogs' templates one that ends in two blanks ("LABEL_ : _FONT  FONT-name"), made by
// fontKeyPrefix. Nothing is written to disk until the caller updates the file.
void writeFontToIni(TIniFile& ini, const QString& section, const QString& prefix, const TGFont& font);
// A missing key gives its default: "Arial", size 10, colour 0, character set 1, alignment 1,
// no styles. A value that does not convert, a size not above 0, a character set outside 0..255
// and an alignment outside 0..127 give the default too, and their keys are added to badKeys.
// The black-and-white flag is not kept and reads as false.
TGFont readFontFromIni(const TIniFile& ini, const QString& section, const QString& prefix,
                       QStringList* badKeys = nullptr);
// The prefix of a dialog's template font: the place, the font's own part and one blank, so that
// ("LABEL_ : ", "_FONT ") gives "LABEL_ : _FONT  " and ("FRAME : ", "title font ") gives
// "FRAME : title font  ".
QString fontKeyPrefix(const QString& place, const QString& font);
