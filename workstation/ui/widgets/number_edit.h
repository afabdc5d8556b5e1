#pragma once
// The program's numeric edit: it takes the operator's text when the field is left, Enter is
// pressed or a command asks for it, and only a number within its range ever leaves it.
// Enter ends the typing; a number taken goes on to the dialog, which presses its default button
// if it names one.
#include <QLineEdit>

#include <functional>
#include <limits>
#include <optional>

#include "core/services/prompter.h"
#include "core/text/text_helpers.h"

namespace workstation::ui {

// What the edit takes and how it shows a number.
struct NumberField {
    double min = std::numeric_limits<double>::lowest();
    double max = std::numeric_limits<double>::max();
    std::function<QString(double)> format = editNumberText;
    bool whole = false;      // a fraction is refused
    bool emptyLeft = false;  // an empty text is left for the dialog to judge, not refused
    QString refusal = {};  // the message for a refused text; empty: "Значение должно быть числом от .. до .."
};

class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    // Any text may be typed; a number ("." or "," as the decimal mark) within the field's range
    // is taken and shown in its format, any other text is refused with a message and the last
    // number taken comes back.
    NumberEdit(const QString& name, NumberField field, Prompter& prompter, QWidget* parent = nullptr);

    // Nothing for an empty or unreadable text.
    std::optional<double> value() const;
    // Takes the number as its own.
    void showValue(double value);
    // Takes the open text, or refuses it with the message and brings back the last number taken.
    // False when it was refused.
    bool takeText();

signals:
    // The edit took a number other than the one it held.
    void valueTaken(double value);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString refusal() const;

    NumberField field_;
    Prompter& prompter_;
    double taken_ = 0.0;
};

}  // namespace workstation::ui
