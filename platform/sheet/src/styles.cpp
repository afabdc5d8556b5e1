#include "styles.h"

#include <sstream>

#include "xml_part.h"

namespace platform::sheet {

int countChildren(pugi::xml_node parent, const char* name)
{
    int count = 0;
    for (pugi::xml_node child : parent.children(name)) {
        (void)child;
        ++count;
    }
    return count;
}

void updateCount(pugi::xml_node parent, const char* name)
{
    pugi::xml_attribute count = parent.attribute("count");
    if (!count) count = parent.append_attribute("count");
    count.set_value(countChildren(parent, name));
}

std::string Styles::load(std::string_view xml)
{
    return parsePart(document_, xml);
}

std::string Styles::save() const
{
    return savePart(document_);
}

int Styles::formatCount() const
{
    return countChildren(document_.child("styleSheet").child("cellXfs"), "xf");
}

pugi::xml_node Styles::format(int index) const
{
    int i = 0;
    for (pugi::xml_node xf : document_.child("styleSheet").child("cellXfs").children("xf")) {
        if (i++ == index) return xf;
    }
    return {};
}

pugi::xml_node Styles::font(int index) const
{
    int i = 0;
    for (pugi::xml_node f : document_.child("styleSheet").child("fonts").children("font")) {
        if (i++ == index) return f;
    }
    return {};
}

bool Styles::isBold(int format) const
{
    pugi::xml_node xf = this->format(format);
    if (!xf) return false;
    pugi::xml_node b = font(xf.attribute("fontId").as_int()).child("b");
    return b && b.attribute("val").as_bool(true);
}

int Styles::boldFormat(int format)
{
    if (!present()) return -1;
    if (isBold(format)) return format;
    if (auto known = boldOf_.find(format); known != boldOf_.end()) return known->second;

    pugi::xml_node sheetStyles = document_.child("styleSheet");
    pugi::xml_node fonts = sheetStyles.child("fonts");
    pugi::xml_node xfs = sheetStyles.child("cellXfs");
    if (!fonts) fonts = sheetStyles.prepend_child("fonts");
    if (!xfs) xfs = sheetStyles.append_child("cellXfs");

    pugi::xml_node source = this->format(format);
    pugi::xml_node baseFont = source ? font(source.attribute("fontId").as_int()) : pugi::xml_node();
    pugi::xml_node boldFont = baseFont ? fonts.append_copy(baseFont) : fonts.append_child("font");
    boldFont.remove_child("b");
    boldFont.prepend_child("b");
    int fontId = countChildren(fonts, "font") - 1;
    updateCount(fonts, "font");

    pugi::xml_node xf = source ? xfs.append_copy(source) : xfs.append_child("xf");
    (xf.attribute("fontId") ? xf.attribute("fontId") : xf.append_attribute("fontId")).set_value(fontId);
    (xf.attribute("applyFont") ? xf.attribute("applyFont") : xf.append_attribute("applyFont")).set_value("1");
    int bold = countChildren(xfs, "xf") - 1;
    updateCount(xfs, "xf");
    boldOf_[format] = bold;
    return bold;
}

}  // namespace platform::sheet
