#pragma once
// The prompter of the running program: a modal message box with the Russian button captions.
#include "core/prompter.h"

class QWidget;

namespace workstation::ui {

class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    Button ask(const Prompt& prompt) override;

private:
    QWidget* parent_;
};

}  // namespace workstation::ui
