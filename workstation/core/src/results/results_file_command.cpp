/*
 * Writes the journal snapshot to the results file. writeToFile serves an explicit save: for a
 * blank file name it opens a save dialog, stores the chosen path in the source, and shows any
 * failure in an error prompt. saveForRun saves without a dialog, treats a blank name as nothing to
 * do, and returns the result to its caller.
 */
#include "core/results/results_file_command.h"

namespace workstation {

namespace {

bool blank(const QString& text)
{
    // A name made only of whitespace counts as blank.
    return text.trimmed().isEmpty();
}

}  // namespace

ResultsFileCommand::ResultsFileCommand(JournalSource& source, FileChooser& chooser, Prompter& prompter,
                                       const Clock& clock, QString programDir)
    : source_(source), chooser_(chooser), prompter_(prompter), clock_(clock), programDir_(std::move(programDir))
{
}

void ResultsFileCommand::writeToFile()
{
    QString path = source_.resultsFileName();
    if (blank(path)) {
        const std::optional<QString> chosen =
            chooser_.chooseSave({.title = QStringLiteral("Сохранить результаты"),
                                 .folder = programDir_,
                                 .filter = QStringLiteral("Текстовый файл (*.txt)|*.txt"),
                                 .defaultSuffix = QStringLiteral("txt"),
                                 .mustExist = false,
                                 .confirmOverwrite = false});
        // A cancelled dialog saves nothing and leaves the stored name unchanged.
        if (!chosen) return;
        path = *chosen;
        // The path is stored before saving, so it is kept even when the save then fails.
        source_.setResultsFileName(path);
    }
    if (const OpResult saved = saveUnder(path); !saved) {
        prompter_.ask({kAttentionTitle, saved.error, Button::Ok, Button::Ok, PromptIcon::Error});
    }
}

OpResult ResultsFileCommand::saveForRun()
{
    const QString path = source_.resultsFileName();
    // With no file name set, a run gives success without writing anything.
    if (blank(path)) return OpResult::success();
    return saveUnder(path);
}

OpResult ResultsFileCommand::saveUnder(const QString& path)
{
    return saveResultsToTextFile(path, source_.journalSnapshot(), clock_.now());
}

}  // namespace workstation
