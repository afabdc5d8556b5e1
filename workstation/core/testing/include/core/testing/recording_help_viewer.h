#pragma once
#include <QStringList>

#include "core/services/help_viewer.h"

namespace workstation::testing {

// Records what help was asked for; "contents" stands for the contents page.
class RecordingHelpViewer : public HelpViewer {
public:
    OpResult showContents() override
    {
        shown.append(QStringLiteral("contents"));
        return result;
    }
    OpResult showTopic(const QString& topic) override
    {
        shown.append(topic);
        return result;
    }

    QStringList shown;
    OpResult result;  // what every call answers
};

}  // namespace workstation::testing
