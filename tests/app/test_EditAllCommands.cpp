// Edit > All and View > Objects in the main window, with the real dialogs worked by their control
// names: every edit-all command restyles the labels, symbols or lines of the figure and of the
// clipboard as one step, which Undo takes back in the figure, on the clipboard and on the screen;
// the object browser opens over the figure, and what it selects, edits and deletes the window
// shows and can undo.
#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <memory>
#include <vector>

#include "FormToolsFixture.h"
#include "ScriptedDialogs.h"
#include "app/form_Text.h"
#include "dialogs/ObjectTree.h"
#include "dialogs/form_EditAllLabelsAttr.h"
#include "dialogs/form_EditAllLabelsName.h"
#include "dialogs/form_EditAllLinesStyle.h"
#include "dialogs/form_EditAllLinesWidth.h"
#include "dialogs/form_EditAllSymbolsSize.h"
#include "dialogs/form_Objects.h"
#include "document/fig/FigWriter.h"
#include "objects/GLabel.h"
#include "objects/GLine.h"
#include "objects/GSymbol.h"
#include "support/FigureBuilders.h"
#include "support/FormControls.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedPickers.h"

namespace {

constexpr TColor kRed = 0x0000FF;

class EditAllCommands : public FormToolsFixture {
 protected:
  void SetUp() override {
    FormToolsFixture::SetUp();
    readParameters({iniPath()});
    drawExactPixels();
    fill();
    msgs->clear();
  }

  TGFigure* figure() const { return form->getFigure(); }

  // A symbol, a label and a line, big enough to see, and a copy of each on the clipboard.
  void fill() {
    TGFigure& fig = *figure();
    fig.reset();
    TGSymbol s;
    s.setXY(0.3, 0.6);
    s.setSize(20);
    s.setStored(true);
    fig.addItem(&s);
    TGLabel l;
    l.setText(QStringLiteral("liquid"));
    l.setXY(0.5, 0.3);
    l.setFontSize(24);
    l.setStored(true);
    fig.addItem(&l);
    TGLine* line = addStoredLine(fig, QStringLiteral("liquidus"), {{0.1, 0.1}, {0.5, 0.9}, {0.9, 0.2}});
    line->setWidth(1);
    for (int i = 1; i <= 3; ++i) fig.addToClipboard(fig.getItem(i));
    form->layoutFigure();
  }

  TGSymbol* symbol() const { return static_cast<TGSymbol*>(figure()->getItem(1)); }
  TGLabel* label() const { return static_cast<TGLabel*>(figure()->getItem(2)); }
  TGLine* line() const { return static_cast<TGLine*>(figure()->getItem(3)); }

  // The items and the clipboard as the file writes them.
  QByteArray records() const {
    TFigWriter writer(*figure());
    return writer.objectsToBytes(figure()->getItems()) + "|" + writer.objectsToBytes(figure()->getClipboard());
  }
  QImage screen() const { return *form->backImage(); }

