#pragma once
// Page 0: the reference-thermometer library with its tick list and the thermometer editor.
#include "page_placeholder.h"

namespace workstation::ui {

class ThermometerLibraryPage : public PagePlaceholder {
public:
    explicit ThermometerLibraryPage(QWidget* parent = nullptr)
        : PagePlaceholder(QStringLiteral("thermometerLibraryPage"),
                          QStringLiteral("Список образцовых термометров и редактор термометра"), parent)
    {
    }
};

}  // namespace workstation::ui
