#pragma once
// The workbook form of a cell's text. XML 1.0 cannot carry most control characters, so the file
// format writes them as "_xHHHH_"; an underscore that would read as such an escape is itself
// escaped as "_x005F_". Tab and line feed are written as they are.
#include <string>
#include <string_view>

namespace platform::sheet {

std::string encodeCellText(std::string_view utf8);
std::string decodeCellText(std::string_view stored);

}  // namespace platform::sheet
