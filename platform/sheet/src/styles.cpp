/*
 * Reads and extends the styles part, held as one XML document. Lookups walk the cell formats and
 * fonts by position and the number formats by id. Each derived format (bold, number code or
 * alignment) is made, when needed, by appending a copy of an existing cell format and changing
 * only what the request asks for. The maps boldOf_, numberOf_ and alignedOf_ remember each derived
 * index per request, so asking twice appends once. Each append resets its parent's count
 * attribute, and each new format or number format sets modified_, which tells the workbook to
 * write the part back. load must come first; without a styleSheet root the deriving methods return
 * -1.
 */
#include "styles.h"

#include <set>
#include <tuple>

#include "platform/sheet/cell_number.h"
#include "xml_part.h"

namespace platform::sheet {
namespace {

// Ids below are the built-in number formats.
constexpr unsigned kFirstOwnNumberFormat = 164;
// The font sizes a spreadsheet takes, in points; another size reads as the default one.
constexpr double kLeastFontSize = 1.0;
constexpr double kMostFontSize = 409.0;

// Overwrites the attribute when it is present, so a copied format never ends up with two
// attributes of the same name.
template <typename Value>
void setAttribute(pugi::xml_node node, const char* name, Value value)
{
    (node.attribute(name) ? node.attribute(name) : node.append_attribute(name)).set_value(value);
}

}  // namespace

// Walks every child on each call; a null parent yields 0.
int countChildren(pugi::xml_node parent, const char* name)
{
    int count = 0;
    for (pugi::xml_node child : parent.children(name)) {
        (void)child;
        ++count;
    }
    return count;
}

// The count attribute is created when missing and set to the actual number of such children,
// whatever it held before.
void updateCount(pugi::xml_node parent, const char* name)
{
    pugi::xml_attribute count = parent.attribute("count");
    if (!count) count = parent.append_attribute("count");
    count.set_value(countChildren(parent, name));
}

FileError Styles::load(std::string_view xml, const std::string& partName)
{
    return parsePart(document_, xml, partName);
}

std::string Styles::save() const
{
    return savePart(document_);
}

int Styles::formatCount() const
{
    return countChildren(document_.child("styleSheet").child("cellXfs"), "xf");
}

// The index counts only the <xf> children of cellXfs; a negative or too large index, or a missing
// cellXfs, gives a null node.
pugi::xml_node Styles::format(int index) const
{
    int i = 0;
    for (pugi::xml_node xf : document_.child("styleSheet").child("cellXfs").children("xf")) {
        if (i++ == index) return xf;
    }
    return {};
}

pugi::xml_node Styles::fontNode(int index) const
{
    int i = 0;
    for (pugi::xml_node f : document_.child("styleSheet").child("fonts").children("font")) {
        if (i++ == index) return f;
    }
    return {};
}

bool Styles::isBold(int format) const
{
    // A format the styles do not hold is never bold, even though font() would fall back to format
    // 0's font.
    return this->format(format) && font(format).bold;
}

Font Styles::font(int format) const
{
    pugi::xml_node xf = this->format(format);
    // Format 0 stands in for an unknown index; if it is missing too, fontId reads 0 and the first
    // font is used.
    if (!xf) xf = this->format(0);
    pugi::xml_node node = fontNode(xf.attribute("fontId").as_int(0));
    Font result;
    if (const auto size = readFigure(node.child("sz").attribute("val").value());
        size && *size >= kLeastFontSize && *size <= kMostFontSize) {
        result.size = *size;
    }
    pugi::xml_node b = node.child("b");
    // A bare <b/> counts as bold; val="0" or val="false" does not.
    result.bold = b && b.attribute("val").as_bool(true);
    result.family = node.child("name").attribute("val").value();
    return result;
}

std::pair<int, pugi::xml_node> Styles::appendFormatLike(int format)
{
    pugi::xml_node sheetStyles = document_.child("styleSheet");
    pugi::xml_node xfs = sheetStyles.child("cellXfs");
    if (!xfs) xfs = sheetStyles.append_child("cellXfs");
    pugi::xml_node source = this->format(format);
    // The copy keeps every attribute and child of the source, so the new format differs only in
    // what the caller then sets.
    pugi::xml_node xf = source ? xfs.append_copy(source) : xfs.append_child("xf");
    updateCount(xfs, "xf");
    modified_ = true;
    // The copy was appended last, so its index is the new count minus one: with 5 formats before,
    // it is 5.
    return {countChildren(xfs, "xf") - 1, xf};
}

int Styles::boldFormat(int format)
{
    if (!present()) return -1;
    if (isBold(format)) return format;
    // Cached per source format, so repeated calls append at most one font and one format.
    if (auto known = boldOf_.find(format); known != boldOf_.end()) return known->second;

    pugi::xml_node sheetStyles = document_.child("styleSheet");
    pugi::xml_node fonts = sheetStyles.child("fonts");
    if (!fonts) {
        pugi::xml_node numberFormats = sheetStyles.child("numFmts");
        fonts =
            numberFormats ? sheetStyles.insert_child_after("fonts", numberFormats) : sheetStyles.prepend_child("fonts");
    }
    pugi::xml_node source = this->format(format);
    pugi::xml_node baseFont = source ? fontNode(source.attribute("fontId").as_int()) : pugi::xml_node();
    pugi::xml_node boldFont = baseFont ? fonts.append_copy(baseFont) : fonts.append_child("font");
    // An existing <b>, such as one with val="0", is dropped before a plain <b/> is put first, so
    // the copied font always reads as bold.
    boldFont.remove_child("b");
    boldFont.prepend_child("b");
    // Appended last, so its id is the font count minus one.
    int fontId = countChildren(fonts, "font") - 1;
    updateCount(fonts, "font");

    auto [bold, xf] = appendFormatLike(format);
    setAttribute(xf, "fontId", fontId);
    setAttribute(xf, "applyFont", 1);
    boldOf_[format] = bold;
    return bold;
}

pugi::xml_node Styles::numberFormatNode(unsigned id) const
{
    for (pugi::xml_node numberFormat : document_.child("styleSheet").child("numFmts").children("numFmt")) {
        if (numberFormat.attribute("numFmtId").as_uint() == id) return numberFormat;
    }
    return {};
}

unsigned Styles::numberFormatId(std::string_view code)
{
    pugi::xml_node sheetStyles = document_.child("styleSheet");
    pugi::xml_node numberFormats = sheetStyles.child("numFmts");
    std::set<unsigned> taken;
    for (pugi::xml_node numberFormat : numberFormats.children("numFmt")) {
        const unsigned id = numberFormat.attribute("numFmtId").as_uint();
        // The second check takes a code only from the first definition of its id, the one
        // numberFormatNode returns, so a later duplicate of that id is not reused.
        if (numberFormat.attribute("formatCode").value() == code && numberFormatNode(id) == numberFormat) return id;
        taken.insert(id);
    }
    // An id that a cell format uses without a definition is not given a meaning here.
    for (const char* formats : {"cellStyleXfs", "cellXfs"}) {
        for (pugi::xml_node xf : sheetStyles.child(formats).children("xf"))
            taken.insert(xf.attribute("numFmtId").as_uint());
    }
    // The smallest id from 164 upward that neither a definition nor any format uses: with 164 and
    // 165 taken, 166.
    unsigned next = kFirstOwnNumberFormat;
    while (taken.count(next) != 0)
        ++next;
    // The schema puts the number formats first in the styles part.
    if (!numberFormats) numberFormats = sheetStyles.prepend_child("numFmts");
    pugi::xml_node added = numberFormats.append_child("numFmt");
    added.append_attribute("numFmtId").set_value(next);
    // The view is copied into a string because a string_view need not end in a null character.
    added.append_attribute("formatCode").set_value(std::string(code).c_str());
    updateCount(numberFormats, "numFmt");
    modified_ = true;
    return next;
}

int Styles::numberFormat(int format, std::string_view code)
{
    if (!present()) return -1;
    std::pair<int, std::string> key{format, std::string(code)};
    if (auto known = numberOf_.find(key); known != numberOf_.end()) return known->second;

    const unsigned id = numberFormatId(code);
    pugi::xml_node source = this->format(format);
    int shown = format;
    // A format that already shows this id is returned unchanged; only otherwise does a copy get
    // the id.
    if (!source || source.attribute("numFmtId").as_uint() != id) {
        pugi::xml_node xf;
        std::tie(shown, xf) = appendFormatLike(format);
        setAttribute(xf, "numFmtId", id);
        setAttribute(xf, "applyNumberFormat", 1);
    }
    // Both outcomes are cached, so the same format and code never define or append again.
    numberOf_[key] = shown;
    return shown;
}

int Styles::alignedFormat(int format, const Alignment& alignment)
{
    if (!present()) return -1;
    // The whole alignment is part of the key, so different alignments of one format get separate
    // copies.
    const auto key = std::make_tuple(format, alignment.horizontal, alignment.vertical, alignment.wrap);
    if (auto known = alignedOf_.find(key); known != alignedOf_.end()) return known->second;
    auto [aligned, xf] = appendFormatLike(format);
    setAttribute(xf, "applyAlignment", 1);
    // An alignment already on the copy is kept; empty strings and a false wrap leave its existing
    // values in place.
    pugi::xml_node placing = xf.child("alignment") ? xf.child("alignment") : xf.prepend_child("alignment");
    if (!alignment.horizontal.empty()) setAttribute(placing, "horizontal", alignment.horizontal.c_str());
    if (!alignment.vertical.empty()) setAttribute(placing, "vertical", alignment.vertical.c_str());
    if (alignment.wrap) setAttribute(placing, "wrapText", 1);
    alignedOf_[key] = aligned;
    return aligned;
}

bool Styles::wraps(int format) const
{
    return this->format(format).child("alignment").attribute("wrapText").as_bool();
}

std::string Styles::numberFormatCode(int format) const
{
    const unsigned id = this->format(format).attribute("numFmtId").as_uint();
    if (pugi::xml_node defined = numberFormatNode(id)) return defined.attribute("formatCode").value();
    // Id 0 without a definition reads as General; any other undefined id gives an empty code.
    return id == 0 ? "General" : "";
}

}  // namespace platform::sheet
