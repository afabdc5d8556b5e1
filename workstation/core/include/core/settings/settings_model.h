#pragma once
// The values of the settings page: the common data of a verification, the device link, the
// correction interval and the results-file options, with section "Common" of the project file.
// The page is a view over it; the measurement run, the project file, the protocols and the
// calibrations read it here.
//
// Changes come two ways: the operator's edits (edit... and click...), which mark the project
// modified when they change a stored value, and the program's fills (load, clear, new project,
// port scan), which never do. Either way the view is told to show the values again.
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <functional>

#include "core/device/library_binding.h"
#include "core/project/ini_project_store.h"
#include "core/settings/link_settings.h"

namespace workstation {

class ProgramIni;

// The free-text fields of the common data, in the order of their keys in the section.
enum class CommonField {
    Verifier,
    Organisation,
    Temperature,
    Pressure,
    Humidity,
    Installation,
    SystemType,
    SystemClass
};
inline constexpr int kCommonFieldCount = 8;

// How the results text file is saved during a run: never, every saveTime() minutes, or after
// every pass over the channels. At most one of the two boxes is ticked.
enum class SaveMode { Keep = 0, Off = 1, Periodic = 2, Continuous = 3 };
enum class SaveBox { Periodic, Continuous };

// The result field of a link command: "Ok" in blue, "Ошибка:<code>" in red, or empty.
struct LinkResult {
    QString text;
    bool ok = false;

    static LinkResult success() { return {QStringLiteral("Ok"), true}; }
    static LinkResult failure(int code) { return {QStringLiteral("Ошибка:") + QString::number(code), false}; }
    bool operator==(const LinkResult&) const = default;
};

class SettingsModel : public ProjectSection {
public:
    static const QStringList kPressureUnits;     // "мм.рт.ст.", "кПа"
    static const QString kNewProjectSystemType;  // "VESK"
    static constexpr int kDefaultAddress = 1;
    static constexpr int kDefaultTempCorrect = 5;
    static constexpr int kDefaultSaveTime = 1;
    static constexpr int kMaxTempCorrect = 255;
    static constexpr int kMaxSaveTime = 99;
    static constexpr int kNewProjectBaudIndex = 5;  // "9600"

    // deviceInitialized is cleared whenever the port or the address changes, so that the next
    // run reads the parameters of the device it now talks to.
    explicit SettingsModel(std::atomic<bool>& deviceInitialized);

    // The project's "modified" mark; the view's refresh after a programmatic change.
    void onMarkModified(std::function<void()> handler) { modified_ = std::move(handler); }
    void setRefreshHandler(std::function<void()> handler) { refresh_ = std::move(handler); }
    // The page shown, stored as "ActivePage".
    void setActivePageSource(std::function<int()> source) { activePage_ = std::move(source); }

    // ProjectSection "Common": the keys in their order after the section is erased; reading takes
    // the defaults for what is missing or does not fit and never fails.
    OpResult save(IniDocument& file) const override;
    OpResult load(const IniDocument& file) override;
    // Start-up: section "Common" of the program ini file (normally absent, so the defaults).
    void loadFromProgramIni(const ProgramIni& ini);

    // Closing a project: texts and additional information emptied, numbers at their defaults,
    // "мм.рт.ст.", the first port and "9600". The results file and "непрерывно" stay.
    void clear();
    // A new project: ports scanned anew, "9600", measuring system "VESK", link results emptied.
    void prepareNewProject(const PortixFunctions& portix);

    // The baud list reset to "9600" and the ports found by the serial library's search, the first
    // selected. False when the search fails: the port list stays as it was.
    bool fillPortLists(const PortixFunctions& portix);

