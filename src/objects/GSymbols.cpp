#include "objects/GSymbols.h"

TSymbols::TSymbols() {
  for (int i = 1; i <= kSymbolKindCount; ++i) {
    auto s = std::make_unique<TGSymbol>();
    s->setKind(i);
    s->setSize(10);
    s->setColor(clBlack);
    prototypes[static_cast<std::size_t>(i - 1)] = std::move(s);
  }
  defaultSymbol = prototypes[0].get();
}

TSymbols::~TSymbols() = default;

void TSymbols::assign(const TSymbols* source) {
  if (!source || source == this) return;
  for (int i = 1; i <= kSymbolKindCount; ++i) getPrototype(i)->assign(source->getPrototype(i));
  if (source->defaultSymbol) setDefaultSymbol(source->defaultSymbol->getKind());
}

TGSymbol* TSymbols::getPrototype(int kind) const {
  if (!TGSymbol::isValidKind(kind)) return nullptr;
  return prototypes[static_cast<std::size_t>(kind - 1)].get();
}

void TSymbols::setDefaultSymbol(int kind) {
  // The prototype whose kind it is: prototypes assigned from another set keep their place, and
  // normally their kind, but the search does not rely on it.
  for (const auto& p : prototypes)
    if (p->getKind() == kind) {
      defaultSymbol = p.get();
      return;
    }
}

bool TSymbols::allSameColorSize(const TGSymbol* symbol) const {
  for (const auto& p : prototypes)
    if (!p->sameColorSize(symbol)) return false;
  return true;
}

void TSymbols::setColorSize(const TGSymbol* symbol) {
  if (!symbol) return;
  for (const auto& p : prototypes) {
    p->setColor(symbol->getColor());
    p->setSize(symbol->getSize());
  }
}
