/*
 * Builds the results page: a form with the shown point's name, its reference temperature and a
 * ResultsGridModel grid, beside the check list of points, the КТПР box and the protocol button.
 * Clicking a point asks PointCommands to show it. listChanged and shownChanged then drive
 * refreshList and showPoint, which update the list, the box and the form. An event filter on the
 * grid refits the row heights on resize and turns Space into the same choice toggle a click gives.
 */
#include "results_page.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "core/points/point_commands.h"
#include "core/vocabulary/vocabulary.h"
#include "pages/point_check_list.h"
#include "pages/point_entries_model.h"
#include "pages/results_grid_model.h"
#include "platform/text/float_format.h"
#include "platform/widgets/grid_view.h"
#include "widgets/centred_cell_delegate.h"
#include "widgets/column_fitter.h"

namespace workstation::ui {

namespace {

QString shown(double v)
{
    return QString::fromStdString(platform::text::formatFixed(v, 10, 5));
}

}  // namespace

ResultsPage::ResultsPage(PointCommands& model, const PointSource& channels, QWidget* parent)
    : QWidget(parent),
      model_(model),
      form_(nullptr),
      name_(new QLabel(this)),
      tref_(new QLineEdit(this)),
      gridModel_(new ResultsGridModel(model, channels, this)),
      grid_(new platform::widgets::GridView(this)),
      points_(new PointCheckList(this)),
      pointMenu_(new QMenu(this)),
      ktpr_(new QCheckBox(QStringLiteral("КТПР"), this)),
      protocol_(new QPushButton(QStringLiteral("Протокол"), this))
{
    setObjectName(QStringLiteral("resultsPage"));
    points_->setObjectName(QStringLiteral("clbRez"));
    // Every entry is one line: the list lays out thousands of points without measuring each.
    points_->setUniformItemSizes(true);
    points_->setModel(new PointEntriesModel(model_, PointEntriesModel::Entries::ProtocolTicks, this));
    pointMenu_->setObjectName(QStringLiteral("pmRez"));
    ktpr_->setObjectName(QStringLiteral("chbxRezKTPR"));
    protocol_->setObjectName(QStringLiteral("btnRezProtocol"));
    // buildForm uses name_, tref_, grid_ and gridModel_ from the initialiser list, so it must run
    // after them; form_ stays null until it returns.
    form_ = buildForm();

    auto* group = new QGroupBox(QStringLiteral(" Измеренные точки "), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(points_);
    auto* side = new QVBoxLayout;
    side->addWidget(group, 1);
    side->addWidget(ktpr_);
    side->addWidget(protocol_);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(form_, 1);
    layout->addLayout(side);

    // Both actions set the protocol tick of every point through PointCommands; the list repaints
    // when listChanged reaches its model.
    pointMenu_->addAction(QStringLiteral("Выбрать все точки"), this, [this] { model_.setAllTicked(true); });
    pointMenu_->addAction(QStringLiteral("Очистить выбранное"), this, [this] { model_.setAllTicked(false); });
    points_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(points_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pointMenu_->popup(points_->viewport()->mapToGlobal(at)); });
    // The clicked row is the point's index. The form follows once PointCommands signals
    // shownChanged.
    connect(points_, &QListView::clicked, this, [this](const QModelIndex& index) { model_.showPoint(index.row()); });
    // clicked fires only on the operator's action, never on setChecked, so refreshList's update is
    // not sent back as a change.
    connect(ktpr_, &QCheckBox::clicked, &model_, &PointCommands::setProtocolKtpr);
    connect(protocol_, &QPushButton::clicked, this, &ResultsPage::protocolRequested);
    connect(grid_, &QTableView::clicked, this, &ResultsPage::toggleChoice);
    connect(&model_, &PointCommands::listChanged, this, &ResultsPage::refreshList);
    connect(&model_, &PointCommands::shownChanged, this, &ResultsPage::showPoint);
    // refreshList sets visibility first; showPoint then fills the form and fits the columns.
    refreshList();
    showPoint();
}

QWidget* ResultsPage::buildForm()
{
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("frmRezults"));
    name_->setObjectName(QStringLiteral("lblRez"));
    QFont large = name_->font();
    large.setBold(true);
    large.setPointSize(large.pointSize() + 6);
    name_->setFont(large);
    name_->setStyleSheet(QStringLiteral("color: navy"));
    tref_->setObjectName(QStringLiteral("edRez1"));
    tref_->setReadOnly(true);
    grid_->setObjectName(QStringLiteral("asgRez"));
    grid_->setModel(gridModel_);
    grid_->verticalHeader()->hide();
    // With no edit triggers and no selection, ticks change only through toggleChoice.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setItemDelegate(new CentredCellDelegate(grid_));
    columns_ = new ColumnFitter(grid_);
    // The value and deviation columns get a fixed room for the widest figure, so no value ever
    // widens them.
    columns_->reserveCheckBox(ResultsGridModel::ChoiceColumn);
    for (int column : {ResultsGridModel::ValueColumn, ResultsGridModel::DeviationColumn})
        columns_->reserveTexts(column, {ResultsGridModel::widestFigureText()});
    // No scroll bar, because fitRows sizes the rows to fill the grid's height exactly.
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The filter handles resizes for fitRows and Space for toggleChoice.
    grid_->installEventFilter(this);

