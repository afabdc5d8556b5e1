// Number cells: the value as the spreadsheet holds it, shown by a number format that the styles
// define once, over the cell's own format.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fixture_workbook.h"
#include "platform/sheet/package.h"
#include "platform/sheet/workbook.h"
#include "platform/sheet/workbook_check.h"

namespace platform::sheet {
namespace {

// A1 has a border (format 1), B1 is plain text, format 3 shows "0.000" by the workbook's own id 170.
const char* kRows =
    "<row r=\"1\"><c r=\"A1\" s=\"1\" t=\"inlineStr\"><is><t>A1</t></is></c>"
    "<c r=\"B1\" t=\"inlineStr\"><is><t>B1</t></is></c><c r=\"C1\" s=\"3\"/></row>";

// Writes the plain fixture with kRows, then edits the styles text directly. numFmts goes before
// <fonts, where the check wants it first, and a fourth cell format, index 3, using id 170 is
// appended to cellXfs with the count raised to match.
void writeTemplate(const std::filesystem::path& path)
{
    testing::TempFolder parts;
    testing::writeFixture(parts.file("plain.xlsx"), kRows);
    // The fixture is read back as a package so that its parts can be edited as text before being
    // written again.
    Package package = *readPackage(parts.file("plain.xlsx")).package;
    std::string& styles = package.find("xl/styles.xml")->bytes;
    styles.replace(styles.find("<fonts"), 0,
                   "<numFmts count=\"1\"><numFmt numFmtId=\"170\" formatCode=\"0.000\"/></numFmts>");
    styles.replace(styles.find("<cellXfs count=\"3\">"), 18, "<cellXfs count=\"4\">");
    styles.replace(
        styles.find("</cellXfs>"), 0,
        "<xf numFmtId=\"170\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>");
    ASSERT_EQ(writePackageAsNew(package, path), FileError{});
}

// Reopens a saved file twice: through Workbook for the sheet, and as raw styles and sheet XML to
// see what the file holds.
struct Saved {
    std::unique_ptr<Workbook> workbook;
    Worksheet* sheet = nullptr;
    pugi::xml_document styles;
    pugi::xml_document part;

    explicit Saved(const std::filesystem::path& path)
    {
        auto opened = Workbook::openTemplate(path);
        // EXPECT is used here because a constructor cannot return early; on failure sheet stays
        // null, and each test asserts on that.
        EXPECT_TRUE(opened.workbook) << opened.error;
        workbook = std::move(opened.workbook);
        if (workbook) sheet = workbook->sheet("Лист1");
        auto package = readPackage(path).package;
        styles.load_string(package->find("xl/styles.xml")->bytes.c_str());
        part.load_string(package->find("xl/worksheets/sheet1.xml")->bytes.c_str());
    }

    int cellFormat(const std::string& cell) const
    {
        // A cell without an s attribute reads as 0, the default cell format.
        return part.select_node(("//c[@r='" + cell + "']").c_str()).node().attribute("s").as_int();
    }

    // An attribute of the cell format that the cell uses.
    std::string formatAttribute(const std::string& cell, const char* attribute) const
    {
        const int format = cellFormat(cell);
        auto xf = styles.child("styleSheet").child("cellXfs").children("xf").begin();
        // Steps to the xf at the cell's format index, which must lie within cellXfs.
        std::advance(xf, format);
        return xf->attribute(attribute).value();
    }

