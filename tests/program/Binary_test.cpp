// The built program, started the way a shell starts it, over a prefix in a temp folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/posix/InstanceLock.h"
#include "support/ContextPrefix.h"
#include "support/SignalAtFirstChange.h"
#include "text/TextCodec.h"

namespace kw::test {
namespace {

// status stays -1 when the program could not be started or did not exit normally.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// The text is split on "\r\n" only. Text after the last "\r\n" is dropped, so "a\r\nb" gives just
// {"a"}, and lines ending in a bare "\n" are not split.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

/// The texts of the error-log lines, each checked for its "dd.mm.yyyy, hh:nn:ss - " stamp.
std::vector<std::string> ErrorLogTexts(const std::string& log) {
    std::vector<std::string> texts;
    for (const std::string& line : Lines(Cp1252ToUtf8(log))) {
        // The stamp is 23 characters long. In "01.02.2013, 04:05:06 - Param: /TMP", the separators
        // sit at 2, 5, 10-11, 14, 17 and 20-22, and the text starts at 23.
        EXPECT_GE(line.size(), 23u);
        EXPECT_EQ(line.substr(2, 1) + line.substr(5, 1) + line.substr(10, 2) + line.substr(14, 1) +
                      line.substr(17, 1) + line.substr(20, 3),
                  ".., :: - ")
            << line;
        texts.push_back(line.substr(23));
    }
    return texts;
}

/// Whether `expected` occur in `texts` in this order (other lines may lie between).
bool InOrder(const std::vector<std::string>& texts, const std::vector<std::string>& expected) {
    // A greedy walk that takes each expected text at its first match after the previous one. Texts
    // {A, X, B} contain {A, B}, but not {B, A}.
    std::size_t next = 0;
    for (const std::string& text : texts)
        if (next < expected.size() && text == expected[next]) ++next;
    return next == expected.size();
}

class BinaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* dir = std::getenv("KW_TEST_BINARY_DIR");
        // Without the variable there is no built program to start, so the whole fixture is
        // skipped.
        if (!dir) GTEST_SKIP() << "KW_TEST_BINARY_DIR is set by CTest";
        binary = std::string(dir) + "/kehrwisch";
        std::filesystem::create_directories(prefix.root() + "/run");
        // The program later gets exactly this map as its environment, so any variable a test needs
        // must be set in `env`.
        env = prefix.hostEnvironment();
        env["KEHRWISCH_PROGRAM_DIR"] = prefix.Host("C:\\Kehrwisch");
        // The runtime folder is the prefix's own "run", created just above.
        env["XDG_RUNTIME_DIR"] = prefix.root() + "/run";
        // Sets LogFile and ErrorLogFile to "1" in the user hive; the tests read both logs.
        prefix.AddUserReg(
            "[Software\\\\Kehrwisch] 1700000000\n\"LogFile\"=\"1\"\n"
            "\"ErrorLogFile\"=\"1\"\n");
    }

    /// The program with these arguments, its output and errors going to files.
    ProgramStart Program(const std::vector<std::string>& arguments) const {
        // argv[0] is the binary path, followed by the arguments. The environment holds only the
        // entries of `env`.
        ProgramStart start{{binary}, {}, OutPath(), ErrPath()};
        start.argv.insert(start.argv.end(), arguments.begin(), arguments.end());
        for (const auto& [name, value] : env) start.environment.push_back(name + "=" + value);
        return start;
    }

    /// Starts the program; its pid, or -1.
    pid_t Start(const std::vector<std::string>& arguments) {
        ProgramStart start = Program(arguments);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Standard input is /dev/null, so any question the program asks gets no answer.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // Both output files are truncated at each start, so an Outcome holds only this run's
        // output.
        posix_spawn_file_actions_addopen(&actions, 1, start.outPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, start.errPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv;
        // The pointers point into `start`, which lives until posix_spawn has returned.
        for (std::string& a : start.argv) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& e : start.environment) envp.push_back(e.data());
        envp.push_back(nullptr);

        pid_t pid = 0;
        const int spawned =
            posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // -1 on a failed spawn, which Finish turns into a default Outcome.
        return spawned == 0 ? pid : -1;
    }

    /// Waits for a started program to end.
    Outcome Finish(pid_t pid) {
        Outcome outcome;
        if (pid < 0) return outcome;
        int status = 0;
        waitpid(pid, &status, 0);
        // A program ended by a signal yields status -1.
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = ReadHostFile(OutPath());
        outcome.err = ReadHostFile(ErrPath());
        return outcome;
    }

