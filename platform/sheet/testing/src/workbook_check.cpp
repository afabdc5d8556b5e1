/*
 * Reads a workbook package and collects a readable message for each rule the strict check finds
 * broken. checkWorkbook opens the package and hands it to Checker, whose run parses each .xml and
 * .rels part into documents_ keyed by part name. It then checks content types, relationships,
 * styles and shared strings, and only after those each worksheet. The styles and shared-strings
 * passes must come first because they set fonts_, formats_ and strings_, the bounds that checkCell
 * compares cell indices against. Every check appends to problems_ and none stops the run, so one
 * call reports everything found.
 */
#include "platform/sheet/workbook_check.h"

#include <pugixml.hpp>

#include <regex>
#include <set>
#include <sstream>

#include "part_names.h"
#include "platform/sheet/cell_address.h"
#include "platform/sheet/cell_number.h"
#include "platform/sheet/package.h"
#include "styles.h"
#include "xml_part.h"

namespace platform::sheet {
namespace {

// Ids below are the built-in number formats.
constexpr unsigned kFirstOwnNumberFormat = 164;

// Short name for countChildren, used for every count that is compared against a count attribute.
int count(pugi::xml_node parent, const char* name)
{
    return countChildren(parent, name);
}

// The lexical spaces of the schema's simple types that rows, columns and the sheet's format use.
const std::regex kBoolean("true|false|1|0");
// An optional plus sign and digits only; unsignedWithin checks the range separately.
const std::regex kUnsigned("\\+?[0-9]+");
// Accepts forms such as "1.", ".5", "-2.5e3", "INF", "-INF" and "NaN", but not a bare sign or
// "+NaN".
const std::regex kDouble("[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?|[+-]?INF|NaN");

bool unsignedWithin(const std::string& text, unsigned long long most)
{
    // The length test runs before stoull. Nineteen characters, a plus sign included, stay below
    // 10^19, which fits in unsigned long long, so stoull cannot overflow. For example,
    // "4294967296" passes the length test and is then rejected against 4294967295.
    return std::regex_match(text, kUnsigned) && text.size() <= 19 && std::stoull(text) <= most;
}

// Pairs an attribute name with the schema type its value must have; checkTyped walks the tables of
// these below.
struct AttributeType {
    const char* name;
    char type;  // 'b' boolean, 'u' unsignedInt, 'y' unsignedByte, 'd' double
};

// Attributes that checkTyped tests on a row; an attribute the row does not carry is not checked.
constexpr AttributeType kRowTypes[] = {{"r", 'u'},
                                       {"s", 'u'},
                                       {"customFormat", 'b'},
                                       {"ht", 'd'},
                                       {"hidden", 'b'},
                                       {"customHeight", 'b'},
                                       {"outlineLevel", 'y'},
                                       {"collapsed", 'b'},
                                       {"thickTop", 'b'},
                                       {"thickBot", 'b'},
                                       {"ph", 'b'}};
constexpr AttributeType kColumnTypes[] = {
    {"min", 'u'},     {"max", 'u'},         {"width", 'd'},    {"style", 'u'},        {"hidden", 'b'},
    {"bestFit", 'b'}, {"customWidth", 'b'}, {"phonetic", 'b'}, {"outlineLevel", 'y'}, {"collapsed", 'b'}};
constexpr AttributeType kSheetFormatTypes[] = {
    {"baseColWidth", 'u'}, {"defaultColWidth", 'd'}, {"defaultRowHeight", 'd'},
    {"customHeight", 'b'}, {"zeroHeight", 'b'},      {"thickTop", 'b'},
    {"thickBottom", 'b'},  {"outlineLevelRow", 'y'}, {"outlineLevelCol", 'y'}};

// Any code other than b, u and y is treated as double.
bool ofType(const std::string& value, char type)
{
    switch (type) {
    case 'b': return std::regex_match(value, kBoolean);
    case 'u': return unsignedWithin(value, 4294967295ull);
    case 'y': return unsignedWithin(value, 255);
    default: return std::regex_match(value, kDouble);
    }
}

class Checker {
public:
    // Holds only a reference, so the package must outlive the Checker; checkWorkbook keeps it
    // alive for the whole run.
    explicit Checker(const Package& package) : package_(package) {}

