#pragma once
// The columns of the channel table and the cells of a row shown as one.
#include <QList>

namespace workstation {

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

// Cells start..start+count-1 of a row shown as one.
struct CellSpan {
    int start = 0;
    int count = 1;
    friend bool operator==(const CellSpan&, const CellSpan&) = default;
};

}  // namespace workstation
