/*
 * Stores the point list in its own project-file section. Save replaces the section with the
 * ProtocolKTPR flag, then a "PointNOn" tick for each point, then the "PointN" texts, numbered from
 * 1. Load collects points until the first empty text and passes them with their ticks to
 * loadStored; it always reports success.
 */
#include "core/points/points_section.h"

#include "core/points/point_commands.h"

namespace workstation {

namespace {

const QString& kSection = project_sections::kMeasureResults;
const QString kKtpr = QStringLiteral("ProtocolKTPR");

QString pointKey(int k)
{
    return QStringLiteral("Point") + QString::number(k);
}

QString tickKey(int k)
{
    return pointKey(k) + QStringLiteral("On");
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

OpResult PointsSection::save(IniDocument& file) const
{
    const PointList& points = model_.points();
    IniEntries entries{{kKtpr, flag(points.protocolKtpr)}};
    for (int k = 0; k < points.count(); ++k) {
        entries.append({tickKey(k + 1), flag(points.ticked(k))});
    }
    for (int k = 0; k < points.count(); ++k) {
        entries.append({pointKey(k + 1), points.at(k).saveToString()});
    }
    return file.replaceSection(kSection, entries);
}

OpResult PointsSection::load(const IniDocument& file)
{
    QList<StoredPoint> stored;
    for (int k = 1;; ++k) {
        const QString text = file.readText(kSection, pointKey(k));
        // Reading stops at the first gap: with Point1, Point2 and Point4 present only two points
        // load. Saved text starts with "|", so a stored point is never empty.
        if (text.isEmpty()) break;
        stored.append({text, file.readBool(kSection, tickKey(k), false)});
    }
    model_.loadStored(stored, file.readBool(kSection, kKtpr, false));
    return OpResult::success();
}

}  // namespace workstation
