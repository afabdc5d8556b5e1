/*
 * Builds throwaway workbook files for tests. TempFolder makes a unique folder under the system
 * temporary directory and removes it with everything inside when destroyed. writeFixture assembles
 * a minimal package in memory and writes it out: content types, root and workbook relationships,
 * one sheet named Лист1, a stylesheet and a shared-strings part. The caller's sheetData, merges
 * and string items are pasted in verbatim. The styles give three cell formats that tests refer to
 * by index: 0 plain, 1 with a thin bottom border, 2 with the bold second font.
 */
#include "fixture_workbook.h"

#include <stdlib.h>

#include <stdexcept>

#include "platform/sheet/package.h"

namespace platform::sheet::testing {
namespace {

// Namespace URIs of the main spreadsheet schema and of relationships, joined into several parts
// below.
const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// Counts opening tags of `element` only where the name ends at a space, '>' or '/', so
// "<mergeCells" is not counted for mergeCell. Two <mergeCell ref="..."/> elements give "2".
std::string countOf(const std::string& xml, const std::string& element)
{
    int n = 0;
    // Each search restarts one character past the previous match.
    for (std::size_t at = xml.find("<" + element); at != std::string::npos; at = xml.find("<" + element, at + 1)) {
        char next = xml[at + element.size() + 1];
        if (next == ' ' || next == '>' || next == '/') ++n;
    }
    return std::to_string(n);
}

}  // namespace

TempFolder::TempFolder()
{
    // mkdtemp replaces the trailing XXXXXX in place with a unique suffix and creates the folder,
    // so the pattern string becomes the folder's path.
    std::string pattern = (std::filesystem::temp_directory_path() / "vesk-sheet-XXXXXX").string();
    // Throws because a constructor has no other way to report failure.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    // remove_all with an error_code does not throw, which keeps the destructor from throwing; a
    // folder that is already gone is ignored.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void writeFixture(const std::filesystem::path& path, const std::string& sheetData, const std::string& merges,
                  const std::string& sharedStrings)
{
    // Override PartName values carry a leading slash and part names do not. Лист1's r:id rId1
    // resolves through xl/_rels/workbook.xml.rels to worksheets/sheet1.xml, while rId2 and rId3
    // name the styles and shared strings.
    Package package;
    package.parts.push_back(
        {"[Content_Types].xml",
         kDeclaration + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                        "<Default Extension=\"rels\" "
                        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                        "<Override PartName=\"/xl/workbook.xml\" "
                        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                        "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
                        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                        "<Override PartName=\"/xl/styles.xml\" "
                        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
                        "<Override PartName=\"/xl/sharedStrings.xml\" "
                        "ContentType=\"application/"
                        "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
                        "</Types>"});
    package.parts.push_back({"_rels/.rels", kDeclaration +
                                                "<Relationships xmlns=\"http://schemas.openxmlformats.org/"
                                                "package/2006/relationships\">"
                                                "<Relationship Id=\"rId1\" Type=\"" +
                                                kRel +
                                                "/officeDocument\" Target=\"xl/workbook.xml\"/>"
                                                "</Relationships>"});
    package.parts.push_back({"xl/workbook.xml", kDeclaration + "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRel +
                                                    "\"><sheets><sheet name=\"Лист1\" sheetId=\"1\" r:id=\"rId1\"/>"
                                                    "</sheets></workbook>"});
    package.parts.push_back(
        {"xl/_rels/workbook.xml.rels",
         kDeclaration +
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"" +
             kRel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + kRel +
             "/styles\" Target=\"styles.xml\"/><Relationship Id=\"rId3\" Type=\"" + kRel +
             "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"});
    package.parts.push_back(
        {"xl/styles.xml",
         kDeclaration + "<styleSheet xmlns=\"" + kMain +
             "\"><fonts count=\"2\"><font><sz val=\"10\"/><name val=\"Arial\"/></font>"
             "<font><b/><sz val=\"10\"/><name val=\"Arial\"/></font></fonts>"
             "<fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills>"
             "<borders count=\"2\"><border/><border><bottom style=\"thin\"/></border></borders>"
             "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
             "<cellXfs count=\"3\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
             "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyBorder=\"1\"/>"
             "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/></cellXfs>"
             "</styleSheet>"});
    package.parts.push_back(
        {"xl/sharedStrings.xml", kDeclaration + "<sst xmlns=\"" + kMain + "\">" + sharedStrings + "</sst>"});
    // Empty merges give no mergeCells element at all. Otherwise its count is derived from the
    // text, and it goes after sheetData. The dimension is written as A1 whatever cells sheetData
    // holds.
    std::string mergeCells =
        merges.empty() ? std::string()
                       : "<mergeCells count=\"" + countOf(merges, "mergeCell") + "\">" + merges + "</mergeCells>";
    package.parts.push_back({"xl/worksheets/sheet1.xml", kDeclaration + "<worksheet xmlns=\"" + kMain +
                                                             "\"><dimension ref=\"A1\"/><sheetData>" + sheetData +
                                                             "</sheetData>" + mergeCells +
                                                             "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" "
                                                             "bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
                                                             "</worksheet>"});
    // A failed write throws, since the helper returns nothing a test could check.
    if (!writePackageAsNew(package, path).empty()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace platform::sheet::testing
