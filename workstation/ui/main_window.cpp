/*
 * Builds the main window over a workstation and wires it together: the frame with menus, toolbar
 * and tab control, then six pages created in the order their contents depend on each other, then
 * connections from actions, pages and workstation signals into the workstation's project commands.
 * Construction runs buildFrame and then startUp, which ends by possibly opening a project
 * automatically. Dialogs are created on first use by their accessors and parented to the window;
 * createDialogs forces them early. The window's own tab switches run under a QSignalBlocker, so
 * only the operator's switches reach the currentChanged handler. Closing runs shutDown once,
 * guarded by shutDown_.
 */
#include "main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

#include "about_dialog.h"
#include "access_dialog.h"
#include "calibration/cable_calibration_dialog.h"
#include "calibration/resistor_calibration_dialog.h"
#include "calibration/voltage_calibration_dialog.h"
#include "chart/chart_page.h"
#include "commit_edits.h"
#include "core/channels/channel_number.h"
#include "core/measurement/channel_row_texts.h"
#include "core/vocabulary/vocabulary.h"
#include "main_actions.h"
#include "open_edit_guard.h"
#include "pages/channels_page.h"
#include "pages/measurement_page.h"
#include "pages/point_group.h"
#include "pages/results_page.h"
#include "pages/settings_page.h"
#include "report/ktpr_dialog.h"
#include "settings/program_options_dialog.h"
#include "status_panes.h"
#include "thermometers/thermometer_editor.h"
#include "thermometers/thermometer_library_page.h"
#include "widgets/enter_presses_button.h"

namespace workstation::ui {

namespace {

// Indexed by the Page enum: buildPages adds tab i with caption i, so this order must match the
// enum's order.
const std::array<QString, MainWindow::PageCount> kPageCaptions = {
    QStringLiteral("Обр. терм-ры"), QStringLiteral("Настройки"),  QStringLiteral("Каналы"),
    QStringLiteral("Измерение"),    QStringLiteral("Результаты"), QStringLiteral("График"),
};

// The window's minimum size; the start size is also raised to at least this.
constexpr int kMinimumWidth = 780;
constexpr int kMinimumHeight = 534;
// Wide enough for every column of the measurement table beside its controls.
constexpr QSize kStartSize(1360, 900);

// Adapts the results page's QPushButton to the protocol-button interface that the workstation's
// protocol writer takes. The pointer is not owned, and writeProtocol keeps the adapter on the
// stack for one call only.
class PushProtocolButton : public report::ProtocolButton {
public:
    explicit PushProtocolButton(QPushButton* button) : button_(button) {}
    void setProtocolEnabled(bool enabled) override { button_->setEnabled(enabled); }

private:
    QPushButton* button_;
};

}  // namespace

// printing_ refers to setup.printing when one is given, otherwise to the window's own printSetup_.
// statusBar() creates the status bar that StatusPanes fills.
MainWindow::MainWindow(const MainWindowSetup& setup, QWidget* parent)
    : QMainWindow(parent),
      workstation_(setup.workstation),
      vesk_(setup.vesk),
      portix_(setup.portix),
      services_(setup.services),
      printing_(setup.printing != nullptr ? *setup.printing : printSetup_),
      actions_(new MainActions(this)),
      status_(new StatusPanes(statusBar(), services_.clock)),
      tabs_(new QTabWidget(this))
{
    // Registers the window as the commands' ProjectWindow, so applyState and the other overrides
    // reach it; the destructor clears this again.
    workstation_.commands().setWindow(this);
    buildFrame();
    startUp(setup);
}

// Clears every handler that captures this, so the workstation, which outlives the window, calls
// nothing on a destroyed window.
MainWindow::~MainWindow()
{
    workstation_.workers().setExchangeEndedHandler({});
    workstation_.settings().setActivePageSource({});
    workstation_.commands().setWindow(nullptr);
    // The workstation outlives the window: tearing the pages down reaches no slot of it.
    workstation_.disconnect(this);
}

void MainWindow::buildFrame()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kMainCaption);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // Clamps the start size to the screen, then raises it to the minimum. On a 1280x720 available
    // area the size is 1280x720; on a 700x500 area it is 780x534.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(kStartSize.boundedTo(screen->availableGeometry().size()).expandedTo(minimumSize()));
    actions_->buildMenus(menuBar());
    QToolBar* toolBar = addToolBar(QStringLiteral("Панель инструментов"));
    toolBar->setObjectName(QStringLiteral("tbMain"));
    toolBar->setMovable(false);
    actions_->buildToolBar(toolBar);
    tabs_->setObjectName(QStringLiteral("pcMain"));
    tabs_->setStyleSheet(QStringLiteral("QTabBar::tab { width: 128px; }"));
    setCentralWidget(tabs_);
    // Both helpers are parented to the window. The guard gets pointDeletingEdit as a callback, so
    // each time it asks it sees the current point state, not the state at build time.
    new OpenEditGuard(this, [this] { return pointDeletingEdit(); });
    new EnterPressesButton(this);
}

