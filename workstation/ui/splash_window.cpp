/*
 * Builds a fixed-size, frameless, always-on-top splash with an icon, a bold caption and a
 * percentage bar, centred on the primary screen. The background is painted as a vertical gradient,
 * and setProgress forces an immediate repaint, so progress shows even while start-up work blocks
 * the event loop.
 */
#include "splash_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace workstation::ui {

namespace {

constexpr int kWidth = 342;
constexpr int kHeight = 103;
constexpr int kIconSize = 48;

}  // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      bar_(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frmStart"));
    setFixedSize(kWidth, kHeight);

    auto* icon = new QLabel(this);
    icon->setPixmap(
        style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(kIconSize, kIconSize).scaled(kIconSize, kIconSize));

    auto* text = new QLabel(QStringLiteral("Программа автоматизированной\n"
                                           "поверки термопреобразователей\n"
                                           "(версия 3.06)"),
                            this);
    text->setAlignment(Qt::AlignCenter);
    QFont font = text->font();
    font.setBold(true);
    text->setFont(font);
    text->setStyleSheet(QStringLiteral("color: #10245a;"));

    bar_->setObjectName(QStringLiteral("PB"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(true);
    // %p% shows the value as a percentage of the 0..100 range, so 40 reads "40%".
    bar_->setFormat(QStringLiteral("%p%"));
    bar_->setFixedHeight(14);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addLayout(top);
    layout->addWidget(bar_);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Subtracts the window's own centre from the screen's: for 342 by 103 the rect centre is
        // (170,51), so an available-area centre of (960,520) puts the top-left at (790,469).
        // Without a primary screen the default position stays.
        move(screen->availableGeometry().center() - rect().center());
    }
}

void SplashWindow::setProgress(int percent)
{
    bar_->setValue(percent);
    if (isVisible()) {
        // repaint paints synchronously, whereas update would wait for an event loop that may not
        // be running yet.
        repaint();
    }
}

int SplashWindow::progress() const
{
    return bar_->value();
}

void SplashWindow::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
    gradient.setColorAt(0.0, QColor(0xf2, 0xf6, 0xff));
    gradient.setColorAt(1.0, QColor(0x9c, 0xb6, 0xe6));
    // Fills the whole window from a pale top to a darker blue bottom; the child labels and bar are
    // drawn over it.
    painter.fillRect(rect(), gradient);
}

}  // namespace workstation::ui