  TPickerScope pickers;
};

struct TCommand {
  const char* step;
  std::function<QAction*(TFormTools&)> entry;
  // Works the dialog the entry opens (none for the entries that act at once).
  std::function<std::unique_ptr<TModalWork<QDialog>>(TScriptedPickers&)> work;
  // What changed, on every object of the class in the items and the clipboard.
  std::function<bool(const TGFigure&)> changed;
};

template <class D>
std::unique_ptr<TModalWork<QDialog>> working(std::function<void(D&)> action) {
  return std::make_unique<TModalWork<QDialog>>([action](QDialog& d) {
    auto* dialog = qobject_cast<D*>(&d);
    ASSERT_NE(dialog, nullptr) << "another dialog is up: " << d.metaObject()->className();
    action(*dialog);
    clickButton(*dialog, "OKBtn");
  });
}

template <class T>
bool every(const TGFigure& fig, const std::function<bool(const T&)>& test) {
  int n = 0;
  for (const TObjectList* list : {&fig.getItems(), &fig.getClipboard()})
    for (const auto& e : *list)
      if (auto* t = dynamic_cast<const T*>(e.get())) {
        if (!test(*t)) return false;
        ++n;
      }
  return n == 2;
}

const std::vector<TCommand>& commands() {
  static const std::vector<TCommand> table = {
      {"Edit all symbols size", [](TFormTools& f) { return f.EditAllSymbolsSize; },
       [](TScriptedPickers&) {
         return working<TFormEditAllSymbolsSize>([](TFormEditAllSymbolsSize& d) {
           EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit all symbols size"));
           retypeField(namedControl<QLineEdit>(d, "EditSize"), QStringLiteral("40"));
           clickButton(d, "ButtonApply");
         });
       },
       [](const TGFigure& f) { return every<TGSymbol>(f, [](const TGSymbol& s) { return s.getSize() == 40; }); }},
      {"Edit all labels font size", [](TFormTools& f) { return f.EditAllLabelsFontSize; },
       [](TScriptedPickers&) {
         return working<TFormEditAllSymbolsSize>([](TFormEditAllSymbolsSize& d) {
           EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit all labels font size"));
           retypeField(namedControl<QLineEdit>(d, "EditSize"), QStringLiteral("12"));
           clickButton(d, "ButtonApply");
         });
       },
       [](const TGFigure& f) { return every<TGLabel>(f, [](const TGLabel& l) { return l.getFontSize() == 12; }); }},
      {"Edit all labels fontname", [](TFormTools& f) { return f.EditAllLabelsFontName; },
       [](TScriptedPickers&) {
         return working<TFormEditAllLabelsFontName>([](TFormEditAllLabelsFontName& d) {
           auto* list = namedControl<QComboBox>(d, "ComboBoxFont");
           chooseItem(list, list->findText(QStringLiteral("Times New Roman")));
           clickButton(d, "ButtonApply");
         });
       },
       [](const TGFigure& f) {
         return every<TGLabel>(f, [](const TGLabel& l) { return l.getFontName() == QLatin1String("Times New Roman"); });
       }},
      {"Edit labels attributes", [](TFormTools& f) { return f.EditAllLabelsFontAttributes; },
       [](TScriptedPickers&) {
         return working<TFormEditAllLabelsFontAttributes>([](TFormEditAllLabelsFontAttributes& d) {
           namedControl<QCheckBox>(d, "CheckBoxItalic")->click();
           clickButton(d, "ButtonApply");
         });
       },
       [](const TGFigure& f) { return every<TGLabel>(f, [](const TGLabel& l) { return l.getStyles() == 2; }); }},
      {"Edit all labels color", [](TFormTools& f) { return f.EditAllLabelsColor; },
       [](TScriptedPickers& p) {
         p.color.answer(kRed);
         return nullptr;
       },
       [](const TGFigure& f) { return every<TGLabel>(f, [](const TGLabel& l) { return l.getColor() == kRed; }); }},
      {"Edit all labels alignment", [](TFormTools& f) { return f.EditAllLabelsRight; }, nullptr,
       [](const TGFigure& f) { return every<TGLabel>(f, [](const TGLabel& l) { return l.getAlignment() == 2; }); }},
      {"Edit all labels alignment", [](TFormTools& f) { return f.EditAllLabelsLeft; }, nullptr,
       [](const TGFigure& f) { return every<TGLabel>(f, [](const TGLabel& l) { return l.getAlignment() == 0; }); }},
      {"Edit all symbols color", [](TFormTools& f) { return f.EditAllSymbolsColor; },
       [](TScriptedPickers& p) {
         p.color.answer(kRed);
         return nullptr;
       },
       [](const TGFigure& f) { return every<TGSymbol>(f, [](const TGSymbol& s) { return s.getColor() == kRed; }); }},
      {"Edit all lines style", [](TFormTools& f) { return f.EditAllLinesStyle; },
       [](TScriptedPickers&) {
         return working<TFormEditAllLinesStyle>([](TFormEditAllLinesStyle& d) {
           chooseItem(namedControl<QComboBox>(d, "ComboBoxStyle"), 2);
           clickButton(d, "ButtonApply");
         });
       },
       [](const TGFigure& f) { return every<TGLine>(f, [](const TGLine& l) { return l.getPenStyle() == 2; }); }},
      {"Edit all lines width", [](TFormTools& f) { return f.EditAllLinesWidth; },
       [](TScriptedPickers&) {
         return working<TFormEditAllLinesWidth>([](TFormEditAllLinesWidth& d) {
           retypeField(namedControl<QLineEdit>(d, "EditWidth"), QStringLiteral("2.5"));
           clickButton(d, "ButtonApply");
         });
       },
       [](const TGFigure& f) { return every<TGLine>(f, [](const TGLine& l) { return l.getWidth() == 2.5; }); }},
      {"Edit all lines color", [](TFormTools& f) { return f.EditAllLinesColor; },
       [](TScriptedPickers& p) {
         p.color.answer(kRed);
         return nullptr;
       },
       [](const TGFigure& f) {
         return every<TGLine>(f, [](const TGLine& l) {
           return l.getColor() == kRed && l.getPoint(2)->getColor() == kRed && l.getSymbolColor() != kRed;
         });
       }},
      {"Edit all lines dragging", [](TFormTools& f) { return f.EditAllLinesDraggingNo; }, nullptr,
       [](const TGFigure& f) { return every<TGLine>(f, [](const TGLine& l) { return !l.isLocked(); }); }},
      {"Edit all lines symbols", [](TFormTools& f) { return f.EditAllLinesSymbolsYes; }, nullptr,
       [](const TGFigure& f) { return every<TGLine>(f, [](const TGLine& l) { return l.isSymbolVisible(); }); }},
  };
  return table;
}

}  // namespace

