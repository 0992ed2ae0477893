#include "results/form_RES.h"

#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTreeWidget>

#include "dialogs/Pickers.h"
#include "platform/Canvas.h"
#include "platform/Messages.h"
#include "ui_form_RES.h"

namespace {

// The pictures of gas and of other solutions in the tree and the list, drawn at run time.
QIcon solutionIcon(TResFile::TIcon icon) {
  if (icon == TResFile::TIcon::None) return {};
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  if (icon == TResFile::TIcon::Gas) {
    // Bubbles rising.
    p.setPen(QColor(0, 96, 160));
    p.setBrush(QColor(170, 220, 255));
    p.drawEllipse(QRectF(1.5, 8.5, 6, 6));
    p.drawEllipse(QRectF(8.5, 5.5, 5, 5));
    p.drawEllipse(QRectF(4.5, 1.5, 4, 4));
  } else {
    // A beaker half full.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 120, 220));
    p.drawRect(QRectF(3.5, 8, 9, 6.5));
    p.setPen(QColor(40, 40, 40));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(3.5, 2), QPointF(3.5, 14.5), QPointF(12.5, 14.5), QPointF(12.5, 2)}));
  }
  p.end();
  return QIcon(pixmap);
}

QTextCharFormat paneFormat(const TGFont& font) {
  QTextCharFormat f;
  f.setFontFamilies({font.getName()});
  f.setFontPointSize(font.getSize());
  const int styles = font.getStyles();
  f.setFontWeight(styles & fsBold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(styles & fsItalic);
  f.setFontUnderline(styles & fsUnderline);
  f.setFontStrikeOut(styles & fsStrikeout);
  f.setForeground(toQColor(font.getColor()));
  return f;
}

}  // namespace

TFormRES::TFormRES(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormRES>()) {
  ui->setupUi(this);
  MenuBarRES = new QMenuBar(this);
  MenuBarRES->setObjectName(QStringLiteral("MenuBarRES"));
  layout()->setMenuBar(MenuBarRES);
  MenuFile = MenuBarRES->addMenu(QStringLiteral("&File"));
  MenuFile->setObjectName(QStringLiteral("MenuFile"));
  MenuFile->addAction(ui->FileOpen);
  MenuFile->addAction(ui->FileSaveAs);
  MenuFile->addAction(ui->FileExportClose);
  MenuFile->addSeparator();
  MenuFile->addAction(ui->FileClose);
  connect(ui->FileOpen, &QAction::triggered, this, &TFormRES::FileOpenClick);
  connect(ui->FileSaveAs, &QAction::triggered, this, &TFormRES::FileSaveAsClick);
  connect(ui->FileExportClose, &QAction::triggered, this, &TFormRES::FileExportCloseClick);
  connect(ui->FileClose, &QAction::triggered, this, &TFormRES::FileCloseClick);

  for (int i = 0; i < 2; ++i) {
    auto* panel = new QLabel(ui->StatusBarRES);
    panel->setObjectName(QStringLiteral("StatusPanelRES%1").arg(i));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (i == 0) panel->setFixedWidth(90);
    ui->StatusBarRES->addWidget(panel, i);
  }
  ui->StatusBarRES->findChild<QLabel*>(QStringLiteral("StatusPanelRES0"))->setText(QStringLiteral("Kalvio"));
  ui->ListViewY->header()->setStretchLastSection(false);
  ui->ListViewY->setColumnWidth(0, 200);
  setFilename(fileName);
}

TFormRES::~TFormRES() = default;

QString TFormRES::statusText(int panel) const {
  const QLabel* label = ui->StatusBarRES->findChild<QLabel*>(QStringLiteral("StatusPanelRES%1").arg(panel));
  return label ? label->text() : QString();
}

void TFormRES::setFilename(const QString& name) {
  fileName = name.trimmed();
  ui->StatusBarRES->findChild<QLabel*>(QStringLiteral("StatusPanelRES1"))->setText(fileName);
}

bool TFormRES::loadFile() {
  TResFile fresh;
  if (!fresh.readFile(fileName)) {
    m_loadError = fresh.refusal();
    return false;
  }
  m_res = std::move(fresh);
  m_loaded = true;
  m_loadError.clear();
  readResultHeader();
  refreshSpeciesList();
  return true;
}

