/*
 * Builds four panes on a status bar, a clock, the project state, the exchange state and a free
 * message, and keeps them current. The clock is refreshed once a second from the injected Clock;
 * the project and exchange panes are set together by apply from a StateView, each with a glyph
 * chosen by index from the style's standard icons. StatusPanes is parented to the bar, and each
 * pane widget is a child of the bar.
 */
#include "status_panes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

namespace workstation::ui {

namespace {

constexpr int kGlyphSize = 16;

// The status image list: project modified, project saved, exchange running, no exchange.
QPixmap statusGlyph(const QStyle* style, int index)
{
    static constexpr QStyle::StandardPixmap kGlyphs[] = {QStyle::SP_MessageBoxWarning, QStyle::SP_DialogApplyButton,
                                                         QStyle::SP_BrowserReload, QStyle::SP_MediaStop};
    // An index outside 0..3 gives an empty pixmap, which clears the glyph.
    if (index < 0 || index >= static_cast<int>(std::size(kGlyphs))) {
        return {};
    }
    return style->standardIcon(kGlyphs[index]).pixmap(kGlyphSize, kGlyphSize);
}

QLabel* addPane(QStatusBar* bar, QLabel* glyph, const QString& objectName, int stretch)
{
    auto* pane = new QWidget(bar);
    auto* layout = new QHBoxLayout(pane);
    layout->setContentsMargins(2, 0, 2, 0);
    if (glyph != nullptr) {
        // The glyph labels are created without a parent in the constructor and are adopted here by
        // their pane.
        glyph->setParent(pane);
        layout->addWidget(glyph);
    }
    auto* text = new QLabel(pane);
    text->setObjectName(objectName);
    layout->addWidget(text, 1);
    // Only the message pane is added with a positive stretch, so it takes the bar's spare width.
    if (stretch > 0) {
        bar->addWidget(pane, stretch);
    } else {
        bar->addWidget(pane);
    }
    return text;
}

}  // namespace

StatusPanes::StatusPanes(QStatusBar* bar, const Clock& clock)
    : QObject(bar), clock_(clock), projectGlyph_(new QLabel), exchangeGlyph_(new QLabel), timer_(new QTimer(this))
{
    clockPane_ = addPane(bar, nullptr, QStringLiteral("spClock"), 0);
    projectPane_ = addPane(bar, projectGlyph_, QStringLiteral("spProject"), 0);
    exchangePane_ = addPane(bar, exchangeGlyph_, QStringLiteral("spExchange"), 0);
    messagePane_ = addPane(bar, nullptr, QStringLiteral("spMessage"), 1);
    // Reserves the width of the widest time plus a space, so the pane does not resize as the
    // digits change.
    clockPane_->setMinimumWidth(clockPane_->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00 ")));
    connect(timer_, &QTimer::timeout, this, &StatusPanes::tick);
    timer_->start(1000);
    // Called once here so the clock shows at once rather than after the first timeout a second
    // later.
    tick();
}

void StatusPanes::apply(const StateView& view)
{
    const QStyle* style = projectPane_->style();
    projectGlyph_->setPixmap(statusGlyph(style, view.projectGlyph));
    projectPane_->setText(view.projectText);
    exchangeGlyph_->setPixmap(statusGlyph(style, view.exchangeGlyph));
    exchangePane_->setText(view.exchangeText);
    // An empty style sheet restores the default colour when the exchange text is not marked blue.
    exchangePane_->setStyleSheet(view.exchangeTextBlue ? QStringLiteral("color: blue;") : QString());
}

void StatusPanes::showMessage(const QString& text)
{
    messagePane_->setText(text);
}

QString StatusPanes::clockText() const
{
    return clockPane_->text();
}
QString StatusPanes::projectText() const
{
    return projectPane_->text();
}
QString StatusPanes::exchangeText() const
{
    return exchangePane_->text();
}
QString StatusPanes::messageText() const
{
    return messagePane_->text();
}

void StatusPanes::tick()
{
    // "h" has no leading zero, so nine past five in the morning reads 9:05:03, not 09:05:03.
    clockPane_->setText(clock_.now().toString(QStringLiteral("h:mm:ss")));
}

}  // namespace workstation::ui
