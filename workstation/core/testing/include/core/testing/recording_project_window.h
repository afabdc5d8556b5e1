#pragma once
// A ProjectWindow that keeps what it was last told and logs the page resets in order.
#include <QStringList>

#include "core/project/project_window.h"

namespace workstation::testing {

class RecordingProjectWindow : public ProjectWindow {
public:
    explicit RecordingProjectWindow(QStringList& log) : log_(log) {}
    void applyState(const StateView& view) override { last = view; }
    void setCaption(const QString& text) override { caption = text; }
    void showMessage(const QString& text) override
    {
        message = text;
        messages.append(text);
    }
    void showProjectPath(const QString& path) override { projectPath = path; }
    void prepareNewProject() override { log_.append(QStringLiteral("prepare")); }
    void resetProjectPages() override { log_.append(QStringLiteral("reset")); }
    void commitEdits(bool /*leavingProject*/) override { ++commits; }
    void showPage(int page) override { shownPage = page; }

    StateView last;
    QString caption, message, projectPath;
    QStringList messages;  // every message, in order
    int commits = 0;
    int shownPage = -1;

private:
    QStringList& log_;
};

}  // namespace workstation::testing
