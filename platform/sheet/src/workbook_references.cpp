/*
 * Gathers at load what lies outside a sheet's own cells that a cell move must deal with: defined
 * names from the workbook part, each sheet's drawings, each chart reachable through any part's
 * relationships, and, as obstacles, the ranges of tables, pivot tables, pivot cache sources and
 * comments. plan first refuses the move for each obstacle on the moved sheet whose cells it moves,
 * then lets the names, every sheet, the moved sheet's drawings and every chart add their edits.
 * save writes back only the names, drawings and charts that report a change. load must run before
 * plan and save.
 */
#include "workbook_references.h"

#include <algorithm>

#include "part_names.h"
#include "platform/sheet/worksheet.h"
#include "xml_part.h"

namespace platform::sheet {
namespace {

constexpr const char* kRelationshipsEnd = ".rels";

}  // namespace

FileError WorkbookReferences::load(const Package& package, const std::string& workbookPart,
                                   std::vector<Worksheet*> sheets)
{
    workbookPart_ = workbookPart;
    sheets_ = std::move(sheets);
    if (FileError error = names_.load(package.find(workbookPart)->bytes, workbookPart); !error.empty()) return error;
    for (const Worksheet* sheet : sheets_) {
        if (FileError error = loadSheetParts(package, *sheet); !error.empty()) return error;
    }
    if (FileError error = loadCharts(package); !error.empty()) return error;
    return loadPivotSources(package);
}

void WorkbookReferences::addObstacle(const std::string& sheet, Refusal::Reason reason, std::string_view cells,
                                     const std::string& part)
{
    // An obstacle whose ref does not parse as a range is dropped, so it never refuses a move.
    if (auto range = parseRangeName(cells)) obstacles_.push_back({sheet, reason, *range, part});
}

FileError WorkbookReferences::loadSheetParts(const Package& package, const Worksheet& sheet)
{
    FileError error;
    for (const auto& [id, relationship] : readRelationships(package, sheet.partName(), error)) {
        // External targets are not in the package and are skipped, as are missing ones.
        const Part* part = relationship.external ? nullptr : package.find(relationship.target);
        if (part == nullptr) continue;
        if (relationship.type == "drawing") {
            auto drawing = std::make_unique<DrawingAnchors>();
            if (FileError drawingError = drawing->load(*part); !drawingError.empty()) return drawingError;
            drawings_.emplace_back(sheet.name(), std::move(drawing));
            continue;
        }
        // Other relationship types add nothing, and their parts are not parsed.
        if (relationship.type != "table" && relationship.type != "pivotTable" && relationship.type != "comments") {
            continue;
        }
        pugi::xml_document document;
        if (FileError partError = parsePart(document, part->bytes, part->name); !partError.empty()) return partError;
        if (relationship.type == "table") {
            addObstacle(sheet.name(), Refusal::Reason::TableInTheWay, document.child("table").attribute("ref").value(),
                        part->name);
        } else if (relationship.type == "pivotTable") {
            addObstacle(sheet.name(), Refusal::Reason::PivotTableInTheWay,
                        document.child("pivotTableDefinition").child("location").attribute("ref").value(), part->name);
        } else {
            // Each comment becomes its own obstacle on the cells its ref names.
            for (pugi::xml_node comment : document.child("comments").child("commentList").children("comment")) {
                addObstacle(sheet.name(), Refusal::Reason::CommentInTheWay, comment.attribute("ref").value(),
                            part->name);
            }
        }
    }
    // Holds any failure to read the sheet's relationships.
    return error;
}

// Charts hang from the drawings of sheets and of chart sheets alike.
FileError WorkbookReferences::loadCharts(const Package& package)
{
    FileError error;
    for (const Part& relationships : package.parts) {
        const std::size_t folder = relationships.name.rfind("_rels/");
        if (!relationships.name.ends_with(kRelationshipsEnd) || folder == std::string::npos) continue;
        // For xl/drawings/_rels/drawing1.xml.rels this gives xl/drawings/drawing1.xml: 6 is the
        // length of "_rels/" and 5 that of ".rels".
        const std::string source = relationships.name.substr(0, folder) +
                                   relationships.name.substr(folder + 6, relationships.name.size() - folder - 6 - 5);
        for (const auto& [id, relationship] : readRelationships(package, source, error)) {
            const Part* part = relationship.external ? nullptr : package.find(relationship.target);
            if (part == nullptr || relationship.type != "chart") continue;
            // A chart reached from several parts is loaded once, so its edits are planned once.
            const bool known = std::any_of(charts_.begin(), charts_.end(),
                                           [&](const auto& chart) { return chart->partName() == part->name; });
            if (known) continue;
            auto chart = std::make_unique<ChartFormulas>();
            if (FileError chartError = chart->load(*part); !chartError.empty()) return chartError;
            charts_.push_back(std::move(chart));
        }
        // The first relationships read that fails ends the scan.
        if (!error.empty()) return error;
    }
    return error;
}

FileError WorkbookReferences::loadPivotSources(const Package& package)
{
    FileError error;
    for (const auto& [id, relationship] : readRelationships(package, workbookPart_, error)) {
        const Part* part = relationship.external ? nullptr : package.find(relationship.target);
        if (part == nullptr || relationship.type != "pivotCacheDefinition") continue;
        pugi::xml_document document;
        if (FileError partError = parsePart(document, part->bytes, part->name); !partError.empty()) return partError;
        pugi::xml_node source = document.child("pivotCacheDefinition").child("cacheSource").child("worksheetSource");
        // The source's own sheet attribute, not the part that holds the cache, decides which sheet
        // the obstacle sits on.
        addObstacle(source.attribute("sheet").value(), Refusal::Reason::PivotTableInTheWay,
                    source.attribute("ref").value(), part->name);
    }
    return error;
}

void WorkbookReferences::plan(const ReferenceMover& mover, ReferenceEdits& edits)
{
    for (const Obstacle& obstacle : obstacles_) {
        // Only obstacles on the moved sheet whose cells the move touches refuse it.
        if (obstacle.sheet == mover.sheetName() && mover.moves(obstacle.cells)) {
            edits.refuse({obstacle.reason, obstacle.cells, obstacle.part});
        }
    }
    // A refusal does not stop the planning; every other reference still adds its edits.
    names_.plan(mover, edits);
    // Every sheet plans, since any sheet's formulas may refer to the moved one.
    for (const Worksheet* sheet : sheets_)
        sheet->planReferences(mover, edits);
    for (const auto& [sheet, drawing] : drawings_) {
        if (sheet == mover.sheetName()) drawing->plan(mover, edits);
    }
    // Every chart plans, whichever sheet its drawing hangs from.
    for (const auto& chart : charts_)
        chart->plan(mover, edits);
}

void WorkbookReferences::save(Package& out) const
{
    // Each part is written only when its holder reports a change.
    if (names_.modified()) out.find(workbookPart_)->bytes = names_.save();
    for (const auto& [sheet, drawing] : drawings_) {
        if (drawing->modified()) out.find(drawing->partName())->bytes = drawing->save();
    }
    for (const auto& chart : charts_) {
        if (chart->modified()) out.find(chart->partName())->bytes = chart->save();
    }
}

}  // namespace platform::sheet
