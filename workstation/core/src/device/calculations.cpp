/*
 * Bridges long double values to the device library's calculation and protocol functions, which
 * take 10-byte reals. Input arrays are packed into Real10Array before each call. Output arrays are
 * unpacked back into the caller's vectors afterwards. The verdict text travels in a fixed
 * Windows-1251 buffer.
 */
#include "core/device/calculations.h"

#include <cstring>

#include "calc/real10.h"
#include "core/device/real10_array.h"
#include "platform/text/cp1251.h"

namespace workstation {

DeviceResult<long double> directTemperature(const VeskFunctions& vesk, uint8_t code, long double signal, long double lo,
                                            long double hi, const std::vector<long double>& coefficients)
{
    Real10Array packed(coefficients);
    Real10 temperature{};
    const int32_t result =
        vesk.VESK_DirectCalculation(code, signal, lo, hi, packed.data(), packed.highIndex(), &temperature);
    // The library's result code comes back with the temperature, which is converted whatever the
    // code says.
    return {result, vesk::calc::fromReal10(temperature)};
}

QString VerdictBuffer::text() const
{
    return QString::fromStdString(platform::text::cp1251ToUtf8(bytes_.data()));
}

void VerdictBuffer::setText(const QString& text)
{
    // The text is cut to kSize - 1 bytes so the terminating zero always fits.
    std::string bytes = platform::text::utf8ToCp1251(text.toStdString()).substr(0, kSize - 1);
    // The copy includes the terminating zero.
    std::memcpy(bytes_.data(), bytes.c_str(), bytes.size() + 1);
}

DeviceStatus judgeByPoints(const VeskFunctions& vesk, PointsVerdict& call, VerdictBuffer& verdict)
{
    Real10Array points(call.points);
    Real10Array results(call.results);
    const int32_t result = vesk.VESK_ProtocolByPoints(call.count, call.code, call.toleranceClass, call.rangeLo,
                                                      call.rangeHi, points.data(), points.highIndex(), results.data(),
                                                      results.highIndex(), verdict.address());
    // Only the results are written back; the points are input only.
    results.unpackInto(call.results);
    return {result};
}

DeviceStatus judgePair(const VeskFunctions& vesk, PairVerdict& call, VerdictBuffer& verdict)
{
    Real10Array tx(call.tx);
    Real10Array dT(call.dT);
    Real10Array permitted(call.permitted);
    Real10Array points(call.points);
    Real10Array results(call.results);
    Real10Array errors(call.errors);
    const int32_t result = vesk.VESK_ProtocolByPointsKTPR(
        call.count, call.code, call.class1, call.class2, call.percent ? 1 : 0, call.cableR, tx.data(), tx.highIndex(),
        dT.data(), dT.highIndex(), permitted.data(), permitted.highIndex(), points.data(), points.highIndex(),
        results.data(), results.highIndex(), errors.data(), errors.highIndex(), verdict.address());
    // Points, results and errors are written back, while tx, dT and permitted stay inputs.
    points.unpackInto(call.points);
    results.unpackInto(call.results);
    errors.unpackInto(call.errors);
    return {result};
}

}  // namespace workstation
