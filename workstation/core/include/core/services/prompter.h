#pragma once
// Message boxes, behind an interface so that tests answer them from a script.
#include <QString>

namespace workstation {

enum class Button { None = 0, Yes = 1, No = 2, Cancel = 4, Ok = 8 };

// The buttons of a box, combined with |.
class Buttons {
public:
    constexpr Buttons(Button b) : bits_(static_cast<int>(b)) {}
    constexpr Buttons operator|(Button b) const { return fromBits(bits_ | static_cast<int>(b)); }
    constexpr bool has(Button b) const { return (bits_ & static_cast<int>(b)) != 0; }

private:
    static constexpr Buttons fromBits(int bits)
    {
        Buttons result(Button::None);
        result.bits_ = bits;
        return result;
    }
    int bits_;
};
constexpr Buttons operator|(Button a, Button b)
{
    return Buttons(a) | b;
}

enum class PromptIcon { None, Information, Warning, Question, Error };

// The Russian caption of a button: "Да", "Нет", "Отмена", "OK".
QString buttonCaption(Button button);

// Title of the main window's questions and warnings.
extern const QString kAttentionTitle;  // "Внимание!"
extern const QString kErrorTitle;      // "Ошибка!"

struct Prompt {
    QString title;
    QString text;
    Buttons buttons = Button::Ok;
    Button defaultButton = Button::None;  // None: the first button offered
    PromptIcon icon = PromptIcon::Warning;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    // Shows the box modally and gives the button pressed; closing the box without a button gives
    // Cancel when offered, else No when offered, else Ok.
    virtual Button ask(const Prompt& prompt) = 0;
};

}  // namespace workstation
