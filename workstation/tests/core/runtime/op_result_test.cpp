/*
 * Checks that runCaught turns the exception a callable throws into a failed OpResult whose error
 * text is the reason shown to the operator. The cases cover a missing file, a failed system call
 * and an allocation failure, each with its own cause. Logic and runtime errors from the standard
 * library get one generic reason in place of their English text. A runtime_error raised with the
 * program's own text passes through unchanged.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <locale>
#include <new>
#include <regex>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "core/runtime/op_result.h"
#include "latin_words.h"

namespace workstation {
namespace {

// One row of the suite: name becomes the instance's name, fail must throw, and reason is the exact
// error text expected back.
struct ThrownCase {
    const char* name;
    std::function<void()> fail;
    QString reason;
};

class CaughtFailures : public ::testing::TestWithParam<ThrownCase> {};

// What the standard library throws speaks English; the operator reads the cause in Russian.
TEST_P(CaughtFailures, GiveTheReasonInTheOperatorsWords)
{
    const OpResult ran = runCaught(GetParam().fail);
    EXPECT_FALSE(ran.ok);
    EXPECT_EQ(ran.error, GetParam().reason);
    // latinWords must return an empty list, so no Latin word is left in the reason; if any is, the
    // whole error text is printed with the failure.
    EXPECT_EQ(testing::latinWords(ran.error, {}), QStringList()) << ran.error.toStdString();
}

// The last lambda names each instance by its case's name field, so a failing row is reported as
// MissingFile, NoMemory and so on.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaughtFailures,
    ::testing::Values(
        ThrownCase{"MissingFile", [] { (void)std::filesystem::file_size("/nonexistent-folder/none.txt"); },
                   QStringLiteral("нет такого файла или папки")},
        ThrownCase{"NoThreadStarted", [] { throw std::system_error(EAGAIN, std::generic_category(), "thread"); },
                   QStringLiteral("ресурс временно недоступен")},
        ThrownCase{"NoMemory", [] { throw std::bad_alloc(); }, QStringLiteral("недостаточно памяти")},
        ThrownCase{"IndexOutOfRange", [] { (void)std::vector<int>().at(1); },
                   QStringLiteral("внутренняя ошибка программы")},
        // The standard library's runtime errors carry its own English words.
        ThrownCase{"ABadPattern", [] { (void)std::regex("("); }, QStringLiteral("внутренняя ошибка программы")},
        ThrownCase{"AnUnknownLocale", [] { (void)std::locale("no-such-locale"); },
                   QStringLiteral("внутренняя ошибка программы")},
        ThrownCase{"TooManyBitsForANumber", [] { (void)std::bitset<128>().set().to_ullong(); },
                   QStringLiteral("внутренняя ошибка программы")},
        ThrownCase{"TheProgramsOwnReason", [] { throw std::runtime_error("порт занят"); },
                   QStringLiteral("порт занят")}),
    [](const ::testing::TestParamInfo<ThrownCase>& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace workstation
