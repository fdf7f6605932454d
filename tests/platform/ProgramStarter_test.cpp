// Programs are started without a shell: the arguments arrive exactly as given. Windows programs
// run through Wine in the prefix; documents and addresses go to the desktop's opener.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "platform/posix/PosixProgramStarter.h"
#include "support/TestPrefix.h"

namespace kw::platform {
namespace {

using test::HostExists;
using test::ReadHostFile;
using test::WriteHostFile;
using Words = std::vector<std::string>;

// Each case gives a program text, its host path and whether that path is a host program, then
// checks the planned argv and the Wine flag. A document or an address goes to xdg-open with only
// its target, and the arguments are dropped. A bare name that is no .exe runs as given, and an
// empty text plans nothing.
TEST(ProgramStarterTest, WhatRunsForAProgramText) {
    const Words args{"-a", "b c"};
    const struct {
        const char* program;
        const char* hostPath;
        bool hostProgram;
        Words argv;
        bool wine;
    } cases[] = {
        {"C:\\Program Files\\App\\app.EXE",
         "/p/drive_c/Program Files/App/app.EXE",
         false,
         {"wine", "C:\\Program Files\\App\\app.EXE", "-a", "b c"},
         true},
        {"notepad.exe", "", false, {"wine", "notepad.exe", "-a", "b c"}, true},
        {"Z:\\usr\\bin\\tool", "/usr/bin/tool", true, {"/usr/bin/tool", "-a", "b c"}, false},
        {"Z:\\home\\a\\Brief.odt",
         "/home/a/Brief.odt",
         false,
         {"xdg-open", "/home/a/Brief.odt"},
         false},
        {"https://example.org/", "", false, {"xdg-open", "https://example.org/"}, false},
        {"bleachtool", "", false, {"bleachtool", "-a", "b c"}, false},
        {"", "", false, {}, false},
    };
    for (const auto& c : cases) {
        // Every plan gets the same two arguments, one of them holding a space, so each case that
        // keeps them shows "b c" arriving as one word.
        const StartPlan plan = PlanStart(c.program, c.hostPath, c.hostProgram, args);
        EXPECT_EQ(plan.argv, c.argv) << c.program;
        EXPECT_EQ(plan.throughWine, c.wine) << c.program;
    }
}

TEST(ProgramStarterTest, AHostProgramGetsItsArgumentsWithoutAShell) {
    test::TestPrefix prefix;
    const std::string script = prefix.root() + "/args.sh", out = prefix.root() + "/out.txt";
    // The script prints each argument on its own line into a .part file and then renames it. The
    // output path appears only once the file is complete, so the polling below never reads half a
    // file.
    WriteHostFile(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + out + ".part\"\nmv \"" + out +
                              ".part\" \"" + out + "\"\n");
    ASSERT_EQ(chmod(script.c_str(), 0700), 0);
    PosixProgramStarter starter(prefix.platform().files(), prefix.root());
    const std::string program = prefix.platform().files().ToWindowsPath(script);
    // A shell would change or split spaces, a variable, a glob, a command separator and an empty
    // string; the expected output lists all five verbatim, the empty one as a blank line.
    ASSERT_TRUE(starter.Start(program, {"a b", "$HOME", "*", "; rm -rf x", ""}));
    // Start returns before the script ends, so this waits up to 200 × 25 ms = 5 s for the renamed
    // file.
    for (int i = 0; i < 200 && !HostExists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_EQ(ReadHostFile(out), "a b\n$HOME\n*\n; rm -rf x\n\n");
    // A Windows path whose file does not exist makes Start report failure.
    EXPECT_FALSE(starter.Start("C:\\missing\\tool", {}));
}

}  // namespace
}  // namespace kw::platform
