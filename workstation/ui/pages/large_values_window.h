#pragma once
// One channel's figure in large digits, a window of its own; closing it only hides it.
#include <QWidget>

class QLabel;

namespace workstation::ui {

class LargeValuesWindow : public QWidget {
public:
    enum ValueKind { Value, Deviation, Drift };

    LargeValuesWindow();

    // Header "КАНАЛ n : <kind>", shown on screen.
    void showFor(int channel, ValueKind kind);
    ValueKind valueKind() const { return kind_; }
    bool shown() const { return isVisible(); }
    void setValueText(const QString& text);
    QString headerText() const;
    QString valueText() const;

private:
    QLabel* header_;
    QLabel* value_;
    ValueKind kind_ = Value;
};

}  // namespace workstation::ui
