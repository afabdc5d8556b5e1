#include "protocol_harness.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <filesystem>

#include "platform/sheet/cell_address.h"

namespace workstation::testing {

SavedProtocol::SavedProtocol(const QString& path)
{
    auto opened = platform::sheet::Workbook::openTemplate(std::filesystem::path(path.toStdString()));
    EXPECT_TRUE(opened.workbook) << opened.error;
    workbook_ = std::move(opened.workbook);
    if (workbook_) sheet_ = workbook_->sheet("Лист1");
    EXPECT_NE(sheet_, nullptr);
}

QString SavedProtocol::text(const char* cell) const
{
    auto ref = platform::sheet::parseCellName(cell);
    return text(ref->row, ref->column);
}

QString SavedProtocol::text(int row, int column) const
{
    if (!sheet_) return {};
    const auto value = sheet_->number({row, column});
    if (!value) return QString::fromStdString(sheet_->text({row, column}));
    // "0.000" shows three decimals, "0.00E+00" a mantissa with two.
    const QString code = QString::fromStdString(sheet_->numberFormat({row, column}));
    const auto shape = QRegularExpression(QStringLiteral("^0\\.(0+)(E\\+00)?$")).match(code);
    if (!shape.hasMatch()) return QStringLiteral("%1 in the format \"%2\"").arg(*value).arg(code);
    const int decimals = static_cast<int>(shape.capturedLength(1));
    return QString::number(*value, shape.capturedLength(2) > 0 ? 'E' : 'f', decimals);
}

std::optional<double> SavedProtocol::number(const char* cell) const
{
    auto ref = platform::sheet::parseCellName(cell);
    return sheet_ ? sheet_->number(*ref) : std::nullopt;
}

bool SavedProtocol::isBold(int row, int column) const
{
    return sheet_ && sheet_->isBold({row, column});
}

}  // namespace workstation::testing
