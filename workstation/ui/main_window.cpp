#include "main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "about_dialog.h"
#include "access_dialog.h"
#include "calibration/cable_calibration_dialog.h"
#include "calibration/resistor_calibration_dialog.h"
#include "calibration/voltage_calibration_dialog.h"
#include "chart/chart_page.h"
#include "commit_edits.h"
#include "core/measurement/channel_row_texts.h"
#include "core/report/program_header_source.h"
#include "core/report/protocol_request_builder.h"
#include "core/vocabulary/vocabulary.h"
#include "main_actions.h"
#include "open_edit_guard.h"
#include "pages/channels_page.h"
#include "pages/measurement_page.h"
#include "pages/point_group.h"
#include "pages/results_page.h"
#include "pages/settings_page.h"
#include "pages/thermometer_library_page.h"
#include "report/ktpr_dialog.h"
#include "settings/program_options_dialog.h"
#include "status_panes.h"
#include "thermometers/thermometer_editor.h"

namespace workstation::ui {

namespace {

const std::array<QString, MainWindow::PageCount> kPageCaptions = {
    QStringLiteral("Обр. терм-ры"), QStringLiteral("Настройки"),  QStringLiteral("Каналы"),
    QStringLiteral("Измерение"),    QStringLiteral("Результаты"), QStringLiteral("График"),
};

constexpr int kMinimumWidth = 780;
constexpr int kMinimumHeight = 534;
// Wide enough for every column of the measurement table beside its controls.
constexpr QSize StartSize(1360, 900);

class PushProtocolButton : public report::ProtocolButton {
public:
    explicit PushProtocolButton(QPushButton* button) : button_(button) {}
    void setProtocolEnabled(bool enabled) override { button_->setEnabled(enabled); }

private:
    QPushButton* button_;
};

}  // namespace

MainWindow::MainWindow(const MainWindowSetup& setup, QWidget* parent)
    : QMainWindow(parent),
      workstation_(setup.workstation),
      state_(workstation_.state()),
      vesk_(setup.vesk),
      portix_(setup.portix),
      services_(setup.services),
      printing_(setup.printing != nullptr ? *setup.printing : printSetup_),
      ini_(workstation_.ini()),
      commands_(state_, *this, setup.store, services_.prompter, services_.fileChooser),
      deviceLink_({state_.settings, state_.device, state_.deviceInitialized, state_.workers}, commands_),
      actions_(new MainActions(this)),
      status_(new StatusPanes(statusBar(), services_.clock)),
      tabs_(new QTabWidget(this)),
      channelTable_(state_.channelData()),
      channelsSection_(channelTable_),
      ticksSection_(state_.thermometers, state_.lists),
      measuringSection_(state_.measuring),
      measurementTicksSection_(state_.measurementTable),
      measurementInputs_(state_.channels),
      pointSource_(state_.liveReadings(), channelTable_),
      journal_(state_.liveReadings(), state_.settings, services_.clock),
      resultsCommand_(journal_, services_.fileChooser, services_.prompter, services_.clock, state_.programDir)
{
    buildFrame();
    startUp(setup);
}

MainWindow::~MainWindow()
{
    state_.workers.setExchangeEndedHandler({});
    state_.settings.setActivePageSource({});
    // The workstation outlives the window: tearing the pages down reaches no slot of it.
    workstation_.disconnect(this);
}

void MainWindow::buildFrame()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kMainCaption);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(StartSize.boundedTo(screen->availableGeometry().size()).expandedTo(minimumSize()));
    actions_->buildMenus(menuBar());
    QToolBar* toolBar = addToolBar(QStringLiteral("Панель инструментов"));
    toolBar->setObjectName(QStringLiteral("tbMain"));
    toolBar->setMovable(false);
    actions_->buildToolBar(toolBar);
    tabs_->setObjectName(QStringLiteral("pcMain"));
    tabs_->setStyleSheet(QStringLiteral("QTabBar::tab { width: 128px; }"));
    setCentralWidget(tabs_);
    new OpenEditGuard(this);
}

