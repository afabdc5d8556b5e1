#include "pages/chart_page.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QWidgetAction>

#include <functional>

#include "chart/chart_tool_icons.h"
#include "chart/metafile_paint_device.h"

namespace workstation::ui {
namespace {

constexpr int kBigButton = 25;
constexpr int kSmallButton = 21;
constexpr int kTitlePixels = 13;
constexpr int kDragThreshold = 4;
constexpr double kPrintMargin = 0.01;
constexpr int kFallbackColumns = 1000;
constexpr int kTimeLabelCount = 10;
constexpr int kValueLabelCount = 8;
constexpr double kBelowStart = 1e-6;
constexpr int kMinorTicks = 4;

const std::array<QString, kTrendCharts> kChartNames{QStringLiteral("Значение"), QStringLiteral("Температура"),
                                                    QStringLiteral("Откл. от НСХ"), QStringLiteral("Дрейф")};
const std::array<QString, kTrendCharts> kTitleEnds{QStringLiteral("измеряемого значения"),
                                                   QStringLiteral("температуры"), QStringLiteral("отклонения от НСХ"),
                                                   QStringLiteral("дрейфа")};
const std::array<QString, kChartTimeWindows.size()> kTimeTexts{
    QString(),
    QStringLiteral("за 1    минуту"),
    QStringLiteral("за 5    минут"),
    QStringLiteral("за 10  минут"),
    QStringLiteral("за 15  минут"),
    QStringLiteral("за 30  минут"),
    QStringLiteral("за 1    час"),
    QStringLiteral("за 2    часа"),
    QStringLiteral("за 6    часов"),
    QStringLiteral("за 12  часов"),
    QStringLiteral("за 24  часа"),
    QStringLiteral("за 2     дня"),
    QStringLiteral("за 3     дня"),
    QStringLiteral("за 1     неделю"),
    QStringLiteral("за 1/2 месяца"),
    QStringLiteral("за 1     месяц"),
};

QColor qColor(ChartColor c)
{
    return {colorRed(c), colorGreen(c), colorBlue(c)};
}

// A drag down-right zooms into the dragged rectangle, one up-left undoes; a right click opens the popup.
class TrendChartView : public QChartView {
public:
    TrendChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent)
    {
        setRubberBand(QChartView::NoRubberBand);
        setCursor(Qt::CrossCursor);
    }
    std::function<void(QPointF, QPointF)> zoomed;
    std::function<void()> undone;
    std::function<void(QPoint)> popup;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton) {
            popup(event->globalPosition().toPoint());
        } else if (event->button() == Qt::LeftButton) {
            origin_ = event->position();
        }
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton) return;
        const QPointF end = event->position();
        const QPointF moved = end - origin_;
        if (moved.x() > kDragThreshold && moved.y() > kDragThreshold) {
            zoomed(origin_, end);
        } else if (moved.x() < -kDragThreshold && moved.y() < -kDragThreshold) {
            undone();
        }
        event->accept();
    }

private:
    QPointF origin_;
};

}  // namespace

