// A workbook of any content opened as a template: its cells read, a band of cells inserted, one
// more operation, a text, a number and a bold cell set, and the result saved. A workbook that opened must
// save, the saved file must open again with the same cells, and when the template passed the
// strict check the saved file must pass it too.
//
// Input: a first line of operation bytes, then either a zip archive ("PK") or the parts as text,
// each after a line "--- <part name>", so that the fuzzer can change the XML inside.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/sheet/package.h"
#include "platform/sheet/workbook.h"
#include "platform/sheet/workbook_check.h"
#include "scratch_folder.h"

using namespace platform::sheet;
using vesk::fuzz::require;
using vesk::fuzz::ScratchFolder;

namespace {

constexpr std::size_t kOperationBytes = 8;
constexpr int kRowsRead = 64;
constexpr int kColumnsRead = 16;
constexpr std::string_view kPartMark = "--- ";
// Control characters, an escape look-alike, blanks at the ends and a formula-like text.
constexpr std::string_view kText = " =1+1 <&> \x01\t_x0041_ Лист ";
constexpr double kNumber = -138.5055;
constexpr std::string_view kNumberCode = "0.0000000";

struct Operations {
    uint8_t at[kOperationBytes] = {};
    int pick(std::size_t i, int range) const { return at[i] % range; }
};

Package partsOf(std::string_view text)
{
    Package package;
    std::size_t start = text.starts_with(kPartMark) ? 0 : text.find(std::string("\n") + std::string(kPartMark));
    while (start != std::string_view::npos) {
        const std::size_t nameStart = start + (text[start] == '\n' ? 1 : 0) + kPartMark.size();
        const std::size_t nameEnd = text.find('\n', nameStart);
        if (nameEnd == std::string_view::npos) break;
        const std::size_t next = text.find(std::string("\n") + std::string(kPartMark), nameEnd);
        const std::size_t end = next == std::string_view::npos ? text.size() : next;
        package.parts.push_back({std::string(text.substr(nameStart, nameEnd - nameStart)),
                                 std::string(text.substr(nameEnd + 1, end - nameEnd - 1))});
        start = next;
    }
    return package;
}

// The template file; false when the parts cannot make an archive (two of one name, say).
bool writeTemplate(std::string_view content, const std::filesystem::path& path)
{
    std::filesystem::remove(path);
    if (content.starts_with("PK")) {
        std::ofstream(path, std::ios::binary) << content;
        return true;
    }
    return writePackageAsNew(partsOf(content), path).empty();
}

Range bandOf(const Operations& op, std::size_t first)
{
    const int row = 1 + op.pick(first, kRowsRead);
    const int column = 1 + op.pick(first + 1, kColumnsRead);
    return Range{row, column, row + op.pick(first + 2, 4), column + op.pick(first + 3, 3)};
}

void oneMore(Worksheet& sheet, const Operations& op)
{
    const Range band = bandOf(op, 4);
    switch (op.pick(7, 3)) {
    case 0: sheet.insertRows(band.firstRow, band.height()); break;
    case 1: sheet.copyInsert(band, {band.lastRow + 1, band.firstColumn}); break;
    default: sheet.deleteCellsUp(band); break;
    }
}

void requireSameCells(const Worksheet& written, const Worksheet& read)
{
    for (int row = 1; row <= kRowsRead; ++row) {
        for (int column = 1; column <= kColumnsRead; ++column) {
            require(written.text({row, column}) == read.text({row, column}), "a saved cell reads back");
            require(written.isBold({row, column}) == read.isBold({row, column}), "a saved cell's weight reads back");
            require(written.number({row, column}) == read.number({row, column}), "a saved number reads back");
            require(written.numberFormat({row, column}) == read.numberFormat({row, column}),
                    "a saved cell's number format reads back");
        }
    }
    require(written.merges() == read.merges(), "the merged ranges read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static const ScratchFolder folder;
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    const std::size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos) return 0;
    Operations op;
    for (std::size_t i = 0; i < kOperationBytes && i < lineEnd; ++i)
        op.at[i] = static_cast<uint8_t>(input[i]);

    const std::filesystem::path source = folder.file("template.xlsx");
    const std::filesystem::path target = folder.file("saved.xlsx");
    if (!writeTemplate(input.substr(lineEnd + 1), source)) return 0;
    Workbook::Opened opened = Workbook::openTemplate(source);
    if (!opened.workbook) return 0;
    Worksheet* sheet = opened.workbook->sheet("Лист1");
    if (sheet == nullptr && !opened.workbook->sheetNames().empty()) {
        sheet = opened.workbook->sheet(opened.workbook->sheetNames().front());
    }
    if (sheet == nullptr) return 0;

    for (int row = 1; row <= kRowsRead; ++row)
        for (int column = 1; column <= kColumnsRead; ++column)
            sheet->text({row, column});
    sheet->insertCellsDown(bandOf(op, 0));
    oneMore(*sheet, op);
    const CellRef cell{1 + op.pick(3, kRowsRead), 1 + op.pick(6, kColumnsRead)};
    sheet->setText(cell, kText);
    require(sheet->text(cell) == kText, "a text set reads as set");
    if (sheet->setBold(cell).empty()) require(sheet->isBold(cell), "a cell made bold is bold");
    const CellRef numberCell{1 + op.pick(4, kRowsRead), 1 + op.pick(5, kColumnsRead)};
    if (sheet->setNumber(numberCell, kNumber, kNumberCode).empty()) {
        require(sheet->number(numberCell) == kNumber, "a number set reads as set");
        require(sheet->numberFormat(numberCell) == kNumberCode, "a number set shows by its format");
    }

    std::filesystem::remove(target);
    require(opened.workbook->saveAsNew(target).empty(), "a workbook that opened is saved");
    Workbook::Opened again = Workbook::openTemplate(target);
    require(again.workbook != nullptr, "a saved workbook opens again");
    const Worksheet* reread = again.workbook->sheet(sheet->name());
    require(reread != nullptr, "the saved workbook has the sheet");
    requireSameCells(*sheet, *reread);
    if (checkWorkbook(source).empty()) require(checkWorkbook(target).empty(), "a sound template saves sound");
    return 0;
}
