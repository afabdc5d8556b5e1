/*
 * Checks that systemErrorText turns common errno codes into fixed messages, and that an unknown
 * code such as 4095 gives a message keeping its number.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/text/system_error_text.h"

namespace platform::text {
namespace {

TEST(SystemErrorText, NamesCommonFailuresInTheOperatorsLanguage)
{
    EXPECT_EQ(systemErrorText(ENOSPC), "нет места на диске");
    EXPECT_EQ(systemErrorText(EACCES), "нет прав доступа");
    EXPECT_EQ(systemErrorText(ENOENT), "нет такого файла или папки");
    EXPECT_EQ(systemErrorText(EAGAIN), "ресурс временно недоступен");
}

TEST(SystemErrorText, AnUnnamedErrorKeepsItsNumber)
{
    EXPECT_EQ(systemErrorText(4095), "системная ошибка 4095");
}

}  // namespace
}  // namespace platform::text
