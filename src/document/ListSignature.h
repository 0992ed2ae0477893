#pragma once
// The signature of what a list of the figure holds (FNV-1a over the bytes the caller feeds it),
// for the steps that may act on the clipboard only while it still holds what they left there:
// Copy and Cut replace the clipboard without a step of their own.

#include <QString>

#include "objects/objList.h"

#include <cstddef>
#include <cstdint>

constexpr std::uint64_t kSignatureStart = 14695981039346656037ull;

inline void hashBytes(std::uint64_t& h, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
}

template <class T>
void hashValue(std::uint64_t& h, const T& v) {
  hashBytes(h, &v, sizeof(v));
}

inline void hashText(std::uint64_t& h, const QString& text) {
  hashBytes(h, text.constData(), std::size_t(text.size()) * sizeof(QChar));
}

// The count of the list, then of each element its class-name text and what hashElement(h, index,
// element, className) adds for it.
template <class F>
std::uint64_t listSignature(const TObjectList& list, F&& hashElement) {
  std::uint64_t h = kSignatureStart;
  hashValue(h, list.count());
  for (int i = 0; i < list.count(); ++i) {
    TGDraw* e = list.get(i);
    if (!e) continue;
    const QString cls = e->getClassName();
    hashText(h, cls);
    hashElement(h, i, *e, cls);
  }
  return h;
}
