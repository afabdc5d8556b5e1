#pragma once
// A main window in a program folder of its own, with scripted services and a chosen device library.
#include <QApplication>
#include <QByteArray>
#include <QLineEdit>
#include <QPoint>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "access_dialog.h"
#include "core/program/workstation.h"
#include "core/project/ini_project_store.h"
#include "core/testing/fixed_clock.h"
#include "core/testing/recording_document_opener.h"
#include "core/testing/recording_help_viewer.h"
#include "core/testing/scripted_file_chooser.h"
#include "core/testing/scripted_prompter.h"
#include "fake_portix.h"
#include "main_window.h"

class QAction;
class QImage;
class QMenu;
class QRect;

// Failure messages show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace workstation::testing {

// The one application object of the window tests (offscreen platform).
QApplication& guiApp();

// Text as the program's files hold it.
QByteArray cp1251(const QString& text);

// A child of the widget by its object name; a missing one fails the test with its name.
template <typename W>
W* childNamed(QWidget& parent, const char* name)
{
    W* widget = parent.findChild<W*>(QString::fromLatin1(name));
    if (widget == nullptr) throw std::runtime_error(std::string("no control ") + name);
    return widget;
}

// Types a word into the lock dialog and presses OK once it is shown.
void answerAccessDialog(ui::AccessDialog& dialog, const QString& word);

// A press and release where the system delivers them: to the window, before the widget under the
// pointer takes the focus. Without a point, the widget's centre.
void click(QWidget& widget, QPoint at = {});

// Gives the focus to each control of the window that takes it, in the order of the focus chain,
// and presses Enter there as the keyboard does; `after` sees each control once its Enter was handled.
// Qt::Key_Enter is the keypad's.
void pressEnterEverywhere(QWidget& window, const std::function<void(QWidget& control)>& after = {},
                          Qt::Key enter = Qt::Key_Return);

// The menu opened by its title in the window's menu bar and the item clicked.
void chooseFromMenu(QMainWindow& window, QMenu& menu, QAction& item);

// How the operator ends typing into a line edit.
enum class Finish { Enter, Leave };

// Types the text over what the edit holds, as the keyboard does, and presses Enter or leaves the
// field.
void typeText(QLineEdit& edit, const QString& text, Finish finish = Finish::Enter);

// Points the temporary folder, where protocols are saved, elsewhere while it lives.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const QString& path)
        : wasSet_(qEnvironmentVariableIsSet("TMPDIR")), saved_(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", path.toUtf8());
    }
    // An empty TMPDIR is not an unset one: the standard library then finds no temporary folder.
    ~TemporaryFolder()
    {
        if (wasSet_) {
            qputenv("TMPDIR", saved_);
        } else {
            qunsetenv("TMPDIR");
        }
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

private:
    bool wasSet_;
    QByteArray saved_;
};

class WindowHarness {
public:
    // Without a serial library the port search finds FakePortix's ports.
    explicit WindowHarness(const VeskFunctions& vesk, const PortixFunctions& portix = FakePortix::functions());
    ~WindowHarness();

    // The program folder, ending with "/"; vesk.ini and projects lie here.
    QString folder() const;
    QString path(const QString& name) const { return folder() + name; }
    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;
    // The protocol templates of the build in the folder's plug-ins, as the program finds them.
    void copyBuiltTemplates() const;

    // Builds the window as start-up does; arguments are the command line, the program first.
    ui::MainWindow& start(const QStringList& arguments = {QStringLiteral("vesk")});
    ui::MainWindow& window() { return *window_; }
    bool hasWindow() const { return window_ != nullptr; }
    // The clock the window's services read, instead of `clock`; set before the workstation is
    // first reached.
    void useClock(const Clock& other) { serviceClock_ = &other; }
    // The prompter the workstation and the window ask, instead of `prompter`; set before the
    // workstation is first reached.
    void usePrompter(Prompter& other) { servicePrompter_ = &other; }
    // Built on first use, over the harness's services.
    Workstation& workstation();

    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    RecordingHelpViewer help;
    RecordingDocumentOpener documents;
    FixedClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7))};
    IniProjectStore store;
    std::vector<int> progress;           // every percent the start-up reported, in order
    ui::PrintSetup* printing = nullptr;  // the chart's printer choice; none: the print dialog

private:
    QTemporaryDir dir_;
    const VeskFunctions& vesk_;
    const PortixFunctions& portix_;
    const Clock* serviceClock_ = &clock;
    Prompter* servicePrompter_ = &prompter;
    std::unique_ptr<Workstation> workstation_;
    std::unique_ptr<ui::MainWindow> window_;
};

// The smallest rectangle holding every pixel in which two pictures of one size differ; empty when
// none does.
QRect differingArea(const QImage& one, const QImage& other);

}  // namespace workstation::testing
