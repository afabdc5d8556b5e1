#pragma once
// The figure of a number cell: "-1.5", "2E20", as the file holds it and as a spreadsheet reads a
// number typed into a cell.
#include <optional>
#include <string_view>

namespace platform::sheet {

// The nearest double; none for any other text, and for a figure beyond a double, infinite or NaN,
// which no cell holds.
std::optional<double> readFigure(std::string_view figure);

}  // namespace platform::sheet
