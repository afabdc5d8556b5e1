/*
 * A window of its own with contents, back and forward buttons above a text browser that shows the
 * pages of the help folder. showTopic builds the page path from the folder and the topic, and
 * returns a failure when the page is missing. Otherwise it loads the page, attaches the window to
 * any open modal dialog and brings the window to the front. The back and forward buttons follow
 * the browser's history and are enabled by its availability signals.
 */
#include "help_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace workstation::ui {

HelpWindow::HelpWindow(QString helpFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), helpFolder_(std::move(helpFolder)), browser_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Помощь"));
    resize(720, 560);
    // Relative links and images in the pages resolve inside the help folder; external links open
    // outside the browser.
    browser_->setSearchPaths({helpFolder_});
    browser_->setOpenExternalLinks(true);

    auto* contents = new QPushButton(QStringLiteral("Содержание"), this);
    auto* back = new QPushButton(QStringLiteral("Назад"), this);
    auto* forward = new QPushButton(QStringLiteral("Вперед"), this);
    // Both buttons stay disabled until the browser reports history in that direction.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, [this] { showContents(); });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);
}

OpResult HelpWindow::showContents()
{
    return showTopic(QStringLiteral("index"));
}

OpResult HelpWindow::showTopic(const QString& topic)
{
    // Plain concatenation, so the folder must end with a separator: "/help/" and "calib" give
    // "/help/calib.html".
    const QString page = helpFolder_ + topic + QStringLiteral(".html");
    if (!QFileInfo(page).isFile()) {
        return OpResult::failure(QStringLiteral("Страница помощи не найдена: ") + page);
    }
    browser_->setSource(QUrl::fromLocalFile(page));
    // Redone on each show, because the active modal dialog may differ from the last time; with
    // none, the transient parent is cleared.
    belongToTheModalDialog();
    show();
    raise();
    activateWindow();
    return OpResult::success();
}

// A modal dialog takes the input of every window but its own: help asked for from one becomes a
// window of that dialog, to be read, scrolled and closed while the dialog stays open.
void HelpWindow::belongToTheModalDialog()
{
    // Creates the native window so that windowHandle() is not null.
    winId();
    QWidget* modal = QApplication::activeModalWidget();
    windowHandle()->setTransientParent(modal != nullptr ? modal->windowHandle() : nullptr);
}

QString HelpWindow::currentPage() const
{
    // The local path of the browser's source; it is empty before any page has been loaded.
    return browser_->source().toLocalFile();
}

}  // namespace workstation::ui
