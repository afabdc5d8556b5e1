/*
 * Starts the program: translation, focus style and a splash come first, then the device libraries
 * load from the program directory. If they fail, an error is shown and the process exits with 1.
 * Otherwise the workstation and main window are built on the stack with progress shown on the
 * splash, the window replaces the splash, and the event loop runs.
 */
#include "program_entry.h"

#include <QApplication>

#include "core/device/library_binding.h"
#include "core/program/program_dir.h"
#include "core/program/workstation.h"
#include "core/project/ini_project_store.h"
#include "core/vocabulary/vocabulary.h"
#include "desktop_document_opener.h"
#include "file_dialog_chooser.h"
#include "help_window.h"
#include "main_window.h"
#include "message_box_prompter.h"
#include "platform/widgets/focus_mark_style.h"
#include "splash_window.h"
#include "toolkit_translation.h"

namespace workstation::ui {

int runProgram(QApplication& app)
{
    const ToolkitTranslation translation;
    platform::widgets::useFocusMarkStyle();
    SplashWindow splash;
    splash.show();
    // Lets the splash paint before the slow loading begins.
    QApplication::processEvents();
    QApplication::setApplicationName(kApplicationTitle);

    const QString dir = programDir();
    MessageBoxPrompter prompter;
    prompter.setWindowToStepAside(&splash);
    const LibraryBinding::LoadResult libraries = LibraryBinding::load(dir);
    if (!libraries.ok()) {
        prompter.ask({kApplicationTitle, libraries.error, Button::Ok, Button::Ok, PromptIcon::Error});
        return 1;
    }

    FileDialogChooser chooser;
    HelpWindow help(dir + QStringLiteral("help/"));
    // Help is left out of the quit count, so closing the main window ends the program even while
    // help is open.
    help.setAttribute(Qt::WA_QuitOnClose, false);
    DesktopDocumentOpener documents;
    SystemClock clock;
    IniProjectStore store;
    Workstation workstation(dir, {store, prompter, chooser, clock});
    const ProgressReport progress = [&splash](int percent) { splash.setProgress(percent); };

    MainWindow window({workstation,
                       libraries.binding->vesk(),
                       libraries.binding->portix(),
                       {prompter, chooser, help, documents, clock},
                       QApplication::arguments(),
                       progress});
    prompter.setParent(&window);
    chooser.setParent(&window);
    window.createDialogs(progress);
    prompter.setWindowToStepAside(nullptr);
    splash.hide();
    window.show();
    // exec()'s return value becomes the process exit code.
    return app.exec();
}

}  // namespace workstation::ui