void MainWindow::startUp(const MainWindowSetup& setup)
{
    workstation_.startUp(setup.arguments);
    buildPages(setup.progress);
    setup.store.addSection(project_sections::kGraph, chartState_.projectSection());
    setup.store.addSection(project_sections::kCommon, state_.settings);
    setup.store.addSection(project_sections::kChannels, channelsSection_);
    setup.store.addSection(project_sections::kExemplaryThermometers, ticksSection_);
    setup.store.addSection(project_sections::kMeasuring, measuringSection_);
    setup.store.addSection(project_sections::kMeasureChannelsState, measurementTicksSection_);
    setup.store.addSection(project_sections::kMeasureResults, *pointsSection_);
    // The reference entries come from the loaded channels; the ticks read change them again.
    setup.store.addLoadStep(project_sections::kChannels, [this] { measurementPage_->rebuildRows(); });
    setup.store.addLoadStep(project_sections::kMeasureResults, [this] { measurementPage_->rebuildRows(); });
    ticksSection_.setLoadedHandler([this] { thermometerPage_->showTicks(); });
    connectChannelTable();
    connectWorkstation();

    commands_.updateState();
    applyAdcAccess();

    workstation_.openDevice(vesk_);
    setup.progress(40);

    const StartupOptions options = workstation_.readStartupOptions();
    measurementPage_->setExtendedFunctions(state_.complFunc);
    connectCommands();
    state_.workers.setExchangeEndedHandler([this] {
        commands_.updateState();
        measurementPage_->exchangeEnded();
    });
    // The busy state holds from here; the thread's synchronised calls run once the event loop does.
    if (commands_.openAtStartup(options)) deviceLink_.startInitialization();
}

void MainWindow::buildPages(const ProgressReport& progress)
{
    // Created in the order in which their contents depend on each other; shown in page order.
    std::array<QWidget*, PageCount> pages{};
    auto markModified = [this] { workstation_.markModified(); };
    thermometerPage_ = new ThermometerLibraryPage(
        {state_, channelTable_, services_.prompter, markModified, [this] { return workstation_.saveLibrary(); }},
        tabs_);
    pages[ThermometersPageIndex] = thermometerPage_;
    progress(10);
    state_.lists.rebuildChanTypeList(state_.thermometers.tickedNames());
    channelsPage_ = new ChannelsPage(channelTable_, services_.prompter, markModified, tabs_);
    pages[ChannelsPageIndex] = channelsPage_;
    thermometerPage_->showLibrary();
    channelsSection_.load(ini_.open());
    progress(20);
    chartPage_ = new ChartPage(chartState_, {services_.prompter, services_.fileChooser, colorChooser_, printing_},
                               state_.programDir, tabs_);
    measurementPage_ =
        new MeasurementPage({.state = state_,
                             .clock = services_.clock,
                             .inputs = measurementInputs_,
                             .prompter = services_.prompter,
                             .showMessage = [this](const QString& text) { status_->showMessage(text); },
                             .markModified = markModified,
                             .updateState = [this] { commands_.updateState(); },
                             .channelRows = [this] { return channelRows(); },
                             .enableChannelClear = [this](bool on) { channelsPage_->clearButton()->setEnabled(on); },
                             .trend = &chartState_,
                             .results = &journal_},
                            tabs_);
    connectMeasurementInputs();
    pointSource_.setReferenceDisplay(*measurementPage_);
    connect(measurementPage_, &MeasurementPage::writeToFileRequested, this, [this] { resultsCommand_.writeToFile(); });
    pages[MeasurementPageIndex] = measurementPage_;
    progress(25);
    pages[ResultsPageIndex] = buildPointPages();
    settingsPage_ = new SettingsPage(
        state_.settings, {services_.fileChooser, services_.prompter, services_.clock, state_.programDir}, tabs_);
    pages[SettingsPageIndex] = settingsPage_;
    measurementInputs_.readLink = [this] { return state_.settings.linkSettings(); };
    measurementInputs_.readSettings = [this] { return runSettingsOf(state_.settings); };
    state_.settings.fillPortLists(portix_);
    state_.settings.loadFromProgramIni(ini_);
    progress(30);
    pages[ChartPageIndex] = chartPage_;
    const QSignalBlocker quiet(tabs_);
    for (int i = 0; i < PageCount; ++i) {
        tabs_->addTab(pages[i], kPageCaptions[i]);
    }
    tabs_->setCurrentIndex(ThermometersPageIndex);
}

void MainWindow::connectMeasurementInputs()
{
    measurementInputs_.passShownThermometer = [this] { thermometerPage_->passShownToHosts(); };
    measurementInputs_.readChannelSetup = [this](int index) {
        channelTable_.resolveRow(index + 1);
        return channelSetupOf(state_.channels, state_.thermometers, state_.device.get(), index);
    };
    measurementInputs_.writeRange = [this](int index, const QString& tmin, const QString& tmax) {
        channelTable_.setRange(index + 1, tmin, tmax);
    };
}

std::array<ChannelRowText, kChannelCount> MainWindow::channelRows()
{
    return channelRowTexts(state_.channels, channelTable_);
}

