#pragma once
// The schema's simple types of the row, column and sheet-format attributes that a sheet passes on
// as the site wrote them: a value the schema refuses makes the whole file unreadable to a strict
// reader, so it goes before the sheet is written again.
#include <span>

#include <pugixml.hpp>

namespace platform::sheet {

enum class ValueType { Boolean, UnsignedInt, UnsignedByte, Double };

struct TypedAttribute {
    const char* name;
    ValueType type;
};

inline constexpr TypedAttribute kRowAttributes[] = {
    {"s", ValueType::UnsignedInt},     {"customFormat", ValueType::Boolean}, {"ht", ValueType::Double},
    {"hidden", ValueType::Boolean},    {"customHeight", ValueType::Boolean}, {"outlineLevel", ValueType::UnsignedByte},
    {"collapsed", ValueType::Boolean}, {"thickTop", ValueType::Boolean},     {"thickBot", ValueType::Boolean},
    {"ph", ValueType::Boolean}};

inline constexpr TypedAttribute kColumnAttributes[] = {
    {"min", ValueType::UnsignedInt},     {"max", ValueType::UnsignedInt},  {"width", ValueType::Double},
    {"style", ValueType::UnsignedInt},   {"hidden", ValueType::Boolean},   {"bestFit", ValueType::Boolean},
    {"customWidth", ValueType::Boolean}, {"phonetic", ValueType::Boolean}, {"outlineLevel", ValueType::UnsignedByte},
    {"collapsed", ValueType::Boolean}};

inline constexpr TypedAttribute kSheetFormatAttributes[] = {
    {"baseColWidth", ValueType::UnsignedInt},    {"defaultColWidth", ValueType::Double},
    {"defaultRowHeight", ValueType::Double},     {"customHeight", ValueType::Boolean},
    {"zeroHeight", ValueType::Boolean},          {"thickTop", ValueType::Boolean},
    {"thickBottom", ValueType::Boolean},         {"outlineLevelRow", ValueType::UnsignedByte},
    {"outlineLevelCol", ValueType::UnsignedByte}};

// True when the text is a value of the type as this program reads it: a finite figure for a double.
bool readable(const char* text, ValueType type);
// Removes each attribute of `node` named in `typed` whose value is not readable as its type; true
// when all of them were.
bool dropUnreadable(pugi::xml_node node, std::span<const TypedAttribute> typed);

}  // namespace platform::sheet
