#pragma once
// The grid asgTerm over the KTPR form: the pair's two thermometers with their designation, serial
// number and whether each is the hot or the cold one, the hot one in maroon, the cold in navy.
#include <QAbstractTableModel>

#include "core/report/ktpr_form.h"

namespace workstation::ui {

class KtprPairModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit KtprPairModel(const report::KtprForm& form, QObject* parent = nullptr)
        : QAbstractTableModel(parent), form_(form)
    {
    }

    // The form was shown for a pair or its hot and cold were swapped.
    void allChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool hot(int row) const;
    QString text(int row, int column) const;

    const report::KtprForm& form_;
};

}  // namespace workstation::ui
