#pragma once
// The window behind the edit-all dialogs and the object browser, for their tests: it records
// what it is asked (calls), keeps steps in the figure's history, adds and selects objects in the
// figure, and answers each object and frame dialog as the test says (cancelled unless told).

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "dialogs/FigureWindow.h"
#include "document/GFigure.h"
#include "frames/GFrame.h"
#include "frames/GRecipFrame.h"
#include "frames/GTernFrame.h"
#include "support/ScriptedObjectDialogs.h"

// The window with the list its fake records each call in.
class TRecordingFigureWindow : public TFigureWindow {
 public:
  QStringList calls;
};

class TFakeFigureWindow : public TScriptedObjectDialogs<TRecordingFigureWindow> {
 public:
  explicit TFakeFigureWindow(TGFigure& figure) : m_figure(figure) {}

  int layouts = 0;
  std::vector<TGDraw*> selections;
  const TGDraw* infoObject = nullptr;

  TFrameDialogRequest frameRequest;
  TGeneratedFrameDialogRequest generatedRequest;
  std::function<std::unique_ptr<TGFrame>(const TGFrame&)> frameAnswer;
  std::function<TTernFrameDialogAnswer(const TGTernFrame&)> ternAnswer;
  std::function<TRecipFrameDialogAnswer(const TGRecipFrame&)> recipAnswer;
  // Thrown by showObjectInfo when set (a dump that fails).
  std::function<void()> infoFailure;

  void layoutFigure() override {
    ++layouts;
    calls << QStringLiteral("layout");
  }
  void recordStep(std::unique_ptr<TUndoStep> step) override {
    if (step) {
      calls << QStringLiteral("step:") + step->name();
      m_figure.getHistory().record(std::move(step));
    }
  }
  void updateUndoState() override { calls << QStringLiteral("undoState"); }
  TGDraw* addItem(const TGDraw& object) override {
    calls << QStringLiteral("add:") + object.getClassName();
    m_figure.addItem(&object);
    return m_figure.getItem(m_figure.getItemCount());
  }
  void selectObject(TGDraw* object) override {
    m_figure.setSelected(object);
    selections.push_back(object);
  }
  void showObjectInfo(const TGDraw* object) override {
    calls << QStringLiteral("info:") + (object ? object->getClassName() : QStringLiteral("none"));
    infoObject = object;
    if (infoFailure) infoFailure();
  }

  std::unique_ptr<TGFrame> editFrame(QWidget*, const TGFrame& frame, const TFrameDialogRequest& request) override {
    calls << QStringLiteral("frame");
    frameRequest = request;
    return frameAnswer ? frameAnswer(frame) : nullptr;
  }
  TTernFrameDialogAnswer editTernFrame(QWidget*, const TGTernFrame& frame,
                                       const TGeneratedFrameDialogRequest& request) override {
    calls << QStringLiteral("ternFrame:") + request.caption;
    generatedRequest = request;
    return ternAnswer ? ternAnswer(frame) : TTernFrameDialogAnswer{};
  }
  TRecipFrameDialogAnswer editRecipFrame(QWidget*, const TGRecipFrame& frame,
                                         const TGeneratedFrameDialogRequest& request) override {
    calls << QStringLiteral("recipFrame:") + request.caption;
    generatedRequest = request;
    return recipAnswer ? recipAnswer(frame) : TRecipFrameDialogAnswer{};
  }

  // The names of the steps kept through recordStep, in order.
  QStringList steps() const {
    QStringList out;
    for (const QString& c : calls)
      if (c.startsWith(QLatin1String("step:"))) out << c.mid(5);
    return out;
  }

 private:
  TGFigure& m_figure;
};
