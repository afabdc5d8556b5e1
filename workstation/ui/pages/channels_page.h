#pragma once
// Page "Каналы": the channel table over the sixteen channels, its popup and the button that
// clears the whole table.
#include <QWidget>

#include <functional>

class QMenu;
class QPushButton;
class QTableWidget;

namespace workstation {
class ChannelTable;
class Prompter;
struct OpResult;
}  // namespace workstation

namespace workstation::ui {

class ChannelCellDelegate;

class ChannelsPage : public QWidget {
    Q_OBJECT
public:
    // setModified marks the open project modified.
    ChannelsPage(ChannelTable& table, Prompter& prompter, std::function<void()> setModified, QWidget* parent = nullptr);

    // Ends an edit in progress, keeping its text; every reader of the channels calls it first.
    void commitEditor();
    // Shows every row as the table holds it (after loads, resets and thermometer changes).
    void refreshRows();

    QTableWidget* grid() const { return grid_; }
    QMenu* channelMenu() const { return menu_; }
    QPushButton* clearButton() const { return clearButton_; }
    // The popup of the number column for a row (1..16) at a position of the grid; nothing during a run.
    void openChannelMenu(int row, const QPoint& at);
    // The question of the clear button; Yes clears every channel.
    void clearAll();

private:
    void buildMenu();
    void refreshRow(int row);
    void committed(const OpResult& result);

    ChannelTable& table_;
    Prompter& prompter_;
    std::function<void()> setModified_;
    QTableWidget* grid_;
    ChannelCellDelegate* delegate_;
    QMenu* menu_;
    QPushButton* clearButton_;
    int menuRow_ = 0;
};

}  // namespace workstation::ui
