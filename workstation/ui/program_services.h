#pragma once
// The services through which the windows talk to people; the program passes the real ones, tests
// scripted ones.
#include "core/services/clock.h"
#include "core/services/document_opener.h"
#include "core/services/file_chooser.h"
#include "core/services/help_viewer.h"
#include "core/services/prompter.h"

namespace workstation::ui {

struct ProgramServices {
    Prompter& prompter;
    FileChooser& fileChooser;
    HelpViewer& help;
    DocumentOpener& documents;
    const Clock& clock;
};

}  // namespace workstation::ui
