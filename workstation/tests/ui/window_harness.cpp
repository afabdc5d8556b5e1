/*
 * Supplies the helpers that window tests use to drive real widgets on one shared application
 * object, and a harness that builds a workstation and a main window in a temporary program folder.
 * A gtest global environment creates the QApplication before the first test and destroys it after
 * the last, and guiApp hands it out. The harness builds its Workstation lazily over its scripted
 * services, and start builds the main window over that same workstation, so prompter and clock
 * overrides must be set before either is first reached. The input helpers send events the way the
 * platform delivers them: clicks go to the window handle and keys go to the focus widget.
 */
#include "window_harness.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRect>
#include <QTest>
#include <QTimer>

#include "platform/text/cp1251.h"
#include "platform/widgets/focus_mark_style.h"

namespace workstation::testing {

namespace {

// The application lives from before the first test to after the last, and goes before the
// toolkit's own statics do. Its style is the program's.
class GuiAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv for its whole life, so both are members
        // rather than locals.
        app_ = std::make_unique<QApplication>(argc_, argv_);
        platform::widgets::useFocusMarkStyle();
    }
    void TearDown() override { app_.reset(); }
    QApplication& app() { return *app_; }

private:
    int argc_ = 1;
    // 21 bytes: the twenty characters of the name and the terminating zero.
    char name_[21] = "workstation_ui_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// gtest takes ownership of the environment, and registering it during static initialisation makes
// its SetUp run before any test.
GuiAppEnvironment* const environment =
    static_cast<GuiAppEnvironment*>(::testing::AddGlobalTestEnvironment(new GuiAppEnvironment));

}  // namespace

QApplication& guiApp()
{
    return environment->app();
}

QByteArray cp1251(const QString& text)
{
    return QByteArray::fromStdString(platform::text::utf8ToCp1251(text.toStdString()));
}

void answerAccessDialog(ui::AccessDialog& dialog, const QString& word)
{
    // A zero timeout fires from the first event loop that runs, which is the modal dialog's own,
    // so this is called before the dialog is shown; the dialog is the timer's context, so a
    // destroyed dialog drops the answer.
    QTimer::singleShot(0, &dialog, [&dialog, word] {
        dialog.passwordEdit()->setText(word);
        dialog.accept();
    });
}

void typeText(QLineEdit& edit, const QString& text, Finish finish)
{
    // Selecting everything first makes insert replace the whole text, as typing over a selection
    // does.
    edit.selectAll();
    edit.insert(text);
    if (finish == Finish::Enter) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&edit, &enter);
    } else {
        // A tab-reason FocusOut is what leaving the field by Tab delivers; the focus itself is not
        // moved.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &leave);
    }
}

void click(QWidget& widget, QPoint at)
{
    // A null point, (0,0), stands for the centre, so the widget's own top-left corner cannot be
    // chosen explicitly.
    const QPoint point = at.isNull() ? widget.rect().center() : at;
    QWidget* window = widget.window();
    // The click goes to the top-level window's handle at the widget's position mapped into that
    // window, so Qt routes it as it would a real click.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget.mapTo(window, point));
}

void pressEnterEverywhere(QWidget& window, const std::function<void(QWidget& control)>& after, Qt::Key enter)
{
    QList<QWidget*> controls;
    // The focus chain is a ring that starts and ends at the window; controls are collected first,
    // so whatever `after` does to the chain cannot disturb the walk.
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
        // Only the window's own widgets that are visible, enabled and reachable by Tab are taken.
        if (w->window() == &window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0)
            controls << w;
    }
    for (QWidget* control : controls) {
        control->setFocus(Qt::TabFocusReason);
        // A control's focus proxy takes the key where it has one.
        QTest::keyClick(window.focusWidget(), enter, enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // Lets work posted by the Enter handler run before `after` looks at the control.
        QApplication::processEvents();
        if (after) after(*control);
    }
}

void chooseFromMenu(QMainWindow& window, QMenu& menu, QAction& item)
{
    QMenuBar* bar = window.menuBar();
    // The menu is opened by clicking its title in the bar; the assertion returns from this
    // function on failure, so no item is clicked in a menu that did not open.
    click(*bar, bar->actionGeometry(menu.menuAction()).center());
    ASSERT_TRUE(menu.isVisible());
    click(menu, menu.actionGeometry(&item).center());
}

WindowHarness::WindowHarness(const VeskFunctions& vesk, const PortixFunctions& portix) : vesk_(vesk), portix_(portix)
{
    // Asks for the shared application before any widget of the harness is built.
    guiApp();
}

WindowHarness::~WindowHarness()
{
    // The window goes first, because it was built over the workstation.
    window_.reset();
    workstation_.reset();
}

Workstation& WindowHarness::workstation()
{
    // Built on the first call from the current service pointers, so useClock and usePrompter have
    // no effect on it after that call.
    if (workstation_ == nullptr)
        workstation_ = std::make_unique<Workstation>(
            folder(), WorkstationServices{store, *servicePrompter_, chooser, *serviceClock_});
    return *workstation_;
}

QString WindowHarness::folder() const
{
    // A QTemporaryDir path has no trailing slash, so one is added for path() to join names onto.
    return dir_.path() + QLatin1Char('/');
}

void WindowHarness::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(path(name));
    // A short write fails just as a failed open does.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write the test file " + name.toStdString());
    }
}

QByteArray WindowHarness::readFile(const QString& name) const
{
    QFile file(path(name));
    // A missing or unreadable file reads as empty bytes, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WindowHarness::copyBuiltTemplates() const
{
    const QDir built(QStringLiteral(VESK_BIN_DIR "/plug-ins"));
    const QStringList names = built.entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    // Having no built templates and failing to create the plug-ins folder both fail with the same
    // message.
    if (names.isEmpty() || !QDir().mkpath(path(QStringLiteral("plug-ins")))) {
        throw std::runtime_error("no protocol templates in " + built.path().toStdString());
    }
    for (const QString& name : names) {
        // QFile::copy does not overwrite an existing file, so a second call into the same folder
        // throws.
        if (!QFile::copy(built.filePath(name), path(QStringLiteral("plug-ins/") + name))) {
            throw std::runtime_error("cannot copy the template " + name.toStdString());
        }
    }
}

ui::MainWindow& WindowHarness::start(const QStringList& arguments)
{
    // Every percent reported, by the constructor and by createDialogs alike, is appended to
    // `progress` in order.
    const ui::ProgressReport report = [this](int percent) { progress.push_back(percent); };
    window_ = std::make_unique<ui::MainWindow>(
        ui::MainWindowSetup{workstation(),
                            vesk_,
                            portix_,
                            {*servicePrompter_, chooser, help, documents, *serviceClock_},
                            arguments,
                            report,
                            printing});
    window_->createDialogs(report);
    return *window_;
}

QRect differingArea(const QImage& one, const QImage& other)
{
    QRect area;
    // Only `one`'s size is walked, and each differing pixel is united into the area; for example,
    // differences at (2,3) and (5,1) give a rectangle at (2,1) that is 4 wide and 3 high.
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if (one.pixel(x, y) != other.pixel(x, y)) area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

}  // namespace workstation::testing