ChartPage::ChartPage(const ChartServices& services, QString programDir, QWidget* parent)
    : QWidget(parent), services_(services), programDir_(std::move(programDir))
{
    setObjectName(QStringLiteral("chartPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    buildToolBar();
    stack_ = new QStackedWidget(this);
    layout->addWidget(stack_, 1);
    buildCharts();
    syncToggles();
}

QToolButton* ChartPage::addButton(const QString& name, const QString& hint, int size)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setFixedSize(size, size);
    layout()->itemAt(0)->layout()->addWidget(button);
    return button;
}

void ChartPage::buildToolBar()
{
    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);

    const auto plain = [this](const QString& name, const QString& hint, int size, ChartTool picture,
                              const std::function<void()>& action) {
        QToolButton* b = addButton(name, hint, size);
        b->setIcon(chartToolIcon(picture));
        connect(b, &QToolButton::clicked, this, action);
        return b;
    };
    const auto toggle = [this](const QString& name, const QString& hint, int size, ChartTool picture,
                               const std::function<void(bool)>& action) {
        QToolButton* b = addButton(name, hint, size);
        b->setIcon(chartToolIcon(picture));
        b->setCheckable(true);
        connect(b, &QToolButton::clicked, this, action);
        return b;
    };
    plain(QStringLiteral("BtnClear"), QStringLiteral("Очистить график"), kBigButton, ChartTool::Clear,
          [this] { clearPoints(); });
    threeDButton_ = toggle(QStringLiteral("Btn3D"), QStringLiteral("Объемное изображение"), kBigButton,
                           ChartTool::ThreeD, [this](bool on) { setThreeD(on); });
    legendButton_ = toggle(QStringLiteral("BtnLegend"), QStringLiteral("Легенда"), kBigButton, ChartTool::Legend,
                           [this](bool on) { setLegend(on); });
    plain(QStringLiteral("BtnPrint"), QStringLiteral("Печать"), kBigButton, ChartTool::Print, [this] { printChart(); });
    plain(QStringLiteral("BtnSave"), QStringLiteral("Сохранить в WMF"), kBigButton, ChartTool::Save,
          [this] { saveMetafile(); });
    struct StepButton {
        const char* name;
        const char* hint;
        ChartTool picture;
        ChartStep step;
    };
    const std::array<StepButton, 8> steps{{
        {"ZoomOutX", "Сжать график по оси X", ChartTool::ZoomOutX, ChartStep::ZoomOutX},
        {"ZoomInX", "Растянуть график по оси X", ChartTool::ZoomInX, ChartStep::ZoomInX},
        {"ZoomOutY", "Сжать график по оси Y", ChartTool::ZoomOutY, ChartStep::ZoomOutY},
        {"ZoomInY", "Растянуть график по оси Y", ChartTool::ZoomInY, ChartStep::ZoomInY},
        {"Left", "Сдвинуть график влево", ChartTool::Left, ChartStep::Left},
        {"Right", "Сдвинуть график вправо", ChartTool::Right, ChartStep::Right},
        {"Down", "Сдвинуть график вниз", ChartTool::Down, ChartStep::Down},
        {"Up", "Сдвинуть график вверх", ChartTool::Up, ChartStep::Up},
    }};
    for (const StepButton& s : steps) {
        plain(QString::fromUtf8(s.name), QString::fromUtf8(s.hint), kSmallButton, s.picture,
              [this, step = s.step] { this->step(step); });
    }
    autoXButton_ = toggle(QStringLiteral("AutoX"), QStringLiteral("Автоматическое масштабирование по оси X"),
                          kSmallButton, ChartTool::AutoX, [this](bool on) { setAutoX(on); });
    autoYButton_ = toggle(QStringLiteral("AutoY"), QStringLiteral("Автоматическое масштабирование по оси Y"),
                          kSmallButton, ChartTool::AutoY, [this](bool on) { setAutoY(on); });

    timeWindowChoice_ = new QComboBox(this);
    timeWindowChoice_->setObjectName(QStringLiteral("cbTime"));
    timeWindowChoice_->setToolTip(QStringLiteral("Диапазон времени"));
    for (const QString& text : kTimeTexts)
        timeWindowChoice_->addItem(text);
    connect(timeWindowChoice_, &QComboBox::activated, this, [this](int entry) { chooseTimeWindow(entry); });
    bar->addWidget(timeWindowChoice_);
    chartChoice_ = new QComboBox(this);
    chartChoice_->setObjectName(QStringLiteral("cbValue"));
    chartChoice_->setToolTip(QStringLiteral("Ось Y"));
    for (const QString& text : kChartNames)
        chartChoice_->addItem(text);
    connect(chartChoice_, &QComboBox::activated, this, [this](int chart) { chooseChart(chart); });
    bar->addWidget(chartChoice_);
    bar->addStretch(1);
}

