#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "core/library_binding.h"
#include "core/program_dir.h"
#include "program_entry.h"
#include "window_harness.h"

namespace workstation::testing {
namespace {

// The program folder that the entry finds through the override, for one test.
class ProgramFolder {
public:
    ProgramFolder() { qputenv(ProgramDirOverrideVariable, dir_.path().toUtf8()); }
    ~ProgramFolder() { qunsetenv(ProgramDirOverrideVariable); }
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

// The whole program over the built libraries: it comes up with a new project, and closing it (not
// saving) ends the message loop and leaves vesk.ini behind.
TEST(ProgramEntry, RunsUntilTheMainWindowClosesAndLeavesTheIniFile)
{
    guiApp();
    const QString bin = QStringLiteral(VESK_BIN_DIR "/");
    const auto probe = LibraryBinding::load(bin);
    ASSERT_TRUE(probe.ok()) << probe.error.toStdString();
    ProgramFolder folder;
    for (const char* library : {"libportix.so", "libvesk.so"}) {
        ASSERT_TRUE(QFile::copy(bin + QLatin1String(library), folder.path(QLatin1String(library))));
    }
    QString caption;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QStringLiteral("frmMain") && top->isVisible() &&
                QApplication::activeModalWidget() == nullptr) {
                caption = top->windowTitle();
                closer.stop();
                top->close();
            }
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

}  // namespace
}  // namespace workstation::testing