    Outcome Run(const std::vector<std::string>& arguments) { return Finish(Start(arguments)); }

    std::string OutPath() const { return prefix.root() + "/stdout"; }
    std::string ErrPath() const { return prefix.root() + "/stderr"; }

    std::string RunLog() const {
        const std::string path = prefix.Host("C:\\Kehrwisch\\Kehrwisch.log");
        // An empty string when no run log was written, so tests can check that no run took place.
        return HostExists(path) ? ReadHostFile(path) : "";
    }

    ContextPrefix prefix;
    platform::HostEnvironment env;
    std::string binary;
};

const std::string kBegin = "---------- Beginn des Löschvorgangs ----------------------------------";
const std::string kEnd = "---------- Ende des Löschvorgangs -----------------------------------";

TEST_F(BinaryTest, UnattendedRunWritesBothLogs) {
    const Outcome outcome = Run({"/TMP"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");

    // "Param: /TMP" is expected once before the begin marker and once after it.
    EXPECT_TRUE(InOrder(ErrorLogTexts(prefix.ErrorLog()),
                        {"Param: /TMP", "ArgumentsCount: 1", "Argument(1): /TMP", kBegin,
                         "Param: /TMP", "Info: Löschmethode = 1", kEnd}))
        << prefix.ErrorLog();

    // Header, the report (one line per action that ran), the summary, the closing lines.
    const std::vector<std::string> log = Lines(Cp1252ToUtf8(RunLog()));
    // The 2 header lines and the 6 closing lines make 8, so at least 9 lines means at least one
    // report line.
    ASSERT_GE(log.size(), 9u) << RunLog();
    EXPECT_TRUE(log[0].starts_with("Löschvorgang vom: ")) << log[0];
    // The sample stamp only gives the length of a formatted date and time.
    EXPECT_EQ(log[0].size(), std::string("Löschvorgang vom: 01.02.2013, 04:05:06").size());
    EXPECT_EQ(log[1], std::string(72, '-'));
    const std::size_t n = log.size();
    // Counting from the end: the dash rule, the count line, the byte line, an empty line, the hash
    // rule, and a final empty line.
    EXPECT_EQ(log[n - 6], std::string(72, '-'));
    EXPECT_TRUE(log[n - 5].starts_with("Gelöschte Anzahl:")) << log[n - 5];
    EXPECT_TRUE(log[n - 5].ends_with("\t0  Einträge/Dateien")) << log[n - 5];
    EXPECT_TRUE(log[n - 4].ends_with("\t(0 Byte)")) << log[n - 4];
    EXPECT_EQ(log[n - 3], "");
    EXPECT_EQ(log[n - 2], std::string(72, '#'));
    EXPECT_EQ(log[n - 1], "");
}

// An unknown code exits with 2, prints the help on standard output and the complaint on standard
// error, and starts no deletion.
TEST_F(BinaryTest, InvalidParameterPrintsTheHelp) {
    const Outcome outcome = Run({"/XYZ"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.out.find("/IECO\t- löscht die Cookies des IE\n"), std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.out.find("/HIDDEN\t- "), std::string::npos);
    EXPECT_NE(outcome.err.find("Sie haben einen ungültigen Parameter angegeben!"),
              std::string::npos)
        << outcome.err;
    // The begin marker is missing, so no deletion started.
    EXPECT_FALSE(InOrder(ErrorLogTexts(prefix.ErrorLog()), {kBegin}));
    EXPECT_EQ(RunLog(), "");
}

TEST_F(BinaryTest, InteractiveStartNeedsTheWindow) {
    // No arguments means an interactive start, which in this environment exits with 1 and an
    // error.
    const Outcome outcome = Run({});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err, "");
    EXPECT_EQ(RunLog(), "");
}

TEST_F(BinaryTest, SecondInstanceEndsSilently) {
    // The test holds the instance lock with the same `env`, so the program finds it taken.
    const auto lock = platform::TakeInstanceLock(env);
    ASSERT_NE(lock, nullptr);
    const Outcome outcome = Run({"/TMP"});
    // Exit 3 with no output, no error log and no run log.
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(outcome.out + outcome.err, "");
    EXPECT_EQ(prefix.ErrorLog(), "");
    EXPECT_EQ(RunLog(), "");
}

TEST_F(BinaryTest, HostTmpIsACodeNotADroppedFolder) {
    // Lowercase "/tmp" is taken as the /TMP code: no deletion question and a written run log.
    const Outcome outcome = Run({"/tmp"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "") << "no question about deleting /tmp";
    EXPECT_NE(RunLog(), "");
}

TEST_F(BinaryTest, DroppedFileIsKeptWithoutAnAnswer) {
    prefix.WriteFile("C:\\users\\tester\\Mein Brief.txt", "geheim");
    // A host path as the argument asks for confirmation on standard error. Standard input is
    // /dev/null, so the answer never comes and the file stays, with exit 0.
    const Outcome outcome = Run({prefix.Host("C:\\users\\tester\\Mein Brief.txt")});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.err.find("Soll Kehrwisch die übergebenen Daten wirklich löschen ?"),
              std::string::npos)
        << outcome.err;
    EXPECT_TRUE(prefix.Exists("C:\\users\\tester\\Mein Brief.txt"));
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search resumes one past each hit, so overlapping hits count: "aa" occurs 3 times in
    // "aaaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A user.reg with lines that cannot be read: the rest is read, nothing is written over it, and
// the user hears of it once in the run, with the file and the line.
TEST_F(BinaryTest, AHiveWithUnreadableLinesIsToldOnceAndLeftAlone) {
    // The Broken section header lacks its "]", and the value after it is unterminated.
    prefix.AddUserReg(
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\RunMRU] 1700000000\n"
        "\"a\"=\"regedit\\\\1\"\n\"MRUList\"=\"a\"\n"
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Applets\\\\Regedit] 1700000000\n"
        "\"LastKey\"=\"HKEY_CURRENT_USER\\\\Software\"\n"
        "[Software\\\\Broken 1797109102\n\"unterminated=dword:zz\n");
    const std::string before = ReadHostFile(prefix.UserRegPath());
    std::size_t brokenLine = 1;
    // brokenLine is 1 plus the number of '\n' before the broken header, which is its line number
    // counted from 1 in the whole hive file.
    for (std::size_t at = 0; (at = before.find('\n', at)) < before.find("[Software\\\\Broken");
         ++at)
        ++brokenLine;
    // The location the program must report, in the form "<hive>:<line>: ".
    const std::string where = prefix.UserRegPath() + ":" + std::to_string(brokenLine) + ": ";

    const Outcome outcome = Run({"/RUN/LKEY"});

    EXPECT_EQ(outcome.status, 0);
    // Told once on standard error and once in the error log, not once per read.
    EXPECT_EQ(Occurrences(outcome.err, where), 1u) << outcome.err;
    EXPECT_EQ(Occurrences(Cp1252ToUtf8(prefix.ErrorLog()), where), 1u);
    // The hive is byte for byte unchanged, so nothing was written over it.
    EXPECT_EQ(ReadHostFile(prefix.UserRegPath()), before);
    const std::string runLog = Cp1252ToUtf8(RunLog());
    // The readable part was still read: the Regedit LastKey entry appears in the run log.
    EXPECT_NE(runLog.find("LastKey bei Regedit"), std::string::npos) << runLog;
    EXPECT_EQ(runLog.find("1 Eintrag"), std::string::npos) << runLog;
}

// The signal comes as the run begins to change its first file (checked by the program before
// each file): that file is finished, and no other is begun.
TEST_F(BinaryTest, SigtermFinishesTheFileInHandAndStops) {
    prefix.AddUserReg(
        "[Software\\\\Kehrwisch] 1700000000\n\"ClearMode\"=\"3\"\n\"ClearCount\"=\"1\"\n");
    const std::string temp = prefix.Host("C:\\users\\tester\\Temp");
    // 20 files of 4096 bytes. File i is filled with letter 'a' + i % 26, so contents(i) tells
    // later whether file i is untouched.
    constexpr int kFiles = 20;
    const auto contents = [](int i) { return std::string(4096, static_cast<char>('a' + i % 26)); };
    for (int i = 0; i < kFiles; ++i)
        WriteHostFile(temp + "/file" + std::to_string(i) + ".dat", contents(i));
    const auto isTestFile = [](std::string_view path) {
        // Only the name after the last '/' is checked.
        const std::string_view name = path.substr(path.rfind('/') + 1);
        return name.starts_with("file") && name.ends_with(".dat");
    };

    // The signal is sent by tracing the program, which some machines forbid.
    if (!TracingAllowed()) GTEST_SKIP() << "this machine lets no test trace its programs";
    // SIGTERM is sent as the program starts changing its first test file.
    const pid_t pid = StartAndSignalAtFirstChange(Program({"/TMP"}), isTestFile, SIGTERM);
    ASSERT_GT(pid, 0) << "the program ended without changing a file";
    const Outcome outcome = Finish(pid);

    // Exit 4 for a run cut short, with "abgebrochen" on standard error.
    EXPECT_EQ(outcome.status, 4) << outcome.err;
    EXPECT_NE(outcome.err.find("abgebrochen"), std::string::npos) << outcome.err;
    // Every file left is untouched under its own name: none renamed and left half done.
    int left = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp)) {
        const std::string name = entry.path().filename().string();
        ASSERT_TRUE(isTestFile(name)) << name;
        // substr(4) skips "file", and stoi stops at ".dat", so "file7.dat" gives 7.
        EXPECT_EQ(ReadHostFile(entry.path().string()), contents(std::stoi(name.substr(4)))) << name;
        ++left;
    }
    // Exactly one file, the one in hand, is gone.
    EXPECT_EQ(left, kFiles - 1);
    EXPECT_NE(Cp1252ToUtf8(RunLog()).find("abgebrochen"), std::string::npos) << RunLog();
    EXPECT_TRUE(InOrder(ErrorLogTexts(prefix.ErrorLog()),
                        {kBegin, "Info: Löschvorgang abgebrochen (SIGINT/SIGTERM)", kEnd}));
}

}  // namespace
}  // namespace kw::test