void ChartPage::buildCharts()
{
    buildPopup();
    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPixelSize(kTitlePixels);
    for (int c = 0; c < kTrendCharts; ++c) {
        auto* chart = new QChart;
        chart->setTitle(QStringLiteral("График изменения ") + kTitleEnds.at(static_cast<std::size_t>(c)));
        chart->setTitleFont(titleFont);
        chart->setTitleBrush(Qt::black);
        chart->legend()->setVisible(false);
        const LabelledAxis time = addLabelledAxis(chart, Qt::AlignBottom);
        const LabelledAxis value = addLabelledAxis(chart, Qt::AlignLeft);
        for (int channel = 1; channel <= kChannelCount; ++channel) {
            auto* line = new QLineSeries(chart);
            line->setName(QStringLiteral("Канал %1").arg(channel));
            line->setColor(qColor(settings_.colors.at(static_cast<std::size_t>(channel - 1))));
            chart->addSeries(line);
            line->attachAxis(time.scale);
            line->attachAxis(value.scale);
            line->setVisible(false);
            series_.at(static_cast<std::size_t>(c)).at(static_cast<std::size_t>(channel - 1)) = line;
        }
        auto* view = new TrendChartView(chart, stack_);
        view->zoomed = [this, c](QPointF from, QPointF to) { mouseZoom(c, from, to); };
        view->undone = [this] {
            navigator_.undoZoom();
            syncToggles();
            redraw();
        };
        view->popup = [this](QPoint at) { popup_->popup(at); };
        stack_->addWidget(view);
        charts_.at(static_cast<std::size_t>(c)) = chart;
        views_.at(static_cast<std::size_t>(c)) = view;
        timeAxes_.at(static_cast<std::size_t>(c)) = time;
        valueAxes_.at(static_cast<std::size_t>(c)) = value;
    }
    for (int channel = 1; channel <= kChannelCount; ++channel)
        drawSwatch(channel);
    stack_->setCurrentIndex(0);
}

void ChartPage::buildPopup()
{
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("ChanPopup"));
    // A menu has no column break of its own: the entries are buttons in two columns, the second
    // beginning after half of the channels.
    auto* columns = new QWidget(popup_);
    auto* grid = new QGridLayout(columns);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(0);
    constexpr int kRows = kChannelCount / 2;
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        auto* action = new QAction(QStringLiteral("Канал %1").arg(channel), popup_);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, channel] {
            popup_->close();
            channelClicked(channel, QApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
        });
        channelActions_.at(static_cast<std::size_t>(channel - 1)) = action;
        auto* entry = new QToolButton(columns);
        entry->setDefaultAction(action);
        entry->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        entry->setAutoRaise(true);
        entry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        grid->addWidget(entry, (channel - 1) % kRows, (channel - 1) / kRows);
    }
    auto* entries = new QWidgetAction(popup_);
    entries->setDefaultWidget(columns);
    popup_->addAction(entries);
}

QAction* ChartPage::channelAction(int channel) const
{
    return channelActions_.at(static_cast<std::size_t>(channel - 1));
}

QLineSeries* ChartPage::series(int chart, int channel) const
{
    return series_.at(static_cast<std::size_t>(chart)).at(static_cast<std::size_t>(channel - 1));
}

void ChartPage::clear()
{
    store_.clear();
    navigator_.setAutoX(true);
    navigator_.setAutoY(true);
    syncToggles();
    scheduleRedraw();
}

void ChartPage::addRow(const RowDisplay& row)
{
    store_.addRow(row);
    scheduleRedraw();
}

void ChartPage::clearPoints()
{
    store_.clear();
    redraw();
}

void ChartPage::scheduleRedraw()
{
    if (redrawPending_) return;
    redrawPending_ = true;
    QTimer::singleShot(0, this, [this] { redraw(); });
}

