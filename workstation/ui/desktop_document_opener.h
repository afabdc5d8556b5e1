#pragma once
// Opens a document in the desktop's application for its type.
#include "core/document_opener.h"

namespace workstation::ui {

class DesktopDocumentOpener : public DocumentOpener {
public:
    OpResult open(const QString& path) override;
};

}  // namespace workstation::ui
