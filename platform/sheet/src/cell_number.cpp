/*
 * Parses a cell's number text into a double, refusing anything but one whole finite number.
 */
#include "platform/sheet/cell_number.h"

#include <charconv>
#include <cmath>

namespace platform::sheet {

std::optional<double> readFigure(std::string_view figure)
{
    double value = 0;
    const auto read = std::from_chars(figure.data(), figure.data() + figure.size(), value);
    // Trailing bytes such as the "x" of "12x", a range error, an infinity or a NaN all give none.
    if (read.ec != std::errc() || read.ptr != figure.data() + figure.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace platform::sheet
