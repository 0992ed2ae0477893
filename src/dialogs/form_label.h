#pragma once
// TFormLabel: the label dialog, for adding a label and editing one. It works on its own copy of
// the label (the working label) and hands it back only after OK, once every value passed its
// check. From it the user reaches the character picker ("Symbol"), the colour palette, the font
// dialog ("edit"), the label font template in the settings file, and for a rich label the rich
// label editor, which a click in its text field opens.
//
// A field that still shows the label's own value gives that value back exactly, however the
// field rounds it for display; a rich label keeps its pieces unless the user changes them.

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

#include "objects/GFont.h"
#include "objects/GLabel.h"

class QShowEvent;
class TCoordinateGroup;

namespace Ui {
class TFormLabel;
}

class TFormLabel : public QDialog {
  Q_OBJECT

 public:
  explicit TFormLabel(QWidget* parent = nullptr);
  ~TFormLabel() override;

  // In the order a caller uses them.
  void setCaption(const QString& text);
  // The settings file and its section for "Save as Template" and "Read Template"; without a
  // file both are disabled.
  void setTemplateFile(const QString& fileName, const QString& section);
  void showTernaryOption(bool visible);
  void clearTextChoices();
  // Copies the label into the working label and fills the controls from it.
  void setLabel(const TGLabel* label);
  // Inserts the text at the top of the angle list and selects it.
  void addAngleChoice(const QString& text);
  // Appends a text to the text list; the first one is selected (a rich label keeps its own).
  void addTextChoice(const QString& text);

  // The working label with the controls read into it, or nullptr when a value is not valid.
  // Shows no message: accept() does that.
  const TGLabel* getLabel();
  const QString& getSymbolFont() const { return m_symbolFont; }

  // The checks of OK: the first bad value shows its message and takes the focus, and the dialog
  // stays open.
  void accept() override;

  // The number formats of the fields.
  static const QString kCoordinateFormat;  // "0.########;;0"
  static const QString kAngleFormat;       // "0.###;;0"
  // The key prefix of the label font template.
  static QString templateKeyPrefix();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What the controls showed when they were filled from the label.
  struct TShown {
    QString text;
    double angle = 0;
    QString angleText;
    QString fontName;
    int size = 8;
    QString sizeText;
    TColor color = clBlack;
    int styles = 0;
  };

  void labelToControls();
  void controlsToLabel();
  void showText();
  void showColor();
  void showStyles(int styles);
  void showAlignment(int alignment);
  void selectFontName(const QString& name);
  void showTextFont();
  int stylesShown() const;
  int alignmentShown() const;

  std::optional<double> angleValue() const;
  bool sizeTyped() const;
  // The size to use: the label's own while the field shows it, the typed integer, else 10.
  int sizeValue() const;
  bool sizeOutOfRange() const;
  // The size check of OK and of the template buttons: a size out of range is refused with its
  // message and takes the focus (false); a typed size that is no integer is warned about and
  // becomes 10.
  bool checkSize();
  // The font of the font controls for the template, or none after an error (with its message).
  std::optional<TGFont> templateFont();
  void focusField(QWidget* field);

  void sizeEdited();
  void symbolClicked();
  void colorClicked();
  void editFontClicked();
  void saveTemplateClicked();
  void readTemplateClicked();
  void openRichEditor();

  std::unique_ptr<Ui::TFormLabel> ui;
  TCoordinateGroup* m_group = nullptr;  // a child of the form
  std::unique_ptr<TGLabel> m_working;
  TShown m_loaded;
  QString m_symbolFont = QStringLiteral("Symbol");
  QString m_templateFile;
  QString m_templateSection;
  TColor m_color = clBlack;
  // The alignment given back while the list shows none of its three (3 from a file, say).
  int m_otherAlignment = 1;
  bool m_loading = false;
};
