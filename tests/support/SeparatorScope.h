#pragma once
// The program's decimal separator for one test, put back after.

#include <QChar>

#include "platform/Screen.h"

struct SeparatorScope {
  QChar previous = decimalSeparator();
  explicit SeparatorScope(QChar c) { setDecimalSeparator(c); }
  ~SeparatorScope() { setDecimalSeparator(previous); }
  SeparatorScope(const SeparatorScope&) = delete;
  SeparatorScope& operator=(const SeparatorScope&) = delete;
};
