/*
 * Runs the toolkit's file dialog for open and save requests. Both go through choose, which
 * converts the request's paired filter with toolkitFilter and sets the mode, suffix and overwrite
 * confirmation from the request.
 */
#include "file_dialog_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace workstation::ui {

QString toolkitFilter(const QString& pairedFilter)
{
    const QStringList parts = pairedFilter.split(QLatin1Char('|'));
    QStringList filters;
    // The parts are taken two at a time, a description and then its patterns, and the ';' between
    // patterns becomes a space: "Текст|*.txt;*.log" gives "Текст (*.txt *.log)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString bracketed = QLatin1Char('(') + patterns + QLatin1Char(')');
        // The description is kept as it is when it already holds the bracketed patterns, as in
        // "Проект (*.prj)".
        filters << (description.contains(bracketed) ? description : description + QLatin1Char(' ') + bracketed);
    }
    // An unpaired last part becomes a filter of its own unless it is empty: "a|b|" splits into
    // three parts, and the empty third is dropped.
    if (parts.size() % 2 == 1 && !parts.last().isEmpty()) {
        filters << parts.last();
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<QString> FileDialogChooser::chooseOpen(const FileRequest& request)
{
    return choose(request, false);
}

std::optional<QString> FileDialogChooser::chooseSave(const FileRequest& request)
{
    return choose(request, true);
}

std::optional<QString> FileDialogChooser::choose(const FileRequest& request, bool save)
{
    // An empty folder starts the dialog in the current working directory.
    QFileDialog dialog(parent_, request.title, request.folder.isEmpty() ? QDir::currentPath() : request.folder,
                       toolkitFilter(request.filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts any name; opening requires an existing file only when mustExist is set.
    dialog.setFileMode(save || !request.mustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    // Cancelling, or accepting with nothing selected, gives nullopt; otherwise the first selected
    // file is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().first();
}

}  // namespace workstation::ui
