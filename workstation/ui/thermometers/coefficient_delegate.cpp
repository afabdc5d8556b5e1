/*
 * Commits a cell edit only when the editor's text parses as a number within the double range, and
 * then stores the text that the model's own formatting gives for that number.
 */
#include "thermometers/coefficient_delegate.h"

#include <QLineEdit>

#include <cmath>
#include <limits>

#include "core/channels/thermometer.h"
#include "platform/text/float_format.h"

namespace workstation::ui {

void CoefficientDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* line = qobject_cast<QLineEdit*>(editor);
    if (line == nullptr) return;
    const auto value = platform::text::parseFloat(line->text().toStdString());
    // A text that does not parse, or a magnitude the cast to double could not hold, such as an
    // infinity, leaves the cell as it was.
    if (!value || std::fabs(*value) > std::numeric_limits<double>::max()) return;
    const QString shown = coefficientText(static_cast<double>(*value));
    // Setting only a changed text means re-committing the shown value emits no edit from the
    // model.
    if (shown != model->data(index).toString()) model->setData(index, shown);
}

}  // namespace workstation::ui
