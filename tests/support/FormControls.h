#pragma once
// What a test does with a form's lists and fields as a person does it: the texts a list offers,
// a choice made in a list (which reports it as the user's), a field typed anew key by key.
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

inline QStringList listItems(const QComboBox* combo) {
  QStringList out;
  if (!combo) return out;
  for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
  return out;
}

inline void chooseItem(QComboBox* combo, int index) {
  if (!combo) return;
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

inline void retypeField(QLineEdit* edit, const QString& text) {
  if (!edit) return;
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}
