#pragma once
// Keeps each column of a grid as wide as the widest text, check box or image it shows or keeps
// room for, its title included and never below its least width, and lets the last column take
// what the others leave. A cell that spans columns widens the last of them when they are narrower
// together; only spans within one row are known. Widths change only when the owner fits again,
// so that figures coming and going never move a column.
#include <QObject>
#include <QStringList>

#include <map>
#include <vector>

class QTableView;

namespace workstation::ui {

class ColumnFitter : public QObject {
public:
    // The grid owns the fitter; leastWidths holds the least width of each column from the first.
    explicit ColumnFitter(QTableView* grid, std::vector<int> leastWidths = {});

    // The column keeps room for these texts whatever it shows now: the widest figure of its
    // format, the texts of what else it can be made to show. Taken at the next fit.
    void reserveTexts(int column, const QStringList& texts);
    // The column keeps room for a check box that comes and goes with its rows.
    void reserveCheckBox(int column);

    // The owner calls it whenever what the grid holds changes in kind: other rows, spans or texts.
    void fit();
    // The columns' widths together as the last fit found them.
    int neededWidth() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Room {
        QStringList texts;
        bool checkBox = false;
    };

    std::vector<int> neededWidths() const;
    int roomWidth(const Room& room) const;
    void applyWidths();

    QTableView* grid_;
    // Kept apart from the grid: the filter sees the viewport's last events while the grid is
    // being destroyed and must not ask it for anything then.
    QObject* viewport_;
    std::vector<int> least_;
    std::map<int, Room> rooms_;
    std::vector<int> needed_;
};

}  // namespace workstation::ui
