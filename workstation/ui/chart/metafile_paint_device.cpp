/*
 * Turns Qt painting into metafile records. The paint device reports a fixed size at 96 dpi and
 * hands painters its own engine, which turns each path, polygon and text item into calls on the
 * device's MetafileWriter. The engine maps every shape through the painter's combined transform
 * into device pixels and rounds it to integer points. Before each shape it sets the writer's pen
 * and clip, and a plain brush for filled shapes. Pen widths and font sizes are scaled by the
 * transform's mean scale, pictures draw nothing, and the painter's state is read at each draw
 * rather than tracked.
 */
#include "chart/metafile_paint_device.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>

#include <cmath>

namespace workstation::ui {
namespace {

// Used for the reported resolution, the writer and the conversion of font points to pixels.
constexpr int kDotsPerInch = 96;
constexpr double kPointsPerInch = 72.0;

platform::wmf::Rgb rgbOf(const QColor& color)
{
    // Only red, green and blue are kept; alpha is dropped.
    return {static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
            static_cast<std::uint8_t>(color.blue())};
}

// The metafile's brushes are plain: a gradient (the chart's background) becomes the mean of its stops,
// where QBrush::color() would give black.
QColor plainColorOf(const QBrush& brush)
{
    const QGradient* gradient = brush.gradient();
    // A brush with no gradient, or a gradient with no stops, gives the brush's own colour.
    if (gradient == nullptr || gradient->stops().isEmpty()) return brush.color();
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    for (const QGradientStop& stop : gradient->stops()) {
        red += stop.second.redF();
        green += stop.second.greenF();
        blue += stop.second.blueF();
    }
    // Every stop counts the same, whatever its position: stops of white and black give (0.5, 0.5,
    // 0.5), a mid grey.
    const auto count = static_cast<double>(gradient->stops().size());
    return QColor::fromRgbF(static_cast<float>(red / count), static_cast<float>(green / count),
                            static_cast<float>(blue / count));
}

std::vector<platform::wmf::Point> pointsOf(const QPolygonF& polygon)
{
    std::vector<platform::wmf::Point> points;
    points.reserve(static_cast<std::size_t>(polygon.size()));
    for (const QPointF& p : polygon)
        points.push_back({static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))});
    return points;
}

// The painter's clip in device pixels: Qt Charts clips each series to the plot area.
std::optional<platform::wmf::ClipRect> clipOf(const QPainter& painter)
{
    if (!painter.hasClipping()) return std::nullopt;
    // The clip's bounding rectangle is in the painter's logical coordinates, and mapping it gives
    // device pixels. Only the box is kept, so a clip that is not rectangular becomes its bounding
    // box.
    const QRectF clip = painter.combinedTransform().mapRect(painter.clipBoundingRect());
    // The left and top are floored and the right and bottom ceiled, so the whole clip is covered:
    // 10.2..50.7 becomes 10..51.
    return platform::wmf::ClipRect{static_cast<int>(std::floor(clip.left())), static_cast<int>(std::floor(clip.top())),
                                   static_cast<int>(std::ceil(clip.right())),
                                   static_cast<int>(std::ceil(clip.bottom()))};
}

platform::wmf::PenStyle styleOf(Qt::PenStyle style)
{
    switch (style) {
    case Qt::NoPen: return platform::wmf::PenStyle::None;
    case Qt::DashLine: return platform::wmf::PenStyle::Dash;
    case Qt::DotLine: return platform::wmf::PenStyle::Dot;
    // Every other style, dash-dot among them, becomes solid.
    default: return platform::wmf::PenStyle::Solid;
    }
}

}  // namespace