bool TFormRES::readCalculationDetails() {
  if (!m_loaded) return false;
  ui->LabelHour->setText(m_res.hourText());
  ui->LabelDate->setText(m_res.dateText());
  ui->LabelVersion->setText(m_res.versionText());
  ui->ComboBoxOptions->clear();
  ui->ComboBoxOptions->addItems(m_res.options());
  ui->ComboBoxOptions->setCurrentIndex(0);
  showPane(ui->RichEditReactants, m_res.reactants());
  showPane(ui->RichEditFinal, m_res.finalConditions());
  return true;
}

void TFormRES::showPane(QTextEdit* pane, const std::vector<TResFile::TPaneLine>& lines) {
  pane->clear();
  QTextCursor cursor(pane->document());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const QTextCharFormat format = paneFormat(lines[k].font);
    if (k == 0)
      cursor.setBlockCharFormat(format);
    else
      cursor.insertBlock(QTextBlockFormat(), format);
    cursor.insertText(lines[k].text, format);
  }
  // The caret at the start, the pane scrolled to its top.
  pane->moveCursor(QTextCursor::Start);
  pane->ensureCursorVisible();
}

QTreeWidgetItem* TFormRES::treeItem(const TResFile::TTreeNode& node) {
  auto* item = new QTreeWidgetItem(QStringList{node.text});
  item->setData(0, kSolutionIndexRole, node.solutionIndex);
  item->setData(0, kIconRole, static_cast<int>(node.icon));
  item->setIcon(0, solutionIcon(node.icon));
  for (const TResFile::TTreeNode& child : node.children) item->addChild(treeItem(child));
  return item;
}

bool TFormRES::readResultHeader() {
  if (!readCalculationDetails()) return false;
  QTreeWidget* tree = ui->TreeViewX;
  QTreeWidget* list = ui->ListViewY;
  tree->setUpdatesEnabled(false);
  list->setUpdatesEnabled(false);
  tree->clear();
  list->clear();
  QTreeWidgetItem* root = treeItem(m_res.tree());
  tree->addTopLevelItem(root);
  QList<QTreeWidgetItem*> rows;
  for (const TResFile::TYRow& row : m_res.yRows()) {
    auto* item = new QTreeWidgetItem(QStringList{row.caption, QString::number(row.number), row.state,
                                                 QStringLiteral("-"), QStringLiteral("-")});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    item->setData(0, kSolutionIndexRole, row.solutionIndex);
    item->setData(0, kIconRole, static_cast<int>(row.icon));
    item->setIcon(0, solutionIcon(row.icon));
    rows.append(item);
  }
  list->addTopLevelItems(rows);
  // The root selected and open one level, the rest collapsed, the tree at its top.
  tree->collapseAll();
  root->setExpanded(true);
  tree->setCurrentItem(root);
  tree->scrollToTop();
  tree->setUpdatesEnabled(true);
  list->setUpdatesEnabled(true);
  return true;
}

void TFormRES::refreshSpeciesList() {
  QTreeWidget* list = ui->ListViewY;
  for (int k = 0; k < list->topLevelItemCount(); ++k) {
    QTreeWidgetItem* item = list->topLevelItem(k);
    bool ok = false;
    int i = item->text(1).toInt(&ok);
    if (!ok) i = 1;
    const int index = item->data(0, kSolutionIndexRole).toInt();
    const auto [min, max] = rangeTexts(m_res.valueRange(m_yKind, i, index > 0 ? index : 0, m_yTransform));
    item->setText(3, min);
    item->setText(4, max);
  }
}

void TFormRES::FileOpenClick() {
  TOpenFileRequest request;
  request.title = QStringLiteral("Open RES file");
  request.filter = QStringLiteral("STAVON result files (*.res)");
  request.defaultExtension = QStringLiteral("res");
  request.initialFile = fileName;
  const std::optional<QString> chosen = pickers().pickOpenFile(this, request);
  if (!chosen) return;
  const QString previous = fileName;
  setFilename(*chosen);
  if (!loadFile()) {
    setFilename(previous);
    showWarning(QStringLiteral("Unable to read input file correctly."));
  }
}

void TFormRES::FileSaveAsClick() {}

void TFormRES::FileExportCloseClick() {}

void TFormRES::FileCloseClick() {
  setFilename(QString());
  reject();
}
