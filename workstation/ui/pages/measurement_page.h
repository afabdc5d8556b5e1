#pragma once
// Page 3: the measurement table, the reference source, the measurement parameters, the place of
// the verification points, and the button that starts and stops a run. The page is the run's
// view: the run reaches it only through synchronised calls.
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "core/measurement/measurement_controller.h"
#include "core/measurement/measurement_table.h"
#include "core/measurement/measuring_model.h"
#include "core/points/reference_display.h"
#include "core/services/prompter.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTimer;

namespace workstation::ui {

class ColumnFitter;
class LargeValuesWindow;
class MeasurementTableModel;
class NumberEdit;
class NumberSpinBox;
class PointGroup;

struct MeasurementPageSetup {
    MeasurementTable& table;
    MeasuringModel& measuring;
    // Starts and stops the run the page shows; the button's caption follows it.
    MeasurementController& run;
    Prompter& prompter;
    std::function<void(const QString&)> showMessage;
    std::function<void()> markModified;  // a change that belongs to the project
    std::function<void()> updateState;   // the window's enabling rules after ExchangeActive changed
    // The channel table's rows; until the channel page provides them every row has no sensor.
    std::function<std::array<ChannelRowText, kChannelCount>()> channelRows = [] {
        return std::array<ChannelRowText, kChannelCount>{};
    };
    std::function<void(bool)> enableChannelClear = [](bool) {};
};

class MeasurementPage : public QWidget, public MeasurementView, public ReferenceDisplay {
    Q_OBJECT
public:
    explicit MeasurementPage(const MeasurementPageSetup& setup, QWidget* parent = nullptr);
    ~MeasurementPage() override;

    // Rows from the channel table and the reference items, keeping the chosen one when it is still
    // there; marks the project modified.
    void refreshChannels();
    // The same without marking the project: a project being opened.
    void rebuildRows();
    void clearValues();
    // The parameters and the fixed temperature of a new project.
    void prepareNewProject();
    // A closed project: values emptied, rows rebuilt.
    void resetProject();

    // Another exchange (a link check, an initialisation) disables "Вкл." while it runs.
    void applyExchangeState(bool exchangeActive);
    // The inversion check box and the large-digit windows come with the extended functions.
    void setExtendedFunctions(bool on);

    const MeasurementTable& table() const;
    QString fixedTemperatureText() const;
    // ReferenceDisplay: for the verification points.
    QString measuredReferenceText() const override;
    // The group " Запись результатов измерения " of the verification points, made after the page,
    // into its box; Tab reaches it before the buttons under the box.
    void holdPoints(PointGroup* points);
    LargeValuesWindow* largeWindow(int channel) const;
    // The large-digit windows are windows of their own: open ones would outlive the main window.
    void closeLargeWindows();

    // MeasurementView
    void runStarted() override;
    void showStatus(const QString& text) override;
    void selectRow(int previous, int row) override;
    void showRow(const RowDisplay& row) override;
    void runStopped() override;

signals:
    // "Записать в файл": the results file of the settings page, or one the operator chooses.
    void writeToFileRequested();

private:
    QWidget* buildReferenceGroup();
    QWidget* buildParameterGroup();
    void buildTable();
    // The serial and characteristic cells of a row that hosts a thermometer shown as one.
    void showSpans();
    void connectControls();
    void clickCell(int row, int column);
    void openPopup(const QPoint& position);
    void showLargeWindow();
    // The edit of the chosen source shown; a running run reads the source again.
    void showReferenceSource();
    // Rows first..last of the grid are redrawn shortly, together.
    void refreshRowsSoon(int first, int last);
    void refreshDirtyRows();
    void referenceChanged(int index);
    // The parameters and the reference source as the model holds them.
    void showValues();
    void toggleRun();
    // The caption follows the run; the button comes back after its exchange has ended, so that a
    // click on it can start the next run.
    void showRunStarted();
    void showRunStopped();

    MeasurementPageSetup setup_;
    MeasuringModel& measuring_;
    MeasurementTableModel* model_;
    QTableView* grid_;
    ColumnFitter* columns_ = nullptr;
    QComboBox* referenceCombo_;
    QLineEdit* measuredReference_;
    NumberEdit* fixedReference_;
    NumberSpinBox* driftLimit_;
    NumberSpinBox* waitMinutes_;
    NumberSpinBox* averaging_;
    QCheckBox* averagingOn_;
    QGroupBox* pointsGroup_;
    QPushButton* writeToFile_;
    QPushButton* goButton_;
    QCheckBox* invert_;
    QMenu* popup_;
    QAction* largeWindowSeparator_;
    QAction* largeWindowAction_;
    QTimer* rowRefresh_;
    int dirtyFirst_ = kChannelCount + 1;
    int dirtyLast_ = -1;
    int popupRow_ = 0;
    int popupColumn_ = 0;
    bool extendedFunctions_ = false;
    std::array<std::unique_ptr<LargeValuesWindow>, kChannelCount> largeWindows_;
};

}  // namespace workstation::ui