class MetafilePaintEngine : public QPaintEngine {
public:
    // Claiming every feature tells QPainter not to emulate any of them, so shapes and text reach
    // this engine as they are.
    explicit MetafilePaintEngine(platform::wmf::MetafileWriter& writer) : QPaintEngine(AllFeatures), writer_(writer) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Nothing is tracked here; each draw reads the pen, brush, transform and clip from painter().
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return User; }
    // Pixmaps and images leave no record.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}

    void drawPath(const QPainterPath& path) override
    {
        const QTransform transform = painter()->combinedTransform();
        // Each subpath comes back as its own polygon, already in device pixels.
        for (const QPolygonF& piece : path.toSubpathPolygons(transform)) {
            // Only a closed subpath of more than two points is filled, and only when the painter
            // has a brush; anything else goes out as a line.
            const bool closed = piece.size() > 2 && piece.isClosed();
            drawPiece(piece, closed && painter()->brush().style() != Qt::NoBrush);
        }
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        // The raw points are in logical coordinates and are mapped the same way as paths.
        const QPolygonF piece = painter()->combinedTransform().map(QPolygonF(QList<QPointF>(points, points + count)));
        // PolylineMode never fills. The other modes fill when a brush is set, and odd-even and
        // winding fills are treated alike.
        drawPiece(piece, mode != PolylineMode && painter()->brush().style() != Qt::NoBrush);
    }

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        const QFont font = item.font();
        // The size in pixels is the font's pixel size when set, otherwise its points at 96 dpi: 9
        // pt gives 12 px.
        const double pixels =
            font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * kDotsPerInch / kPointsPerInch;
        // The square root of the determinant's magnitude is the transform's mean scale: doubling
        // in both directions gives determinant 4 and scale 2, so 12 px text becomes 24.
        const double scale = std::sqrt(std::abs(painter()->combinedTransform().determinant()));
        writer_.setFont(
            {font.family().toStdString(), static_cast<int>(std::lround(pixels * scale)), font.bold(), font.italic()},
            rgbOf(painter()->pen().color()));
        // Only the anchor point is mapped; the text itself is neither rotated nor clipped.
        const QPointF p = painter()->combinedTransform().map(at);
        writer_.text({static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))},
                     item.text().toStdString());
    }

private:
    void drawPiece(const QPolygonF& piece, bool filled)
    {
        const QPen& pen = painter()->pen();
        const double scale = std::sqrt(std::abs(painter()->combinedTransform().determinant()));
        // The pen width is scaled like fonts, but never below 1 pixel: a zero-width cosmetic pen
        // becomes 1.
        writer_.setPen({rgbOf(pen.color()), std::max(1, static_cast<int>(std::lround(pen.widthF() * scale))),
                        styleOf(pen.style())});
        // The clip is set for each shape because it can change between draws; without clipping the
        // writer gets nullopt.
        writer_.setClip(clipOf(*painter()));
        // A filled piece goes out as one polygon in the brush's plain colour. An unfilled one goes
        // out as a polyline, and not at all when the pen is NoPen.
        if (filled) {
            writer_.setBrush({rgbOf(plainColorOf(painter()->brush())), false});
            writer_.polygon(pointsOf(piece));
        } else if (pen.style() != Qt::NoPen) {
            writer_.polyline(pointsOf(piece));
        }
    }

    platform::wmf::MetafileWriter& writer_;
};

// writer_ is declared before engine_, so it is built first and destroyed last; the engine keeps a
// reference to it.
MetafilePaintDevice::MetafilePaintDevice(QSize size)
    : size_(size),
      writer_(size.width(), size.height(), kDotsPerInch),
      engine_(std::make_unique<MetafilePaintEngine>(writer_))
{
}

// Defined here, where MetafilePaintEngine is a complete type, so that the unique_ptr can delete
// it.
MetafilePaintDevice::~MetafilePaintDevice() = default;

QPaintEngine* MetafilePaintDevice::paintEngine() const
{
    return engine_.get();
}

int MetafilePaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    // Pixels to millimetres at 96 dpi, using 25.4 mm per inch: 960 px gives 960 * 254 / 960 = 254
    // mm.
    case PdmWidthMM: return size_.width() * 254 / (kDotsPerInch * 10);
    case PdmHeightMM: return size_.height() * 254 / (kDotsPerInch * 10);
    case PdmNumColors: return 0xFFFFFF;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return kDotsPerInch;
    case PdmDevicePixelRatio: return 1;
    // The scaled ratio is the ratio times devicePixelRatioFScale(); with a ratio of 1 that is the
    // scale itself.
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    // Every metric not listed reports 0.
    default: return 0;
    }
}

}  // namespace workstation::ui
