/*
 * Ties three line edits and a check box to one point, entered as X and Y or as three ternary
 * components. load fills the fields through fill, which keeps each text beside its unrounded
 * number; value compares the texts to choose between that number and a fresh parse, and
 * firstError, apply and the conversion read through it. Typing in the first two fields recomputes
 * the third, while a click on the box converts the entry, stores it in the loaded point and
 * refills the fields. A conversion needs load first, which sets the point and its figure.
 */
#include "dialogs/CoordinateGroup.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "document/GFigure.h"
#include "objects/GPoint.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/Screen.h"

namespace {

const char* const kEditNames[] = {"EditX", "EditY", "EditZ"};
const char* const kLabelNames[] = {"LabelX", "LabelY", "LabelZ"};
const char* const kFieldErrors[] = {"X value is not valid!", "Y value is not valid!", "Z value is not valid!"};

// Gives null when the form is null or has no such child; the assertion stops only builds that have
// assertions on, so callers still test the pointer.
template <class W>
W* namedChild(QWidget* form, const char* name) {
  W* w = form ? form->findChild<W*>(QString::fromLatin1(name)) : nullptr;
  Q_ASSERT_X(w, "TCoordinateGroup", name);
  return w;
}

// Hands the release to the field first (a release inside a selection would clear it), then
// selects.
class TSelectOnClick : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit) return false;
    // event() called directly goes past the event filters; sending the event instead would bring
    // it back here without end. Returning true below keeps the field from handling the same
    // release twice.
    static_cast<QObject*>(edit)->event(event);
    edit->selectAll();
    return true;
  }
};

// The figure a point belongs to, directly (a label, a symbol) or through its owner (a vertex of
// a line of the figure). A short walk: owner chains are never deeper.
const TGFigure* owningFigure(const TGPoint* point) {
  const TObject* owner = point ? point->getMother() : nullptr;
  // For a vertex the first pass meets the line and moves on to its owner, and the second returns
  // the figure. An owner that is neither ends the walk with null.
  for (int depth = 0; owner && depth < 8; ++depth) {
    if (const auto* figure = dynamic_cast<const TGFigure*>(owner)) return figure;
    const auto* drawable = dynamic_cast<const TGDraw*>(owner);
    owner = drawable ? drawable->getMother() : nullptr;
  }
  return nullptr;
}

}  // namespace

void selectTextOnClick(QLineEdit* edit) {
  if (!edit) return;
  edit->installEventFilter(new TSelectOnClick(edit));
}

TCoordinateGroup::TCoordinateGroup(QWidget* form, const QString& format) : QObject(form), m_format(format) {
  for (int i = 0; i < 3; ++i) {
    m_edits[i] = namedChild<QLineEdit>(form, kEditNames[i]);
    m_labels[i] = namedChild<QLabel>(form, kLabelNames[i]);
  }
  m_checkBox = namedChild<QCheckBox>(form, "CheckBoxTernary");
  if (!m_checkBox || !m_edits[0] || !m_edits[1] || !m_edits[2]) return;
  m_edits[2]->setReadOnly(true);
  for (int i = 0; i < 3; ++i) selectTextOnClick(m_edits[i]);
  // textEdited reports typing, not setText, so fill can write the fields without starting another
  // recomputation.
  for (int i = 0; i < 2; ++i)
    connect(m_edits[i], &QLineEdit::textEdited, this, [this, i] { fieldEdited(i); });
  // clicked, unlike toggled, is not emitted by setChecked, so load and the reverts in
  // ternaryClicked can set the box without running a conversion.
  connect(m_checkBox, &QCheckBox::clicked, this, [this](bool checked) { ternaryClicked(checked); });
  m_checkBox->setVisible(false);
  showLabels(false);
  updateCheckBox();
}

void TCoordinateGroup::showTernaryOption(bool visible) {
  m_optionShown = visible;
  if (m_checkBox) m_checkBox->setVisible(visible);
  updateCheckBox();
}

void TCoordinateGroup::updateCheckBox() {
  // Both conditions are read afresh, so showTernaryOption and load may come in either order.
  if (m_checkBox) m_checkBox->setEnabled(m_optionShown && m_figure);
}

// A null point drops the old point and figure and disables the box, but leaves the texts in the
// fields as they were.
void TCoordinateGroup::load(TGPoint* point) {
  m_point = point;
  m_figure = owningFigure(point);
  updateCheckBox();
  if (!point || !m_checkBox) return;
  m_loading = true;
  const bool ternary = point->hasTernaryCoordinates();
  m_checkBox->setChecked(ternary);
  if (ternary)
    fillAll(point->getXA(), point->getXB(), point->getXC(), true);
  else
    fillAll(point->getX(), point->getY(), 0, false);
  m_loading = false;
}

bool TCoordinateGroup::isTernaryEntry() const { return m_checkBox && m_checkBox->isChecked(); }

void TCoordinateGroup::fill(int field, double v) {
  m_filledText[field] = formatNumber(v, m_format);
  m_filledValue[field] = v;
  m_edits[field]->setText(m_filledText[field]);
}

