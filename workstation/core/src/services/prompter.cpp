/*
 * Holds the shared dialog titles and maps each Button to its Russian caption. Button::None gets an
 * empty caption.
 */
#include "core/services/prompter.h"

namespace workstation {

const QString kAttentionTitle = QStringLiteral("Внимание!");
const QString kErrorTitle = QStringLiteral("Ошибка!");

QString buttonCaption(Button button)
{
    switch (button) {
    case Button::Yes: return QStringLiteral("Да");
    case Button::No: return QStringLiteral("Нет");
    case Button::Cancel: return QStringLiteral("Отмена");
    case Button::Ok: return QStringLiteral("OK");
    case Button::None: break;
    }
    return {};
}

}  // namespace workstation