QWidget* MainWindow::buildPointPages()
{
    pointCommands_ = new PointCommands(state_.points, pointSource_, [this] { workstation_.markModified(); });
    pointCommands_->setParent(this);
    pointsSection_ = std::make_unique<PointsSection>(*pointCommands_);
    QGroupBox* group = measurementPage_->pointsGroup();
    pointGroup_ = new PointGroup(*pointCommands_, group);
    (new QVBoxLayout(group))->addWidget(pointGroup_);
    resultsPage_ = new ResultsPage(*pointCommands_, pointSource_, tabs_);
    connect(resultsPage_, &ResultsPage::protocolRequested, this, &MainWindow::writeProtocol);
    return resultsPage_;
}

void MainWindow::writeProtocol()
{
    const report::ProtocolRequest request = report::protocolRequestOf(state_.points, state_.settings.additionalInfo());
    report::ProgramHeaderSource headers(state_.settings, state_.thermometers, services_.clock);
    PushProtocolButton button(resultsPage_->protocolButton());
    report::ProtocolCommand({vesk_, services_.prompter, services_.documents, ktprDialog(), headers, button,
                             services_.clock, state_.programDir, QDir::tempPath()})
        .run(request);
}

void MainWindow::connectChannelTable()
{
    // Only an operator's edit that changed a channel of the project deletes the points and marks
    // it; commands mark it themselves.
    channelTable_.addChangeListener([this](int /*row*/, ChangeCause cause) {
        if (cause != ChangeCause::CellEdit || !workstation_.changesBelongToProject()) return;
        if (!state_.points.isEmpty()) pointCommands_->clearAll();
        workstation_.markModified();
    });
    channelTable_.setThermometerListener([this](int position) {
        if (position == thermometerPage_->editorPosition()) thermometerPage_->refreshShownThermometer();
    });
}

void MainWindow::connectWorkstation()
{
    connect(&workstation_, &Workstation::projectModified, this, [this] { commands_.updateState(); });
    connect(&workstation_, &Workstation::cablesChanged, this, &MainWindow::refreshCableLists);
    connect(&workstation_, &Workstation::accessChanged, this, &MainWindow::applyAdcAccess);
}

void MainWindow::connectCommands()
{
    auto run = [this](void (ProjectCommands::*command)()) { return [this, command] { (commands_.*command)(); }; };
    connect(actions_->newProject, &QAction::triggered, this, run(&ProjectCommands::commandNew));
    connect(actions_->openProject, &QAction::triggered, this, run(&ProjectCommands::commandOpen));
    connect(actions_->saveProject, &QAction::triggered, this, run(&ProjectCommands::commandSave));
    connect(actions_->saveProjectAs, &QAction::triggered, this, run(&ProjectCommands::commandSaveAs));
    connect(actions_->closeProject, &QAction::triggered, this, run(&ProjectCommands::commandClose));
    connect(actions_->exit, &QAction::triggered, this, &QWidget::close);
    connect(actions_->help, &QAction::triggered, this, &MainWindow::showHelp);
    connect(actions_->about, &QAction::triggered, this, [this] { aboutDialog().exec(); });
    for (int i = 0; i < kAdcPresetCount; ++i) {
        connect(actions_->adc[i], &QAction::triggered, this, [this, i] { showAdcDialog(i); });
    }
    connect(actions_->programOptions, &QAction::triggered, this, &MainWindow::showProgramOptions);
    connectCalibration();
    connectSettingsPage();
    // Only the operator's page changes count; the window's own ones run with signals blocked.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
        thermometerPage_->saveIfModified();
        if (page == MeasurementPageIndex && !measurementPage_->runActive()) measurementPage_->refreshChannels();
        workstation_.markModified();
    });
}

void MainWindow::connectSettingsPage()
{
    state_.settings.setActivePageSource([this] { return tabs_->currentIndex(); });
    connect(settingsPage_, &SettingsPage::checkRequested, this, [this] { deviceLink_.startCheck(); });
    connect(settingsPage_, &SettingsPage::initializationRequested, this, [this] { deviceLink_.startInitialization(); });
    connect(settingsPage_, &SettingsPage::openProjectRequested, this, [this] { commands_.commandOpen(); });
    connect(settingsPage_, &SettingsPage::accessRequested, this, &MainWindow::showAccessDialog);
}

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
    return {state_, ini_, services_.prompter, services_.help, services_.clock};
}

