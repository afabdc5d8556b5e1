#pragma once
// A page of the main window whose content its own module fills; until then it names what goes there.
#include <QString>
#include <QWidget>

namespace workstation::ui {

class PagePlaceholder : public QWidget {
public:
    PagePlaceholder(const QString& objectName, const QString& content, QWidget* parent);
};

}  // namespace workstation::ui
