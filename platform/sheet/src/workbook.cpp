/*
 * Opens a workbook package and loads its styles, its shared string items and the worksheets in the
 * order the workbook part lists them. After that it builds the WorkbookReferences that ties every
 * loaded sheet to what refers to its cells. Before any sheet reads its bytes, load checks that a
 * part serves only one of the roles a save rewrites. saveAsNew works on a copy of the package: it
 * writes each sheet, then the reference parts, then the print-title names into the workbook part,
 * then an empty string table and, if changed, the styles, and writes the result to a new file.
 */
#include "platform/sheet/workbook.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "part_names.h"
#include "styles.h"
#include "workbook_references.h"
#include "xml_part.h"

namespace platform::sheet {
namespace {

// Replaces the shared string part on each save; its items were handed to the sheets at load, and
// the table itself is not written back.
constexpr const char* kEmptySharedStrings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"0\" uniqueCount=\"0\"/>";

FileError twoRoles(const Part& part)
{
    return {FileError::Reason::PartInTwoRoles, {}, part.name, {}, 0};
}

// The first root relationship of type officeDocument names the workbook part; without one,
// xl/workbook.xml is assumed. A failed relationships read is reported through `error`, which the
// caller checks.
std::string officeDocumentPart(const Package& package, FileError& error)
{
    for (const auto& [id, relationship] : readRelationships(package, "", error)) {
        if (relationship.type == "officeDocument") return relationship.target;
    }
    return "xl/workbook.xml";
}

// Each <si> of the table as its own XML text, so that a cell can take a copy of its runs.
std::vector<std::string> sharedStringItems(const pugi::xml_document& table)
{
    std::vector<std::string> items;
    for (pugi::xml_node item : table.child("sst").children("si")) {
        std::ostringstream out;
        // format_raw adds no indentation or newlines around the item's markup.
        item.print(out, "", pugi::format_raw);
        items.push_back(out.str());
    }
    return items;
}

// The workbook's children in the schema's order, up to the names.
constexpr const char* kWorkbookOrder[] = {"fileVersion",        "fileSharing",        "workbookPr",
                                          "workbookProtection", "bookViews",          "sheets",
                                          "functionGroups",     "externalReferences", "definedNames"};

constexpr const char* kPrintTitles = "_xlnm.Print_Titles";

// The name's text: the sheet's name quoted, its quotes doubled, and absolute rows.
std::string titleRowsReference(const std::string& sheetName, std::pair<int, int> rows)
{
    std::string quoted;
    for (char c : sheetName)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return "'" + quoted + "'!$" + std::to_string(rows.first) + ":$" + std::to_string(rows.second);
}

}  // namespace

// Styles exists from construction, so the sheets can be handed its pointer even when the package
// has no styles part; it then has no styleSheet and present() is false.
Workbook::Workbook() : styles_(std::make_unique<Styles>())
{
}
Workbook::~Workbook() = default;

Workbook::Opened Workbook::openTemplate(const std::filesystem::path& path)
{
    PackageRead read = readPackage(path);
    if (!read.package) return {nullptr, read.error};
    std::unique_ptr<Workbook> workbook(new Workbook());
    // The file path is added here, since load sees only the package.
    if (FileError error = workbook->load(std::move(*read.package)); !error.empty()) {
        error.file = path.string();
        return {nullptr, error};
    }
    return {std::move(workbook), {}};
}

FileError Workbook::load(Package package)
{
    package_ = std::move(package);
    FileError error;
    std::string workbookPart = officeDocumentPart(package_, error);
    workbookPart_ = workbookPart;
    const Part* workbookXml = package_.find(workbookPart);
    // The relationship error is checked after the lookup but before the part is used.
    if (!error.empty()) return error;
    if (workbookXml == nullptr) return {FileError::Reason::NoWorkbookPart, {}, workbookPart, {}, 0};
    pugi::xml_document document;
    if (FileError parseError = parsePart(document, workbookXml->bytes, workbookPart); !parseError.empty()) {
        return parseError;
    }
    auto relationships = readRelationships(package_, workbookPart, error);
    if (!error.empty()) return error;

    // A save rewrites the sheets, the string table and the styles: a part in two roles, or one the
    // package itself needs, would be overwritten by the other role's content.
    std::set<std::string> roles{"[Content_Types].xml", workbookPart};
    const auto claim = [&](const Part& part) {
        // Relationship parts are never claimed; insert returns false when another role has already
        // taken the name.
        return !part.name.ends_with(".rels") && roles.insert(part.name).second;
    };
    std::vector<std::string> sharedStrings;
    for (const auto& [id, relationship] : relationships) {
        const Part* part = package_.find(relationship.target);
        // Only styles and shared strings whose target exists are claimed in this loop.
        const bool kept = relationship.type == "styles" || relationship.type == "sharedStrings";
        if (kept && part != nullptr && !claim(*part)) return twoRoles(*part);
        if (relationship.type == "styles" && part != nullptr) {
            // The name is kept so the save knows which part receives the styles.
            stylesPart_ = part->name;
            if (FileError styleError = styles_->load(part->bytes, part->name); !styleError.empty()) return styleError;
        } else if (relationship.type == "sharedStrings" && part != nullptr) {
            sharedStringsPart_ = part->name;
            pugi::xml_document table;
            if (FileError tableError = parsePart(table, part->bytes, part->name); !tableError.empty()) {
                return tableError;
            }
            sharedStrings = sharedStringItems(table);
        }
    }

    for (pugi::xml_node sheetNode : document.child("workbook").child("sheets").children("sheet")) {
        auto relationship = relationships.find(sheetNode.attribute("r:id").value());
        // A sheet without a matching relationship, or whose target is missing or not a worksheet,
        // is skipped rather than reported.
        if (relationship == relationships.end()) continue;
        const Part* part = package_.find(relationship->second.target);
        if (part == nullptr || relationship->second.type != "worksheet") continue;
        // This also refuses two <sheet> entries that point at one part.
        if (!claim(*part)) return twoRoles(*part);
        auto sheet = std::make_unique<Worksheet>(sheetNode.attribute("name").value(), part->name, styles_.get());
        if (FileError sheetError = sheet->load(part->bytes, sharedStrings); !sheetError.empty()) return sheetError;
        sheets_.push_back(std::move(sheet));
    }
    // References are built only after every sheet has loaded, since they are given all of them.
    return followReferences();
}

FileError Workbook::followReferences()
{
    std::vector<Worksheet*> sheets;
    for (const auto& sheet : sheets_)
        sheets.push_back(sheet.get());
    references_ = std::make_unique<WorkbookReferences>();
    if (FileError error = references_->load(package_, workbookPart_, sheets); !error.empty()) return error;
    // Each sheet is handed the references, which outlive it only as long as this workbook keeps
    // references_.
    for (Worksheet* sheet : sheets)
        sheet->followedBy(references_.get());
    return {};
}

Worksheet* Workbook::sheet(std::string_view name)
{
    for (const auto& sheet : sheets_) {
        if (sheet->name() == name) return sheet.get();
    }
    return nullptr;
}

std::vector<std::string> Workbook::sheetNames() const
{
    std::vector<std::string> names;
    for (const auto& sheet : sheets_)
        names.push_back(sheet->name());
    return names;
}

FileError Workbook::saveAsNew(const std::filesystem::path& path) const
{
    Package out = package_;
    for (const auto& sheet : sheets_)
        out.find(sheet->partName())->bytes = sheet->save();
    references_->save(out);
    // Runs after the references wrote their parts, so it parses the workbook part with a move's
    // name edits already in it and keeps them.
    if (FileError error = namePrintTitles(*out.find(workbookPart_)); !error.empty()) {
        error.file = path.string();
        return error;
    }
    // Written only when the workbook had a string table relationship.
    if (!sharedStringsPart_.empty()) out.find(sharedStringsPart_)->bytes = kEmptySharedStrings;
    if (styles_->modified()) out.find(stylesPart_)->bytes = styles_->save();
    return writePackageAsNew(out, path);
}

FileError Workbook::namePrintTitles(Part& workbookPart) const
{
    pugi::xml_document document;
    if (FileError error = parsePart(document, workbookPart.bytes, workbookPart.name); !error.empty()) return error;
    pugi::xml_node book = document.child("workbook");
    bool named = false;
    int position = 0;
    for (pugi::xml_node sheetNode : book.child("sheets").children("sheet")) {
        // localSheetId is the sheet's position among all <sheet> elements, skipped ones included:
        // the third listed sheet gets 2.
        const int localId = position++;
        const auto sheet = std::find_if(sheets_.begin(), sheets_.end(), [&](const auto& candidate) {
            return candidate->name() == sheetNode.attribute("name").value();
        });
        if (sheet == sheets_.end() || !(*sheet)->printTitleRows()) continue;
        pugi::xml_node names = book.child("definedNames");
        if (!names) names = insertInOrder(book, "definedNames", kWorkbookOrder);
        // Only the first print-titles name already given for this sheet is removed before the new
        // one is added; names for other sheets stay.
        for (pugi::xml_node old : names.children("definedName")) {
            if (std::string_view(old.attribute("name").value()) == kPrintTitles &&
                old.attribute("localSheetId").as_int(-1) == localId) {
                names.remove_child(old);
                break;
            }
        }
        pugi::xml_node titles = names.append_child("definedName");
        titles.append_attribute("name").set_value(kPrintTitles);
        titles.append_attribute("localSheetId").set_value(localId);
        titles.text().set(titleRowsReference((*sheet)->name(), *(*sheet)->printTitleRows()).c_str());
        named = true;
    }
    // The workbook part is rewritten only when some sheet has title rows; otherwise its bytes stay
    // as the references left them.
    if (named) workbookPart.bytes = savePart(document);
    return {};
}

}  // namespace platform::sheet