    std::vector<std::string> run()
    {
        for (const Part& part : package_.parts) {
            // Only parts whose names end in .xml or .rels are parsed; other parts reach only the
            // content-type and relationship checks.
            bool xml = part.name.ends_with(".xml") || part.name.ends_with(".rels");
            // operator[] creates the entry before parsing, so a part that fails to parse still has
            // a document in documents_.
            if (xml && !parse(part.name, documents_[part.name])) continue;
        }
        checkContentTypes();
        checkRelationships();
        checkStyles();
        checkSharedStrings();
        for (const auto& [name, document] : documents_) {
            if (document.child("worksheet")) checkWorksheet(name, document.child("worksheet"));
        }
        return problems_;
    }

private:
    bool parse(const std::string& name, pugi::xml_document& document)
    {
        FileError error = parsePart(document, package_.find(name)->bytes, name);
        // parsePart puts the offset where the XML breaks into the error's place.
        if (!error.empty()) problems_.push_back(name + " is not well-formed at offset " + error.place);
        return error.empty();
    }

    void checkContentTypes()
    {
        auto types = documents_.find("[Content_Types].xml");
        if (types == documents_.end()) {
            problems_.push_back("no [Content_Types].xml");
            return;
        }
        std::set<std::string> extensions;
        std::set<std::string> overrides;
        pugi::xml_node root = types->second.child("Types");
        for (pugi::xml_node node : root.children("Default"))
            extensions.insert(node.attribute("Extension").value());
        for (pugi::xml_node node : root.children("Override")) {
            // The resolved name is what both the missing-part test and the later exemption from
            // Default compare against.
            std::string name = resolveTarget("", node.attribute("PartName").value());
            overrides.insert(name);
            if (package_.find(name) == nullptr) problems_.push_back("content type for a missing part " + name);
        }
        for (const Part& part : package_.parts) {
            // A part with an Override needs no Default for its extension.
            if (part.name == "[Content_Types].xml" || overrides.count(part.name) != 0) continue;
            // The extension is the text after the last dot. For a name with no dot, rfind gives
            // npos, npos + 1 wraps to 0, and the whole name is taken as the extension.
            std::string extension = part.name.substr(part.name.rfind('.') + 1);
            if (extensions.count(extension) == 0) problems_.push_back("no content type for " + part.name);
        }
    }

    void checkRelationships()
    {
        for (const Part& part : package_.parts) {
            if (!part.name.ends_with(".rels")) continue;
            // Derives the source part from the .rels name. "xl/_rels/workbook.xml.rels" gives
            // folder "xl/", file "workbook.xml.rels" and source "xl/workbook.xml", while
            // "_rels/.rels" gives the empty source, the package root.
            std::string folder = part.name.substr(0, part.name.rfind("_rels/"));
            std::string file = part.name.substr(part.name.rfind('/') + 1);
            std::string source = folder + file.substr(0, file.size() - 5);
            FileError error;
            for (const auto& [id, relationship] : readRelationships(package_, source, error)) {
                // Only internal targets are looked up in the package; external ones are skipped.
                if (!relationship.external && package_.find(relationship.target) == nullptr) {
                    problems_.push_back(part.name + ": " + id + " points to a missing part " + relationship.target);
                }
            }
        }
    }

    void checkStyles()
    {
        // Every part whose root is styleSheet is checked; if there were several, the last in name
        // order would leave its counts in fonts_ and formats_.
        for (const auto& [name, document] : documents_) {
            pugi::xml_node styles = document.child("styleSheet");
            if (!styles) continue;
            fonts_ = count(styles.child("fonts"), "font");
            formats_ = count(styles.child("cellXfs"), "xf");
            checkCount(name, styles.child("fonts"), "font");
            checkCount(name, styles.child("cellXfs"), "xf");
            checkCount(name, styles.child("numFmts"), "numFmt");
            // The schema puts numFmts before fonts, so when numFmts is present it must be the
            // stylesheet's first child.
            if (styles.child("numFmts") && styles.first_child() != styles.child("numFmts")) {
                problems_.push_back(name + ": the number formats are not first");
            }
            std::set<unsigned> numberFormats;
            for (pugi::xml_node numberFormat : styles.child("numFmts").children("numFmt"))
                numberFormats.insert(numberFormat.attribute("numFmtId").as_uint());
            for (pugi::xml_node xf : styles.child("cellXfs").children("xf")) {
                // A missing fontId reads as 0, so it is reported only when the stylesheet has no
                // font.
                if (xf.attribute("fontId").as_int(0) >= fonts_) problems_.push_back(name + ": font index out of range");
                const unsigned numberFormat = xf.attribute("numFmtId").as_uint();
                // Ids below 164 are built in and need no definition. For example, 14 passes, while
                // 170 passes only if a numFmt with numFmtId="170" exists.
                if (numberFormat >= kFirstOwnNumberFormat && numberFormats.count(numberFormat) == 0) {
                    problems_.push_back(name + ": number format " + std::to_string(numberFormat) + " is not defined");
                }
            }
        }
    }

