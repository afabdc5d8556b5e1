/*
 * Computes column widths for a QTableView and applies them. fit measures the needed widths once
 * and stores them; the viewport's resize and show events only apply the stored widths again, with
 * the last column stretched into any space left in the viewport. A needed width comes from the
 * least width, the header's hint, reserved rooms measured as centred style cells, and the size
 * hint of each unspanned cell. Spans are measured after all single cells, so any extra width they
 * need goes to their last column.
 */
#include "widgets/column_fitter.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>
#include <numeric>

namespace workstation::ui {

namespace {

// A cell that spans columns, kept for the second pass.
struct RowSpan {
    int row;
    int column;
    int count;
};

}  // namespace

ColumnFitter::ColumnFitter(QTableView* grid, std::vector<int> leastWidths)
    : QObject(grid), grid_(grid), viewport_(grid->viewport()), least_(std::move(leastWidths))
{
    viewport_->installEventFilter(this);
}

void ColumnFitter::reserveTexts(int column, const QStringList& texts)
{
    rooms_[column].texts = texts;
}

void ColumnFitter::reserveCheckBox(int column)
{
    rooms_[column].checkBox = true;
}

void ColumnFitter::fit()
{
    needed_ = neededWidths();
    applyWidths();
}

int ColumnFitter::neededWidth() const
{
    return std::accumulate(needed_.begin(), needed_.end(), 0);
}

bool ColumnFitter::eventFilter(QObject* watched, QEvent* event)
{
    // A viewport that a dialog's first layout widens as it is shown reports no resize of its own.
    const bool resized = event->type() == QEvent::Resize || event->type() == QEvent::Show;
    if (watched == viewport_ && resized) applyWidths();
    return QObject::eventFilter(watched, event);
}

std::vector<int> ColumnFitter::neededWidths() const
{
    const QAbstractItemModel* model = grid_->model();
    const QHeaderView* header = grid_->horizontalHeader();
    // A cell's rectangle leaves out the grid line on its right.
    const int line = grid_->showGrid() ? 1 : 0;
    // Columns beyond leastWidths start at zero, and a room for a column the model lacks is
    // ignored.
    std::vector<int> needed(static_cast<size_t>(model->columnCount()), 0);
    for (size_t c = 0; c < needed.size(); ++c) {
        if (c < least_.size()) needed[c] = least_[c];
        if (!header->isHidden()) needed[c] = std::max(needed[c], header->sectionSizeHint(static_cast<int>(c)));
    }
    for (const auto& [column, room] : rooms_) {
        if (column < static_cast<int>(needed.size()))
            needed[static_cast<size_t>(column)] = std::max(needed[static_cast<size_t>(column)], roomWidth(room) + line);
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
            // std::max keeps the loop advancing by at least one column.
            column += std::max(count, 1);
        }
    }
    for (const RowSpan& span : spans) {
        const auto first = needed.begin() + span.column;
        // The span is clipped to the model's columns. For example, needs of 40 and 30 under a span
        // whose hint is 100 give its last column 30 + 30 = 60.
        const auto end = first + std::min<std::ptrdiff_t>(span.count, needed.end() - first);
        const int together = std::accumulate(first, end, 0);
        const int width = grid_->sizeHintForIndex(model->index(span.row, span.column)).width() + line;
        if (width > together) *(end - 1) += width - together;
    }
    return needed;
}

// As wide as a centred cell of the grid that holds the widest of the texts, with its check box.
int ColumnFitter::roomWidth(const Room& room) const
{
    QStyleOptionViewItem option;
    option.initFrom(grid_);
    option.widget = grid_;
    option.font = grid_->font();
    option.displayAlignment = Qt::AlignCenter;
    if (room.checkBox) option.features |= QStyleOptionViewItem::HasCheckIndicator;
    // An empty text list is measured once with no text, which gives the width of the check box or
    // of an empty cell alone.
    const QStringList texts = room.texts.isEmpty() ? QStringList{QString()} : room.texts;
    int widest = 0;
    for (const QString& text : texts) {
        option.text = text;
        // The style measures text only when there is some.
        option.features.setFlag(QStyleOptionViewItem::HasDisplay, !text.isEmpty());
        widest =
            std::max(widest, grid_->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, {}, grid_).width());
    }
    return widest;
}

void ColumnFitter::applyWidths()
{
    // Nothing is applied before the first fit.
    if (needed_.empty()) return;
    const int last = static_cast<int>(needed_.size()) - 1;
    int others = 0;
    for (int c = 0; c < last; ++c) {
        grid_->setColumnWidth(c, needed_[static_cast<size_t>(c)]);
        others += needed_[static_cast<size_t>(c)];
    }
    // The last column never shrinks below its need. For example, needs of 50, 60 and 40 in a
    // 200-pixel viewport give the last column 200 − 110 = 90.
    grid_->setColumnWidth(last, std::max(needed_.back(), grid_->viewport()->width() - others));
}

}  // namespace workstation::ui
