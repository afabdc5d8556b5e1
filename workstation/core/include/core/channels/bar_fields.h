#pragma once
// The fields of a stored line: everything up to the first "|" is dropped, then each field is the
// text up to the next "|".
#include <QString>

#include <optional>

namespace workstation {

class BarFields {
public:
    explicit BarFields(const QString& text)
    {
        const qsizetype bar = text.indexOf(QLatin1Char('|'));
        present_ = bar >= 0;
        rest_ = present_ ? text.mid(bar + 1) : QString();
    }

    // The next field; nothing once a "|" is missing.
    std::optional<QString> next()
    {
        const qsizetype bar = present_ ? rest_.indexOf(QLatin1Char('|')) : -1;
        if (bar < 0) {
            present_ = false;
            return std::nullopt;
        }
        QString field = rest_.left(bar);
        rest_.remove(0, bar + 1);
        return field;
    }

private:
    QString rest_;
    bool present_ = false;
};

}  // namespace workstation
