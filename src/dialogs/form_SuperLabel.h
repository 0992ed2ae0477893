#pragma once
// TFormSuperLabel: the rich label editor. The label is shown as one line of rich text: each
// character in its piece's font, size, colour and styles, and each change of level marked by
// braces ("}" up, "{" down) in a marker look of their own. The markers are protected: they are
// neither overtyped nor deleted one by one, and reading the line back goes by them alone, so a
// brace that is a piece's own text stays text.
//
// OK hands the edited label back; OK without an edit hands back the label as it was given.

#include <QDialog>
#include <QTextCharFormat>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "objects/GLabel.h"

class QKeyEvent;
class QMimeData;

namespace Ui {
class TFormSuperLabel;
}

// The editor's line: a rich-text field that leaves typing, deleting and pasting to its form.
class TRichLine : public QTextEdit {
  Q_OBJECT

 public:
  explicit TRichLine(QWidget* parent = nullptr);

  // A key the form takes: true when it was handled. Enter is left to the dialog (OK).
  std::function<bool(QKeyEvent*)> keyHandler;
  // Text pasted, dropped or composed: the form inserts it.
  std::function<void(const QString&)> insertHandler;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
};

// One character of the editor's line.
struct TRichChar {
  QChar ch;
  bool marker = false;  // a level brace
  int level = 0;        // the level the character stands at (markers: the level before them)
};

struct TLevelCheck {
  int level = 0;          // where the selection begins
  bool oneLevel = false;  // the whole selection lies at that level
};

class TFormSuperLabel : public QDialog {
  Q_OBJECT

 public:
  // Marks a character of the line as a level brace.
  static constexpr int kMarkerProperty = QTextFormat::UserProperty + 1;

  explicit TFormSuperLabel(QWidget* parent = nullptr);
  ~TFormSuperLabel() override;

  // Keeps a copy for "Reset" and for OK without an edit, and shows it.
  void setLabel(const TGLabel* label);
  // After OK: the label handed back.
  const TGLabel& getLabel() const { return m_result; }
  bool isEdited() const { return m_edited; }

  // Shows the label's pieces in the line (caret at its end).
  void GLabel_to_RichEdit(const TGLabel& label);
  // Reads the line into the working label: one piece a character, at the level its markers
  // give, marked when it lies inside the selection.
  void RichEdit_to_GLabel();
  TLevelCheck checkLevel() const;
  void setSelectedAtEnd();

  // The line as characters with their levels.
  std::vector<TRichChar> lineChars() const;

  void accept() override;

 private:
  void trace(const QString& step);
  QTextCharFormat pieceFormat(const TGTPos& piece, const TGLabel& label) const;
  QTextCharFormat markerFormat(bool first, bool doubled) const;
  QTextCharFormat formatAt(int position) const;
  bool isMarkerAt(int position) const;
  // The look typed text takes at the caret: the neighbouring text's, never a marker's.
  QTextCharFormat typingFormat(int position) const;
  int markerCount(int from, int to, QChar brace) const;
  int textCount(int from, int to) const;

  bool handleKey(QKeyEvent* event);
  void deleteRange(int from, int to, bool singleCharacter);
  void insertTyped(const QString& typed);
  void selectionChanged();
  void showSelectionLook();
  void showStatus();

  // Applies a format to the characters of the selection that are no markers.
  void applyToSelection(const QTextCharFormat& format);
  void fontNameChosen(int index);
  void sizeEdited();
  void colorClicked();
  void styleClicked(int bit, bool on);
  void levelClicked(bool up);
  void addSymbolClicked();
  void resetClicked();
  void clearClicked();
  void debugClicked();
  void selectTextRange(int firstChar, int endChar);
  std::pair<int, int> selectedTextRange() const;

  std::unique_ptr<Ui::TFormSuperLabel> ui;
  TGLabel m_given;
  TGLabel m_working;
  TGLabel m_result;
  int m_markerSize = 10;
  bool m_loading = false;  // the program fills the line or the controls
  bool m_edited = false;
};
