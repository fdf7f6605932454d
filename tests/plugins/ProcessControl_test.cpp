// TASK and KILLPROCESS over the real process list: copies of a program under a test's own
// name play the programs.
#include "plugins/ProcessControl.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "PlugInFixture.h"
#include "platform/posix/ProcProcesses.h"

// Passed to posix_spawn so the children get the test's own environment.
extern char** environ;

namespace kw::test {
namespace {

namespace fs = std::filesystem;

// Replaces the fake process list with the real one and runs two copies of sleep under a name
// holding the test's pid and ".exe", so only this test's children match.
class ProcessControlTest : public PlugInTest {
  protected:
    void SetUp() override {
        PlugInTest::SetUp();
        ctx().processes = &real;
        name = "kwfox" + std::to_string(getpid()) + ".exe";
        program = prefix.root() + "/" + name;
        std::error_code error;
        fs::copy_file("/bin/sleep", program, error);
        // A failed copy leaves both children at -1, and the test is skipped.
        for (pid_t& child : children) child = error ? -1 : Spawn();
        if (children[0] < 0 || children[1] < 0) GTEST_SKIP() << "cannot run " << program;
        // Waits up to 100 × 20 ms for both children to appear in the list.
        for (int i = 0; i < 100 && Running() < 2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(Running(), 2);
    }
    // Kills and reaps each child still marked; one set to -1 has already been reaped by the test.
    void TearDown() override {
        for (pid_t child : children)
            if (child > 0) {
                ::kill(child, SIGKILL);
                ::waitpid(child, nullptr, 0);
            }
    }
    pid_t Spawn() {
        // The argument 60 keeps each child alive far longer than the test.
        char* argv[] = {program.data(), const_cast<char*>("60"), nullptr};
        pid_t pid = 0;
        return posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0 ? pid : -1;
    }
    int Running() {
        int count = 0;
        // Counts entries whose programName equals the copy's name exactly.
        for (const platform::ProcessEntry& e : real.List()) count += e.programName == name;
        return count;
    }

    platform::ProcProcesses real;
    std::string name, program;
    pid_t children[2] = {-1, -1};
};

// The full name in capitals matches; the name without ".exe", or an empty name, does not.
TEST_F(ProcessControlTest, TaskWantsTheWholeNameInAnyCase) {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(IsTaskRunning(ctx(), upper));
    EXPECT_FALSE(IsTaskRunning(ctx(), name.substr(0, name.size() - 4)));
    EXPECT_FALSE(IsTaskRunning(ctx(), ""));
}

// In preview, KillProcess on part of the name reports a match but ends nothing, and an empty name
// matches nothing; run for real, only the child with the lower pid is ended, by SIGTERM.
TEST_F(ProcessControlTest, KillProcessEndsTheFirstMatchOnly) {
    const std::string part = name.substr(0, name.size() - 4);
    ctx().run.preview = true;
    EXPECT_TRUE(KillProcess(ctx(), part));
    EXPECT_FALSE(KillProcess(ctx(), ""));
    ctx().run.preview = false;
    EXPECT_EQ(Running(), 2);
    EXPECT_FALSE(KillProcess(ctx(), part));
    const pid_t first = std::min(children[0], children[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    (first == children[0] ? children[0] : children[1]) = -1;
    EXPECT_EQ(Running(), 1);
}

}  // namespace
}  // namespace kw::test
