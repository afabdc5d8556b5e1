#pragma once
// The cell formats and fonts of a workbook, as far as bold text needs them.
#include <map>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace platform::sheet {

class Styles {
public:
    // Empty on success; a workbook without a styles part gets an empty one that bold refuses.
    std::string load(std::string_view xml);
    bool present() const { return bool(document_.child("styleSheet")); }
    bool modified() const { return !boldOf_.empty(); }
    std::string save() const;

    int formatCount() const;
    bool isBold(int format) const;
    // The index of a format equal to `format` but with a bold font; -1 without a styles part.
    int boldFormat(int format);

private:
    pugi::xml_node format(int index) const;
    pugi::xml_node font(int index) const;

    pugi::xml_document document_;
    std::map<int, int> boldOf_;
};

// The children of `parent` named `name`, and the count attribute made to match them.
int countChildren(pugi::xml_node parent, const char* name);
void updateCount(pugi::xml_node parent, const char* name);

}  // namespace platform::sheet