void MainWindow::startUp(const MainWindowSetup& setup)
{
    // Must come first, because the pages take references from the workstation as they are built.
    workstation_.startUp(setup.arguments);
    buildPages(setup.progress);
    connectStore();
    connectChannelTable();
    connectWorkstation();

    // Runs after the pages exist, because applyState and applyAdcAccess use the settings and
    // thermometer pages without a null check.
    commands().updateState();
    applyAdcAccess();

    workstation_.openDevice(vesk_);
    // The page build reports 10 to 30; the device handle brings the splash to 40.
    setup.progress(40);

    const StartupOptions options = workstation_.readStartupOptions();
    // The menu and toolbar actions are connected only here, so until this point triggering them
    // does nothing.
    connectCommands();
    // After each device exchange, the command state is refreshed before the measurement controller
    // is told that the exchange ended.
    workstation_.workers().setExchangeEndedHandler([this] {
        commands().updateState();
        workstation_.measurementController().exchangeEnded();
    });
    // The busy state holds from here; the thread's synchronised calls run once the event loop does.
    if (commands().openAtStartup(options)) workstation_.deviceLink().startInitialization();
}

void MainWindow::connectStore()
{
    IniProjectStore& store = workstation_.store();
    // The reference entries come from the loaded channels; the ticks read change them again.
    store.addLoadStep(project_sections::kChannels, [this] { measurementPage_->rebuildRows(); });
    // Both sections rebuild the measurement rows, so whichever of them loads last leaves the rows
    // current.
    store.addLoadStep(project_sections::kMeasureResults, [this] { measurementPage_->rebuildRows(); });
    // Loaded ticks are shown on the thermometer page.
    workstation_.ticksSection().setLoadedHandler([this] { thermometerPage_->showTicks(); });
}