    auto* reference = new QHBoxLayout;
    reference->addWidget(new QLabel(QStringLiteral("Температура образцового термометра, °C"), form));
    reference->addWidget(tref_);
    reference->addStretch();
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(name_);
    layout->addLayout(reference);
    layout->addWidget(grid_, 1);
    return form;
}

void ResultsPage::setResultsVisible(bool visible)
{
    form_->setVisible(visible);
    // With no points, the form is hidden and the protocol button and КТПР box are disabled.
    protocol_->setEnabled(visible);
    ktpr_->setEnabled(visible);
}

void ResultsPage::refreshList()
{
    const PointList& points = model_.points();
    // A shownPoint outside the list gives an invalid index, which clears the current entry.
    points_->setCurrentIndex(points_->model()->index(model_.shownPoint(), 0));
    // Signals from ktpr_ are blocked while the stored value is copied in, so the update is not
    // taken as the operator's change.
    const QSignalBlocker quietBox(ktpr_);
    ktpr_->setChecked(points.protocolKtpr);
    setResultsVisible(!points.isEmpty());
}

// The grid keeps the last shown point when none is left to show. The columns are fitted once the
// grid holds the point: texts of a point no longer there would keep their room until a click.
void ResultsPage::showPoint()
{
    // The columns are fitted before the check below, so room kept for deleted points shrinks even
    // when no point is left to show.
    fitColumns();
    const int k = model_.shownPoint();
    // Without a point, the name and temperature keep their last texts.
    if (!model_.points().contains(k)) return;
    const Point& point = model_.points().at(k);
    name_->setText(point.name);
    tref_->setText(shown(point.tref));
    // The list's current entry follows the shown point, whoever changed it.
    points_->setCurrentIndex(points_->model()->index(k, 0));
}

void ResultsPage::fitColumns()
{
    // Only the columns from serial to Tmax are refitted from every point; value and deviation keep
    // the fixed room reserved in buildForm.
    for (int column = ResultsGridModel::SerialColumn; column < ResultsGridModel::ValueColumn; ++column)
        columns_->reserveTexts(column, gridModel_->textsOfEveryPoint(column));
    columns_->fit();
}

// Space on a tick does what a click on it does.
bool ResultsPage::eventFilter(QObject* watched, QEvent* event)
{
    // A resize is not consumed; it still reaches the view after fitRows.
    if (watched == grid_ && event->type() == QEvent::Resize) fitRows();
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        toggleChoice(grid_->currentIndex());
        // Space is consumed, so the view does not act on it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ResultsPage::toggleChoice(const QModelIndex& index)
{
    if (index.column() != ResultsGridModel::ChoiceColumn) return;
    // A cell without a tick reads as Unchecked, so a Checked request is sent, which setData
    // refuses for an empty or hidden row.
    const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    gridModel_->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// Every row the same whole height; the title row takes what is left.
void ResultsPage::fitRows()
{
    const int rows = kChannelCount + 1;
    const int height = grid_->height() - 2 * grid_->frameWidth();
    // The height is divided among 16 channel rows plus the title row. For example, a grid 350 high
    // with a frame of 1 leaves 348, and 348 / 17 gives 20 per row. max keeps every height at least
    // 1 on a tiny grid.
    const int rowHeight = std::max(1, height / rows);
    for (int row = 0; row < kChannelCount; ++row) {
        grid_->setRowHeight(row, rowHeight);
    }
    // The title row takes the rest: 348 - 16 × 20 = 28.
    grid_->horizontalHeader()->setFixedHeight(std::max(1, height - rowHeight * kChannelCount));
}

}  // namespace workstation::ui
