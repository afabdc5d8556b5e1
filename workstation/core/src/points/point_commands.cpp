/*
 * Carries out the operator's commands on the point list: recording the live state into a point,
 * deleting, showing, ticking, choosing channels and the protocol flag. recordSelection_ indexes
 * recordEntries(), where index count is the trailing "Новая запись" entry and -1 means nothing is
 * selected; shown_ is the displayed point, or -1 when there is none. changed emits both signals
 * and marks the project modified only for operator actions, so reset and loadStored leave it
 * unmarked, while clearAll marks it explicitly.
 */
#include "core/points/point_commands.h"

#include <QSet>

#include "core/points/point_source.h"

namespace workstation {

namespace point_texts {
const QString kNewRecord = QStringLiteral("Новая запись");
const QString kPointPrefix = QStringLiteral("Точка №");
}  // namespace point_texts

using namespace point_texts;

PointCommands::PointCommands(PointList& points, PointSource& source, std::function<void()> markModified)
    : points_(points), source_(source), markModified_(std::move(markModified))
{
    // Starts on the "Новая запись" entry.
    recordSelection_ = points_.count();
}

QStringList PointCommands::recordEntries() const
{
    QStringList entries;
    for (int k = 0; k < points_.count(); ++k) {
        entries.append(points_.at(k).name);
    }
    entries.append(kNewRecord);
    return entries;
}

void PointCommands::selectRecordEntry(int entry)
{
    // Index count is allowed because it is the new-record entry; anything else out of range
    // becomes -1.
    recordSelection_ = (entry >= 0 && entry <= points_.count()) ? entry : -1;
    emit listChanged();
}

QString PointCommands::freeName() const
{
    QSet<QString> taken;
    for (int k = 0; k < points_.count(); ++k) {
        taken.insert(points_.at(k).name);
    }
    // Finds the lowest unused number, e.g. with "Точка №1" and "Точка №3" taken it returns "Точка
    // №2".
    for (int j = 1;; ++j) {
        const QString name = kPointPrefix + QString::number(j);
        if (!taken.contains(name)) return name;
    }
}

void PointCommands::record()
{
    // No selection (possible in these views) counts as "Новая запись".
    int target = recordSelection_;
    // Both the new-record entry and -1 fall here and append a new point.
    if (!points_.contains(target)) {
        points_.append(Point(freeName()));
        target = points_.count() - 1;
    }
    Point& point = points_.at(target);
    point.capture(source_);
    // The channel choice is copied from the first point, or from the second when the first is
    // recorded, so every point shares one choice, as setChannelChoice sets it for all.
    if (points_.count() > 1) {
        const Point& model = points_.at(target == 0 ? 1 : 0);
        for (int c = 0; c < static_cast<int>(point.channels.size()); ++c) {
            point.channels[c].selected = model.channels[c].selected;
        }
    }
    // The selection goes back to the new-record entry while the recorded point is shown.
    recordSelection_ = points_.count();
    shown_ = target;
    changed(true);
}

void PointCommands::deleteSelected()
{
    if (!deleteEnabled()) return;
    points_.removeAt(recordSelection_);
    // After a deletion the first point is shown, or none if the list is now empty.
    recordSelection_ = points_.count();
    if (!points_.isEmpty())
        shown_ = 0;
    else
        shown_ = -1;
    changed(true);
}

void PointCommands::clearAll()
{
    reset();
    markModified_();
}

void PointCommands::showPoint(int k)
{
    if (!points_.contains(k)) return;
    shown_ = k;
    changed(true);
}

void PointCommands::setTicked(int k, bool ticked)
{
    // An unchanged tick does nothing, so it never marks the project modified.
    if (!points_.contains(k) || points_.ticked(k) == ticked) return;
    points_.setTicked(k, ticked);
    emit listChanged();
    markModified_();
}

void PointCommands::setAllTicked(bool ticked)
{
    // Marks the project modified even when the list is empty.
    for (int k = 0; k < points_.count(); ++k) {
        points_.setTicked(k, ticked);
    }
    emit listChanged();
    markModified_();
}

void PointCommands::setProtocolKtpr(bool ktpr)
{
    if (points_.protocolKtpr == ktpr) return;
    points_.protocolKtpr = ktpr;
    emit listChanged();
    markModified_();
}

void PointCommands::setChannelChoice(int channelNo, bool selected)
{
    for (int k = 0; k < points_.count(); ++k) {
        for (ChannelResult& channel : points_.at(k).channels) {
            if (channel.no() == channelNo) channel.selected = selected;
        }
    }
    changed(true);
}

void PointCommands::reset()
{
    points_.clear();
    recordSelection_ = 0;
    shown_ = -1;
    changed(false);
}

void PointCommands::loadStored(const QList<StoredPoint>& stored, bool protocolKtpr)
{
    points_.clear();
    points_.reserve(static_cast<int>(stored.size()));
    // Nothing live changes while a file is read, so one capture serves every point.
    Point captured{QString()};
    if (!stored.isEmpty()) captured.capture(source_);
    for (const StoredPoint& entry : stored) {
        // Fields absent from the stored text, such as the channel texts and ranges, come from the
        // live capture; loadFromString overwrites the rest.
        Point point = captured;
        // Names are renumbered 1..N in file order; stored names are not used.
        point.name = kPointPrefix + QString::number(points_.count() + 1);
        point.loadFromString(entry.text);
        points_.append(std::move(point), entry.ticked);
    }
    points_.protocolKtpr = protocolKtpr;
    recordSelection_ = points_.count();
    shown_ = points_.isEmpty() ? -1 : 0;
    changed(false);
}

void PointCommands::changed(bool byOperator)
{
    emit listChanged();
    emit shownChanged();
    if (byOperator) markModified_();
}

}  // namespace workstation
