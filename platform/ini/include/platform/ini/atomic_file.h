#pragma once
// Whole-file reading and atomic replacement, with the reason of every failure.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ini/ini_file.h"

namespace platform::ini {

struct FileContent {
    std::string bytes;  // empty for a missing file
    std::string error;  // set when the file exists but could not be read
};

FileContent readWholeFile(const std::filesystem::path& path);

// Writes a temporary file beside `path`, flushes it to disk and renames it over `path`;
// on failure the temporary file is removed and `path` is untouched.
SaveResult writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace platform::ini
