#pragma once
// Exchange helpers used when the Cartesian frame swaps its X and Y axes.

#include <QString>

#include <cstdint>

class TGFont;

void swapReals(double& a, double& b);
void swapIntegers(std::int32_t& a, std::int32_t& b);
void swapBytes(std::uint8_t& a, std::uint8_t& b);
void swapBools(bool& a, bool& b);
void swapTexts(QString& a, QString& b);
// Exchanges the settings of two fonts through a temporary copy; both keep their identity.
void swapFonts(TGFont& a, TGFont& b);