void MainWindow::connectCalibration()
{
    connect(actions_->calibration[0], &QAction::triggered, this, [this] { resistorCalibrationDialog().exec(); });
    connect(actions_->calibration[1], &QAction::triggered, this, [this] { voltageCalibrationDialog().exec(); });
    connect(actions_->calibration[2], &QAction::triggered, this, &MainWindow::showCableCalibration);
}

void MainWindow::showCableCalibration()
{
    thermometerPage_->passShownToHosts();
    cableCalibrationDialog().exec();
    // Each channel keeps the cable its row shows before the list changes under it.
    channelTable_.resolveAll();
    workstation_.reloadCables();
}

void MainWindow::refreshCableLists()
{
    thermometerPage_->reloadCables();
    thermometerPage_->refreshShownThermometer();
    channelTable_.listsChanged();
}

ProgramOptionsDialog& MainWindow::programOptionsDialog()
{
    if (optionsDialog_ == nullptr) {
        optionsDialog_ = new ProgramOptionsDialog(ini_, services_.fileChooser, state_.programDir, this);
    }
    return *optionsDialog_;
}

void MainWindow::showProgramOptions()
{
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
        ktprDialog_ = new KtprDialog(ini_, services_.prompter, services_.help, this);
    }
    return *ktprDialog_;
}

void MainWindow::showAccessDialog()
{
    if (const std::optional<QString> word = accessDialog().askWord()) workstation_.enterAccessWord(*word);
}

void MainWindow::applyAdcAccess()
{
    actions_->adcMenu()->menuAction()->setVisible(state_.adcMenuVisible);
    settingsPage_->setCorrectionVisible(state_.adcMenuVisible);
    settingsPage_->showAccessLevel(state_.accessLevel, state_.adcMenuVisible);
    thermometerPage_->setAdcControlsVisible(state_.adcMenuVisible);
}

void MainWindow::showAdcDialog(int preset)
{
    // The preset keeps what the dialog left in it and is stored at shutdown.
    state_.device->preset(preset).showDialog(kAdcPresetCaptions[preset], state_.accessLevel);
}

void MainWindow::showHelp()
{
    if (const OpResult shown = services_.help.showContents(); !shown) {
        showError(shown.error);
    }
}

void MainWindow::showError(const QString& text)
{
    services_.prompter.ask({kAttentionTitle, text, Button::Ok, Button::Ok, PromptIcon::Error});
}

void MainWindow::applyState(const StateView& view)
{
    actions_->apply(view);
    status_->apply(view);
    if (measurementPage_ != nullptr) measurementPage_->applyExchangeState(state_.exchangeActive());
    settingsPage_->setConnectionEnabled(view.editorsEnabled);
    settingsPage_->setOpenEnabled(view.newOpen);
    thermometerPage_->setEditEnabled(view.editorsEnabled);
    if (!view.projectPagesShown) thermometerPage_->clearTicks();
    const QSignalBlocker quiet(tabs_);
    for (int i = SettingsPageIndex; i < PageCount; ++i) {
        tabs_->setTabVisible(i, view.projectPagesShown);
    }
    if (!view.projectPagesShown) {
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
    state_.settings.prepareNewProject(portix_);
    measurementPage_->prepareNewProject();
}

void MainWindow::resetProjectPages()
{
    state_.settings.clear();
    channelTable_.resetAll();
    measurementPage_->resetProject();
    chartState_.resetView();
    pointCommands_->reset();
}

void MainWindow::commitEdits()
{
    if (!closingQuestions_) commitOpenEdits(this);
}

void MainWindow::showPage(int page)
{
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(page);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!shutDown_ && !confirmClose()) {
        event->ignore();
        return;
    }
    shutDown();
    event->accept();
}

bool MainWindow::confirmClose()
{
    // A save at the question stores the project without the open cell text: taking it may delete
    // the points before the operator has answered.
    const QScopedValueRollback<bool> questions(closingQuestions_, true);
    return commands_.confirmClose();
}

void MainWindow::shutDown()
{
    if (shutDown_) {
        return;
    }
    // The open cell edits end once the project no longer takes changes: a channel's text is
    // dropped with the window, a thermometer's coefficient is stored with the library.
    workstation_.beginShutdown();
    commitOpenEdits(this);
    saveLibraryAndAdc();
    commands_.recordLastProject(ini_);
    measurementPage_->closeLargeWindows();
    measurementPage_->requestStop();
    workstation_.releaseDevice();
    shutDown_ = true;
}

void MainWindow::saveLibraryAndAdc()
{
    if (const OpResult saved = workstation_.saveLibraryAndAdc(); !saved) showError(saved.error);
}

}  // namespace workstation::ui
