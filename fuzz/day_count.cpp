// Day counts of any double, and date texts of any pattern: the parts lie in years 1 to 9999 and
// name a real date, and a count inside that range comes back within half a millisecond.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "platform/text/day_count.h"

using namespace platform::text;
using vesk::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider input(bytes, size);
    double count = input.ConsumeFloatingPointInRange(-700'000.0, 3'000'000.0);
    if (input.ConsumeBool()) {
        // Any eight bytes: NaN, infinities and every magnitude.
        const auto raw = input.ConsumeBytes<uint8_t>(sizeof count);
        if (!raw.empty()) std::memcpy(&count, raw.data(), raw.size());
    }
    const DateTimeParts parts = fromDayCount(count);
    const auto back = toDayCount(parts);
    require(back.has_value(), "the parts name a date and time of years 1 to 9999");
    // Inside the range only the rounding to the millisecond may move the instant.
    const double days = std::trunc(count);
    const double lastInstant = 2'958'465.0 + 86'399'999.0 / 86'400'000.0;
    if (days >= -693'593.0 && count <= lastInstant) {
        const double timeOf = std::fabs(count - days);
        const double timeBack = std::fabs(*back - std::trunc(*back));
        const double dayShift = std::trunc(*back) - days;
        const double moved = std::fabs(dayShift + timeBack - timeOf);
        require(moved <= 0.5 / 86'400'000.0 + 1e-9, "a count keeps its day and time of day");
    }
    formatDayCount(count, input.ConsumeRemainingBytesAsString());
    return 0;
}
