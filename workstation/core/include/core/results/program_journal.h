#pragma once
// The results journal over the live program: the measurement table's rows as it shows them, the
// channels with their figures and the settings page's fields as they are now. The run's saves and
// "Записать в файл" both use it.
#include "core/measurement/live_readings.h"
#include "core/measurement/measurement_view.h"
#include "core/results/results_file_command.h"
#include "core/services/clock.h"

namespace workstation {

class SettingsModel;

class ProgramJournal : public JournalSource, public ResultsFileWriter {
public:
    ProgramJournal(const LiveReadings& live, SettingsModel& settings, const Clock& clock);

    // JournalSource
    JournalSnapshot journalSnapshot() const override;
    QString resultsFileName() const override;
    void setResultsFileName(const QString& path) override;

    // ResultsFileWriter
    OpResult save(const QString& fileName) override;

private:
    const LiveReadings live_;
    SettingsModel& settings_;
    const Clock& clock_;
};

}  // namespace workstation
