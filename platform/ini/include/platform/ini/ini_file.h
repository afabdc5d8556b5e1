#pragma once
// A profile (ini) file held in memory: reads and writes change only the memory copy and save()
// writes the whole file at once, so "change some keys, then save" costs one atomic write.
//
// Text is Windows-1251 bytes. Section and key names compare ignoring letter case (Cyrillic
// too); when a name occurs twice the first one wins. Names and values are trimmed of blanks and
// tabs, in the file and in every call. Lines that are neither a section nor a key line
// (comments starting with ';', blank lines, anything else) are kept as they are. LF and CRLF
// are read; CRLF is written.
// An IniFile is not thread-safe, lookups included (they keep an index); use it from one thread
// at a time. Open, change and save within one operation: a copy kept across another writer's
// save would write the old content back.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/file/atomic_file.h"

namespace platform::ini {

using SaveResult = file::WriteResult;
using KeyValues = std::vector<std::pair<std::string, std::string>>;

class IniFile {
public:
    // A missing file gives an empty ini that save() creates. A file that exists but cannot be
    // read gives an empty ini with loadError() set, and save() refuses to overwrite it.
    static IniFile open(const std::filesystem::path& path);
    // The ini at path as the bytes already read from it give it, for a caller that looks at the
    // bytes first.
    static IniFile parsed(const std::filesystem::path& path, std::string_view bytes);

    const std::filesystem::path& path() const { return path_; }
    const std::string& loadError() const { return loadError_; }
    bool modified() const { return modified_; }

    std::string readString(std::string_view section, std::string_view key, std::string_view defaultValue = {}) const;
    // The class library's integer rule; unreadable text gives the default.
    int32_t readInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
    // The strict float rule; unreadable text gives the default.
    long double readFloat(std::string_view section, std::string_view key, long double defaultValue) const;
    // A whole number other than 0 is true, 0 is false, anything unreadable gives the default.
    bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Replaces the value of the first matching key in place, or appends the key after the
    // last key of the first matching section, or appends a new section at the end.
    // Returns false, changing nothing, when the names or value cannot be stored: an empty
    // name, a key with '=' or starting with ';' or '[', a section with ']', or a line break
    // anywhere. The value is stored as given and read back trimmed.
    bool writeString(std::string_view section, std::string_view key, std::string_view value);
    bool writeInteger(std::string_view section, std::string_view key, int32_t value);
    // General format, at most 15 significant digits.
    bool writeFloat(std::string_view section, std::string_view key, long double value);
    // "1" or "0".
    bool writeBool(std::string_view section, std::string_view key, bool value);
    // What eraseSection and then writeString for each pair in order give, in one pass: the section
    // anew at the end with these keys, a key given twice on its first line with its last value.
    // When a pair cannot be stored (as writeString refuses it) nothing changes and its position
    // is returned.
    [[nodiscard]] std::optional<std::size_t> replaceSection(std::string_view section, const KeyValues& values);

    // Section names in file order, each name once (as first spelled).
    std::vector<std::string> sections() const;
    // Keys of the first matching section in file order, each name once.
    std::vector<std::string> sectionKeys(std::string_view section) const;
    // Key/value pairs of the first matching section in file order, each key once.
    KeyValues sectionValues(std::string_view section) const;

    bool hasSection(std::string_view section) const;
    bool hasKey(std::string_view section, std::string_view key) const;

    // Removes every section of that name with all its lines, so that writing the section
    // afterwards gives exactly the keys written.
    void eraseSection(std::string_view section);
    // Removes the first matching key line of the first matching section.
    void deleteKey(std::string_view section, std::string_view key);

    // The whole file as it would be written.
    std::string text() const;

    // Writes a temporary file in the same folder, flushes it to disk and renames it over the
    // file; a failure leaves the old file untouched and says why.
    [[nodiscard]] SaveResult save();

private:
    struct Line {
        std::string raw;    // the line as read or written, without its line break
        std::string name;   // trimmed section or key name; empty for other lines
        std::string value;  // trimmed value of a key line
        enum class Kind { Other, Section, Key } kind = Kind::Other;
    };
    using LineIndex = std::size_t;
    // The line of each key of the first section of each name, by folded section and key names.
    using KeyLines = std::unordered_map<std::string, LineIndex>;

    explicit IniFile(std::filesystem::path path) : path_(std::move(path)) {}

    void parse(std::string_view content);
    std::vector<LineIndex> sectionStarts(std::string_view section) const;
    LineIndex sectionEnd(LineIndex start) const;
    std::optional<LineIndex> findKeyLine(std::string_view section, std::string_view key) const;
    const KeyLines& keyLines() const;
    void insertKeyLine(LineIndex at, Line line, std::string_view section);

    std::filesystem::path path_;
    std::string loadError_;
    std::vector<Line> lines_;
    // Built by the first lookup, kept by writes and dropped by removals, so that reading many
    // keys stays linear in the file.
    mutable std::optional<KeyLines> keyLines_;
    bool modified_ = false;
};

}  // namespace platform::ini
