#pragma once
// The results journal over the window: the measurement table's rows, the channels and the
// settings page's fields as they are now. The run's saves and "Записать в файл" both use it.
#include "core/clock.h"
#include "core/measurement/measurement_view.h"
#include "core/results/results_file_command.h"

namespace workstation {
class ProgramMeasurementInputs;
struct ProgramState;
}  // namespace workstation

namespace workstation::ui {

class MeasurementPage;

class WindowJournal : public JournalSource, public ResultsFileWriter {
public:
    WindowJournal(ProgramState& state, const ProgramMeasurementInputs& inputs, const Clock& clock);

    // The page is built after the journal; nothing is saved before it is there.
    void setPage(const MeasurementPage& page) { page_ = &page; }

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
    const MeasurementPage* page_ = nullptr;
};

}  // namespace workstation::ui
