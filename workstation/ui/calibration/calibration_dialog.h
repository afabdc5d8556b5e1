#pragma once
// The frame the three calibration dialogs share: the common controls and their states, the
// threads that run a calibration and read or write the calibrated values, the stop question and
// the close query. Only one thread of a dialog runs at a time, and the dialog never closes over it.
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "calibration/calibration_setup.h"
#include "core/calibration/calibration_engine.h"
#include "core/calibration/calibration_form.h"
#include "widgets/number_spin_box.h"
#include "widgets/program_dialog.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace workstation::ui {

class CalibrationGridModel;
class NumberEdit;

struct CalibrationDialogTexts {
    QString objectName;
    QString title;
    QString itemCaption;     // cb1
    QString channelCaption;  // spin1
    QString resultCaption;   // edit2
    QString closeCaption;
    QString adcCaption;  // the ADC dialog's
    QString helpTopic;
    QStringList gridTitles;
    QString runThread;  // the names of the dialog's three threads
    QString readThread;
    QString writeThread;
};

namespace calibration_dialog_texts {
extern const QString kCloseWhileRunning;  // "Выход невозможен. Дождитесь окончания калибровки."
extern const QString kCloseWhileReadingOrWriting;
extern const QString kFormLoadFailed;  // "Ошибка загрузки данных из vesk.ini   "
extern const QString kAdcLoadFailed;   // "Ошибка загрузки настроек АЦП   "
}  // namespace calibration_dialog_texts

class CalibrationDialog : public ProgramDialog, public CalibrationView {
    Q_OBJECT
public:
    enum class Activity { Idle, Calibrating, Reading, Writing };

    // Waits for a thread still running, so that none outlives the dialog.
    ~CalibrationDialog() override;

    CalibrationKind kind() const { return kind_; }
    Activity activity() const { return activity_; }
    bool busy() const { return activity_ != Activity::Idle; }
    // The thread started last.
    std::shared_ptr<Worker> worker() const { return worker_; }

    // CalibrationView; every call comes on the GUI thread.
    CalibrationInputs calibrationInputs() const override;
    void showStatus(const QString& text) override;
    void showProgress(int percent) override;
    void showResult(std::optional<double> result) override;
    void showRowValue(int row, std::optional<double> value) override;

public slots:
    // Every way out (the close button, the title bar, Escape) goes through the close query.
    void reject() override;

protected:
    // What a field's change marks for saving: the ADC configuration or the dialog's ini section.
    enum class FieldRole { Adc, Form };

    CalibrationDialog(CalibrationKind kind, const CalibrationSetup& setup, const CalibrationDialogTexts& texts,
                      QWidget* parent);

    void showEvent(QShowEvent* event) override;

    // The end of a dialog's construction: every value 0, the first item chosen, nothing changed.
    void finishCreation();

    // A row between the channel and the average; it is locked while a thread runs.
    void addField(const QString& caption, QWidget* field, FieldRole role);
    // "Значение образцового ...": the exemplary value, kept in the ini section.
    void addExemplaryField(const QString& caption);
    // "Величина измерительного тока": the eight measuring currents.
    void addCurrentField();
    // A button next to the common ones, locked while a thread runs.
    void addLockedButton(QPushButton* button);

    // One grid row per name; a value stays with its name, the other value cells start empty.
    void setGridRows(const QStringList& names);
    // cb1Change: the chosen item's value in bold, the result and btnWrite set for the item.
    void itemChanged();
    void markChanged(FieldRole role);

    // The dialog's ADC fields, as shown and into the controls (no change is marked).
    virtual CalibrationAdcFields adcFields() const = 0;
    virtual void showAdcFields(const CalibrationAdcFields& fields) = 0;
    // The resistor dialog lets the operator type the external resistor's value.
    virtual bool resultEditable() const { return false; }
    // The cable dialog builds its lists before the section and the ADC fields are read.
    virtual void prepareShow() {}
    virtual int cableCount() const { return 0; }
    // The bodies of the read and write threads; by default the device's parameters.
    virtual std::function<void(Worker&)> readBody();
    virtual std::function<void(Worker&)> writeBody();

    // Starts one of the dialog's threads; refused while another runs. The controls lock here,
    // before the thread starts, and unlock after its body ended however it ended.
    void startThread(Activity activity, const QString& name, std::function<void(Worker&)> body);

    const CalibrationSetup setup_;
    const CalibrationKind kind_;
    const CalibrationDialogTexts texts_;
    CalibrationEngine engine_;

    QComboBox* itemChoice_;
    NumberSpinBox* channelSpin_;
    NumberEdit* exemplaryEdit_ = nullptr;
    QComboBox* currentChoice_ = nullptr;
    NumberSpinBox* averageSpin_;
    NumberEdit* resultEdit_;
    QPushButton* calibrateButton_;
    QPushButton* stopButton_;
    QPushButton* writeButton_;
    QPushButton* adcButton_;
    QPushButton* closeButton_;
    QPushButton* helpButton_;
    QProgressBar* progressBar_;
    CalibrationGridModel* gridModel_;
    QTableView* calibrationGrid_;
    QLabel* statusPane_;

private:
    void buildLayout();
    void connectButtons();
    void orderTabs();
    AdcConfigRef config() const;
    // The open texts of the number edits, taken or refused before a command reads them.
    bool takeOpenTexts();
    void askCalibration();
    void askStop();
    void startWrite();
    void editAdc();
    void showHelp();
    int32_t readAdc();
    void loadForm();
    CalibrationFormSettings formSettings() const;
    void saveAtClose();
    bool closeAllowed();
    void enterActivity(Activity activity);
    // A lock that took the focus from a control gives it back at its end, unless the operator has
    // moved the focus meanwhile.
    void leaveActivity(const OpResult& ran);
    void applyActivity();
    void showError(const QString& text);

    QFormLayout* form_;
    QVBoxLayout* buttons_;
    std::vector<QWidget*> inputs_;
    Activity activity_ = Activity::Idle;
    std::shared_ptr<Worker> worker_;
    QPointer<QWidget> focusTakenFrom_;
    QPointer<QWidget> focusMovedTo_;
    bool adcFieldsChanged_ = false;
    bool formSettingsChanged_ = false;
};

}  // namespace workstation::ui
