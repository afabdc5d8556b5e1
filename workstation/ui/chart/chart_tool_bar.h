#pragma once
// The chart page's toolbar: clearing, depth look, legend, printing and the metafile, zoom and pan
// steps, the automatic scales, the time window and the choice of chart. Its toggles and choices
// show the chart state's.
#include <QWidget>

class QComboBox;
class QToolButton;

namespace workstation {
class ChartState;
}

namespace workstation::ui {

class ChartExport;
enum class ChartTool;

class ChartToolBar : public QWidget {
    Q_OBJECT
public:
    ChartToolBar(ChartState& state, ChartExport& exporter, QWidget* parent);

private:
    QToolButton* addButton(const QString& name, const QString& hint, int size, ChartTool picture);
    QToolButton* addToggle(const QString& name, const QString& hint, int size, ChartTool picture);
    void addStepButtons();
    QComboBox* addChoice(const QString& name, const QString& hint, const QStringList& entries);
    void showState();

    ChartState& state_;
    QToolButton* legendButton_ = nullptr;
    QToolButton* threeDButton_ = nullptr;
    QToolButton* autoXButton_ = nullptr;
    QToolButton* autoYButton_ = nullptr;
    QComboBox* timeWindowChoice_ = nullptr;
    QComboBox* chartChoice_ = nullptr;
};

}  // namespace workstation::ui
