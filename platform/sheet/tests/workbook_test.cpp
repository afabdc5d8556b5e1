#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fixture_workbook.h"
#include "platform/sheet/workbook.h"
#include "platform/sheet/workbook_check.h"

namespace platform::sheet {
namespace {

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
    opened.workbook->sheet("Лист1")->setText({1, 1}, "filled");

    EXPECT_EQ(opened.workbook->saveAsNew(folder.file("first.xlsx")), "");
    EXPECT_NE(opened.workbook->saveAsNew(folder.file("first.xlsx")), "");
    EXPECT_NE(opened.workbook->saveAsNew(folder.file("template.xlsx")), "");

    EXPECT_EQ(bytesOf(folder.file("template.xlsx")), templateBytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("")), {}), 2);
    auto reread = Workbook::openTemplate(folder.file("first.xlsx"));
    ASSERT_TRUE(reread.workbook) << reread.error;
    EXPECT_EQ(reread.workbook->sheet("Лист1")->text({1, 1}), "filled");
}

TEST(WorkbookTest, SaveIntoAMissingFolderReportsIt)
{
    testing::TempFolder folder;
    testing::writeFixture(folder.file("template.xlsx"), "");
    auto opened = Workbook::openTemplate(folder.file("template.xlsx"));
    ASSERT_TRUE(opened.workbook) << opened.error;
    EXPECT_NE(opened.workbook->saveAsNew(folder.file("missing/out.xlsx")), "");
}

TEST(WorkbookTest, FilesThatAreNoWorkbookDoNotOpen)
{
    testing::TempFolder folder;
    std::ofstream(folder.file("text.xlsx")) << "not a zip archive";
    for (const char* name : {"text.xlsx", "absent.xlsx"}) {
        auto opened = Workbook::openTemplate(folder.file(name));
        EXPECT_FALSE(opened.workbook) << name;
        EXPECT_NE(opened.error, "") << name;
    }
}

TEST(WorkbookTest, SheetsAreFoundByTheirExactName)
{
    testing::TempFolder folder;
    testing::writeFixture(folder.file("template.xlsx"), "");
    auto opened = Workbook::openTemplate(folder.file("template.xlsx"));
    ASSERT_TRUE(opened.workbook) << opened.error;
    EXPECT_NE(opened.workbook->sheet("Лист1"), nullptr);
    EXPECT_EQ(opened.workbook->sheet("Лист2"), nullptr);
    EXPECT_EQ(opened.workbook->sheetNames(), std::vector<std::string>{"Лист1"});
}

}  // namespace
}  // namespace platform::sheet
