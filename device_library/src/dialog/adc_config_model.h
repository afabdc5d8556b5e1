#pragma once
// The ADC grid as a table model over a working copy of one configuration: one column per
// measuring step after the captions, one row per field after the step headers (adc_grid_rows.h).
// Edits change the working copy only; the dialog decides when it becomes the configuration.
#include <QAbstractTableModel>
#include <QColor>

#include "adc/adc_config.h"

namespace vesk::dialog {

class AdcConfigModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void load(const adc::TADCCfg& cfg);
    const adc::TADCCfg& config() const { return work_; }

    // Any level; levels outside 0..3 act as 2.
    void setAccessLevel(int level);
    int accessLevel() const { return level_; }
    bool editable(int row, int column) const;

    // Text colours of step cells that may and may not be edited.
    void setTextColours(const QColor& normal, const QColor& locked);
    void setHintsOn(bool on);
    // The hint of a step cell while hints are on; empty otherwise and for other cells.
    QString hint(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Drop-down rows take a text of the row (an unknown text finds the row's place 0, an empty
    // one its first empty place), number rows a number, check rows a check state.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QString text(int row, int step) const;
    bool ticked(int row, int step) const;
    QVariant background(int row, int step) const;
    void store(int row, int step, const QVariant& value, int role);
    void storeCurrent(int row, int step, const QString& text);
    void allCellsChanged();

    adc::TADCCfg work_;
    int level_ = 0;
    QColor normalText_;
    QColor lockedText_;
    bool hintsOn_ = false;
};

}  // namespace vesk::dialog
