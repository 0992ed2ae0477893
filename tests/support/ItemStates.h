#pragma once
// The items of a figure as Undo must give them back: each object itself (not a copy) in its slot,
// with its flags.
#include <ostream>
#include <vector>

#include "document/GFigure.h"

struct TItemState {
  const TGDraw* object = nullptr;
  bool visible = false, stored = false, deleted = false;
  bool operator==(const TItemState&) const = default;
};

inline void PrintTo(const TItemState& s, std::ostream* os) {
  *os << s.object << (s.visible ? " visible" : " hidden") << (s.stored ? " stored" : " unstored")
      << (s.deleted ? " deleted" : "");
}

inline std::vector<TItemState> itemStates(const TGFigure& figure) {
  std::vector<TItemState> out;
  for (const auto& e : figure.getItems())
    if (e) out.push_back({e.get(), e->isVisible(), e->isStored(), e->isDeleted()});
  return out;
}
