/*
 * Edits a private list of lines, with every structural edit taking one path: m_lines changes,
 * rebuild refreshes the tree and restores the selection, and nodeSelected loads the selected
 * vertex into a scratch point for the coordinate fields. Attribute edits go straight into the
 * selected line, while typed coordinates wait until changeSelectedPoint or insertBefore takes
 * them. m_rebuilding silences the tree's selection signal, m_loading marks fields being filled,
 * and m_modified remembers coordinates typed but not applied. The selection is held as numbers, so
 * it must be renewed whenever m_lines or a vertex list changes.
 */
#include "dialogs/form_line.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTreeView>

#include <algorithm>
#include <cmath>

#include "dialogs/CoordinateGroup.h"
#include "dialogs/Pickers.h"
#include "objects/GLine.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "ui_form_line.h"

namespace {

const QString kModifiedQuestion = QStringLiteral("You modified a point without changing it.  Change and quit?");
const QString kFirstLine = QStringLiteral("First line cannot be deleted.");
const QString kDeleteLine = QStringLiteral("Are you sure you want to delete this line?");
const QString kSplitFirst = QStringLiteral("Cannot split from first point.");
const QString kBadIndex = QStringLiteral("Invalid index number : reenter.");
constexpr double kDefaultWidth = 0.35;
constexpr int kShownStyles = 5;  // Solid .. DashDotDot

// A width that is not finite is shown as 0.35, but the line keeps its own value until something is
// typed into the field.
QString widthText(double mm) {
  return std::isfinite(mm) ? generalFloatShown(mm, 5) : generalFloatShown(kDefaultWidth, 5);
}

// The copy is visible and stored whatever the source was. Renaming appends an asterisk each time,
// so a copy of "A" is "A*" and a copy of that is "A**".
std::unique_ptr<TGLine> lineCopy(const TGLine& source, bool renamed) {
  auto copy = std::make_unique<TGLine>();
  copy->assign(&source);
  copy->setVisible(true);
  copy->setStored(true);
  if (renamed) copy->setName(source.getName() + QLatin1Char('*'));
  return copy;
}

}  // namespace

TFormLine::TFormLine(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormLine>()) {
  ui->setupUi(this);
  m_coordinates = std::make_unique<TCoordinateGroup>(this);
  m_model = new TLineTreeModel(m_lines, this);
  ui->TreeViewLines->setModel(m_model);
  // The panel holds the address of m_preview, so after a change to the preview a call of update()
  // is enough to show it.
  ui->PanelSymbol->setSymbol(&m_preview);
  for (QLineEdit* edit : {ui->EditIndex, ui->EditName, ui->EditWidth}) selectTextOnClick(edit);

  // setModel gives the view a new selection model, so this connection must come after it. Signals
  // sent during rebuild are dropped because the tree is then only partly restored; rebuild calls
  // nodeSelected itself at the end.
  connect(ui->TreeViewLines->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (!m_rebuilding) nodeSelected(m_model->nodeOf(current));
          });
  for (QLineEdit* edit : {ui->EditX, ui->EditY})
    connect(edit, &QLineEdit::textEdited, this, [this] {
      if (!m_loading) m_modified = true;
    });
  // QLineEdit sends textEdited for the user's typing only, not for setText, so filling the fields
  // does not call these handlers.
  connect(ui->EditName, &QLineEdit::textEdited, this, [this](const QString& t) { nameEdited(t); });
  connect(ui->EditIndex, &QLineEdit::textEdited, this, [this](const QString& t) { indexEdited(t); });
  connect(ui->EditWidth, &QLineEdit::textEdited, this, [this](const QString& t) { widthEdited(t); });
  // The row number is the pen style itself: choosing row 2 sets style 2. The order of the entries
  // must therefore follow the style numbers.
  connect(ui->ComboBoxStyle, &QComboBox::activated, this, [this](int style) {
    if (TGLine* line = currentLine()) line->setPenStyle(style);
  });
  // clicked is not sent by setChecked, so showAttributes can set the box without writing back into
  // the line.
  connect(ui->CheckBoxLocked, &QCheckBox::clicked, this, [this](bool checked) {
    if (TGLine* line = currentLine()) line->setLocked(checked);
  });
  connect(ui->CheckBoxUseSymbol, &QCheckBox::clicked, this, [this](bool checked) {
    if (TGLine* line = currentLine()) line->setSymbolVisible(checked);
  });
  connect(ui->PanelColor, &TColorPanel::clicked, this, [this] { pickColor(); });
  connect(ui->PanelSymbol, &TSymbolPanel::clicked, this, [this] { pickSymbol(); });
  connect(ui->ButtonChangePoint, &QPushButton::clicked, this, [this] { changeSelectedPoint(); });
  connect(ui->ButtonInsertBefore, &QPushButton::clicked, this, [this] { insertBefore(); });
  connect(ui->ButtonCopy, &QPushButton::clicked, this, [this] { copySelected(); });
  connect(ui->ButtonSplitFrom, &QPushButton::clicked, this, [this] { splitFrom(); });
  connect(ui->ButtonDelete, &QPushButton::clicked, this, [this] { deleteSelected(); });
  connect(ui->OKBtn, &QPushButton::clicked, this, &TFormLine::accept);
  connect(ui->CancelBtn, &QPushButton::clicked, this, &TFormLine::reject);

  m_scratch.setStored(true);
  enableControls();
  m_loading = false;
}

