#pragma once
// The recorded points in the order of recording, each with its tick for the protocol, and the
// KTPR choice of the results page. Entry k of both point lists on the screen is point k here.
#include <vector>

#include "core/points/point.h"

namespace workstation {

class PointList {
public:
    int count() const { return static_cast<int>(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    bool contains(int k) const { return k >= 0 && k < count(); }

    Point& at(int k) { return entries_.at(static_cast<std::size_t>(k)).point; }
    const Point& at(int k) const { return entries_.at(static_cast<std::size_t>(k)).point; }
    // Chosen for the protocol (the tick of the point's entry on the results page).
    bool ticked(int k) const { return entries_.at(static_cast<std::size_t>(k)).ticked; }
    void setTicked(int k, bool ticked) { entries_.at(static_cast<std::size_t>(k)).ticked = ticked; }

    void append(Point point, bool ticked = false) { entries_.push_back({std::move(point), ticked}); }
    // Room for `count` points, so that appending them moves none of those held.
    void reserve(int count) { entries_.reserve(static_cast<std::size_t>(count)); }
    void removeAt(int k) { entries_.erase(entries_.begin() + k); }
    void clear() { entries_.clear(); }

    // The "КТПР" box: the protocol judges matched pairs.
    bool protocolKtpr = false;

private:
    struct Entry {
        Point point;
        bool ticked = false;
    };
    std::vector<Entry> entries_;
};

}  // namespace workstation
