#pragma once
// A workbook opened from a template file: the template stays as it is, and the filled workbook is
// saved under a new name. Parts the operations do not touch are written back byte for byte.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sheet/package.h"
#include "platform/sheet/worksheet.h"

namespace platform::sheet {

class Styles;
class WorkbookReferences;

class Workbook {
public:
    struct Opened;

    static Opened openTemplate(const std::filesystem::path& path);

    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // The sheet of that name (exact match), or null.
    Worksheet* sheet(std::string_view name);
    std::vector<std::string> sheetNames() const;

    // Writes a new file; an existing file of that name is never replaced. Empty on success.
    FileError saveAsNew(const std::filesystem::path& path) const;

private:
    Workbook();
    FileError load(Package package);
    // What refers to the sheets' cells from outside them, told of every move. Empty on success.
    FileError followReferences();
    // The print titles of the sheets that have them written into the workbook part. Empty on success.
    FileError namePrintTitles(Part& workbookPart) const;

    Package package_;
    std::unique_ptr<Styles> styles_;
    std::string workbookPart_;
    std::string stylesPart_;
    std::string sharedStringsPart_;
    std::vector<std::unique_ptr<Worksheet>> sheets_;
    std::unique_ptr<WorkbookReferences> references_;  // after the sheets, which it refers to
};

struct Workbook::Opened {
    std::unique_ptr<Workbook> workbook;
    FileError error;  // why it did not open, empty when it did
};

}  // namespace platform::sheet
