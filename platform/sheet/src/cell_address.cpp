/*
 * Converts between A1 names and row and column numbers, and between range names and Range values.
 * Range::of puts the corners in order, so height, width and contains can count on first not
 * exceeding last. parseRangeName builds on parseCellName and rangeName on cellName, so a range of
 * one cell reads and writes as a single name.
 */
#include "platform/sheet/cell_address.h"

#include <algorithm>

namespace platform::sheet {

std::optional<CellRef> parseCellName(std::string_view name)
{
    std::size_t i = 0;
    long column = 0;
    // Stopping once the column passes kMaxColumn keeps a long run of letters from overflowing;
    // "XFD" gives 24*676 + 6*26 + 4 = 16384.
    while (i < name.size() && name[i] >= 'A' && name[i] <= 'Z' && column <= kMaxColumn) {
        column = column * 26 + (name[i] - 'A' + 1);
        ++i;
    }
    // Refuses a name with no capital letters, with letters alone, or with a row that begins with
    // 0.
    if (i == 0 || column > kMaxColumn || i == name.size() || name[i] == '0') return std::nullopt;
    long row = 0;
    for (; i < name.size(); ++i) {
        // Checking the row before multiplying keeps a long run of digits from overflowing; any
        // other character, "$" included, refuses the name.
        if (name[i] < '0' || name[i] > '9' || row > kMaxRow) return std::nullopt;
        row = row * 10 + (name[i] - '0');
    }
    if (row < 1 || row > kMaxRow) return std::nullopt;
    return CellRef{static_cast<int>(row), static_cast<int>(column)};
}

std::string columnName(int column)
{
    std::string letters;
    // Letters count from 1 with no zero digit: for 27, (27-1)%26 gives 'A' and (27-1)/26 is 1,
    // which gives a second 'A', so "AA"; 0 or less gives "".
    for (; column > 0; column = (column - 1) / 26)
        letters.insert(letters.begin(), char('A' + (column - 1) % 26));
    return letters;
}

std::string cellName(CellRef cell)
{
    return columnName(cell.column) + std::to_string(cell.row);
}

Range Range::of(CellRef a, CellRef b)
{
    return {std::min(a.row, b.row), std::min(a.column, b.column), std::max(a.row, b.row), std::max(a.column, b.column)};
}

bool Range::contains(CellRef cell) const
{
    return cell.row >= firstRow && cell.row <= lastRow && cell.column >= firstColumn && cell.column <= lastColumn;
}

std::optional<Range> parseRangeName(std::string_view name)
{
    // With no colon, substr takes the whole name; "B24:" fails because nothing follows the colon.
    std::size_t colon = name.find(':');
    auto first = parseCellName(name.substr(0, colon));
    if (!first) return std::nullopt;
    if (colon == std::string_view::npos) return Range::of(*first, *first);
    auto last = parseCellName(name.substr(colon + 1));
    if (!last) return std::nullopt;
    return Range::of(*first, *last);
}

std::string rangeName(const Range& range)
{
    CellRef first{range.firstRow, range.firstColumn};
    CellRef last{range.lastRow, range.lastColumn};
    return first == last ? cellName(first) : cellName(first) + ":" + cellName(last);
}

}  // namespace platform::sheet
