#pragma once
// The grid asgCalc over the KTPR form's error table: Tг, dT and the permitted error of each
// point. Every command of the form that changes the rows goes through here, so the view hears of
// it; a typed cell reaches the form through setData, and a text the form refuses leaves the cell.
#include <QAbstractTableModel>

#include "core/report/ktpr_form.h"

namespace workstation::ui {

class KtprErrorTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit KtprErrorTableModel(report::KtprForm& form, QObject* parent = nullptr)
        : QAbstractTableModel(parent), form_(form)
    {
    }

    void show(const report::KtprPair& pair);
    void addRow();
    void deleteRow(int row);
    void calculate();
    report::KtprHandOver accept();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The permitted error is editable only while the table is the formula.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void deviationsChanged();

    report::KtprForm& form_;
};

}  // namespace workstation::ui
