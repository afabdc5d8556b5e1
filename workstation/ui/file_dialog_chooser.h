#pragma once
// The file chooser of the running program: the toolkit's file dialogs.
#include <QString>

#include "core/services/file_chooser.h"

class QWidget;

namespace workstation::ui {

// "Проект (*.prj)|*.prj|Все (*.*)|*.*" -> "Проект (*.prj);;Все (*.*)": the class library pairs a
// description with its patterns, the toolkit reads the patterns from the description's brackets.
QString toolkitFilter(const QString& pairedFilter);

class FileDialogChooser : public FileChooser {
public:
    explicit FileDialogChooser(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    std::optional<QString> chooseOpen(const FileRequest& request) override;
    std::optional<QString> chooseSave(const FileRequest& request) override;

private:
    std::optional<QString> choose(const FileRequest& request, bool save);

    QWidget* parent_;
};

}  // namespace workstation::ui
