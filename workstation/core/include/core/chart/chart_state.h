#pragma once
// What the chart page shows: a run's points, the axes and toggles of the four charts, and the
// settings a project keeps (channel colours and visibility, legend, depth look). The page draws
// what this holds and hears of each change by a signal; channels are numbered 1..16.
#include <QObject>

#include <vector>

#include "core/chart/chart_navigator.h"
#include "core/chart/chart_settings.h"
#include "core/chart/graph_section.h"
#include "core/chart/trend_store.h"

namespace workstation {

class ChartState : public QObject, public TrendSink, public ChartSettingsOwner {
    Q_OBJECT
public:
    explicit ChartState(QObject* parent = nullptr);

    // The project file's "Graph" section, which the workstation registers.
    ProjectSection& projectSection() { return section_; }

    // TrendSink: a run's start clears the points and turns both automatic scales on.
    void clear() override;
    void addRow(const RowDisplay& row) override;

    // ChartSettingsOwner: legend and depth switched only where they differ.
    ChartSettings chartSettings() const override { return settings_; }
    void applyChartSettings(const ChartSettings& settings) override;

    const TrendStore& store() const { return store_; }
    const ChartNavigator& navigator() const { return navigator_; }
    bool channelShown(int no) const;
    ChartColor channelColor(int no) const;
    bool legend() const { return settings_.legend; }
    bool threeD() const { return settings_.threeD; }

    // The first channel shown sets the value chart's axis to its points exactly.
    void setChannelVisible(bool visible, int no);
    void setChannelColor(int no, ChartColor color);
    void setLegend(bool on);
    void setThreeD(bool on);
    // A project closed: default colours, every channel hidden; legend and depth stay.
    void resetView();
    void clearPoints();

    void chooseChart(int chart);
    void setAutoX(bool on);
    void setAutoY(bool on);
    void chooseTimeWindow(int entry);
    void step(ChartStep step);
    void mouseZoom(const ChartAxes& dragged);
    void undoZoom();

    // Channel `no`'s line on the visible chart within its time axis, reduced to `columns` pixel
    // columns; nothing while the channel is hidden.
    std::vector<TrendPoint> visibleLine(int no, int columns) const;

signals:
    // The points changed within a run's synchronised call: redraw soon, not inside it.
    void pointsChanged();
    void channelChanged(int no);
    void lookChanged();
    void axesChanged();

private:
    // Automatic axes follow the points of the shown channels.
    void fitAxes();
    void axesMoved();

    TrendStore store_;
    ChartNavigator navigator_;
    ChartSettings settings_ = ChartSettings::defaults();
    GraphSection section_{*this};
};

}  // namespace workstation
