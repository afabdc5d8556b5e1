#pragma once
// The status bar of the main window: clock, project pane, exchange pane and message pane.
#include <QObject>
#include <QString>

#include "core/project/project_state.h"
#include "core/services/clock.h"

class QLabel;
class QStatusBar;
class QTimer;

namespace workstation::ui {

class StatusPanes : public QObject {
    Q_OBJECT
public:
    StatusPanes(QStatusBar* bar, const Clock& clock);

    void apply(const StateView& view);
    void showMessage(const QString& text);

    QString clockText() const;
    QString projectText() const;
    QString exchangeText() const;
    QString messageText() const;

    // Shows the clock's time now; the timer calls it every second.
    void tick();

private:
    const Clock& clock_;
    QLabel* clockPane_;
    QLabel* projectGlyph_;
    QLabel* projectPane_;
    QLabel* exchangeGlyph_;
    QLabel* exchangePane_;
    QLabel* messagePane_;
    QTimer* timer_;
};

}  // namespace workstation::ui
