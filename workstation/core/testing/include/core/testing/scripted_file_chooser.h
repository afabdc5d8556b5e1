#pragma once
// Chooses files from a script (a path, or nothing for a cancelled dialog) and records requests.
#include <QList>

#include <deque>
#include <optional>
#include <vector>

#include "core/services/file_chooser.h"

namespace workstation::testing {

class ScriptedFileChooser : public FileChooser {
public:
    // Consumed by open and save dialogs alike, in order; a dialog beyond the script is cancelled.
    void script(const std::vector<std::optional<QString>>& choices)
    {
        for (const std::optional<QString>& choice : choices) {
            choices_.push_back(choice ? Choice{true, *choice} : Choice{false, QString()});
        }
    }

    std::optional<QString> chooseOpen(const FileRequest& request) override { return next(request); }
    std::optional<QString> chooseSave(const FileRequest& request) override { return next(request); }

    const QList<FileRequest>& requests() const { return requests_; }

private:
    std::optional<QString> next(const FileRequest& request)
    {
        requests_.append(request);
        if (choices_.empty()) return std::nullopt;
        const Choice choice = choices_.front();
        choices_.pop_front();
        if (!choice.chosen) return std::nullopt;
        return choice.path;
    }

    // A plain pair rather than an optional, so no copy of a maybe-empty optional is ever made.
    struct Choice {
        bool chosen;
        QString path;
    };
    std::deque<Choice> choices_;
    QList<FileRequest> requests_;
};

}  // namespace workstation::testing