void MainWindow::buildPages(const ProgressReport& progress)
{
    // Created in the order in which their contents depend on each other; shown in page order.
    std::array<QWidget*, PageCount> pages{};
    auto markModified = [this] { workstation_.markModified(); };
    // Built first: the library must be shown before loadChannels, because the channels refer to
    // its thermometers.
    thermometerPage_ =
        new ThermometerLibraryPage({workstation_, channelTable(), workstation_.measurementController(),
                                    services_.prompter, markModified, [this] { return workstation_.saveLibrary(); }},
                                   tabs_);
    pages[ThermometersPageIndex] = thermometerPage_;
    progress(10);
    channelsPage_ = new ChannelsPage(channelTable(), services_.prompter, markModified, tabs_);
    pages[ChannelsPageIndex] = channelsPage_;
    thermometerPage_->showLibrary();
    workstation_.loadChannels();
    progress(20);
    // The chart page is created before the measurement page but takes its tab at ChartPageIndex,
    // the last position.
    chartPage_ =
        new ChartPage(workstation_.chart(), {services_.prompter, services_.fileChooser, colorChooser_, printing_},
                      workstation_.programDir(), tabs_);
    measurementPage_ =
        new MeasurementPage({.table = workstation_.measurementTable(),
                             .measuring = workstation_.measuring(),
                             .run = workstation_.measurementController(),
                             .prompter = services_.prompter,
                             .showMessage = [this](const QString& text) { status_->showMessage(text); },
                             .markModified = markModified,
                             .updateState = [this] { commands().updateState(); },
                             .channelRows = [this] { return channelRows(); },
                             .enableChannelClear = [this](bool on) { channelsPage_->clearButton()->setEnabled(on); }},
                            tabs_);
    // The measurement inputs are wired as soon as the measurement page exists. readLink and
    // readSettings are set only after the settings page is built and before loadSettings reads
    // into it.
    connectMeasurementInputs();
    workstation_.pointSource().setReferenceDisplay(*measurementPage_);
    connect(measurementPage_, &MeasurementPage::writeToFileRequested, this,
            [this] { workstation_.resultsCommand().writeToFile(); });
    pages[MeasurementPageIndex] = measurementPage_;
    progress(25);
    pages[ResultsPageIndex] = buildPointPages();
    settingsPage_ = new SettingsPage(
        workstation_.settings(),
        {services_.fileChooser, services_.prompter, services_.clock, workstation_.programDir()}, tabs_);
    pages[SettingsPageIndex] = settingsPage_;
    measurementInputs().readLink = [this] { return workstation_.settings().linkSettings(); };
    measurementInputs().readSettings = [this] { return runSettingsOf(workstation_.settings()); };
    workstation_.loadSettings(portix_);
    progress(30);
    pages[ChartPageIndex] = chartPage_;
    // Keeps addTab's currentChanged signals quiet while the tabs are filled in enum order.
    const QSignalBlocker quiet(tabs_);
    for (int i = 0; i < PageCount; ++i) {
        tabs_->addTab(pages[i], kPageCaptions[i]);
    }
    tabs_->setCurrentIndex(ThermometersPageIndex);
}

void MainWindow::connectMeasurementInputs()
{
    measurementInputs().passShownThermometer = [this] { thermometerPage_->redrawHosts(); };
    // Page indexes are turned into channel numbers by channelNo before the channel table is
    // queried or written.
    measurementInputs().readChannelSetup = [this](int index) {
        return channelSetupOf(channelTable().setupOf(channelNo(index)), workstation_.thermometers(),
                              workstation_.device());
    };
    measurementInputs().writeRange = [this](int index, const QString& tmin, const QString& tmax) {
        channelTable().setRange(channelNo(index), tmin, tmax);
    };
}

std::array<ChannelRowText, kChannelCount> MainWindow::channelRows()
{
    // Texts for every one of the kChannelCount rows, built from the workstation's channels and the
    // channel table.
    return channelRowTexts(workstation_.channels(), channelTable());
}

QWidget* MainWindow::buildPointPages()
{
    // The point group is created without a Qt parent and is handed to the measurement page through
    // holdPoints.
    pointGroup_ = new PointGroup(pointCommands());
    measurementPage_->holdPoints(pointGroup_);
    resultsPage_ = new ResultsPage(pointCommands(), workstation_.pointSource(), tabs_);
    connect(resultsPage_, &ResultsPage::protocolRequested, this, &MainWindow::writeProtocol);
    return resultsPage_;
}

void MainWindow::writeProtocol()
{
    // The adapter lives only for this call, and the call receives it by reference.
    PushProtocolButton button(resultsPage_->protocolButton());
    workstation_.writeProtocol({vesk_, services_.documents, ktprDialog(), button});
}

void MainWindow::connectChannelTable()
{
    channelTable().setThermometerListener([this](int position) {
        // Only a change at the position the thermometer editor currently shows redraws the editor;
        // other positions are ignored.
        if (position == thermometerPage_->editorPosition()) thermometerPage_->refreshShownThermometer();
    });
}

