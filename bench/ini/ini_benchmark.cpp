// A section of many keys listed, each name once, and read key by key: what a loader that walks a
// whole section pays for a large file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ini/ini_file.h"

namespace {

namespace fs = std::filesystem;
using platform::ini::IniFile;

// A section of `keys` distinct keys, then one key of each tenth spelt again in another case,
// which the listing must drop.
fs::path writeSection(const fs::path& folder, int keys)
{
    const fs::path path = folder / ("section-" + std::to_string(keys) + ".ini");
    std::ofstream out(path, std::ios::binary);
    out << "[Section]\r\n";
    for (int k = 1; k <= keys; ++k)
        out << "Key" << k << "=value " << k << "\r\n";
    for (int k = 1; k <= keys; k += 10)
        out << "KEY" << k << "=shadowed\r\n";
    return path;
}

// A folder of its own that goes with the benchmark.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "bench-ini-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TemporaryFolder()
    {
        if (!path_.empty()) fs::remove_all(path_);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void ListSectionValues(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    const TemporaryFolder folder;
    if (folder.path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const IniFile ini = IniFile::open(writeSection(folder.path(), keys));
    std::size_t listed = 0;
    for (auto _ : state) {
        listed = ini.sectionValues("Section").size();
        benchmark::DoNotOptimize(listed);
    }
    if (listed != static_cast<std::size_t>(keys)) state.SkipWithError("the listing did not hold each key once");
    state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(ListSectionValues)->Arg(10'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReadEveryKeyByName(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    const TemporaryFolder folder;
    if (folder.path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path path = writeSection(folder.path(), keys);
    int found = 0;
    for (auto _ : state) {
        // Opened each time, so that nothing a lookup keeps outlives the file it was made for.
        const IniFile ini = IniFile::open(path);
        found = 0;
        for (int k = 1; k <= keys; ++k)
            found += ini.hasKey("Section", "key" + std::to_string(k)) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    if (found != keys) state.SkipWithError("a key was not found");
    state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(ReadEveryKeyByName)->Arg(10'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
