#pragma once
// Page "Каналы": the grid over the channel table, its popup and the button that clears the whole
// table.
#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class QPushButton;
class QTableView;

namespace workstation {
class ChannelTable;
class Prompter;
}  // namespace workstation

namespace workstation::ui {

class ColumnFitter;

class ChannelsPage : public QWidget {
    Q_OBJECT
public:
    // markModified marks the open project modified.
    ChannelsPage(ChannelTable& table, Prompter& prompter, std::function<void()> markModified,
                 QWidget* parent = nullptr);

    QTableView* grid() const { return grid_; }
    QMenu* channelMenu() const { return menu_; }
    QPushButton* clearButton() const { return clearButton_; }
    // The popup of the number column for a row (1..16) at a position of the grid; nothing during a run.
    void openChannelMenu(int row, const QPoint& at);
    // The question of the clear button; Yes clears every channel.
    void clearAll();

private:
    void buildMenu();
    // The merged cells of the rows that host a thermometer, as the table has them now, and the
    // columns fitted to them.
    void showSpans();

    ChannelTable& table_;
    Prompter& prompter_;
    std::function<void()> markModified_;
    QTableView* grid_;
    ColumnFitter* columns_ = nullptr;
    QMenu* menu_;
    QAction* pasteAction_ = nullptr;
    QAction* clearChannelAction_ = nullptr;
    QPushButton* clearButton_;
    int menuRow_ = 0;
};

}  // namespace workstation::ui
