/*
 * Builds a row of tool buttons and two combo boxes, each wired to a ChartState call, or to
 * ChartExport for printing and saving. The state is mirrored back into the toggles and combos
 * whenever it signals point, axis or look changes. The operator's input reaches the state through
 * clicked and activated. showState sets only checked states and current indexes, which emit
 * neither signal, so mirroring does not feed back into the state. Controls appear left to right in
 * the order they are added.
 */
#include "chart/chart_tool_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QToolButton>

#include <array>

#include "chart/chart_export.h"
#include "chart/chart_tool_icons.h"
#include "core/chart/chart_state.h"

namespace workstation::ui {
namespace {

// Side in pixels of the square buttons: the main actions use the large size, the zoom, pan and
// auto-scale buttons the small one.
constexpr int kBigButton = 25;
constexpr int kSmallButton = 21;

// Entry order is the chart number: it goes to chooseChart as is and comes back from
// navigator.current(), matching the chart page's order.
const QStringList kChartNames{QStringLiteral("Значение"), QStringLiteral("Температура"), QStringLiteral("Откл. от НСХ"),
                              QStringLiteral("Дрейф")};
// The entry index goes to chooseTimeWindow unchanged and comes back from navigator.timeWindow(),
// so index 0 is the blank entry and the rest must keep this order.
const QStringList kTimeTexts{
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

}  // namespace

ChartToolBar::ChartToolBar(ChartState& state, ChartExport& exporter, QWidget* parent) : QWidget(parent), state_(state)
{
    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(2);
    connect(addButton(QStringLiteral("BtnClear"), QStringLiteral("Очистить график"), kBigButton, ChartTool::Clear),
            &QToolButton::clicked, this, [this] { state_.clearPoints(); });
    threeDButton_ =
        addToggle(QStringLiteral("Btn3D"), QStringLiteral("Объемное изображение"), kBigButton, ChartTool::ThreeD);
    // clicked carries the button's new checked state, which is passed straight to the state.
    connect(threeDButton_, &QToolButton::clicked, this, [this](bool on) { state_.setThreeD(on); });
    legendButton_ = addToggle(QStringLiteral("BtnLegend"), QStringLiteral("Легенда"), kBigButton, ChartTool::Legend);
    connect(legendButton_, &QToolButton::clicked, this, [this](bool on) { state_.setLegend(on); });
    connect(addButton(QStringLiteral("BtnPrint"), QStringLiteral("Печать"), kBigButton, ChartTool::Print),
            &QToolButton::clicked, this, [&exporter] { exporter.print(); });
    connect(addButton(QStringLiteral("BtnSave"), QStringLiteral("Сохранить в WMF"), kBigButton, ChartTool::Save),
            &QToolButton::clicked, this, [&exporter] { exporter.saveAs(); });
    addStepButtons();
    autoXButton_ = addToggle(QStringLiteral("AutoX"), QStringLiteral("Автоматическое масштабирование по оси X"),
                             kSmallButton, ChartTool::AutoX);
    connect(autoXButton_, &QToolButton::clicked, this, [this](bool on) { state_.setAutoX(on); });
    autoYButton_ = addToggle(QStringLiteral("AutoY"), QStringLiteral("Автоматическое масштабирование по оси Y"),
                             kSmallButton, ChartTool::AutoY);
    connect(autoYButton_, &QToolButton::clicked, this, [this](bool on) { state_.setAutoY(on); });
    timeWindowChoice_ = addChoice(QStringLiteral("cbTime"), QStringLiteral("Диапазон времени"), kTimeTexts);
    // activated fires only on the operator's choice, not when showState selects an entry.
    connect(timeWindowChoice_, &QComboBox::activated, this, [this](int entry) { state_.chooseTimeWindow(entry); });
    chartChoice_ = addChoice(QStringLiteral("cbValue"), QStringLiteral("Ось Y"), kChartNames);
    connect(chartChoice_, &QComboBox::activated, this, [this](int chart) { state_.chooseChart(chart); });
    // The stretch keeps the controls packed at the left.
    bar->addStretch(1);

    connect(&state_, &ChartState::pointsChanged, this, &ChartToolBar::showState);
    connect(&state_, &ChartState::axesChanged, this, &ChartToolBar::showState);
    connect(&state_, &ChartState::lookChanged, this, &ChartToolBar::showState);
    // Sets the toggles and combos from the state before any change signal arrives.
    showState();
}

QToolButton* ChartToolBar::addButton(const QString& name, const QString& hint, int size, ChartTool picture)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setFixedSize(size, size);
    button->setIcon(chartToolIcon(picture));
    // Goes to the QHBoxLayout made in the constructor, so buttons can only be added after that
    // layout exists.
    layout()->addWidget(button);
    return button;
}

QToolButton* ChartToolBar::addToggle(const QString& name, const QString& hint, int size, ChartTool picture)
{
    QToolButton* button = addButton(name, hint, size, picture);
    button->setCheckable(true);
    return button;
}

void ChartToolBar::addStepButtons()
{
    struct StepButton {
        const char* name;
        const char* hint;
        ChartTool picture;
        ChartStep step;
    };
    // The literals are UTF-8 and are converted with fromUtf8 below so the Cyrillic hints read
    // correctly.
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
        QToolButton* button = addButton(QString::fromUtf8(s.name), QString::fromUtf8(s.hint), kSmallButton, s.picture);
        // Each button captures its own step by value, so the lambdas do not depend on the loop
        // variable.
        connect(button, &QToolButton::clicked, this, [this, step = s.step] { state_.step(step); });
    }
}

QComboBox* ChartToolBar::addChoice(const QString& name, const QString& hint, const QStringList& entries)
{
    auto* choice = new QComboBox(this);
    choice->setObjectName(name);
    choice->setToolTip(hint);
    // The entries' positions are the indexes the activated signal reports.
    choice->addItems(entries);
    layout()->addWidget(choice);
    return choice;
}

void ChartToolBar::showState()
{
    const ChartNavigator& navigator = state_.navigator();
    // Every value is read from the navigator or the state, so the controls show what the state
    // holds even when it changed without a click here.
    autoXButton_->setChecked(navigator.autoX());
    autoYButton_->setChecked(navigator.autoY());
    timeWindowChoice_->setCurrentIndex(navigator.timeWindow());
    chartChoice_->setCurrentIndex(navigator.current());
    legendButton_->setChecked(state_.legend());
    threeDButton_->setChecked(state_.threeD());
}

}  // namespace workstation::ui
