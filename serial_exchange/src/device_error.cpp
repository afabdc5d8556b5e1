#include "device_error.h"

#include <limits>
#include <optional>

#include "platform/text/integer_rule.h"
#include "portix.h"

namespace portix {

int32_t convertDeviceError(std::string_view data)
{
    size_t dollar = data.find('$');
    if (dollar == std::string_view::npos) return ecBadData;
    std::optional<int32_t> number = platform::text::parseInteger(data.substr(dollar + 1));
    if (!number) return ecBadData;
    // Only the device error range may come out: a negative number would land on one of the
    // library's own codes ("$-81" on the bad checksum) and name a fault the device never had.
    int64_t code = int64_t{ecDeviceErrorBase} - *number;
    if (code > ecDeviceErrorBase || code < std::numeric_limits<int32_t>::min()) return ecBadData;
    return static_cast<int32_t>(code);
}

}  // namespace portix