    // --- values -------------------------------------------------------------------------------
    const QString& text(CommonField field) const { return texts_[static_cast<int>(field)]; }
    const QString& verifier() const { return text(CommonField::Verifier); }
    const QString& temperature() const { return text(CommonField::Temperature); }
    const QString& pressure() const { return text(CommonField::Pressure); }
    const QString& humidity() const { return text(CommonField::Humidity); }
    const QString& installation() const { return text(CommonField::Installation); }
    const QString& systemType() const { return text(CommonField::SystemType); }
    const QString& systemClass() const { return text(CommonField::SystemClass); }
    const QString& systemNumber() const { return systemNumber_; }
    // -1: no unit chosen (a stored value other than 0 and 1).
    int pressureUnit() const { return pressureUnit_; }
    QString pressureUnitName() const;

    const QString& additionalInfo() const { return additionalInfo_; }
    QStringList additionalInfoLines() const;

    const QStringList& ports() const { return ports_; }
    int portIndex() const { return portIndex_; }  // -1 without ports
    int baudIndex() const { return baudIndex_; }
    int address() const { return address_; }
    // Port, baud rate and address of the device as one value; the port is empty without one.
    LinkSettings linkSettings() const;

    // Temperature correction interval of a run, minutes (0 to 255).
    int tempCorrect() const { return tempCorrect_; }

    // The results text file and when a run saves it.
    const QString& resultsFile() const { return resultsFile_; }
    bool periodicSave() const { return periodicSave_; }
    bool continuousSave() const { return continuousSave_; }
    // The period can be edited only while the periodic save is ticked.
    bool saveTimeEnabled() const { return periodicSave_; }
    int saveTime() const { return saveTime_; }
    // Where the results-file chooser starts: the folder of resultsFile() when it exists, else
    // the program's folder.
    QString resultsFileFolder(const QString& programDir) const;

    // The link commands' result fields and the factory number of the last initialisation.
    const LinkResult& checkResult() const { return checkResult_; }
    const LinkResult& initResult() const { return initResult_; }
    const QString& factoryNumber() const { return factoryNumber_; }

    // --- the operator's edits -----------------------------------------------------------------
    void editText(CommonField field, const QString& value);
    void editSystemNumber(const QString& value);
    void editPressureUnit(int index);
    void editPort(int index);
    void editBaud(int index);
    void editAddress(int address);
    void editTempCorrect(int minutes);
    void editResultsFile(const QString& path);
    void editSaveTime(int minutes);
    // A box clicked into the state ticked: the save-mode rule.
    void clickSaveBox(SaveBox box, bool ticked);
    // "OK" of the additional information; refused when a line holds "|", changing nothing.
    OpResult editAdditionalInfo(const QStringList& lines);

    // --- the link commands ----------------------------------------------------------------------
    void setCheckResult(const LinkResult& result);
    // The start of an initialisation empties its result field.
    void setInitResult(const LinkResult& result);
    // A successful initialisation: the factory number shown, and written into the measuring
    // system's number, which marks the project when that changes its text.
    void adoptFactoryNumber(const QString& number);
    // A failed initialisation empties the factory number; the system's number stays.
    void clearFactoryNumber();

private:
    void applySaveMode(SaveMode mode);
    // Sets the periodic box as loading and clearing do: a change applies the save-mode rule.
    void setPeriodicBox(bool ticked);
    // Port and address as the program sets them; the initialisation flag goes when either changes.
    void setLink(int portIndex, int address);
    int firstPort() const { return ports_.isEmpty() ? -1 : 0; }
    void markModified();
    void refresh();

    std::atomic<bool>& deviceInitialized_;
    std::function<void()> modified_;
    std::function<void()> refresh_;
    std::function<int()> activePage_;

    std::array<QString, kCommonFieldCount> texts_;
    QString systemNumber_;
    int pressureUnit_ = 0;
    QString additionalInfo_;
    QStringList ports_;
    int portIndex_ = -1;
    int baudIndex_ = kNewProjectBaudIndex;
    int address_ = kDefaultAddress;
    int tempCorrect_ = kDefaultTempCorrect;
    QString resultsFile_;
    bool periodicSave_ = false;
    bool continuousSave_ = false;
    int saveTime_ = kDefaultSaveTime;
    LinkResult checkResult_;
    LinkResult initResult_;
    QString factoryNumber_;
};

}  // namespace workstation
