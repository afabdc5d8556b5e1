#pragma once
// Why a workbook file could not be read or written, and where. The words for a person belong to
// the program that shows them.
#include <ostream>
#include <string>

namespace platform::sheet {

struct FileError {
    enum class Reason {
        None,
        System,             // the system refused: `systemError` holds the errno
        NoArchive,          // the file is no zip archive
        DamagedArchive,     // the archive's structure or a part's compressed data is broken
        UnreadableArchive,  // compressed or encrypted in a way that is not read
        ArchiveFailure,     // any other refusal of the zip library: `place` holds its code
        TooManyParts,       // more than kMaxParts
        PartTooLarge,       // `part`: larger than kMaxPartBytes
        PartInTwoRoles,     // `part`: one part named for two roles
        NoWorkbookPart,     // `part`: the workbook part the package names is missing
        BadXml,             // `part` is no well-formed XML; `place`: the byte offset
        NoSheetData,        // `part`: a worksheet without cells
        RowOutOfPlace,      // `part`, `place`: the row number, outside the sheet or repeated
        BadCellReference,   // `part`, `place`: the reference as written
        TooManyCells,       // `part`, `place`: the row number
        NoSharedString,     // `part`, `place`: the cell whose string index is out of range
        BadMergedRange,     // `part`, `place`: the range as written
    };

    Reason reason = Reason::None;
    std::string file;   // the file read or written, or the folder of a temporary file
    std::string part;   // the part of the package, when one is concerned
    std::string place;  // where in the part, as above
    int systemError = 0;

    // True when nothing failed.
    bool empty() const { return reason == Reason::None; }
    bool operator==(const FileError&) const = default;
};

// For test failures and logs: the reason's number and the places.
std::ostream& operator<<(std::ostream& out, const FileError& error);

}  // namespace platform::sheet
