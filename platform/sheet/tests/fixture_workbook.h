#pragma once
// Small workbooks written part by part, so that each test shows the cells it relies on.
#include <filesystem>
#include <string>

namespace platform::sheet::testing {

// A folder removed with everything in it when the test ends.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A one-sheet workbook named "Лист1" with this sheetData content, these merges (the inner XML of
// mergeCells, may be empty) and these shared strings (the inner XML of sst). Style 0 is plain,
// style 1 has a border and a plain font, style 2 is bold.
void writeFixture(const std::filesystem::path& path, const std::string& sheetData, const std::string& merges = {},
                  const std::string& sharedStrings = {});

}  // namespace platform::sheet::testing
