#pragma once
// The grid asgIzm over the measurement table: row 0 the header with its check box, rows 1..16
// the channels.
#include <QAbstractTableModel>
#include <QIcon>

#include "core/measurement/measurement_table.h"

namespace workstation::ui {

class MeasurementTableModel : public QAbstractTableModel {
public:
    explicit MeasurementTableModel(MeasurementTable& table, QObject* parent = nullptr);

    // The widest text of the value, deviation and drift columns: a sign and five digits before
    // the point, beyond any signal, deviation or drift of a sensor in its range.
    static QString widestFigureText();

    MeasurementTable& table() { return table_; }
    const MeasurementTable& table() const { return table_; }
    // The table changed in rows first..last (1..16; 0 the header).
    void rowsChanged(int first, int last);
    void allChanged() { rowsChanged(0, kChannelCount); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QVariant headerData(int column, int role) const;
    QVariant checkState(int row, int column) const;

    MeasurementTable& table_;
    QIcon marker_;
    QIcon noMarker_;
};

}  // namespace workstation::ui
