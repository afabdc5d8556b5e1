/*
 * Shows a Prompt as a modal QMessageBox and turns the pressed button back into a Button. ask hides
 * the window set to step aside while the box is up. askInBox adds the prompt's buttons in the
 * fixed order Yes, No, Ok, Cancel, marks the default and escape buttons, and maps the clicked
 * button back through a pointer map. A box left without a known button answers as escapeAnswer
 * picks.
 */
#include "message_box_prompter.h"

#include <QMessageBox>
#include <QPushButton>

#include <array>
#include <map>

namespace workstation::ui {

namespace {

QMessageBox::Icon boxIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::None: return QMessageBox::NoIcon;
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Warning: return QMessageBox::Warning;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::Error: return QMessageBox::Critical;
    }
    // Reached only for a value outside the cases listed above.
    return QMessageBox::NoIcon;
}

QMessageBox::ButtonRole roleOf(Button button)
{
    switch (button) {
    case Button::Yes: return QMessageBox::YesRole;
    case Button::No: return QMessageBox::NoRole;
    case Button::Cancel: return QMessageBox::RejectRole;
    // Ok and any other button take the accept role.
    default: return QMessageBox::AcceptRole;
    }
}

// Closing the box without a button counts as the first of these that the box offers.
Button escapeAnswer(const Buttons& buttons)
{
    // For Yes|No this gives No; for Ok alone it falls through to Ok.
    for (Button b : {Button::Cancel, Button::No}) {
        if (buttons.has(b)) {
            return b;
        }
    }
    return Button::Ok;
}

}  // namespace

Button MessageBoxPrompter::ask(const Prompt& prompt)
{
    // Hidden only if it was showing, so it is shown again only in that case.
    const bool hide = stepAside_ != nullptr && stepAside_->isVisible();
    if (hide) {
        stepAside_->hide();
    }
    const Button answer = askInBox(prompt);
    if (hide) {
        stepAside_->show();
    }
    return answer;
}

Button MessageBoxPrompter::askInBox(const Prompt& prompt)
{
    // NoButton here because every button is added below, so each one maps to a Button.
    QMessageBox box(boxIcon(prompt.icon), prompt.title, prompt.text, QMessageBox::NoButton, parent_);
    std::map<QAbstractButton*, Button> answers;
    QPushButton* first = nullptr;
    for (Button b : std::array{Button::Yes, Button::No, Button::Ok, Button::Cancel}) {
        if (!prompt.buttons.has(b)) {
            continue;
        }
        QPushButton* button = box.addButton(buttonCaption(b), roleOf(b));
        answers[button] = b;
        if (first == nullptr) {
            first = button;
        }
        if (b == prompt.defaultButton) {
            box.setDefaultButton(button);
        }
        if (b == escapeAnswer(prompt.buttons)) {
            box.setEscapeButton(button);
        }
    }
    // Without a chosen default, the first button added in the order above takes Enter.
    if (prompt.defaultButton == Button::None && first != nullptr) {
        box.setDefaultButton(first);
    }
    box.exec();
    const auto answer = answers.find(box.clickedButton());
    // A button not in the map, or none at all, gives the escape answer.
    return answer == answers.end() ? escapeAnswer(prompt.buttons) : answer->second;
}

}  // namespace workstation::ui
