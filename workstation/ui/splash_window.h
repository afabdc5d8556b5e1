#pragma once
// The borderless window that shows start-up progress until the main window is ready.
#include <QWidget>

class QProgressBar;

namespace workstation::ui {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    // Percent 0..100; repaints at once, since start-up runs before the event loop.
    void setProgress(int percent);
    int progress() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QProgressBar* bar_;
};

}  // namespace workstation::ui
