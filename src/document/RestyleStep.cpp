/*
 * Undo and redo for a change of look over all the labels, symbols or lines of a figure.
 * restyleRecorded picks the element type and its look struct by class name, and recordedAs then
 * reads the looks, runs the change and settles the step, in that order. Each look struct offers
 * the same small set of operations (of, writeTo, bytes, ==, hashLook), which lets one template
 * serve the three classes. After settle a single exchange does both undo and redo, and a signature
 * of the clipboard's looks decides whether the clipboard takes part.
 */
#include "document/RestyleStep.h"

#include <cstdint>
#include <vector>

#include "document/GFigure.h"
#include "document/ListSignature.h"
#include "objects/ClassNames.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"

namespace {

// --- The looks the edit-all operations change ---------------------------------------------------

struct TLabelLook {
  QString fontName;
  int size = 0;
  TColor color = 0;
  int styles = 0;
  int alignment = 0;

  // The braces fill the struct by position, so this list has to follow the order in which the
  // fields are declared.
  static TLabelLook of(const TGLabel& l) {
    return {l.getFontName(), l.getFontSize(), l.getColor(), l.getStyles(), l.getAlignment()};
  }
  void writeTo(TGLabel& l) const {
    l.setFontName(fontName);
    l.setFontSize(size);
    l.setColor(color);
    l.setStyles(styles);
    l.setAlignment(alignment);
  }
  // The text of the name lives outside the struct, so it is added at 2 bytes a character: a name
  // of 5 characters adds 10.
  std::size_t bytes() const { return sizeof(*this) + std::size_t(fontName.size()) * sizeof(QChar); }
  // Being defaulted, this takes in a new field by itself; hashLook, of and writeTo have to be
  // extended by hand.
  bool operator==(const TLabelLook&) const = default;
};

struct TSymbolLook {
  int size = 0;
  TColor color = 0;

  static TSymbolLook of(const TGSymbol& s) { return {s.getSize(), s.getColor()}; }
  void writeTo(TGSymbol& s) const {
    s.setSize(size);
    s.setColor(color);
  }
  std::size_t bytes() const { return sizeof(*this); }
  bool operator==(const TSymbolLook&) const = default;
};

struct TLineLook {
  double width = 0;
  int penWidth = 0;
  TColor color = 0;
  int style = 0;
  bool locked = false;
  bool symbolVisible = false;

  static TLineLook of(const TGLine& l) {
    return {l.getWidth(), l.getPenWidth(), l.getColor(), l.getPenStyle(), l.isLocked(), l.isSymbolVisible()};
  }
  void writeTo(TGLine& l) const {
    l.setWidth(width);
    // The pen width as it was, whatever the width gives at zoom 1.
    l.setPenWidth(penWidth);
    // The vertices take the colour with the line, as they always have the line's.
    l.setColor(color);
    l.setPenStyle(style);
    l.setLocked(locked);
    l.setSymbolVisible(symbolVisible);
  }
  std::size_t bytes() const { return sizeof(*this); }
  bool operator==(const TLineLook&) const = default;
};

// --- A signature of the looks a list holds ------------------------------------------------------

void hashLook(std::uint64_t& h, const TLabelLook& look) {
  // A field left out here could differ on the clipboard without changing the signature, and
  // exchange would then overwrite it.
  hashText(h, look.fontName);
  for (int v : {look.size, int(look.color), look.styles, look.alignment}) hashValue(h, v);
}
void hashLook(std::uint64_t& h, const TSymbolLook& look) {
  hashValue(h, look.size);
  hashValue(h, look.color);
}
void hashLook(std::uint64_t& h, const TLineLook& look) {
  hashValue(h, look.width);
  for (int v : {look.penWidth, int(look.color), look.style, int(look.locked), int(look.symbolVisible)})
    hashValue(h, v);
}

// --- The step, one class of looks --------------------------------------------------------------

template <class T, class Look>
class TRestyleStepOf final : public TUndoStep {
 public:
  TRestyleStepOf(QString name, QString className, const TGFigure& figure)
      : m_name(std::move(name)), m_class(std::move(className)) {
    // Takes every object of the class, since it is not yet known which ones the change will touch.
    // This has to run before the change.
    m_items = looksOf(figure.getItems());
    m_clipboard = looksOf(figure.getClipboard());
  }

  // After the change: keeps the looks of the objects it changed, with their looks before.
  bool settle(const TGFigure& figure) {
    // The entries still hold the looks from before, so comparing them with the figure now tells
    // which objects changed.
    keepChanged(m_items, figure.getItems());
    keepChanged(m_clipboard, figure.getClipboard());
    // Covers every object of the class on the clipboard, including those whose entries were just
    // dropped.
    m_clipboardSignature = signature(figure.getClipboard());
    return !m_items.empty() || !m_clipboard.empty();
  }

