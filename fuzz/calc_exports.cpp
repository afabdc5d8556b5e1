// The calculation exports over any arguments: codes, classes and counts of any value, and
// values that are NaN, infinite, huge, subnormal or any x87 bit pattern the caller may hand in.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <limits>
#include <vector>

#include "fuzz_check.h"
#include "vesk.h"

using vesk::fuzz::require;

namespace {

using Limits = std::numeric_limits<long double>;

long double anyValue(FuzzedDataProvider& input)
{
    // Cases 6 and 7 both fall to the default, a moderate value in -2000 to 3000.
    switch (input.ConsumeIntegralInRange(0, 7)) {
    case 0: return Limits::quiet_NaN();
    case 1: return Limits::infinity();
    case 2: return -Limits::max();
    case 3: return Limits::denorm_min();
    case 4: {
        // Ten bytes as they come, also patterns that are no valid x87 number.
        const auto raw = input.ConsumeBytes<uint8_t>(10);
        long double v = 0;
        // With fewer than ten bytes, the rest of v stays zero.
        if (!raw.empty()) std::memcpy(&v, raw.data(), raw.size());
        return v;
    }
    case 5: return input.ConsumeFloatingPoint<double>();
    default: return input.ConsumeFloatingPointInRange(-2000.0, 3000.0);
    }
}

std::vector<Real10> anyArray(FuzzedDataProvider& input)
{
    // Arrays get between 0 and 12 entries, so empty arrays are passed too.
    std::vector<Real10> values(input.ConsumeIntegralInRange(0, 12));
    for (Real10& v : values) {
        const long double x = anyValue(input);
        // Copies only sizeof v.bytes bytes of x into each Real10.
        std::memcpy(v.bytes, &x, sizeof v.bytes);
    }
    return values;
}

int32_t highIndex(const std::vector<Real10>& values)
{
    // Arrays are handed over with their last index, so an empty array gives -1.
    return static_cast<int32_t>(values.size()) - 1;
}

// The verdict goes into a buffer of the longest documented text and a guard behind it.
class VerdictBuffer {
public:
    // The buffer is longest + 64 bytes, all 0xAA. pointer_ is declared after bytes_, so it is
    // initialized once bytes_ holds its storage.
    explicit VerdictBuffer(std::size_t longest) : longest_(longest), bytes_(longest + 64, '\xAA') {}
    char** out() { return &pointer_; }
    void check() const
    {
        // Passes when a zero byte lies within the first longest + 1 bytes, or when the first byte
        // still holds the fill.
        require(std::memchr(bytes_.data(), 0, longest_ + 1) != nullptr || bytes_[0] == '\xAA',
                "the verdict fits its documented length");
    }

private:
    std::size_t longest_;
    std::vector<char> bytes_;
    char* pointer_ = bytes_.data();
};

void conversion(FuzzedDataProvider& input, bool direct)
{
    const auto code = input.ConsumeIntegral<uint8_t>();
    const long double in = anyValue(input), lo = anyValue(input), hi = anyValue(input);
    const std::vector<Real10> coeffs = anyArray(input);
    Real10 out{};
    // Both exports share one signature, so one pointer selects either.
    const auto call = direct ? VESK_DirectCalculation : VESK_ReverseCalculation;
    // Only the call itself is exercised: neither its result nor out is checked.
    call(code, in, lo, hi, coeffs.data(), highIndex(coeffs), &out);
}

void byPoints(FuzzedDataProvider& input)
{
    const auto count = input.ConsumeIntegral<uint8_t>();
    const auto code = input.ConsumeIntegral<uint8_t>();
    const auto toleranceClass = input.ConsumeIntegral<uint8_t>();
    const long double lo = anyValue(input), hi = anyValue(input);
    const std::vector<Real10> points = anyArray(input);
    std::vector<Real10> results = anyArray(input);
    // 84 and 232 are taken as the longest documented verdicts of the two exports.
    VerdictBuffer verdict(84);
    // count, code and the classes are free bytes and need not agree with the array lengths.
    VESK_ProtocolByPoints(count, code, toleranceClass, lo, hi, points.data(), highIndex(points), results.data(),
                          highIndex(results), verdict.out());
    verdict.check();
}

void byPointsKtpr(FuzzedDataProvider& input)
{
    const auto count = input.ConsumeIntegral<uint8_t>();
    const auto code = input.ConsumeIntegral<uint8_t>();
    const auto class1 = input.ConsumeIntegral<uint8_t>();
    const auto class2 = input.ConsumeIntegral<uint8_t>();
    const auto percent = input.ConsumeIntegral<uint8_t>();
    const long double cableR = anyValue(input);
    const std::vector<Real10> tx = anyArray(input), dT = anyArray(input), permitted = anyArray(input);
    std::vector<Real10> points = anyArray(input), results = anyArray(input), errors = anyArray(input);
    VerdictBuffer verdict(232);
    VESK_ProtocolByPointsKTPR(count, code, class1, class2, percent, cableR, tx.data(), highIndex(tx), dT.data(),
                              highIndex(dT), permitted.data(), highIndex(permitted), points.data(), highIndex(points),
                              results.data(), highIndex(results), errors.data(), highIndex(errors), verdict.out());
    verdict.check();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider input(bytes, size);
    // The first consumed integer picks one of four export paths, and 3 leads to the KTPR protocol.
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0: conversion(input, true); break;
    case 1: conversion(input, false); break;
    case 2: byPoints(input); break;
    default: byPointsKtpr(input); break;
    }
    return 0;
}