    std::vector<std::string> numberFormats() const
    {
        std::vector<std::string> found;
        // Each entry reads "id code", in document order.
        for (pugi::xml_node numberFormat : styles.child("styleSheet").child("numFmts").children("numFmt")) {
            found.push_back(std::string(numberFormat.attribute("numFmtId").value()) + " " +
                            numberFormat.attribute("formatCode").value());
        }
        return found;
    }
};

TEST(CellNumberTest, ANumberIsShownByItsCodeOverTheCellsOwnFormat)
{
    testing::TempFolder folder;
    writeTemplate(folder.file("template.xlsx"));
    auto opened = Workbook::openTemplate(folder.file("template.xlsx"));
    ASSERT_TRUE(opened.workbook) << opened.error;
    Worksheet& sheet = *opened.workbook->sheet("Лист1");
    // Points are {row, column}: {1, 1} is A1, {2, 1} is A2, {1, 3} is C1 and {2, 3} is C2. A1 and
    // C1 exist in the template; A2 and C2 do not.
    EXPECT_EQ(sheet.setNumber({1, 1}, 138.5055, "0.0000000"), Refusal{});
    EXPECT_EQ(sheet.setNumber({2, 1}, -0.25, "0.0000000"), Refusal{});
    EXPECT_EQ(sheet.setNumber({1, 3}, 1.5, "0.000"), Refusal{});
    EXPECT_EQ(sheet.setNumber({2, 3}, 2e20, "0.000"), Refusal{});
    ASSERT_EQ(opened.workbook->saveAsNew(folder.file("out.xlsx")), FileError{});
    EXPECT_EQ(checkWorkbook(folder.file("out.xlsx")), std::vector<std::string>{});

    Saved saved(folder.file("out.xlsx"));
    ASSERT_NE(saved.sheet, nullptr);
    const Worksheet& out = *saved.sheet;
    EXPECT_EQ(out.number({1, 1}), 138.5055);
    EXPECT_EQ(out.text({1, 1}), "138.5055");
    EXPECT_EQ(out.numberFormat({1, 1}), "0.0000000");
    // A1 shows the new code yet keeps borderId 1 from its old format.
    EXPECT_EQ(saved.formatAttribute("A1", "borderId"), "1");
    EXPECT_EQ(out.number({2, 1}), -0.25);
    EXPECT_EQ(out.numberFormat({2, 1}), "0.0000000");
    EXPECT_EQ(out.number({1, 3}), 1.5);
    EXPECT_EQ(saved.cellFormat("C1"), 3) << "the cell's own format already shows the code";
    EXPECT_EQ(out.number({2, 3}), 2e20);
    EXPECT_EQ(out.numberFormat({2, 3}), "0.000");
    // The workbook's own 170 stays first and the new code takes 164, the first own id. "0.000" for
    // C2 reuses 170 and is not defined again.
    EXPECT_EQ(saved.numberFormats(), (std::vector<std::string>{"170 0.000", "164 0.0000000"}));

    // B1 holds text and C3 has no cell, so neither has a number; B1 keeps the General format.
    EXPECT_EQ(out.number({1, 2}), std::nullopt);
    EXPECT_EQ(out.text({1, 2}), "B1");
    EXPECT_EQ(out.numberFormat({1, 2}), "General");
    EXPECT_EQ(out.number({3, 3}), std::nullopt);
}

TEST(CellNumberTest, AValueNoCellHoldsIsRefusedAndChangesNothing)
{
    testing::TempFolder folder;
    writeTemplate(folder.file("template.xlsx"));
    auto opened = Workbook::openTemplate(folder.file("template.xlsx"));
    ASSERT_TRUE(opened.workbook) << opened.error;
    Worksheet& sheet = *opened.workbook->sheet("Лист1");
    // Infinities and NaN have no form a cell can hold, so each must be refused.
    for (double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_NE(sheet.setNumber({1, 2}, value, "0.0"), Refusal{}) << value;
    }
    ASSERT_EQ(opened.workbook->saveAsNew(folder.file("out.xlsx")), FileError{});

    Saved saved(folder.file("out.xlsx"));
    ASSERT_NE(saved.sheet, nullptr);
    // B1 keeps its text, and no number format is added beyond the template's 170.
    EXPECT_EQ(saved.sheet->text({1, 2}), "B1");
    EXPECT_EQ(saved.numberFormats(), std::vector<std::string>{"170 0.000"});
}

}  // namespace
}  // namespace platform::sheet
