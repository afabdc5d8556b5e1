/*
 * Converts the library's delimited texts into the caller's PortixStringList. Separators are first
 * rewritten to CR with replaceAllSubstr, and setListText then splits the text at line breaks.
 * Device lists are also stripped of their outer parentheses, and each entry is split at its first
 * comma into parallel address and answer lists.
 */
#include "string_lists.h"

#include <string>

#include "portix.h"
#include "text_replace.h"

namespace portix {

void setListText(PortixStringList& list, std::string_view text)
{
    list.clear();
    while (!text.empty()) {
        size_t end = text.find_first_of("\r\n");
        list.add(std::string(text.substr(0, end)));
        if (end == std::string_view::npos) return;
        // A CR directly followed by LF counts as one break; a lone CR or lone LF also counts as
        // one. For "a\r\nb", end is 1, crlf is true and 3 characters are dropped, which leaves
        // "b".
        bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
}

int32_t extractSeparatedList(std::string_view text, PortixStringList* list)
{
    if (list == nullptr) return ecBadParams;
    setListText(*list, replaceAllSubstr(text, ";", "\r"));
    return ecOk;
}

int32_t extractAvailableDevices(std::string_view text, PortixStringList* addresses, PortixStringList* answers)
{
    if (addresses == nullptr || answers == nullptr) return ecBadParams;
    addresses->clear();
    answers->clear();
    // The first and last characters are dropped as the outer parentheses. A text shorter than 2
    // characters gives no devices, so both lists end up empty.
    std::string_view inner = text.size() < 2 ? std::string_view{} : text.substr(1, text.size() - 2);
    PortixStringList devices;
    setListText(devices, replaceAllSubstr(inner, ")(", "\r"));
    for (const std::string& line : devices.lines()) {
        size_t comma = line.find(',');
        // An entry without a comma gets an empty address and keeps the whole entry as its answer,
        // so both lists stay the same length.
        addresses->add(comma == std::string::npos ? std::string{} : line.substr(0, comma));
        answers->add(comma == std::string::npos ? line : line.substr(comma + 1));
    }
    return ecOk;
}

}  // namespace portix
