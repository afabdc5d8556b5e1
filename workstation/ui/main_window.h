#pragma once
// The program's main window: six pages, menus, toolbar and status bar over the workstation. It
// builds the pages and connects them; creating it runs the start-up order up to the automatic
// opening of a project, closing it runs the shutdown order, each with the workstation's steps.
#include <QMainWindow>
#include <QStringList>

#include <array>
#include <functional>

#include "calibration/calibration_setup.h"
#include "chart/dialog_color_chooser.h"
#include "chart/dialog_print_setup.h"
#include "core/device/library_binding.h"
#include "core/program/workstation.h"
#include "core/project/project_window.h"
#include "program_services.h"

class QAbstractItemView;
class QTabWidget;

namespace workstation::ui {

class AboutDialog;
class AccessDialog;
class CableCalibrationDialog;
class ChannelsPage;
class ThermometerLibraryPage;
class KtprDialog;
class ChartPage;
class MainActions;
class MeasurementPage;
class ProgramOptionsDialog;
class ResistorCalibrationDialog;
class SettingsPage;
class PointGroup;
class ResultsPage;
class StatusPanes;
class VoltageCalibrationDialog;

// Start-up progress in percent, shown by the splash window.
using ProgressReport = std::function<void(int percent)>;

struct MainWindowSetup {
    Workstation& workstation;
    const VeskFunctions& vesk;
    const PortixFunctions& portix;
    ProgramServices services;
    QStringList arguments;  // the program's command line, the program first
    ProgressReport progress = [](int) {};
    // The chart's printer choice; without one the print dialog asks.
    PrintSetup* printing = nullptr;
};

class MainWindow : public QMainWindow, public ProjectWindow {
    Q_OBJECT
public:
    // Positions of the pages in the page control.
    enum Page {
        ThermometersPageIndex,
        SettingsPageIndex,
        ChannelsPageIndex,
        MeasurementPageIndex,
        ResultsPageIndex,
        ChartPageIndex,
        PageCount = IniProjectStore::kPageCount
    };
    static_assert(ChartPageIndex + 1 == PageCount);

    explicit MainWindow(const MainWindowSetup& setup, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The dialogs that live for the whole run, created after the window; progress 45..100.
    void createDialogs(const ProgressReport& progress);

    // The lock of the ADC settings (opened from the settings page's access field).
    void showAccessDialog();

    ProjectCommands& commands() { return workstation_.commands(); }
    MainActions& actions() { return *actions_; }
    StatusPanes& status() { return *status_; }
    QTabWidget* pages() const { return tabs_; }
    MeasurementPage& measurementPage() { return *measurementPage_; }
    MeasurementController& measurementController() { return workstation_.measurementController(); }
    ChartPage& chartPage() { return *chartPage_; }
    // The run's model side: the settings and channel pages plug their readers in here.
    ProgramMeasurementInputs& measurementInputs() { return workstation_.measurementInputs(); }
    AboutDialog& aboutDialog();
    AccessDialog& accessDialog();
    // The KTPR protocol dialog, which the protocol command shows.
    KtprDialog& ktprDialog();
    ProgramOptionsDialog& programOptionsDialog();
    // The three calibration dialogs of the menu "Калибровка".
    ResistorCalibrationDialog& resistorCalibrationDialog();
    VoltageCalibrationDialog& voltageCalibrationDialog();
    CableCalibrationDialog& cableCalibrationDialog();
    SettingsPage& settingsPage() { return *settingsPage_; }
    PointCommands& pointCommands() { return workstation_.pointCommands(); }
    ResultsPage& resultsPage() { return *resultsPage_; }
    PointGroup& pointGroup() { return *pointGroup_; }
    // The channel table over the sixteen channels, and the two pages of the thermometers and channels.
    ChannelTable& channelTable() { return workstation_.channelTable(); }
    ChannelsPage& channelsPage() { return *channelsPage_; }
    ThermometerLibraryPage& thermometerPage() { return *thermometerPage_; }

    // ProjectWindow
    void applyState(const StateView& view) override;
    void setCaption(const QString& caption) override;
    void showMessage(const QString& text) override;
    void showProjectPath(const QString& path) override;
    void prepareNewProject() override;
    void resetProjectPages() override;
    void commitEdits(bool leavingProject) override;
    void showPage(int page) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildFrame();
    // The start-up order: the workstation's first steps, pages, state, device handles, options and
    // the automatic opening of a project.
    void startUp(const MainWindowSetup& setup);
    void buildPages(const ProgressReport& progress);
    // The pages re-read what loading a project section changed.
    void connectStore();
    // The record list on the measurement page and the results page over the points.
    QWidget* buildPointPages();
    // "Протокол" over the ticked points; the button stays disabled while it runs.
    void writeProtocol();
    void connectCommands();
    // The run reads the channel table's rows and the thermometer list.
    void connectMeasurementInputs();
    std::array<ChannelRowText, kChannelCount> channelRows();
    void applyAdcAccess();
    void connectSettingsPage();
    void showProgramOptions();
    CalibrationSetup calibrationSetup();
    void connectCalibration();
    // The thermometer editor is stored before; afterwards every cable list is read again from vesk.ini.
    void showCableCalibration();
    // The pages show the cable lists the workstation read again.
    void refreshCableLists();
    void showAdcDialog(int preset);
    void showHelp();
    void showError(const QString& text);
    // The grid whose open edit a command that may leave the project leaves open: the channel table
    // while points are recorded, since taking its edit would delete them; none otherwise.
    const QAbstractItemView* pointDeletingEdit() const;
    void shutDown();
    // The thermometer editor committed, then the workstation stores the library and every ADC
    // configuration; a failure is shown.
    void saveLibraryAndAdc();
    void connectChannelTable();
    void connectWorkstation();

    Workstation& workstation_;
    const VeskFunctions& vesk_;
    const PortixFunctions& portix_;
    ProgramServices services_;
    PrintSetup& printing_;
    MainActions* actions_;
    StatusPanes* status_;
    QTabWidget* tabs_;
    ThermometerLibraryPage* thermometerPage_ = nullptr;
    ChannelsPage* channelsPage_ = nullptr;
    MeasurementPage* measurementPage_ = nullptr;
    DialogColorChooser colorChooser_;
    DialogPrintSetup printSetup_;
    ChartPage* chartPage_ = nullptr;
    AboutDialog* aboutDialog_ = nullptr;
    AccessDialog* accessDialog_ = nullptr;
    KtprDialog* ktprDialog_ = nullptr;
    ProgramOptionsDialog* optionsDialog_ = nullptr;
    ResistorCalibrationDialog* resistorCalibrationDialog_ = nullptr;
    VoltageCalibrationDialog* voltageCalibrationDialog_ = nullptr;
    CableCalibrationDialog* cableCalibrationDialog_ = nullptr;
    SettingsPage* settingsPage_ = nullptr;
    ResultsPage* resultsPage_ = nullptr;
    PointGroup* pointGroup_ = nullptr;
    bool shutDown_ = false;
};

}  // namespace workstation::ui
