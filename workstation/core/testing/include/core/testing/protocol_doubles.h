#pragma once
// Stand-ins for what the protocol command asks of the window: the KTPR dialog, the header texts
// and the "Протокол" button.
#include <QStringList>

#include <optional>
#include <vector>

#include "core/protocol/protocol_command.h"

namespace workstation::testing {

// Answers every showing with `answer` (nothing: closed without "Протокол") and records the pairs.
class ScriptedKtprDialog : public protocol::KtprDialogRunner {
public:
    std::optional<protocol::KtprHandOver> run(const protocol::KtprPair& pair) override
    {
        shown.push_back(pair);
        return answer;
    }

    std::optional<protocol::KtprHandOver> answer;
    std::vector<protocol::KtprPair> shown;
};

// Fixed texts, "Образцовый термометр " and the index for each reference asked for.
class FixedHeaderSource : public protocol::ProtocolHeaderSource {
public:
    protocol::ProtocolHeader build(const std::vector<int>& referenceIndices) override
    {
        asked = referenceIndices;
        protocol::ProtocolHeader header = texts;
        header.referenceLines.clear();
        for (int index : referenceIndices)
            header.referenceLines.append(QStringLiteral("Эталон %1").arg(index));
        return header;
    }

    protocol::ProtocolHeader texts{.installation = QStringLiteral("Тип установки: УП-1"),
                                   .measuringSystem = QStringLiteral("Измерительная система ИС класс 0.01 номер 7"),
                                   .ambient = QStringLiteral("Температура окружающей среды 21 °C"),
                                   .pressure = QStringLiteral("Атмосферное давление 750 мм.рт.ст."),
                                   .humidity = QStringLiteral("Относительная влажность 45 %"),
                                   .verifier = QStringLiteral("Иванов И.И."),
                                   .date = QStringLiteral("14.12.2026"),
                                   .time = {},
                                   .referenceLines = {}};
    std::vector<int> asked;
};

// Records every state the button was given.
class RecordingProtocolButton : public protocol::ProtocolButton {
public:
    void setProtocolEnabled(bool enabled) override { states.push_back(enabled); }
    std::vector<bool> states;
};

}  // namespace workstation::testing
