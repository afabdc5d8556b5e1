#pragma once
// The prompter of the running program: a modal message box with the Russian button captions.
#include "core/services/prompter.h"

class QWidget;

namespace workstation::ui {

class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    // A window that stays on top (the start-up splash) steps aside while a box is shown, so that
    // it never covers a question; null when there is none.
    void setWindowToStepAside(QWidget* window) { stepAside_ = window; }

    Button ask(const Prompt& prompt) override;

private:
    Button askInBox(const Prompt& prompt);

    QWidget* parent_;
    QWidget* stepAside_ = nullptr;
};

}  // namespace workstation::ui
