#pragma once
// Opens a document in the desktop's application for its type. The desktop launcher reports
// success even when no application handles the type, so the handler is asked for first.
#include "core/services/document_opener.h"

namespace workstation::ui {

class DesktopDocumentOpener : public DocumentOpener {
public:
    // handlerQuery: the program that names a type's default application ("query default <type>").
    explicit DesktopDocumentOpener(QString handlerQuery = QStringLiteral("xdg-mime"))
        : handlerQuery_(std::move(handlerQuery))
    {
    }

    OpResult open(const QString& path) override;

private:
    QString handlerQuery_;
};

}  // namespace workstation::ui
