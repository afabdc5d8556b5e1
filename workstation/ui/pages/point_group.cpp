#include "point_group.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/points/point_list_model.h"

namespace workstation::ui {

PointGroup::PointGroup(PointListModel& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      list_(new QListWidget(this)),
      record_(new QPushButton(QStringLiteral("Записать"), this)),
      clear_(new QPushButton(QStringLiteral("Очистить"), this)),
      menu_(new QMenu(this))
{
    setObjectName(QStringLiteral("pointGroup"));
    list_->setObjectName(QStringLiteral("lbIzm1"));
    record_->setObjectName(QStringLiteral("btnIzmWrite"));
    clear_->setObjectName(QStringLiteral("btnIzmClear"));
    menu_->setObjectName(QStringLiteral("pmIzm"));
    delete_ = menu_->addAction(QStringLiteral("Удалить точку"), &model_, &PointListModel::deleteSelected);
    menu_->addAction(QStringLiteral("Записать точку"), &model_, &PointListModel::record);
    menu_->addAction(QStringLiteral("Очистить всё"), &model_, &PointListModel::clearAll);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(record_);
    buttons->addWidget(clear_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    layout->addLayout(buttons);

    connect(record_, &QPushButton::clicked, &model_, &PointListModel::record);
    connect(clear_, &QPushButton::clicked, &model_, &PointListModel::clearAll);
    connect(list_, &QListWidget::currentRowChanged, &model_, &PointListModel::selectRecordEntry);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(list_->viewport()->mapToGlobal(at)); });
    connect(&model_, &PointListModel::listChanged, this, &PointGroup::refresh);
    refresh();
}

void PointGroup::refresh()
{
    const QSignalBlocker quiet(list_);
    const QStringList entries = model_.recordEntries();
    if (list_->count() != entries.size()) {
        list_->clear();
        list_->addItems(entries);
    } else {
        for (int i = 0; i < entries.size(); ++i) {
            list_->item(i)->setText(entries[i]);
        }
    }
    list_->setCurrentRow(model_.recordSelection());
    delete_->setEnabled(model_.deleteEnabled());
}

}  // namespace workstation::ui
