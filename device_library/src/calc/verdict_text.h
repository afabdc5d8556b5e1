#pragma once
// The verdict texts (UTF-8; the exports hand them over in Windows-1251): the clause on the requested
// class, "/", the clause on the best class met.
#include <string>

namespace vesk::calc {

enum class VerdictKind { Resistance, Thermocouple, CurrentOutput };

// 3 classes (A, B, C or 1, 2, 3) or 6 (0.10 % to 2.00 %); a best class equal to it means none met.
int classCount(VerdictKind kind);

std::string verdictText(VerdictKind kind, int bestClass, int requestedClass);

// The clause on a KTPR pair's difference errors.
std::string pairClause(bool met);

}  // namespace vesk::calc
