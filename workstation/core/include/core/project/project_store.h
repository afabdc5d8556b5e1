#pragma once
// Reading and writing the project file; the project commands only ask for it.
#include <QString>

#include "core/runtime/op_result.h"

namespace workstation {

class ProjectStore {
public:
    virtual ~ProjectStore() = default;
    // Writes the whole project to path; a failure says why and leaves any old file whole.
    virtual OpResult save(const QString& path) = 0;
    // Whether the file at path can be opened as a project; the refusal names the file. Nothing is
    // read into the pages.
    virtual OpResult check(const QString& path) const = 0;
    // Reads the project from path into the pages. A file check() refuses is refused here too,
    // before anything of the open project changes.
    virtual OpResult load(const QString& path) = 0;
    // The page the last loaded file showed when it was saved.
    virtual int activePage() const = 0;
    // The project is closed: nothing of its file is carried into the next one.
    virtual void forget() = 0;
};

}  // namespace workstation
