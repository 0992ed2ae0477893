#pragma once
// The text a caught exception carries, as the message boxes and the debug window show it.

#include <QString>

#include <exception>

inline QString exceptionText(const std::exception& e) { return QString::fromLocal8Bit(e.what()); }
