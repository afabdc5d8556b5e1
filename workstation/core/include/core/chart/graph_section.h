#pragma once
// The chart page's section "Graph" of the project file.
#include "core/chart/chart_settings.h"
#include "core/project/ini_project_store.h"

namespace workstation {

class GraphSection : public ProjectSection {
public:
    explicit GraphSection(ChartSettingsOwner& owner) : owner_(owner) {}

    OpResult save(IniDocument& file) const override;
    // A colour that is no colour gives that channel its default; the rest still loads.
    OpResult load(const IniDocument& file) override;

private:
    ChartSettingsOwner& owner_;
};

}  // namespace workstation
