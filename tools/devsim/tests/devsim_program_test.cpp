// The program vesk-devsim: makes its link, answers on it, removes it when it is stopped, and
// keeps its state file over restarts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "line_client.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// vesk-devsim on COM9 in `folder`, unpaced, with further arguments; ready once the program has
// announced its link, or has ended.
class RunningProgram {
public:
    // The link is folder/COM9, the same name the program gets with --port, so the test opens the
    // path the program creates.
    RunningProgram(const fs::path& folder, std::vector<std::string> extra) : link_(folder / "COM9")
    {
        // Every run passes the port, the folder and --no-pacing; the caller's extra switches are
        // appended after them.
        std::vector<std::string> args{
            std::string(VESK_BIN_DIR) + "/vesk-devsim", "--port", "COM9", "--dir", folder.string(), "--no-pacing"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        // argv points into the strings held by args, so args must stay alive until posix_spawn has
        // returned.
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        // If the pipe cannot be made, pid_ stays 0 and output_ stays -1, so terminate sends
        // nothing and returns -1.
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        // A failed spawn resets pid_ to 0 so terminate never signals or waits on a process that
        // does not exist.
        if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        output_ = out[0];
        // The constructor returns only after the first line or the end of output, so a test can
        // open the link immediately.
        awaitAnnouncement();
    }
    ~RunningProgram() { terminate(); }

    const fs::path& link() const { return link_; }

    // The exit status, after SIGTERM unless it ended by itself; -1 when it did not end normally.
    int terminate()
    {
        if (pid_ != 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            // A child ended by a signal, including an unhandled SIGTERM, gives -1; only a normal
            // exit gives its code, e.g. 0 after a clean shutdown.
            if (::waitpid(pid_, &status, 0) == pid_) exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            pid_ = 0;
        }
        // A later call finds pid_ 0 and output_ -1 and returns the stored exit code without
        // signalling again.
        if (output_ >= 0) ::close(output_);
        output_ = -1;
        return exitCode_;
    }

private:
    // The program prints its one line only when its device is set up and linked.
    void awaitAnnouncement()
    {
        char c = 0;
        for (;;) {
            const ssize_t n = ::read(output_, &c, 1);
            if (n < 0 && errno == EINTR) continue;
            // End of file (n == 0) or a read error also ends the wait, so a program that exits
            // without printing lets the constructor return.
            if (n != 1 || c == '\n') return;
        }
    }

    fs::path link_;
    pid_t pid_ = 0;
    int output_ = -1;
    int exitCode_ = -1;
};

class DevsimProgram : public ::testing::Test {
protected:
    ~DevsimProgram() override { fs::remove_all(folder); }

    const fs::path folder = fs::temp_directory_path() / ("devsim-program-" + std::to_string(::getpid()));
};

const Bytes kReadParameter17{0xAA, 0x01, 0x06, 0x11, 0x00, 0x00, 0x00, 0xC2, 0x00};
const Bytes kWriteEeprom5{0xAA, 0x01, 0x02, 0x05, 0x00, 0x01, 0x00, 0xB3, 0x00, 0x42, 0x42, 0x00};
const Bytes kReadEeprom5{0xAA, 0x01, 0x03, 0x05, 0x00, 0x00, 0x01, 0xB4, 0x00};

TEST_F(DevsimProgram, ServesItsLinkUntilTerminated)
{
    RunningProgram program(folder, {});
    {
        devsim::testing::LineClient line(program.link());
        line.send(kReadParameter17);
        const Bytes answer = line.receive(9 + 9);
        ASSERT_EQ(answer.size(), 18u);
        EXPECT_EQ(answer[2], 4);
        EXPECT_EQ(answer[5], 7);
    }
    // symlink_status inspects the link itself, so even a dangling link left behind would fail this
    // check.
    EXPECT_EQ(program.terminate(), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(program.link())));
}

TEST_F(DevsimProgram, KeepsWhatWasWrittenOverARestart)
{
    // The first program ends through its destructor at the end of the block before the second
    // starts on the same state file and link.
    const std::string state = (folder / "device.state").string();
    {
        RunningProgram program(folder, {"--state", state});
        devsim::testing::LineClient line(program.link());
        line.send(kWriteEeprom5);
        EXPECT_EQ(line.receive(21).size(), 21u);
    }
    RunningProgram program(folder, {"--state", state});
    devsim::testing::LineClient line(program.link());
    line.send(kReadEeprom5);
    const Bytes answer = line.receive(9 + 3);
    ASSERT_EQ(answer.size(), 12u);
    // Byte 9 is the first byte after the 9-byte answer frame, and it must hold the value the first
    // run wrote.
    EXPECT_EQ(answer[9], 0x42);
}

TEST_F(DevsimProgram, RefusesAStateFileItCannotRead)
{
    fs::create_directories(folder);
    const fs::path state = folder / "device.state";
    // The first line does not give a number, so the program must exit with status 1. The
    // constructor returns when the program's output closes.
    std::ofstream(state) << "number many\n";
    EXPECT_EQ(RunningProgram(folder, {"--state", state.string()}).terminate(), 1);
}

}  // namespace