void ChartPage::redraw()
{
    redrawPending_ = false;
    std::array<TrendExtent, kTrendCharts> shown{};
    for (int c = 0; c < kTrendCharts; ++c) {
        for (int channel = 1; channel <= kChannelCount; ++channel) {
            if (settings_.shown.at(static_cast<std::size_t>(channel - 1))) {
                shown.at(static_cast<std::size_t>(c)).include(store_.extent(static_cast<TrendChart>(c), channel));
            }
        }
    }
    navigator_.applyAutomatic(shown);
    for (int c = 0; c < kTrendCharts; ++c) {
        const ChartAxes& axes = navigator_.axes(c);
        setAxisRange(timeAxes_.at(static_cast<std::size_t>(c)), axes.time, kTimeLabels, kTimeLabelCount);
        setAxisRange(valueAxes_.at(static_cast<std::size_t>(c)), axes.value, kValueLabels, kValueLabelCount);
    }
    const int c = navigator_.current();
    const ChartAxes& axes = navigator_.axes(c);
    const int width = static_cast<int>(charts_.at(static_cast<std::size_t>(c))->plotArea().width());
    const int columns = width > 0 ? width : kFallbackColumns;
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        QLineSeries* line = series(c, channel);
        if (!settings_.shown.at(static_cast<std::size_t>(channel - 1))) {
            if (line->count() > 0) line->clear();
            continue;
        }
        const std::vector<TrendPoint> points =
            store_.reduced(static_cast<TrendChart>(c), channel, axes.time.min, axes.time.max, columns);
        QList<QPointF> list;
        list.reserve(static_cast<qsizetype>(points.size()));
        for (const TrendPoint& p : points)
            list.append({p.minutes, p.value});
        line->replace(list);
    }
}

ChartPage::LabelledAxis ChartPage::addLabelledAxis(QChart* chart, Qt::Alignment side)
{
    LabelledAxis axis{new QValueAxis(chart), new QCategoryAxis(chart)};
    axis.scale->setLabelsVisible(false);
    axis.scale->setMinorTickCount(kMinorTicks);
    axis.scale->setMinorGridLineVisible(false);
    axis.scale->setTickType(QValueAxis::TicksDynamic);
    axis.scale->setTickAnchor(0.0);
    axis.labels->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis.labels->setLineVisible(false);
    axis.labels->setGridLineVisible(false);
    axis.labels->setTruncateLabels(false);
    chart->addAxis(axis.scale, side);
    chart->addAxis(axis.labels, side);
    return axis;
}

void ChartPage::setAxisRange(const LabelledAxis& axis, const AxisRange& range, AxisLabelFormat format, int most)
{
    if (axis.scale->min() == range.min && axis.scale->max() == range.max && axis.labels->count() > 0) return;
    // The step first: the old one over a much wider range would ask for a great many ticks.
    if (range.max > range.min) axis.scale->setTickInterval(axisLabelStep(range.min, range.max, most, format));
    axis.scale->setRange(range.min, range.max);
    QCategoryAxis* labels = axis.labels;
    for (const QString& label : labels->categoriesLabels())
        labels->remove(label);
    // Each label closes a category that begins at the one before; the first begins just below the
    // axis, so that a label at its very start is still shown.
    labels->setStartValue(range.min - (range.max - range.min) * kBelowStart);
    for (const AxisLabel& label : axisLabels(range.min, range.max, most, format))
        labels->append(label.text, label.value);
    labels->setRange(range.min, range.max);
}

void ChartPage::syncToggles()
{
    autoXButton_->setChecked(navigator_.autoX());
    autoYButton_->setChecked(navigator_.autoY());
    timeWindowChoice_->setCurrentIndex(navigator_.timeWindow());
    legendButton_->setChecked(settings_.legend);
    threeDButton_->setChecked(settings_.threeD);
}