// The tree and the model are children of the dialog and are destroyed by the base class, after
// members such as m_lines. Without this the view would still be attached to a model whose lines
// are gone.
TFormLine::~TFormLine() {
  // The view lets go of the model before the lines it shows go.
  ui->TreeViewLines->setModel(nullptr);
}

void TFormLine::setCaption(const QString& text) { setWindowTitle(text); }

void TFormLine::showTernaryOption(bool visible) {
  m_coordinates->showTernaryOption(visible);
  enableControls();
}

// The line made here is number 1, the one deleteLine refuses to remove. A null line leaves the
// list empty, the tree without a selection and the controls disabled.
void TFormLine::setLine(const TGLine* line) {
  m_lines.clear();
  m_selected = {};
  if (!line) {
    rebuild({});
    return;
  }
  m_lines.push_back(std::make_unique<TGLine>());
  m_lines.front()->assign(line);
  m_preview.setKind(line->getSymbolKind());
  m_preview.setColor(line->getSymbolColor());
  rebuild({1, line->indexOfPoint(line->getCurrentPoint())});
}

// The pointer stays owned by the dialog and ends with the line, at the latest at the next setLine.
const TGLine* TFormLine::getLine(int i) const {
  if (i < 1 || i > getLineCount()) return nullptr;
  return m_lines[static_cast<std::size_t>(i - 1)].get();
}

// Also gives nullptr when the selection points past the end of the list. Inserting into m_lines
// moves only the owning pointers, so a line obtained here stays valid until that line itself is
// erased.
TGLine* TFormLine::currentLine() const {
  if (!m_selected.isNode() || m_selected.line > getLineCount()) return nullptr;
  return m_lines[static_cast<std::size_t>(m_selected.line - 1)].get();
}

