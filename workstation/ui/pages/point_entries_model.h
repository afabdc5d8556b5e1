#pragma once
// The entries of the two point lists over PointCommands: the record list of the
// measurement page (every point's name, then "Новая запись") and the check list of the results
// page (every point's name with its tick for the protocol, which the operator changes here).
#include <QAbstractListModel>

namespace workstation {
class PointCommands;
}

namespace workstation::ui {

class PointEntriesModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Entries { Record, ProtocolTicks };

    PointEntriesModel(PointCommands& points, Entries entries, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    void listChanged();

    PointCommands& points_;
    const Entries entries_;
    int shownRows_ = 0;
};

}  // namespace workstation::ui
