#pragma once
// Stand-ins for what the protocol command asks of the window: the KTPR dialog, the header texts
// and the "Протокол" button.
#include <QStringList>

#include <optional>
#include <vector>

#include "core/report/protocol_command.h"

namespace workstation::testing {

// Answers every showing with `answer` (nothing: closed without "Протокол") and records the pairs.
class ScriptedKtprDialog : public report::KtprDialogRunner {
public:
    std::optional<report::KtprHandOver> run(const report::KtprPair& pair) override
    {
        shown.push_back(pair);
        return answer;
    }

    std::optional<report::KtprHandOver> answer;
    std::vector<report::KtprPair> shown;
};

// Fixed texts, and for each reference asked for `referenceLine`, or "Эталон " and its index when that
// is empty.
class FixedHeaderSource : public report::ProtocolHeaderSource {
public:
    report::ProtocolHeader build(const std::vector<int>& referenceIndices) override
    {
        asked = referenceIndices;
        report::ProtocolHeader header = texts;
        header.referenceLines.clear();
        for (int index : referenceIndices)
            header.referenceLines.append(referenceLine.isEmpty() ? QStringLiteral("Эталон %1").arg(index)
                                                                 : referenceLine);
        return header;
    }

    report::ProtocolHeader texts{.installation = QStringLiteral("Тип установки: УП-1"),
                                 .measuringSystem = QStringLiteral("Измерительная система ИС класс 0.01 номер 7"),
                                 .ambient = QStringLiteral("Температура окружающей среды 21 °C"),
                                 .pressure = QStringLiteral("Атмосферное давление 750 мм.рт.ст."),
                                 .humidity = QStringLiteral("Относительная влажность 45 %"),
                                 .verifier = QStringLiteral("Иванов И.И."),
                                 .date = QStringLiteral("14.12.2026"),
                                 .time = {},
                                 .referenceLines = {}};
    QString referenceLine;
    std::vector<int> asked;
};

// Records every state the button was given.
class RecordingProtocolButton : public report::ProtocolButton {
public:
    void setProtocolEnabled(bool enabled) override { states.push_back(enabled); }
    std::vector<bool> states;
};

}  // namespace workstation::testing
