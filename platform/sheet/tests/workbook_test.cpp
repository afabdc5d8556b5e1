/*
 * Checks that a template workbook opens, that saving writes only a new file and never overwrites
 * one, and that sheets are found by their exact name. It also checks that files which are not
 * workbooks, or whose parts play two roles, fail to open with an error. Each test writes a fixture
 * into its own TempFolder and opens it with Workbook::openTemplate. It then inspects either the
 * saved file and the folder's contents or the error that openTemplate returns.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fixture_workbook.h"
#include "platform/sheet/package.h"
#include "platform/sheet/workbook.h"
#include "platform/sheet/workbook_check.h"

namespace platform::sheet {
namespace {

// Reads the whole file as raw bytes, so the template can be compared byte for byte before and
// after the saves.
std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WorkbookTest, SaveCreatesANewFileAndLeavesTheTemplate)
{
    testing::TempFolder folder;
    testing::writeFixture(folder.file("template.xlsx"),
                          "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>x</t></is></c></row>");
    std::string templateBytes = bytesOf(folder.file("template.xlsx"));
    auto opened = Workbook::openTemplate(folder.file("template.xlsx"));
    ASSERT_TRUE(opened.workbook) << opened.error;
    // CellRef is {row, column}, so {1, 1} is A1, which replaces the fixture's "x".
    opened.workbook->sheet("Лист1")->setText({1, 1}, "filled");

    EXPECT_EQ(opened.workbook->saveAsNew(folder.file("first.xlsx")), FileError{});
    // The second save to the same path must fail rather than overwrite first.xlsx.
    EXPECT_NE(opened.workbook->saveAsNew(folder.file("first.xlsx")), FileError{});
    // Saving over the template that was opened must fail as well.
    EXPECT_NE(opened.workbook->saveAsNew(folder.file("template.xlsx")), FileError{});

    EXPECT_EQ(bytesOf(folder.file("template.xlsx")), templateBytes);
    // folder.file("") is the folder itself. Exactly two entries must be left there, the template
    // and first.xlsx, so neither failed save may leave a file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("")), {}), 2);
    auto reread = Workbook::openTemplate(folder.file("first.xlsx"));
    ASSERT_TRUE(reread.workbook) << reread.error;
    // Reopening the saved file shows that the setText call reached the saved workbook.
    EXPECT_EQ(reread.workbook->sheet("Лист1")->text({1, 1}), "filled");
}

TEST(WorkbookTest, SaveIntoAMissingFolderReportsIt)
{
    testing::TempFolder folder;
    testing::writeFixture(folder.file("template.xlsx"), "");
    auto opened = Workbook::openTemplate(folder.file("template.xlsx"));
    ASSERT_TRUE(opened.workbook) << opened.error;
    // The missing subfolder is not created; the save reports an error instead.
    EXPECT_NE(opened.workbook->saveAsNew(folder.file("missing/out.xlsx")), FileError{});
}

TEST(WorkbookTest, FilesThatAreNoWorkbookDoNotOpen)
{
    testing::TempFolder folder;
    // A file that is plain text despite its .xlsx name; absent.xlsx is never written.
    std::ofstream(folder.file("text.xlsx")) << "not a zip archive";
    for (const char* name : {"text.xlsx", "absent.xlsx"}) {
        auto opened = Workbook::openTemplate(folder.file(name));
        EXPECT_FALSE(opened.workbook) << name;
        // Both files give a null workbook together with a non-empty error.
        EXPECT_NE(opened.error, FileError{}) << name;
    }
}

TEST(WorkbookTest, SheetsAreFoundByTheirExactName)
{
    testing::TempFolder folder;
    testing::writeFixture(folder.file("template.xlsx"), "");
    auto opened = Workbook::openTemplate(folder.file("template.xlsx"));
    ASSERT_TRUE(opened.workbook) << opened.error;
    EXPECT_NE(opened.workbook->sheet("Лист1"), nullptr);
    // "Лист2" exists nowhere in the fixture, so the lookup gives null rather than a near match.
    EXPECT_EQ(opened.workbook->sheet("Лист2"), nullptr);
    EXPECT_EQ(opened.workbook->sheetNames(), std::vector<std::string>{"Лист1"});
}

struct RoleCase {
    const char* name;
    // A single replacement of `from` by `to` in `part` is what turns the package into one where a
    // part plays two roles.
    const char* part;  // the part changed, then what is replaced in it and by what
    const char* from;
    const char* to;
};

class WorkbookRoleTest : public ::testing::TestWithParam<RoleCase> {};

// A save rewrites the sheets, the string table and the styles, so a part in two roles would come
// out as the other role's content: a saved workbook that lost its sheet or its content types.
TEST_P(WorkbookRoleTest, APartInTwoRolesDoesNotOpen)
{
    const RoleCase& c = GetParam();
    testing::TempFolder folder;
    testing::writeFixture(folder.file("sound.xlsx"), "<row r=\"1\"><c r=\"A1\"><v>7</v></c></row>");
    Package package = *readPackage(folder.file("sound.xlsx")).package;
    // The fixture is written, read back as a package and edited in memory before being written
    // again as the template.
    std::string& bytes = package.find(c.part)->bytes;
    ASSERT_NE(bytes.find(c.from), std::string::npos);
    // Only the first occurrence of `from` is replaced; the assertion above ensures there is one.
    bytes.replace(bytes.find(c.from), std::string(c.from).size(), c.to);
    ASSERT_EQ(writePackageAsNew(package, folder.file("template.xlsx")), FileError{});

    auto opened = Workbook::openTemplate(folder.file("template.xlsx"));
    EXPECT_FALSE(opened.workbook);
    // Opening must fail for this specific reason, not merely fail.
    EXPECT_EQ(opened.error.reason, FileError::Reason::PartInTwoRoles) << opened.error;
}

// Six cases repoint a workbook relationship: the shared strings or the styles at the sheet part,
// or the shared strings at the styles, the workbook, the content types or the workbook's
// relationships part. The last case adds a second sheet entry using the relationship id rId1. The
// name function turns each case's name into its test name, so the names must stay distinct.
INSTANTIATE_TEST_SUITE_P(Roles, WorkbookRoleTest,
                         ::testing::Values(RoleCase{"StringTableOnTheSheet", "xl/_rels/workbook.xml.rels",
                                                    "Target=\"sharedStrings.xml\"", "Target=\"worksheets/sheet1.xml\""},
                                           RoleCase{"StylesOnTheSheet", "xl/_rels/workbook.xml.rels",
                                                    "Target=\"styles.xml\"", "Target=\"worksheets/sheet1.xml\""},
                                           RoleCase{"StringTableOnTheStyles", "xl/_rels/workbook.xml.rels",
                                                    "Target=\"sharedStrings.xml\"", "Target=\"styles.xml\""},
                                           RoleCase{"StringTableOnTheWorkbook", "xl/_rels/workbook.xml.rels",
                                                    "Target=\"sharedStrings.xml\"", "Target=\"workbook.xml\""},
                                           RoleCase{"StringTableOnTheContentTypes", "xl/_rels/workbook.xml.rels",
                                                    "Target=\"sharedStrings.xml\"", "Target=\"/[Content_Types].xml\""},
                                           RoleCase{"StringTableOnTheRelationships", "xl/_rels/workbook.xml.rels",
                                                    "Target=\"sharedStrings.xml\"",
                                                    "Target=\"_rels/workbook.xml.rels\""},
                                           RoleCase{"TwoSheetsOnOnePart", "xl/workbook.xml", "</sheets>",
                                                    "<sheet name=\"Лист2\" sheetId=\"2\" r:id=\"rId1\"/></sheets>"}),
                         [](const ::testing::TestParamInfo<RoleCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace platform::sheet
