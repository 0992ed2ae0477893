#pragma once
// TFormText: the info window. An object writes its information dump into it (it is a TInfoSink),
// between beginUpdate() and endUpdate(); the window then shows the numbered lines, light grey on
// dark grey unless the user picks other colours, and prints them or saves them as rich or plain
// text. It is made for one use: showObjectInfo() makes one, shows it modally and frees it.

#include <QDialog>

#include <memory>
#include <vector>

#include "app/TextPane.h"
#include "platform/Sinks.h"

class QPlainTextEdit;
class TGDraw;

namespace Ui {
class TFormText;
}

class TFormText : public QDialog, public TInfoSink {
  Q_OBJECT

 public:
  explicit TFormText(QWidget* parent = nullptr);
  ~TFormText() override;

  // The caption, trimmed ("Debug" until set).
  void setCaption(const QString& text);
  QString getCaption() const;
  // Around a dump: the text box does not redraw in between. Calls nest.
  void beginUpdate();
  void endUpdate();

  void appendLine(TColor color, const QString& text) override;
  int lineCount() const override { return m_lineCount; }
  // The colour of plain lines: the font colour the user chose.
  TColor textColor() const override { return m_fontColor; }
  TColor backgroundColor() const { return m_backgroundColor; }

  QString text() const;
  std::vector<TTextLine> lines() const;

  // The colour picker on the background colour; on OK the panel and the box take it.
  void PanelColorBkClick();
  // The colour picker on the text colour; on OK the panel and the whole text take it, the caret
  // at the end with nothing selected.
  void PanelColorFontClick();
  // The print dialog, then one job titled with the caption.
  void SpeedButtonPrintClick();
  // The save dialog: rich text with the first filter, plain text otherwise.
  void SpeedButtonSaveClick();

  QPlainTextEdit* editor() const;

 private:
  void showColors();
  // The colour picker on the colour; on OK the colour takes the answer and is shown.
  bool pickColorInto(TColor& color);

  std::unique_ptr<Ui::TFormText> ui;
  TColor m_backgroundColor = 0x4B4B4B;  // RGB(75, 75, 75)
  TColor m_fontColor = 0xD2D2D2;        // RGB(210, 210, 210)
  int m_lineCount = 0;
  int m_updateDepth = 0;
};

// The information dump of one object in a new info window captioned "Object Info : " + its class
// name, shown modally and freed when closed. The main window's View > Info on object, its context
// menu and the object browser all come here.
void showObjectInfo(QWidget* parent, const TGDraw& object);
