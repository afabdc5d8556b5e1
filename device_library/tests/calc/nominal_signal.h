#pragma once
// Test points on the nominal characteristic.
#include <gtest/gtest.h>

#include <cstdint>

#include "calc/reverse_calc.h"
#include "vesk.h"

// The nominal signal of a table characteristic at t degrees Celsius.
inline long double nominalSignal(uint8_t code, long double t)
{
    long double signal = 0.0L;
    EXPECT_EQ(vesk::calc::reverseCalc(code, t, 0, 1, {}, signal), VESK_OK) << int(code) << " at " << double(t);
    return signal;
}
