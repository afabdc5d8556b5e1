/*
 * Fills a page with a single centred, disabled label that shows the given text, under the given
 * object name; the page owns the label and the layout.
 */
#include "page_placeholder.h"

#include <QLabel>
#include <QVBoxLayout>

namespace workstation::ui {

PagePlaceholder::PagePlaceholder(const QString& objectName, const QString& content, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    auto* label = new QLabel(content, this);
    label->setAlignment(Qt::AlignCenter);
    label->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

}  // namespace workstation::ui
