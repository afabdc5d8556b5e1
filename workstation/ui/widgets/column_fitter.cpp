#include "widgets/column_fitter.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <numeric>

namespace workstation::ui {

namespace {

struct RowSpan {
    int row;
    int column;
    int count;
};

}  // namespace

ColumnFitter::ColumnFitter(QTableView* grid) : QObject(grid), grid_(grid)
{
    const QAbstractItemModel* model = grid_->model();
    connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFitter::fit);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnFitter::fit);
    connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::fit);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFitter::fit);
    grid_->viewport()->installEventFilter(this);
    fit();
}

void ColumnFitter::fit()
{
    needed_ = neededWidths();
    applyWidths();
}

bool ColumnFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_->viewport() && event->type() == QEvent::Resize) applyWidths();
    return QObject::eventFilter(watched, event);
}

std::vector<int> ColumnFitter::neededWidths() const
{
    const QAbstractItemModel* model = grid_->model();
    const QHeaderView* header = grid_->horizontalHeader();
    // A cell's rectangle leaves out the grid line on its right.
    const int line = grid_->showGrid() ? 1 : 0;
    std::vector<int> needed(static_cast<size_t>(model->columnCount()), 0);
    if (!header->isHidden()) {
        for (size_t c = 0; c < needed.size(); ++c)
            needed[c] = header->sectionSizeHint(static_cast<int>(c));
    }
    std::vector<RowSpan> spans;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount();) {
            const int count = grid_->columnSpan(row, column);
            if (count > 1) {
                spans.push_back({row, column, count});
            } else {
                int& width = needed[static_cast<size_t>(column)];
                width = std::max(width, grid_->sizeHintForIndex(model->index(row, column)).width() + line);
            }
            column += std::max(count, 1);
        }
    }
    for (const RowSpan& span : spans) {
        const auto first = needed.begin() + span.column;
        const auto end = first + std::min<std::ptrdiff_t>(span.count, needed.end() - first);
        const int together = std::accumulate(first, end, 0);
        const int width = grid_->sizeHintForIndex(model->index(span.row, span.column)).width() + line;
        if (width > together) *(end - 1) += width - together;
    }
    return needed;
}

void ColumnFitter::applyWidths()
{
    if (needed_.empty()) return;
    const int last = static_cast<int>(needed_.size()) - 1;
    int others = 0;
    for (int c = 0; c < last; ++c) {
        grid_->setColumnWidth(c, needed_[static_cast<size_t>(c)]);
        others += needed_[static_cast<size_t>(c)];
    }
    grid_->setColumnWidth(last, std::max(needed_.back(), grid_->viewport()->width() - others));
}

}  // namespace workstation::ui
