#pragma once
// The results journal over the live program: the measurement table's rows, the channels and the
// settings page's fields as they are now. The run's saves and "Записать в файл" both use it.
#include "core/measurement/measurement_view.h"
#include "core/results/results_file_command.h"
#include "core/services/clock.h"

namespace workstation {

class ProgramMeasurementInputs;
struct ProgramState;

class ProgramJournal : public JournalSource, public ResultsFileWriter {
public:
    ProgramJournal(ProgramState& state, const ProgramMeasurementInputs& inputs, const Clock& clock);

    // JournalSource
    JournalSnapshot journalSnapshot() const override;
    QString resultsFileName() const override;
    void setResultsFileName(const QString& path) override;

    // ResultsFileWriter
    OpResult save(const QString& fileName) override;

private:
    ProgramState& state_;
    const ProgramMeasurementInputs& inputs_;
    const Clock& clock_;
};

}  // namespace workstation