void MainWindow::connectWorkstation()
{
    connect(&workstation_, &Workstation::projectModified, this, [this] { commands().updateState(); });
    connect(&workstation_, &Workstation::extendedFunctionsChanged, this,
            [this] { measurementPage_->setExtendedFunctions(workstation_.extendedFunctions()); });
    connect(&workstation_, &Workstation::cablesChanged, this, &MainWindow::refreshCableLists);
    connect(&workstation_, &Workstation::accessChanged, this, &MainWindow::applyAdcAccess);
}

void MainWindow::connectCommands()
{
    // Turns a ProjectCommands member into a slot that calls commands() at trigger time, so each
    // action always reaches the workstation's current command object.
    auto run = [this](void (ProjectCommands::*command)()) { return [this, command] { (commands().*command)(); }; };
    connect(actions_->newProject, &QAction::triggered, this, run(&ProjectCommands::commandNew));
    connect(actions_->openProject, &QAction::triggered, this, run(&ProjectCommands::commandOpen));
    connect(actions_->saveProject, &QAction::triggered, this, run(&ProjectCommands::commandSave));
    connect(actions_->saveProjectAs, &QAction::triggered, this, run(&ProjectCommands::commandSaveAs));
    connect(actions_->closeProject, &QAction::triggered, this, run(&ProjectCommands::commandClose));
    connect(actions_->exit, &QAction::triggered, this, &QWidget::close);
    connect(actions_->help, &QAction::triggered, this, &MainWindow::showHelp);
    connect(actions_->about, &QAction::triggered, this, [this] { aboutDialog().exec(); });
    for (int i = 0; i < kAdcPresetCount; ++i) {
        // i is captured by value, so each ADC action opens its own preset, 0 to kAdcPresetCount -
        // 1.
        connect(actions_->adc[i], &QAction::triggered, this, [this, i] { showAdcDialog(i); });
    }
    connect(actions_->programOptions, &QAction::triggered, this, &MainWindow::showProgramOptions);
    connectCalibration();
    connectSettingsPage();
    // Only the operator's page changes count; the window's own ones run with signals blocked.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
        // Any pending thermometer edit is saved on every operator tab switch. Channels are
        // refreshed on the measurement page only when no run is active, and the project is marked
        // modified.
        thermometerPage_->saveIfModified();
        if (page == MeasurementPageIndex && !workstation_.measurementController().running())
            measurementPage_->refreshChannels();
        workstation_.markModified();
    });
}

void MainWindow::connectSettingsPage()
{
    // The settings read the active page index through this callback when they need it.
    workstation_.settings().setActivePageSource([this] { return tabs_->currentIndex(); });
    connect(settingsPage_, &SettingsPage::checkRequested, this, [this] { workstation_.deviceLink().startCheck(); });
    connect(settingsPage_, &SettingsPage::initializationRequested, this,
            [this] { workstation_.deviceLink().startInitialization(); });
    connect(settingsPage_, &SettingsPage::openProjectRequested, this, [this] { commands().commandOpen(); });
    connect(settingsPage_, &SettingsPage::accessRequested, this, &MainWindow::showAccessDialog);
}

// Each accessor creates its dialog if it is missing, so the order here only sets when each dialog
// is built and the progress it reports, from 45 to 100.
void MainWindow::createDialogs(const ProgressReport& progress)
{
    ktprDialog();
    progress(45);
    resistorCalibrationDialog();
    progress(55);
    voltageCalibrationDialog();
    progress(65);
    cableCalibrationDialog();
    progress(75);
    aboutDialog();
    progress(80);
    accessDialog();
    progress(85);
    programOptionsDialog();
    progress(90);
    cableCalibrationDialog().addDialog();
    progress(100);
}

ResistorCalibrationDialog& MainWindow::resistorCalibrationDialog()
{
    // Created on first use and parented to the window, which deletes it; later calls return the
    // same dialog.
    if (resistorCalibrationDialog_ == nullptr)
        resistorCalibrationDialog_ = new ResistorCalibrationDialog(calibrationSetup(), this);
    return *resistorCalibrationDialog_;
}

