/*
 * Each box is recorded before it is answered, from the front of the script, or with its default
 * button once the script has run out.
 */
#include "core/testing/scripted_prompter.h"

namespace workstation::testing {

Button ScriptedPrompter::ask(const Prompt& prompt)
{
    shown_.append(prompt);
    if (answers_.empty()) return prompt.defaultButton;
    const Button answer = answers_.front();
    answers_.pop_front();
    return answer;
}

QStringList ScriptedPrompter::texts() const
{
    QStringList result;
    for (const Prompt& prompt : shown_)
        result.append(prompt.text);
    return result;
}

}  // namespace workstation::testing
