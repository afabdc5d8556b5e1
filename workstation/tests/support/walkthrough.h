#pragma once
// The operator's walk-through in pictures: when VESK_WALKTHROUGH_DIR names a folder, every step of
// a scenario saves the main window, and each dialog open at that moment, as PNG files numbered in
// the order of the whole walk-through.
#include <QString>

class QWidget;

namespace workstation::testing {

class Walkthrough {
public:
    // The scenario's name starts its files' names.
    explicit Walkthrough(QString scenario);

    bool enabled() const { return !folder_.isEmpty(); }
    // "<nn>-<scenario>-<step>.png", and "<nn>-<scenario>-<step>-dialog<k>.png" per open dialog.
    void shot(QWidget& window, const QString& step);

private:
    QString folder_;
    QString scenario_;
};

}  // namespace workstation::testing
