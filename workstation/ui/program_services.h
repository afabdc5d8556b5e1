#pragma once
// The services through which the windows talk to people; the program passes the real ones, tests
// scripted ones.
#include "core/clock.h"
#include "core/document_opener.h"
#include "core/file_chooser.h"
#include "core/help_viewer.h"
#include "core/prompter.h"

namespace workstation::ui {

struct ProgramServices {
    Prompter& prompter;
    FileChooser& fileChooser;
    HelpViewer& help;
    DocumentOpener& documents;
    const Clock& clock;
};

}  // namespace workstation::ui
