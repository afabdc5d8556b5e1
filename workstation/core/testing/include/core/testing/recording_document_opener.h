/*
 * Test opener that records each path it is asked to open, in call order, and answers every call
 * with the preset result.
 */
#pragma once
#include <QStringList>

#include "core/services/document_opener.h"

namespace workstation::testing {

class RecordingDocumentOpener : public DocumentOpener {
public:
    OpResult open(const QString& path) override
    {
        opened.append(path);
        return result;
    }

    QStringList opened;
    OpResult result;  // what every call answers
};

}  // namespace workstation::testing
