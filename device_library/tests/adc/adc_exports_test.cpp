/*
 * Tests the C export layer over ADC configurations: handle creation and freeing, one setter and
 * getter per field, and step-used flags. It also covers pack text exchange and the checks on
 * handles, item pointers and high indexes. Each fixture test creates a handle in SetUp and frees
 * it in TearDown, and findConfig reaches the object behind a handle so stored fields can be
 * checked directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "adc/adc_registry.h"
#include "vesk.h"

namespace {

using vesk::adc::StepField;
using Setter = int32_t (*)(TADCCfgHandle, const uint8_t*, int32_t);
using Getter = int32_t (*)(TADCCfgHandle, uint8_t*, int32_t);

// In field order: UnsetADC ... AmountAverage.
const Setter kSetters[] = {
    VESK_ADCCfg_SetUnsetADC,           VESK_ADCCfg_SetAutoCalibrationADC,
    VESK_ADCCfg_SetUnsetFilter,        VESK_ADCCfg_SetInputBuffer,
    VESK_ADCCfg_SetStateCurrent,       VESK_ADCCfg_SetGainFactor,
    VESK_ADCCfg_SetFilterFrequency,    VESK_ADCCfg_SetMeasureChannel,
    VESK_ADCCfg_SetSupportingResistor, VESK_ADCCfg_SetValuePolarityCurrent,
    VESK_ADCCfg_SetVoltageChannel,     VESK_ADCCfg_SetPauseBeforeMeasure,
    VESK_ADCCfg_SetAmountMeasurements, VESK_ADCCfg_SetAmountAverage,
};
// Must keep kSetters' order: both are indexed with the same field number.
const Getter kGetters[] = {
    VESK_ADCCfg_GetUnsetADC,           VESK_ADCCfg_GetAutoCalibrationADC,
    VESK_ADCCfg_GetUnsetFilter,        VESK_ADCCfg_GetInputBuffer,
    VESK_ADCCfg_GetStateCurrent,       VESK_ADCCfg_GetGainFactor,
    VESK_ADCCfg_GetFilterFrequency,    VESK_ADCCfg_GetMeasureChannel,
    VESK_ADCCfg_GetSupportingResistor, VESK_ADCCfg_GetValuePolarityCurrent,
    VESK_ADCCfg_GetVoltageChannel,     VESK_ADCCfg_GetPauseBeforeMeasure,
    VESK_ADCCfg_GetAmountMeasurements, VESK_ADCCfg_GetAmountAverage,
};

class AdcExports : public testing::Test {
protected:
    void SetUp() override
    {
        // 0 stands for no configuration, so creation must return a nonzero handle.
        handle_ = VESK_ADCCfg_Create();
        ASSERT_NE(handle_, 0u);
    }
    void TearDown() override { VESK_ADCCfg_Free(&handle_); }
    TADCCfgHandle handle_ = 0;
};

TEST_F(AdcExports, EachSetterAndGetterReachesItsOwnField)
{
    // f is cast to StepField, so the arrays' order must match the enum's.
    for (std::size_t f = 0; f < std::size(kSetters); ++f) {
        const uint8_t item = 2;
        // Setter high index 0 passes one item; getter high index 5 reads all six steps.
        ASSERT_EQ(kSetters[f](handle_, &item, 0), VESK_OK) << f;
        std::array<uint8_t, 6> out{};
        ASSERT_EQ(kGetters[f](handle_, out.data(), 5), VESK_OK) << f;
        EXPECT_EQ(out[0], 2) << f;
        EXPECT_EQ(vesk::adc::findConfig(handle_)->field(0, static_cast<StepField>(f)), 2) << f;
    }
    const uint8_t unused = 0;
    // Marking step 0 unused leaves the other five at their default, used.
    ASSERT_EQ(VESK_ADCCfg_SetUseMeasureStep(handle_, &unused, 0), VESK_OK);
    std::array<uint8_t, 6> used{};
    ASSERT_EQ(VESK_ADCCfg_GetUseMeasureStep(handle_, used.data(), 5), VESK_OK);
    EXPECT_EQ(used, (std::array<uint8_t, 6>{0, 1, 1, 1, 1, 1}));
}

// A handle that is not live is refused before the items are looked at, and nothing is written.
TEST_F(AdcExports, DeadHandlesGiveNilHandle)
{
    TADCCfgHandle freed = VESK_ADCCfg_Create();
    const TADCCfgHandle freedId = freed;
    ASSERT_EQ(VESK_ADCCfg_Free(&freed), VESK_OK);
    // 0, a freed id and an id never issued are all dead.
    for (TADCCfgHandle dead : {TADCCfgHandle{0}, freedId, TADCCfgHandle{0xFFFFFFF0u}}) {
        for (std::size_t f = 0; f < std::size(kSetters); ++f) {
            // On a live handle, a null item pointer with high index 5 would be a bad argument, so
            // NIL_HANDLE here shows the handle is checked first.
            EXPECT_EQ(kSetters[f](dead, nullptr, 5), VESK_ERR_NIL_HANDLE) << f;
            std::array<uint8_t, 6> out{};
            out.fill(77);
            EXPECT_EQ(kGetters[f](dead, out.data(), 5), VESK_ERR_NIL_HANDLE) << f;
            EXPECT_EQ(out[0], 77);
        }
        EXPECT_EQ(VESK_ADCCfg_SetUseMeasureStep(dead, nullptr, 5), VESK_ERR_NIL_HANDLE);
        EXPECT_EQ(VESK_ADCCfg_GetUseMeasureStep(dead, nullptr, 5), VESK_ERR_NIL_HANDLE);
        EXPECT_EQ(VESK_ADCCfg_SetPack(dead, "|1|"), VESK_ERR_NIL_HANDLE);
        char buffer[VESK_ADC_PACK_TEXT_SIZE] = "untouched";
        char* var = buffer;
        EXPECT_EQ(VESK_ADCCfg_GetPack(dead, &var), VESK_ERR_NIL_HANDLE);
        EXPECT_STREQ(buffer, "untouched");
    }
}

TEST_F(AdcExports, BadItemArraysAreRefused)
{
    // A null pointer is accepted only with high index -1, meaning no items, and -1 with items is
    // accepted too. 6 passes the last step index 5, and -2 lies below -1.
    const struct {
        bool withItems;
        int32_t highIndex;
        int32_t code;
    } cases[] = {
        {false, 0, VESK_ERR_BAD_ARGUMENT}, {false, -1, VESK_OK}, {true, -1, VESK_OK}, {true, 6, VESK_ERR_BAD_ARGUMENT},
        {true, -2, VESK_ERR_BAD_ARGUMENT},
    };
    std::array<uint8_t, 6> items{3, 3, 3, 3, 3, 3};
    for (const auto& c : cases) {
        uint8_t* p = c.withItems ? items.data() : nullptr;
        EXPECT_EQ(VESK_ADCCfg_SetGainFactor(handle_, p, c.highIndex), c.code) << c.highIndex;
        EXPECT_EQ(VESK_ADCCfg_GetGainFactor(handle_, p, c.highIndex), c.code) << c.highIndex;
    }
    // No call stored anything: step 0's gain is still the default 0.
    EXPECT_EQ(vesk::adc::findConfig(handle_)->field(0, StepField::GainFactor), 0);
}

TEST(AdcExportsFree, ClearsTheVariableOnlyForALiveHandle)
{
    // A null variable address is a bad argument; a variable holding 0 is a nil handle and stays 0.
    EXPECT_EQ(VESK_ADCCfg_Free(nullptr), VESK_ERR_BAD_ARGUMENT);
    TADCCfgHandle zero = 0;
    EXPECT_EQ(VESK_ADCCfg_Free(&zero), VESK_ERR_NIL_HANDLE);
    EXPECT_EQ(zero, 0u);

    TADCCfgHandle h = VESK_ADCCfg_Create();
    const TADCCfgHandle id = h;
    EXPECT_EQ(VESK_ADCCfg_Free(&h), VESK_OK);
    EXPECT_EQ(h, 0u);
    // A copy of the freed id no longer names a configuration, so a second free is refused.
    TADCCfgHandle again = id;
    EXPECT_EQ(VESK_ADCCfg_Free(&again), VESK_ERR_NIL_HANDLE);
    EXPECT_EQ(vesk::adc::findConfig(id), nullptr);
}

TEST_F(AdcExports, PackTextCrossesTheBoundary)
{
    const char* closing =
        "|1|0|0|0|0|0|1|6|8|24|0|0|0|5|1|1|1|0|0|0|0|0|0|1|1|1|0|0|0|0|0|0|1|1|1|0|0|0|0|0|0|1|"
        "1|1|0|0|0|0|0|0|1|1|1|0|0|0|0|0|0|1|1|1|61|0|";
    EXPECT_EQ(VESK_ADCCfg_SetPack(handle_, closing), VESK_OK);
    // The 'z' filling makes a missing terminator show in the STREQ comparison.
    char buffer[VESK_ADC_PACK_TEXT_SIZE + 8];
    std::memset(buffer, 'z', sizeof buffer);
    char* var = buffer;
    EXPECT_EQ(VESK_ADCCfg_GetPack(handle_, &var), VESK_OK);
    EXPECT_STREQ(buffer, closing);

    // A variable holding null is accepted; only a null variable address is refused.
    char* none = nullptr;
    EXPECT_EQ(VESK_ADCCfg_GetPack(handle_, &none), VESK_OK);
    EXPECT_EQ(VESK_ADCCfg_GetPack(handle_, nullptr), VESK_ERR_BAD_ARGUMENT);
    EXPECT_EQ(VESK_ADCCfg_SetPack(handle_, nullptr), VESK_ERR_BAD_ARGUMENT);
    // The refused SetPack(nullptr) left the earlier text in place.
    EXPECT_EQ(vesk::adc::findConfig(handle_)->packText(), closing);
}

}  // namespace
