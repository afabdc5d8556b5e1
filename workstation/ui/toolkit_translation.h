#pragma once
// Qt's own windows (the file, colour and print dialogs, a field's context menu) in the operator's
// language while the object lives. Without Qt's translation file they stay English and the program
// runs as before.
#include <QString>
#include <QTranslator>

namespace workstation::ui {

class ToolkitTranslation {
public:
    // Qt's Russian translation from its folder, Qt's own unless given.
    explicit ToolkitTranslation(const QString& folder = defaultFolder());
    ~ToolkitTranslation();
    ToolkitTranslation(const ToolkitTranslation&) = delete;
    ToolkitTranslation& operator=(const ToolkitTranslation&) = delete;

    static QString defaultFolder();

private:
    QTranslator translator_;
    bool installed_ = false;
};

}  // namespace workstation::ui
