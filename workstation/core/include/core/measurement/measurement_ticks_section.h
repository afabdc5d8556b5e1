#pragma once
// Section "Measure Channels State" of the project file: which rows of the measurement table take
// part in a run.
#include "core/project/ini_project_store.h"

namespace workstation {

class MeasurementTable;

class MeasurementTicksSection : public ProjectSection {
public:
    explicit MeasurementTicksSection(MeasurementTable& table) : table_(table) {}

    // "Channel 1" to "Channel 16", a row without a check box as not ticked.
    OpResult save(IniDocument& file) const override;
    // Rows with a check box take their tick, unticked when the key is missing or unreadable; the
    // rows must already be rebuilt from the loaded channels. Never fails.
    OpResult load(const IniDocument& file) override;

private:
    MeasurementTable& table_;
};

}  // namespace workstation
