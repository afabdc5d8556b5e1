/*
 * Gathers the live readings and the settings into a JournalSnapshot and passes it, with the
 * clock's current time, to saveResultsToTextFile. The journal only holds references to the
 * readings, settings and clock, so each snapshot shows their state at the moment it is taken. The
 * results file name is read from and written back to the settings model.
 */
#include "core/results/program_journal.h"

#include "core/channels/channel_number.h"
#include "core/settings/settings_model.h"

namespace workstation {

ProgramJournal::ProgramJournal(const LiveReadings& live, SettingsModel& settings, const Clock& clock)
    : live_(live), settings_(settings), clock_(clock)
{
}

JournalSnapshot ProgramJournal::journalSnapshot() const
{
    JournalSnapshot snapshot;
    snapshot.fields = headerFieldsOf(settings_);
    for (int i = 0; i < live_.thermometers.count(); ++i) {
        const Thermometer& thermometer = live_.thermometers.at(i);
        snapshot.thermometers.append({thermometer.name, thermometer.typeName, thermometer.number, thermometer.grade});
    }
    snapshot.referenceEntry = live_.measuring.referenceEntry();
    const MeasurementTable& table = live_.measurementTable;
    // Channels are numbered from 1 to kChannelCount: channelIndex turns the number into a position
    // in live_.channels, while the measurement table takes the number itself.
    for (int no = 1; no <= kChannelCount; ++no) {
        const Channel& channel = live_.channels.at(channelIndex(no));
        const MeasurementRow& row = table.row(no);
        snapshot.rows.append(
            {table.rowTicked(no), channel.hostName, channel.designation, row.serial, row.characteristic,
             static_cast<double>(channel.figures.refTemperature), table.cellText(no, MeasurementTable::ValueColumn),
             table.cellText(no, MeasurementTable::DeviationColumn), channel.tmin, channel.tmax, channel.length});
    }
    return snapshot;
}

QString ProgramJournal::resultsFileName() const
{
    return settings_.resultsFile();
}

void ProgramJournal::setResultsFileName(const QString& path)
{
    settings_.editResultsFile(path);
}

OpResult ProgramJournal::save(const QString& fileName)
{
    // The snapshot is taken afresh on each save, so rows ticked or edited since the last save are
    // written as they are now.
    return saveResultsToTextFile(fileName, journalSnapshot(), clock_.now());
}

}  // namespace workstation
