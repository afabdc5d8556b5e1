#pragma once
// A built template edited at random as a site could edit it in a spreadsheet program: merges
// anywhere, the site's own texts ("Метка 17") where the protocol never writes, a print area and
// other defined names, formulas, conditional formats, data validations and hyperlinks that point
// at those texts, fonts, hidden columns and a default row height. What was put where is recorded,
// for the rules to find it again in the saved protocol.
#include <optional>
#include <string>
#include <vector>

#include "choices.h"
#include "platform/sheet/cell_address.h"
#include "platform/sheet/package.h"

namespace workstation::testing {

struct SiteMarker {
    std::string text;
    platform::sheet::CellRef cell;
};

// What points at cells, found again in the saved workbook by its kind and name.
struct SiteReference {
    enum class Kind { DefinedName, Formula, ConditionalFormat, DataValidation, Hyperlink, Anchor };
    Kind kind = Kind::DefinedName;
    // The defined name; a formula's shown text; a data validation's prompt; a hyperlink's display
    // text; the priority of a conditional format's rule; an anchored shape's name.
    std::string name;
    platform::sheet::Range range;
    std::vector<std::string> held;  // the markers inside the range
    std::string first;              // the marker at the range's first cell, empty when none
    std::string last;               // and at its last cell
};

struct SiteEdit {
    std::vector<SiteMarker> markers;
    std::vector<SiteReference> references;
    std::string summary;  // the edits in a few words, for a finding
};

// The protocol writes nothing right of this column; "resistance", "thermocouple", "current", "ktpr".
int lastPrintedColumn(const std::string& kind);

SiteEdit editAsASite(Choices& choices, const std::string& kind, platform::sheet::Package& package);

// "'Лист1'!$A$1:$G$42" or "'Лист1'!$A$5" -> the range; none for anything else.
std::optional<platform::sheet::Range> sheetReference(const std::string& text);
std::string describe(const SiteReference& reference);

}  // namespace workstation::testing