// Each command through its menu entry: one step of its name, every object of its class changed
// in the figure and on the clipboard, the screen drawn anew; Undo gives back the figure, the
// clipboard and the screen as they were, Redo the change again.
TEST_F(EditAllCommands, EachCommandIsOneStepThatUndoTakesBackEverywhere) {
  for (const TCommand& c : commands()) {
    SCOPED_TRACE(c.step);
    fill();
    figure()->clearUndo();
    form->updateUndoState();
    pickers->color.clear();
    const QByteArray before = records();
    const QImage imageBefore = screen();
    ASSERT_FALSE(c.changed(*figure()));
    std::unique_ptr<TModalWork<QDialog>> work = c.work ? c.work(pickers.pickers()) : nullptr;
    c.entry(*form)->trigger();
    if (work) {
      EXPECT_TRUE(work->ran());
    }
    EXPECT_TRUE(c.changed(*figure()));
    EXPECT_EQ(figure()->getHistory().undoCount(), 1);
    EXPECT_EQ(figure()->getHistory().undoName(), QString::fromLatin1(c.step));
    EXPECT_TRUE(form->EditUndo->isEnabled());
    EXPECT_EQ(form->EditUndo->statusTip(), QStringLiteral("Undo ") + QString::fromLatin1(c.step));
    const QByteArray after = records();
    const QImage imageAfter = screen();
    EXPECT_NE(after, before);
    if (QString::fromLatin1(c.step) != QLatin1String("Edit all lines dragging")) {
      EXPECT_NE(imageAfter, imageBefore);
    }
    if (pickers->color.askedCount() > 0) {
      EXPECT_EQ(pickers->color.lastAsked().color, clBlack);
    }
    form->EditUndo->trigger();
    EXPECT_EQ(records(), before);
    EXPECT_EQ(screen(), imageBefore);
    EXPECT_TRUE(form->EditRedo->isEnabled());
    form->EditRedo->trigger();
    EXPECT_EQ(records(), after);
    EXPECT_EQ(screen(), imageAfter);
    EXPECT_EQ(msgs->count(), 0);
  }
}

TEST_F(EditAllCommands, ACancelledColourOrANoChangeRecordsNothing) {
  figure()->deleteItems({label()}, QStringLiteral("Delete"));
  form->updateUndoState();
  const QByteArray before = records();
  pickers->color.cancel();
  form->EditAllSymbolsColor->trigger();
  EXPECT_EQ(pickers->color.lastAsked().color, clBlack);
  // Lines are locked already; the labels are centred already.
  form->EditAllLinesDraggingYes->trigger();
  form->EditAllLabelsCenter->trigger();
  // A dialog closed without a press.
  TModalWork<TFormEditAllLinesWidth> work([](TFormEditAllLinesWidth& d) { d.reject(); });
  form->EditAllLinesWidth->trigger();
  EXPECT_TRUE(work.ran());
  EXPECT_EQ(records(), before);
  EXPECT_EQ(figure()->getHistory().undoCount(), 1);
  EXPECT_EQ(form->EditUndo->statusTip(), QStringLiteral("Undo Delete"));
}

