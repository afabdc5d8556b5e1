/*
 * Drives the ADC configuration dialog's file actions through a scripted chooser, installed in
 * place of the file dialog, and a temporary folder. Each test queues its actions with onModal
 * before run opens the dialog modally on the fixture's configuration. The actions fire once the
 * dialog is the active modal window, and after execute returns the test checks the result code,
 * the changed flag, the configuration and the file contents. A saved file is a "[VESK ADC
 * Configuration]" line followed by "ADCCfg=" and the pack text, with CRLF endings.
 */
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "dialog/adc_config_dialog.h"
#include "dialog/adc_file_chooser.h"
#include "dialog/adc_grid_rows.h"
#include "gui_test_support.h"
#include "vesk.h"

namespace {

using vesk::adc::StepField;
using vesk::adc::TADCCfg;
using vesk::dialog::AdcConfigDialog;
using vesk::dialog::testing::onModal;

// A complete pack text used as file content; after loading it and pressing OK, packText must
// return exactly this string.
const char* const kClosing =
    "|1|0|0|0|0|0|1|6|8|24|0|0|0|5|1|1|1|0|0|0|0|0|0|1|1|1|0|0|0|0|0|0|1|1|1|0|0|0|0|0|0|1|1|1|"
    "0|0|0|0|0|0|1|1|1|0|0|0|0|0|0|1|1|1|61|0|";

// Both methods record the folder the dialog proposes and return the scripted answer; an empty
// answer plays a cancelled choice.
class ScriptedChooser final : public vesk::dialog::AdcFileChooser {
public:
    QString chooseFileToLoad(QWidget*, const QString& startFolder) override
    {
        startFolder_ = startFolder;
        return answer;
    }
    QString chooseFileToSave(QWidget*, const QString& startFolder) override
    {
        startFolder_ = startFolder;
        return answer;
    }
    QString answer;
    QString startFolder_;
};

class AdcDialogFiles : public ::testing::Test {
protected:
    // The chooser is a fixture member, so TearDown registers nullptr again rather than leave it
    // installed after the fixture is gone.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        vesk::dialog::setAdcFileChooser(&chooser);
    }
    void TearDown() override { vesk::dialog::setAdcFileChooser(nullptr); }

    // onModal must be queued before execute, which blocks in its own event loop until the dialog
    // closes; the polling timer runs inside that loop. The caption is empty and the third argument
    // is 0.
    int32_t run(std::function<void(AdcConfigDialog&)> act)
    {
        onModal<AdcConfigDialog>(std::move(act));
        AdcConfigDialog dialog;
        return dialog.execute(cfg, QString(), 0, changed);
    }
    static void trigger(AdcConfigDialog& d, const char* name)
    {
        d.findChild<QAction*>(QString::fromLatin1(name))->trigger();
    }
    static void cancel(AdcConfigDialog& d) { d.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click(); }
    static QTableWidgetItem& cellOf(AdcConfigDialog& d, int row, int column)
    {
        // Column 1 holds step 0, as typeAndStay uses it; RowUseStep's column 2 is read as the next
        // step.
        return *d.findChild<QTableWidget*>(QStringLiteral("SG"))->item(row, column);
    }
    // Enters a count cell of step 0 and types without leaving it, as before a click on the toolbar.
    static void typeAndStay(AdcConfigDialog& d, int row, const QString& text)
    {
        auto* grid = d.findChild<QTableWidget*>(QStringLiteral("SG"));
        grid->setCurrentCell(row, 1);
        // The open editor is reached through indexWidget of the current cell; ASSERT_NE returns
        // from this helper if no line edit is open.
        auto* edit = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(row, 1)));
        ASSERT_NE(edit, nullptr);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    static void write(const QString& path, const std::string& text)
    {
        // Binary mode keeps the CRLF line endings byte for byte, so read can compare the exact
        // text.
        std::ofstream(path.toStdString(), std::ios::binary) << text;
    }
    static std::string read(const QString& path)
    {
        std::ostringstream s;
        s << std::ifstream(path.toStdString(), std::ios::binary).rdbuf();
        return s.str();
    }

    QTemporaryDir dir;
    ScriptedChooser chooser;
    TADCCfg cfg;
    bool changed = false;
};

