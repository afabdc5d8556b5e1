// Windows-1251 and UTF-8: every byte string survives the way to UTF-8 and back, upper case keeps
// the length, and a text equals its upper case ignoring case.
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/text/cp1251.h"

using namespace platform::text;
using vesk::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    require(utf8ToCp1251(cp1251ToUtf8(text)) == text, "bytes survive UTF-8 and back");
    const std::string upper = upperCp1251(text);
    require(upper.size() == text.size(), "upper case keeps the length");
    require(upperCp1251(upper) == upper, "upper case is stable");
    require(equalsNoCaseCp1251(text, upper), "a text equals its upper case ignoring case");
    // Any bytes as UTF-8: invalid sequences become '?', never more bytes than came in.
    require(utf8ToCp1251(text).size() <= text.size(), "UTF-8 never grows into more bytes");
    return 0;
}
