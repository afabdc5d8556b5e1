#pragma once
// A numeric edit of the calibration dialogs: digits and "." only, shown as "###0.#####".
#include <QLineEdit>

#include <optional>

namespace workstation::ui {

class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    NumberEdit(const QString& name, QWidget* parent = nullptr);

    // Nothing for an empty or unreadable text.
    std::optional<double> value() const;
    void showValue(double value);
};

}  // namespace workstation::ui
