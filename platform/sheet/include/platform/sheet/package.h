#pragma once
// The zip container of a workbook: its parts by name, in the order the archive lists them.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sheet/file_error.h"

namespace platform::sheet {

struct Part {
    std::string name;   // without a leading "/", e.g. "xl/worksheets/sheet1.xml"
    std::string bytes;  // uncompressed content
};

struct Package {
    std::vector<Part> parts;

    const Part* find(const std::string& name) const;
    Part* find(const std::string& name);
};

struct PackageRead {
    std::optional<Package> package;
    FileError error;  // why the file could not be read, empty on success
};

// Opens the archive read-only; the file is never written. Archives with more than kMaxParts parts
// or a part larger than kMaxPartBytes are refused, so a crafted file cannot exhaust memory.
inline constexpr std::size_t kMaxParts = 4096;
inline constexpr std::size_t kMaxPartBytes = 64u << 20;
PackageRead readPackage(const std::filesystem::path& path);

// Writes the package into a new file at `path` and never replaces an existing one: the archive
// is built in a temporary file beside it, flushed, and then linked to `path`, which fails when
// that name exists. On failure nothing is left behind. Returns the reason, empty on success.
FileError writePackageAsNew(const Package& package, const std::filesystem::path& path);

}  // namespace platform::sheet
