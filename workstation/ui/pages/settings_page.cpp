/*
 * Builds the settings page from four groups in two columns and keeps it in step with a
 * SettingsModel in both directions. Each control's operator-only signal (textEdited, activated,
 * clicked, or a spin box's valueChanged) feeds one model edit. showValues() pushes the model back
 * into every control, with the spin boxes' signals blocked, so a refresh is never read back as an
 * edit. The model calls showValues() through the refresh handler, which the constructor sets and
 * the destructor clears. Link checks, project opening and access go out as signals for the window,
 * and a one-second timer keeps the clock panes current.
 */
#include "settings_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/vocabulary/vocabulary.h"
#include "settings/additional_info_dialog.h"
#include "widgets/number_spin_box.h"

namespace workstation::ui {

namespace {

const QString kResultsFilter = QStringLiteral("Текстовый файл (*.txt)|*.txt");

// Read-only fields show values that only the model or the window sets; the operator can select
// their text but cannot type into it.
QLineEdit* readOnlyEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    return edit;
}

// The page stores the whole part of each of its spin edits.
NumberSpinBox* spinEdit(const char* name, double low, double high, Prompter& prompter, QWidget* parent)
{
    // The lambdas connected to these boxes convert with static_cast<int>, which truncates toward
    // zero, so 12.7 is stored as 12.
    return new NumberSpinBox(QString::fromLatin1(name), {.min = low, .max = high, .fraction = Fraction::Dropped},
                             prompter, parent);
}

// An edit with a button beside it; the button is named after the edit.
QWidget* withButton(QLineEdit* edit, QToolButton*& button)
{
    // The row takes the edit's parent, and addWidget below moves the edit into the row. The button
    // comes back through the reference so the caller can connect it; for "edSet12" the button is
    // named "edSet12Button".
    auto* row = new QWidget(edit->parentWidget());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    button = new QToolButton(row);
    button->setObjectName(edit->objectName() + QStringLiteral("Button"));
    button->setText(QStringLiteral("..."));
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    return row;
}

// The trailing stretch keeps the widgets at their natural widths at the left of the row instead of
// spreading them across it.
QWidget* inRow(std::initializer_list<QWidget*> widgets, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets) {
        layout->addWidget(widget);
    }
    layout->addStretch();
    return row;
}

// Lists a combo's items in order so that showValues() can compare them with the model's port list.
QStringList itemsOf(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) {
        items << combo->itemText(i);
    }
    return items;
}

// Leaves an edit alone when it already holds the text, so a refresh does not reset the cursor or
// selection of a field being typed in. setText never emits textEdited, so no blocker is needed
// here.
void setTextQuietly(QLineEdit* edit, const QString& text)
{
    if (edit->text() != text) edit->setText(text);
}

// Colours a link result blue when it succeeded and red when it failed. The palette is returned by
// value, so it is copied, changed and set back.
void showLinkResult(QLineEdit* edit, const LinkResult& result)
{
    setTextQuietly(edit, result.text);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, result.ok ? QColor(Qt::blue) : QColor(Qt::red));
    edit->setPalette(palette);
}

}  // namespace

SettingsPage::SettingsPage(SettingsModel& model, const SettingsPageServices& services, QWidget* parent)
    : QWidget(parent), model_(model), services_(services)
{
    // The common group fills the left column; connection, project and results stack in the right
    // one, and both columns stretch equally.
    setObjectName(QStringLiteral("settingsPage"));
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(buildCommonGroup());
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(buildConnectionGroup());
    right->addWidget(buildProjectGroup());
    right->addWidget(buildResultsGroup());
    right->addStretch();
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // The timer is a child of the page, so it stops with the page. tick() runs once straight away
    // so the panes are not empty for the first second.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &SettingsPage::tick);
    timer->start(1000);
    tick();
    // The handler is set before the first showValues(), so every model change from here on reaches
    // the controls.
    model_.setRefreshHandler([this] { showValues(); });
    showValues();
}

SettingsPage::~SettingsPage()
{
    // Clearing the handler keeps the model from calling showValues() on a destroyed page.
    model_.setRefreshHandler({});
}

QLineEdit* SettingsPage::commonEdit(CommonField field, const char* name)
{
    // Registers the edit in commonEdits_ by its field. showValues() walks every index up to
    // kCommonFieldCount, so each CommonField needs an edit made here before that runs.
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) { model_.editText(field, text); });
    commonEdits_[static_cast<int>(field)] = edit;
    return edit;
}

