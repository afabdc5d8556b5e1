#pragma once
// A placeable Windows metafile built in memory: pens, brushes, fonts (Russian charset),
// polylines, polygons and Windows-1251 text in pixels of a picture of the given size.
// Lines and areas are cut to the clip rectangle when one is set; coordinates are clamped to 16
// bits; polylines longer than a record may hold are split.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file/atomic_file.h"
#include "platform/wmf/clipping.h"

namespace platform::wmf {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

enum class PenStyle : std::uint16_t { Solid = 0, Dash = 1, Dot = 2, None = 5 };

struct Pen {
    Rgb color;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    bool operator==(const Pen&) const = default;
};

struct Brush {
    Rgb color;
    bool hollow = false;
    bool operator==(const Brush&) const = default;
};

struct Font {
    std::string face = "Arial";  // UTF-8
    int height = 13;             // pixels, cell height
    bool bold = false;
    bool italic = false;
    bool operator==(const Font&) const = default;
};

// Record functions as they appear in the file.
enum Function : std::uint16_t {
    kEof = 0x0000,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kDeleteObject = 0x01F0,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kCreatePen = 0x02FA,
    kCreateFont = 0x02FB,
    kCreateBrush = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kTextOut = 0x0521,
};

inline constexpr std::uint8_t kRussianCharset = 204;
inline constexpr int kMaxPolylinePoints = 8000;

class MetafileWriter {
public:
    MetafileWriter(int width, int height, int unitsPerInch = 96);

    // Each creates and selects an object only when it differs from the selected one.
    void setPen(const Pen& pen);
    void setBrush(const Brush& brush);
    void setFont(const Font& font, Rgb color);
    // Lines and areas drawn from now on are cut to the rectangle; nullopt draws them whole. Text
    // is never cut.
    void setClip(std::optional<ClipRect> clip) { clip_ = clip; }

    void polyline(const std::vector<Point>& points);
    // A polygon too long for one record is drawn as its outline.
    void polygon(const std::vector<Point>& points);
    // Left end of the baseline.
    void text(Point at, std::string_view utf8);

    // The whole file, closed with the end record.
    std::string bytes() const;
    // Through a temporary file renamed over the path; a failure leaves an old file untouched.
    platform::file::WriteResult save(const std::filesystem::path& path) const;

private:
    using Words = std::vector<std::uint16_t>;
    void record(Function function, const Words& parameters);
    void points(Function function, const std::vector<Point>& points, std::size_t first, std::size_t count);
    void wholePolyline(const std::vector<Point>& points);
    void wholePolygon(const std::vector<Point>& points);
    // Creates an object in a free slot, selects it and deletes the one it replaces.
    void replaceObject(Function create, const Words& parameters, std::optional<std::uint16_t>& slot);

    int width_;
    int height_;
    int unitsPerInch_;
    Words records_;
    std::uint32_t largestRecord_ = 0;
    std::vector<bool> slots_;
    std::optional<std::uint16_t> penSlot_, brushSlot_, fontSlot_;
    std::optional<Pen> pen_;
    std::optional<Brush> brush_;
    std::optional<Font> font_;
    std::optional<Rgb> textColor_;
    std::optional<ClipRect> clip_;
};

}  // namespace platform::wmf
