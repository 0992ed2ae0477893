#pragma once
// The comparison figure of the opening and FIG text benchmarks: three curves of 333 333 vertices
// each (a million in all) in a frame of X 0..1 and Y 1000..1500, as FIG text.
#include <QByteArray>

#include <cmath>

#include "document/fig/FigNumbers.h"

constexpr int kThreeCurves = 3;
constexpr int kVerticesPerCurve = 333333;

inline QByteArray threeCurveFigure() {
  QByteArray text = "040LIM 0 1 1000 1500\r\n010XIN  1.00000000000000E-0001\r\n100XSB 10\r\n100XGP 1\r\n"
                    "010YIN  1.00000000000000E+0002\r\n100YSB 10\r\n100YGP 1\r\n";
  text.reserve(64 * kThreeCurves * kVerticesPerCurve);
  for (int c = 0; c < kThreeCurves; ++c) {
    text.append("701LIN  " + QByteArray::number(c + 1) + " 1 0 0 0 0 1 curve" + QByteArray::number(c + 1) + "\r\n");
    for (int i = 0; i < kVerticesPerCurve; ++i) {
      const double x = double(i) / (kVerticesPerCurve - 1);
      const double y = 1000 + 455 * x + (60 - 25 * c) * std::sin(3.141592653589793 * x) + 3 * std::sin(400 * x + c);
      text.append(i == 0 ? "120EXP   0 " : "120EXP  -1 ");
      appendScientific(text, x);
      text.append(' ');
      appendScientific(text, y);
      text.append("\r\n");
    }
  }
  text.append("000END\r\n");
  return text;
}
