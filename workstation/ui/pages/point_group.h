#pragma once
// The record list of the measurement page: one entry per point and "Новая запись", with
// "Записать", "Очистить" and the popup menu. A view over PointCommands.
#include <QWidget>

class QAction;
class QListView;
class QMenu;
class QPushButton;

namespace workstation {
class PointCommands;
}

namespace workstation::ui {

class PointGroup : public QWidget {
    Q_OBJECT
public:
    explicit PointGroup(PointCommands& model, QWidget* parent = nullptr);

    QListView* list() const { return list_; }
    QPushButton* recordButton() const { return record_; }
    QPushButton* clearButton() const { return clear_; }
    QMenu* menu() const { return menu_; }
    QAction* deleteAction() const { return delete_; }

private:
    void refresh();

    PointCommands& model_;
    QListView* list_;
    QPushButton* record_;
    QPushButton* clear_;
    QMenu* menu_;
    QAction* delete_;
    // Set while the list shows the model's selection, which is no choice of the operator.
    bool refreshing_ = false;
};

}  // namespace workstation::ui