// Works through the tree's currentChanged signal. Selecting the node that is already current sends
// none, so coordinates typed but not applied stay in the fields.
void TFormLine::selectNode(TNodeRef node) {
  const QModelIndex index = m_model->indexOf(node);
  if (!index.isValid()) return;
  ui->TreeViewLines->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void TFormLine::rebuild(TNodeRef select) {
  m_rebuilding = true;
  m_model->rebuild();
  // The wanted node is clamped to what still exists, with point 0 standing for the line's own
  // node. After the last of 4 vertices is deleted, a request for point 4 becomes point 3.
  select.line = std::min(select.line, getLineCount());
  if (select.isNode()) select.point = std::clamp(select.point, 0, m_lines[std::size_t(select.line - 1)]->getPointCount());
  const QModelIndex index = m_model->indexOf(select);
  QTreeView* tree = ui->TreeViewLines;
  if (index.isValid()) {
    tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    tree->expand(m_model->indexOf({select.line, 0}));
    tree->scrollTo(index);
  } else {
    tree->selectionModel()->clear();
  }
  m_rebuilding = false;
  // Called even when the numbers are unchanged, since another vertex may now stand at that
  // position and the fields must show it.
  nodeSelected(index.isValid() ? select : TNodeRef{});
}

// m_selected is set first because currentLine and enableControls read it. m_modified is cleared
// only after the fields are filled, so a newly shown point counts as unedited.
void TFormLine::nodeSelected(TNodeRef node) {
  m_selected = node;
  m_loading = true;
  // The scratch point belongs to the current line (through it to the figure), never to a line
  // that has gone.
  TGLine* line = currentLine();
  // The line's current point follows the selection and is cleared when the line's own node is
  // selected, so the copy the caller takes carries the last selection.
  if (line && node.isPoint()) {
    TGPoint* vertex = line->getPoint(node.point);
    line->setCurrentPoint(vertex);
    m_scratch.assign(vertex);
  } else if (line) {
    line->setCurrentPoint(nullptr);
  }
  // The mother has to be set before load, which needs it to decide about the ternary box. Loading
  // the scratch point rather than the vertex keeps the vertex unchanged until the edit is applied.
  m_scratch.setMother(line);
  m_coordinates->load(&m_scratch);
  showAttributes();
  enableControls();
  m_modified = false;
  m_loading = false;
}

void TFormLine::showAttributes() {
  const TGLine* line = currentLine();
  if (!line) return;
  // nodeSelected calls this while it is loading itself. Restoring the former value, rather than
  // writing false, keeps its loading state up until it has finished.
  const bool wasLoading = m_loading;
  m_loading = true;
  ui->EditName->setText(line->getName());
  ui->EditIndex->setText(QString::number(line->getIndex()));
  ui->CheckBoxLocked->setChecked(line->isLocked());
  ui->EditWidth->setText(widthText(line->getWidth()));
  const int style = line->getPenStyle();
  // A style the list does not offer (clear, inside frame) shows no entry and stays.
  ui->ComboBoxStyle->setCurrentIndex(style >= 0 && style < kShownStyles ? style : -1);
  ui->PanelColor->setColor(line->getColor());
  ui->CheckBoxUseSymbol->setChecked(line->isSymbolVisible());
  m_preview.setKind(line->getSymbolKind());
  m_preview.setColor(line->getSymbolColor());
  ui->PanelSymbol->update();
  m_loading = wasLoading;
}

void TFormLine::enableControls() {
  const bool node = m_selected.isNode() && currentLine();
  const bool point = node && m_selected.isPoint();
  for (QWidget* w : std::initializer_list<QWidget*>{ui->EditIndex, ui->EditName, ui->CheckBoxUseSymbol, ui->PanelSymbol,
                                                    ui->CheckBoxLocked, ui->PanelColor, ui->ComboBoxStyle, ui->EditWidth,
                                                    ui->ButtonCopy, ui->ButtonDelete})
    w->setEnabled(node);
  for (QWidget* w : std::initializer_list<QWidget*>{ui->EditX, ui->EditY, ui->ButtonChangePoint, ui->ButtonSplitFrom,
                                                    ui->ButtonInsertBefore})
    w->setEnabled(point);
  // The group enables its box when the point belongs to a figure; a point must be selected too.
  if (!point) ui->CheckBoxTernary->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// The current line's attributes, each change at once

void TFormLine::nameEdited(const QString& text) {
  TGLine* line = currentLine();
  if (!line || m_loading) return;
  line->setName(text);
  // Point 0 names the line's node, which shows the name even when a vertex is selected. No rebuild
  // is needed, so the selection and the typing are not disturbed.
  m_model->nodeChanged({m_selected.line, 0});
}

void TFormLine::indexEdited(const QString& text) {
  TGLine* line = currentLine();
  if (!line || m_loading) return;
  const QString typed = text.trimmed();
  // Unfinished typing: a field cleared to type anew, or the sign of a negative index.
  if (typed.isEmpty() || typed == QLatin1String("-")) return;
  // "-3" sets -3. An empty field or a lone "-" has already returned, leaving the old index in the
  // line until the typing makes a number.
  const std::optional<int> index = textToInt(typed).value;
  if (!index) {
    showError(kBadIndex);
    // setText does not call this handler again, so the line's index must be set to 0 separately to
    // match the field.
    ui->EditIndex->setText(QStringLiteral("0"));
    line->setIndex(0);
    return;
  }
  line->setIndex(*index);
}

void TFormLine::widthEdited(const QString& text) {
  TGLine* line = currentLine();
  if (!line || m_loading) return;
  line->setWidth(textToFloat(text).value.value_or(kDefaultWidth));
}

void TFormLine::pickColor() {
  TGLine* line = currentLine();
  if (!line) return;
  TColorRequest request;
  request.color = line->getColor();
  request.fullOpen = true;
  const std::optional<TColor> color = pickers().pickColor(this, request);
  if (!color) return;
  line->setColor(*color);
  ui->PanelColor->setColor(*color);
  ui->PanelSymbol->update();
}

// Does nothing while the symbol box is unchecked. The preview takes the whole answer, but the line
// receives only its kind and colour; a cancelled dialog changes neither.
void TFormLine::pickSymbol() {
  TGLine* line = currentLine();
  if (!line || !ui->CheckBoxUseSymbol->isChecked()) return;
  TSymbolRequest request;
  request.symbol = sharedCopy(&m_preview);
  request.request.caption = QStringLiteral("Select Symbol & Color");
  request.request.symbolOnly = true;
  const std::optional<TSymbolAnswer> answer = pickers().pickSymbol(this, request);
  if (!answer || !answer->symbol) return;
  m_preview.assign(answer->symbol.get());
  line->setSymbolKind(m_preview.getKind());
  line->setSymbolColor(m_preview.getColor());
  line->setSymbolVisible(true);
  ui->CheckBoxUseSymbol->setChecked(true);
  ui->PanelSymbol->update();
}

// ---------------------------------------------------------------------------------------------
// The vertices

bool TFormLine::changeSelectedPoint() {
  TGLine* line = currentLine();
  if (!line || !m_selected.isPoint()) return false;
  // Both fields are checked before anything is written, so a bad value cannot leave the vertex
  // half changed.
  if (!m_coordinates->check()) return false;
  TGPoint* vertex = line->getPoint(m_selected.point);
  if (!vertex) return false;
  m_coordinates->apply(*vertex);
  m_model->nodeChanged(m_selected);
  // Reads the vertex back into the scratch point and the fields and clears m_modified, so accept
  // does not ask about this point again.
  nodeSelected(m_selected);
  return true;
}

void TFormLine::insertBefore() {
  TGLine* line = currentLine();
  if (!line || !m_selected.isPoint()) return;
  if (!m_coordinates->check()) return;
  // The new point takes the mode the fields show, whether the box is shown or not.
  TGPoint point;
  m_coordinates->apply(point);
  point.setVisible(true);
  point.setStored(true);
  if (!line->insertPoint(m_selected.point, &point)) return;
  // The new point takes the selected position and the old vertex moves up one. With vertex 3
  // selected, the new one becomes 3 and the selection goes to 4, which is the same vertex as
  // before, its own coordinates shown again.
  rebuild({m_selected.line, m_selected.point + 1});
}

void TFormLine::copySelected() {
  TGLine* line = currentLine();
  if (!line) return;
  if (!m_selected.isPoint()) {
    m_lines.insert(m_lines.begin() + m_selected.line, lineCopy(*line, true));
    rebuild(m_selected);
    return;
  }
  TGPoint copy;
  copy.assign(line->getPoint(m_selected.point));
  copy.setVisible(true);
  copy.setStored(true);
  // insertPoint places a point before an existing position, and after the last vertex there is
  // none, so that copy is appended. With 4 vertices, a copy of vertex 2 goes in at 3 and a copy of
  // vertex 4 through addPoint.
  if (m_selected.point == line->getPointCount())
    line->addPoint(&copy);
  else
    line->insertPoint(m_selected.point + 1, &copy);
  rebuild(m_selected);
}

void TFormLine::splitFrom() {
  TGLine* line = currentLine();
  if (!line || !m_selected.isPoint()) return;
  const int at = m_selected.point;
  // Splitting here would leave the first part without vertices.
  if (at == 1) {
    showWarning(kSplitFirst);
    return;
  }
  // The tail must be copied before the line is cut. Splitting 5 vertices at 3 leaves 1 and 2 in
  // the line and 3 to 5 in the tail; the selected vertex is then the tail's first, which is the
  // node selected below.
  std::unique_ptr<TGLine> tail = lineCopy(*line, true);
  line->deletePoints(at, line->getPointCount());
  tail->deletePoints(1, at - 1);
  m_lines.insert(m_lines.begin() + m_selected.line, std::move(tail));
  rebuild({m_selected.line + 1, 1});
}

void TFormLine::deleteSelected() {
  TGLine* line = currentLine();
  if (!line) return;
  if (!m_selected.isPoint() || line->getPointCount() == 1) {
    // A line goes as a whole, its last point with it; never the first line.
    deleteLine(m_selected.line);
    return;
  }
  line->deletePoint(line->getPoint(m_selected.point));
  // The selection keeps its number: after vertex 2 of 5 is deleted the former vertex 3 is
  // selected, and after vertex 5 rebuild falls back to 4. A single vertex goes without a question.
  rebuild(m_selected);
}

void TFormLine::deleteLine(int position) {
  if (position == 1) {
    showInformation(kFirstLine);
    return;
  }
  if (askQuestion(kDeleteLine, TMsgButtons::OKCancel) != TMsgAnswer::OK) return;
  m_lines[std::size_t(position - 1)]->clearPoints();
  m_lines.erase(m_lines.begin() + (position - 1));
  rebuild({std::min(position, getLineCount()), 0});
}

// ---------------------------------------------------------------------------------------------

void TFormLine::accept() {
  // The conditions run in order: Yes applies the fields, and the dialog stays open only when that
  // fails. No closes it and drops the typed coordinates.
  if (m_modified && m_selected.isPoint() &&
      askQuestion(kModifiedQuestion, TMsgButtons::YesNo) == TMsgAnswer::Yes && !changeSelectedPoint())
    return;
  QDialog::accept();
}

void TFormLine::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous event comes from the window system, for instance when a minimised window is
  // restored; the focus then stays where the user left it.
  if (!event->spontaneous()) ui->TreeViewLines->setFocus(Qt::OtherFocusReason);
}
