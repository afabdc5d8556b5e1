#pragma once
// Keeps each column of a grid as wide as the widest text, check box or image it shows, its title
// included, and lets the last column take what the others leave. A cell that spans columns widens
// the last of them when they are narrower together; only spans within one row are known.
#include <QObject>

#include <vector>

class QTableView;

namespace workstation::ui {

class ColumnFitter : public QObject {
public:
    // Fits again whenever the grid's model changes; the grid owns the fitter.
    explicit ColumnFitter(QTableView* grid);

    // The owner calls it again after changing the grid's spans.
    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<int> neededWidths() const;
    void applyWidths();

    QTableView* grid_;
    std::vector<int> needed_;
};

}  // namespace workstation::ui
