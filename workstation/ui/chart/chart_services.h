#pragma once
// The dialogs of the chart page, behind interfaces so that tests answer them from a script.
#include <QColor>

#include <optional>

#include "core/services/file_chooser.h"
#include "core/services/prompter.h"

class QPrinter;

namespace workstation::ui {

class ColorChooser {
public:
    virtual ~ColorChooser() = default;
    // The colour confirmed, or nothing when the operator cancelled. The chooser starts from the
    // colour last chosen in it, not from the colour of the channel it is asked for.
    virtual std::optional<QColor> choose() = 0;
};

class PrintSetup {
public:
    virtual ~PrintSetup() = default;
    // Lets the operator choose the printer; false when cancelled.
    virtual bool setUp(QPrinter& printer) = 0;
};

struct ChartServices {
    Prompter& prompter;
    FileChooser& files;
    ColorChooser& colors;
    PrintSetup& printing;
};

}  // namespace workstation::ui
