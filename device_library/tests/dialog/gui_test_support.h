#pragma once
// Driving modal windows from a test: actions run once the expected window has become modal; the
// ADC grid's cells read and written through its model, as the view does.
#include <QApplication>
#include <QBrush>
#include <QTableView>
#include <QTimer>

#include <functional>

namespace vesk::dialog::testing {

class GridCell {
public:
    GridCell(QTableView& grid, int row, int column) : model_(*grid.model()), index_(model_.index(row, column)) {}

    QString text() const { return index_.data(Qt::DisplayRole).toString(); }
    // As a cell editor hands over what it holds.
    void setText(const QString& text) { model_.setData(index_, text, Qt::EditRole); }
    QVariant data(int role) const { return index_.data(role); }
    QBrush foreground() const { return index_.data(Qt::ForegroundRole).value<QBrush>(); }
    QBrush background() const { return index_.data(Qt::BackgroundRole).value<QBrush>(); }
    Qt::ItemFlags flags() const { return model_.flags(index_); }
    const QModelIndex& index() const { return index_; }

private:
    QAbstractItemModel& model_;
    QModelIndex index_;
};

// Runs `act` on the first window of type W that becomes the active modal window.
template <class W>
void onModal(std::function<void(W&)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        if (window == nullptr) return;
        timer->stop();
        timer->deleteLater();
        act(*window);
    });
    timer->start();
}

}  // namespace vesk::dialog::testing
