// The built program on the host prefix of a shared machine, where the user's temp folder is the
// /tmp of everybody: run as root in a mount namespace over a /tmp of its own, so that the
// machine's /tmp is never touched.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kw::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// Runs the command through the shell and collects everything it writes. The caller's command
// redirects stderr into the pipe. If popen fails, the empty string is returned and status is left
// as the caller set it, which is why the test starts it at -1.
std::string Output(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, got);
    status = ::pclose(pipe);
    return out;
}

// Asks the shell with "command -v", dropping all output, whether the program is on the PATH.
bool Found(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(SharedTempRun, OnlyTheUsersOldFileGoesAndTheLogsSayWhatStayed) {
    const char* dir = std::getenv("KW_TEST_BINARY_DIR");
    if (!dir) GTEST_SKIP() << "KW_TEST_BINARY_DIR is set by CTest";
    if (::geteuid() != 0) GTEST_SKIP() << "a /tmp of its own needs root (unshare -m)";
    // Each missing helper skips the test instead of failing it.
    for (const char* program : {"unshare", "faketime", "iconv"})
        if (!Found(program)) GTEST_SKIP() << program << " is not installed";
    const std::string script = std::string(KW_SOURCE_DIR) + "/tests/program/shared_tmp_run.sh";
    int status = -1;
    // The script runs under "unshare -m", so any mount it makes over /tmp lives only in the new
    // mount namespace.
    const std::string out =
        Output("unshare -m sh '" + script + "' '" + dir + "/kehrwisch' 2>&1", status);
    // The script can decline by starting its output with "SKIP: ". rfind with position 0 only
    // matches at the very start.
    if (out.rfind("SKIP: ", 0) == 0) GTEST_SKIP() << out;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    // This check comes after the exit-status check. A zero exit with an unshare complaint in the
    // output still counts as a skip.
    if (out.find("unshare: ") != std::string::npos) GTEST_SKIP() << out;

    // Only the user's own old file must be gone. The other user's file, a build object and a
    // recent file must all still be listed.
    EXPECT_THAT(out, HasSubstr("status 0\n"));
    EXPECT_THAT(out, Not(HasSubstr("./old.txt\n")));
    for (const char* kept : {"./theirs/notes.txt\n", "./build/main.o\n", "./recent.txt\n"})
        EXPECT_THAT(out, HasSubstr(kept));
    // The socket is only expected when the script reports that it managed to make one.
    if (out.find("socket made\n") != std::string::npos) {
        EXPECT_THAT(out, HasSubstr("./app.sock\n"));
    }
    // The three kept entries in the message are the three kept files checked above, one per
    // reason.
    const std::string told =
        "Im gemeinsamen Ordner Z:\\tmp\\ blieben 3 Einträge (1 anderer Benutzer, 1 von laufenden "
        "Programmen benutzt, 1 in den letzten 24 Stunden geändert)";
    // The output before this marker is the run log and the output after it is the error log. Each
    // half must carry the message, and the error-log half must carry it with its "Info:
    // DeleteFiles - " prefix.
    const std::size_t errorLog = out.find("--- error log");
    ASSERT_NE(errorLog, std::string::npos) << out;
    EXPECT_THAT(out.substr(0, errorLog), HasSubstr(told)) << "the run log";
    EXPECT_THAT(out.substr(errorLog), HasSubstr("Info: DeleteFiles - " + told));
}

}  // namespace
}  // namespace kw::test
