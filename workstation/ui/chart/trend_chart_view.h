#pragma once
// A trend chart on screen: a drag down-right zooms into the dragged rectangle, one up-left undoes;
// a right click asks for the channel popup. The chart fills the view, so the view frames itself
// while it has the focus.
#include <QChartView>

namespace workstation::ui {

class TrendChartView : public QChartView {
    Q_OBJECT
public:
    TrendChartView(QChart* chart, QWidget* parent);

signals:
    void zoomed(QPointF from, QPointF to);
    void undone();
    void popupAsked(QPoint at);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPointF origin_;
};

}  // namespace workstation::ui
