// The four exported calculations as a caller outside the library sees them: Real10 arrays,
// Windows-1251 texts, the caller's buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "calc/real10.h"
#include "vesk.h"

namespace {

using vesk::calc::fromReal10;
using vesk::calc::toReal10;

std::vector<Real10> real10s(std::initializer_list<long double> values)
{
    std::vector<Real10> out;
    for (long double v : values)
        out.push_back(toReal10(v));
    return out;
}

// Compares bytes, so an array rewritten with different bits fails even where the values compare
// equal, e.g. -0 against 0.
bool sameBytes(const std::vector<Real10>& a, const std::vector<Real10>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Real10)) == 0;
}

// The exports take an array's highest index, so an empty vector gives -1.
int32_t highIndex(const std::vector<Real10>& v)
{
    return static_cast<int32_t>(v.size()) - 1;
}

TEST(CalcExports, Real10ArraysAreTenBytesApart)
{
    const auto values = real10s({1.5L, -2.25L});
    // The second element starts at byte 10, so the arrays have no padding between elements.
    const auto* bytes = reinterpret_cast<const uint8_t*>(values.data());
    Real10 second;
    std::memcpy(second.bytes, bytes + 10, 10);
    EXPECT_EQ(fromReal10(second), -2.25L);
}

TEST(CalcExports, DirectAndReverseOfPt100)
{
    // Code 15 with no coefficients (high index -1) turns 138.5 into about 100, and 100 back into
    // about 138.5055; the -1 start shows an unwritten output.
    Real10 t = toReal10(-1);
    ASSERT_EQ(VESK_DirectCalculation(15, 138.5L, 0, 1, nullptr, -1, &t), VESK_OK);
    EXPECT_NEAR(double(fromReal10(t)), 100.0, 0.02);
    Real10 r = toReal10(-1);
    ASSERT_EQ(VESK_ReverseCalculation(15, 100, 0, 1, nullptr, -1, &r), VESK_OK);
    EXPECT_NEAR(double(fromReal10(r)), 138.5055, 1e-4);
}

TEST(CalcExports, EmptyCoefficientsServeTableCodesOnly)
{
    // Codes 34-51 are refused without coefficients. Every other code turns 20 into a signal and
    // that signal back.
    for (int code = 1; code <= 52; ++code) {
        const int32_t expected = code >= 34 && code <= 51 ? VESK_ERR_CALC_REFUSED : VESK_OK;
        Real10 signal = toReal10(0);
        Real10 t = toReal10(0);
        EXPECT_EQ(VESK_ReverseCalculation(uint8_t(code), 20, 0, 100, nullptr, -1, &signal), expected) << code;
        EXPECT_EQ(VESK_DirectCalculation(uint8_t(code), fromReal10(signal), 0, 100, nullptr, -1, &t), expected) << code;
    }
}