QWidget* SettingsPage::buildCommonGroup()
{
    auto* group = new QGroupBox(QStringLiteral(" Общие данные "), this);
    auto* form = new QFormLayout(group);
    timePane_ = new QLabel(group);
    timePane_->setObjectName(QStringLiteral("csSetTime"));
    datePane_ = new QLabel(group);
    datePane_->setObjectName(QStringLiteral("csSetDate"));
    form->addRow(QStringLiteral("Время"), timePane_);
    form->addRow(QStringLiteral("Дата"), datePane_);
    form->addRow(QStringLiteral("ФИО поверителя"), commonEdit(CommonField::Verifier, "edSet01"));
    form->addRow(QStringLiteral("Кем представлен"), commonEdit(CommonField::Organisation, "edSet02"));

    auto* conditions = new QGroupBox(QStringLiteral(" Условия поверки "), group);
    auto* conditionsForm = new QFormLayout(conditions);
    conditionsForm->addRow(QStringLiteral("Температура окружающей среды, °C"),
                           commonEdit(CommonField::Temperature, "edSet03"));
    // Made before its unit, so that Tab reaches it first.
    QLineEdit* pressure = commonEdit(CommonField::Pressure, "edSet04");
    pressureUnit_ = new QComboBox(conditions);
    pressureUnit_->setObjectName(QStringLiteral("cbPressure"));
    // The unit combo's indexes follow SettingsModel::kPressureUnits, which is how
    // editPressureUnit() and pressureUnit() refer to a unit.
    pressureUnit_->addItems(SettingsModel::kPressureUnits);
    connect(pressureUnit_, &QComboBox::activated, this, [this](int index) { model_.editPressureUnit(index); });
    conditionsForm->addRow(QStringLiteral("Атмосферное давление"), inRow({pressure, pressureUnit_}, conditions));
    conditionsForm->addRow(QStringLiteral("Относительная влажность, %"), commonEdit(CommonField::Humidity, "edSet05"));
    form->addRow(conditions);

    form->addRow(QStringLiteral("Тип установки"), commonEdit(CommonField::Installation, "edSet06"));
    form->addRow(QStringLiteral("Измерительная система"), commonEdit(CommonField::SystemType, "edSet07"));
    form->addRow(QStringLiteral("класс"), commonEdit(CommonField::SystemClass, "edSet08"));
    // The system number has its own model edit rather than a CommonField, so it is kept outside
    // commonEdits_ and refreshed separately.
    systemNumber_ = new QLineEdit(group);
    systemNumber_->setObjectName(QStringLiteral("edSet09"));
    connect(systemNumber_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.editSystemNumber(text); });
    form->addRow(QStringLiteral("номер"), systemNumber_);

    auto* info = new QPushButton(QStringLiteral("Дополнительные сведения"), group);
    info->setObjectName(QStringLiteral("btnInfo"));
    info->setToolTip(QStringLiteral("Дополнительные сведения"));
    connect(info, &QPushButton::clicked, this, &SettingsPage::editAdditionalInfo);
    form->addRow(info);
    return group;
}