// The four entries of Lines > Dragging and Lines > Symbols share one handler: each sets its own
// flag on every line of the figure and the clipboard, to its own answer, and leaves the other
// flag of every line as it was; a second press changes nothing and records nothing.
TEST_F(EditAllCommands, EachLineOptionEntrySetsItsOwnFlagOnEveryLine) {
  struct TEntry {
    const char* name;
    std::function<QAction*(TFormTools&)> entry;
    const char* step;
    bool locks;  // Dragging (locked) or Symbols (symbol shown)
    bool flag;
  };
  const std::vector<TEntry> entries = {
      {"dragging yes", [](TFormTools& f) { return f.EditAllLinesDraggingYes; }, "Edit all lines dragging", true, true},
      {"dragging no", [](TFormTools& f) { return f.EditAllLinesDraggingNo; }, "Edit all lines dragging", true, false},
      {"symbols yes", [](TFormTools& f) { return f.EditAllLinesSymbolsYes; }, "Edit all lines symbols", false, true},
      {"symbols no", [](TFormTools& f) { return f.EditAllLinesSymbolsNo; }, "Edit all lines symbols", false, false},
  };
  for (const TEntry& e : entries) {
    for (const bool other : {false, true}) {
      SCOPED_TRACE(std::string(e.name) + (other ? ", other flag set" : ", other flag clear"));
      fill();
      figure()->clearUndo();
      form->updateUndoState();
      // Every line starts with the opposite of the answer, the other flag as given.
      for (TObjectList* list : {&figure()->getItems(), &figure()->getClipboard()})
        for (const auto& item : *list)
          if (auto* l = dynamic_cast<TGLine*>(item.get())) {
            l->setLocked(e.locks ? !e.flag : other);
            l->setSymbolVisible(e.locks ? other : !e.flag);
          }
      e.entry(*form)->trigger();
      EXPECT_TRUE(every<TGLine>(*figure(), [&](const TGLine& l) {
        return l.isLocked() == (e.locks ? e.flag : other) && l.isSymbolVisible() == (e.locks ? other : e.flag);
      }));
      EXPECT_EQ(figure()->getHistory().undoCount(), 1);
      EXPECT_EQ(figure()->getHistory().undoName(), QString::fromLatin1(e.step));
      const QByteArray after = records();
      e.entry(*form)->trigger();
      EXPECT_EQ(records(), after);
      EXPECT_EQ(figure()->getHistory().undoCount(), 1);
      form->EditUndo->trigger();
      EXPECT_TRUE(every<TGLine>(*figure(), [&](const TGLine& l) {
        return l.isLocked() == (e.locks ? !e.flag : other) && l.isSymbolVisible() == (e.locks ? other : !e.flag);
      }));
    }
  }
  EXPECT_EQ(msgs->count(), 0);
}

// ---------------------------------------------------------------------------------------------
// View > Objects

TEST_F(EditAllCommands, ViewObjectsOpensTheBrowserOverTheFigure) {
  figure()->setSelected(label());
  EXPECT_TRUE(form->ViewObjects->isEnabled());
  TModalWork<TFormObjects> work([this](TFormObjects& browser) {
    EXPECT_EQ(browser.windowTitle(), QStringLiteral("View Objects"));
    EXPECT_TRUE(browser.isModal());
    // The selection's node is current; another one selects its object behind.
    EXPECT_EQ(browser.selectedNode(), browser.treeModel()->nodeOf(label()));
    browser.selectNode(browser.treeModel()->nodeOf(symbol()));
    EXPECT_EQ(figure()->getSelected(), symbol());
    browser.Close1->trigger();
  });
  form->ViewObjects->trigger();
  EXPECT_TRUE(work.ran());
  EXPECT_TRUE(debug.containsText(QStringLiteral("TFormTools.ViewObjects")));
  EXPECT_EQ(form->EditSelected->text(), TFormTools::describeObject(symbol()));
}

// What the browser deletes and edits through the window's dialogs is shown at once and undone
// from the window.
TEST_F(EditAllCommands, TheBrowsersStepsAreTheWindowsToUndo) {
  // Both steps are kept, as the deep history keeps them.
  figure()->getHistory().setDepth(100);
  ScriptedDialogs dialogs;
  form->setEditDialogs(&dialogs);
  dialogs.labelAnswer = [](const TGLabel& given) {
    auto copy = std::make_unique<TGLabel>();
    copy->assign(&given);
    copy->setText(QStringLiteral("solid"));
    return copy;
  };
  const QByteArray before = records();
  const QImage imageBefore = screen();
  QImage imageAfterDelete;
  TModalWork<TFormObjects> work([&](TFormObjects& browser) {
    browser.selectNode(browser.treeModel()->nodeOf(label()));
    browser.PopupEditClick();
    EXPECT_EQ(label()->getText(), QStringLiteral("solid"));
    browser.selectNode(browser.treeModel()->nodeOf(symbol()));
    browser.PopupDeleteClick();
    // The window behind shows it before the browser closes.
    imageAfterDelete = screen();
    EXPECT_EQ(form->EditUndo->statusTip(), QStringLiteral("Undo Delete"));
    browser.Close1->trigger();
  });
  form->ViewObjects->trigger();
  ASSERT_TRUE(work.ran());
  EXPECT_EQ(dialogs.calls, QStringList{"label:Edit Label"});
  EXPECT_EQ(dialogs.labelRequest.templateFile, form->getSettingsFile());
  EXPECT_TRUE(symbol()->isDeleted());
  EXPECT_NE(imageAfterDelete, imageBefore);
  EXPECT_EQ(screen(), imageAfterDelete);
  form->EditUndo->trigger();
  EXPECT_FALSE(symbol()->isDeleted());
  form->EditUndo->trigger();
  EXPECT_EQ(records(), before);
  EXPECT_EQ(screen(), imageBefore);
}

