#pragma once
// Answers message boxes from a script and records every box shown.
#include <QList>

#include <deque>
#include <vector>

#include "core/services/prompter.h"

namespace workstation::testing {

class ScriptedPrompter : public Prompter {
public:
    // Answers in this order; a box beyond the script gets its default button.
    void script(const std::vector<Button>& answers) { answers_.insert(answers_.end(), answers.begin(), answers.end()); }

    Button ask(const Prompt& prompt) override;

    const QList<Prompt>& shown() const { return shown_; }
    QStringList texts() const;
    bool scriptUsedUp() const { return answers_.empty(); }

private:
    std::deque<Button> answers_;
    QList<Prompt> shown_;
};

}  // namespace workstation::testing
