#pragma once
#include <QString>
#include <QStringList>

#include <optional>

namespace workstation {

// Appends the ";"-separated items of text to list (a trailing ";" gives no empty last item,
// two in a row give an empty one); the port list of the serial library has this form.
void extractList(const QString& text, QStringList& list);

// The text without any blank (character 32); tabs and other characters stay.
QString deleteSpaces(const QString& text);

// A real as the program's files store it ("." only, strict); none when unreadable or beyond the
// range of a double, which would be written back as a text no reader takes.
std::optional<double> parseStoredReal(const QString& text);

// A number the operator typed: surrounding blanks ignored, "." or "," as the decimal mark, an
// optional exponent. Empty, or any other text, gives no value.
std::optional<double> parseOperatorNumber(const QString& text);

// The numeric edits' form "###0.#####": at most five decimals, no trailing zeros, "." always.
QString editNumberText(double value);

}  // namespace workstation