namespace kw::test {
namespace {

/// Whether `done` comes true within a few seconds.
bool WaitFor(const std::function<bool()>& done) {
    // 200 tries at 50 ms give about 10 seconds, with one last check after the loop.
    for (int i = 0; i < 200; ++i) {
        if (done()) return true;
        ::usleep(50 * 1000);
    }
    return done();
}

TEST_F(BinaryTest, ASecondWindowBringsTheFirstToTheFrontButARunStillRuns) {
    // A window on Qt's offscreen screen; its socket in the test's runtime folder.
    env["DISPLAY"] = ":kehrwisch-test";
    env["QT_QPA_PLATFORM"] = "offscreen";
    // The socket path is derived from the same `env` the program gets.
    const std::string socket = platform::WindowSocketPath(env);
    const pid_t first = Start({});
    ASSERT_GT(first, 0);
    // If no socket appears, the build has no window: the first program is killed and reaped, and
    // the test is skipped.
    if (!WaitFor([&] { return HostExists(socket); })) {
        ::kill(first, SIGKILL);
        const Outcome outcome = Finish(first);
        GTEST_SKIP() << "no window in this build: " << outcome.err;
    }

    const Outcome second = Run({});
    // A second window start exits with 3 and says that one is already open.
    EXPECT_EQ(second.status, 3);
    EXPECT_NE(second.err.find("schon geöffnet"), std::string::npos) << second.err;

    // A run with a code still runs while the window is open.
    const Outcome unattended = Run({"/TMP"});
    EXPECT_EQ(unattended.status, 0) << unattended.err;
    EXPECT_NE(RunLog(), "") << "the run was made while the window is open";

    // SIGTERM closes the window without its questions (changed settings would ask).
    ::kill(first, SIGTERM);
    int status = 0;
    // Polled with WNOHANG. On timeout the window is killed and reaped before the test fails.
    if (!WaitFor([&] { return ::waitpid(first, &status, WNOHANG) == first; })) {
        ::kill(first, SIGKILL);
        ::waitpid(first, &status, 0);
        FAIL() << "the window did not end on SIGTERM";
    }
    // The window ends with exit 4 on SIGTERM.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 4);
}

TEST_F(BinaryTest, AStartWithoutAPrefixNamesThePathInGerman) {
    // First a prefix path that does not exist, then one that is a file. Both exit with 1 and an
    // exact German message naming the path.
    env["KEHRWISCH_PREFIX"] = prefix.root() + "/weg";
    Outcome outcome = Run({"/TMP"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "Kehrwisch: Den Wine-Präfix " + prefix.root() + "/weg gibt es nicht.\n");

    WriteHostFile(prefix.root() + "/eine-datei", "x");
    env["KEHRWISCH_PREFIX"] = prefix.root() + "/eine-datei";
    outcome = Run({"/TMP"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "Kehrwisch: Der Wine-Präfix " + prefix.root() + "/eine-datei ist kein Ordner.\n");
}

}  // namespace
}  // namespace kw::test
