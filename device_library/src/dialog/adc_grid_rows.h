#pragma once
// The rows of the ADC configuration grid: what each shows, how it is edited, who may see it.
#include <QColor>
#include <QString>
#include <QStringList>

namespace vesk::dialog {

constexpr int kGridRows = 17;    // row 0 holds the step headers
constexpr int kGridColumns = 7;  // column 0 holds the row captions, columns 1..6 the steps
constexpr int kListPlaces = 9;   // places of every drop-down row; unused ones are empty

enum GridRow {
    RowUseStep = 1,
    RowVoltageChannel,
    RowMeasureChannel,
    RowUnsetADC,
    RowAutoCalibration,
    RowUnsetFilter,
    RowInputBuffer,
    RowStateCurrent,
    RowGain,
    RowFilter,
    RowCurrentValue,
    RowPolarity,
    RowResistor,
    RowPause,
    RowSkipped,
    RowAverage,
};

enum class CellKind { Header, Check, List, Number };

struct RowSpec {
    QString caption;
    CellKind kind = CellKind::Header;
    QStringList places;  // drop-down rows: kListPlaces texts in code order, the rest empty
    QStringList hints;   // check rows: off/on; drop-down rows: one per place; number rows: a prefix
    QColor usedColour;   // background of a used step's cell
    int low = 0;         // number rows: accepted range
    int high = 0;
};

const RowSpec& rowSpec(int row);

// Position of `text` among the row's places (an empty text finds the first empty place); 0 when
// it is found nowhere.
int listPosition(int row, const QString& text);
// The row's text for a code; empty for a code without one.
QString listText(int row, int code);

// Access levels 0..3; any other level is treated as 2, the most restricted, so that a stray
// value never unlocks rows.
int effectiveAccessLevel(int level);
bool rowVisible(int level, int row);
bool rowEditable(int level, int row);

}  // namespace vesk::dialog
