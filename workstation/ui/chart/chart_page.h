#pragma once
// Page 5: the four trend charts (value, temperature, deviation, drift), one line per channel
// against the minutes of the run, with the toolbar's zoom, pan, time windows, legend, depth look,
// printing and metafile export. It keeps the points itself and redraws them reduced to the plot's
// width shortly after a run hands them over.
#include <QString>
#include <QWidget>

#include <array>

#include "chart/chart_services.h"
#include "core/chart/axis_labels.h"
#include "core/chart/chart_navigator.h"
#include "core/chart/graph_section.h"
#include "core/chart/trend_store.h"

class QCategoryAxis;
class QChart;
class QChartView;
class QComboBox;
class QLineSeries;
class QMenu;
class QAction;
class QStackedWidget;
class QToolButton;
class QValueAxis;

namespace workstation::ui {

class ChartPage : public QWidget, public ChartSettingsOwner, public TrendSink {
    Q_OBJECT
public:
    ChartPage(const ChartServices& services, QString programDir, QWidget* parent = nullptr);

    // The project file's "Graph" section, for the main window to register.
    ProjectSection& projectSection() { return section_; }

    // TrendSink: a run's start and its rows; drawn on the next turn of the event loop.
    void clear() override;
    void addRow(const RowDisplay& row) override;

    // ChartSettingsOwner
    ChartSettings chartSettings() const override { return settings_; }
    void applyChartSettings(const ChartSettings& settings) override;

    // channel 1..16
    void setChannelVisible(bool visible, int channel);
    // A click on a channel's popup entry: with Ctrl the colour dialog, else visibility toggled.
    void channelClicked(int channel, bool ctrl);
    void step(ChartStep step);
    void setAutoX(bool on);
    void setAutoY(bool on);
    void chooseTimeWindow(int entry);
    void chooseChart(int chart);
    void setLegend(bool on);
    void setThreeD(bool on);
    void clearPoints();
    // A project closed: default colours, every channel hidden; legend and depth stay.
    void resetView();
    // The visible chart stretched over the page within 1 % margins; a failure is shown in a box.
    void printChart();
    // Asks for the file name; a failure is shown in a box.
    void saveMetafile();
    // The visible chart as a metafile at the view's size.
    platform::file::WriteResult writeMetafile(const QString& path) const;

    // Brings the charts up to date now.
    void redraw();

    const TrendStore& store() const { return store_; }
    const ChartNavigator& navigator() const { return navigator_; }
    QChart* chart(int index) const { return charts_.at(static_cast<std::size_t>(index)); }
    QLineSeries* series(int chart, int channel) const;
    QMenu* popup() const { return popup_; }
    // The popup's entry of channel 1..16: ticked while drawn, its swatch as picture.
    QAction* channelAction(int channel) const;

private:
    void buildToolBar();
    void buildCharts();
    void buildPopup();
    QToolButton* addButton(const QString& name, const QString& hint, int size);
    void setChannelColor(int channel, ChartColor color);
    void drawSwatch(int channel);
    void scheduleRedraw();
    void syncToggles();
    // One side of a chart: the scale the series are drawn on, with its ticks, minor ticks and grid
    // at round steps, and beside it their labels in the program's own number format.
    struct LabelledAxis {
        QValueAxis* scale = nullptr;
        QCategoryAxis* labels = nullptr;
    };
    static LabelledAxis addLabelledAxis(QChart* chart, Qt::Alignment side);
    void setAxisRange(const LabelledAxis& axis, const AxisRange& range, AxisLabelFormat format, int most);
    // The visible chart's view with its axes laid out for what it now shows.
    QChartView* laidOutView() const;
    void mouseZoom(int chart, QPointF from, QPointF to);
    void showError(const QString& text);

    ChartServices services_;
    QString programDir_;
    TrendStore store_;
    ChartNavigator navigator_;
    ChartSettings settings_ = ChartSettings::defaults();
    GraphSection section_{*this};
    bool redrawPending_ = false;

    QStackedWidget* stack_ = nullptr;
    std::array<QChart*, kTrendCharts> charts_{};
    std::array<QChartView*, kTrendCharts> views_{};
    std::array<LabelledAxis, kTrendCharts> timeAxes_{};
    std::array<LabelledAxis, kTrendCharts> valueAxes_{};
    std::array<std::array<QLineSeries*, kChannelCount>, kTrendCharts> series_{};
    QMenu* popup_ = nullptr;
    std::array<QAction*, kChannelCount> channelActions_{};
    QToolButton* legendButton_ = nullptr;
    QToolButton* threeDButton_ = nullptr;
    QToolButton* autoXButton_ = nullptr;
    QToolButton* autoYButton_ = nullptr;
    QComboBox* timeWindowChoice_ = nullptr;
    QComboBox* chartChoice_ = nullptr;
};

}  // namespace workstation::ui
