#pragma once
// The parts of a project file that belong to the channel table and the thermometer list.
#include <functional>

#include "core/project/ini_project_store.h"

namespace workstation {

class ChannelTable;
class SharedLists;
class ThermometerLibrary;

// Section "Channels" of vesk.ini and of a project: "Chan1" to "Chan16" with the channel strings.
// Loading replaces every channel; a missing key gives the empty string.
class ChannelsSection : public ProjectSection {
public:
    explicit ChannelsSection(ChannelTable& table) : table_(table) {}
    OpResult save(IniDocument& file) const override;
    OpResult load(const IniDocument& file) override;

private:
    ChannelTable& table_;
};

// Section "Exemplary Thermometers": one key per thermometer name with its tick. Keys that name no
// thermometer are ignored, thermometers without a key keep their tick; the list of channel types
// is rebuilt from the ticks.
class ThermometerTicksSection : public ProjectSection {
public:
    ThermometerTicksSection(ThermometerLibrary& thermometers, SharedLists& lists)
        : thermometers_(thermometers), lists_(lists)
    {
    }
    OpResult save(IniDocument& file) const override;
    OpResult load(const IniDocument& file) override;
    // The list on the page shows the ticks read.
    void setLoadedHandler(std::function<void()> handler) { loaded_ = std::move(handler); }

private:
    ThermometerLibrary& thermometers_;
    SharedLists& lists_;
    std::function<void()> loaded_;
};

}  // namespace workstation
