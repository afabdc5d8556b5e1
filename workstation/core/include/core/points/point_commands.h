#pragma once
// The operator's commands on the recorded points and the rules of the two point lists: the record
// list of the measurement page (the points and a last entry "Новая запись") and the check list of
// the results page. Both lists are views over this one object.
// The operator's commands mark the project modified; loading and closing do not.
#include <QObject>
#include <QStringList>

#include <functional>

#include "core/points/point_list.h"

namespace workstation {

class PointSource;

// A point as a project file holds it: its string and its tick.
struct StoredPoint {
    QString text;
    bool ticked = false;
};

namespace point_texts {
extern const QString kNewRecord;    // "Новая запись"
extern const QString kPointPrefix;  // "Точка №"
}  // namespace point_texts

class PointCommands : public QObject {
    Q_OBJECT
public:
    // Recording, clearing and ticking points mark the project too: the points are saved with it, and a
    // change that does not mark it would be lost at close without the question to save.
    PointCommands(PointList& points, PointSource& source, std::function<void()> markModified);

    PointList& points() { return points_; }
    const PointList& points() const { return points_; }

    // The record list: every point's name, then "Новая запись".
    QStringList recordEntries() const;
    // The selected entry of the record list; -1 when none is selected.
    int recordSelection() const { return recordSelection_; }
    void selectRecordEntry(int entry);
    // A point is selected (neither "Новая запись" nor no entry).
    bool deleteEnabled() const { return points_.contains(recordSelection_); }
    // The point the results page shows; -1 before any.
    int shownPoint() const { return shown_; }

    // The operator's commands.
    // A new point, or the selected one recorded again; it is captured and shown.
    void record();
    void deleteSelected();
    void clearAll();
    void showPoint(int k);
    void setTicked(int k, bool ticked);
    void setAllTicked(bool ticked);
    void setProtocolKtpr(bool ktpr);
    // The channel's choice for the protocol, equal in every point.
    void setChannelChoice(int channelNo, bool selected);

    // Closing and loading. Clearing removes the points only: the "КТПР" box is the operator's
    // choice until a project file sets it.
    void reset();
    // The points of a project file replace the list: each is named by its position, captured from
    // the live channels and then overwritten by its stored string; the first is shown. The views
    // refresh once for the whole list.
    void loadStored(const QList<StoredPoint>& stored, bool protocolKtpr);

signals:
    // Names, ticks, the KTPR box or the selections changed.
    void listChanged();
    // The shown point or its contents changed.
    void shownChanged();

private:
    QString freeName() const;
    void changed(bool byOperator);

    PointList& points_;
    PointSource& source_;
    std::function<void()> markModified_;
    int recordSelection_ = 0;
    int shown_ = -1;
};

}  // namespace workstation
