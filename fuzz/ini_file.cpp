// A profile file of any content: parsed, one key set, saved and parsed again. The saved file must
// read back as the same lines, with the value written and every other value as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include "fuzz_check.h"
#include "platform/ini/ini_file.h"
#include "platform/text/cp1251.h"
#include "scratch_folder.h"

using platform::ini::IniFile;
using platform::text::equalsNoCaseCp1251;
using vesk::fuzz::require;
using vesk::fuzz::ScratchFolder;

namespace {

std::string trimmed(std::string text)
{
    const auto blank = " \t";
    // Only spaces and tabs are removed, from both ends. "  a\t" gives "a". An all-blank text is
    // fully erased first, and the second erase then runs on an empty string.
    text.erase(0, text.find_first_not_of(blank) == std::string::npos ? text.size() : text.find_first_not_of(blank));
    text.erase(text.find_last_not_of(blank) + 1);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    // Built once per process, the folder is reused by every input; the file is truncated before
    // each run.
    static const ScratchFolder folder;
    FuzzedDataProvider input(bytes, size);
    const std::string section = input.ConsumeRandomLengthString(16);
    const std::string key = input.ConsumeRandomLengthString(16);
    const std::string value = input.ConsumeRandomLengthString(32);
    const auto real = input.ConsumeFloatingPoint<long double>();
    // Section, key, value and real are read first, so the rest of the input becomes the whole
    // file.
    const std::string content = input.ConsumeRemainingBytesAsString();
    std::ofstream(folder.file("fuzz.ini"), std::ios::binary | std::ios::trunc) << content;

    IniFile ini = IniFile::open(folder.file("fuzz.ini"));
    for (const std::string& name : ini.sections())
        for (const auto& [k, v] : ini.sectionValues(name))
            require(ini.readString(name, k, "\x01") == v, "a listed key reads its listed value");
    // These results are ignored; the reads only have to cope with any section and key.
    ini.readInteger(section, key, 0);
    ini.readFloat(section, key, 0);
    const bool written = ini.writeString(section, key, value);
    // This is checked only when writeString succeeds, and the value read back is the trimmed one.
    if (written) require(ini.readString(section, key) == trimmed(value), "a written value reads back trimmed");
    const bool realWritten = ini.writeFloat(section, "real", real);
    require(static_cast<bool>(ini.save()), "a file in a writable folder is saved");

    const IniFile again = IniFile::open(folder.file("fuzz.ini"));
    // Reopening the saved file must give the same text, sections and values.
    require(again.text() == ini.text(), "the saved file reads back as the same lines");
    require(again.sections() == ini.sections(), "the sections read back");
    for (const std::string& name : again.sections())
        require(again.sectionValues(name) == ini.sectionValues(name), "every value reads back");
    // If the written key trims to "real" ignoring case (for example " REAL"), writeFloat has
    // overwritten that value, so the string check would not hold.
    if (written && equalsNoCaseCp1251(trimmed(key), "real")) return 0;
    if (written) require(again.readString(section, key) == trimmed(value), "the written value survives the save");
    if (realWritten && std::isfinite(real))
        require(!std::isnan(again.readFloat(section, "real", std::numeric_limits<long double>::quiet_NaN())),
                "a number written reads back");
    return 0;
}