    void checkSharedStrings()
    {
        for (const auto& [name, document] : documents_) {
            pugi::xml_node table = document.child("sst");
            if (!table) continue;
            strings_ = count(table, "si");
            // An absent uniqueCount or count attribute is not compared.
            if (table.attribute("uniqueCount") && table.attribute("uniqueCount").as_int() != strings_) {
                problems_.push_back(name + ": uniqueCount does not match the strings");
            }
            int references = 0;
            // count is compared with every cell of type s across all worksheets. For a part whose
            // root is not worksheet, child("worksheet") is a null node, so its loops run no times.
            for (const auto& [other, sheet] : documents_) {
                for (pugi::xml_node row : sheet.child("worksheet").child("sheetData").children("row")) {
                    for (pugi::xml_node cell : row.children("c")) {
                        if (std::string(cell.attribute("t").value()) == "s") ++references;
                    }
                }
            }
            if (table.attribute("count") && table.attribute("count").as_int() != references) {
                problems_.push_back(name + ": count does not match the cells that use the strings");
            }
        }
    }

    void checkCount(const std::string& name, pugi::xml_node parent, const char* child)
    {
        // An absent parent is a null node with no count attribute, so elements that do not exist
        // pass.
        if (parent.attribute("count") && parent.attribute("count").as_int() != count(parent, child)) {
            problems_.push_back(name + ": count of " + parent.name() + " does not match");
        }
    }

    void checkWorksheet(const std::string& name, pugi::xml_node sheet)
    {
        // lastRow starts at 0, so a row without r reads as 0 and is reported. Rows 1, 3, 2 report
        // row 2.
        int lastRow = 0;
        std::optional<Range> used;
        for (pugi::xml_node row : sheet.child("sheetData").children("row")) {
            int r = row.attribute("r").as_int(0);
            if (r <= lastRow) problems_.push_back(name + ": row " + std::to_string(r) + " out of order");
            lastRow = r;
            // Columns restart in each row. A cell is in place only if its reference names this row
            // and a column past the previous good cell, so A1, C1, B1 reports B1 and lastColumn
            // stays at C.
            int lastColumn = 0;
            for (pugi::xml_node cell : row.children("c")) {
                auto reference = parseCellName(cell.attribute("r").value());
                if (!reference || reference->row != r || reference->column <= lastColumn) {
                    problems_.push_back(name + ": cell " + cell.attribute("r").value() + " out of place in row " +
                                        std::to_string(r));
                    continue;
                }
                lastColumn = reference->column;
                // used grows to the bounding box of every cell in place; a misplaced cell is
                // neither counted here nor passed to checkCell.
                used = used ? Range{std::min(used->firstRow, r), std::min(used->firstColumn, lastColumn),
                                    std::max(used->lastRow, r), std::max(used->lastColumn, lastColumn)}
                            : Range::of(*reference, *reference);
                checkCell(name, cell);
            }
        }
        // With no cell in place the dimension is not checked. Otherwise both corners of the box
        // must lie inside it: cells at B2 and D5 need a dimension covering B2 through D5.
        auto dimension = parseRangeName(sheet.child("dimension").attribute("ref").value());
        if (used && (!dimension || !dimension->contains({used->firstRow, used->firstColumn}) ||
                     !dimension->contains({used->lastRow, used->lastColumn}))) {
            problems_.push_back(name + ": the dimension does not cover the cells");
        }
        checkMerges(name, sheet.child("mergeCells"));
        checkTyped(name, sheet.child("sheetFormatPr"), kSheetFormatTypes);
        if (sheet.child("sheetFormatPr") && !sheet.child("sheetFormatPr").attribute("defaultRowHeight")) {
            problems_.push_back(name + ": the sheet's format states no default row height");
        }
        for (pugi::xml_node row : sheet.child("sheetData").children("row"))
            checkTyped(name, row, kRowTypes);
        for (pugi::xml_node col : sheet.child("cols").children("col")) {
            checkTyped(name, col, kColumnTypes);
            if (!col.attribute("min") || !col.attribute("max"))
                problems_.push_back(name + ": a column without its range");
        }
        if (sheet.child("cols") && !sheet.child("cols").child("col"))
            problems_.push_back(name + ": cols without a column");
        // Row breaks are bounded by the sheet's last row, column breaks by its last column.
        checkBreaks(name, sheet.child("rowBreaks"), kMaxRow);
        checkBreaks(name, sheet.child("colBreaks"), kMaxColumn);
    }

