/*
 * Shows either a figure, read and drawn in this process, or a picture that a child process
 * converts to PNG. Each request first passes waitForReading(), which puts it off while a file is
 * being read, and then clearShown(), which drops what was shown and cancels a conversion. A figure
 * is read and drawn before showFile() returns; a picture arrives later through conversionEnded(),
 * with pictureFinished() telling the outcome. m_reading guards the figure, while m_process and
 * m_serial tell a current conversion from an outdated one.
 */
#include "app/form_Preview.h"

#include <QFile>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/PaintBox.h"
#include "platform/ExceptionText.h"
#include "platform/MessageCollector.h"
#include "platform/MetafileImport.h"
#include "platform/Numbers.h"
#include "platform/Progress.h"
#include "platform/QPainterCanvas.h"
#include "ui_form_Preview.h"

// =============================================================================================
// TPictureBox

TPictureBox::TPictureBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void TPictureBox::setPicture(const QImage& picture) {
  m_picture = picture;
  update();
}

// A 400 x 200 picture in a 300 x 300 box is drawn 300 x 150 at (0, 75). Without a picture, or in a
// box without area, the rectangle is empty.
QRect TPictureBox::pictureRect() const {
  if (m_picture.isNull() || width() <= 0 || height() <= 0) return {};
  const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
  return {QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted};
}

void TPictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The widget is marked as painting itself opaquely, so Qt does not clear it first; the margins
  // around the picture need this fill.
  painter.fillRect(rect(), Qt::white);
  if (m_picture.isNull()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(pictureRect(), m_picture);
}

// =============================================================================================
// TFormPreview

TFormPreview::TFormPreview(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TFormPreview>()),
      viewFigure(std::make_unique<TGFigure>()) {
  ui->setupUi(this);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  ui->PaintBoxPreview->setPalette(white);
  ui->ImagePreview->hide();
  ui->PaintBoxPreview->hide();
  // Lets eventFilter() redraw the figure when the paint box changes its size.
  ui->PaintBoxPreview->installEventFilter(this);
  m_timer = new QTimer(this);
  m_timer->setSingleShot(true);
}

TFormPreview::~TFormPreview() {
  cancelConversion();
  // The figure was given the canvas of m_surface as its target. Members are destroyed in reverse
  // order, so m_surface would go first; the figure is dropped here while its target still exists.
  viewFigure.reset();
}

// QRect::right() is the last column inside, hence the + 1. A 1920 x 1080 screen at the origin
// gives a window 640 wide and 495 high at (1276, 4).
void TFormPreview::placeOnScreen(const QRect& screen) {
  const int w = screen.width() / 3;
  const int h = roundHalfEven(w / 11.0 * 8.5);
  setGeometry(screen.right() + 1 - 4 - w, screen.top() + 4, w, h);
}

TPictureBox* TFormPreview::pictureBox() const { return ui->ImagePreview; }
TPaintBox* TFormPreview::paintBox() const { return ui->PaintBoxPreview; }

// ---------------------------------------------------------------------------------------------
// Figures

void TFormPreview::clearShown(const QString& caption) {
  // Done first, so that a late result cannot put its picture over the new state.
  cancelConversion();
  setWindowTitle(caption);
  ui->ImagePreview->hide();
  ui->ImagePreview->setPicture({});
  ui->PaintBoxPreview->hide();
  viewFigure->reset();
  m_figureShown = false;
}

// A true result means the request is stored and the caller must return at once, as going on would
// reset the figure in the middle of its reading. A later request replaces the stored one: if B and
// then C are asked for while A is read, only C is done.
bool TFormPreview::waitForReading(std::function<void()> request) {
  if (!m_reading) return false;
  m_afterReading = std::move(request);
  return true;
}

void TFormPreview::showNothing() {
  if (waitForReading([this] { showNothing(); })) return;
  clearShown(QStringLiteral("No Preview"));
}

void TFormPreview::showFile(const QString& fileName) {
  if (waitForReading([this, fileName] { showFile(fileName); })) return;
  clearShown(QStringLiteral("Preview"));
  ui->PaintBoxPreview->show();
  TMessageCollector collected(TMsgAnswer::Yes);
  m_reading = true;
  {
    TMessageCollectorScope scope(collected);
    try {
      viewFigure->readFromFile(false, fileName);
    } catch (const std::exception& e) {
      collected.show(TMsgKind::Error, exceptionText(e), TMsgButtons::OK);
    }
  }
  // Must be cleared before showNothing() below, which would otherwise just store itself as a
  // request. Standard exceptions are caught above, so they do not leave the flag set.
  m_reading = false;
  m_messages = collected.texts();
  // A cancelled reading shows nothing of what it read.
  if (isCancelledText(viewFigure->getReadError())) {
    showNothing();
  } else {
    m_figureShown = true;
    PaintBoxPreviewPaint();
  }
  if (m_afterReading) {
    // Moved out and cleared before the call, because the request may be another showFile() that
    // stores a new one during its own reading.
    const std::function<void()> next = std::move(m_afterReading);
    m_afterReading = nullptr;
    next();
  }
}

