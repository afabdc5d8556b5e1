#pragma once
// "Записать в файл" on the measurement page and the measurement run's periodic save: both append
// to the results journal named on the settings page.
#include "core/results/results_file.h"
#include "core/services/clock.h"
#include "core/services/file_chooser.h"
#include "core/services/prompter.h"

namespace workstation {

// What the journal reads of the pages; the main window implements it.
class JournalSource {
public:
    virtual ~JournalSource() = default;
    virtual JournalSnapshot journalSnapshot() const = 0;
    // The results-file field of the settings page.
    virtual QString resultsFileName() const = 0;
    virtual void setResultsFileName(const QString& path) = 0;
};

class ResultsFileCommand {
public:
    ResultsFileCommand(JournalSource& source, FileChooser& chooser, Prompter& prompter, const Clock& clock,
                       QString programDir);

    // Writes under the settings' name when it is not blank, else under the name the save dialog
    // gives, which then becomes the settings' name. A failure is shown; cancelling writes nothing.
    void writeToFile();
    // The run's save: only under a non-blank settings name; the failure is returned, never shown.
    OpResult saveForRun();

private:
    OpResult saveUnder(const QString& path);

    JournalSource& source_;
    FileChooser& chooser_;
    Prompter& prompter_;
    const Clock& clock_;
    const QString programDir_;
};

}  // namespace workstation
