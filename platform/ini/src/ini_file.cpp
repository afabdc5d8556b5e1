/*
 * Keeps the file as a vector of lines: each holds its raw text and, for section and key lines, its
 * trimmed name and value. parse fills the vector, text() joins the raw texts with CRLF, and save()
 * hands that text to the atomic writer. Lookups go through a lazily built map from folded section
 * and key names to the line of each key in the first section of each name. Writes that add a line
 * keep that map in step; removals drop it for the next lookup to rebuild. Writes first check that
 * the names and value would parse back unchanged, so a refused write touches no line.
 */
#include "platform/ini/ini_file.h"

#include <algorithm>
#include <unordered_set>

#include "platform/file/atomic_file.h"
#include "platform/text/cp1251.h"
#include "platform/text/float_format.h"
#include "platform/text/integer_rule.h"

namespace platform::ini {
namespace {

using text::equalsNoCaseCp1251;

// The names met so far, folded to one case: keeping each name once stays linear in the file.
class NameSet {
public:
    // True the first time the name is met, ignoring letter case.
    bool insert(std::string_view name) { return folded_.insert(text::upperCp1251(name)).second; }

private:
    // Holds upper-cased names, so "Main" and "MAIN" fold to one entry and only the first insert of
    // either returns true.
    std::unordered_set<std::string> folded_;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool hasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Names arrive trimmed.
bool isStorableName(std::string_view name)
{
    return !name.empty() && !hasLineBreak(name);
}

bool isStorableKey(std::string_view key)
{
    // Each refusal keeps the key readable back as the same key. With '=' the line would split at
    // the first '=' and give a shorter name. A leading ';' makes the line a comment. A leading '['
    // followed by a ']' later on the line makes it a section line: key "[a" with value "]" would
    // read as section "a=".
    return isStorableName(key) && key.find('=') == std::string_view::npos && !key.starts_with(';') &&
           !key.starts_with('[');
}

bool isStorableSection(std::string_view section)
{
    // A ']' inside the name would end the header early: section "S]x" is written as "[S]x]" and
    // parses back as section "S".
    return isStorableName(section) && section.find(']') == std::string_view::npos;
}

// Names arrive trimmed.
bool isStorable(std::string_view section, std::string_view key, std::string_view value)
{
    // The value may hold '=', ';' or '[', because parse splits only at the first '=' and judges
    // the line by its start.
    return isStorableSection(section) && isStorableKey(key) && !hasLineBreak(value);
}

// Names hold no line break, so one joins the two.
std::string foldedKeyName(std::string_view section, std::string_view key)
{
    // For example, section "Main" and key "Name" give "MAIN\nNAME".
    return text::upperCp1251(section) + '\n' + text::upperCp1251(key);
}

std::string sectionLine(std::string_view section)
{
    std::string raw = "[";
    raw += section;
    raw += ']';
    return raw;
}

std::string keyLine(std::string_view key, std::string_view value)
{
    std::string raw(key);
    raw += '=';
    raw += value;
    return raw;
}

}  // namespace

IniFile IniFile::open(const std::filesystem::path& path)
{
    file::FileContent content = file::readWholeFile(path);
    // The read error is attached after parsing; save() checks it before writing anything.
    IniFile file = parsed(path, content.bytes);
    file.loadError_ = std::move(content.error);
    return file;
}

IniFile IniFile::parsed(const std::filesystem::path& path, std::string_view bytes)
{
    IniFile file(path);
    file.parse(bytes);
    return file;
}

void IniFile::parse(std::string_view content)
{
    // Growing the lines as they come would move every line read so far again and again.
    lines_.reserve(static_cast<std::size_t>(std::ranges::count(content, '\n')) + 1);
    // Splits on '\n' only. A last line without a break is still taken, and a trailing break adds
    // no empty line: "a\nb" and "a\nb\n" both give two lines, while "a\n\n" gives "a" and an empty
    // line.
    while (!content.empty()) {
        std::size_t end = content.find('\n');
        std::string_view raw = content.substr(0, end);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        // One '\r' before the '\n' is dropped so CRLF files read like LF files; the raw text is
        // kept without a break and text() adds CRLF back.
        if (raw.ends_with('\r')) raw.remove_suffix(1);

        Line line{std::string(raw), {}, {}, Line::Kind::Other};
        std::string_view body = trim(raw);
        std::size_t close = body.find(']');
        std::size_t equals = body.find('=');
        // The section test comes first, so "[a=b]" is a section, not a key. Text after the ']'
        // stays in raw but not in the name: "[ Main ] ; note" is named "Main".
        if (body.starts_with('[') && close != std::string_view::npos) {
            line.kind = Line::Kind::Section;
            line.name = trim(body.substr(1, close - 1));
        } else if (!body.starts_with(';') && equals != std::string_view::npos &&
                   !trim(body.substr(0, equals)).empty()) {
            // A key line needs a non-empty name before the first '=': " Name =  Value one  " gives
            // "Name" and "Value one". A line such as "=x" or "; a=b" stays an Other line, while
            // "[k=v" with no ']' becomes a key named "[k".
            line.kind = Line::Kind::Key;
            line.name = trim(body.substr(0, equals));
            line.value = trim(body.substr(equals + 1));
        }
        lines_.push_back(std::move(line));
    }
}

std::vector<IniFile::LineIndex> IniFile::sectionStarts(std::string_view section) const
{
    std::vector<LineIndex> starts;
    // Every header of that name is collected, duplicates included, in file order. writeString and
    // sectionValues use only front(); eraseSection removes them all.
    for (LineIndex i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Line::Kind::Section && equalsNoCaseCp1251(lines_[i].name, trim(section)))
            starts.push_back(i);
    return starts;
}

// A section runs up to the next header of any name, or to the end of the lines, so comments and
// blank lines after its last key belong to it.
IniFile::LineIndex IniFile::sectionEnd(LineIndex start) const
{
    LineIndex i = start + 1;
    while (i < lines_.size() && lines_[i].kind != Line::Kind::Section)
        ++i;
    return i;
}

std::optional<IniFile::LineIndex> IniFile::findKeyLine(std::string_view section, std::string_view key) const
{
    const KeyLines& lines = keyLines();
    // Both names are trimmed before folding, as parse stored them, so " Main " with "\tName" finds
    // the key "Name" in [Main].
    auto found = lines.find(foldedKeyName(trim(section), trim(key)));
    if (found == lines.end()) return std::nullopt;
    return found->second;
}

const IniFile::KeyLines& IniFile::keyLines() const
{
    if (keyLines_) return *keyLines_;
    KeyLines lines;
    lines.reserve(lines_.size());
    NameSet sections;
    std::string_view section;
    // Starts false, so key lines before the first header are never indexed and no lookup finds
    // them.
    bool firstOfItsName = false;
    for (LineIndex i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Line::Kind::Section) {
            section = line.name;
            // Only the first header of each folded name lets its keys in; a later [main] after
            // [Main] is skipped whole.
            firstOfItsName = sections.insert(section);
        } else if (line.kind == Line::Kind::Key && firstOfItsName) {
            // emplace keeps the first line of a key met twice, so a repeated key in the same
            // section stays hidden.
            lines.emplace(foldedKeyName(section, line.name), i);
        }
    }
    keyLines_ = std::move(lines);
    return *keyLines_;
}

// A key the first section of its name does not hold yet.
void IniFile::insertKeyLine(LineIndex at, Line line, std::string_view section)
{
    const std::string name = foldedKeyName(section, line.name);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    // With no index built yet there is nothing to keep in step; the next lookup builds it from the
    // lines.
    if (!keyLines_) return;
    // Appending at the end moves no other line. Otherwise every index at or after the insertion
    // point grows by one: with keys at 2 and 5 and an insert at 3, 5 becomes 6 and 2 stays.
    if (at + 1 < lines_.size()) {
        for (auto& [key, index] : *keyLines_)
            if (index >= at) ++index;
    }
    // emplace does not overwrite an existing entry, hence the precondition that the key is new to
    // the first section of its name.
    keyLines_->emplace(name, at);
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    std::optional<LineIndex> line = findKeyLine(section, key);
    return line ? lines_[*line].value : std::string(defaultValue);
}

int32_t IniFile::readInteger(std::string_view section, std::string_view key, int32_t defaultValue) const
{
    std::optional<LineIndex> line = findKeyLine(section, key);
    if (!line) return defaultValue;
    return text::parseInteger(lines_[*line].value).value_or(defaultValue);
}

long double IniFile::readFloat(std::string_view section, std::string_view key, long double defaultValue) const
{
    std::optional<LineIndex> line = findKeyLine(section, key);
    if (!line) return defaultValue;
    return text::parseFloat(lines_[*line].value).value_or(defaultValue);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    // The default goes through as 1 or 0, so unreadable text gives it back: with default true,
    // "abc" reads 1, and 1 != 0 is true.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    section = trim(section);
    key = trim(key);
    // Names are checked trimmed and the value as given, because the raw line stores the value
    // untrimmed.
    if (!isStorable(section, key, value)) return false;
    const std::string stored(trim(value));
    if (std::optional<LineIndex> existing = findKeyLine(section, key)) {
        Line& line = lines_[*existing];
        // An equal trimmed value keeps the line, its spacing and modified() as they were: writing
        // "2" over "y = 2" changes nothing.
        if (line.value == stored) return true;
        // The stored spelling of the name is kept and the line is rebuilt without blanks around
        // '=': "y = 2" written with 20 becomes "y=20".
        line.raw = keyLine(line.name, value);
        line.value = stored;
        modified_ = true;
        return true;
    }
    Line added{keyLine(key, value), std::string(key), stored, Line::Kind::Key};
    std::vector<LineIndex> starts = sectionStarts(section);
    if (starts.empty()) {
        lines_.push_back({sectionLine(section), std::string(section), {}, Line::Kind::Section});
        // The header was just pushed, so inserting at lines_.size() appends the key right after
        // it.
        insertKeyLine(lines_.size(), std::move(added), section);
    } else {
        // After the section's last key, so comments and blank lines before the next section stay
        // where they are.
        LineIndex at = starts.front() + 1;
        // at passes each key line of the first section; with no keys it stays just below the
        // header. In "[A]", "x=1", "y = 2", "; about B", "", "[B]" it lands after "y = 2".
        for (LineIndex i = at, end = sectionEnd(starts.front()); i < end; ++i)
            if (lines_[i].kind == Line::Kind::Key) at = i + 1;
        insertKeyLine(at, std::move(added), section);
    }
    modified_ = true;
    return true;
}

std::optional<std::size_t> IniFile::replaceSection(std::string_view section, const KeyValues& values)
{
    section = trim(section);
    // All pairs are checked before any line changes, so a refusal returns the index of the first
    // bad pair and leaves the file as it was.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!isStorable(section, trim(values[i].first), values[i].second)) return i;
    // With an empty list only the erasure remains, which sets modified() only if a section was
    // there.
    eraseSection(section);
    if (values.empty()) return std::nullopt;
    lines_.reserve(lines_.size() + values.size() + 1);
    lines_.push_back({sectionLine(section), std::string(section), {}, Line::Kind::Section});
    // The line of each key written so far, by folded name.
    std::unordered_map<std::string, LineIndex> written;
    written.reserve(values.size());
    for (const auto& [givenKey, value] : values) {
        const std::string_view key = trim(givenKey);
        std::string stored(trim(value));
        // Keys fold with upperCp1251 alone because they all belong to this one section; the first
        // spelling claims the next line index.
        const auto [at, isNew] = written.try_emplace(text::upperCp1251(key), lines_.size());
        if (isNew) {
            lines_.push_back({keyLine(key, value), std::string(key), std::move(stored), Line::Kind::Key});
        } else if (Line& line = lines_[at->second]; line.value != stored) {
            line.raw = keyLine(line.name, value);
            line.value = std::move(stored);
        }
    }
    // Lines were appended without updating the index, so it is dropped and rebuilt by the next
    // lookup.
    keyLines_.reset();
    modified_ = true;
    return std::nullopt;
}

bool IniFile::writeInteger(std::string_view section, std::string_view key, int32_t value)
{
    return writeString(section, key, std::to_string(value));
}

bool IniFile::writeFloat(std::string_view section, std::string_view key, long double value)
{
    return writeString(section, key, text::formatGeneral(value, 15));
}

bool IniFile::writeBool(std::string_view section, std::string_view key, bool value)
{
    return writeString(section, key, value ? "1" : "0");
}

std::vector<std::string> IniFile::sections() const
{
    std::vector<std::string> names;
    NameSet seen;
    for (const Line& line : lines_)
        if (line.kind == Line::Kind::Section && seen.insert(line.name)) names.push_back(line.name);
    return names;
}

KeyValues IniFile::sectionValues(std::string_view section) const
{
    KeyValues pairs;
    std::vector<LineIndex> starts = sectionStarts(section);
    if (starts.empty()) return pairs;
    NameSet seen;
    // Only the first section of the name is walked; a key repeated within it keeps its first
    // value.
    for (LineIndex i = starts.front() + 1, end = sectionEnd(starts.front()); i < end; ++i) {
        const Line& line = lines_[i];
        if (line.kind == Line::Kind::Key && seen.insert(line.name)) pairs.emplace_back(line.name, line.value);
    }
    return pairs;
}

std::vector<std::string> IniFile::sectionKeys(std::string_view section) const
{
    std::vector<std::string> keys;
    for (auto& [key, value] : sectionValues(section))
        keys.push_back(std::move(key));
    return keys;
}

bool IniFile::hasSection(std::string_view section) const
{
    return !sectionStarts(section).empty();
}

bool IniFile::hasKey(std::string_view section, std::string_view key) const
{
    return findKeyLine(section, key).has_value();
}

void IniFile::eraseSection(std::string_view section)
{
    std::vector<LineIndex> starts = sectionStarts(section);
    // From the last so that earlier indices stay valid.
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
        auto first = lines_.begin() + static_cast<std::ptrdiff_t>(*it);
        // Sections are erased from the last one, so the span measured here is not shifted by an
        // earlier erasure.
        auto last = lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd(*it));
        lines_.erase(first, last);
        // Every index after the erased span is stale, so the index is dropped.
        keyLines_.reset();
        modified_ = true;
    }
}

void IniFile::deleteKey(std::string_view section, std::string_view key)
{
    if (std::optional<LineIndex> line = findKeyLine(section, key)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
        // A later key of the same name may be the first now.
        keyLines_.reset();
        modified_ = true;
    }
}

std::string IniFile::text() const
{
    std::string out;
    for (const Line& line : lines_) {
        out += line.raw;
        // Every line, the last one included, ends in CRLF; an ini with no lines gives an empty
        // string.
        out += "\r\n";
    }
    return out;
}

SaveResult IniFile::save()
{
    // A file that exists but could not be read is never replaced by the empty copy; the message
    // puts its own prefix before the read error.
    if (!loadError_.empty()) return {false, "файл не перезаписан, так как его не удалось прочитать: " + loadError_};
    SaveResult result = file::writeWholeFile(path_, text());
    // After a failed save modified() stays true, so the changes are still marked as unsaved.
    if (result.ok) modified_ = false;
    return result;
}

}  // namespace platform::ini