  QString name() const override { return m_name; }
  void undo(TGFigure& figure) override { exchange(figure); }
  void redo(TGFigure& figure) override { exchange(figure); }
  std::size_t bytes() const override {
    std::size_t total = sizeof(*this) + std::size_t(m_name.size() + m_class.size()) * sizeof(QChar);
    // bytes() of a look counts the look struct itself, so its size is taken off the entry first to
    // avoid counting it twice.
    for (const auto* side : {&m_items, &m_clipboard})
      for (const TEntry& e : *side) total += sizeof(TEntry) - sizeof(Look) + e.other.bytes();
    return total;
  }

 private:
  struct TEntry {
    // The slot in the list; for an item, exchange updates it when the object has moved.
    int index;
    // Serves to recognise the object; its contents are always reached through the list.
    const TGDraw* object;
    Look other;  // the look not shown
  };

  T* element(const TObjectList& list, int index) const {
    TGDraw* e = list.get(index);
    // The cast rests on the class name alone, so m_class must be the name that belongs to T.
    return e && e->getClassName() == m_class ? static_cast<T*>(e) : nullptr;
  }

  std::vector<TEntry> looksOf(const TObjectList& list) const {
    std::vector<TEntry> looks;
    for (int i = 0; i < list.count(); ++i)
      if (const T* e = element(list, i)) looks.push_back({i, e, Look::of(*e)});
    return looks;
  }

  static void keepChanged(std::vector<TEntry>& entries, const TObjectList& list) {
    std::erase_if(entries, [&list](const TEntry& e) {
      // A slot that now holds another object, or none, drops its entry. The entry's pointer is
      // never null, so the test on the left also keeps a null from being read on the right. With
      // sizes 10, 12 and 12 all set to 12, only the first entry stays.
      const TGDraw* now = list.get(e.index);
      return now != e.object || Look::of(static_cast<const T&>(*now)) == e.other;
    });
    // bytes() counts entries and not spare capacity, so the room of the dropped ones is given
    // back.
    entries.shrink_to_fit();
  }

  std::uint64_t signature(const TObjectList& list) const {
    return listSignature(list, [this](std::uint64_t& h, int, const TGDraw& e, const QString& cls) {
      if (cls == m_class) hashLook(h, Look::of(static_cast<const T&>(e)));
    });
  }

  static void swapLook(T& object, Look& other) {
    // Has to be read before writeTo, or the look now shown would be lost for the next exchange.
    Look now = Look::of(object);
    other.writeTo(object);
    other = std::move(now);
  }

  void exchange(TGFigure& figure) {
    const TObjectList& items = figure.getItems();
    for (TEntry& e : m_items) {
      int index = e.index;
      // The remembered slot is tried first; the search through the list is needed only when the
      // object has moved. An object no longer in the list is skipped and its entry stays as it
      // was.
      if (items.get(index) != e.object) index = items.indexOf(e.object);
      if (index < 0) continue;
      e.index = index;
      swapLook(static_cast<T&>(*items.get(index)), e.other);
    }
    // Only the clipboard the step left behind takes the other looks.
    const TObjectList& clipboard = figure.getClipboard();
    if (signature(clipboard) != m_clipboardSignature) return;
    // Identity is not compared here, as it is for the items: the matching signature stands in for
    // it.
    for (TEntry& e : m_clipboard)
      if (T* object = element(clipboard, e.index)) swapLook(*object, e.other);
    // The clipboard now shows the other looks. Without a new signature the next exchange would
    // take it for a replaced one and pass it by.
    m_clipboardSignature = signature(clipboard);
  }

  QString m_name;
  QString m_class;
  std::vector<TEntry> m_items;
  std::vector<TEntry> m_clipboard;
  std::uint64_t m_clipboardSignature = 0;
};

template <class T, class Look>
std::unique_ptr<TUndoStep> recordedAs(TGFigure& figure, const QString& stepName, const QString& className,
                                      const std::function<void()>& change) {
  // The step reads the looks in its constructor, so it must exist before change runs.
  auto step = std::make_unique<TRestyleStepOf<T, Look>>(stepName, className, figure);
  change();
  if (!step->settle(figure)) return nullptr;
  return step;
}

}  // namespace

std::unique_ptr<TUndoStep> restyleRecorded(TGFigure& figure, const QString& stepName, const QString& className,
                                           const std::function<void()>& change) {
  // Each branch ties a class name to its element type and look; the casts inside the step depend
  // on this pairing.
  if (className == kTGLabel) return recordedAs<TGLabel, TLabelLook>(figure, stepName, className, change);
  if (className == kTGSymbol)
    return recordedAs<TGSymbol, TSymbolLook>(figure, stepName, className, change);
  if (className == kTGLine) return recordedAs<TGLine, TLineLook>(figure, stepName, className, change);
  if (change) change();
  return nullptr;
}
