#include "widgets/number_edit.h"

#include <QRegularExpressionValidator>

#include "core/text_helpers.h"

namespace workstation::ui {

NumberEdit::NumberEdit(const QString& name, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(name);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), this));
}

std::optional<double> NumberEdit::value() const
{
    return parseStoredReal(text());
}

void NumberEdit::showValue(double value)
{
    setText(editNumberText(value));
}

}  // namespace workstation::ui
