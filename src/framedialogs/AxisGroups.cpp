/*
 * Non-template helpers behind TAxisGroups: style names, field texts and control lookup by name.
 */
#include "framedialogs/AxisGroups.h"

const QStringList& gridStyleNames() {
  // The list index is stored as the frame's grid style, so keep this order; connectRow preselects
  // 2, "Dot".
  static const QStringList names = {QStringLiteral("Solid"), QStringLiteral("Dash"), QStringLiteral("Dot"),
                                    QStringLiteral("DashDot"), QStringLiteral("DashDotDot")};
  return names;
}

QString axisNumberText(double v, const char* fallback) {
  return formatNumber(v, QStringLiteral("0.########;;0"), QString::fromLatin1(fallback));
}

QWidget* axisControl(const QWidget* form, const QString& name) {
  QWidget* w = form ? form->findChild<QWidget*>(name) : nullptr;
  Q_ASSERT_X(w, "TAxisGroups", qPrintable(name));
  // Null in release builds if nothing matched; control() static_casts it, so the widget's class
  // must fit.
  return w;
}
