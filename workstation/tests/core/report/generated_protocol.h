#pragma once
// Protocols of the four kinds generated from a seed: header texts of words of varied length up to
// 4,000 characters, up to sixty points or 120 KTPR table rows, one to four transducers, one or two
// reference thermometers and up to ten information lines.
#include <random>
#include <string>
#include <vector>

#include "edited_template_run.h"
#include "protocol_harness.h"

namespace workstation::testing {

enum class GeneratedKind { Resistance, Thermocouple, Current, Ktpr };

inline constexpr GeneratedKind kGeneratedKinds[] = {GeneratedKind::Resistance, GeneratedKind::Thermocouple,
                                                    GeneratedKind::Current, GeneratedKind::Ktpr};

struct GeneratedProtocol {
    GeneratedKind kind = GeneratedKind::Resistance;
    int installation = 0;  // characters of each text
    int measuringSystem = 0;
    int reference = 0;
    int conditions = 0;  // of each of the three
    int references = 1;  // reference thermometers
    int points = 2;
    int transducers = 1;
    int tableRows = 0;                  // KTPR only
    std::vector<int> informationLines;  // characters of each
    unsigned textSeed = 0;              // of the words
};

// The kind's template name: "resistance", "thermocouple", "current" or "ktpr".
const char* templateOf(GeneratedKind kind);
// The last printed column of the kind.
int lastColumnOf(GeneratedKind kind);
std::string describe(const GeneratedProtocol& protocol);

GeneratedProtocol generateProtocol(std::mt19937& random, GeneratedKind kind);

struct NamedProtocol {
    const char* name;
    GeneratedProtocol protocol;
};

// Generated protocols whose pages once ended at a title or left the closing lines without the last
// point or table row.
std::vector<NamedProtocol> namedProtocols();

// What the command is given for a generated protocol.
struct GeneratedInput {
    Verification verification;
    HarnessSetup setUp;  // the header texts and the KTPR table
};

GeneratedInput inputOf(const GeneratedProtocol& protocol);

}  // namespace workstation::testing
