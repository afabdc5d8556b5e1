// A file of any content under the journal's name, and typed texts of any content. A journal this
// program began is always appended to. Any other file is either refused, its bytes left as they
// were (always so when it holds a NUL outside UTF-16), or appended to: its first line beginning
// with "-" is the program's rule below four lines at least, followed by the title line and the
// second rule; every line of the result ends in CR LF, the result ends with the appended block, the
// old text is all there, at most the reference line added among it, and a second save over the
// result adds the block alone.
#include <fuzzer/FuzzedDataProvider.h>

#include <QDateTime>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/results/results_file.h"
#include "fuzz_check.h"
#include "scratch_folder.h"

using vesk::fuzz::require;
using vesk::fuzz::ScratchFolder;
using namespace workstation;

namespace {

const QDateTime kNow(QDate(2026, 3, 5), QTime(9, 7, 3));
// The header of a new journal; then the time line and one row: the sensor's when it is ticked,
// else the reference thermometer's.
constexpr std::size_t kHeaderLines = 11;
constexpr std::size_t kBlockLines = 2;

QString typed(FuzzedDataProvider& input, std::size_t length)
{
    const std::string text = input.ConsumeRandomLengthString(length);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

JournalSnapshot snapshotOf(FuzzedDataProvider& input)
{
    JournalSnapshot s;
    s.fields.verifier = typed(input, 24);
    s.fields.installationType = typed(input, 24);
    s.fields.measuringSystem = QStringLiteral("VESK");
    s.fields.pressureUnit = QStringLiteral("мм.рт.ст.");
    // A thermometer of the list always has a name; an empty host name is no host.
    const QString thermometer = QStringLiteral("Т") + typed(input, 16);
    s.thermometers = {{thermometer, QStringLiteral("ЭТС-100"), QStringLiteral("17"), QStringLiteral("2")}};
    s.referenceEntry = input.ConsumeBool() ? thermometer + QStringLiteral(" (01)") : QStringLiteral("Фикс.");

    JournalRow sensor;
    sensor.ticked = input.ConsumeBool();
    sensor.designation = typed(input, 12);
    sensor.serial = typed(input, 8);
    sensor.refTemperature = input.ConsumeFloatingPoint<double>();
    sensor.value = QStringLiteral("107.79000");
    JournalRow reference;
    reference.ticked = true;
    reference.thermometerName = thermometer;
    s.rows = {sensor, reference};
    return s;
}

std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool save(const std::filesystem::path& path, const JournalSnapshot& snapshot)
{
    return static_cast<bool>(saveResultsToTextFile(QString::fromStdString(path.string()), snapshot, kNow));
}

std::string saved(const std::filesystem::path& path, const std::string& old, const JournalSnapshot& snapshot)
{
    write(path, old);
    require(save(path, snapshot), "a journal in a writable folder is saved");
    return readAll(path);
}

// The text's lines, each with its CR LF; a line break of any other form breaks the invariant.
std::vector<std::string_view> crLfLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find_first_of("\r\n", start);
        require(end != std::string_view::npos && text.compare(end, 2, "\r\n") == 0, "every line ends in CR LF");
        lines.push_back(text.substr(start, end + 2 - start));
        start = end + 2;
    }
    return lines;
}

std::string withoutLineBreaks(std::string_view text)
{
    std::string out;
    for (const char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

// old with the reference line inserted at one place, line breaks aside.
bool isOldWithInsertion(const std::string& result, const std::string& old, const std::string& reference)
{
    if (result == old) return true;
    if (result.size() != old.size() + reference.size()) return false;
    for (std::size_t at = result.find(reference); at != std::string::npos; at = result.find(reference, at + 1)) {
        if (result.compare(0, at, old, 0, at) == 0 &&
            result.compare(at + reference.size(), std::string::npos, old, at, std::string::npos) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static const ScratchFolder folder;
    FuzzedDataProvider input(bytes, size);
    const JournalSnapshot snapshot = snapshotOf(input);
    const std::string old = input.ConsumeRemainingBytesAsString();
    const std::filesystem::path path = folder.file("journal.txt");

    const std::string fresh = saved(path, {}, snapshot);
    const std::vector<std::string_view> freshLines = crLfLines(fresh);
    require(freshLines.size() == kHeaderLines + kBlockLines, "typed texts make no extra lines");
    std::string block;
    for (std::size_t i = kHeaderLines; i < freshLines.size(); ++i)
        block += freshLines[i];
    const std::string reference = withoutLineBreaks(freshLines[3]);

    require(saved(path, fresh, snapshot) == fresh + block, "a journal this program began is appended to");

    write(path, old);
    const bool utf16 = old.starts_with("\xFF\xFE") || old.starts_with("\xFE\xFF");
    if (!save(path, snapshot)) {
        require(readAll(path) == old, "a refused file is left as it was");
        return 0;
    }
    require(utf16 || old.find('\0') == std::string::npos, "a file with a NUL outside UTF-16 is refused");
    const std::string first = readAll(path);
    const std::vector<std::string_view> lines = crLfLines(first);
    require(first.ends_with(block), "the block is appended");
    // The rule, the title line and the second rule, as the program writes them, below four lines at least.
    const auto layout = freshLines.begin() + kHeaderLines - 3;
    const auto rule = std::ranges::find_if(lines, [](std::string_view line) { return line.starts_with('-'); });
    require(rule - lines.begin() >= 4 && lines.end() - rule >= 3 && std::equal(rule, rule + 3, layout),
            "only a journal is appended to");
    if (!old.empty() && !utf16) {
        require(isOldWithInsertion(withoutLineBreaks(std::string_view(first).substr(0, first.size() - block.size())),
                                   withoutLineBreaks(old), reference),
                "the old text is kept, at most the reference line added");
    }
    require(saved(path, first, snapshot) == first + block, "a journal this program wrote gets the block alone");
    return 0;
}
