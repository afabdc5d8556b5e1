#pragma once
// Page 1 "Настройки": a view over SettingsModel. The operator's edits go to the model, which marks
// the project; the model's programmatic changes come back through showValues(). The link
// commands, the open-project command and the access lock belong to the window, which is told by
// the page's signals.
#include <QString>
#include <QWidget>

#include "core/access/access_lock.h"
#include "core/services/clock.h"
#include "core/services/file_chooser.h"
#include "core/services/prompter.h"
#include "core/settings/settings_model.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace workstation::ui {

class NumberSpinBox;

struct SettingsPageServices {
    FileChooser& fileChooser;
    Prompter& prompter;
    const Clock& clock;
    QString programDir;  // ends with a separator
};

class SettingsPage : public QWidget {
    Q_OBJECT
public:
    SettingsPage(SettingsModel& model, const SettingsPageServices& services, QWidget* parent = nullptr);
    ~SettingsPage() override;

    // Every control from the model, without counting as the operator's change.
    void showValues();
    // SetConnectionEnabled: the connection group and both link buttons.
    void setConnectionEnabled(bool enabled);
    // The project field's button follows the Open command.
    void setOpenEnabled(bool enabled);
    void showProjectPath(const QString& path);
    // ShowAccessLevel: the level's name while the ADC settings menu is shown, else "отсутствует".
    void showAccessLevel(AccessLevel level, bool menuVisible);
    // The correction interval and its labels go with the ADC settings menu.
    void setCorrectionVisible(bool visible);
    // The clock panes from the clock; a timer calls it every second.
    void tick();

signals:
    void checkRequested();
    void initializationRequested();
    void openProjectRequested();
    void accessRequested();

private:
    QWidget* buildCommonGroup();
    QWidget* buildConnectionGroup();
    QWidget* buildProjectGroup();
    QWidget* buildResultsGroup();
    QLineEdit* commonEdit(CommonField field, const char* name);
    void chooseResultsFile();
    void editAdditionalInfo();

    SettingsModel& model_;
    SettingsPageServices services_;
    QLabel* timePane_;
    QLabel* datePane_;
    std::array<QLineEdit*, kCommonFieldCount> commonEdits_{};
    QLineEdit* systemNumber_;
    QComboBox* pressureUnit_;
    QGroupBox* connection_;
    QComboBox* ports_;
    QComboBox* baud_;
    NumberSpinBox* address_;
    QLineEdit* factoryNumber_;
    QPushButton* checkButton_;
    QLineEdit* checkResult_;
    QPushButton* initButton_;
    QLineEdit* initResult_;
    QLabel* correctionLabel_;
    NumberSpinBox* tempCorrect_;
    QLabel* correctionUnit_;
    QLineEdit* projectPath_;
    QToolButton* openButton_;
    QLineEdit* accessLevel_;
    QLineEdit* resultsFile_;
    QCheckBox* periodicSave_;
    NumberSpinBox* saveTime_;
    QCheckBox* continuousSave_;
};

}  // namespace workstation::ui
