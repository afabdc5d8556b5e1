#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "core/access/access_lock.h"
#include "core/access/access_word_command.h"
#include "core/device/library_binding.h"
#include "core/program/program_dir.h"
#include "core/program/program_ini.h"
#include "program_entry.h"
#include "toolkit_translation.h"
#include "window_harness.h"

namespace workstation::testing {
namespace {

// The program folder that the entry finds through the override, for one test.
class ProgramFolder {
public:
    ProgramFolder() { qputenv(kProgramDirOverrideVariable, dir_.path().toUtf8()); }
    ~ProgramFolder() { qunsetenv(kProgramDirOverrideVariable); }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// Answers the message boxes of a running program: each box that appears gets the next caption
// pressed; its text is kept.
class BoxAnswerer {
public:
    explicit BoxAnswerer(QStringList presses) : presses_(std::move(presses))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(10);
    }
    QStringList texts;

private:
    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || presses_.isEmpty()) return;
        texts << box->text();
        const QString press = presses_.takeFirst();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == press) button->click();
        }
    }

    QStringList presses_;
    QTimer timer_;
};

TEST(ProgramEntry, AMissingLibraryStopsTheStartWithItsName)
{
    guiApp();
    ProgramFolder folder;
    BoxAnswerer boxes({QStringLiteral("OK")});
    EXPECT_EQ(ui::runProgram(guiApp()), 1);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(folder.path(QStringLiteral("libportix.so")))) << boxes.texts[0].toStdString();
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("vesk.ini"))));
}

// The built libraries copied into the program folder, so that the whole program runs from it.
void copyLibraries(const ProgramFolder& folder)
{
    const QString bin = QStringLiteral(VESK_BIN_DIR "/");
    const auto probe = LibraryBinding::load(bin);
    ASSERT_TRUE(probe.ok()) << probe.error.toStdString();
    for (const char* library : {"libportix.so", "libvesk.so"}) {
        ASSERT_TRUE(QFile::copy(bin + QLatin1String(library), folder.path(QLatin1String(library))));
    }
}

// The shown main window while no modal window is open, or null.
QWidget* idleMainWindow()
{
    if (QApplication::activeModalWidget() != nullptr) return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("frmMain") && top->isVisible()) return top;
    }
    return nullptr;
}

// The whole program over the built libraries: it comes up with a new project, and closing it (not
// saving) ends the message loop and leaves vesk.ini behind.
TEST(ProgramEntry, RunsUntilTheMainWindowClosesAndLeavesTheIniFile)
{
    guiApp();
    ProgramFolder folder;
    copyLibraries(folder);
    if (HasFatalFailure()) return;
    QString caption;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* window = idleMainWindow()) {
            caption = window->windowTitle();
            closer.stop();
            window->close();
        }
    });
    closer.start(10);
    BoxAnswerer boxes({QStringLiteral("Нет")});

    EXPECT_EQ(ui::runProgram(guiApp()), 0);
    EXPECT_EQ(caption, QStringLiteral("Ostra (версия 3.06) - noname.prj"));
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Текущий проект был изменен. Сохранить изменения?")});
    QFile ini(folder.path(QStringLiteral("vesk.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray written = ini.readAll();
    // The file holds Windows-1251 text, and the folder's name may hold Cyrillic letters.
    EXPECT_TRUE(written.contains("PrjLast=" + cp1251(folder.path(QStringLiteral("noname.prj")))));
}

// The texts a person reads in Qt's own windows: the open-project dialog's labels and buttons and a
// field's context menu, each without its shortcut key.
struct ToolkitTexts {
    QStringList fileDialog;
    QStringList fieldMenu;
};

QString withoutShortcut(const QString& text)
{
    return text.section(QLatin1Char('\t'), 0, 0);
}

QLineEdit& editableField(const QWidget& window)
{
    const QList<QLineEdit*> fields = window.findChildren<QLineEdit*>();
    return **std::find_if(fields.begin(), fields.end(), [](const QLineEdit* field) { return !field->isReadOnly(); });
}

// The running program: a field's context menu is read, "Открыть проект" is chosen (closing the
// new project, not saved), its file dialog read and cancelled, and the window closed.
ToolkitTexts readToolkitTexts()
{
    ToolkitTexts texts;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                texts.fileDialog << label->text();
            for (const QAbstractButton* button : dialog->findChildren<QPushButton*>())
                texts.fileDialog << button->text();
            dialog->reject();
            return;
        }
        QWidget* window = idleMainWindow();
        if (window == nullptr) return;
        if (!texts.fileDialog.isEmpty()) {
            driver.stop();
            window->close();
            return;
        }
        if (texts.fieldMenu.isEmpty()) {
            const std::unique_ptr<QMenu> menu(editableField(*window).createStandardContextMenu());
            for (const QAction* action : menu->actions())
                texts.fieldMenu << withoutShortcut(action->text());
            // Out of this slot, so that the driver goes on while the command's windows are open.
            QTimer::singleShot(0, window->findChild<QAction*>(QStringLiteral("miOpen")), &QAction::trigger);
        }
    });
    driver.start(10);
    BoxAnswerer boxes({QStringLiteral("Да"), QStringLiteral("Нет")});
    EXPECT_EQ(ui::runProgram(guiApp()), 0);
    return texts;
}

