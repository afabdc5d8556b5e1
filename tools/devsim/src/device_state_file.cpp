/*
 * Turns a device's number, EEPROM and parameters into a line-based text file and back. format
 * writes one "number" line, one "eeprom" line of hex and one "parameter" line per index. loadState
 * hands each non-empty line to parseLine, which fills a scratch DeviceState and marks the line's
 * kind in Seen. The caller's state is replaced only when every line parsed and every kind
 * appeared. saveState writes a ".new" file, fsyncs it and renames it over the target. stateOf and
 * restoreState move the same three parts between a SimulatedDevice and a DeviceState.
 */
#include "device_state_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

namespace devsim {

namespace fs = std::filesystem;

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

std::string format(const DeviceState& state)
{
    std::ostringstream out;
    out << "number " << int(state.number) << "\neeprom ";
    for (uint8_t b : state.eeprom)
        out << kHexDigits[b >> 4] << kHexDigits[b & 0x0F];
    out << '\n';
    // 32 characters is more than the shortest round-trip form of any double needs.
    char value[32];
    for (std::size_t i = 0; i < state.parameters.size(); ++i) {
        // Shortest text that reads back as the same double.
        const auto end = std::to_chars(value, value + sizeof value, state.parameters[i].value).ptr;
        out << "parameter " << i << ' ' << state.parameters[i].day << ' ' << std::string_view(value, end - value)
            << '\n';
    }
    return out.str();
}

bool parseHex(std::string_view text, std::array<uint8_t, kEepromSize>& bytes)
{
    if (text.size() != 2 * bytes.size()) return false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned value = 0;
        const auto [ptr, ec] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, value, 16);
        // Reading from exactly two characters, the end-pointer check rejects a pair in which only
        // the first is a hex digit, such as "3G".
        if (ec != std::errc() || ptr != text.data() + 2 * i + 2) return false;
        bytes[i] = static_cast<uint8_t>(value);
    }
    return true;
}

// The lines a whole file has: the number, the EEPROM and every parameter.
struct Seen {
    bool number = false;
    bool eeprom = false;
    std::array<bool, kParameterCount> parameters{};

    bool all() const
    {
        return number && eeprom && std::find(parameters.begin(), parameters.end(), false) == parameters.end();
    }
};

// One line of the file; false when it is not one of the three kinds or does not read whole.
bool parseLine(const std::string& line, DeviceState& state, Seen& seen)
{
    std::istringstream in(line);
    std::string key;
    in >> key;
    if (key == "number") {
        unsigned n = 256;
        in >> n;
        state.number = static_cast<uint8_t>(n);
        seen.number = true;
        // eof must be set after the value, so any trailing text, even a space, rejects the line;
        // "number 300" fails the range check. State and Seen are written before this check, but
        // loadState abandons the scratch state on false.
        return !in.fail() && in.eof() && n <= 255;
    }
    if (key == "eeprom") {
        std::string hex;
        in >> hex;
        seen.eeprom = true;
        return !in.fail() && in.eof() && parseHex(hex, state.eeprom);
    }
    if (key == "parameter") {
        unsigned index = kParameterCount;
        ParameterValue p;
        in >> index >> p.day >> p.value;
        // The index is checked before it is used to subscript the arrays. A repeated parameter
        // line simply overwrites the earlier one.
        if (in.fail() || !in.eof() || index >= kParameterCount) return false;
        state.parameters[index] = p;
        seen.parameters[index] = true;
        return true;
    }
    return false;
}

std::string failure(const std::string& what, const fs::path& file)
{
    // Must run right after the failing call, before anything else can change errno.
    return what + " " + file.string() + ": " + std::strerror(errno);
}

}  // namespace

DeviceState stateOf(const SimulatedDevice& device)
{
    DeviceState state;
    state.number = device.number();
    state.eeprom = device.eeprom();
    for (uint8_t i = 0; i < kParameterCount; ++i)
        state.parameters[i] = device.parameter(i);
    return state;
}

void restoreState(SimulatedDevice& device, const DeviceState& state)
{
    device.setNumber(state.number);
    device.writeEeprom(0, state.eeprom);
    for (uint8_t i = 0; i < kParameterCount; ++i)
        device.setParameter(i, state.parameters[i]);
}

std::string saveState(const fs::path& file, const DeviceState& state)
{
    const std::string text = format(state);
    // The temporary file lies beside the target, so the rename stays within one directory and
    // replaces the file in one step.
    const fs::path temporary = file.string() + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failure("cannot create", temporary);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // An interrupted write is retried. A zero or failed write ends the loop with done short of
        // the size, which the check below reports.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // fsync comes before the rename, so the name never points at contents that are not yet on
    // disk.
    bool ok = done == text.size() && ::fsync(fd) == 0;
    std::string error = ok ? std::string() : failure("cannot write", temporary);
    // A close failure is reported only when nothing failed earlier, keeping the first reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = failure("cannot write", temporary);
    }
    if (ok && ::rename(temporary.c_str(), file.c_str()) != 0) {
        ok = false;
        error = failure("cannot replace", file);
    }
    // Any failure removes the temporary file and leaves the old file as it was.
    if (!ok) ::unlink(temporary.c_str());
    return error;
}

std::string loadState(const fs::path& file, DeviceState& state)
{
    std::ifstream in(file);
    if (!in) return failure("cannot read", file);
    DeviceState read;
    Seen seen;
    std::string line;
    // Lines are counted from 1 for the message, and empty lines are skipped.
    for (int number = 1; std::getline(in, line); ++number)
        if (!line.empty() && !parseLine(line, read, seen))
            return file.string() + ", line " + std::to_string(number) + ": not a device state line";
    // bad() separates a read error from the normal end of file that stopped getline.
    if (in.bad()) return failure("cannot read", file);
    if (!seen.all()) return file.string() + ": the number, the EEPROM or a parameter is missing";
    // This is the only place the caller's state changes.
    state = read;
    return {};
}

}  // namespace devsim
