#pragma once
// The figure's undo history: the changes the user can take back and bring again.
//
// A step holds only what its command changed: the objects it edited with a copy of the state
// that is not shown (the old one while done, the new one while undone), the objects it marked
// deleted with the flags they had, and the objects it put into the item list (in the list while
// done, moved into the step while undone: never copied). Undo and redo act on the figure's own
// objects in their own slots, so the drawing order and the file order never change, and a step
// never holds an object the list still owns.
//
// The history keeps at most `depth` steps on the undo side (kUndoDepth unless set) and no more
// than its byte budget over all its steps (kUndoByteBudget unless set): the oldest go first, the
// newest always stays. Recording a step empties the redo side. Every command that changes the
// figure records a step or clears the history, so that a step never meets a figure it did not
// leave; the model's own appending (the readers' addItem) records nothing, and steps find their
// objects by identity, never by slot alone.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_set>
#include <vector>

class TGDraw;
class TGFigure;
class TGLine;

// How many steps Undo can take back, and how much memory they may hold together.
constexpr int kUndoDepth = 100;
constexpr std::size_t kUndoByteBudget = std::size_t(256) << 20;

class TUndoStep {
 public:
  virtual ~TUndoStep() = default;
  // The command's name, as Edit > Undo offers it: "Edit Symbol", "Delete", "Paste" ...
  virtual QString name() const = 0;
  // Each is called only in turn, undo first, on the figure the step was recorded on.
  virtual void undo(TGFigure& figure) = 0;
  virtual void redo(TGFigure& figure) = 0;
  // The memory the step holds of its own (copies and objects moved into it), in bytes, roughly.
  virtual std::size_t bytes() const = 0;
};

class TUndoHistory {
 public:
  // Keeps the step; the redo side is emptied and the oldest steps go beyond the depth and the
  // byte budget (the newest step always stays). A null step is ignored.
  void record(std::unique_ptr<TUndoStep> step);
  // Takes back the newest step, or brings back the last one undone; false when there is none.
  bool undo(TGFigure& figure);
  bool redo(TGFigure& figure);
  bool canUndo() const { return !m_undo.empty(); }
  bool canRedo() const { return !m_redo.empty(); }
  // The name of the step Undo or Redo would act on; empty when there is none.
  QString undoName() const;
  QString redoName() const;
  int undoCount() const { return int(m_undo.size()); }
  int redoCount() const { return int(m_redo.size()); }
  void clear();
  // At least 1; fewer steps than before drops the oldest.
  void setDepth(int n);
  int getDepth() const { return m_depth; }
  // The most the steps may hold together (TUndoStep::bytes).
  void setByteBudget(std::size_t bytes);
  std::size_t getByteBudget() const { return m_budget; }
  // What the steps of both sides hold, as each told when it last moved.
  std::size_t bytes() const { return m_bytes; }
  // How many steps were recorded, undone and redone in all: every one changed the figure.
  // Clearing keeps the count, so that a figure knows it was changed after its history went.
  std::uint64_t changeCount() const { return m_changes; }

 private:
  // A step with what it held when it last moved: a step's size changes only when it is undone
  // or redone, so the history need not ask every step again at every move.
  struct TKept {
    std::unique_ptr<TUndoStep> step;
    std::size_t bytes;
  };
  using TSide = std::deque<TKept>;
  // Moves the newest step of one side to the other, acting on the figure as it goes.
  bool shift(TSide& from, TSide& to, void (TUndoStep::*act)(TGFigure&), TGFigure& figure);
  void dropOldest();
  void trim();

  TSide m_undo;  // oldest first
  TSide m_redo;  // the next to redo last
  int m_depth = kUndoDepth;
  std::size_t m_budget = kUndoByteBudget;
  std::size_t m_bytes = 0;
  std::uint64_t m_changes = 0;
};

// The step of the commands that change items: edits (one object, the like symbols a "change all"
// restyled, the lines a line dialog added), deletions ("Delete", "Cut") and pastes ("Paste").
class TItemsStep : public TUndoStep {
 public:
  explicit TItemsStep(QString name) : m_name(std::move(name)) {}

