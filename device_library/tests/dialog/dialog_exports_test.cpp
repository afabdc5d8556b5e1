/*
 * Checks the C export VESK_ADCCfg_ShowModal. Dead handles and a null changed address are refused
 * before anything is shown or written. A call from another thread returns 2 and clears the changed
 * byte. On the application thread it runs the dialog with its caption converted, returns 1 for OK,
 * and leaves no top-level widget behind.
 */
#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <thread>

#include "dialog/adc_config_dialog.h"
#include "gui_test_support.h"
#include "vesk.h"

namespace {

using vesk::dialog::AdcConfigDialog;
using vesk::dialog::testing::onModal;

class ShowModalExport : public ::testing::Test {
protected:
    void SetUp() override { handle = VESK_ADCCfg_Create(); }
    void TearDown() override { VESK_ADCCfg_Free(&handle); }
    TADCCfgHandle handle = 0;
};

TEST_F(ShowModalExport, DeadHandleShowsNothingAndLeavesTheByte)
{
    TADCCfgHandle freed = VESK_ADCCfg_Create();
    // The id is copied before Free, which is given the variable's address; both 0 and this freed
    // id must be treated as dead.
    const TADCCfgHandle freedId = freed;
    VESK_ADCCfg_Free(&freed);
    for (TADCCfgHandle dead : {TADCCfgHandle{0}, freedId}) {
        uint8_t changed = 7;
        EXPECT_EQ(VESK_ADCCfg_ShowModal(dead, "x", 0, &changed), VESK_ERR_NIL_HANDLE);
        // The byte still at 7 shows the refusal comes before anything is written through the
        // pointer.
        EXPECT_EQ(changed, 7);
    }
    EXPECT_EQ(QApplication::topLevelWidgets().size(), 0);
}

TEST_F(ShowModalExport, NullChangedAddressIsRefused)
{
    // Here both the caption and the changed address are null; the result is the argument error,
    // not a dialog.
    EXPECT_EQ(VESK_ADCCfg_ShowModal(handle, nullptr, 0, nullptr), VESK_ERR_BAD_ARGUMENT);
}

TEST_F(ShowModalExport, OffTheApplicationThreadNothingIsShown)
{
    uint8_t changed = 7;
    int32_t result = 0;
    std::thread([&] { result = VESK_ADCCfg_ShowModal(handle, "x", 0, &changed); }).join();
    // 2 with changed cleared is the same answer the no-application test expects.
    EXPECT_EQ(result, 2);
    EXPECT_EQ(changed, 0);
}

// The caption arrives in Windows-1251 and the dialog is gone when the export returns.
TEST_F(ShowModalExport, RunsTheDialogWithItsCaption)
{
    QString title;
    onModal<AdcConfigDialog>([&](AdcConfigDialog& d) {
        title = d.windowTitle();
        d.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    uint8_t changed = 7;
    EXPECT_EQ(VESK_ADCCfg_ShowModal(handle, "\xCA\xE0\xEB\xE8\xE1\xF0\xEE\xE2\xEA\xE0", 0, &changed), 1);
    // Nothing was edited, so OK still reports no change.
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(title, "Калибровка");
    // Pending deferred deletions are processed first, so the check sees whether the dialog really
    // is destroyed.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

}  // namespace