TEST(ProgramEntry, QtsOwnWindowsSpeakTheOperatorsLanguage)
{
    guiApp();
    ProgramFolder folder;
    copyLibraries(folder);
    if (HasFatalFailure()) return;

    const ToolkitTexts texts = readToolkitTexts();
    for (const char* text : {"Перейти к:", "&Имя файла:", "Типы файлов:", "&Открыть", "Отмена"})
        EXPECT_TRUE(texts.fileDialog.contains(QString::fromUtf8(text))) << texts.fileDialog.join('|').toStdString();
    for (const char* text : {"&Отменить действие", "&Вырезать", "&Копировать", "В&ставить", "Выделить всё"})
        EXPECT_TRUE(texts.fieldMenu.contains(QString::fromUtf8(text))) << texts.fieldMenu.join('|').toStdString();
    EXPECT_FALSE(texts.fileDialog.contains(QStringLiteral("Cancel")));
}

// Without Qt's translation file nothing is installed, and Qt's windows keep their own texts.
TEST(ToolkitTranslation, AFolderWithoutTheFileInstallsNothing)
{
    guiApp();
    const QTemporaryDir empty;
    const ui::ToolkitTranslation translation(empty.path());
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));
}

// The built program run from a shell with a word on its standard input. It has no display to
// open: a window would end it with a crash.
struct ConsoleRun {
    std::optional<int> exitCode;  // none when it crashed or hung
    QString out;
    QString err;
};

ConsoleRun runProgramFile(const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("none"));
    environment.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VESK_BIN_DIR "/vesk"), arguments);
    if (!process.waitForStarted()) return {};
    process.write(input);
    process.closeWriteChannel();
    ConsoleRun run;
    if (process.waitForFinished() && process.exitStatus() == QProcess::NormalExit) run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(ProgramEntry, APrintedAccessEntryInTheIniMakesTheTypedWordTheWordOfItsKey)
{
    const struct {
        const char* key;
        const char* word;
        std::optional<AccessLevel> level;
        bool hidesMenu;
    } cases[] = {
        {"Level0", "x", 0, false},
        {"Level1", "Слово с пробелом", 1, false},
        {"Level3", "спец3", 3, false},
        {"Hide", "прячь", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const QString word = QString::fromUtf8(c.word);
        const ConsoleRun run = runProgramFile({kHashAccessWordSwitch, QLatin1String(c.key)}, word.toUtf8() + '\n');
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith(QLatin1String(c.key) + QLatin1Char('='))) << run.out.toStdString();
        EXPECT_EQ(run.out.count(QLatin1Char('\n')), 1);
        EXPECT_FALSE(run.out.contains(word) || run.err.contains(word));
        EXPECT_NE(runProgramFile({kHashAccessWordSwitch, QLatin1String(c.key)}, word.toUtf8()).out, run.out);

        QTemporaryDir dir;
        QFile file(dir.filePath(ProgramIni::kFileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Program]\r\nAutoNew=1\r\n[Access Lock]\r\n" + run.out.toLatin1());
        file.close();
        const AccessLock lock = AccessLock::fromIni(ProgramIni(dir.path() + QLatin1Char('/')));
        const AccessDecision decision = lock.decide(word);
        EXPECT_EQ(decision.level, c.level);
        EXPECT_EQ(decision.hidesMenu, c.hidesMenu);
        if (c.level) {
            const CommandLineAccess access = commandLineAccess({QStringLiteral("vesk"), QLatin1Char('-') + word}, lock);
            EXPECT_EQ(access.level, *c.level);
            EXPECT_TRUE(access.menuVisible);
        }
    }
}

TEST(ProgramEntry, AnAccessEntryIsRefusedWithAMessageForAnEmptyWordOrAWrongKey)
{
    const struct {
        QStringList arguments;
        QByteArray input;
        const char* message;
    } cases[] = {
        {{kHashAccessWordSwitch, QStringLiteral("Level1")}, "\n", "Слово доступа не задано"},
        {{kHashAccessWordSwitch, QStringLiteral("Level1")}, "", "Слово доступа не задано"},
        {{kHashAccessWordSwitch}, "слово\n", "Использование: vesk --hash-access-word Level0|Level1|Level2|Level3|Hide"},
        {{kHashAccessWordSwitch, QStringLiteral("Level4")}, "слово\n", "Использование"},
        {{kHashAccessWordSwitch, QStringLiteral("Level1"), QStringLiteral("слово")}, "", "Использование"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ConsoleRun run = runProgramFile(c.arguments, c.input);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    }
}

// Typed at a terminal, the word is not echoed back onto the screen.
TEST(ProgramEntry, AWordTypedAtATerminalIsNotShownOnIt)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    QProcess process;
    process.setStandardInputFile(QString::fromLocal8Bit(ptsname(master)));
    process.start(QStringLiteral(VESK_BIN_DIR "/vesk"), {kHashAccessWordSwitch, QStringLiteral("Level1")});
    ASSERT_TRUE(process.waitForStarted());
    process.setReadChannel(QProcess::StandardError);
    QByteArray prompt;
    while (!prompt.contains('\n') && process.waitForReadyRead(5000))
        prompt += process.readAllStandardError();
    ASSERT_TRUE(prompt.contains('\n')) << prompt.toStdString();
    ASSERT_EQ(write(master, "secret-word\n", 12), 12);
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(process.readAllStandardOutput().startsWith("Level1="));

    QByteArray screen;
    pollfd fd{master, POLLIN, 0};
    char buffer[256];
    while (poll(&fd, 1, 100) > 0 && (fd.revents & POLLIN) != 0) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        screen.append(buffer, static_cast<int>(n));
    }
    close(master);
    EXPECT_FALSE(screen.contains("secret-word")) << screen.toStdString();
}

}  // namespace
}  // namespace workstation::testing
