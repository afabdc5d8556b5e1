#include "core/channels/range_limit.h"

#include "core/text/text_helpers.h"
#include "protocol/real6.h"

namespace workstation::range_limit {

bool isEmpty(const QString& text)
{
    return text.trimmed().isEmpty();
}

std::optional<double> valueOf(const QString& text)
{
    const std::optional<double> value = parseOperatorNumber(text);
    // A run hands the range to the device as a Real6.
    if (!value || !vesk::device::encodeReal6(*value)) return std::nullopt;
    return value;
}

}  // namespace workstation::range_limit
