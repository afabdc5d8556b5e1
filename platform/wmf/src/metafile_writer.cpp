/*
 * Builds a metafile as 16-bit words. records_ grows record by record as calls arrive, opening with
 * the five set-up records that the constructor writes. The pen, brush and font setters emit
 * create, select and delete records through replaceObject, which reuses freed object slots.
 * Drawing calls are clipped first and then written by points(). bytes() puts the placeable header,
 * the standard header and the end record around records_; the header sizes come from records_,
 * slots_ and largestRecord_. bytes() changes no state, so it can be called at any time and drawing
 * can continue afterwards.
 */
#include "platform/wmf/metafile_writer.h"

#include <algorithm>
#include <limits>

#include "platform/file/atomic_file.h"
#include "platform/text/cp1251.h"

namespace platform::wmf {
namespace {

// This is written as the first two words of the placeable header, low word first.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::uint16_t kAnisotropic = 8;
constexpr std::uint16_t kTransparent = 1;
constexpr std::uint16_t kAlignBaseline = 24;
constexpr std::size_t kFaceBytes = 32;
// The standard header is 1+1+1+2+1+2+1 words, as bytes() writes it.
constexpr std::uint16_t kHeaderWords = 9;
// Every record starts with a 32-bit size in words and a function word.
constexpr std::uint16_t kRecordHeaderWords = 3;

std::uint16_t word(int value)
{
    // Values outside the 16-bit signed range are clamped before their two's-complement bits are
    // kept: 40000 becomes 32767, and -5 becomes 0xFFFB.
    const int clamped =
        std::clamp(value, int{std::numeric_limits<std::int16_t>::min()}, int{std::numeric_limits<std::int16_t>::max()});
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(clamped));
}

void appendColor(std::vector<std::uint16_t>& words, Rgb c)
{
    // Red goes in the low byte and green in the high byte, with blue in the next word. Rgb{1,2,3}
    // gives 0x0201, 0x0003.
    words.push_back(static_cast<std::uint16_t>(c.red | (c.green << 8)));
    words.push_back(c.blue);
}

// Bytes into little-endian words, a last odd byte padded with 0.
void appendBytes(std::vector<std::uint16_t>& words, std::string_view bytes)
{
    // "Hi!" gives 'H'|'i'<<8, then '!'|0.
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const auto low = static_cast<std::uint8_t>(bytes[i]);
        const auto high = i + 1 < bytes.size() ? static_cast<std::uint8_t>(bytes[i + 1]) : std::uint8_t{0};
        words.push_back(static_cast<std::uint16_t>(low | (high << 8)));
    }
}

void putWord(std::string& out, std::uint16_t w)
{
    out.push_back(static_cast<char>(w & 0xFF));
    out.push_back(static_cast<char>(w >> 8));
}

