#pragma once
#include <string>
#include <string_view>

namespace portix {

// Every occurrence of oldText in source replaced by newText. While replacing shortens the text it
// searches again from the start after each replacement; otherwise it makes one forward pass that
// resumes after each inserted text, so a new text that re-creates the old one cannot loop forever.
std::string replaceAllSubstr(std::string_view source, std::string_view oldText, std::string_view newText);

}  // namespace portix
