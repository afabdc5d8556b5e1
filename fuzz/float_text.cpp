// Number texts: the strict parser over any text, and the general and fixed formats over any
// long double. Whatever finite value is written must read back, the general form is stable and
// gives what rounding the value's exact digits gives.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "extended_value.h"
#include "fuzz_check.h"
#include "platform/text/float_format.h"
#include "reference_general_format.h"

using namespace platform::text;
using vesk::fuzz::extendedFrom;
using vesk::fuzz::require;

namespace {

void checkWritten(long double v, int significant, int precision, int digits)
{
    // For an infinity or NaN, only the requirement that its general text is refused is checked.
    if (!std::isfinite(v)) {
        require(!parseFloat(formatGeneral(v, significant)), "INF and NAN do not read back");
        return;
    }
    const std::string general = formatGeneral(v, significant);
    // The reference formatter gives the exact rounding, and the texts must match character for
    // character.
    require(general == reference::formatGeneral(v, significant), "the general text is the exact rounding");
    const auto back = parseFloat(general);
    require(back.has_value() && std::isfinite(*back), "a general text reads back");
    // The stability check is skipped below the smallest normal long double, so subnormal inputs
    // only need to read back.
    if (std::fabs(v) >= std::numeric_limits<long double>::min())
        require(formatGeneral(*back, significant) == general, "the general text of its reading is the same");
    // The fixed text only has to read back finite; its value is not compared with v.
    const auto fixed = parseFloat(formatFixed(v, precision, digits));
    require(fixed.has_value() && std::isfinite(*fixed), "a fixed text reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider input(bytes, size);
    // Significant digits and precision range from 1 to 18, and digits from 0 to 18.
    const int significant = input.ConsumeIntegralInRange(1, 18);
    const int precision = input.ConsumeIntegralInRange(1, 18);
    const int digits = input.ConsumeIntegralInRange(0, 18);
    // Half the inputs test formatting of any bit pattern; the rest feed text to the parser.
    if (input.ConsumeBool()) {
        const auto mantissa = input.ConsumeIntegral<uint64_t>();
        checkWritten(extendedFrom(mantissa, input.ConsumeIntegral<uint16_t>()), significant, precision, digits);
        return 0;
    }
    const std::string text = input.ConsumeRemainingBytesAsString();
    const auto value = parseFloat(text);
    if (!value) return 0;
    require(std::isfinite(*value), "an accepted text is finite");
    // No accepted text may contain a comma, an x, an n or an i, which excludes hexadecimal and the
    // names of non-finite values.
    require(text.find_first_of(",xXnNiI") == std::string::npos, "no comma, hexadecimal or names");
    checkWritten(*value, significant, precision, digits);
    return 0;
}
