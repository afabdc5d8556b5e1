#pragma once
// The channel table as the page's grid sees it: 16 rows of 12 cells over the 16 channels. The
// channels are its only data; the rows are shown by ShownChannelRows and edited by ChannelRules,
// and every change of a set-up passes the one method that forgets the old figures and tells the
// listeners.
#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "core/channels/channel.h"
#include "core/channels/channel_columns.h"
#include "core/channels/channel_rules.h"
#include "core/channels/shown_channel_rows.h"
#include "core/runtime/op_result.h"

namespace workstation {

extern const QStringList kChannelHeaders;

// Why a row changed: the operator edited a cell, or a command replaced the whole channel (paste,
// clear, load, reset, a thermometer unticked, renamed or deleted).
enum class ChangeCause { CellEdit, Command };

class ChannelTable : public QAbstractTableModel {
    Q_OBJECT
public:
    using ChangeListener = std::function<void(int row, ChangeCause cause)>;
    // Called with the position of a thermometer whose resistor, current or cable a row changed.
    using ThermometerListener = std::function<void(int position)>;

    // The entries of a cell's drop-down list (a QStringList); nothing for a text cell.
    static constexpr int kChoicesRole = Qt::UserRole;

    explicit ChannelTable(const ChannelData& data, QObject* parent = nullptr);

    // The model over the channels: index row 0..15 is channel 1..16. Display is the cell's text,
    // edit the entry an editor opens on; only a cell the operator may change now is editable.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An entry of the cell's list is chosen, a text is typed into any other cell; a refused text
    // is announced by textRefused and the cell keeps its text.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Rows are channel numbers 1..16; column 0 is the number.
    QString cell(int row, int column) const { return rows_.cell(row, column); }
    QList<CellSpan> spans(int row) const { return rows_.spans(row); }
    bool canEdit(int row, int column) const { return rules_.canEdit(row, column); }

    // An entry of the drop-down list chosen; the row is completed and read into its channel. The
    // entry the cell already shows is no choice.
    void choose(int row, int column, const QString& entry);
    // A text typed into a text cell; the text the cell shows is no edit. A text a file cannot
    // store, or a range that is not a number, is refused with the reason and the cell keeps its text.
    OpResult commitText(int row, int column, const QString& text);

    // The channel as its readers (a run, a point, a copy) take it: as its row shows it, a hosted
    // thermometer's resistor, current and cable read from the thermometer.
    Channel setupOf(int row) const { return rules_.setupOf(row); }
    // A run's range for a channel that had none.
    void setRange(int row, const QString& tmin, const QString& tmax);
    // The shared lists changed (cables read again): every row is shown anew.
    void listsChanged();
    // The channel string of a channel, as it stands, with its hosted thermometer's resistor, current
    // and cable; a thermometer the library does not have is none.
    QString channelString(int row) const;
    // A command replaces the whole channel by a channel string; a thermometer it names that the
    // library does not have is dropped, and the row shows the channel's own type.
    void replaceChannel(int row, const QString& text);
    // Every channel cleared (remembered characteristics and classes kept).
    void resetAll();

    // The popup of the number column.
    bool menuAllowed() const;
    void copyChannel(int row);
    bool canPaste() const { return !clipboard_.isEmpty(); }
    void pasteChannel(int row);
    bool canClear(int row) const;
    void clearChannel(int row);

    // Thermometer operations on the rows that host one: unticked or deleted (names compared
    // ignoring case) or renamed (compared exactly), the hosts are cleared.
    void resetHostsOf(const QString& name);
    void resetHostsExactly(const QString& name);
    // A thermometer changed its kind, resistor, current or cable: the rows that host it show it anew.
    void thermometerChanged(int position);

    void addChangeListener(ChangeListener listener) { changeListeners_.push_back(std::move(listener)); }
    void setThermometerListener(ThermometerListener listener) { thermometerListener_ = std::move(listener); }

signals:
    // A typed text was refused; the reason, for the operator.
    void textRefused(const QString& reason);

private:
    Channel& channel(int row);
    const Channel& channel(int row) const;
    // A parameter chosen in a host row goes to its thermometer, which every row that hosts it shows.
    void shareHostParameter(int row, const CellChoice& choice, int position);
    // The one way a channel's set-up changes: when its channel string differs after the edit, the
    // figures measured with the old set-up go and the listeners hear of the change.
    void change(int row, ChangeCause cause, const std::function<void()>& edit);
    // The row's channel string was before when an edit began.
    void changed(int row, ChangeCause cause, const QString& before);
    void forgetFigures(int row);
    // A thermometer deleted or renamed since the channel string was written is no host.
    void dropMissingHost(Channel& channel) const;
    // The channel takes the row.
    void settle(int row, const ShownRow& shown, ChangeCause cause);
    void notify(int row, ChangeCause cause);
    void rowsChanged(int first, int last);

    const ChannelData data_;
    ShownChannelRows rows_;
    ChannelRules rules_;
    QString clipboard_;
    std::vector<ChangeListener> changeListeners_;
    ThermometerListener thermometerListener_;
};

}  // namespace workstation
