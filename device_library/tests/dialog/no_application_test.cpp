// A process without a widget application: the dialog export must not try to show anything.
#include <gtest/gtest.h>

#include "vesk.h"

TEST(ShowModalWithoutApplication, ReturnsCancelAndNoChange)
{
    TADCCfgHandle handle = VESK_ADCCfg_Create();
    uint8_t changed = 7;
    EXPECT_EQ(VESK_ADCCfg_ShowModal(handle, "x", 0, &changed), 2);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(VESK_ADCCfg_Free(&handle), VESK_OK);
}
