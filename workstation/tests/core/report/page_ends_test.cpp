// Where the printed pages of a protocol end, over generated protocols of the four kinds: long
// header texts, many points or table rows, information lines. A title or the heading row never
// ends a page, a point's rows stay together, the closing lines go with the last point (the last
// table row of a KTPR pair), and every page fits the paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/report/printed_pages.h"
#include "edited_template.h"
#include "generated_protocol.h"

namespace workstation::testing {
namespace {

using platform::sheet::Worksheet;

// The rows that print something, ascending.
std::vector<int> printedRows(const Worksheet& sheet)
{
    std::vector<int> rows;
    for (const auto& cell : sheet.filledCells()) {
        if (rows.empty() || rows.back() != cell.row) rows.push_back(cell.row);
    }
    return rows;
}

std::vector<int> rowsWithB(const Worksheet& sheet, const std::set<std::string>& texts)
{
    std::vector<int> rows;
    for (const auto& cell : sheet.filledCells()) {
        if (cell.column == 2 && texts.count(sheet.text(cell)) > 0) rows.push_back(cell.row);
    }
    return rows;
}

int dateRowOf(const Worksheet& sheet)
{
    for (const auto& cell : sheet.filledCells()) {
        if (cell.column == 2 && sheet.text(cell).rfind("Дата:", 0) == 0) return cell.row;
    }
    return 0;
}

double rowsHeight(const Worksheet& sheet, int firstRow, int lastRow)
{
    double height = 0.0;
    for (int row = firstRow; row <= lastRow; ++row)
        height += sheet.rowHeight(row);
    return height;
}

// No page begins after `first` down to `last`.
void expectOnOnePage(const std::vector<int>& breaks, int first, int last, const char* what)
{
    for (int start : breaks)
        EXPECT_FALSE(start > first && start <= last)
            << "a page begins at row " << start << " within " << what << ", rows " << first << " to " << last;
}

// The rule over the laid-out sheet: the page breaks as the layout set them, the row heights it set
// and the page height it takes.
void expectPagesEndWell(const Saved& saved, const GeneratedProtocol& g)
{
    const Worksheet& sheet = *saved.sheet;
    const std::vector<int> printed = printedRows(sheet);
    ASSERT_FALSE(printed.empty());
    ASSERT_GT(saved.headingRow, 0);
    std::set<int> titles{saved.headingRow};
    for (int row : rowsWithB(
             sheet, {"Условия поверки:", "Дополнительные сведения:", "Результаты измерений", "Заключение:", "Tг, °C"}))
        titles.insert(row);

    const std::vector<int>& breaks = sheet.pageBreaks();
    for (int start : breaks) {
        const auto before = std::lower_bound(printed.begin(), printed.end(), start);
        ASSERT_NE(before, printed.begin());
        EXPECT_EQ(titles.count(*(before - 1)), 0u) << "the page before row " << start << " ends with row "
                                                   << *(before - 1) << " \"" << sheet.text({*(before - 1), 2}) << "\"";
    }

    const int dateRow = dateRowOf(sheet);
    ASSERT_GT(dateRow, 0);
    const std::vector<int> pointRows = rowsWithB(sheet, {"Температура, °C"});
    ASSERT_FALSE(pointRows.empty());
    const int rowsPerPoint = g.kind == GeneratedKind::Thermocouple || g.kind == GeneratedKind::Current ? 4 : 2;
    for (int first : pointRows)
        expectOnOnePage(breaks, first, first + rowsPerPoint - 1, "a point");
    const std::vector<int> tableHeading = rowsWithB(sheet, {"Tг, °C"});
    ASSERT_EQ(tableHeading.size(), g.tableRows > 0 ? 1u : 0u);
    const int kept = g.tableRows > 0 ? tableHeading.front() + g.tableRows : pointRows.back();
    expectOnOnePage(breaks, kept, dateRow, "the closing lines from the last point or table row");

    const double page = report::printedPageHeight(sheet, lastColumnOf(g.kind), printed.back());
    std::vector<int> starts{1};
    starts.insert(starts.end(), breaks.begin(), breaks.end());
    starts.push_back(printed.back() + 1);
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        const double top = starts[i] > saved.headingRow ? sheet.rowHeight(saved.headingRow) : 0.0;
        // A row taller than a page has one of its own.
        if (starts[i + 1] - starts[i] == 1) continue;
        EXPECT_LE(top + rowsHeight(sheet, starts[i], starts[i + 1] - 1), page + 1e-6) << "page from row " << starts[i];
    }
}

void expectPagesEndWell(const GeneratedProtocol& g)
{
    const GeneratedInput input = inputOf(g);
    const Saved saved = protocolFrom(
        templateOf(g.kind), [](std::string&) {}, input.verification, input.setUp);
    if (saved.sheet) expectPagesEndWell(saved, g);
}

TEST(PageEndsTest, NamedCasesThatOnceEndedAPageAtATitle)
{
    for (const NamedProtocol& named : namedProtocols()) {
        SCOPED_TRACE(named.name);
        expectPagesEndWell(named.protocol);
    }
}

TEST(PageEndsTest, TitlesKeepWhatTheyHeadAndTheDateKeepsTheLastPoint)
{
    constexpr int kPerKind = 30;
    std::mt19937 random(20261215);
    for (GeneratedKind kind : kGeneratedKinds) {
        for (int i = 0; i < kPerKind; ++i) {
            const GeneratedProtocol g = generateProtocol(random, kind);
            SCOPED_TRACE(describe(g));
            expectPagesEndWell(g);
        }
    }
}

}  // namespace
}  // namespace workstation::testing
