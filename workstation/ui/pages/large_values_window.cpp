/*
 * Builds a top-level window with a bold underlined Tahoma header above a much larger value label.
 * showFor sets the header and title and brings the window up, and setValueText changes the figure.
 */
#include "large_values_window.h"

#include <QLabel>
#include <QVBoxLayout>

#include <array>

namespace workstation::ui {

namespace {

// Indexed by ValueKind, so Value, Deviation and Drift must keep the order 0, 1, 2; at throws on
// any other index.
const std::array<QString, 3> kKindHeaders = {QStringLiteral(" : Значение"), QStringLiteral(" : Откл. от НСХ"),
                                             QStringLiteral(" : Дрейф")};

QFont tahoma(int pixels, bool underline)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(true);
    font.setUnderline(underline);
    return font;
}

}  // namespace

LargeValuesWindow::LargeValuesWindow() : header_(new QLabel(this)), value_(new QLabel(this))
{
    setObjectName(QStringLiteral("frmLargeValues"));
    resize(535, 240);
    header_->setFont(tahoma(33, true));
    header_->setAlignment(Qt::AlignCenter);
    value_->setFont(tahoma(80, false));
    value_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header_);
    layout->addWidget(value_, 1);
    layout->addSpacing(20);
}

void LargeValuesWindow::showFor(int channel, ValueKind kind)
{
    kind_ = kind;
    header_->setText(QStringLiteral("КАНАЛ ") + QString::number(channel) + kKindHeaders.at(kind));
    // The title repeats the header, for example "КАНАЛ 3 : Дрейф" for channel 3 and Drift.
    setWindowTitle(header_->text());
    show();
    // Brings a window that is already shown to the front.
    raise();
}

void LargeValuesWindow::setValueText(const QString& text)
{
    value_->setText(text);
}

QString LargeValuesWindow::headerText() const
{
    return header_->text();
}

QString LargeValuesWindow::valueText() const
{
    return value_->text();
}

}  // namespace workstation::ui
