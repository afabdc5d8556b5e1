#include "core/channels/range_limit.h"

#include "core/text/text_helpers.h"
#include "protocol/real6.h"

namespace workstation::range_limit {

bool isEmpty(const QString& text)
{
    return text.trimmed().isEmpty();
}

namespace {

// A run hands the range to the device as a Real6.
bool deviceCarries(double value)
{
    return vesk::device::encodeReal6(value).has_value();
}

}  // namespace

std::optional<double> valueOf(const QString& text)
{
    const std::optional<double> value = parseOperatorNumber(text);
    if (!value || !deviceCarries(*value)) return std::nullopt;
    return value;
}

bool isBeyondDevice(const QString& text)
{
    const std::optional<double> value = parseOperatorNumber(text);
    return value && !deviceCarries(*value);
}

}  // namespace workstation::range_limit
