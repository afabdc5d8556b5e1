#pragma once
// The grid asgCalib over the calibrated values of a dialog's items: a row per item, its name and
// its value with five decimals, the chosen item's value in bold.
#include <QAbstractTableModel>
#include <QStringList>

#include <optional>
#include <vector>

namespace workstation::ui {

class CalibrationGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The names are aligned as given, the values centred; both vertically centred.
    CalibrationGridModel(const QStringList& titles, Qt::Alignment nameAlignment, QObject* parent = nullptr);

    // One row per name; a value stays with its name, any other row starts empty.
    void setRows(const QStringList& names);
    // Empty for a row out of range.
    QString name(int row) const;
    // Nothing for a row out of range.
    void setValue(int row, std::optional<double> value);
    void setChosen(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Row {
        QString name;
        std::optional<double> value;
    };

    QVariant text(const Row& row, int column) const;
    void valueChanged(int row);

    const QStringList titles_;
    const Qt::Alignment nameAlignment_;
    std::vector<Row> rows_;
    int chosen_ = -1;
};

}  // namespace workstation::ui
