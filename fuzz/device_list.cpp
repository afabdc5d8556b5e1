// The device list of a search: built from the answers that came, then extracted into the
// caller's lists. Whatever a device answers, each answer is one entry of its own address.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "device_search.h"
#include "fuzz_check.h"
#include "portix.h"
#include "string_lists.h"

using vesk::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider input(bytes, size);
    const bool rawList = input.ConsumeBool();
    PortixStringList addresses, answers;
    if (rawList) {
        // Any text handed to the extractor, as a caller may.
        const std::string text = input.ConsumeRemainingBytesAsString();
        require(portix::extractAvailableDevices(text, &addresses, &answers) == ecOk, "extraction succeeds");
        require(addresses.lines().size() == answers.lines().size(), "the two lists stay in step");
        return 0;
    }
    std::string list;
    std::vector<std::string> expected;
    for (unsigned address = 0; address < 256 && input.remaining_bytes() > 0;
         address += 1 + input.ConsumeIntegral<uint8_t>() % 4) {
        portix::appendDeviceEntry(list, address, input.ConsumeRandomLengthString(64));
        expected.push_back(std::to_string(address));
    }
    require(portix::extractAvailableDevices(list, &addresses, &answers) == ecOk, "extraction succeeds");
    if (expected.empty()) return 0;
    require(addresses.lines() == expected, "one entry per answering address, in order");
    require(answers.lines().size() == expected.size(), "one answer per address");
    return 0;
}
