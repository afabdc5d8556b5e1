#pragma once
// The project file as an ini file whose sections belong to the pages that own their values.
#include <vector>

#include "core/ini_document.h"
#include "core/project_store.h"

namespace workstation {

// One section (or a group of sections) of the project file, written and read by its owner.
class ProjectSection {
public:
    virtual ~ProjectSection() = default;
    // Erases its sections and writes them; a value the file cannot hold is a failure.
    virtual OpResult save(IniDocument& file) const = 0;
    // Reads with the defaults of its owner for whatever is missing; a value it cannot take fails
    // the whole load, and the message names the file, section and key.
    virtual OpResult load(const IniDocument& file) = 0;
};

class IniProjectStore : public ProjectStore {
public:
    // Sections are written in the order they are added. The store does not own them.
    void addSection(ProjectSection& section) { sections_.push_back(&section); }

    // The other sections of an existing file are kept; the file is written once, atomically.
    OpResult save(const QString& path) override;
    OpResult load(const QString& path) override;

private:
    std::vector<ProjectSection*> sections_;
};

}  // namespace workstation
