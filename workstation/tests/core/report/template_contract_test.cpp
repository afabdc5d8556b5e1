// What the protocol sheets rely on in the built templates: the sheet "Лист1", the verifier
// caption, blank cells wherever the program writes, content below the first moved row only in the
// columns that every operation of the kind moves, and nothing that refers to cells.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "platform/sheet/package.h"
#include "platform/sheet/workbook.h"
#include "platform/sheet/workbook_check.h"

namespace workstation::testing {
namespace {

using platform::sheet::parseRangeName;
using platform::sheet::Range;

// One case per built template: the kind names the file, and the caption, written ranges and moved
// span say which cells the program will fill or shift in it.
struct TemplateCase {
    const char* kind;
    const char* caption;   // the verifier caption's cell
    int firstMovedRow;     // the first row an operation of the kind moves
    int firstMovedColumn;  // the columns every operation moves
    int lastMovedColumn;
    // Single cells such as "C24" go through parseRangeName like any other entry and are checked
    // cell by cell.
    std::vector<const char*> written;  // ranges the program writes (the caption excepted)
};

// Each TemplateCase below runs once as its own instance of the test.
class TemplateContractTest : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateContractTest, HoldsWhatTheSheetRelyOn)
{
    const TemplateCase& c = GetParam();
    // The kind is both the file stem under the build's plug-ins directory and the instance name,
    // so "ktpr" opens ktpr.xlsx.
    const std::string path = std::string(VESK_BIN_DIR "/plug-ins/") + c.kind + ".xlsx";
    // checkWorkbook returns its problems as strings; comparing with an empty vector prints every
    // problem it found when the check fails.
    EXPECT_EQ(platform::sheet::checkWorkbook(path), std::vector<std::string>{});
    auto opened = platform::sheet::Workbook::openTemplate(path);
    // Asserted rather than expected, because every later step dereferences the workbook and the
    // sheet.
    ASSERT_TRUE(opened.workbook) << opened.error;
    platform::sheet::Worksheet* sheet = opened.workbook->sheet("Лист1");
    ASSERT_NE(sheet, nullptr);

    const auto caption = *platform::sheet::parseCellName(c.caption);
    // The caption must hold exactly this text, trailing space included; protocols later show the
    // verifier's name after it, as "Поверитель: Иванов И.И.".
    EXPECT_EQ(sheet->text(caption), "Поверитель: ");
    for (const char* name : c.written) {
        const Range range = *parseRangeName(name);
        for (int r = range.firstRow; r <= range.lastRow; ++r) {
            for (int col = range.firstColumn; col <= range.lastColumn; ++col) {
                // The caption can sit inside a written range (E42 lies in E39:E42, and ktpr also
                // lists E45), so it is skipped rather than required to be blank.
                if (r == caption.row && col == caption.column) continue;
                EXPECT_EQ(sheet->text({r, col}), "") << platform::sheet::cellName({r, col});
            }
        }
    }
    // The scan runs from the first moved row to the last used row, over every used column outside
    // the moved span. For ktpr, rows 14 onward may hold text only in columns B to F; column A and
    // anything right of F must be blank.
    const Range used = *sheet->usedRange();
    for (int r = c.firstMovedRow; r <= used.lastRow; ++r) {
        for (int col = 1; col <= used.lastColumn; ++col) {
            if (col >= c.firstMovedColumn && col <= c.lastMovedColumn) continue;
            EXPECT_EQ(sheet->text({r, col}), "") << platform::sheet::cellName({r, col});
        }
    }
    // The built templates carry no merged ranges; merges come only from a site's own edits.
    EXPECT_TRUE(sheet->merges().empty());

    const platform::sheet::PackageRead read = platform::sheet::readPackage(path);
    ASSERT_TRUE(read.package) << read.error;
    // Every part of the package, not only the sheet, is searched, since defined names and formulas
    // can live in other parts.
    for (const auto& part : read.package->parts) {
        pugi::xml_document document;
        document.load_string(part.bytes.c_str());
        // local-name() matches these elements whatever namespace prefix a part gives them; each
        // one refers to cells by address.
        for (const char* name : {"//*[local-name()='f']", "//*[local-name()='definedName']",
                                 "//*[local-name()='conditionalFormatting']"}) {
            EXPECT_TRUE(document.select_nodes(name).empty()) << part.name << " " << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, TemplateContractTest,
                         ::testing::Values(TemplateCase{"resistance",
                                                        "E42",
                                                        16,
                                                        2,
                                                        7,
                                                        {"B6:G9", "B12:B14", "B17:B19", "C23:G23", "C24", "C26",
                                                         "D25:G25", "D27:G33", "B36:B42", "E39:E42"}},
                                           TemplateCase{"thermocouple",
                                                        "E56",
                                                        16,
                                                        2,
                                                        7,
                                                        {"B6:G9", "B12:B14", "B17:B19", "C23:G23", "C24", "C28", "C32",
                                                         "C36", "C40", "C44", "D25:G27", "D29:G31", "D33:G35",
                                                         "D37:G39", "D41:G43", "D45:G47", "B50:B56", "E53:E56"}},
                                           TemplateCase{"current",
                                                        "E56",
                                                        16,
                                                        2,
                                                        7,
                                                        {"B6:G9", "B12:B14", "B17:B19", "C23:G23", "C24", "C28", "C32",
                                                         "C36", "C40", "C44", "D25:G27", "D29:G31", "D33:G35",
                                                         "D37:G39", "D41:G43", "D45:G47", "B50:B56", "E53:E56"}},
                                           TemplateCase{"ktpr",
                                                        "E45",
                                                        14,
                                                        2,
                                                        6,
                                                        {"B6:H7", "B10:B12", "B15:B17", "C21:F21", "C22", "C24",
                                                         "D23:F23", "D25:F31", "B33:F36", "B40:B42", "B45", "E45"}}),
                         [](const ::testing::TestParamInfo<TemplateCase>& param) {
                             // The instance is named by its kind, so a failure reads as
                             // Templates/TemplateContractTest.HoldsWhatTheSheetRelyOn/ktpr.
                             return std::string(param.param.kind);
                         });

}  // namespace
}  // namespace workstation::testing