void TCoordinateGroup::fillAll(double a, double b, double c, bool ternary) {
  fill(0, a);
  fill(1, b);
  if (ternary) {
    fill(2, c);
  } else {
    m_filledText[2] = QStringLiteral("0");
    m_filledValue[2] = 0;
    m_edits[2]->setText(m_filledText[2]);
  }
  showLabels(ternary);
}

void TCoordinateGroup::showLabels(bool ternary) {
  const char* const texts[2][3] = {{"X", "Y", ""}, {"X(A)", "X(B)", "X(C)"}};
  for (int i = 0; i < 3; ++i)
    if (m_labels[i]) m_labels[i]->setText(QString::fromLatin1(texts[ternary ? 1 : 0][i]));
  if (m_labels[2]) m_labels[2]->setEnabled(ternary);
}

std::optional<double> TCoordinateGroup::value(int field) const {
  if (field < 0 || field > 2 || !m_edits[field]) return std::nullopt;
  const QString text = m_edits[field]->text();
  // An untouched field returns its full number: 1/3 shown as 0.33333333 still gives the unrounded
  // double, so load followed by apply does not round the position.
  if (text == m_filledText[field]) return m_filledValue[field];
  return textToFloat(text).value;
}

std::optional<TCoordinateError> TCoordinateGroup::firstError() const {
  const int fields = isTernaryEntry() ? 3 : 2;
  for (int i = 0; i < fields; ++i)
    if (!value(i)) return TCoordinateError{m_edits[i], QString::fromLatin1(kFieldErrors[i])};
  return std::nullopt;
}

bool TCoordinateGroup::check() {
  const std::optional<TCoordinateError> error = firstError();
  if (!error) return true;
  showError(error->message);
  error->field->setFocus(Qt::OtherFocusReason);
  error->field->selectAll();
  return false;
}

void TCoordinateGroup::apply(TGPoint& point) const {
  const std::optional<double> a = value(0), b = value(1);
  if (isTernaryEntry()) {
    const std::optional<double> c = value(2);
    point.setABC(a.value_or(point.getXA()), b.value_or(point.getXB()), c.value_or(point.getXC()));
    point.setTernaryCoordinates(true);
  } else {
    point.setXY(a.value_or(point.getX()), b.value_or(point.getY()));
    point.setTernaryCoordinates(false);
  }
}

void TCoordinateGroup::ternaryClicked(bool checked) {
  if (m_loading) return;
  if (!m_figure || !m_point) {
    // Nothing to convert through: the fields keep their meaning.
    m_checkBox->setChecked(!checked);
    return;
  }
  // The box has already flipped when this runs, but the fields still hold the old entry: turning
  // ternary on needs X and Y, turning it off needs A, B and C. If one is unreadable the box flips
  // back, and neither the point nor the fields change.
  const int fields = checked ? 2 : 3;
  for (int i = 0; i < fields; ++i) {
    if (value(i)) continue;
    m_checkBox->setChecked(!checked);
    showError(QString::fromLatin1(kFieldErrors[i]));
    m_edits[i]->setFocus(Qt::OtherFocusReason);
    m_edits[i]->selectAll();
    return;
  }
  m_loading = true;
  if (checked) {
    const double X = *value(0), Y = *value(1);
    const double a = m_figure->ternaryFromXY(1, X, Y);
    const double b = m_figure->ternaryFromXY(2, X, Y);
    const double c = m_figure->ternaryFromXY(3, X, Y);
    m_point->setABC(a, b, c);
    m_point->setTernaryCoordinates(true);
    fillAll(a, b, c, true);
  } else {
    const double a = *value(0), b = *value(1), c = *value(2);
    const double X = m_figure->xyFromTernary(1, a, b, c);
    const double Y = m_figure->xyFromTernary(2, a, b, c);
    m_point->setXY(X, Y);
    m_point->setTernaryCoordinates(false);
    fillAll(X, Y, 0, false);
  }
  m_loading = false;
}

void TCoordinateGroup::fieldEdited(int field) {
  if (m_loading || !isTernaryEntry()) return;
  QString text = m_edits[field]->text().trimmed();
  // A separator just typed is dropped, so a half-typed number such as a 0 followed by it reads as
  // 0 and raises no error.
  if (text.endsWith(decimalSeparator())) text.chop(1);
  if (text.isEmpty()) return;
  if (text.startsWith(QLatin1Char('-'))) {
    showWarning(QStringLiteral("Negative value not permitted."));
    return;
  }
  const std::optional<double> typed = textToFloat(text).value;
  if (!typed) showError(QStringLiteral("Invalid value!"));
  const double fallback = typed.value_or(0);
  // With 0.2 and 0.3 in the first two fields the third becomes 0.5; going through fill keeps the
  // unrounded number for value(2).
  const double c = 1 - value(0).value_or(fallback) - value(1).value_or(fallback);
  fill(2, c);
}
