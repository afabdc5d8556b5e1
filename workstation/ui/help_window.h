#pragma once
// The program's own help window: the HTML pages of the help folder in a text browser.
#include <QString>
#include <QWidget>

#include "core/services/help_viewer.h"

class QTextBrowser;

namespace workstation::ui {

class HelpWindow : public QWidget, public HelpViewer {
    Q_OBJECT
public:
    // helpFolder ends with a separator; the contents page is its "index.html".
    explicit HelpWindow(QString helpFolder, QWidget* parent = nullptr);

    OpResult showContents() override;
    OpResult showTopic(const QString& topic) override;

    // The page shown now, for tests.
    QString currentPage() const;

private:
    void belongToTheModalDialog();

    QString helpFolder_;
    QTextBrowser* browser_;
};

}  // namespace workstation::ui