// A line that leaves the frame has crossing points while it is drawn; its vertex nodes follow
// the line as the window draws it anew after a deletion.
TEST_F(EditAllCommands, VertexNodesFollowTheCrossingPointsOfTheDrawnLine) {
  TGLine* crossing = addStoredLine(*figure(), QStringLiteral("out"), {{0.5, 0.5}, {1.5, 0.5}, {1.5, 0.8}, {0.5, 0.8}});
  form->layoutFigure();
  ASSERT_GT(crossing->getPointCount(), 4);
  TModalWork<TFormObjects> work([&](TFormObjects& browser) {
    TObjectTreeModel& model = *browser.treeModel();
    const QModelIndex node = model.nodeOf(crossing);
    EXPECT_EQ(model.rowCount(node), crossing->getPointCount());
    QStringList texts;
    for (int r = 0; r < model.rowCount(node); ++r) texts << model.nodeText(model.index(r, 0, node));
    EXPECT_EQ(texts.filter(QStringLiteral("not stored")).size(), crossing->getPointCount() - 4);
    // The last vertex goes: the line no longer comes back into the frame.
    int last = 0;
    for (int r = 0; r < model.rowCount(node); ++r)
      if (!model.nodeText(model.index(r, 0, node)).contains(QStringLiteral("not stored"))) last = r;
    browser.selectNode(model.index(last, 0, node));
    browser.PopupDeleteClick();
    EXPECT_EQ(model.rowCount(node), crossing->getPointCount());
    for (int r = 0; r < model.rowCount(node); ++r) EXPECT_FALSE(model.nodeText(model.index(r, 0, node)).isEmpty());
    browser.Close1->trigger();
  });
  form->ViewObjects->trigger();
  EXPECT_TRUE(work.ran());
  EXPECT_EQ(figure()->getHistory().undoName(), QStringLiteral("Delete Point"));
}

TEST_F(EditAllCommands, InfoFromTheBrowserShowsTheDumpInTheInfoWindow) {
  struct TCase {
    const char* name;
    std::function<QModelIndex(TObjectTreeModel&)> node;
    const char* caption;
    const char* dumpEnd;
  };
  const std::vector<TCase> cases = {
      {"symbol", [this](TObjectTreeModel& m) { return m.nodeOf(symbol()); }, "Object Info : TGSymbol", "END OF TGSymbol"},
      {"label", [this](TObjectTreeModel& m) { return m.nodeOf(label()); }, "Object Info : TGLabel", "END OF TGLabel"},
      {"line", [this](TObjectTreeModel& m) { return m.nodeOf(line()); }, "Object Info : TGLine", "END OF TGLine"},
      // A vertex node shows its vertex, not its line.
      {"vertex", [this](TObjectTreeModel& m) { return m.index(1, 0, m.nodeOf(line())); }, "Object Info : TGPoint",
       "END OF TGPoint"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TModalWork<TFormObjects> work([&](TFormObjects& browser) {
      browser.selectNode(c.node(*browser.treeModel()));
      TModalWork<TFormText> info([&](TFormText& window) {
        EXPECT_EQ(window.windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_TRUE(window.text().contains(QString::fromLatin1(c.dumpEnd)));
        window.reject();
      });
      browser.PopupInfoClick();
      EXPECT_TRUE(info.ran());
      browser.Close1->trigger();
    });
    form->ViewObjects->trigger();
    EXPECT_TRUE(work.ran());
  }
  EXPECT_EQ(msgs->count(), 0);
}
