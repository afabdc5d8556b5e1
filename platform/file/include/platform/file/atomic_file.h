#pragma once
// Whole-file reading and atomic replacement, with the reason of every failure. Every file the
// program writes goes through writeWholeFile, so a crash or a full disk never leaves half a file.
// A reason is in the operator's words (UTF-8) and leaves the file's path out: the caller names it.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace platform::file {

struct WriteResult {
    bool ok = true;
    std::string error;  // why the file could not be written, empty when ok
    explicit operator bool() const { return ok; }
};

struct FileContent {
    std::string bytes;  // empty for a missing file
    std::string error;  // set when the file exists but could not be read
};

FileContent readWholeFile(const std::filesystem::path& path);

// Writes a temporary file beside the file, flushes it to disk and renames it over the file.
// A symbolic link stays a link: its final target is what gets replaced. A file that exists but is
// not writable (no write permission bit, or access denied) is refused rather than renamed over.
// On failure the temporary file is removed and the old file is left byte for byte.
WriteResult writeWholeFile(const std::filesystem::path& path, std::string_view bytes);
// The same for a file made of pieces, so that a large file need not be copied into one buffer.
WriteResult writeWholeFile(const std::filesystem::path& path, std::span<const std::string_view> pieces);

}  // namespace platform::file
