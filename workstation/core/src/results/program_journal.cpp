#include "core/results/program_journal.h"

#include "core/channels/channel_number.h"
#include "core/program/program_state.h"

namespace workstation {

ProgramJournal::ProgramJournal(ProgramState& state, const Clock& clock) : state_(state), clock_(clock)
{
}

JournalSnapshot ProgramJournal::journalSnapshot() const
{
    JournalSnapshot snapshot;
    snapshot.fields = headerFieldsOf(state_.settings);
    for (int i = 0; i < state_.thermometers.count(); ++i) {
        const Thermometer& thermometer = state_.thermometers.at(i);
        snapshot.thermometers.append({thermometer.name, thermometer.typeName, thermometer.number, thermometer.grade});
    }
    snapshot.referenceEntry = state_.measuring.referenceEntry();
    const MeasurementTable& table = state_.measurementTable;
    for (int no = 1; no <= kChannelCount; ++no) {
        const Channel& channel = state_.channels.at(channelIndex(no));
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
    return state_.settings.resultsFile();
}

void ProgramJournal::setResultsFileName(const QString& path)
{
    state_.settings.editResultsFile(path);
}

OpResult ProgramJournal::save(const QString& fileName)
{
    return saveResultsToTextFile(fileName, journalSnapshot(), clock_.now());
}

}  // namespace workstation
