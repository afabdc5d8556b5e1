#pragma once
// The channel table: 16 rows of 12 cells over the 16 channels, with the merged cells of rows that
// host a reference thermometer, what each cell offers for editing, the checks of typed texts and
// the defaults filled in when a drop-down choice changes. The channels are its only data: every
// cell is worked out from them when asked. The page's grid is a view over it.
#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/channels/channel.h"
#include "core/runtime/op_result.h"

namespace workstation {

struct ProgramState;
class IniDocument;

enum ChannelColumn : int {
    ColNumber = 0,
    ColType = 1,
    ColDesignation = 2,
    ColSerial = 3,
    ColCharacteristic = 4,
    ColClass = 5,
    ColTmin = 6,
    ColTmax = 7,
    ColLength = 8,
    ColResistor = 9,
    ColCurrent = 10,
    ColCable = 11,
};
inline constexpr int kChannelColumnCount = 12;

extern const QStringList kChannelHeaders;

// Cells start..start+count-1 of a row shown as one.
struct CellSpan {
    int start = 0;
    int count = 1;
    friend bool operator==(const CellSpan&, const CellSpan&) = default;
};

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

    explicit ChannelTable(ProgramState& state, QObject* parent = nullptr);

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
    QString cell(int row, int column) const;
    QList<CellSpan> spans(int row) const { return shown(row).spans; }
    // The first column of the cell that column belongs to.
    int spanStart(int row, int column) const;

    bool canEdit(int row, int column) const;
    // The entries of the drop-down list of a cell, or nothing for a text editor.
    std::optional<QStringList> choices(int row, int column) const;
    // The entry a drop-down opens on: the hosted thermometer's name in its merged cell.
    QString currentChoice(int row, int column) const;

    // An entry of the drop-down list chosen; the row is completed and read into its channel. The
    // entry the cell already shows is no choice.
    void choose(int row, int column, const QString& entry);
    // A text typed into a text cell; the text the cell shows is no edit. A text a file cannot
    // store, or a range that is not a number, is refused with the reason and the cell keeps its text.
    OpResult commitText(int row, int column, const QString& text);

    // The channel takes the entries its row shows: a position the lists no longer offer becomes
    // the one shown, a thermometer no longer in the library is let go; a cable the cable list does
    // not offer stays. Readers of a channel (a run, a point, a copy) call it first.
    void resolveRow(int row);
    void resolveAll();
    // A run's range for a channel that had none.
    void setRange(int row, const QString& tmin, const QString& tmax);
    // The shared lists changed (cables read again): every row is shown anew.
    void listsChanged();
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
    // A thermometer's resistor, current and cable go into the channels that host it.
    void pushThermometer(int position);
    void pushAllThermometers();

    // The section "Channels" of vesk.ini and of a project: key "Chan" + number.
    OpResult save(IniDocument& file);
    void load(const IniDocument& file);

    void addChangeListener(ChangeListener listener) { changeListeners_.push_back(std::move(listener)); }
    void setThermometerListener(ThermometerListener listener) { thermometerListener_ = std::move(listener); }

signals:
    // A typed text was refused; the reason, for the operator.
    void textRefused(const QString& reason);

private:
    using Row = std::array<QString, kChannelColumnCount>;
    // A row as the table shows it, with its merged cells.
    struct ShownRow {
        Row cells;
        QList<CellSpan> spans;
    };

    static size_t offset(int row) { return static_cast<size_t>(row - 1); }
    Channel& channel(int row);
    const Channel& channel(int row) const;
    int hostPosition(int row) const;
    int typePosition(int row) const;
    int typeOf(const Row& cells) const;
    QString cableEntry(const QString& cable, bool emptyWhenNone, const QString& unchanged) const;
    // The entry of the cable list for a sensor's cable, empty when the list has none.
    QString offeredCable(const QString& cable) const;
    QStringList classChoices(int row) const;

    ShownRow shown(int row) const;
    void showHost(ShownRow& row, int position, int refResistor, int measCurrent, const QString& cable) const;
    void showSensor(Row& cells, const Channel& channel) const;
    static QList<CellSpan> equalNeighbours(const Row& cells);
    // The choices below work on a copy of the row as shown, which the channel then takes.
    void chooseType(int row, Row& cells, const QString& entry);
    void chooseHost(int row, Row& cells, int position);
    void chooseCharacteristic(Row& cells, const QString& entry);
    void chooseHostParameter(int row, Row& cells, int column, const QString& entry, int position);
    void fillSensorDefaults(int row, Row& cells, int type);
    // The channel takes the row's cells.
    void take(int row, const Row& cells);
    // The one way a channel's set-up changes: when its stored text differs after the edit, the
    // figures measured with the old set-up go and the listeners hear of the change.
    void change(int row, ChangeCause cause, const std::function<void()>& edit);
    void forgetFigures(int row);
    // The channel takes the row's cells, or a channel string.
    void settle(int row, const Row& cells, ChangeCause cause);
    void replaceChannel(int row, const QString& text, ChangeCause cause);
    void notify(int row, ChangeCause cause);
    void rowsChanged(int first, int last);

    ProgramState& state_;
    QString clipboard_;
    std::vector<ChangeListener> changeListeners_;
    ThermometerListener thermometerListener_;
};

}  // namespace workstation
