/*
 * Exchanges two values of one type in place: plain values and texts swap directly, fonts by three
 * TGFont::assign calls through a local font.
 */
#include "objects/USwap.h"

#include <utility>

#include "objects/GFont.h"

void swapReals(double& a, double& b) { std::swap(a, b); }
void swapIntegers(std::int32_t& a, std::int32_t& b) { std::swap(a, b); }
void swapBytes(std::uint8_t& a, std::uint8_t& b) { std::swap(a, b); }
void swapBools(bool& a, bool& b) { std::swap(a, b); }
void swapTexts(QString& a, QString& b) { a.swap(b); }

void swapFonts(TGFont& a, TGFont& b) {
  TGFont t;
  t.assign(&a);
  a.assign(&b);
  b.assign(&t);
}