void putLong(std::string& out, std::uint32_t v)
{
    putWord(out, static_cast<std::uint16_t>(v & 0xFFFF));
    putWord(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

MetafileWriter::MetafileWriter(int width, int height, int unitsPerInch)
    : width_(width), height_(height), unitsPerInch_(unitsPerInch)
{
    // These records open every file before any drawing. The window extent lists height before
    // width.
    record(kSetMapMode, {kAnisotropic});
    record(kSetWindowOrg, {0, 0});
    record(kSetWindowExt, {word(height), word(width)});
    record(kSetBkMode, {kTransparent});
    record(kSetTextAlign, {kAlignBaseline});
}

void MetafileWriter::record(Function function, const Words& parameters)
{
    // The size counts the three header words, so a record with one parameter is 4 words.
    const auto size = static_cast<std::uint32_t>(kRecordHeaderWords + parameters.size());
    records_.push_back(static_cast<std::uint16_t>(size & 0xFFFF));
    records_.push_back(static_cast<std::uint16_t>(size >> 16));
    records_.push_back(function);
    records_.insert(records_.end(), parameters.begin(), parameters.end());
    // The largest record size goes into the header's maximum-record field.
    largestRecord_ = std::max(largestRecord_, size);
}

void MetafileWriter::replaceObject(Function create, const Words& parameters, std::optional<std::uint16_t>& slot)
{
    // The new object takes the lowest free slot, or a new one at the end. The replaced slot is
    // freed only after the new object is selected, so the object in use is never deleted while
    // still selected. Example: with the pen in 0 and the brush in 1, a new pen goes to 2 and frees
    // 0, and the next new object takes 0.
    const auto freeSlot = std::find(slots_.begin(), slots_.end(), false);
    const auto index = static_cast<std::uint16_t>(freeSlot - slots_.begin());
    if (freeSlot == slots_.end()) {
        slots_.push_back(true);
    } else {
        *freeSlot = true;
    }
    record(create, parameters);
    record(kSelectObject, {index});
    if (slot) {
        record(kDeleteObject, {*slot});
        slots_[*slot] = false;
    }
    slot = index;
}

void MetafileWriter::setPen(const Pen& pen)
{
    if (pen_ == pen) return;
    pen_ = pen;
    // The parameters are style, width as a point's x with 0 as its y, then colour.
    Words parameters{static_cast<std::uint16_t>(pen.style), word(pen.width), 0};
    appendColor(parameters, pen.color);
    replaceObject(kCreatePen, parameters, penSlot_);
}

void MetafileWriter::setBrush(const Brush& brush)
{
    if (brush_ == brush) return;
    brush_ = brush;
    // The style word is 1 when hollow and 0 when solid; the colour follows, then a hatch word of
    // 0.
    Words parameters{static_cast<std::uint16_t>(brush.hollow ? 1 : 0)};
    appendColor(parameters, brush.color);
    parameters.push_back(0);
    replaceObject(kCreateBrush, parameters, brushSlot_);
}

void MetafileWriter::setFont(const Font& font, Rgb color)
{
    // Text colour is tracked apart from the font, so a colour change alone still writes a record.
    if (textColor_ != color) {
        textColor_ = color;
        Words parameters;
        appendColor(parameters, color);
        record(kSetTextColor, parameters);
    }
    if (font_ == font) return;
    font_ = font;
    // A negative height asks for the character height rather than the cell's.
    Words parameters{word(-font.height), 0, 0, 0, static_cast<std::uint16_t>(font.bold ? 700 : 400)};
    parameters.push_back(static_cast<std::uint16_t>(font.italic ? 1 : 0));   // italic, underline
    parameters.push_back(static_cast<std::uint16_t>(kRussianCharset << 8));  // strike-out, charset
    parameters.push_back(0);                                                 // precisions
    parameters.push_back(0);                                                 // quality, pitch and family
    // Cutting the face to 31 bytes keeps at least one NUL after resize. "Arial" becomes 5 bytes
    // plus 27 NULs, which is 16 words.
    std::string face = platform::text::utf8ToCp1251(font.face).substr(0, kFaceBytes - 1);
    face.resize(kFaceBytes, '\0');
    appendBytes(parameters, face);
    replaceObject(kCreateFont, parameters, fontSlot_);
}

void MetafileWriter::points(Function function, const std::vector<Point>& all, std::size_t first, std::size_t count)
{
    // The point count comes first, then clamped x,y pairs.
    Words parameters{static_cast<std::uint16_t>(count)};
    for (std::size_t i = first; i < first + count; ++i) {
        parameters.push_back(word(all[i].x));
        parameters.push_back(word(all[i].y));
    }
    record(function, parameters);
}

void MetafileWriter::polyline(const std::vector<Point>& all)
{
    if (!clip_) {
        wholePolyline(all);
        return;
    }
    // Each part inside the clip becomes its own polyline; a line wholly outside writes nothing.
    for (const std::vector<Point>& part : clipPolyline(all, *clip_))
        wholePolyline(part);
}

void MetafileWriter::polygon(const std::vector<Point>& all)
{
    // A polygon clipped away entirely comes back empty, and wholePolygon then writes nothing.
    wholePolygon(clip_ ? clipPolygon(all, *clip_) : all);
}

void MetafileWriter::wholePolyline(const std::vector<Point>& all)
{
    if (all.size() < 2) return;
    // Pieces share their end points so the line stays unbroken.
    for (std::size_t first = 0; first + 1 < all.size(); first += kMaxPolylinePoints - 1) {
        points(kPolyline, all, first, std::min<std::size_t>(kMaxPolylinePoints, all.size() - first));
    }
}

void MetafileWriter::wholePolygon(const std::vector<Point>& all)
{
    if (all.size() < 3) return;
    if (all.size() <= static_cast<std::size_t>(kMaxPolylinePoints)) {
        points(kPolygon, all, 0, all.size());
        return;
    }
    // The first point is repeated at the end, so the outline closes; it is drawn without fill.
    std::vector<Point> closed = all;
    closed.push_back(all.front());
    wholePolyline(closed);
}

void MetafileWriter::text(Point at, std::string_view utf8)
{
    const std::string bytes = platform::text::utf8ToCp1251(utf8);
    // Text that converts to no bytes writes no record.
    if (bytes.empty()) return;
    Words parameters{static_cast<std::uint16_t>(bytes.size())};
    appendBytes(parameters, bytes);
    parameters.push_back(word(at.y));
    // The byte count and padded bytes come first, then y before x.
    parameters.push_back(word(at.x));
    record(kTextOut, parameters);
}

std::string MetafileWriter::bytes() const
{
    std::string out;
    std::vector<std::uint16_t> placeable;
    placeable.push_back(static_cast<std::uint16_t>(kPlaceableKey & 0xFFFF));
    placeable.push_back(static_cast<std::uint16_t>(kPlaceableKey >> 16));
    placeable.push_back(0);  // handle
    placeable.push_back(0);
    placeable.push_back(0);
    // The placeable bounding box runs from (0,0) to (width,height), in units of unitsPerInch.
    placeable.push_back(word(width_));
    placeable.push_back(word(height_));
    placeable.push_back(static_cast<std::uint16_t>(unitsPerInch_));
    placeable.push_back(0);  // reserved
    placeable.push_back(0);
    // The checksum is the XOR of the ten words before it.
    std::uint16_t checksum = 0;
    for (std::uint16_t w : placeable)
        checksum ^= w;
    placeable.push_back(checksum);
    for (std::uint16_t w : placeable)
        putWord(out, w);

    // The total is the header, every record, and the three-word end record.
    const auto totalWords = static_cast<std::uint32_t>(kHeaderWords + records_.size() + kRecordHeaderWords);
    putWord(out, 1);  // in memory
    putWord(out, kHeaderWords);
    putWord(out, 0x0300);
    putLong(out, totalWords);
    putWord(out, static_cast<std::uint16_t>(slots_.size()));
    // The size of the end record is the floor, so the field is never smaller than a record.
    putLong(out, std::max<std::uint32_t>(largestRecord_, kRecordHeaderWords));
    putWord(out, 0);
    for (std::uint16_t w : records_)
        putWord(out, w);
    putLong(out, kRecordHeaderWords);
    putWord(out, kEof);
    return out;
}

platform::file::WriteResult MetafileWriter::save(const std::filesystem::path& path) const
{
    // The bytes are rebuilt on each save, so they reflect all drawing done up to this call.
    return platform::file::writeWholeFile(path, bytes());
}

}  // namespace platform::wmf
