#pragma once
// TSymbols: a set of 33 prototype symbols, one per kind, each with its own colour and size, and
// one of them chosen as the set's default. The symbol templates of a theme are such sets.

#include <array>
#include <memory>

#include "objects/GSymbol.h"

class TSymbols : public TGDraw {
 public:
  // Prototype i has kind i, size 10 and colour black; the default is prototype 1.
  TSymbols();
  ~TSymbols() override;

  // Prototype i takes the source's prototype i; the default becomes the own prototype of the
  // source default's kind.
  void assign(const TSymbols* source);

  // Prototype of kind 1..33, nullptr for any other number.
  TGSymbol* getPrototype(int kind) const;
  TGSymbol* getDefaultSymbol() const { return defaultSymbol; }
  // Makes the prototype of that kind the default; other numbers are ignored.
  void setDefaultSymbol(int kind);

  // Every prototype has the colour and size of symbol (false without one).
  bool allSameColorSize(const TGSymbol* symbol) const;
  // Every prototype takes the colour and size of symbol.
  void setColorSize(const TGSymbol* symbol);

 private:
  TGSymbol* defaultSymbol = nullptr;
  std::array<std::unique_ptr<TGSymbol>, kSymbolKindCount> prototypes;  // [i - 1] has kind i
};
