#pragma once
// Page 5: the four trend charts (value, temperature, deviation, drift), one line per channel
// against the minutes of the run, drawn from the chart state: the points reduced to the plot's
// width, shortly after a run hands them over, and at once after the operator's changes.
#include <QString>
#include <QWidget>

#include <array>

#include "chart/chart_export.h"
#include "chart/chart_services.h"
#include "chart/labelled_axis.h"
#include "core/chart/chart_state.h"

class QChart;
class QChartView;
class QLineSeries;
class QStackedWidget;

namespace workstation::ui {

class ChannelPopup;

class ChartPage : public QWidget {
    Q_OBJECT
public:
    ChartPage(ChartState& state, const ChartServices& services, QString programDir, QWidget* parent = nullptr);

    ChartState& state() const { return state_; }
    ChartExport& chartExport() { return export_; }

    // A click on a channel's popup entry: with Ctrl the colour dialog, else visibility toggled.
    void channelClicked(int no, bool ctrl);
    // Brings the charts up to date now.
    void redraw();

    QChart* chart(int index) const;
    QLineSeries* series(int chart, int no) const;
    ChannelPopup* popup() const { return popup_; }

private:
    struct ChartParts {
        QChart* chart = nullptr;
        QChartView* view = nullptr;
        LabelledAxis time;
        LabelledAxis value;
        std::array<QLineSeries*, kChannelCount> series{};
    };
    void buildCharts();
    ChartParts buildChart(int index);
    void showChannel(int no);
    void showLook();
    void showAxes();
    void scheduleRedraw();
    // The visible chart's view, drawn and with its axes laid out for what it now shows.
    QChartView* drawnView();
    void mouseZoom(int chart, QPointF from, QPointF to);

    ChartState& state_;
    ChartServices services_;
    ChartExport export_;
    bool redrawPending_ = false;

    QStackedWidget* stack_ = nullptr;
    ChannelPopup* popup_ = nullptr;
    std::array<ChartParts, kTrendCharts> charts_{};
};

}  // namespace workstation::ui
