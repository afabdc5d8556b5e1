/*
 * Exercises the toolkit-facing services one at a time: filter conversion, the save dialog chooser,
 * the message box prompter, the help window, the desktop document opener and the splash window.
 * Modal dialogs are driven by zero-delay single-shot timers queued before the blocking call, so
 * each lambda runs inside the dialog's own event loop and finds it as the active modal widget.
 * answerBox presses a button by its caption and records every caption offered; BlockWatch tracks
 * whether the toolkit holds a window back for a modal dialog. handlerQuery writes an executable
 * shell script that the document opener runs in place of its handler query.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <functional>
#include <optional>

#include "desktop_document_opener.h"
#include "file_dialog_chooser.h"
#include "help_window.h"
#include "message_box_prompter.h"
#include "splash_window.h"
#include "window_harness.h"

namespace workstation::testing {
namespace {

TEST(ToolkitFilter, TurnsDescriptionAndPatternPairsIntoToolkitFilters)
{
    // Each row pairs the pipe-separated form with the toolkit form, where pairs are joined by
    // ";;".
    const struct {
        const char* paired;
        const char* toolkit;
    } cases[] = {
        {"Проект (*.prj)|*.prj", "Проект (*.prj)"},
        {"Текстовый файл (*.txt)|*.txt", "Текстовый файл (*.txt)"},
        {"Проект|*.prj", "Проект (*.prj)"},
        {"Книги (*.xlsx;*.xls)|*.xlsx;*.xls|Все|*.*", "Книги (*.xlsx;*.xls) (*.xlsx *.xls);;Все (*.*)"},
        {"", ""},
    };
    // A description without its toolkit-form patterns gets them appended, so "Проект|*.prj"
    // becomes "Проект (*.prj)"; several patterns are space-joined, so a semicolon list in the
    // description still gets "(*.xlsx *.xls)" added; an empty filter stays empty.
    for (const auto& c : cases) {
        EXPECT_EQ(ui::toolkitFilter(QString::fromUtf8(c.paired)), QString::fromUtf8(c.toolkit)) << c.paired;
    }
}

// Presses the button with this caption (or closes the box when empty) once the box is shown, and
// keeps the captions the box offered.
void answerBox(const QString& caption, QStringList& offered)
{
    // A zero-delay timer fires only once the event loop runs, which is inside the box's own exec,
    // so the box is then the active modal widget.
    QTimer::singleShot(0, [caption, &offered] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed assertion inside the lambda only leaves the lambda; the blocking ask still
        // needs the box to be closed some other way.
        ASSERT_NE(box, nullptr);
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            // Every caption is recorded, even after the wanted one is found, so the caller can
            // compare the whole set.
            offered << button->text();
            if (button->text() == caption) chosen = button;
        }
        if (caption.isEmpty()) {
            // Rejecting is what closing the box without a button does.
            box->reject();
        } else {
            ASSERT_NE(chosen, nullptr);
            chosen->click();
        }
    });
}

TEST(FileDialogChooser, AsksBeforeAnExistingFileOnlyWhenTheRequestSaysSo)
{
    guiApp();
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("old.txt"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The same existing file is chosen with the overwrite question asked for and without it.
    for (const bool confirm : {true, false}) {
        int questions = 0;
        // The dialog takes the existing file; a question, when one comes, is answered Yes.
        QTimer::singleShot(0, [&existing, &questions] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            QTimer::singleShot(0, [&questions] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    ++questions;
                    box->button(QMessageBox::Yes)->click();
                }
            });
            dialog->selectFile(existing);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        ui::FileDialogChooser chooser;
        const std::optional<QString> chosen =
            chooser.chooseSave({.title = QStringLiteral("Сохранить результаты"),
                                .folder = dir.path(),
                                .filter = QStringLiteral("Текстовый файл (*.txt)|*.txt"),
                                .defaultSuffix = QStringLiteral("txt"),
                                .mustExist = false,
                                .confirmOverwrite = confirm});
        // Without a question the inner timer is still pending; flushing it here lets it run and
        // find no box, instead of firing inside the next pass's dialog.
        QCoreApplication::processEvents();
        EXPECT_EQ(chosen, existing) << confirm;
        // Exactly one question with confirmation asked for, none without.
        EXPECT_EQ(questions, confirm ? 1 : 0) << confirm;
    }
}

TEST(MessageBoxPrompter, ShowsRussianButtonsAndGivesThePressedOne)
{
    guiApp();
    ui::MessageBoxPrompter prompter;
    // A three-button question whose default is Yes, so a press of each button and a plain close
    // can be told apart.
    const Prompt question{kAttentionTitle, QStringLiteral("Закрыть текущий проект?"),
                          Button::Yes | Button::No | Button::Cancel, Button::Yes, PromptIcon::Question};
    const struct {
        const char* press;
        Button answer;
    } cases[] = {{"Да", Button::Yes}, {"Нет", Button::No}, {"Отмена", Button::Cancel}, {"", Button::Cancel}};
    for (const auto& c : cases) {
        QStringList offered;
        answerBox(QString::fromUtf8(c.press), offered);
        EXPECT_EQ(prompter.ask(question), c.answer) << c.press;
        // Sorted so the check does not depend on the order the style lays the buttons out in.
        offered.sort();
        EXPECT_EQ(offered, (QStringList{"Да", "Нет", "Отмена"}));
    }
}

// When a box has no Cancel, closing it gives the negative choice it has: No for Yes/No, Ok for a
// lone Ok.
TEST(MessageBoxPrompter, ClosingABoxWithoutCancelCountsAsNoOrOk)
{
    guiApp();
    ui::MessageBoxPrompter prompter;
    // offered collects across both boxes, so the expected set holds the captions of both.
    QStringList offered;
    answerBox(QString(), offered);
    EXPECT_EQ(prompter.ask({kAttentionTitle, QStringLiteral("?"), Button::Yes | Button::No}), Button::No);
    answerBox(QString(), offered);
    EXPECT_EQ(prompter.ask({kAttentionTitle, QStringLiteral("!"), Button::Ok}), Button::Ok);
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"OK", "Да", "Нет"}));
}

TEST(MessageBoxPrompter, AWindowOnTopStepsAsideWhileABoxIsShown)
{
    guiApp();
    QWidget splash(nullptr, Qt::WindowStaysOnTopHint);
    splash.show();
    ui::MessageBoxPrompter prompter;
    // The prompter hides this window while a box is up and shows it again once the box closes.
    prompter.setWindowToStepAside(&splash);
    bool visibleDuringBox = true;
    // The visibility is read while the box is modal, then the box is closed, which counts as Ok.
    QTimer::singleShot(0, [&visibleDuringBox, &splash] {
        visibleDuringBox = splash.isVisible();
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    EXPECT_EQ(prompter.ask({kAttentionTitle, QStringLiteral("!"), Button::Ok}), Button::Ok);
    EXPECT_FALSE(visibleDuringBox);
    EXPECT_TRUE(splash.isVisible());
}

TEST(HelpWindow, ShowsTheContentsAndEveryTopicOfTheHelpFolder)
{
    guiApp();
    // The trailing slash matters: the expected pages are built by joining the folder and the file
    // name directly.
    const QString folder = QStringLiteral(VESK_SOURCE_DIR "/help/");
    ui::HelpWindow window(folder);
    // Showing the contents opens index.html and makes the window visible.
    ASSERT_TRUE(window.showContents().ok);
    EXPECT_EQ(window.currentPage(), folder + QStringLiteral("index.html"));
    EXPECT_TRUE(window.isVisible());
    // Each topic name maps to that name plus ".html" in the same folder.
    for (const char* topic :
         {"currentcalibration", "resistancecalibration", "voltagecalibration", "checkprotocolktpr"}) {
        const OpResult shown = window.showTopic(QString::fromLatin1(topic));
        EXPECT_TRUE(shown.ok) << shown.error.toStdString();
        EXPECT_EQ(window.currentPage(), folder + QString::fromLatin1(topic) + QStringLiteral(".html"));
    }
}

// Whether the toolkit holds a window's input back for a modal dialog: it refuses the window's keys,
// mouse, wheel and its close button together.
class BlockWatch : public QObject {
public:
    explicit BlockWatch(QWidget& window) { window.installEventFilter(this); }
    bool blocked = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The toolkit sends WindowBlocked when a modal window starts holding this one back and
        // WindowUnblocked when it stops.
        if (event->type() == QEvent::WindowBlocked) blocked = true;
        if (event->type() == QEvent::WindowUnblocked) blocked = false;
        // Returning false lets every event still reach the window.
        return false;
    }
};

TEST(HelpWindow, HelpAskedForInAModalDialogTakesInputWhileTheDialogStaysOpen)
{
    guiApp();
    // Both the help window opened before the dialog and the one first opened from inside it must
    // take input.
    for (const bool openBefore : {false, true}) {
        SCOPED_TRACE(openBefore ? "help already open" : "help closed");
        ui::HelpWindow help(QStringLiteral(VESK_SOURCE_DIR "/help/"));
        // Kept small so the topic is longer than the view and Page Down moves the scroll bar.
        help.resize(360, 140);  // the page scrolls
        const BlockWatch watch(help);
        if (openBefore) {
            ASSERT_TRUE(help.showContents().ok);
        }
        QDialog dialog;
        int scrolled = -1;
        bool dialogStayed = false;
        // The lambda runs inside the dialog's exec, so the topic is asked for while the dialog is
        // modal.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(help.showTopic(QStringLiteral("currentcalibration")).ok);
            auto* browser = help.findChild<QTextBrowser*>();
            browser->setFocus();
            // The key goes through the help window's platform window; if the toolkit blocked that
            // window, the key would be dropped and the scroll value would stay at zero.
            QTest::keyClick(help.windowHandle(), Qt::Key_PageDown);
            // scrolled starts at -1 so a lambda that never ran also fails the check below.
            scrolled = browser->verticalScrollBar()->value();
            EXPECT_FALSE(watch.blocked);
            help.close();
            // Closing the help window must leave the dialog open and still modal.
            dialogStayed = dialog.isVisible() && QApplication::activeModalWidget() == &dialog;
            // Rejecting ends the dialog's exec so the checks can run.
            dialog.reject();
        });
        dialog.exec();
        EXPECT_GT(scrolled, 0);
        EXPECT_TRUE(dialogStayed);
        EXPECT_FALSE(help.isVisible());
    }
}

TEST(HelpWindow, AMissingPageIsAFailureThatNamesIt)
{
    guiApp();
    QTemporaryDir empty;
    // An empty folder has no index.html to show.
    ui::HelpWindow window(empty.path() + QLatin1Char('/'));
    const OpResult shown = window.showContents();
    EXPECT_FALSE(shown.ok);
    EXPECT_TRUE(shown.error.contains(QStringLiteral("index.html")));
    // A failed page leaves the window hidden.
    EXPECT_FALSE(window.isVisible());
}

TEST(DesktopDocumentOpener, AMissingFileIsAFailureThatNamesIt)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("protocol.xlsx"));
    const OpResult opened = ui::DesktopDocumentOpener().open(missing);
    EXPECT_FALSE(opened.ok);
    // The error names the full path it was given.
    EXPECT_TRUE(opened.error.contains(missing));
}

// A stand-in for the handler query: a shell script with this body.
QString handlerQuery(const QTemporaryDir& dir, const QString& name, const QByteArray& body)
{
    const QString path = dir.filePath(name);
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    // The shebang makes the script runnable by itself; the body decides what the query prints and
    // its exit code.
    script.write("#!/bin/sh\n" + body + "\n");
    script.close();
    // Owner-only read, write and execute, so the opener can start the script directly.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// Three ways the handler lookup can fail: the query succeeds but names nothing, it exits with code
// 5, or the query program does not exist. Each error must give its own cause and name the
// workbook's MIME type, the one ending in spreadsheetml.sheet.
TEST(DesktopDocumentOpener, ATypeWithoutAnApplicationIsAFailureThatSaysSo)
{
    QTemporaryDir dir;
    const QString workbook = dir.filePath(QStringLiteral("protocol.xlsx"));
    QFile file(workbook);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        const char* name;
        QString program;
        QString cause;
    } cases[] = {
        {"NoHandler", handlerQuery(dir, QStringLiteral("none.sh"), "exit 0"),
         QStringLiteral("Нет приложения для открытия файлов типа")},
        {"QueryFails", handlerQuery(dir, QStringLiteral("fails.sh"), "exit 5"), QStringLiteral("с кодом 5")},
        {"NoQueryProgram", dir.filePath(QStringLiteral("absent")), QStringLiteral("не запускается")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Giving the opener a program path makes it run that program as its handler query.
        const OpResult opened = ui::DesktopDocumentOpener(c.program).open(workbook);
        EXPECT_FALSE(opened.ok);
        EXPECT_TRUE(opened.error.contains(c.cause)) << opened.error.toStdString();
        EXPECT_TRUE(opened.error.contains(QStringLiteral("spreadsheetml.sheet"))) << opened.error.toStdString();
    }
}

TEST(SplashWindow, IsAFixedBorderlessWindowOnTopThatShowsProgress)
{
    guiApp();
    ui::SplashWindow splash;
    // The splash has a fixed size and starts with its progress at zero.
    EXPECT_EQ(splash.size(), QSize(342, 103));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(splash.progress(), 0);
    splash.show();
    splash.setProgress(45);
    EXPECT_EQ(splash.progress(), 45);
}

}  // namespace
}  // namespace workstation::testing
