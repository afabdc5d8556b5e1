/*
 * Runs the project menu commands: new, open, save, save as and close. They ask the operator
 * through the prompter and the file chooser, and show results in the window. Loading and saving go
 * through the store, and each outcome is reported to the workstation through setNewProject,
 * setProjectFile or setNoProject, followed by updateState. Leaving a project goes through
 * closeCurrentIfAgreed or confirmClose, which ask to close and offer to save when the project is
 * Modified. window_ must be set before any command runs.
 */
#include "core/project/project_commands.h"

#include <QDir>
#include <QFileInfo>

#include "core/program/workstation.h"
#include "core/vocabulary/vocabulary.h"

namespace workstation {

namespace project_texts {
const QString kCloseCurrent = QStringLiteral("Закрыть текущий проект?");
const QString kSaveChanges = QStringLiteral("Текущий проект был изменен. Сохранить изменения?");
const QString kStopExchange = QStringLiteral("Обмен с прибором будет прекращен. Продолжить?");
const QString kStoppingRun = QStringLiteral("Прекращение измерений...");
const QString kNoName = QStringLiteral("noname.prj");
const QString kFilter = QStringLiteral("Проект (*.prj)|*.prj");
const QString kSuffix = QStringLiteral("prj");
const QString kNotSaved = QStringLiteral("Проект не сохранен: имя файла не выбрано");
}  // namespace project_texts

using namespace project_texts;

ProjectCommands::ProjectCommands(Workstation& workstation, ProjectStore& store, Prompter& prompter,
                                 FileChooser& chooser)
    : workstation_(workstation), store_(store), prompter_(prompter), chooser_(chooser)
{
}

void ProjectCommands::updateState()
{
    window_->applyState(stateView(workstation_.projectState(), workstation_.exchangeActive()));
}

void ProjectCommands::showMessage(const QString& text)
{
    window_->showMessage(text);
}

void ProjectCommands::newProject()
{
    // A new project keeps no sections from a file loaded before.
    store_.forget();
    // A new project is named noname.prj in the program folder. saveProject recognises this path
    // and asks for a real name.
    const QString path = workstation_.programDir() + kNoName;
    window_->showProjectPath(path);
    window_->prepareNewProject();
    window_->setCaption(kMainCaption + QStringLiteral(" - ") + fileNameOf(path));
    window_->showMessage(QStringLiteral("Создан новый проект - ") + fileNameOf(path));
    workstation_.setNewProject(path);
    updateState();
}

void ProjectCommands::closeProject()
{
    store_.forget();
    window_->resetProjectPages();
    window_->showMessage(QStringLiteral("Проект ") + shownName() + QStringLiteral(" закрыт"));
    window_->setCaption(kMainCaption);
    window_->showProjectPath(QString());
    workstation_.setNoProject();
    updateState();
}

SaveOutcome ProjectCommands::saveProject(const QString& path, bool leavingProject)
{
    QString target = path;
    // The comparison ignores case, so any spelling of the placeholder path leads to the save
    // dialog.
    if (path.compare(workstation_.programDir() + kNoName, Qt::CaseInsensitive) == 0) {
        const std::optional<QString> chosen =
            chooser_.chooseSave({QStringLiteral("Сохранить проект как"), QDir::currentPath(), kFilter, kSuffix, false});
        if (!chosen) {
            window_->showMessage(kNotSaved);
            return SaveOutcome::Cancelled;
        }
        target = *chosen;
    }
    // Edits still open in the window are committed before the store reads the sections.
    window_->commitEdits(leavingProject);
    if (const OpResult saved = store_.save(target); !saved) {
        tell(QStringLiteral("Проект не сохранен.\n") + saved.error);
        return SaveOutcome::Failed;
    }
    adoptSavedFile(target, QStringLiteral("Текущий проект сохранен - "));
    return SaveOutcome::Saved;
}

bool ProjectCommands::loadProject(const QString& path)
{
    // A file that is no project is refused before the open project is closed.
    if (const OpResult checked = store_.check(path); !checked) {
        tell(QStringLiteral("Проект не открыт.\n") + checked.error);
        return false;
    }
    // Nothing is asked here: commandOpen has already closed the project. At start-up, a second
    // loadProject closes the project the first one opened.
    if (workstation_.projectState() != ProjectState::NoProject) closeProject();
    if (const OpResult loaded = store_.load(path); !loaded) {
        // The pages may hold part of the file; they go back to a closed project's defaults.
        window_->resetProjectPages();
        tell(QStringLiteral("Проект не открыт.\n") + loaded.error);
        return false;
    }
    adoptSavedFile(path, QStringLiteral("Открыт проект - "));
    // The page stored in the file is shown; an out-of-range value has already become 0.
    window_->showPage(store_.activePage());
    return true;
}

void ProjectCommands::adoptSavedFile(const QString& path, const QString& message)
{
    window_->showProjectPath(path);
    window_->setCaption(kMainCaption + QStringLiteral(" - ") + fileNameOf(path));
    window_->showMessage(message + fileNameOf(path));
    workstation_.setProjectFile(path);
    updateState();
}

void ProjectCommands::commandNew()
{
    if (closeCurrentIfAgreed()) newProject();
}

void ProjectCommands::commandOpen()
{
    // The settings page's project field reaches this too; a project must not change under an exchange.
    if (workstation_.exchangeActive()) return;
    // Cancelling the close question or the save offer keeps the current project and shows no
    // dialog.
    if (!closeCurrentIfAgreed()) return;
    const std::optional<QString> chosen =
        chooser_.chooseOpen({QStringLiteral("Открыть проект"), QDir::currentPath(), kFilter, kSuffix, true});
    if (chosen) loadProject(*chosen);
}

void ProjectCommands::commandSave()
{
    saveProject(workstation_.projectFileName());
}

void ProjectCommands::commandSaveAs()
{
    const std::optional<QString> chosen =
        chooser_.chooseSave({QStringLiteral("Сохранить проект как"), QDir::currentPath(), kFilter, kSuffix, false});
    // Cancelling the dialog saves nothing and shows no message.
    if (chosen) saveProject(*chosen);
}

void ProjectCommands::commandClose()
{
    // The answer is not needed; a refusal just keeps the project open.
    closeCurrentIfAgreed();
}

bool ProjectCommands::confirmClose()
{
    if (workstation_.exchangeActive()) {
        const Button answer = prompter_.ask(
            {kAttentionTitle, kStopExchange, Button::Yes | Button::No, Button::Yes, PromptIcon::Question});
        // Any answer but Yes leaves the exchange running and the program open.
        if (answer != Button::Yes) return false;
        window_->showMessage(kStoppingRun);
    }
    // Every live worker, also one that has not yet set the busy flag, ends before anything it
    // uses goes away.
    workstation_.workers().requestStopAll();
    workstation_.workers().waitForAll();

    // Close goes ahead when the project is not Modified or when offerToSave agrees.
    return workstation_.projectState() != ProjectState::Modified || offerToSave();
}

void ProjectCommands::recordLastProject(const ProgramIni& ini)
{
    // A failed write is only shown as a warning and does not stop the caller.
    if (const OpResult written = ini.writeLastProject(workstation_.projectFileName()); !written) tell(written.error);
}

bool ProjectCommands::openAtStartup(const StartupOptions& options)
{
    const auto openIfPresent = [this](const QString& path) {
        // An empty or missing path is skipped without a message.
        if (!path.isEmpty() && QFileInfo(path).isFile()) loadProject(path);
    };
    if (options.autoLoad) openIfPresent(options.prjLoad);
    // When both options are on and both files exist, the last project replaces the one loaded by
    // PrjLoad.
    if (options.autoLoadLast) openIfPresent(options.prjLast);
    // A new project is made only if neither file opened a project.
    if (workstation_.projectState() == ProjectState::NoProject && options.autoNew) newProject();
    // The caller should start reading only when AutoRead is on and a project is open.
    return options.autoRead && workstation_.projectState() != ProjectState::NoProject;
}

Button ProjectCommands::ask(const QString& text)
{
    return prompter_.ask(
        {kAttentionTitle, text, Button::Yes | Button::No | Button::Cancel, Button::Yes, PromptIcon::Question});
}

bool ProjectCommands::closeCurrentIfAgreed()
{
    if (workstation_.projectState() == ProjectState::NoProject) return true;
    if (ask(kCloseCurrent) != Button::Yes) return false;
    // In a Modified project, cancelling the save offer keeps the project open.
    if (workstation_.projectState() == ProjectState::Modified && !offerToSave()) return false;
    closeProject();
    return true;
}

bool ProjectCommands::offerToSave()
{
    switch (ask(kSaveChanges)) {
    // Yes keeps going only if the save succeeded, so a cancelled name or a failed save keeps the
    // project open. No throws the changes away. Cancel stops.
    case Button::Yes: return saveProject(workstation_.projectFileName(), true) == SaveOutcome::Saved;
    case Button::No: return true;
    default: return false;
    }
}

void ProjectCommands::tell(const QString& text)
{
    // A warning with only an OK button; the answer is not used.
    prompter_.ask({kAttentionTitle, text, Button::Ok, Button::Ok, PromptIcon::Warning});
}

QString ProjectCommands::shownName() const
{
    return fileNameOf(workstation_.projectFileName());
}

QString ProjectCommands::fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

}  // namespace workstation
