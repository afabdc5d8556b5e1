#pragma once
// The grid asgRez over the point PointCommands shows: a row per channel with the choice
// for the protocol where the channel is ticked and of the type it had when recorded. The rows are
// taken as the point is shown, so the grid keeps the last point when none is left to show.
#include <QAbstractTableModel>
#include <QStringList>

#include <array>
#include <optional>

#include "core/vocabulary/vocabulary.h"

namespace workstation {
class ChannelResult;
class PointCommands;
class PointSource;
}  // namespace workstation

namespace workstation::ui {

class ResultsGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        ChoiceColumn,
        NumberColumn,
        SerialColumn,
        NshColumn,
        TminColumn,
        TmaxColumn,
        ValueColumn,
        DeviationColumn,
        ColumnCount
    };

    ResultsGridModel(PointCommands& points, const PointSource& channels, QObject* parent = nullptr);

    // Every text a column from the serial on shows for any point, so that showing another point
    // moves no column.
    QStringList textsOfEveryPoint(int column) const;
    // The widest text of the value and deviation columns: a sign and five digits before the point.
    static QString widestFigureText();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The choice of a row's tick, for every point; a row without a tick takes none.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // A channel of the shown point as the grid shows it.
    struct ShownRow {
        bool visible = false;
        bool selected = false;
        QStringList texts;  // serial to deviation
    };

    void takeShownPoint();
    ShownRow rowOf(const ChannelResult& channel) const;
    // Serial to deviation of a channel as recorded.
    static QStringList textsOf(const ChannelResult& channel);
    static QString recordedText(const ChannelResult& channel, int column);
    QVariant textOf(int row, int column) const;

    PointCommands& points_;
    const PointSource& channels_;
    std::array<std::optional<ShownRow>, kChannelCount> rows_;
};

}  // namespace workstation::ui
