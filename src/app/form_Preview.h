#pragma once
// TFormPreview: the open dialog's preview of the file under its cursor. A FIG or PLO file is read
// into the window's own figure and drawn small; an EMF or WMF is converted into a picture by a
// child process and shown scaled to fit, its proportions kept; anything else shows "No Preview".
// It lives for the whole run; hiding frees what it shows.
//
// Nothing the preview does ever shows a box: the user is only moving through files. A file is
// read with its messages collected (readMessages()), and a figure that cannot be drawn draws what
// it can. A long reading shows its progress like every reading; a Cancel shows "No Preview".
// What the open dialog asks while a file is read (another file, hiding) waits for the reading,
// and only the last of it is done.
//
// Metafiles are read by C parsers that a malformed file can crash or hang, so the conversion
// runs in a child process (the program's own --convert IN OUT.png), off the interface thread and
// with a time limit; a newer selection cancels it. The main window names the program.

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>

#include "app/PaintBox.h"
#include "document/GFigure.h"

class QProcess;
class QTimer;

namespace Ui {
class TFormPreview;
}

// A picture scaled to fit the box and centred, its proportions kept, on white.
class TPictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit TPictureBox(QWidget* parent = nullptr);
  void setPicture(const QImage& picture);
  const QImage& picture() const { return m_picture; }
  // Where the picture is drawn in the box.
  QRect pictureRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage m_picture;
};

class TFormPreview : public QWidget {
  Q_OBJECT

 public:
  explicit TFormPreview(QWidget* parent = nullptr);
  ~TFormPreview() override;

  // A third of the screen wide, width / 11 * 8.5 high (a letter page on its side), 4 pixels from
  // the screen's right and top edges.
  void placeOnScreen(const QRect& screen);

  // "No Preview": the picture and the drawing surface hidden, a conversion under way cancelled.
  // The window itself stays as it was.
  void showNothing();
  // Reads a FIG or PLO file into the window's figure and draws it.
  void showFile(const QString& fileName);
  // Converts an EMF or WMF file and shows the picture when it comes (pictureFinished).
  void showPicture(const QString& fileName);
  // Draws the figure on the drawing surface: zoom 0.3, the frame 40 pixels inside it.
  void PaintBoxPreviewPaint();

  // The converter: program, then the arguments before "--convert IN OUT.png". Without one no
  // metafile is shown.
  void setConverter(const QString& program, const QStringList& arguments = {});
  // The conversion's time limit in milliseconds (at least 1).
  void setConversionTimeLimit(int milliseconds);
  bool isConverting() const { return m_process != nullptr; }

  TGFigure* getViewFigure() const { return viewFigure.get(); }
  // The messages of the last reading, never shown.
  const QStringList& readMessages() const { return m_messages; }
  const QImage* surfaceImage() const { return m_surface.image(); }
  TPictureBox* pictureBox() const;
  TPaintBox* paintBox() const;

 signals:
  // A conversion ended: with the picture shown, or with "No Preview".
  void pictureFinished(bool shown);

 protected:
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void cancelConversion();
  void conversionEnded(int serial, const QString& output, bool ok);
  // "Preview" or "No Preview" with the picture and the figure dropped and both parts hidden.
  void clearShown(const QString& caption);

  std::unique_ptr<Ui::TFormPreview> ui;
  std::unique_ptr<TGFigure> viewFigure;
  TBackImage m_surface;
  QStringList m_messages;
  bool m_figureShown = false;
  bool m_reading = false;
  // What was asked while a file was read, done when the reading has ended.
  std::function<void()> m_afterReading;
  // Keeps a request for after the reading; false when there is none under way.
  bool waitForReading(std::function<void()> request);

  QString m_program;
  QStringList m_arguments;
  int m_timeLimit = 10000;
  QProcess* m_process = nullptr;
  QTimer* m_timer = nullptr;
  int m_serial = 0;
  QTemporaryDir m_scratch;
};