void TFormPreview::PaintBoxPreviewPaint() {
  m_surface.fitTo(*ui->PaintBoxPreview, true);
  // Without a canvas there is nothing to draw on.
  if (!m_surface.canvas()) return;
  TCanvas& canvas = *m_surface.canvas();
  viewFigure->setTarget(&canvas);
  canvas.setPen({clWhite, psSolid, 1, pmCopy});
  canvas.setBrush({clWhite, bsSolid});
  const int w = m_surface.image()->width(), h = m_surface.image()->height();
  canvas.rectangle(0, 0, w, h);
  if (m_figureShown) {
    // Drawing errors of a file the user only looks at are kept with its reading messages.
    TMessageCollector collected(TMsgAnswer::No);
    TMessageCollectorScope scope(collected);
    try {
      viewFigure->setZoom(0.3);
      // A surface of 600 x 460 gives 40, 560, 420 and 40.
      viewFigure->setFrameRect(40, w - 40, h - 40, 40);
      viewFigure->drawIt(2, false, {0, 0, w, h});
    } catch (const std::exception& e) {
      collected.show(TMsgKind::Error, exceptionText(e), TMsgButtons::OK);
    }
    // Each resize draws again and can raise the same errors, so a text already in the list is not
    // added twice.
    for (const QString& text : collected.texts())
      if (!m_messages.contains(text)) m_messages.append(text);
  }
  ui->PaintBoxPreview->update();
}

// ---------------------------------------------------------------------------------------------
// Pictures

void TFormPreview::setConverter(const QString& program, const QStringList& arguments) {
  m_program = program;
  m_arguments = arguments;
}

void TFormPreview::setConversionTimeLimit(int milliseconds) { m_timeLimit = std::max(1, milliseconds); }

void TFormPreview::showPicture(const QString& fileName) {
  if (waitForReading([this, fileName] { showPicture(fileName); })) return;
  clearShown(QStringLiteral("Preview"));
  // Without a converter, a scratch folder or a metafile, the signal is sent before this method
  // returns.
  if (m_program.isEmpty() || !m_scratch.isValid() || metafileKindOf(fileName) == TMetafileKind::None) {
    showNothing();
    emit pictureFinished(false);
    return;
  }
  // The number goes into the output name and into the handlers below, so that each conversion has
  // its own file and its own identity.
  const int serial = ++m_serial;
  const QString output = m_scratch.filePath(QStringLiteral("preview-%1.png").arg(serial));
  m_process = new QProcess(this);
  m_process->setProgram(m_program);
  m_process->setArguments(m_arguments + QStringList{QStringLiteral("--convert"), fileName, output});
  m_process->setStandardOutputFile(QProcess::nullDevice());
  m_process->setStandardErrorFile(QProcess::nullDevice());
  connect(m_process, &QProcess::finished, this, [this, serial, output](int code, QProcess::ExitStatus status) {
    conversionEnded(serial, output, status == QProcess::NormalExit && code == 0);
  });
  connect(m_process, &QProcess::errorOccurred, this, [this, serial, output](QProcess::ProcessError error) {
    // A process that fails to start never emits finished(). Other errors are left to finished() or
    // to the time limit.
    if (error == QProcess::FailedToStart) conversionEnded(serial, output, false);
  });
  // The timer is reused; without this the handlers of earlier conversions would run as well.
  m_timer->disconnect();
  connect(m_timer, &QTimer::timeout, this, [this, serial, output] { conversionEnded(serial, output, false); });
  // Started before the process: if starting fails at once, conversionEnded() stops the timer
  // again, and nothing is left running.
  m_timer->start(m_timeLimit);
  m_process->start();
}

void TFormPreview::cancelConversion() {
  m_timer->stop();
  if (!m_process) return;
  QProcess* process = m_process;
  // Forgotten and disconnected before the kill, so that the end of the process is not taken for a
  // result. The wait after the kill can block for up to 5 seconds.
  m_process = nullptr;
  process->disconnect(this);
  if (process->state() != QProcess::NotRunning) {
    process->kill();
    process->waitForFinished(5000);
  }
  // Possibly inside one of its own signals.
  process->deleteLater();
}

// Reached by the process ending, failing to start or running out of time, whichever is first.
// cancelConversion() then clears m_process, so a second call for the same conversion does nothing.
void TFormPreview::conversionEnded(int serial, const QString& output, bool ok) {
  // A newer selection has taken over.
  if (serial != m_serial || !m_process) return;
  cancelConversion();
  QImage picture;
  if (ok) {
    QImageReader reader(output, "png");
    // Read in full before the file is removed. A file that cannot be read gives a null image and
    // ends as "No Preview", even after exit code 0.
    picture = reader.read();
  }
  QFile::remove(output);
  if (picture.isNull()) {
    showNothing();
    emit pictureFinished(false);
    return;
  }
  setWindowTitle(QStringLiteral("Preview"));
  ui->ImagePreview->setPicture(picture);
  ui->ImagePreview->show();
  emit pictureFinished(true);
}

// ---------------------------------------------------------------------------------------------
// Window

void TFormPreview::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // The figure being read is dropped once the reading has ended.
  if (waitForReading([this] { viewFigure->reset(); m_figureShown = false; })) return;
  cancelConversion();
  viewFigure->reset();
  m_figureShown = false;
  ui->ImagePreview->setPicture({});
}

bool TFormPreview::eventFilter(QObject* watched, QEvent* event) {
  // Without a figure a resize needs no redraw here. The event is passed on in either case.
  if (watched == ui->PaintBoxPreview && event->type() == QEvent::Resize && m_figureShown) PaintBoxPreviewPaint();
  return QWidget::eventFilter(watched, event);
}
