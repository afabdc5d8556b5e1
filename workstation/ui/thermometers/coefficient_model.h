#pragma once
// One coefficient set of the thermometer in the editor as a grid: the first column names the
// rows, the others hold the set's values row by row. The values are the thermometer's own: the
// grid reads them and an edit writes them.
#include <QAbstractTableModel>
#include <QStringList>

#include <span>

namespace workstation::ui {

class CoefficientModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CoefficientModel(QStringList headers, QStringList rowNames, QObject* parent = nullptr);

    // The values shown and edited from now on; none shows empty value cells.
    void setValues(std::span<double> values);
    void setRowNames(const QStringList& names);
    // Every value zero.
    void zero();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A value cell takes the number of the text; a text that is no number changes nothing.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The operator changed a value.
    void edited();

private:
    // The value of a cell of a value column.
    double* valueAt(const QModelIndex& index) const;
    void allChanged();

    QStringList headers_;
    QStringList rowNames_;
    std::span<double> values_;
};

}  // namespace workstation::ui