// Typing 128 in the gain cell and saving applies the grid to cfg, which then stores 7. changed is
// true even though the dialog closes with Cancel, and the chooser is offered the application
// folder because run passes an empty one.
TEST_F(AdcDialogFiles, SaveAppliesTheGridAndWritesItsPack)
{
    chooser.answer = file("saved.adc");
    const int32_t result = run([&](AdcConfigDialog& d) {
        cellOf(d, vesk::dialog::RowGain, 1).setText("128");
        trigger(d, "btnSaveToFile");
        cancel(d);
    });
    EXPECT_EQ(result, AdcConfigDialog::Cancel);
    EXPECT_TRUE(changed);
    EXPECT_EQ(cfg.field(0, StepField::GainFactor), 7);
    // The file must match the configuration's pack text exactly, with the section line and CRLF
    // endings.
    EXPECT_EQ(read(chooser.answer), "[VESK ADC Configuration]\r\nADCCfg=" + cfg.packText() + "\r\n");
    EXPECT_EQ(chooser.startFolder_, QCoreApplication::applicationDirPath());
}

TEST_F(AdcDialogFiles, LoadShowsTheLoadedConfiguration)
{
    chooser.answer = file("closing.adc");
    write(chooser.answer, std::string("[VESK ADC Configuration]\r\nADCCfg=") + kClosing + "\r\n");
    const int32_t result = run([&](AdcConfigDialog& d) {
        // mi4 loads the file; the grid must show the loaded filter as "25 Hz" and the next step's
        // use box unchecked.
        trigger(d, "mi4");
        EXPECT_EQ(cellOf(d, vesk::dialog::RowFilter, 1).text(), "25 Hz");
        EXPECT_EQ(cellOf(d, vesk::dialog::RowUseStep, 2).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
        d.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    EXPECT_EQ(result, AdcConfigDialog::Ok);
    EXPECT_TRUE(changed);
    EXPECT_EQ(cfg.packText(), kClosing);
}

// What is typed into a cell whose editor is still open goes into the saved configuration.
TEST_F(AdcDialogFiles, SaveTakesTheCellStillBeingEdited)
{
    // typeAndStay leaves the editor open, so the save must commit the typed 9 before it packs the
    // configuration.
    chooser.answer = file("typed.adc");
    run([&](AdcConfigDialog& d) {
        typeAndStay(d, vesk::dialog::RowAverage, "9");
        trigger(d, "btnSaveToFile");
        cancel(d);
    });
    EXPECT_EQ(cfg.field(0, StepField::AmountAverage), 9);
    EXPECT_EQ(read(chooser.answer), "[VESK ADC Configuration]\r\nADCCfg=" + cfg.packText() + "\r\n");
}

TEST_F(AdcDialogFiles, UnreadableFileOrCancelledChoiceChangesNothing)
{
    // Three failing loads: a pack too short to parse, a file that does not exist, and an empty
    // answer. In each the edited cell keeps "9", and Cancel leaves changed false and cfg as it
    // was.
    write(file("bad.adc"), "[VESK ADC Configuration]\r\nADCCfg=|0|0|\r\n");
    for (const QString& answer : {file("bad.adc"), file("absent.adc"), QString()}) {
        chooser.answer = answer;
        const TADCCfg before = cfg;
        run([&](AdcConfigDialog& d) {
            cellOf(d, vesk::dialog::RowAverage, 1).setText("9");
            trigger(d, "btnLoadFromFile");
            EXPECT_EQ(cellOf(d, vesk::dialog::RowAverage, 1).text(), "9");
            cancel(d);
        });
        EXPECT_FALSE(changed) << answer.toStdString();
        EXPECT_EQ(cfg, before);
    }
    // A failed load must not create the file it was asked to read.
    EXPECT_FALSE(QFile::exists(file("absent.adc")));
}

TEST_F(AdcDialogFiles, FailedSaveIsShownAndTheDialogStaysOpen)
{
    // The folder does not exist, so writing fails. The message-box handler is queued from inside
    // the dialog's actions, so it catches the box once it becomes modal. The text must name the
    // path, and the dialog stays open for OK.
    chooser.answer = file("missing-folder/x.adc");
    QString message;
    const int32_t result = run([&](AdcConfigDialog& d) {
        onModal<QMessageBox>([&](QMessageBox& box) {
            message = box.text();
            box.button(QMessageBox::Ok)->click();
        });
        trigger(d, "mi3");
        EXPECT_TRUE(d.isVisible());
        d.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    EXPECT_EQ(result, AdcConfigDialog::Ok);
    EXPECT_TRUE(message.contains(chooser.answer)) << message.toStdString();
}

}  // namespace
