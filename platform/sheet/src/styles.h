#pragma once
// The cell formats, fonts and number formats of a workbook, as far as bold text, the measure of a
// text and numbers shown with fixed digits need them.
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include <pugixml.hpp>

#include "platform/sheet/worksheet.h"

namespace platform::sheet {

class Styles {
public:
    // Empty on success; a workbook without a styles part gets an empty one that bold refuses.
    FileError load(std::string_view xml, const std::string& partName);
    bool present() const { return bool(document_.child("styleSheet")); }
    bool modified() const { return modified_; }
    std::string save() const;

    int formatCount() const;
    bool isBold(int format) const;
    // The font of the format; of the first format's font, the workbook's default, for a format
    // the styles do not hold.
    Font font(int format) const;
    // The font column widths count digits of: the first cell format's, which the Normal style gives.
    Font defaultFont() const { return font(0); }
    // The index of a format equal to `format` but with a bold font; -1 without a styles part.
    int boldFormat(int format);
    // The index of a format equal to `format` but showing numbers by the format code ("0.000",
    // say); each code is defined once. -1 without a styles part.
    int numberFormat(int format, std::string_view code);
    // The index of a format equal to `format` but with the alignment; -1 without a styles part.
    int alignedFormat(int format, const Alignment& alignment);
    bool wraps(int format) const;
    // The code of the format's number format as the styles part defines it: "General" for the
    // default one, empty for another built-in one, whose code the file does not hold.
    std::string numberFormatCode(int format) const;

private:
    pugi::xml_node format(int index) const;
    pugi::xml_node fontNode(int index) const;
    // A copy of the format (a plain one when there is none) appended to the cell formats.
    std::pair<int, pugi::xml_node> appendFormatLike(int format);
    // The number format of that id; the first one when the file defines it twice.
    pugi::xml_node numberFormatNode(unsigned id) const;
    // The id of the number format with this code, defined when the styles part has none.
    unsigned numberFormatId(std::string_view code);

    pugi::xml_document document_;
    std::map<int, int> boldOf_;
    std::map<std::pair<int, std::string>, int> numberOf_;
    std::map<std::tuple<int, std::string, std::string, bool>, int> alignedOf_;
    bool modified_ = false;
};

// The children of `parent` named `name`, and the count attribute made to match them.
int countChildren(pugi::xml_node parent, const char* name);
void updateCount(pugi::xml_node parent, const char* name);

}  // namespace platform::sheet
