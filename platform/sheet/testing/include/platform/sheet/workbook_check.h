#pragma once
// A strict reading of a workbook file, for tests: LibreOffice accepts rows out of order or a
// dangling string index without a word and shows something else than was meant.
#include <filesystem>
#include <string>
#include <vector>

namespace platform::sheet {

// Every problem found, empty for a sound workbook: parts well-formed; every part with a content
// type and every override naming a part; internal relationships resolving; rows and cells
// ascending with matching references; the dimension covering the cells; string, format and font
// indices in range with matching counts; number formats first in the styles and defined where
// used; number cells holding numbers; merged ranges disjoint; the attributes of rows, columns and
// the sheet's format of their schema types; row and column breaks within the sheet, each once, no
// more than a spreadsheet takes.
std::vector<std::string> checkWorkbook(const std::filesystem::path& path);

}  // namespace platform::sheet
