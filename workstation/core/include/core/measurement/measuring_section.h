#pragma once
// Section "Measuring" of the project file: the measurement page's parameters, the reference
// source and the fixed temperature.
#include "core/project/ini_project_store.h"

namespace workstation {

class MeasuringModel;

class MeasuringSection : public ProjectSection {
public:
    explicit MeasuringSection(MeasuringModel& model) : model_(model) {}

    // "Drift", "TimeWait", "Average", "AverageOn", "Termometer", "TemperConst", in this order.
    OpResult save(IniDocument& file) const override;
    // Missing or unreadable values take their defaults, values out of a control's range its
    // nearest bound; "Termometer" chooses the source entry of exactly that text, else the first.
    // Never fails. The source list must already be rebuilt from the loaded channels.
    OpResult load(const IniDocument& file) override;

private:
    MeasuringModel& model_;
};

}  // namespace workstation
