#include "results_page.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/points/point_list_model.h"
#include "core/points/point_source.h"
#include "core/vocabulary.h"
#include "platform/text/float_format.h"

namespace workstation::ui {

namespace {

enum Column {
    ChoiceColumn,
    NumberColumn,
    SerialColumn,
    NshColumn,
    TminColumn,
    TmaxColumn,
    ValueColumn,
    DeviationColumn
};
constexpr int kColumnCount = 8;
const QStringList kTitles = {QString(),
                             QStringLiteral("Канал"),
                             QStringLiteral("Зав. №"),
                             QStringLiteral("НСХ"),
                             QStringLiteral("Tmin"),
                             QStringLiteral("Tmax"),
                             QStringLiteral("Значение"),
                             QStringLiteral("Откл. от НСХ")};

QString shown(double v)
{
    return QString::fromStdString(platform::text::formatFixed(v, 10, 5));
}

// Entry position of a list, or an empty text for a position outside it (a channel's "none").
QString entryOf(const QStringList& list, int position)
{
    return (position >= 0 && position < list.size()) ? list[position] : QString();
}

QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

}  // namespace

ResultsPage::ResultsPage(PointListModel& model, const PointSource& channels, QWidget* parent)
    : QWidget(parent),
      model_(model),
      channels_(channels),
      form_(nullptr),
      name_(new QLabel(this)),
      tref_(new QLineEdit(this)),
      grid_(new QTableWidget(kChannelCount, kColumnCount, this)),
      points_(new QListWidget(this)),
      pointMenu_(new QMenu(this)),
      ktpr_(new QCheckBox(QStringLiteral("КТПР"), this)),
      protocol_(new QPushButton(QStringLiteral("Протокол"), this))
{
    setObjectName(QStringLiteral("resultsPage"));
    points_->setObjectName(QStringLiteral("clbRez"));
    pointMenu_->setObjectName(QStringLiteral("pmRez"));
    ktpr_->setObjectName(QStringLiteral("chbxRezKTPR"));
    protocol_->setObjectName(QStringLiteral("btnRezProtocol"));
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

    pointMenu_->addAction(QStringLiteral("Выбрать все точки"), this, [this] { model_.setAllTicked(true); });
    pointMenu_->addAction(QStringLiteral("Очистить выбранное"), this, [this] { model_.setAllTicked(false); });
    points_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(points_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pointMenu_->popup(points_->viewport()->mapToGlobal(at)); });
    connect(points_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { model_.showPoint(points_->row(item)); });
    connect(points_, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { model_.setTicked(points_->row(item), item->checkState() == Qt::Checked); });
    connect(ktpr_, &QCheckBox::clicked, &model_, &PointListModel::setProtocolKtpr);
    connect(protocol_, &QPushButton::clicked, this, &ResultsPage::protocolRequested);
    connect(grid_, &QTableWidget::cellClicked, this, &ResultsPage::clickCell);
    connect(&model_, &PointListModel::listChanged, this, &ResultsPage::refreshList);
    connect(&model_, &PointListModel::shownChanged, this, &ResultsPage::showPoint);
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
    grid_->setHorizontalHeaderLabels(kTitles);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->installEventFilter(this);
    for (int row = 0; row < kChannelCount; ++row) {
        grid_->setItem(row, NumberColumn, cell(QStringLiteral("%1").arg(row + 1, 2, 10, QLatin1Char('0'))));
        for (int column = SerialColumn; column < kColumnCount; ++column) {
            grid_->setItem(row, column, cell(QString()));
        }
    }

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
    protocol_->setEnabled(visible);
    ktpr_->setEnabled(visible);
}

void ResultsPage::refreshList()
{
    const PointList& points = model_.points();
    const QSignalBlocker quiet(points_);
    if (points_->count() != points.count()) {
        points_->clear();
        for (int k = 0; k < points.count(); ++k) {
            auto* item = new QListWidgetItem(points_);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        }
    }
    for (int k = 0; k < points.count(); ++k) {
        points_->item(k)->setText(points.at(k).name);
        points_->item(k)->setCheckState(points.ticked(k) ? Qt::Checked : Qt::Unchecked);
    }
    points_->setCurrentRow(model_.shownPoint());
    const QSignalBlocker quietBox(ktpr_);
    ktpr_->setChecked(points.protocolKtpr);
    setResultsVisible(!points.isEmpty());
}

// The grid keeps the last shown point when none is left to show.
void ResultsPage::showPoint()
{
    const int k = model_.shownPoint();
    if (!model_.points().contains(k)) return;
    const Point& point = model_.points().at(k);
    name_->setText(point.name);
    tref_->setText(shown(point.tref));
    for (const ChannelResult& channel : point.channels) {
        showRow(channel);
    }
    const QSignalBlocker quiet(points_);
    points_->setCurrentRow(k);
}

void ResultsPage::showRow(const ChannelResult& channel)
{
    const int row = channel.no() - 1;
    const bool visible = channel.on && channels_.sensorTypeNow(channel.no()) == channel.sensorType;
    QTableWidgetItem* choice = grid_->item(row, ChoiceColumn);
    if (visible) {
        if (choice == nullptr) {
            choice = cell(QString());
            grid_->setItem(row, ChoiceColumn, choice);
        }
        choice->setCheckState(channel.selected ? Qt::Checked : Qt::Unchecked);
    } else {
        delete grid_->takeItem(row, ChoiceColumn);
    }
    const QStringList texts = {channel.serial,       entryOf(characteristicsOf(channel.sensorType), channel.nshIndex),
                               channel.tmin,         channel.tmax,
                               shown(channel.value), shown(channel.deviation)};
    const QColor background = palette().color(visible ? QPalette::Base : QPalette::Midlight);
    for (int column = SerialColumn; column < kColumnCount; ++column) {
        QTableWidgetItem* item = grid_->item(row, column);
        item->setText(visible ? texts[column - SerialColumn] : QString());
        item->setBackground(background);
    }
}

void ResultsPage::clickCell(int row, int column)
{
    QTableWidgetItem* choice = grid_->item(row, ChoiceColumn);
    if (column != ChoiceColumn || choice == nullptr) return;
    model_.setChannelChoice(row + 1, choice->checkState() != Qt::Checked);
}

bool ResultsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::Resize) fitRows();
    return QWidget::eventFilter(watched, event);
}

// Every row the same whole height; the title row takes what is left.
void ResultsPage::fitRows()
{
    const int rows = kChannelCount + 1;
    const int height = grid_->height() - 2 * grid_->frameWidth();
    const int rowHeight = std::max(1, height / rows);
    for (int row = 0; row < kChannelCount; ++row) {
        grid_->setRowHeight(row, rowHeight);
    }
    grid_->horizontalHeader()->setFixedHeight(std::max(1, height - rowHeight * kChannelCount));
}

}  // namespace workstation::ui
