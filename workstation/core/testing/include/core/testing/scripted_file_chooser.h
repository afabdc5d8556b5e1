#pragma once
// Chooses files from a script (a path, or nothing for a cancelled dialog) and records requests.
#include <QList>

#include <deque>
#include <optional>
#include <vector>

#include "core/file_chooser.h"

namespace workstation::testing {

class ScriptedFileChooser : public FileChooser {
public:
    // Consumed by open and save dialogs alike, in order; a dialog beyond the script is cancelled.
    void script(const std::vector<std::optional<QString>>& choices)
    {
        choices_.insert(choices_.end(), choices.begin(), choices.end());
    }

    std::optional<QString> chooseOpen(const FileRequest& request) override { return next(request); }
    std::optional<QString> chooseSave(const FileRequest& request) override { return next(request); }

    const QList<FileRequest>& requests() const { return requests_; }

private:
    std::optional<QString> next(const FileRequest& request)
    {
        requests_.append(request);
        if (choices_.empty()) return std::nullopt;
        std::optional<QString> choice = choices_.front();
        choices_.pop_front();
        return choice;
    }

    std::deque<std::optional<QString>> choices_;
    QList<FileRequest> requests_;
};

}  // namespace workstation::testing
