#pragma once
// The instrument types that speak the parcel protocol: names, answer time-outs, channel groups,
// accepted commands with their request and answer kinds, and error texts (Windows-1251).
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace portix {

struct CommandKind {
    uint8_t request = 0;
    uint8_t answer = 0;
};

struct DeviceInfo {
    uint16_t devType = 0;
    std::string name;
    uint16_t timeout = 0;
    uint16_t groupCount = 0;
    uint16_t extraChannelCount = 0;
    std::string channelGroups;
    std::bitset<256> commands;
    std::array<CommandKind, 256> commandKinds{};
    std::bitset<256> errors;
    std::array<std::string, 256> errorTexts;

    bool accepts(uint8_t command) const { return commands.test(command); }
};

class DeviceCatalogue {
public:
    // Built once, read-only afterwards, so any thread may read it.
    static const DeviceCatalogue& instance();

    // The first entry of that type, or nullptr.
    const DeviceInfo* byType(uint16_t devType) const;
    // The first entry with exactly that name, or nullptr.
    const DeviceInfo* byName(std::string_view name) const;
    // Every name followed by ";", in catalogue order.
    std::string allNames() const;

private:
    DeviceCatalogue();

    std::vector<DeviceInfo> devices_;
};

}  // namespace portix
