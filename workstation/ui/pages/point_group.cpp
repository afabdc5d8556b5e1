/*
 * Builds the record list of points, two buttons and a popup menu, all of which call PointCommands
 * directly. The list shows a PointEntriesModel in Record mode. On each listChanged, refresh moves
 * the list's current entry to recordSelection and enables "Удалить точку" by deleteEnabled. A move
 * of the current entry made by the operator goes back through selectRecordEntry; one made by
 * refresh does not.
 */
#include "point_group.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/points/point_commands.h"
#include "pages/point_entries_model.h"

namespace workstation::ui {

PointGroup::PointGroup(PointCommands& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      list_(new QListView(this)),
      record_(new QPushButton(QStringLiteral("Записать"), this)),
      clear_(new QPushButton(QStringLiteral("Очистить"), this)),
      menu_(new QMenu(this))
{
    setObjectName(QStringLiteral("pointGroup"));
    list_->setObjectName(QStringLiteral("lbIzm1"));
    // Every entry is one line: the list lays out thousands of points without measuring each.
    list_->setUniformItemSizes(true);
    // The entries model is parented to the group, so it lives as long as the group does.
    list_->setModel(new PointEntriesModel(model_, PointEntriesModel::Entries::Record, this));
    record_->setObjectName(QStringLiteral("btnIzmWrite"));
    clear_->setObjectName(QStringLiteral("btnIzmClear"));
    menu_->setObjectName(QStringLiteral("pmIzm"));
    // The delete action is kept so that refresh can enable and disable it.
    delete_ = menu_->addAction(QStringLiteral("Удалить точку"), &model_, &PointCommands::deleteSelected);
    menu_->addAction(QStringLiteral("Записать точку"), &model_, &PointCommands::record);
    menu_->addAction(QStringLiteral("Очистить всё"), &model_, &PointCommands::clearAll);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(record_);
    buttons->addWidget(clear_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    layout->addLayout(buttons);

    connect(record_, &QPushButton::clicked, &model_, &PointCommands::record);
    connect(clear_, &QPushButton::clicked, &model_, &PointCommands::clearAll);
    // selectionModel() exists only after setModel, so this connection must come after it.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // Without the guard, refresh's own setCurrentIndex would be sent back to the model as the
        // operator's choice.
        if (!refreshing_) model_.selectRecordEntry(current.row());
    });
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(list_->viewport()->mapToGlobal(at)); });
    connect(&model_, &PointCommands::listChanged, this, &PointGroup::refresh);
    // The first refresh shows the model's selection before any change has arrived.
    refresh();
}

void PointGroup::refresh()
{
    refreshing_ = true;
    // A recordSelection outside the rows gives an invalid index, which clears the list's current
    // entry.
    list_->setCurrentIndex(list_->model()->index(model_.recordSelection(), 0));
    refreshing_ = false;
    delete_->setEnabled(model_.deleteEnabled());
}

}  // namespace workstation::ui