  // An item whose settings the command changed, with a copy of its settings before. A line
  // whose stored vertices the command left as they were keeps only the copy's look.
  void addChanged(TGDraw* object, std::unique_ptr<TGDraw> before);
  // A line whose look alone the command changed, with its look before (a line without vertices).
  void addLook(TGDraw* line, std::unique_ptr<TGLine> look);
  // An item the command marked deleted, with its flags before.
  void addDeleted(TGDraw* object, bool visible, bool stored);
  // An item the command put into the list; it must be there now, at index (0-based).
  void addAdded(TGDraw* object, int index);
  bool isEmpty() const { return m_changed.empty() && m_deleted.empty() && m_added.empty(); }
  int addedCount() const { return int(m_added.size()); }

  QString name() const override { return m_name; }
  void undo(TGFigure& figure) override;
  void redo(TGFigure& figure) override;
  std::size_t bytes() const override;

 private:
  struct TChanged {
    TGDraw* object;
    std::unique_ptr<TGDraw> other;  // the settings not shown
    // A line whose vertices the edit kept: `other` is its look without vertices, and undo and
    // redo exchange the look alone.
    bool lookOnly = false;
  };
  struct TDeleted {
    TGDraw* object;
    bool visible, stored;
  };
  struct TAdded {
    TGDraw* object;
    std::unique_ptr<TGDraw> held;  // while undone
    int index;                     // its slot; checked, and looked for when it is not there
  };
  void swapSettings(TGFigure& figure);

  QString m_name;
  std::vector<TChanged> m_changed;
  std::vector<TDeleted> m_deleted;
  std::vector<TAdded> m_added;
};

// What the file and the drawing take of a line's stored vertex.
struct TVertexValues {
  double X, Y, XA, XB, XC;
  bool components, ternary;
  bool operator==(const TVertexValues&) const = default;
};

// The stored vertices of a line, in order, column by column: X and Y, the two flags, and the
// components only once a vertex has any (17 bytes a vertex of a Cartesian line). A pending line
// edit keeps them to compare after the dialog; the step keeps them only when they differ.
class TStoredVertices {
 public:
  void reserve(std::size_t n);
  void push(const TVertexValues& v);
  std::size_t size() const { return m_flags.size(); }
  TVertexValues operator[](std::size_t i) const;

 private:
  std::vector<double> m_xy;
  std::vector<std::uint8_t> m_flags;
  std::vector<double> m_abc;  // three a vertex once one has components, none before
  bool m_components = false;
};

// What a command saves before it runs its dialog: copies of the items it may change and the
// number of items then. Only afterwards is it known whether anything changed (the FIG records
// of each item compared with those of its copy), so a Cancel, or an OK that changed nothing,
// records nothing and the step before stays undoable.
class TPendingStep {
 public:
  explicit TPendingStep(int itemCount) : m_itemsBefore(itemCount) {}
  bool isSaved(const TGDraw* object) const;
  // Keeps the copy of an item as it is before the change; an item saved already keeps its first.
  void save(TGDraw* object, std::unique_ptr<TGDraw> copy);
  // A line is kept as its look and the values of its stored vertices: most edits change the
  // look alone, and the step then holds the look only.
  void saveLine(TGLine* line);
  // The step of what changed since: items that now differ, items now deleted, items appended to
  // the list. None when nothing changed.
  std::unique_ptr<TItemsStep> finish(const QString& name, TGFigure& figure);

 private:
  struct TSaved {
    TGDraw* object;
    std::unique_ptr<TGDraw> copy;  // of a line: its look, without vertices
    bool deleted;                  // a copy is never marked deleted: the object's mark at the save
    bool line = false;
    TStoredVertices vertices;      // of a line
  };
  std::vector<TSaved> m_saved;
  std::unordered_set<const TGDraw*> m_index;
  int m_itemsBefore;
};

// The memory an object of the figure takes, roughly: its class and what it holds (vertices,
// texts, error bars). A bitmap's picture is shared and not counted.
std::size_t drawableBytes(const TGDraw& object);

// Whether two lines have the same stored vertices, in order: the same positions, components and
// flags (the crossing points a cropping adds at every paint are not stored and do not count).
bool sameStoredVertices(const TGLine& a, const TGLine& b);
TStoredVertices storedVerticesOf(const TGLine& line);
bool sameStoredVertices(const TGLine& line, const TStoredVertices& vertices);
// The line takes every setting of the other but its vertices: name, index, pen, width, colours,
// symbol, flags. Its vertices stay, and so do its canvas and owner.
void assignLineLook(TGLine& line, const TGLine& look);
