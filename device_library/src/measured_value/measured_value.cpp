/*
 * Computes Raw and Value of one measurement from its six step results. Converter::run picks a
 * signal formula by the measure mode; a formula gives no signal on a zero divisor or a missing
 * reference resistor. finish encodes the signal as a Real6 and passes the decoded value to
 * directCalc with a characteristic code, coefficients and range. A signal that cannot be encoded
 * gives NoValue in both outputs; a refused temperature gives NoValue only in Value.
 */
#include "measured_value/measured_value.h"

#include <initializer_list>

#include "calc/direct_calc.h"
#include "calc/reverse_calc.h"
#include "protocol/real6.h"

namespace vesk::device {

namespace {

namespace mode {
constexpr uint8_t kThreeWire = 1;
constexpr uint8_t kFourWire = 2;
constexpr uint8_t kThermocoupleWithJunction = 3;
constexpr uint8_t kThermocouple = 4;
constexpr uint8_t kCurrent = 5;
constexpr uint8_t kVoltage = 6;
constexpr uint8_t kReferenceResistance = 7;
constexpr uint8_t kFourWireWithCoefficients = 8;
constexpr uint8_t kReferenceThermocouple = 9;
constexpr uint8_t kReferenceCurrent = 10;
}  // namespace mode

namespace code {
constexpr uint8_t kPt100 = 15;
constexpr uint8_t kFirstThermocouple = 18;
constexpr uint8_t kLastThermocouple = 29;
constexpr uint8_t kTypeS = 24;
constexpr uint8_t kPolynomialResistance = 34;
constexpr uint8_t kIts90 = 35;
constexpr uint8_t kThermocoupleWithoutJunction = 36;
constexpr uint8_t kFirstCompensatedThermocouple = 37;
constexpr uint8_t kLastCompensatedThermocouple = 48;
constexpr uint8_t kThreePointThermocouple = 49;
constexpr uint8_t kThreePointWithJunction = 50;
constexpr uint8_t kReferenceCurrentOutput = 51;
// Codes 37..48 compensate with thermocouple characteristic code - 19 (18..29).
constexpr uint8_t kCompensationOffset = 19;
}  // namespace code

// The range handed to the calculations when a mode supplies none of its own.
constexpr long double kNoRangeLo = 0.0L;
constexpr long double kNoRangeHi = 1.0L;
// A single zero coefficient, passed by the two plain thermocouple modes.
const std::array<long double, 1> kOneZeroCoefficient{0.0L};

// A signal; none when a divisor is zero, the reference resistor is missing or the cold junction
// cannot be had: both outputs are then NoValue.
using Signal = std::optional<long double>;

// Holds references to the inputs and the request, not copies, so it must not outlive them;
// convertMeasured uses it only as a temporary.
class Converter {
public:
    Converter(const MeasuredInputs& in, const ConversionRequest& r) : in_(in), r_(r) {}

    std::optional<MeasuredValue> run() const;

private:
    long double u(int i) const { return in_.u[static_cast<std::size_t>(i)]; }
    bool anyZero(std::initializer_list<long double> divisors) const;

    Signal resistanceThreeWire() const;
    Signal resistanceFourWire() const;
    Signal thermoEmf() const;
    Signal thermoEmfWithJunction(uint8_t thermocouple) const;
    Signal current() const;
    Signal voltage() const;
    Signal referenceThermocouple() const;

    // Stores the signal, then the temperature computed from the stored signal.
    std::optional<MeasuredValue> finish(Signal signal, uint8_t code, std::span<const long double> coeffs,
                                        long double lo = kNoRangeLo, long double hi = kNoRangeHi) const;
    std::optional<MeasuredValue> finishWithoutTemperature(Signal signal) const;

