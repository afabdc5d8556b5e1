/*
 * Builds the fixed-size about box: a computer icon beside the centred program title and version
 * text, with one button that accepts the dialog.
 */
#include "about_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace workstation::ui {

AboutDialog::AboutDialog(QWidget* parent) : ProgramDialog(parent)
{
    // The object name lets tests and other code find the dialog by name.
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("О Программе..."));

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    auto* title = new QLabel(QStringLiteral("Программа автоматизированной\n"
                                            "поверки термопреобразователей\n"
                                            "(версия 3.06)"),
                             this);
    title->setAlignment(Qt::AlignCenter);
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    // Stretch factor 1 gives the title all the spare width beside the icon.
    top->addWidget(title, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // SetFixedSize holds the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace workstation::ui