VoltageCalibrationDialog& MainWindow::voltageCalibrationDialog()
{
    if (voltageCalibrationDialog_ == nullptr)
        voltageCalibrationDialog_ = new VoltageCalibrationDialog(calibrationSetup(), this);
    return *voltageCalibrationDialog_;
}

CableCalibrationDialog& MainWindow::cableCalibrationDialog()
{
    if (cableCalibrationDialog_ == nullptr)
        cableCalibrationDialog_ = new CableCalibrationDialog(calibrationSetup(), this);
    return *cableCalibrationDialog_;
}

CalibrationSetup MainWindow::calibrationSetup()
{
    return {workstation_.calibrationEngines(),
            workstation_.workers(),
            workstation_.cables(),
            workstation_.lists(),
            workstation_.settings(),
            [this] { return workstation_.adcMenuVisible(); },
            [this] { return workstation_.accessLevel(); },
            workstation_.ini(),
            services_.prompter,
            services_.help,
            services_.clock};
}

void MainWindow::connectCalibration()
{
    connect(actions_->calibration[0], &QAction::triggered, this, [this] { resistorCalibrationDialog().exec(); });
    connect(actions_->calibration[1], &QAction::triggered, this, [this] { voltageCalibrationDialog().exec(); });
    connect(actions_->calibration[2], &QAction::triggered, this, &MainWindow::showCableCalibration);
}

void MainWindow::showCableCalibration()
{
    // exec is modal, so the cables are reloaded only after the operator closes the dialog.
    cableCalibrationDialog().exec();
    workstation_.reloadCables();
}

void MainWindow::refreshCableLists()
{
    // Cable lists are re-read by the thermometer page, the shown thermometer is redrawn and the
    // channel table is told its lists changed.
    thermometerPage_->reloadCables();
    thermometerPage_->refreshShownThermometer();
    channelTable().listsChanged();
}

ProgramOptionsDialog& MainWindow::programOptionsDialog()
{
    if (optionsDialog_ == nullptr) {
        optionsDialog_ =
            new ProgramOptionsDialog(workstation_.ini(), services_.fileChooser, workstation_.programDir(), this);
    }
    return *optionsDialog_;
}

void MainWindow::showProgramOptions()
{
    // A status message is shown only when the dialog returns one.
    if (const std::optional<QString> status = programOptionsDialog().run()) showMessage(*status);
}

AboutDialog& MainWindow::aboutDialog()
{
    if (aboutDialog_ == nullptr) {
        aboutDialog_ = new AboutDialog(this);
    }
    return *aboutDialog_;
}

AccessDialog& MainWindow::accessDialog()
{
    if (accessDialog_ == nullptr) {
        accessDialog_ = new AccessDialog(this);
    }
    return *accessDialog_;
}

KtprDialog& MainWindow::ktprDialog()
{
    if (ktprDialog_ == nullptr) {
        ktprDialog_ = new KtprDialog(workstation_.ini(), services_.prompter, services_.help, this);
    }
    return *ktprDialog_;
}

void MainWindow::showAccessDialog()
{
    // The workstation gets the word only when the dialog returns one; applyAdcAccess runs on the
    // workstation's accessChanged signal.
    if (const std::optional<QString> word = accessDialog().askWord()) workstation_.enterAccessWord(*word);
}

void MainWindow::applyAdcAccess()
{
    // One flag drives the ADC menu, the correction controls, the access-level display and the
    // thermometer page's ADC controls together.
    const bool visible = workstation_.adcMenuVisible();
    actions_->adcMenu()->menuAction()->setVisible(visible);
    settingsPage_->setCorrectionVisible(visible);
    settingsPage_->showAccessLevel(workstation_.accessLevel(), visible);
    thermometerPage_->setAdcControlsVisible(visible);
}

void MainWindow::showAdcDialog(int preset)
{
    // The preset keeps what the dialog left in it and is stored at shutdown.
    workstation_.device()->preset(preset).showDialog(kAdcPresetCaptions[preset], workstation_.accessLevel());
}

