#pragma once
// The values of the measurement page beside its table: the reference source with the fixed
// temperature, and the run's parameters. The page is a view over it; the run, the verification
// points, the results file and section "Measuring" of the project read it here.
//
// The operator's edits mark the project modified when they change a value; the program's fills
// (a new project, a rebuilt source list, a loaded project) never do, and tell the view to show
// the values again.
#include <QString>
#include <QStringList>

#include <functional>

#include "core/measurement/measurement_view.h"

namespace workstation {

// Ranges of the page's controls; loaded values are brought into them.
struct MeasuringLimits {
    static constexpr double kMinDrift = 0.0;
    static constexpr double kMaxDrift = 9.999;
    static constexpr int kDriftDecimals = 3;
    static constexpr int kMinWait = 1;
    static constexpr int kMaxWait = 1000;
    static constexpr int kMinAveraging = 2;
    static constexpr int kMaxAveraging = 1000000;
    static constexpr double kMinFixedTemperature = -275.0;
    static constexpr double kMaxFixedTemperature = 9999.0;
};

class MeasuringModel {
public:
    static constexpr double kNewProjectFixedTemperature = 0.0;
    // The fixed temperature as its edit shows it and the project stores it: "###0.00000".
    static QString fixedTemperatureText(double celsius);

    MeasuringModel();

    void onMarkModified(std::function<void()> handler) { modified_ = std::move(handler); }
    void setRefreshHandler(std::function<void()> handler) { refresh_ = std::move(handler); }

    const MeasurementParameters& parameters() const { return parameters_; }
    double fixedTemperatureValue() const { return fixedTemperature_; }
    QString fixedTemperature() const { return fixedTemperatureText(fixedTemperature_); }
    // The first entry is the fixed temperature, the others "<thermometer> (<channel>)".
    const QStringList& referenceItems() const { return referenceItems_; }
    int referenceIndex() const { return referenceIndex_; }
    QString referenceEntry() const { return referenceItems_.value(referenceIndex_); }
    bool fixedReferenceSelected() const { return referenceIndex_ <= 0; }

    // --- the operator's edits -----------------------------------------------------------------
    void editDriftLimit(double perMinute);
    void editWaitMinutes(int minutes);
    void editAveraging(int samples);
    void editAveragingOn(bool on);
    void editFixedTemperature(double celsius);
    void chooseReference(int index);

    // --- the program's fills --------------------------------------------------------------------
    // A new project's drift limit, waiting time, averaging and fixed temperature; the averaging
    // box keeps its state.
    void prepareNewProject();
    // A rebuilt source list keeps the chosen entry when it is still there, else the first.
    void setReferenceItems(const QStringList& items);
    // A project's values, brought into the controls' ranges; the entry with exactly the text
    // referenceEntry is chosen, else the first.
    void load(const MeasurementParameters& parameters, const QString& referenceEntry, double fixedTemperature);

private:
    void selectEntry(const QString& entry);
    void markModified();
    void refresh();

    std::function<void()> modified_;
    std::function<void()> refresh_;
    MeasurementParameters parameters_;
    double fixedTemperature_ = kNewProjectFixedTemperature;
    QStringList referenceItems_;
    int referenceIndex_ = 0;
};

}  // namespace workstation
