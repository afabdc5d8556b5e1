#pragma once
// Fills a caller's string list from the ";"-separated texts of the library.
#include <cstdint>
#include <string_view>

class PortixStringList;

namespace portix {

// Clears the list and adds the lines of text, split at CR, LF or CR LF; a final line break adds
// no empty line.
void setListText(PortixStringList& list, std::string_view text);

// One line per ";"-ended entry: port lists and names lists.
int32_t extractSeparatedList(std::string_view text, PortixStringList* list);

// A device list "(a,answer)(b,answer)" into addresses and answers, line i of both for device i.
int32_t extractAvailableDevices(std::string_view text, PortixStringList* addresses, PortixStringList* answers);

}  // namespace portix