void MainWindow::showHelp()
{
    // A failure to show the help contents is reported in an error prompt.
    if (const OpResult shown = services_.help.showContents(); !shown) {
        showError(shown.error);
    }
}

void MainWindow::showError(const QString& text)
{
    // A single OK button with an error icon; the answer is not used.
    services_.prompter.ask({kAttentionTitle, text, Button::Ok, Button::Ok, PromptIcon::Error});
}

void MainWindow::applyState(const StateView& view)
{
    actions_->apply(view);
    status_->apply(view);
    // Only the measurement page is checked for null here; it receives the workstation's exchange
    // flag, not a field of the view.
    if (measurementPage_ != nullptr) measurementPage_->applyExchangeState(workstation_.exchangeActive());
    settingsPage_->setConnectionEnabled(view.editorsEnabled);
    settingsPage_->setOpenEnabled(view.newOpen);
    thermometerPage_->setEditEnabled(view.editorsEnabled);
    if (!view.projectPagesShown) thermometerPage_->clearTicks();
    const QSignalBlocker quiet(tabs_);
    // Every page from SettingsPageIndex to the end is hidden without a project, which leaves only
    // the thermometer library page.
    for (int i = SettingsPageIndex; i < PageCount; ++i) {
        tabs_->setTabVisible(i, view.projectPagesShown);
    }
    if (!view.projectPagesShown) {
        // Moving to the thermometer page happens under the signal blocker, so it neither saves the
        // editor nor marks the project modified.
        tabs_->setCurrentIndex(ThermometersPageIndex);
    }
}

void MainWindow::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void MainWindow::showMessage(const QString& text)
{
    status_->showMessage(text);
}

void MainWindow::showProjectPath(const QString& path)
{
    settingsPage_->showProjectPath(path);
}

void MainWindow::prepareNewProject()
{
    workstation_.settings().prepareNewProject(portix_);
    measurementPage_->prepareNewProject();
}

void MainWindow::resetProjectPages()
{
    // An edit kept open while the project was left belongs to it.
    discardOpenEdit(channelsPage_->grid());
    workstation_.settings().clear();
    channelTable().resetAll();
    measurementPage_->resetProject();
    workstation_.chart().resetView();
    pointCommands().reset();
}

void MainWindow::commitEdits(bool leavingProject)
{
    // When leaving a project, the channel grid's edit is left open while points exist; otherwise
    // every open edit is committed.
    commitOpenEdits(this, leavingProject ? pointDeletingEdit() : nullptr);
}

const QAbstractItemView* MainWindow::pointDeletingEdit() const
{
    // Returns null when no points are recorded, so nothing is exempted.
    return workstation_.points().isEmpty() ? nullptr : channelsPage_->grid();
}

void MainWindow::showPage(int page)
{
    // A page switch made by the commands runs under the blocker, so the operator's tab handler
    // does not run.
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(page);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Once shut down, the window closes without asking; otherwise the commands must confirm, or
    // the close is ignored.
    if (!shutDown_ && !commands().confirmClose()) {
        event->ignore();
        return;
    }
    shutDown();
    event->accept();
}

void MainWindow::shutDown()
{
    // Runs only once; later calls return at once.
    if (shutDown_) {
        return;
    }
    // The open cell edits end once the project no longer takes changes: a channel's text kept
    // back from the points is dropped with the window, a thermometer's coefficient is stored
    // with the library.
    workstation_.beginShutdown();
    // Edits are committed after beginShutdown and before the library and ADC settings are saved.
    // The device is released only after the run has been asked to stop.
    commitOpenEdits(this);
    saveLibraryAndAdc();
    workstation_.recordLastProject();
    measurementPage_->closeLargeWindows();
    workstation_.measurementController().requestStop();
    workstation_.releaseDevice();
    shutDown_ = true;
}

void MainWindow::saveLibraryAndAdc()
{
    // A failed save is shown as an error, and shutdown carries on.
    if (const OpResult saved = workstation_.saveLibraryAndAdc(); !saved) showError(saved.error);
}

}  // namespace workstation::ui
