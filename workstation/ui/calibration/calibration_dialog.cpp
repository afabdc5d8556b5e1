/*
 * Implements the frame shared by the calibration dialogs: a form of inputs, a column of buttons, a
 * progress bar, a grid of per-item values and a status pane, with subclasses adding fields and
 * supplying the device read and write bodies. Device work runs in one worker at a time through
 * startThread. enterActivity locks the inputs and moves the focus, and leaveActivity, run on the
 * GUI thread, unlocks them and hands the focus back. Each showing clears the display, reloads the
 * form from vesk.ini, reads the ADC fields and starts a read. Changes are tracked in two flags and
 * saved only when the dialog is closed through reject.
 */
#include "calibration/calibration_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

#include "calibration/calibration_grid_model.h"
#include "core/runtime/exception_reason.h"
#include "core/runtime/gui_invoker.h"
#include "core/text/clock_text.h"
#include "platform/widgets/grid_view.h"
#include "widgets/number_edit.h"

namespace workstation::ui {

namespace calibration_dialog_texts {
// closeAllowed shows one of these two texts, chosen by the current activity, instead of closing
// while a thread runs.
const QString kCloseWhileRunning = QStringLiteral("Выход невозможен. Дождитесь окончания калибровки.");
const QString kCloseWhileReadingOrWriting =
    QStringLiteral("Выход невозможен. Дождитесь окончания чтения/записи коэффициентов.");
const QString kFormLoadFailed = QStringLiteral("Ошибка загрузки данных из vesk.ini   ");
const QString kAdcLoadFailed = QStringLiteral("Ошибка загрузки настроек АЦП   ");
}  // namespace calibration_dialog_texts

namespace {

// The upper bound of the averaging spin.
constexpr int kMaxAverage = 100;

QPushButton* button(const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// A whole number from 1; a fraction is refused.
NumberSpinBox* spin(const char* name, double maximum, Prompter& prompter)
{
    return new NumberSpinBox(QString::fromLatin1(name), {.min = 1, .max = maximum}, prompter);
}

}  // namespace

CalibrationDialog::CalibrationDialog(CalibrationKind kind, const CalibrationSetup& setup,
                                     const CalibrationDialogTexts& texts, QWidget* parent)
    : ProgramDialog(parent), setup_(setup), kind_(kind), texts_(texts), engine_(setup.engines.engine(kind, *this))
{
    setObjectName(texts.objectName);
    setWindowTitle(texts.title);
    setModal(true);
    buildLayout();
    connectButtons();
    // The progress bar and the stop button appear only during a calibration run; applyActivity
    // shows them then.
    progressBar_->hide();
    stopButton_->hide();
    // Whether ADC settings may be edited is asked again at each showing.
    adcButton_->setVisible(setup_.adcMenuVisible());
}

CalibrationDialog::~CalibrationDialog()
{
    // The running body refers to this dialog, so the worker is waited for before the dialog goes.
    setup_.workers.waitFor(worker_);
}

void CalibrationDialog::buildLayout()
{
    itemChoice_ = new QComboBox;
    itemChoice_->setObjectName(QStringLiteral("cb1"));
    channelSpin_ = spin("spin1", kChannelCount, setup_.prompter);
    averageSpin_ = spin("spin2", kMaxAverage, setup_.prompter);
    // Read-only to begin with; itemChanged opens it only when resultEditable allows.
    resultEdit_ = new NumberEdit(QStringLiteral("edit2"), {}, setup_.prompter);
    resultEdit_->setReadOnly(true);
    form_ = new QFormLayout;
    form_->addRow(texts_.itemCaption, itemChoice_);
    form_->addRow(texts_.channelCaption, channelSpin_);
    form_->addRow(QStringLiteral("Количество усреднений при калибровке"), averageSpin_);
    form_->addRow(texts_.resultCaption, resultEdit_);
    // inputs_ lists what applyActivity disables while busy, and addField and addLockedButton
    // append to it.
    inputs_ = {itemChoice_, channelSpin_, averageSpin_};

    calibrateButton_ = button(QStringLiteral("Калибровать"), "btnCalib");
    stopButton_ = button(QStringLiteral("Остановить"), "btnCancel");
    writeButton_ = button(QStringLiteral("Записать"), "btnWrite");
    adcButton_ = button(QStringLiteral("Настройка АЦП"), "btnSetADC");
    closeButton_ = button(texts_.closeCaption, "btnClose");
    helpButton_ = button(QStringLiteral("Помощь"), "btnHelp");
    buttons_ = new QVBoxLayout;
    for (QPushButton* b : {calibrateButton_, stopButton_, writeButton_, adcButton_})
        buttons_->addWidget(b);
    buttons_->addStretch();
    buttons_->addWidget(helpButton_);
    buttons_->addWidget(closeButton_);

    progressBar_ = new QProgressBar;
    progressBar_->setObjectName(QStringLiteral("pbCalib"));
    progressBar_->setRange(0, kFullProgress);
    progressBar_->setValue(0);

    gridModel_ = new CalibrationGridModel(texts_.gridTitles,
                                          kind_ == CalibrationKind::Cable ? Qt::AlignHCenter : Qt::AlignLeft, this);
    calibrationGrid_ = new platform::widgets::GridView;
    calibrationGrid_->setObjectName(QStringLiteral("asgCalib"));
    calibrationGrid_->setModel(gridModel_);
    calibrationGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    calibrationGrid_->verticalHeader()->hide();
    // The grid only displays values, which come from setRows and setValue.
    calibrationGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    statusPane_ = new QLabel;
    statusPane_->setObjectName(QStringLiteral("spCalib"));
    statusPane_->setFrameShape(QFrame::Panel);
    statusPane_->setFrameShadow(QFrame::Sunken);

    auto* top = new QHBoxLayout;
    top->addLayout(form_, 1);
    top->addLayout(buttons_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(progressBar_);
    layout->addWidget(calibrationGrid_, 1);
    layout->addWidget(statusPane_);
}

void CalibrationDialog::connectButtons()
{
    connect(calibrateButton_, &QPushButton::clicked, this, &CalibrationDialog::askCalibration);
    connect(stopButton_, &QPushButton::clicked, this, &CalibrationDialog::askStop);
    connect(writeButton_, &QPushButton::clicked, this, &CalibrationDialog::startWrite);
    connect(adcButton_, &QPushButton::clicked, this, &CalibrationDialog::editAdc);
    connect(helpButton_, &QPushButton::clicked, this, &CalibrationDialog::showHelp);
    // Закрыть goes through reject, so it gets the same close checks as Esc.
    connect(closeButton_, &QPushButton::clicked, this, &CalibrationDialog::reject);
    // activated fires only on the operator's choice and not on setCurrentIndex, so loading the
    // form does not call itemChanged.
    connect(itemChoice_, &QComboBox::activated, this, &CalibrationDialog::itemChanged);
    // The channel belongs to the ADC settings and the averaging count to the form settings.
    connect(channelSpin_, &NumberSpinBox::valueChanged, this, [this] { markChanged(FieldRole::Adc); });
    connect(averageSpin_, &NumberSpinBox::valueChanged, this, [this] { markChanged(FieldRole::Form); });
}

void CalibrationDialog::addField(const QString& caption, QWidget* field, FieldRole role)
{
    // Before the average and the result.
    form_->insertRow(form_->rowCount() - 2, caption, field);
    inputs_.push_back(field);
    // A combo box counts as changed on an operator choice and a number edit when a value is taken;
    // other widgets are not tracked.
    if (auto* combo = qobject_cast<QComboBox*>(field)) {
        connect(combo, &QComboBox::activated, this, [this, role] { markChanged(role); });
    } else if (auto* edit = qobject_cast<NumberEdit*>(field)) {
        connect(edit, &NumberEdit::valueTaken, this, [this, role] { markChanged(role); });
    }
}

void CalibrationDialog::addExemplaryField(const QString& caption)
{
    exemplaryEdit_ = new NumberEdit(QStringLiteral("edit1"), {}, setup_.prompter);
    addField(caption, exemplaryEdit_, FieldRole::Form);
}

void CalibrationDialog::addCurrentField()
{
    currentChoice_ = new QComboBox;
    currentChoice_->setObjectName(QStringLiteral("cb2"));
    currentChoice_->addItems(setup_.lists.MeasCurrentList);
    addField(QStringLiteral("Величина измерительного тока"), currentChoice_, FieldRole::Adc);
}

void CalibrationDialog::addLockedButton(QPushButton* b)
{
    // Placed after Настройка АЦП and, like the inputs, locked while busy.
    buttons_->insertWidget(buttons_->indexOf(adcButton_) + 1, b);
    inputs_.push_back(b);
}

void CalibrationDialog::setGridRows(const QStringList& names)
{
    gridModel_->setRows(names);
}

void CalibrationDialog::finishCreation()
{
    // The tab order is set here, once every subclass field exists.
    orderTabs();
    for (int row = 0; row < gridModel_->rowCount(); ++row)
        showRowValue(row, 0.0);
    // -1 when there is no item, so itemChanged sees no choice.
    itemChoice_->setCurrentIndex(itemChoice_->count() > 0 ? 0 : -1);
    itemChanged();
    // None of the setup above is an operator change, so both flags are cleared last.
    adcFieldsChanged_ = false;
    formSettingsChanged_ = false;
}

// The fields and buttons a dialog adds come after the frame's in the focus chain: Tab goes down
// the fields, down the buttons beside them and into the grid under both.
void CalibrationDialog::orderTabs()
{
    QList<QWidget*> chain;
    // Field widgets only; the captions are labels that Tab skips.
    for (int row = 0; row < form_->rowCount(); ++row)
        chain << form_->itemAt(row, QFormLayout::FieldRole)->widget();
    for (int i = 0; i < buttons_->count(); ++i) {
        // The stretch is a layout item without a widget and is skipped.
        if (QWidget* b = buttons_->itemAt(i)->widget()) chain << b;
    }
    chain << calibrationGrid_;
    // Each pair links a widget to its successor; for example, the chain A, B, C gives
    // setTabOrder(A, B) and then (B, C).
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

AdcConfigRef CalibrationDialog::config() const
{
    return setup_.engines.config(kind_);
}

CalibrationInputs CalibrationDialog::calibrationInputs() const
{
    CalibrationInputs inputs;
    inputs.item = itemChoice_->currentIndex();
    // An empty reference passes NaN, and dialogs without the field pass 0.
    inputs.reference =
        exemplaryEdit_ != nullptr ? exemplaryEdit_->value().value_or(std::numeric_limits<double>::quiet_NaN()) : 0;
    inputs.average = static_cast<int>(averageSpin_->value());
    inputs.adc = adcFields();
    inputs.link = setup_.settings.linkSettings();
    return inputs;
}

void CalibrationDialog::showStatus(const QString& text)
{
    statusPane_->setText(text);
}

void CalibrationDialog::showProgress(int percent)
{
    progressBar_->setValue(percent);
}

void CalibrationDialog::showResult(std::optional<double> result)
{
    // With no result the shown value stays, but Записать is disabled.
    if (result) resultEdit_->showValue(*result);
    writeButton_->setEnabled(result.has_value());
}

void CalibrationDialog::showRowValue(int row, std::optional<double> value)
{
    gridModel_->setValue(row, value);
}

void CalibrationDialog::itemChanged()
{
    const int chosen = itemChoice_->currentIndex();
    gridModel_->setChosen(chosen);
    // Scrolls only to an index the grid actually has.
    if (chosen >= 0 && chosen < gridModel_->rowCount()) calibrationGrid_->scrollTo(gridModel_->index(chosen, 0));
    resultEdit_->setReadOnly(!resultEditable());
    writeButton_->setEnabled(resultEditable());
    // For cables the chosen item is a form setting, the active cable; for other kinds it belongs
    // to the ADC settings.
    markChanged(kind_ == CalibrationKind::Cable ? FieldRole::Form : FieldRole::Adc);
}

void CalibrationDialog::markChanged(FieldRole role)
{
    (role == FieldRole::Adc ? adcFieldsChanged_ : formSettingsChanged_) = true;
}

void CalibrationDialog::showEvent(QShowEvent* event)
{
    ProgramDialog::showEvent(event);
    // Restoring a minimised dialog is no new showing.
    if (event->spontaneous()) return;
    adcButton_->setVisible(setup_.adcMenuVisible());
    showStatus({});
    // Old results are reset and every row is emptied before the new values are read.
    resultEdit_->showValue(0);
    for (int row = 0; row < gridModel_->rowCount(); ++row)
        showRowValue(row, std::nullopt);
    prepareShow();
    loadForm();
    // After a good read the ADC flag is cleared again, since itemChanged may have set it and the
    // fields now match the device; after a failed read the flag is left as it is.
    if (readAdc() == 0) {
        itemChanged();
        adcFieldsChanged_ = false;
    }
    // The reading locks the first field, where the showing put the focus, and then gives it back.
    startThread(Activity::Reading, texts_.readThread, readBody());
}

void CalibrationDialog::loadForm()
{
    // A load error of vesk.ini stops the form load, so the fields keep their values and the flag
    // is not reset.
    if (!setup_.ini.open().loadError().isEmpty()) {
        showStatus(calibration_dialog_texts::kFormLoadFailed);
        return;
    }
    const CalibrationFormSettings form = loadCalibrationForm(setup_.ini, kind_, cableCount());
    {
        // Blocked so that loading does not mark the average as changed.
        const QSignalBlocker quiet(averageSpin_);
        // The stored average is rounded to the nearest whole number; for example, 2.5 gives 3.
        averageSpin_->setValue(static_cast<int>(std::lround(form.average)));
    }
    if (exemplaryEdit_ != nullptr) exemplaryEdit_->showValue(form.exemplary);
    // A saved active cable past the end of the list is ignored, and the current choice stays.
    if (kind_ == CalibrationKind::Cable && form.cableActive < itemChoice_->count())
        itemChoice_->setCurrentIndex(form.cableActive);
    formSettingsChanged_ = false;
}

CalibrationFormSettings CalibrationDialog::formSettings() const
{
    CalibrationFormSettings form;
    form.average = static_cast<int>(averageSpin_->value());
    if (exemplaryEdit_ != nullptr) form.exemplary = exemplaryEdit_->value().value_or(0.0);
    // No choice (-1) is saved as the first cable, 0.
    form.cableActive = std::max(0, itemChoice_->currentIndex());
    return form;
}

int32_t CalibrationDialog::readAdc()
{
    CalibrationAdcFields fields = adcFields();
    // readCalibrationAdc fills `fields` in place, and only the code of its result is used here.
    const int32_t code = readCalibrationAdc(config(), kind_, fields).code;
    if (code != 0) {
        showStatus(calibration_dialog_texts::kAdcLoadFailed);
        return code;
    }
    // Only the channel spin would reach markChanged through its signal here; the combo boxes mark
    // only on activated, which setCurrentIndex does not emit.
    const QSignalBlocker quiet(channelSpin_);
    showAdcFields(fields);
    return 0;
}

bool CalibrationDialog::takeOpenTexts()
{
    // Short-circuits: a refused reference stops before the result edit is judged.
    return (exemplaryEdit_ == nullptr || exemplaryEdit_->takeText()) && resultEdit_->takeText();
}

void CalibrationDialog::askCalibration()
{
    if (busy() || !takeOpenTexts()) return;
    // Cable calibration has no reference value to check.
    if (kind_ != CalibrationKind::Cable && !isCalibrationValue(calibrationInputs().reference)) {
        showStatus(calibrationTexts(kind_).badReference);
        return;
    }
    const Button answer = setup_.prompter.ask({calibration_texts::kConfirm, calibrationTexts(kind_).startQuestion,
                                               Button::Yes | Button::No, Button::Yes, PromptIcon::Question});
    if (answer != Button::Yes) return;
    // The engine runs on the worker, and stop requests reach it through that worker.
    startThread(Activity::Calibrating, texts_.runThread, [this](Worker& worker) { engine_.run(worker); });
}

void CalibrationDialog::askStop()
{
    if (activity_ != Activity::Calibrating) return;
    // Kept so that the check after the modal question can tell whether the same run is still
    // going.
    const std::shared_ptr<Worker> run = worker_;
    const Button answer = setup_.prompter.ask({calibration_texts::kConfirm, calibrationTexts(kind_).stopQuestion,
                                               Button::Yes | Button::No, Button::Yes, PromptIcon::Question});
    // The run may have ended while the question was open; a stop then belongs to nothing.
    if (answer != Button::Yes || activity_ != Activity::Calibrating || worker_ != run) return;
    run->requestStop();
    // Disabled so the stop cannot be asked for twice; enterActivity enables it again for the next
    // run.
    stopButton_->setEnabled(false);
    showStatus(calibration_texts::kStopping);
}

void CalibrationDialog::startWrite()
{
    if (busy() || !takeOpenTexts()) return;
    startThread(Activity::Writing, texts_.writeThread, writeBody());
}

std::function<void(Worker&)> CalibrationDialog::readBody()
{
    // The link settings are captured on the GUI thread when the read starts.
    return [this, link = setup_.settings.linkSettings()](Worker&) { engine_.readDeviceValues(link); };
}

std::function<void(Worker&)> CalibrationDialog::writeBody()
{
    const LinkSettings link = setup_.settings.linkSettings();
    const int item = itemChoice_->currentIndex();
    const double value = resultEdit_->value().value_or(std::numeric_limits<double>::quiet_NaN());
    // The day is taken from the clock when the write is asked for, not when the worker runs.
    const double day = dayCountOf(setup_.clock.now());
    return [this, link, item, value, day](Worker&) { engine_.writeDeviceValue(link, item, value, day); };
}

void CalibrationDialog::startThread(Activity activity, const QString& name, std::function<void(Worker&)> body)
{
    // One worker at a time: a start while busy is dropped.
    if (busy()) return;
    // Entered before the worker starts, so the widgets are locked before its body can report back.
    enterActivity(activity);
    try {
        worker_ = setup_.workers.start(name, [this, body = std::move(body)](Worker& worker) {
            // The body's outcome, as runCaught reports it, is passed to leaveActivity on the GUI
            // thread.
            const OpResult ran = runCaught([&] { body(worker); });
            GuiInvoker::call([this, ran] { leaveActivity(ran); });
        });
    } catch (const std::exception& e) {
        // A worker that cannot be started unlocks the dialog at once and shows the reason.
        leaveActivity(OpResult::failure(exceptionReason(e)));
    }
}

void CalibrationDialog::enterActivity(Activity activity)
{
    // Remembered before locking, because disabling the focused control moves the focus on.
    QWidget* focused = focusWidget();
    activity_ = activity;
    applyActivity();
    // Non-null only when the lock took the focus away; that widget gets the focus back afterwards.
    focusTakenFrom_ = focusWidget() != focused ? focused : nullptr;
    // The locked control's focus would fall on the next one, "Помощь" among them; a run's next Enter
    // is for its stop.
    if (focusTakenFrom_ != nullptr && activity == Activity::Calibrating) stopButton_->setFocus(Qt::OtherFocusReason);
    // Where the focus ended up; leaveActivity restores the focus only if it is still there.
    focusMovedTo_ = focusWidget();
    resultEdit_->setReadOnly(true);
    writeButton_->setEnabled(false);
    stopButton_->setEnabled(true);
}

void CalibrationDialog::leaveActivity(const OpResult& ran)
{
    // Read before the reset, to decide about Записать below.
    const Activity ended = activity_;
    // The stop button hides as the run ends and passes its focus on: it was still where it was put.
    const bool focusStayed = focusTakenFrom_ != nullptr && focusWidget() == focusMovedTo_;
    activity_ = Activity::Idle;
    applyActivity();
    resultEdit_->setReadOnly(!resultEditable());
    // After a write Записать comes back in every case, and after a read only when the result is
    // editable.
    if (ended == Activity::Writing || (ended == Activity::Reading && resultEditable())) writeButton_->setEnabled(true);
    if (focusStayed) focusTakenFrom_->setFocus(Qt::OtherFocusReason);
    focusTakenFrom_ = nullptr;
    // A failure's reason replaces the status, while a success leaves whatever status the body set.
    if (!ran) showStatus(ran.error);
}

void CalibrationDialog::applyActivity()
{
    const bool idle = activity_ == Activity::Idle;
    const bool calibrating = activity_ == Activity::Calibrating;
    for (QWidget* input : inputs_)
        input->setEnabled(idle);
    adcButton_->setEnabled(idle);
    calibrateButton_->setEnabled(idle);
    // During a run, Stop takes Калибровать's place in the column.
    calibrateButton_->setVisible(!calibrating);
    stopButton_->setVisible(calibrating);
    progressBar_->setVisible(calibrating);
}

void CalibrationDialog::editAdc()
{
    // The form's ADC fields are applied first, so the settings dialog opens on them; they are read
    // back when it returns true.
    applyCalibrationAdc(config(), kind_, adcFields());
    if (config().showDialog(texts_.adcCaption, setup_.accessLevel())) readAdc();
}

void CalibrationDialog::showHelp()
{
    // A help topic that cannot be shown is reported in an attention box.
    if (const OpResult shown = setup_.help.showTopic(texts_.helpTopic); !shown) showError(shown.error);
}

void CalibrationDialog::showError(const QString& text)
{
    setup_.prompter.ask({kAttentionTitle, text, Button::Ok, Button::Ok, PromptIcon::Error});
}

bool CalibrationDialog::closeAllowed()
{
    // An idle dialog closes without a question.
    if (!busy()) return true;
    const QString& text = activity_ == Activity::Calibrating ? calibration_dialog_texts::kCloseWhileRunning
                                                             : calibration_dialog_texts::kCloseWhileReadingOrWriting;
    setup_.prompter.ask({kAttentionTitle, text, Button::Ok, Button::Ok, PromptIcon::Warning});
    return false;
}

void CalibrationDialog::saveAtClose()
{
    // A failed apply keeps the flag set, so the next close tries again.
    if (adcFieldsChanged_ && applyCalibrationAdc(config(), kind_, adcFields()).ok()) {
        adcFieldsChanged_ = false;
    }
    if (!formSettingsChanged_) return;
    // A failed save is reported and the flag stays set.
    if (const OpResult saved = saveCalibrationForm(setup_.ini, kind_, formSettings()); !saved) {
        showError(saved.error);
        return;
    }
    formSettingsChanged_ = false;
}

void CalibrationDialog::reject()
{
    // A busy dialog or a refused open text keeps the dialog open; saving happens only once closing
    // is certain.
    if (!closeAllowed() || !takeOpenTexts()) return;
    saveAtClose();
    QDialog::reject();
}

}  // namespace workstation::ui
