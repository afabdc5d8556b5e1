#pragma once
// The mark of a value that does not exist (a refused conversion, no reference, no drift yet).

namespace workstation {

inline constexpr long double kNoValue = 9999.0L;

inline bool isNoValue(long double value)
{
    return value == kNoValue;
}

}  // namespace workstation
