#pragma once
// The protocol command's harness, and the saved protocol read back for the tests' assertions.
#include <memory>
#include <optional>
#include <ostream>

#include "command_harness.h"
#include "platform/sheet/workbook.h"

// Texts print as text in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace workstation::testing {

// The saved protocol's sheet "Лист1" read back; fails the test when it does not open.
class SavedProtocol {
public:
    explicit SavedProtocol(const QString& path);
    bool ok() const { return workbook_ != nullptr; }
    // The text the cell shows: a number as its fixed or exponent format shows it.
    QString text(const char* cell) const;
    QString text(int row, int column) const;
    // The number a number cell holds; none for a text or empty cell.
    std::optional<double> number(const char* cell) const;
    bool isBold(int row, int column) const;

private:
    std::unique_ptr<platform::sheet::Workbook> workbook_;
    platform::sheet::Worksheet* sheet_ = nullptr;
};

}  // namespace workstation::testing