void ChartPage::step(ChartStep s)
{
    navigator_.step(s);
    syncToggles();
    redraw();
}

void ChartPage::setAutoX(bool on)
{
    navigator_.setAutoX(on);
    syncToggles();
    redraw();
}

void ChartPage::setAutoY(bool on)
{
    navigator_.setAutoY(on);
    syncToggles();
    redraw();
}

void ChartPage::chooseTimeWindow(int entry)
{
    navigator_.chooseTimeWindow(entry);
    syncToggles();
    redraw();
}

void ChartPage::chooseChart(int chart)
{
    chartChoice_->setCurrentIndex(chart);
    stack_->setCurrentIndex(chart);
    navigator_.choose(chart);
    syncToggles();
    redraw();
}

void ChartPage::mouseZoom(int c, QPointF from, QPointF to)
{
    const QRectF plot = charts_.at(static_cast<std::size_t>(c))->plotArea();
    if (plot.width() <= 0 || plot.height() <= 0) return;
    QChartView* view = views_.at(static_cast<std::size_t>(c));
    const ChartAxes& shown = navigator_.axes(c);
    const auto valueAt = [&](QPointF at) {
        const QPointF p = charts_.at(static_cast<std::size_t>(c))->mapFromScene(view->mapToScene(at.toPoint()));
        return QPointF(shown.time.min + (p.x() - plot.left()) / plot.width() * (shown.time.max - shown.time.min),
                       shown.value.max - (p.y() - plot.top()) / plot.height() * (shown.value.max - shown.value.min));
    };
    const QPointF a = valueAt(from);
    const QPointF b = valueAt(to);
    navigator_.mouseZoom({{a.x(), b.x(), false}, {b.y(), a.y(), false}});
    syncToggles();
    redraw();
}

void ChartPage::setLegend(bool on)
{
    settings_.legend = on;
    for (QChart* chart : charts_)
        chart->legend()->setVisible(on);
    syncToggles();
}

void ChartPage::setThreeD(bool on)
{
    // No depth projection in the charts: a shadow under the plot stands in for it.
    settings_.threeD = on;
    for (QChart* chart : charts_) {
        chart->setDropShadowEnabled(on);
        chart->setPlotAreaBackgroundVisible(on);
        chart->setPlotAreaBackgroundBrush(on ? QBrush(QColor(235, 235, 235)) : QBrush());
    }
    syncToggles();
}

void ChartPage::setChannelColor(int channel, ChartColor color)
{
    settings_.colors.at(static_cast<std::size_t>(channel - 1)) = color;
    for (int c = 0; c < kTrendCharts; ++c)
        series(c, channel)->setColor(qColor(color));
    drawSwatch(channel);
}

void ChartPage::drawSwatch(int channel)
{
    const bool ticked = settings_.shown.at(static_cast<std::size_t>(channel - 1));
    QPixmap swatch(16, 16);
    swatch.fill(ticked ? QColor(Qt::white) : palette().color(QPalette::Button));
    QPainter painter(&swatch);
    const int corner = ticked ? 3 : 4;
    painter.fillRect(corner, corner, 10, 10, Qt::black);
    painter.fillRect(corner + 1, corner + 1, 8, 8, qColor(settings_.colors.at(static_cast<std::size_t>(channel - 1))));
    painter.end();
    QAction* action = channelActions_.at(static_cast<std::size_t>(channel - 1));
    action->setIcon(QIcon(swatch));
    action->setChecked(ticked);
}

void ChartPage::setChannelVisible(bool visible, int channel)
{
    settings_.shown.at(static_cast<std::size_t>(channel - 1)) = visible;
    for (int c = 0; c < kTrendCharts; ++c)
        series(c, channel)->setVisible(visible);
    if (visible && std::count(settings_.shown.begin(), settings_.shown.end(), true) == 1) {
        navigator_.firstChannelShown(store_.extent(TrendChart::Value, channel));
    }
    drawSwatch(channel);
    redraw();
}