    const MeasuredInputs& in_;
    const ConversionRequest& r_;
};

MeasuredValue noValue()
{
    const Real6 none = *encodeReal6(kNoValue);
    return {none, none};
}

bool Converter::anyZero(std::initializer_list<long double> divisors) const
{
    for (long double d : divisors)
        if (d == 0.0L) return true;
    return false;
}

Signal Converter::resistanceThreeWire() const
{
    // The lead drop u(1)-u(4) is subtracted twice from the sensor drop u(0)-u(3), then scaled by
    // the reference drop u(2)-u(5). Example: reference 100 and u = {2.1, 0.05, 1, 0.1, 0, 0} give
    // 100 * (2.0 - 0.1) / 1 = 190.
    if (!in_.reference || anyZero({u(2) - u(5)})) return std::nullopt;
    return *in_.reference * ((u(0) - u(3)) - 2 * (u(1) - u(4))) / (u(2) - u(5));
}

Signal Converter::resistanceFourWire() const
{
    if (!in_.reference || anyZero({u(1) - u(3)})) return std::nullopt;
    // The sensor drop u(0)-u(2) over the reference drop u(1)-u(3), times the reference resistor.
    return *in_.reference * (u(0) - u(2)) / (u(1) - u(3));
}

Signal Converter::thermoEmf() const
{
    if (anyZero({u(4) - u(5)})) return std::nullopt;
    // u(3)-u(5) measured against the 0-300 mV reference reading u(4)-u(5). Example: scale 300,
    // u(3) = 0.1, u(4) = 1 and u(5) = 0 give 30.
    return in_.voltageScale * (u(3) - u(5)) / (u(4) - u(5));
}

// The thermo-emf plus that of the same thermocouple at the device's cold junction, whose
// temperature its own Pt100 gives.
Signal Converter::thermoEmfWithJunction(uint8_t thermocouple) const
{
    if (!in_.reference || anyZero({u(1) - u(2), u(4) - u(5)})) return std::nullopt;
    // The cold-junction Pt100 resistance, from the ratio of u(0)-u(2) to u(1)-u(2). The two calls
    // after this turn it into a temperature, then turn that temperature into the thermocouple's
    // emf.
    const long double rcj = *in_.reference * (u(0) - u(2)) / (u(1) - u(2));
    long double tcj = 0, ecj = 0;
    if (calc::directCalc(code::kPt100, rcj, kNoRangeLo, kNoRangeHi, {}, tcj) != VESK_OK) return std::nullopt;
    if (calc::reverseCalc(thermocouple, tcj, kNoRangeLo, kNoRangeHi, {}, ecj) != VESK_OK) return std::nullopt;
    // thermoEmf cannot be empty here, since u(4)-u(5) was already checked to be nonzero.
    return *thermoEmf() + ecj;
}

Signal Converter::current() const
{
    // A zero shunt also counts as a zero divisor, so it gives no signal.
    if (anyZero({u(1) - u(2), r_.shunt})) return std::nullopt;
    return in_.voltageScale * (u(0) - u(2)) / (u(1) - u(2)) / r_.shunt;
}

Signal Converter::voltage() const
{
    if (anyZero({u(1) - u(2)})) return std::nullopt;
    return in_.voltageScale * (u(0) - u(2)) / (u(1) - u(2));
}

Signal Converter::referenceThermocouple() const
{
    const uint8_t c = r_.code;
    if (c == code::kThermocoupleWithoutJunction || c == code::kThreePointThermocouple) return thermoEmf();
    // The compensated codes map back onto plain characteristics; for example, code 40 uses
    // characteristic 21 at the cold junction.
    if (c >= code::kFirstCompensatedThermocouple && c <= code::kLastCompensatedThermocouple)
        return thermoEmfWithJunction(static_cast<uint8_t>(c - code::kCompensationOffset));
    if (c == code::kThreePointWithJunction) return thermoEmfWithJunction(code::kTypeS);
    // Any other code gives no signal, so both outputs become NoValue.
    return std::nullopt;
}

std::optional<MeasuredValue> Converter::finish(Signal signal, uint8_t c, std::span<const long double> coeffs,
                                               long double lo, long double hi) const
{
    // encodeReal6 gives nullopt for a signal outside the Real6 range, which also yields NoValue in
    // both outputs.
    const std::optional<Real6> raw = signal ? encodeReal6(*signal) : std::nullopt;
    if (!raw) return noValue();
    long double t = 0;
    const bool refused = calc::directCalc(c, decodeReal6(*raw), lo, hi, coeffs, t) != VESK_OK;
    const std::optional<Real6> value = refused ? std::nullopt : encodeReal6(t);
    // A refused temperature keeps the signal in Raw and puts NoValue only in Value.
    return MeasuredValue{*raw, value.value_or(noValue().value)};
}

std::optional<MeasuredValue> Converter::finishWithoutTemperature(Signal signal) const
{
    const std::optional<Real6> raw = signal ? encodeReal6(*signal) : std::nullopt;
    if (!raw) return noValue();
    return MeasuredValue{*raw, noValue().value};
}

bool isThermocouple(uint8_t c)
{
    return c >= code::kFirstThermocouple && c <= code::kLastThermocouple;
}

std::optional<MeasuredValue> Converter::run() const
{
    switch (r_.mode) {
    case mode::kThreeWire: return finish(resistanceThreeWire(), r_.code, {});
    case mode::kFourWire: return finish(resistanceFourWire(), r_.code, {});
    case mode::kThermocoupleWithJunction:
        // Only plain thermocouple codes 18..29 are allowed, because the same code is used for the
        // cold-junction emf. Any other code gives NoValue.
        if (!isThermocouple(r_.code)) return noValue();
        return finish(thermoEmfWithJunction(r_.code), r_.code, kOneZeroCoefficient);
    case mode::kThermocouple: return finish(thermoEmf(), r_.code, kOneZeroCoefficient);
    // Only the current modes pass the request's own lo and hi as the range.
    case mode::kCurrent: return finish(current(), r_.code, {}, r_.lo, r_.hi);
    case mode::kVoltage: {
        // Voltage mode computes no temperature; the encoded voltage is reported as both Raw and
        // Value.
        const std::optional<Real6> v = voltage() ? encodeReal6(*voltage()) : std::nullopt;
        if (!v) return noValue();
        return MeasuredValue{*v, *v};
    }
    case mode::kReferenceResistance:
        // Only codes 34 and 35 turn a reference resistance into a temperature. Every other code
        // reports the resistance alone.
        if (r_.code == code::kPolynomialResistance || r_.code == code::kIts90)
            return finish(resistanceFourWire(), r_.code, r_.coeffs);
        return finishWithoutTemperature(resistanceFourWire());
    // Always uses the polynomial code with the caller's coefficients, whatever r_.code holds.
    case mode::kFourWireWithCoefficients: return finish(resistanceFourWire(), code::kPolynomialResistance, r_.coeffs);
    case mode::kReferenceThermocouple: return finish(referenceThermocouple(), r_.code, r_.coeffs);
    case mode::kReferenceCurrent: return finish(current(), code::kReferenceCurrentOutput, r_.coeffs, r_.lo, r_.hi);
    // An unknown mode gives nullopt, so the caller leaves its outputs unchanged.
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<MeasuredValue> convertMeasured(const MeasuredInputs& in, const ConversionRequest& request)
{
    return Converter(in, request).run();
}

}  // namespace vesk::device
