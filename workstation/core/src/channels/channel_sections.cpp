/*
 * Stores the channel table and the thermometer ticks in an INI document as two sections. The
 * channel section has one key per channel, numbered from 1, whose value is that channel's string;
 * loading hands each stored string back to the table row by row. The ticks section has one key per
 * thermometer name with "1" or "0". Loading sets the tick on each matching library entry, then
 * rebuilds the channel-type list from the ticked names, and finally runs the loaded_ callback.
 */
#include "core/channels/channel_sections.h"

#include "core/channels/channel_table.h"
#include "core/channels/stored_text.h"
#include "core/channels/thermometer_library.h"
#include "core/text/ini_document.h"
#include "core/vocabulary/shared_lists.h"

namespace workstation {

namespace {

// A reference to the shared section name, not a copy of it.
const QString& kTicksSection = project_sections::kExemplaryThermometers;

const QString kChannelKey = QStringLiteral("Chan");

// Row 3 gives "Chan3"; rows run from 1, so the keys are Chan1 up to Chan plus kChannelCount.
QString channelKey(int row)
{
    return kChannelKey + QString::number(row);
}

}  // namespace

OpResult ChannelsSection::save(IniDocument& file) const
{
    IniEntries entries;
    for (int row = 1; row <= kChannelCount; ++row)
        entries.append({channelKey(row), table_.channelString(row)});
    return file.replaceSection(project_sections::kChannels, entries);
}

OpResult ChannelsSection::load(const IniDocument& file)
{
    // Each row goes through replaceChannel, so listeners hear only about rows whose string really
    // changed.
    for (int row = 1; row <= kChannelCount; ++row)
        table_.replaceChannel(row, file.readText(project_sections::kChannels, channelKey(row)));
    // Load reports success every time; a stored string that does not parse is not reported here.
    return OpResult::success();
}

OpResult ThermometerTicksSection::save(IniDocument& file) const
{
    IniEntries ticks;
    const ThermometerLibrary& library = thermometers_;
    for (int i = 0; i < library.count(); ++i) {
        // A name from an older library that cannot be a key leaves only its own tick out.
        if (!keyNameProblem(library.at(i).name))
            ticks.append({library.at(i).name, library.at(i).ticked ? QStringLiteral("1") : QStringLiteral("0")});
    }
    return file.replaceSection(kTicksSection, ticks);
}

OpResult ThermometerTicksSection::load(const IniDocument& file)
{
    ThermometerLibrary& library = thermometers_;
    // Keys with no matching thermometer are skipped. The lookup ignores case, and the current tick
    // is the default when the value cannot be read as a bool.
    for (const QString& key : file.keys(kTicksSection)) {
        if (const int p = library.indexOf(key); p >= 0)
            library.at(p).ticked = file.readBool(kTicksSection, key, library.at(p).ticked);
    }
    // The list is rebuilt after every tick is set, so it shows the final state; the callback runs
    // last of all.
    lists_.rebuildChanTypeList(library.tickedNames());
    if (loaded_) loaded_();
    return OpResult::success();
}

}  // namespace workstation
