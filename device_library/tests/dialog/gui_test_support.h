#pragma once
// Driving modal windows from a test: actions run once the expected window has become modal.
#include <QApplication>
#include <QTimer>

#include <functional>

namespace vesk::dialog::testing {

// Runs `act` on the first window of type W that becomes the active modal window.
template <class W>
void onModal(std::function<void(W&)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        if (window == nullptr) return;
        timer->stop();
        timer->deleteLater();
        act(*window);
    });
    timer->start();
}

}  // namespace vesk::dialog::testing
