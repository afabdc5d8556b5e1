#pragma once
// Cells by row and column (both from 1) or by their A1 name; ranges of cells.
#include <optional>
#include <string>
#include <string_view>

namespace platform::sheet {

inline constexpr int kMaxRow = 1048576;
inline constexpr int kMaxColumn = 16384;

struct CellRef {
    int row = 1;
    int column = 1;
    bool operator==(const CellRef&) const = default;
};

// "B24" -> row 24, column 2; nothing else may follow, "$" is not accepted.
std::optional<CellRef> parseCellName(std::string_view name);
std::string cellName(CellRef cell);
std::string columnName(int column);

struct Range {
    int firstRow = 1;
    int firstColumn = 1;
    int lastRow = 1;
    int lastColumn = 1;

    static Range of(CellRef a, CellRef b);
    int height() const { return lastRow - firstRow + 1; }
    int width() const { return lastColumn - firstColumn + 1; }
    bool contains(CellRef cell) const;
    bool operator==(const Range&) const = default;
};

// "B24:F25" or a single "B24"; a reversed pair is put in order.
std::optional<Range> parseRangeName(std::string_view name);
std::string rangeName(const Range& range);

}  // namespace platform::sheet
