#pragma once
// The record list of the measurement page: one entry per point and "Новая запись", with
// "Записать", "Очистить" and the popup menu. A view over the point list model.
#include <QWidget>

class QAction;
class QListView;
class QMenu;
class QPushButton;

namespace workstation {
class PointListModel;
}

namespace workstation::ui {

class PointGroup : public QWidget {
    Q_OBJECT
public:
    explicit PointGroup(PointListModel& model, QWidget* parent = nullptr);

    QListView* list() const { return list_; }
    QPushButton* recordButton() const { return record_; }
    QPushButton* clearButton() const { return clear_; }
    QMenu* menu() const { return menu_; }
    QAction* deleteAction() const { return delete_; }

private:
    void refresh();

    PointListModel& model_;
    QListView* list_;
    QPushButton* record_;
    QPushButton* clear_;
    QMenu* menu_;
    QAction* delete_;
    // Set while the list shows the model's selection, which is no choice of the operator.
    bool refreshing_ = false;
};

}  // namespace workstation::ui
