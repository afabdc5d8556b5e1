#pragma once
// The check list of points on the results page. The style marks the keyboard's place on an entry
// only, so an empty list that holds the focus is framed whole instead.
#include <QListView>

namespace workstation::ui {

class PointCheckList : public QListView {
    Q_OBJECT
public:
    using QListView::QListView;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace workstation::ui