TEST(CalcExports, TheCallersCoefficientsAreNeverWritten)
{
    // Every code from 0 to 53 is tried whatever its result, and the array must come back with the
    // same bytes.
    const auto original = real10s({100, 0.0039083L, -5.775e-7L, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (int code = 0; code <= 53; ++code) {
        auto coeffs = original;
        Real10 out;
        VESK_DirectCalculation(uint8_t(code), 120, 0, 1, coeffs.data(), highIndex(coeffs), &out);
        VESK_ReverseCalculation(uint8_t(code), 50, 0, 1, coeffs.data(), highIndex(coeffs), &out);
        EXPECT_TRUE(sameBytes(coeffs, original)) << code;
    }
}

TEST(CalcExports, OutputHoldsZeroOrTheComputedValueAfterARefusal)
{
    Real10 out = toReal10(-1);
    // Code 0 is refused and writes 0, while code 16 at 1000 is refused yet still writes a value
    // above 1500.
    EXPECT_EQ(VESK_DirectCalculation(0, 100, 0, 1, nullptr, -1, &out), VESK_ERR_CALC_REFUSED);
    EXPECT_EQ(fromReal10(out), 0.0L);
    EXPECT_EQ(VESK_ReverseCalculation(16, 1000, 0, 1, nullptr, -1, &out), VESK_ERR_CALC_REFUSED);
    EXPECT_GT(fromReal10(out), 1500.0L);
}

TEST(CalcExports, InvalidAddressesAreBadArguments)
{
    Real10 out;
    const auto coeffs = real10s({4, 20, 0, 100});
    // A null output is refused. A null coefficient array is refused unless the high index is -1,
    // and -2 is refused even with an array.
    EXPECT_EQ(VESK_DirectCalculation(15, 100, 0, 1, nullptr, -1, nullptr), VESK_ERR_BAD_ARGUMENT);
    EXPECT_EQ(VESK_ReverseCalculation(15, 100, 0, 1, nullptr, -1, nullptr), VESK_ERR_BAD_ARGUMENT);
    EXPECT_EQ(VESK_DirectCalculation(51, 12, 0, 1, nullptr, 3, &out), VESK_ERR_BAD_ARGUMENT);
    EXPECT_EQ(VESK_DirectCalculation(51, 12, 0, 1, coeffs.data(), -2, &out), VESK_ERR_BAD_ARGUMENT);
    EXPECT_EQ(VESK_DirectCalculation(51, 12, 0, 1, coeffs.data(), 3, &out), VESK_OK);
}

// "удовлетворяет заданному классу допуска/удовлетворяет классу A" in Windows-1251.
const std::string kClassACp1251 =
    "\xF3\xE4\xEE\xE2\xEB\xE5\xF2\xE2\xEE\xF0\xFF\xE5\xF2 \xE7\xE0\xE4\xE0\xED\xED\xEE\xEC\xF3 "
    "\xEA\xEB\xE0\xF1\xF1\xF3 \xE4\xEE\xEF\xF3\xF1\xEA\xE0/\xF3\xE4\xEE\xE2\xEB\xE5\xF2\xE2\xEE\xF0\xFF\xE5\xF2 "
    "\xEA\xEB\xE0\xF1\xF1\xF3 A";

TEST(CalcExports, ProtocolByPointsWritesResultsAndTheWindows1251Verdict)
{
    // Four points with high index 3. Results has seven slots, and the last must keep its -1, so
    // only indexes 0-5 are written.
    const auto points = real10s({100, 0, 138.5L, 100});
    auto results = real10s({-1, -1, -1, -1, -1, -1, -1});
    // The call is given only the buffer's address, not its size, so the buffer must hold the whole
    // text.
    std::vector<char> buffer(1793, 'x');
    char* text = buffer.data();
    ASSERT_EQ(VESK_ProtocolByPoints(2, 15, 0, 0, 0, points.data(), highIndex(points), results.data(),
                                    highIndex(results), &text),
              VESK_OK);
    EXPECT_EQ(std::string(buffer.data()), kClassACp1251);
    EXPECT_NEAR(double(fromReal10(results[0])), 100.0, 1e-4);
    EXPECT_EQ(fromReal10(results[6]), -1.0L);

    // A variable holding null and a null variable address are both accepted here.
    char* nil = nullptr;
    EXPECT_EQ(VESK_ProtocolByPoints(2, 15, 0, 0, 0, points.data(), 3, results.data(), 6, &nil), VESK_OK);
    EXPECT_EQ(VESK_ProtocolByPoints(2, 15, 0, 0, 0, points.data(), 3, results.data(), 6, nullptr), VESK_OK);
}

TEST(CalcExports, ProtocolByPointsRefusalEmptiesTheTextAndAWrongCodeTouchesNothing)
{
    const auto points = real10s({100, 0, 138.5L, 100});
    auto results = real10s({-1, -1, -1, -1, -1, -1});
    const auto before = results;
    std::vector<char> buffer(16, 'x');
    char* text = buffer.data();
    // With code 33 the call refuses as a bad argument and writes neither the text nor the results.
    // A first argument of 3 with code 15 is a refusal that writes an empty text.
    EXPECT_EQ(VESK_ProtocolByPoints(2, 33, 0, 0, 0, points.data(), 3, results.data(), 5, &text), VESK_ERR_BAD_ARGUMENT);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_TRUE(sameBytes(results, before));
    EXPECT_EQ(VESK_ProtocolByPoints(3, 15, 0, 0, 0, points.data(), 3, results.data(), 5, &text), VESK_ERR_CALC_REFUSED);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(VESK_ProtocolByPoints(2, 15, 0, 0, 0, nullptr, 3, results.data(), 5, &text), VESK_ERR_BAD_ARGUMENT);
}

TEST(CalcExports, KtprWritesPointsResultsErrorsAndTheJoinedVerdict)
{
    // Two values each for tx, dT and the permitted errors, six points, twelve result slots and two
    // error slots. The verdict joins two per-point texts and a final one with '|'.
    const auto tx = real10s({50, 100});
    const auto dT = real10s({2, 2});
    const auto permitted = real10s({0.05L, 0.05L});
    auto points = real10s({100.1L, 100.1L, 0, 138.6055L, 138.6055L, 100});
    auto results = real10s({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
    auto errors = real10s({-1, -1});
    std::vector<char> buffer(1793, 'x');
    char* text = buffer.data();
    ASSERT_EQ(VESK_ProtocolByPointsKTPR(2, 15, 0, 0, 0, 0.1L, tx.data(), 1, dT.data(), 1, permitted.data(), 1,
                                        points.data(), 5, results.data(), 11, errors.data(), 1, &text),
              VESK_OK);
    EXPECT_EQ(std::string(buffer.data()),
              kClassACp1251 + "|" + kClassACp1251 +
                  "|"
                  "\xEE\xF1\xED\xEE\xE2\xED\xE0\xFF \xEF\xEE\xE3\xF0\xE5\xF8\xED\xEE\xF1\xF2\xFC \xCA\xD2\xCF\xD0 "
                  "\xF3\xE4\xEE\xE2\xEB\xE5\xF2\xE2\xEE\xF0\xFF\xE5\xF2 \xE7\xE0\xE4\xE0\xED\xED\xFB\xEC "
                  "\xEF\xEE\xE3\xF0\xE5\xF8\xED\xEE\xF1\xF2\xFF\xEC");
    // The points array is written too: its first entry, 100.1 on input, reads 100 afterwards.
    EXPECT_NEAR(double(fromReal10(points[0])), 100.0, 1e-12);
    EXPECT_NEAR(double(fromReal10(results[6])), 100.0, 1e-6);
    EXPECT_NEAR(double(fromReal10(errors[1])), 0.0, 1e-3);

    // A sixth argument of 0 together with errors high index 0 is a refusal; code 18 is a bad
    // argument.
    EXPECT_EQ(VESK_ProtocolByPointsKTPR(2, 15, 0, 0, 0, 0, tx.data(), 1, dT.data(), 1, permitted.data(), 1,
                                        points.data(), 5, results.data(), 11, errors.data(), 0, &text),
              VESK_ERR_CALC_REFUSED);
    EXPECT_EQ(VESK_ProtocolByPointsKTPR(2, 18, 0, 0, 0, 0, tx.data(), 1, dT.data(), 1, permitted.data(), 1,
                                        points.data(), 5, results.data(), 11, errors.data(), 1, &text),
              VESK_ERR_BAD_ARGUMENT);
}

// A protocol on one thread while another converts measured values.
TEST(CalcExports, ProtocolAndConversionOnTwoThreadsAtOnce)
{
    auto convertAll = [] {
        std::vector<long double> out;
        const auto coeffs = real10s({100, 0.0039083L, -5.775e-7L, -4.183e-12L, 0, 0, 0, 0, 0, 0, 0, 0});
        for (int i = 0; i < 3000; ++i) {
            Real10 t;
            // Code 34 with four nonzero coefficients, converting 3000 signals from 80 upward in
            // steps of 0.05.
            VESK_DirectCalculation(34, 80 + i * 0.05L, 0, 1, coeffs.data(), highIndex(coeffs), &t);
            out.push_back(fromReal10(t));
        }
        return out;
    };
    auto judgeAll = [] {
        std::vector<std::string> out;
        for (int i = 0; i < 300; ++i) {
            const auto points = real10s({100 + i * 0.001L, 0, 138.5L, 100});
            auto results = real10s({0, 0, 0, 0, 0, 0});
            std::vector<char> buffer(1793);
            char* text = buffer.data();
            VESK_ProtocolByPoints(2, 15, 0, 0, 0, points.data(), 3, results.data(), 5, &text);
            out.emplace_back(buffer.data());
        }
        return out;
    };
    // Single-threaded runs give the expected results, and the concurrent runs must reproduce them
    // exactly.
    const auto expectedConversions = convertAll();
    const auto expectedVerdicts = judgeAll();
    std::vector<long double> conversions;
    std::vector<std::string> verdicts;
    std::thread a([&] { conversions = convertAll(); });
    std::thread b([&] { verdicts = judgeAll(); });
    a.join();
    b.join();
    EXPECT_EQ(conversions, expectedConversions);
    EXPECT_EQ(verdicts, expectedVerdicts);
}

}  // namespace
