#pragma once
// Scripted pickers for the dialog tests, used like the scripted message boxes: each entry keeps a
// queue of answers and records every request it was asked. A picker asked with nothing queued
// fails the test and answers "cancelled".
//
//   TPickerScope pickers;                       // installs a script for this scope
//   pickers->color.answer(0x0000FF);            // the next colour picker answers red
//   pickers->openFile.cancel();                 // the next open-file picker is cancelled
//   pickers->font.answerWith([](const TFontRequest& r) { TGFont f = r.font; f.setSize(20); return f; });
//   ... code under test ...
//   EXPECT_EQ(pickers->color.lastAsked().color, clBlack);

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/Pickers.h"

template <class Request, class Answer>
class TScriptedPicker {
 public:
  using TReply = std::function<std::optional<Answer>(const Request&)>;

  explicit TScriptedPicker(std::string name) : m_name(std::move(name)) {}

  void answer(Answer a) {
    m_queue.push_back([a = std::move(a)](const Request&) -> std::optional<Answer> { return a; });
  }
  void cancel() {
    m_queue.push_back([](const Request&) -> std::optional<Answer> { return std::nullopt; });
  }
  // The answer is made when the picker is asked, from its request.
  void answerWith(TReply reply) { m_queue.push_back(std::move(reply)); }

  int pending() const { return static_cast<int>(m_queue.size()); }
  const std::vector<Request>& asked() const { return m_asked; }
  int askedCount() const { return static_cast<int>(m_asked.size()); }
  // The last request; fails the current test when the picker was never asked.
  const Request& lastAsked() const {
    static const Request kNone{};
    if (m_asked.empty()) {
      ADD_FAILURE() << m_name << " was never asked";
      return kNone;
    }
    return m_asked.back();
  }
  void clear() {
    m_queue.clear();
    m_asked.clear();
  }

  std::optional<Answer> take(const Request& request) {
    m_asked.push_back(request);
    if (m_queue.empty()) {
      ADD_FAILURE() << m_name << " was asked, but no answer was scripted";
      return std::nullopt;
    }
    TReply reply = std::move(m_queue.front());
    m_queue.pop_front();
    return reply(request);
  }

 private:
  std::string m_name;
  std::deque<TReply> m_queue;
  std::vector<Request> m_asked;
};

class TScriptedPickers : public TPickers {
 public:
  TScriptedPicker<TColorRequest, TColor> color{"the colour picker"};
  TScriptedPicker<TFontRequest, TGFont> font{"the font picker"};
  TScriptedPicker<TOpenFileRequest, QString> openFile{"the open-file picker"};
  TScriptedPicker<TSaveFileRequest, TSaveFileAnswer> saveFile{"the save-file picker"};
  TScriptedPicker<TPaletteRequest, TColor> palette{"the colour palette"};
  TScriptedPicker<TTextSymbolRequest, TTextSymbolAnswer> textSymbol{"the character picker"};
  TScriptedPicker<TRichLabelRequest, TRichLabelAnswer> richLabel{"the rich label editor"};
  TScriptedPicker<TPrintRequest, TPrintAnswer> print{"the print dialog"};
  TScriptedPicker<TErrorBarsRequest, TErrorBarsAnswer> errorBars{"the error-bar dialog"};
  TScriptedPicker<TSymbolRequest, TSymbolAnswer> symbol{"the symbol dialog"};

  std::optional<TColor> pickColor(QWidget*, const TColorRequest& request) override { return color.take(request); }
  std::optional<TGFont> pickFont(QWidget*, const TFontRequest& request) override { return font.take(request); }
  std::optional<QString> pickOpenFile(QWidget*, const TOpenFileRequest& request) override {
    return openFile.take(request);
  }
  std::optional<TSaveFileAnswer> pickSaveFile(QWidget*, const TSaveFileRequest& request) override {
    return saveFile.take(request);
  }
  std::optional<TColor> pickPaletteColor(QWidget*, const TPaletteRequest& request) override {
    return palette.take(request);
  }
  std::optional<TTextSymbolAnswer> pickTextSymbol(QWidget*, const TTextSymbolRequest& request) override {
    return textSymbol.take(request);
  }
  std::optional<TRichLabelAnswer> pickRichLabel(QWidget*, const TRichLabelRequest& request) override {
    return richLabel.take(request);
  }
  std::optional<TPrintAnswer> pickPrinter(QWidget*, const TPrintRequest& request) override {
    return print.take(request);
  }
  std::optional<TErrorBarsAnswer> pickErrorBars(QWidget*, const TErrorBarsRequest& request) override {
    return errorBars.take(request);
  }
  std::optional<TSymbolAnswer> pickSymbol(QWidget*, const TSymbolRequest& request) override {
    return symbol.take(request);
  }
};

// Installs scripted pickers for its lifetime and puts the previous installation back.
class TPickerScope {
 public:
  TPickerScope() : m_active(&m_own), m_previous(installPickers(&m_own)) {}
  explicit TPickerScope(TScriptedPickers& external) : m_active(&external), m_previous(installPickers(&external)) {}
  ~TPickerScope() { installPickers(m_previous); }
  TPickerScope(const TPickerScope&) = delete;
  TPickerScope& operator=(const TPickerScope&) = delete;

  TScriptedPickers& pickers() { return *m_active; }
  TScriptedPickers* operator->() { return m_active; }

 private:
  TScriptedPickers m_own;
  TScriptedPickers* m_active;
  TPickers* m_previous;
};