QWidget* SettingsPage::buildConnectionGroup()
{
    connection_ = new QGroupBox(QStringLiteral(" Настройки связи "), this);
    connection_->setObjectName(QStringLiteral("gbConnection"));
    auto* form = new QFormLayout(connection_);
    ports_ = new QComboBox(connection_);
    ports_->setObjectName(QStringLiteral("cbCOM"));
    // activated fires only on the operator's choice, not on setCurrentIndex, so showValues() can
    // set the index without reporting an edit.
    connect(ports_, &QComboBox::activated, this, [this](int index) { model_.editPort(index); });
    form->addRow(QStringLiteral("COM-порт"), ports_);

    // Stored and used like the others, but not shown.
    baud_ = new QComboBox(connection_);
    baud_->setObjectName(QStringLiteral("cbBaudRate"));
    baud_->addItems(kBaudRateNames);
    baud_->setVisible(false);
    connect(baud_, &QComboBox::activated, this, [this](int index) { model_.editBaud(index); });
    // The address takes 0 to 255. Like the baud combo, it is never added to the form, so it takes
    // no row.
    address_ = spinEdit("seAddr", 0, 255, services_.prompter, connection_);
    address_->setVisible(false);
    connect(address_, &NumberSpinBox::valueChanged, this,
            [this](double value) { model_.editAddress(static_cast<int>(value)); });

    factoryNumber_ = readOnlyEdit("edSet15", connection_);
    form->addRow(QStringLiteral("Заводской номер"), factoryNumber_);
    checkButton_ = new QPushButton(QStringLiteral("Проверка связи"), connection_);
    checkButton_->setObjectName(QStringLiteral("btnSetCheckTie"));
    checkResult_ = readOnlyEdit("edSet10", connection_);
    // The link buttons only raise signals for the window. The outcomes reach this page as the
    // model's checkResult() and initResult() in showValues().
    connect(checkButton_, &QPushButton::clicked, this, &SettingsPage::checkRequested);
    form->addRow(checkButton_, checkResult_);
    initButton_ = new QPushButton(QStringLiteral("Чтение EEPROM"), connection_);
    initButton_->setObjectName(QStringLiteral("btnSetInitialize"));
    initResult_ = readOnlyEdit("edSet11", connection_);
    connect(initButton_, &QPushButton::clicked, this, &SettingsPage::initializationRequested);
    form->addRow(initButton_, initResult_);

    correctionLabel_ = new QLabel(QStringLiteral("Темпер. коррекция"), connection_);
    // The range tops out at SettingsModel::kMaxTempCorrect. The label, box and unit are members so
    // that setCorrectionVisible() can hide all three together.
    tempCorrect_ = spinEdit("seTempCorrect", 0, SettingsModel::kMaxTempCorrect, services_.prompter, connection_);
    connect(tempCorrect_, &NumberSpinBox::valueChanged, this,
            [this](double value) { model_.editTempCorrect(static_cast<int>(value)); });
    correctionUnit_ = new QLabel(QStringLiteral("мин"), connection_);
    form->addRow(correctionLabel_, inRow({tempCorrect_, correctionUnit_}, connection_));
    return connection_;
}

QWidget* SettingsPage::buildProjectGroup()
{
    auto* group = new QGroupBox(QStringLiteral(" Настройки программы и проекта "), this);
    auto* form = new QFormLayout(group);
    projectPath_ = readOnlyEdit("edSet12", group);
    // withButton fills openButton_ through its reference, so the connect below has to follow it.
    form->addRow(QStringLiteral("Текущий проект"), withButton(projectPath_, openButton_));
    connect(openButton_, &QToolButton::clicked, this, &SettingsPage::openProjectRequested);
    accessLevel_ = readOnlyEdit("edSet13", group);
    // The access button is needed only for its connect, so it stays a local.
    QToolButton* accessButton = nullptr;
    form->addRow(QStringLiteral("Доступ к настройкам АЦП"), withButton(accessLevel_, accessButton));
    connect(accessButton, &QToolButton::clicked, this, &SettingsPage::accessRequested);
    return group;
}

QWidget* SettingsPage::buildResultsGroup()
{
    auto* group = new QGroupBox(QStringLiteral(" Сохранение результатов "), this);
    auto* form = new QFormLayout(group);
    resultsFile_ = new QLineEdit(group);
    resultsFile_->setObjectName(QStringLiteral("edSet14"));
    connect(resultsFile_, &QLineEdit::textEdited, this, [this](const QString& text) { model_.editResultsFile(text); });
    QToolButton* chooseButton = nullptr;
    form->addRow(QStringLiteral("Файл"), withButton(resultsFile_, chooseButton));
    connect(chooseButton, &QToolButton::clicked, this, &SettingsPage::chooseResultsFile);

    periodicSave_ = new QCheckBox(QStringLiteral("каждые "), group);
    periodicSave_->setObjectName(QStringLiteral("ChBxRezSave1"));
    // clicked, unlike toggled, fires only on the operator's click, so setChecked in showValues()
    // reports nothing. Both boxes' states, and whether the interval can be edited, are read back
    // from the model in showValues().
    connect(periodicSave_, &QCheckBox::clicked, this,
            [this](bool ticked) { model_.clickSaveBox(SaveBox::Periodic, ticked); });
    // The saving interval runs from 1 to SettingsModel::kMaxSaveTime minutes.
    saveTime_ = spinEdit("seRezSave", 1, SettingsModel::kMaxSaveTime, services_.prompter, group);
    connect(saveTime_, &NumberSpinBox::valueChanged, this,
            [this](double value) { model_.editSaveTime(static_cast<int>(value)); });
    continuousSave_ = new QCheckBox(QStringLiteral("непрерывно"), group);
    continuousSave_->setObjectName(QStringLiteral("ChBxRezSave2"));
    connect(continuousSave_, &QCheckBox::clicked, this,
            [this](bool ticked) { model_.clickSaveBox(SaveBox::Continuous, ticked); });
    form->addRow(inRow({periodicSave_, saveTime_, new QLabel(QStringLiteral("мин"), group), continuousSave_}, group));
    return group;
}

