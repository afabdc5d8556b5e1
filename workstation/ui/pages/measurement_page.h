#pragma once
// Page 3: the measurement table, the reference source, the measurement parameters and the points.
#include "page_placeholder.h"

namespace workstation::ui {

class MeasurementPage : public PagePlaceholder {
public:
    explicit MeasurementPage(QWidget* parent = nullptr)
        : PagePlaceholder(QStringLiteral("measurementPage"),
                          QStringLiteral("Таблица измерения, образцовый термометр, параметры измерения, запись точек"),
                          parent)
    {
    }
};

}  // namespace workstation::ui
