#pragma once
#include <QString>

#include <optional>

namespace workstation {

struct FileRequest {
    QString title;
    QString folder;         // where the dialog starts; empty: the current working folder
    QString filter;         // in the class library's form, e.g. "Проект (*.prj)|*.prj"
    QString defaultSuffix;  // appended to a name typed without one, e.g. "prj"
    bool mustExist = true;  // open dialogs only
    // Save dialogs only: the dialog asks before an existing file is chosen. Off where the file is
    // appended to, or where the caller asks itself.
    bool confirmOverwrite = true;
};

// File dialogs, behind an interface so that tests choose from a script.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The complete path chosen, or nothing when the operator cancelled.
    virtual std::optional<QString> chooseOpen(const FileRequest& request) = 0;
    virtual std::optional<QString> chooseSave(const FileRequest& request) = 0;
};

}  // namespace workstation
