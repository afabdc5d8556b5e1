#pragma once
// The header texts that the results journal and the verification protocols share.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace workstation {

// The settings page's fields as typed (not trimmed).
struct HeaderFields {
    QString verifier;
    QString installationType;
    QString measuringSystem;
    QString systemClass;
    QString systemNumber;
    QString ambientTemperature;
    QString pressure;
    QString pressureUnit;  // the selected unit's text, "мм.рт.ст." or "кПа"
    QString humidity;
};

// A reference thermometer of the list, by its texts.
struct ReferenceThermometer {
    QString name;
    QString type;
    QString number;
    QString grade;
};

struct ProtocolHeader {
    QString installation;
    QString measuringSystem;
    QString ambient;
    QString pressure;
    QString humidity;
    QString verifier;
    QString date;
    QString time;
    // Line k for reference index k: -1 the fixed temperature, a list position the thermometer,
    // anything else (past the list, past 255, below -1) an empty line.
    QStringList referenceLines;
};

ProtocolHeader buildProtocolHeader(const HeaderFields& fields, const QList<ReferenceThermometer>& thermometers,
                                   const QList<int>& referenceIndices, const QDateTime& now);

}  // namespace workstation