void ChartPage::channelClicked(int channel, bool ctrl)
{
    // The entry's tick follows the channel, not the click: a cancelled colour leaves it as it was.
    channelAction(channel)->setChecked(settings_.shown.at(static_cast<std::size_t>(channel - 1)));
    if (!ctrl) {
        setChannelVisible(!settings_.shown.at(static_cast<std::size_t>(channel - 1)), channel);
        return;
    }
    const std::optional<QColor> chosen =
        services_.colors.choose(qColor(settings_.colors.at(static_cast<std::size_t>(channel - 1))));
    if (chosen) setChannelColor(channel, chartColorFromRgb(chosen->red(), chosen->green(), chosen->blue()));
}

void ChartPage::applyChartSettings(const ChartSettings& settings)
{
    if (settings.legend != settings_.legend) setLegend(settings.legend);
    if (settings.threeD != settings_.threeD) setThreeD(settings.threeD);
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        setChannelColor(channel, settings.colors.at(static_cast<std::size_t>(channel - 1)));
        setChannelVisible(settings.shown.at(static_cast<std::size_t>(channel - 1)), channel);
    }
}

void ChartPage::resetView()
{
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        setChannelColor(channel, defaultChannelColor(channel));
        setChannelVisible(false, channel);
    }
}

void ChartPage::showError(const QString& text)
{
    services_.prompter.ask({kErrorTitle, text, Button::Ok, Button::None, PromptIcon::Error});
}

QChartView* ChartPage::laidOutView() const
{
    // New labels are laid out on the next turn of the event loop; a picture taken before would
    // show them cut short.
    QChartView* view = views_.at(static_cast<std::size_t>(navigator_.current()));
    view->chart()->layout()->activate();
    return view;
}

void ChartPage::printChart()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!services_.printing.setUp(printer)) return;
    redraw();
    QPainter painter;
    if (!painter.begin(&printer)) {
        showError(QStringLiteral("Не удалось начать печать графика"));
        return;
    }
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF target(page.width() * kPrintMargin, page.height() * kPrintMargin,
                        page.width() * (1 - 2 * kPrintMargin), page.height() * (1 - 2 * kPrintMargin));
    QChartView* view = laidOutView();
    view->render(&painter, target, view->rect(), Qt::IgnoreAspectRatio);
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        showError(QStringLiteral("Не удалось напечатать график"));
    }
}

void ChartPage::saveMetafile()
{
    // The page asks before an existing file is replaced; the dialog does not ask as well.
    const std::optional<QString> path =
        services_.files.chooseSave({.title = QStringLiteral("Сохранить в WMF"),
                                    .folder = programDir_,
                                    .filter = QStringLiteral("Windows Meta File (*.wmf)|*.wmf"),
                                    .defaultSuffix = QStringLiteral("wmf"),
                                    .mustExist = false,
                                    .confirmOverwrite = false});
    if (!path || path->isEmpty()) return;
    if (QFileInfo::exists(*path) &&
        services_.prompter.ask({QStringLiteral("Warning"), QStringLiteral("Файл уже существует. Перезаписать?"),
                                Button::Yes | Button::No, Button::None, PromptIcon::Warning}) != Button::Yes) {
        return;
    }
    if (const platform::file::WriteResult saved = writeMetafile(*path); !saved) {
        showError(QStringLiteral("Не удалось сохранить график в файл %1: %2")
                      .arg(*path, QString::fromStdString(saved.error)));
    }
}

platform::file::WriteResult ChartPage::writeMetafile(const QString& path) const
{
    QChartView* view = laidOutView();
    MetafilePaintDevice device(view->size());
    QPainter painter(&device);
    view->render(&painter, QRectF(QPointF(0, 0), view->size()), view->rect());
    painter.end();
    return device.writer().save(path.toStdString());
}

}  // namespace workstation::ui
