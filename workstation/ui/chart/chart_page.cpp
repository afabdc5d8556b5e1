/*
 * Builds one QChart per trend chart, each with a series per channel, as pages of a QStackedWidget,
 * and keeps them in step with ChartState through its signals. Point changes are merged into one
 * redraw on the next event-loop turn. Channel changes restyle the channel and redraw at once, and
 * look and axis changes are reapplied when signalled. redraw sets the axes of every chart but
 * refills only the visible chart's series. Mouse zooms are turned from view pixels into axis
 * values before they go to the state. ChartExport gets drawnView so exports see fresh points and
 * laid-out labels.
 */
#include "chart/chart_page.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

#include "chart/channel_popup.h"
#include "chart/chart_qcolor.h"
#include "chart/chart_tool_bar.h"
#include "chart/trend_chart_view.h"
#include "core/channels/channel_number.h"

namespace workstation::ui {
namespace {

constexpr int kTitlePixels = 13;
// Used when the plot has no width yet, for example before the first layout, so the state still
// gets a column count above zero.
constexpr int kFallbackColumns = 1000;
constexpr int kTimeLabelCount = 10;
constexpr int kValueLabelCount = 8;

// Indexed by chart number: index 1 gives the title "График изменения температуры".
const std::array<QString, kTrendCharts> kTitleEnds{QStringLiteral("измеряемого значения"),
                                                   QStringLiteral("температуры"), QStringLiteral("отклонения от НСХ"),
                                                   QStringLiteral("дрейфа")};

}  // namespace

ChartPage::ChartPage(ChartState& state, const ChartServices& services, QString programDir, QWidget* parent)
    : QWidget(parent),
      state_(state),
      services_(services),
      export_(services, std::move(programDir), [this] { return drawnView(); })
{
    setObjectName(QStringLiteral("chartPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ChartToolBar(state_, export_, this));
    stack_ = new QStackedWidget(this);
    layout->addWidget(stack_, 1);
    // Needs stack_ first, since every chart's view is added to it.
    buildCharts();

    // Points can arrive many times in one turn of the event loop; they are drawn once, after it.
    connect(&state_, &ChartState::pointsChanged, this, &ChartPage::scheduleRedraw);
    connect(&state_, &ChartState::channelChanged, this, [this](int no) {
        showChannel(no);
        redraw();
    });
    connect(&state_, &ChartState::lookChanged, this, &ChartPage::showLook);
    connect(&state_, &ChartState::axesChanged, this, &ChartPage::showAxes);
}

void ChartPage::buildCharts()
{
    popup_ = new ChannelPopup(this);
    connect(popup_, &ChannelPopup::channelClicked, this, &ChartPage::channelClicked);
    // Views are added to the stack in this order, so a chart's index here is also its stack page
    // and the navigator's chart number.
    for (std::size_t c = 0; c < charts_.size(); ++c)
        charts_.at(c) = buildChart(static_cast<int>(c));
    // Runs only after all charts exist, since showChannel walks every chart and the popup.
    for (int no = 1; no <= kChannelCount; ++no)
        showChannel(no);
    showLook();
    showAxes();
}

ChartPage::ChartParts ChartPage::buildChart(int index)
{
    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPixelSize(kTitlePixels);
    ChartParts parts;
    parts.chart = new QChart;
    parts.chart->setTitle(QStringLiteral("График изменения ") + kTitleEnds.at(static_cast<std::size_t>(index)));
    parts.chart->setTitleFont(titleFont);
    parts.chart->setTitleBrush(Qt::black);
    parts.time = LabelledAxis(parts.chart, Qt::AlignBottom);
    parts.value = LabelledAxis(parts.chart, Qt::AlignLeft);
    // One entry a line beside the plot: sixteen entries in a row above it do not fit a small screen.
    parts.chart->legend()->setAlignment(Qt::AlignRight);
    for (std::size_t i = 0; i < parts.series.size(); ++i) {
        auto* line = new QLineSeries(parts.chart);
        line->setName(QStringLiteral("Канал %1").arg(channelNo(i)));
        parts.chart->addSeries(line);
        // Every series shares the chart's two axes, so one axis range set in redraw applies to all
        // channels.
        line->attachAxis(parts.time.scale());
        line->attachAxis(parts.value.scale());
        parts.series.at(i) = line;
    }
    auto* view = new TrendChartView(parts.chart, stack_);
    // The chart index is captured so a drag is converted with that chart's own axes.
    connect(view, &TrendChartView::zoomed, this,
            [this, index](QPointF from, QPointF to) { mouseZoom(index, from, to); });
    connect(view, &TrendChartView::undone, &state_, &ChartState::undoZoom);
    connect(view, &TrendChartView::popupAsked, popup_, [this](QPoint at) { popup_->popup(at); });
    stack_->addWidget(view);
    parts.view = view;
    return parts;
}

QChart* ChartPage::chart(int index) const
{
    return charts_.at(static_cast<std::size_t>(index)).chart;
}

QLineSeries* ChartPage::series(int chart, int no) const
{
    return charts_.at(static_cast<std::size_t>(chart)).series.at(channelIndex(no));
}

void ChartPage::showChannel(int no)
{
    const QColor color = toQColor(state_.channelColor(no));
    const bool shown = state_.channelShown(no);
    for (const ChartParts& parts : charts_) {
        QLineSeries* line = parts.series.at(channelIndex(no));
        line->setColor(color);
        line->setVisible(shown);
    }
    // The popup entry gets the same colour and shown state as the lines.
    popup_->showChannel(no, shown, state_.channelColor(no));
}

void ChartPage::showLook()
{
    // No depth projection in the charts: a shadow under the plot stands in for it.
    const bool threeD = state_.threeD();
    for (const ChartParts& parts : charts_) {
        parts.chart->legend()->setVisible(state_.legend());
        parts.chart->setDropShadowEnabled(threeD);
        parts.chart->setPlotAreaBackgroundVisible(threeD);
        parts.chart->setPlotAreaBackgroundBrush(threeD ? QBrush(QColor(235, 235, 235)) : QBrush());
    }
}

void ChartPage::showAxes()
{
    // The stack shows whichever chart the navigator has current, then the axes and lines are
    // redrawn for it.
    stack_->setCurrentIndex(state_.navigator().current());
    redraw();
}

void ChartPage::channelClicked(int no, bool ctrl)
{
    // The entry's tick follows the channel, not the click: a cancelled colour leaves it as it was.
    popup_->channelAction(no)->setChecked(state_.channelShown(no));
    if (!ctrl) {
        // Toggles the channel: a shown channel is hidden and a hidden one shown.
        state_.setChannelVisible(!state_.channelShown(no), no);
        return;
    }
    // A cancelled dialog leaves the colour unchanged.
    if (const std::optional<QColor> chosen = services_.colors.choose()) {
        state_.setChannelColor(no, toChartColor(*chosen));
    }
}

void ChartPage::scheduleRedraw()
{
    // Only one timer is queued at a time; redraw clears the flag, so the next change after any
    // redraw schedules again.
    if (redrawPending_) return;
    redrawPending_ = true;
    QTimer::singleShot(0, this, [this] { redraw(); });
}

void ChartPage::redraw()
{
    redrawPending_ = false;
    const ChartNavigator& navigator = state_.navigator();
    for (std::size_t c = 0; c < charts_.size(); ++c) {
        const ChartAxes& axes = navigator.axes(static_cast<int>(c));
        charts_.at(c).time.show(axes.time, kTimeLabels, kTimeLabelCount);
        charts_.at(c).value.show(axes.value, kValueLabels, kValueLabelCount);
    }
    const ChartParts& visible = charts_.at(static_cast<std::size_t>(navigator.current()));
    // The plot's width in pixels is the column count the state reduces each line to.
    const int width = static_cast<int>(visible.chart->plotArea().width());
    const int columns = width > 0 ? width : kFallbackColumns;
    for (int no = 1; no <= kChannelCount; ++no) {
        QLineSeries* line = visible.series.at(channelIndex(no));
        const std::vector<TrendPoint> points = state_.visibleLine(no, columns);
        // A line with no points whose series is already empty is skipped. An empty result over a
        // filled series still replaces it, which clears it.
        if (points.empty() && line->count() == 0) continue;
        QList<QPointF> list;
        list.reserve(static_cast<qsizetype>(points.size()));
        for (const TrendPoint& p : points)
            list.append({p.minutes, p.value});
        // One replace call swaps all points of the series at once.
        line->replace(list);
    }
}

void ChartPage::mouseZoom(int chart, QPointF from, QPointF to)
{
    const ChartParts& parts = charts_.at(static_cast<std::size_t>(chart));
    const QRectF plot = parts.chart->plotArea();
    if (plot.width() <= 0 || plot.height() <= 0) return;
    const ChartAxes& shown = state_.navigator().axes(chart);
    const auto valueAt = [&](QPointF at) {
        // Maps a view pixel through the scene into chart coordinates, then scales it linearly over
        // the plot. With time 0 to 60, plot left 50 and width 600, x 350 gives 0 + 300/600 × 60 =
        // 30 minutes. The y value is measured down from value.max, because the value axis grows
        // upward.
        const QPointF p = parts.chart->mapFromScene(parts.view->mapToScene(at.toPoint()));
        return QPointF(shown.time.min + (p.x() - plot.left()) / plot.width() * (shown.time.max - shown.time.min),
                       shown.value.max - (p.y() - plot.top()) / plot.height() * (shown.value.max - shown.value.min));
    };
    const QPointF a = valueAt(from);
    const QPointF b = valueAt(to);
    // Dragged from top-left to bottom-right, the start point has the larger value, so b.y() and
    // a.y() give the value range low to high.
    state_.mouseZoom({{a.x(), b.x(), false}, {b.y(), a.y(), false}});
}

QChartView* ChartPage::drawnView()
{
    // Fills the series first, so a print or save does not show points still waiting for the queued
    // redraw.
    redraw();
    // New labels are laid out on the next turn of the event loop; a picture taken before would
    // show them cut short.
    QChartView* view = charts_.at(static_cast<std::size_t>(state_.navigator().current())).view;
    view->chart()->layout()->activate();
    return view;
}

}  // namespace workstation::ui
