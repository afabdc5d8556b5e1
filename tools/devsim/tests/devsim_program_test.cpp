// The program vesk-devsim: makes its link, answers on it, and removes it when it is stopped.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "line_client.h"

namespace {

namespace fs = std::filesystem;

TEST(DevsimProgram, ServesItsLinkUntilTerminated)
{
    const fs::path folder = fs::temp_directory_path() / ("devsim-program-" + std::to_string(::getpid()));
    const std::string program = std::string(VESK_BIN_DIR) + "/vesk-devsim";
    const std::string dir = folder.string();
    const char* argv[] = {program.c_str(), "--port", "COM9", "--dir", dir.c_str(), "--no-pacing", nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ), 0);

    const fs::path link = folder / "COM9";
    for (int i = 0; i < 200 && !fs::exists(link); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    {
        devsim::testing::LineClient line(link);
        line.send({0xAA, 0x01, 0x06, 0x11, 0x00, 0x00, 0x00, 0xC2, 0x00});  // read parameter 17
        const std::vector<uint8_t> answer = line.receive(9 + 9);
        ASSERT_EQ(answer.size(), 18u);
        EXPECT_EQ(answer[2], 4);
        EXPECT_EQ(answer[5], 7);
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    fs::remove_all(folder);
}

}  // namespace
