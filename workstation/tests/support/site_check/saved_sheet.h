#pragma once
// The saved protocol's sheet "Лист1" read on its own from the file's XML, not through the sheet
// layer that wrote it: cells, merges, hidden and sized columns and rows, fonts and wrapping, and
// whatever points at cells.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/sheet/cell_address.h"
#include "platform/sheet/package.h"

namespace workstation::testing {

struct CellFont {
    std::string family = "Arial";
    double size = 10.0;
    bool bold = false;
    bool italic = false;
};

struct SavedCell {
    platform::sheet::CellRef cell;
    std::string text;     // what it shows; a formula's cached value
    std::string formula;  // empty for none
    int format = 0;
};

struct SavedSheet {
    std::vector<SavedCell> cells;  // those that show a text or a number
    std::vector<platform::sheet::Range> merges;
    std::map<int, double> columnWidths;  // in digits, per column that states one
    std::set<int> hiddenColumns;
    double defaultColumnWidth = 8.43;
    std::map<int, double> rowHeights;  // in points, per row that states one
    std::set<int> customRows;          // rows whose height a spreadsheet keeps rather than fits
    std::set<int> hiddenRows;
    double defaultRowHeight = 12.75;
    bool defaultHeightCustom = false;
    std::vector<CellFont> fonts;
    std::vector<std::pair<int, bool>> formats;  // per cell format: its font and whether it wraps
    std::map<std::string, std::string> definedNames;
    std::vector<std::string> conditionalRanges;           // in the order of the rules' priorities
    std::map<std::string, std::string> validationRanges;  // by prompt
    std::map<std::string, std::string> hyperlinkCells;    // by display text
    std::map<std::string, std::string> anchorCells;       // a drawing's shapes' first cells, by name

    // The merged range that holds the cell, or the cell alone.
    platform::sheet::Range shownRange(platform::sheet::CellRef cell) const;
    // Shown: no merge hides it, and its shown range has a visible column and a visible row.
    bool shows(platform::sheet::CellRef cell) const;
    double columnWidth(int column) const;
    double rowHeight(int row) const;
    bool fitsItsRows(int row) const;  // a spreadsheet fits the row's height to its cells
    const CellFont& fontOf(int format) const;
    bool wraps(int format) const;
};

// None with `error` set when the file or its parts do not read.
std::optional<SavedSheet> readSavedSheet(const std::filesystem::path& file, std::string& error);
std::optional<SavedSheet> readSheetOf(const platform::sheet::Package& package, std::string& error);

}  // namespace workstation::testing
