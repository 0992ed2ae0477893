#pragma once
// A fixture for one dialog worked by its control names, with message boxes and pickers
// scripted for the test's lifetime:
//
//   struct SymbolFixture : TDialogFixture<TFormSymbol> {};
//   TEST_F(SymbolFixture, ...) { type("EditX", "0.5"); click("OKBtn"); EXPECT_EQ(msgs->count(), 0); }

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "dialogs/SizeEdit.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPickers.h"

template <class D>
struct TDialogFixture : ::testing::Test {
  TMessageScope msgs;
  TPickerScope pickers;
  D dialog;

  // The named control; a missing one fails the test.
  template <class W>
  W* control(const char* name) {
    return namedControl<W>(dialog, name);
  }
  // The text field of that name, or the field of the size edit of that name.
  QLineEdit* field(const char* name) {
    if (auto* size = dialog.template findChild<TSizeEdit*>(QString::fromLatin1(name))) return size->edit();
    return control<QLineEdit>(name);
  }
  QString text(const char* name) { return field(name)->text(); }
  // What a person typing the whole text leaves: the text and one edit notice.
  void type(const char* name, const QString& t) {
    QLineEdit* e = field(name);
    e->setText(t);
    emit e->textEdited(t);
  }
  void click(const char* name) { control<QPushButton>(name)->click(); }
  void ok() { click("OKBtn"); }
};
