#pragma once
// Section "Measure Results" of the project file: the KTPR box, the points' ticks and strings.
#include "core/project/ini_project_store.h"

namespace workstation {

class PointCommands;

class PointsSection : public ProjectSection {
public:
    explicit PointsSection(PointCommands& model) : model_(model) {}

    OpResult save(IniDocument& file) const override;
    // Starts from an empty list (a project may be opened without closing the last one). Points
    // are read while "Point<k>" is present and not empty, so they are numbered 1, 2, ... again.
    OpResult load(const IniDocument& file) override;

private:
    PointCommands& model_;
};

}  // namespace workstation