    template <std::size_t N>
    void checkTyped(const std::string& name, pugi::xml_node node, const AttributeType (&types)[N])
    {
        for (const AttributeType& type : types) {
            const pugi::xml_attribute attribute = node.attribute(type.name);
            if (attribute && !ofType(attribute.value(), type.type)) {
                problems_.push_back(name + ": " + node.name() + " " + type.name + "=\"" + attribute.value() +
                                    "\" is not of its type");
            }
        }
    }

    // A spreadsheet takes breaks that begin a page within the sheet, each once, up to 1026.
    void checkBreaks(const std::string& name, pugi::xml_node breaks, int last)
    {
        std::set<long long> ids;
        for (pugi::xml_node brk : breaks.children("brk")) {
            const std::string id = brk.attribute("id").value();
            // Ids from 1 to last - 1 pass; for example, with last 100, ids 1 through 99 pass.
            const bool within = unsignedWithin(id, static_cast<unsigned long long>(last) - 1) && std::stoull(id) >= 1;
            // The || stops before stoll when the id is out of range, so stoll never sees text that
            // is not a number. A repeated id fails insert and is reported on its second
            // appearance.
            if (!within || !ids.insert(std::stoll(id)).second) {
                problems_.push_back(name + ": " + breaks.name() + " break " + id + " begins no page of its own");
            }
        }
        // The limit counts distinct ids only; ids reported as out of range were never added to the
        // set.
        if (ids.size() > 1026) problems_.push_back(name + ": more " + breaks.name() + " than a spreadsheet takes");
        checkCount(name, breaks, "brk");
    }

    void checkCell(const std::string& name, pugi::xml_node cell)
    {
        std::string where = name + " " + cell.attribute("r").value();
        if (cell.attribute("s") && cell.attribute("s").as_int(-1) >= formats_) {
            problems_.push_back(where + ": format index out of range");
        }
        std::string type = cell.attribute("t").value();
        // The shared-string index in v must be below strings_ from checkSharedStrings: with five
        // si elements, 4 passes and 5 fails.
        if (type == "s" && cell.child("v").text().as_int(-1) >= strings_) {
            problems_.push_back(where + ": string index out of range");
        }
        if (type == "inlineStr" && !cell.child("is")) problems_.push_back(where + ": inline string without text");
        // A cell with no t, or with t="n", is a number cell; when it has a v, readFigure must read
        // that v as a number.
        if ((type.empty() || type == "n") && cell.child("v") && !readFigure(cell.child("v").text().get())) {
            problems_.push_back(where + ": a number cell without a number");
        }
    }

    void checkMerges(const std::string& name, pugi::xml_node mergeCells)
    {
        std::vector<Range> merges;
        for (pugi::xml_node merge : mergeCells.children("mergeCell")) {
            auto range = parseRangeName(merge.attribute("ref").value());
            // A ref that fails to parse is reported and left out of the overlap test.
            if (!range) {
                problems_.push_back(name + ": bad merged range");
                continue;
            }
            // Each range is tested against every earlier one, so each overlapping pair is reported
            // once, under the later range's name. Ranges that share even a single cell count as
            // overlapping.
            for (const Range& other : merges) {
                bool apart = range->lastRow < other.firstRow || range->firstRow > other.lastRow ||
                             range->lastColumn < other.firstColumn || range->firstColumn > other.lastColumn;
                if (!apart) problems_.push_back(name + ": merged ranges overlap at " + rangeName(*range));
            }
            merges.push_back(*range);
        }
        checkCount(name, mergeCells, "mergeCell");
    }

    const Package& package_;
    // Parsed parts keyed by part name; std::map makes every pass visit them in name order.
    std::map<std::string, pugi::xml_document> documents_;
    std::vector<std::string> problems_;
    int fonts_ = 0;
    int formats_ = 0;
    int strings_ = 0;
};

}  // namespace

std::vector<std::string> checkWorkbook(const std::filesystem::path& path)
{
    // A package that cannot be read yields its error as the only problem, and no part is checked.
    PackageRead read = readPackage(path);
    if (!read.package) {
        std::ostringstream reason;
        reason << read.error;
        return {reason.str()};
    }
    return Checker(*read.package).run();
}

}  // namespace platform::sheet
