#pragma once
// Page 1: common data of the verification, the device link and the results-file options.
#include "page_placeholder.h"

namespace workstation::ui {

class SettingsPage : public PagePlaceholder {
public:
    explicit SettingsPage(QWidget* parent = nullptr)
        : PagePlaceholder(QStringLiteral("settingsPage"),
                          QStringLiteral("Общие данные, условия поверки, связь с прибором, сохранение результатов"),
                          parent)
    {
    }
};

}  // namespace workstation::ui
