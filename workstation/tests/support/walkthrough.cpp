/*
 * Saves numbered PNG pictures of a walk-through when the environment variable names a folder. The
 * constructor reads that folder and creates it. Each shot counts the main-window pictures already
 * there to pick its two-digit number, then grabs the window and every visible dialog. The files on
 * disk are the only state shared between shots, so several test programs writing to one folder
 * continue one numbering.
 */
#include "walkthrough.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QRegularExpression>
#include <QWidget>

#include <stdexcept>

namespace workstation::testing {

Walkthrough::Walkthrough(QString scenario)
    : folder_(qEnvironmentVariable("VESK_WALKTHROUGH_DIR")), scenario_(std::move(scenario))
{
    // A folder that cannot be created throws at construction rather than at the first shot.
    if (enabled() && !QDir().mkpath(folder_)) {
        throw std::runtime_error("cannot create the walk-through folder " + folder_.toStdString());
    }
}

void Walkthrough::shot(QWidget& window, const QString& step)
{
    if (!enabled()) return;
    // Numbered on from the steps already in the folder, so that several test programs make one
    // walk-through.
    const QDir folder(folder_);
    const QStringList shots = folder.entryList({QStringLiteral("[0-9][0-9]-*.png")}, QDir::Files);
    // Dialog pictures share their step's number, so only main-window pictures count: with
    // 01-a-x.png, 01-a-x-dialog1.png and 02-a-y.png present, steps is 2 and the next stem begins
    // with 03.
    const qsizetype steps =
        shots.size() - shots.filter(QRegularExpression(QStringLiteral("-dialog[0-9]+\\.png$"))).size();
    const QString stem =
        folder.filePath(QStringLiteral("%1-%2-%3").arg(steps + 1, 2, 10, QLatin1Char('0')).arg(scenario_, step));
    auto save = [](QWidget& widget, const QString& path) {
        // A picture that cannot be saved throws, which fails the test that asked for it.
        if (!widget.grab().save(path, "PNG")) throw std::runtime_error("cannot save " + path.toStdString());
    };
    save(window, stem + QStringLiteral(".png"));
    int dialogs = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog*>(widget) != nullptr && widget->isVisible()) {
            save(*widget, stem + QStringLiteral("-dialog%1.png").arg(++dialogs));
        }
    }
}

}  // namespace workstation::testing
