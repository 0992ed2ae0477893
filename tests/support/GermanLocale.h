#pragma once
// A German system locale for the tests that show that numbers ignore it: the C library's numeric
// locale (printf writes "1,5") and Qt's default locale both use "," as decimal point while the
// scope lives. The locale is compiled once per test program into a temporary folder, so the
// machine needs only the locale sources (Debian's "locales" package), not a generated locale.
//
//   TGermanLocale german;
//   if (!german.active()) GTEST_SKIP() << german.reason();

#include <QLocale>
#include <QString>

#include <string>

class TGermanLocale {
 public:
  TGermanLocale();
  ~TGermanLocale();
  TGermanLocale(const TGermanLocale&) = delete;
  TGermanLocale& operator=(const TGermanLocale&) = delete;

  bool active() const { return m_active; }
  const QString& reason() const { return m_reason; }

 private:
  bool m_active = false;
  QString m_reason;
  std::string m_previousAll;
  QLocale m_previousDefault;
};
