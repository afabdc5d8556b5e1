#pragma once
// The channel table: 16 rows of 12 cells over the 16 channels, with the merged cells of rows that
// host a reference thermometer, what each cell offers for editing, the checks of typed texts and
// the defaults filled in when a drop-down choice changes. The page is a view over it.
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/channels/channel.h"
#include "core/op_result.h"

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
inline constexpr int ChannelColumnCount = 12;

extern const QStringList ChannelHeaders;

// Cells start..start+count-1 of a row shown as one.
struct CellSpan {
    int start = 0;
    int count = 1;
    friend bool operator==(const CellSpan&, const CellSpan&) = default;
};

// Why a row changed: the operator edited a cell, or a command replaced the whole channel (paste,
// clear, a thermometer unticked, renamed or deleted).
enum class ChangeCause { CellEdit, Command };

class ChannelTable {
public:
    using ChangeListener = std::function<void(int row, ChangeCause cause)>;
    // Called with the position of a thermometer whose resistor, current or cable a row changed.
    using ThermometerListener = std::function<void(int position)>;

    explicit ChannelTable(ProgramState& state);

    // Rows are channel numbers 1..16; column 0 is the number.
    QString cell(int row, int column) const;
    QList<CellSpan> spans(int row) const { return spans_.at(index(row)); }
    // The first column of the cell that column belongs to.
    int spanStart(int row, int column) const;

    bool canEdit(int row, int column) const;
    // The entries of the drop-down list of a cell, or nothing for a text editor.
    std::optional<QStringList> choices(int row, int column) const;
    // The entry a drop-down opens on: the hosted thermometer's name in its merged cell.
    QString currentChoice(int row, int column) const;

    // An entry of the drop-down list chosen; the row is completed and read into its channel.
    void choose(int row, int column, const QString& entry);
    // A text typed into a text cell. A text a file cannot store, or a range that is not a number,
    // is refused with the reason and the cell keeps its text.
    OpResult commitText(int row, int column, const QString& text);

    // The channel takes the row (project save, copy, run start and points rely on it).
    void readRow(int row);
    // The row shows the channel.
    void writeRow(int row);
    void writeAll();
    // Every channel cleared (remembered characteristics and classes kept) and shown.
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

    // The page's open cell editor is ended (its text kept) before any reader takes the channels.
    void setEditorCommitter(std::function<void()> committer) { editorCommitter_ = std::move(committer); }
    void commitOpenEditor()
    {
        if (editorCommitter_) editorCommitter_();
    }

    // The view shows every row again after a load or a reset of the whole table.
    void setRowsRewrittenHandler(std::function<void()> handler) { rowsRewritten_ = std::move(handler); }

    void addChangeListener(ChangeListener listener) { changeListeners_.push_back(std::move(listener)); }
    void setThermometerListener(ThermometerListener listener) { thermometerListener_ = std::move(listener); }

private:
    using Row = std::array<QString, ChannelColumnCount>;

    static size_t index(int row) { return static_cast<size_t>(row - 1); }
    Channel& channel(int row);
    Row& cells(int row) { return cells_.at(index(row)); }
    int hostPosition(int row) const;
    int typePosition(int row) const;
    QString cableEntry(const QString& cable, bool emptyWhenNone, const QString& unchanged) const;
    QStringList classChoices(int row) const;

    void writeHostRow(int row, int position, int refResistor, int measCurrent, const QString& cable);
    void writeSensorRow(int row);
    void mergeEqualNeighbours(int row);
    void chooseType(int row, const QString& entry);
    void chooseHost(int row, int position);
    void chooseCharacteristic(int row, const QString& entry);
    void chooseHostParameter(int row, int column, const QString& entry, int position);
    void fillSensorDefaults(int row, int type);
    // An operator's edit of the row: the measurement table's figures go, the channel takes the row.
    void acceptEdit(int row);
    // Reads the row into its channel and tells the listeners when the stored text changed.
    void settle(int row, ChangeCause cause);
    void replaceChannel(int row, const QString& text, ChangeCause cause);
    void notify(int row, ChangeCause cause);

    ProgramState& state_;
    std::array<Row, kChannelCount> cells_;
    std::array<QList<CellSpan>, kChannelCount> spans_;
    QString clipboard_;
    std::vector<ChangeListener> changeListeners_;
    ThermometerListener thermometerListener_;
    std::function<void()> editorCommitter_;
    std::function<void()> rowsRewritten_;
};

}  // namespace workstation