void SettingsPage::showValues()
{
    // The spin boxes report setValue through valueChanged, so they stay blocked for the whole
    // refresh. Without this, each refresh would send the address, correction and interval back to
    // the model as edits. The blockers release when the function returns.
    const QSignalBlocker quietAddress(address_);
    const QSignalBlocker quietCorrection(tempCorrect_);
    const QSignalBlocker quietSaveTime(saveTime_);
    for (int i = 0; i < kCommonFieldCount; ++i) {
        setTextQuietly(commonEdits_[i], model_.text(static_cast<CommonField>(i)));
    }
    setTextQuietly(systemNumber_, model_.systemNumber());
    pressureUnit_->setCurrentIndex(model_.pressureUnit());
    // The port list is rebuilt only when it differs, because clear() drops the current item. The
    // index is set afterwards so that it refers to the new items.
    if (itemsOf(ports_) != model_.ports()) {
        ports_->clear();
        ports_->addItems(model_.ports());
    }
    ports_->setCurrentIndex(model_.portIndex());
    baud_->setCurrentIndex(model_.baudIndex());
    address_->setValue(model_.address());
    setTextQuietly(factoryNumber_, model_.factoryNumber());
    showLinkResult(checkResult_, model_.checkResult());
    showLinkResult(initResult_, model_.initResult());
    tempCorrect_->setValue(model_.tempCorrect());
    setTextQuietly(resultsFile_, model_.resultsFile());
    periodicSave_->setChecked(model_.periodicSave());
    continuousSave_->setChecked(model_.continuousSave());
    saveTime_->setValue(model_.saveTime());
    saveTime_->setEnabled(model_.saveTimeEnabled());
}

void SettingsPage::setConnectionEnabled(bool enabled)
{
    // The buttons are set on their own as well, because a child disabled directly stays disabled
    // when its group is re-enabled.
    connection_->setEnabled(enabled);
    checkButton_->setEnabled(enabled);
    initButton_->setEnabled(enabled);
}

void SettingsPage::setOpenEnabled(bool enabled)
{
    openButton_->setEnabled(enabled);
}

void SettingsPage::showProjectPath(const QString& path)
{
    projectPath_->setText(path);
}

void SettingsPage::showAccessLevel(AccessLevel level, bool menuVisible)
{
    // While the menu is hidden, the level is not revealed. kAccessLevelNames.value() gives an
    // empty text for a level it lacks.
    accessLevel_->setText(menuVisible ? kAccessLevelNames.value(level) : kAccessHiddenName);
}

void SettingsPage::setCorrectionVisible(bool visible)
{
    correctionLabel_->setVisible(visible);
    tempCorrect_->setVisible(visible);
    correctionUnit_->setVisible(visible);
}

void SettingsPage::tick()
{
    // The time comes from the clock service rather than the system directly, so a scripted clock
    // drives the panes.
    const QDateTime now = services_.clock.now();
    timePane_->setText(now.toString(QStringLiteral("hh:mm:ss")));
    datePane_->setText(now.toString(QStringLiteral("dd/MM/yy")));
}

void SettingsPage::chooseResultsFile()
{
    // The chooser starts in the folder the model derives from the results file and the program
    // directory. Cancelling returns nothing and leaves the model and field unchanged.
    const std::optional<QString> chosen = services_.fileChooser.chooseOpen(
        {QString(), model_.resultsFileFolder(services_.programDir), kResultsFilter, QStringLiteral("txt"), false});
    if (!chosen) return;
    // setText emits no textEdited, so the model is told directly, and then the field shows the
    // choice.
    model_.editResultsFile(*chosen);
    setTextQuietly(resultsFile_, *chosen);
}

void SettingsPage::editAdditionalInfo()
{
    // The dialog lives on the stack and edits the model directly; exec() blocks until it closes.
    AdditionalInfoDialog dialog(model_, services_.prompter, this);
    dialog.exec();
}

}  // namespace workstation::ui
