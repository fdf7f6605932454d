/*
 * Tests the two log writers through a session whose clock is pinned and whose files live under a
 * test prefix. WriteErrorLogFile writes time-stamped error log lines, and WriteLogFile writes a
 * framed run log entry. Each writer acts only when its flag in ctx.logs is set, writes CP1252 with
 * CRLF, and either appends or, on request, starts its file anew. A write that fails is reported to
 * the user once per log, with its path, and the calls still return. A fuller disk is simulated by
 * the byte budget of FailingFileSystem.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "session/ErrorLog.h"
#include "session/RunLog.h"
#include "support/FailingFileSystem.h"
#include "support/TestPrefix.h"

namespace kw {
namespace {

// Only ToLocal matters here: it hands back `local` for any instant, so every time stamp a log
// writes shows that field's date and time.
class FixedClock : public platform::Clock {
  public:
    platform::LocalDateTime local{2012, 5, 3, 7, 8, 9};
    std::int64_t Now() override { return 0; }
    platform::LocalDateTime ToLocal(std::int64_t) override { return local; }
    std::int64_t FromLocal(const platform::LocalDateTime&) override { return 0; }
};

// A context over the test prefix whose clock stands still, so that time stamps can be pinned.
class LogsTest : public testing::Test {
  protected:
    // Both folders point at the same place, so the error log and the run log land beside each
    // other under C:\Kehrwisch.
    LogsTest() {
        ctx.logs.folder = "C:\\Kehrwisch";
        ctx.programFolder = "C:\\Kehrwisch";
    }
    // The run log as raw bytes on the host, or "" while it has not been created.
    std::string RunLog() const {
        const std::string path = prefix.Host("C:\\Kehrwisch\\Kehrwisch.log");
        return test::HostExists(path) ? test::ReadHostFile(path) : "";
    }
    const std::vector<test::FakeUserInterface::Message>& Messages() { return prefix.ui().messages; }

    test::TestPrefix prefix;
    FixedClock clock;
    platform::PosixPlatform& p = prefix.platform();
    // The real services of the prefix, with only the clock swapped for the fixed one.
    Session ctx{Services{p.registry(), p.files(), p.system(), p.recycleBin(), clock, p.random(),
                         prefix.ui(), p.internet()}};
};

// Width of the framing lines that close the header and the end of each run log entry.
const std::string kHyphens(72, '-');
const std::string kHashes(72, '#');

// Neither log flag is set, so no file appears and no message is shown, even with the new-file flag
// and a report.
TEST_F(LogsTest, SwitchedOffWritesNothing) {
    WriteErrorLogFile(ctx, "Info: x");
    WriteErrorLogFile(ctx, "Info: y", true);
    ctx.report.SetText("Bericht");
    WriteLogFile(ctx);
    EXPECT_FALSE(prefix.Exists("C:\\Kehrwisch\\KehrwischError.log"));
    EXPECT_FALSE(prefix.Exists("C:\\Kehrwisch\\Kehrwisch.log"));
    EXPECT_TRUE(Messages().empty());
}

// Each line is "dd.mm.yyyy, hh:mm:ss - text" plus CRLF, appended in order. The ö of the UTF-8 text
// becomes the single CP1252 byte 0xF6.
TEST_F(LogsTest, ErrorLogLinesAreTimeStampedCp1252WithCrLf) {
    ctx.logs.errorLog = true;
    WriteErrorLogFile(ctx, "Set ShutDown on Start");
    clock.local = {2013, 12, 24, 23, 59, 0};
    WriteErrorLogFile(ctx, "Info: Löschmethode = 3");
    EXPECT_EQ(prefix.ErrorLog(),
              "03.05.2012, 07:08:09 - Set ShutDown on Start\r\n"
              "24.12.2013, 23:59:00 - Info: L\xF6schmethode = 3\r\n");
}

// The call with true drops "alt" and writes its own line first; the later call appends again.
TEST_F(LogsTest, NewFileFlagStartsTheErrorLogAfresh) {
    ctx.logs.errorLog = true;
    WriteErrorLogFile(ctx, "alt");
    WriteErrorLogFile(ctx, "---------- Beginn", true);
    WriteErrorLogFile(ctx, "danach");
    EXPECT_EQ(prefix.ErrorLog(),
              "03.05.2012, 07:08:09 - ---------- Beginn\r\n03.05.2012, 07:08:09 - danach\r\n");
}

// An entry is the header with the stamp, 72 hyphens, the report shaped as GetLogText shapes it, an
// empty line, 72 hashes and another empty line. This report has three lines, so the captions are
// padded to 34 and "Ende" stays. A second call appends an identical entry.
TEST_F(LogsTest, RunLogEntryLayout) {
    ctx.logs.runLog = true;
    ctx.report.SetText("Cookies\t  1 Datei       \t1,000 KB\r\nCache\t  0 Dateien\t0 Byte\r\nEnde");
    WriteLogFile(ctx);
    const std::string entry = "L\xF6schvorgang vom: 03.05.2012, 07:08:09\r\n" + kHyphens + "\r\n" +
                              "Cookies                           \t  1 Datei       \t1,000 KB\r\n"
                              "Cache                             \t  0 Dateien\t0 Byte\r\n"
                              "Ende\r\n\r\n" +
                              kHashes + "\r\n\r\n";
    EXPECT_EQ(RunLog(), entry);

    WriteLogFile(ctx);
    EXPECT_EQ(RunLog(), entry + entry);
}

// With overwrite set, the second entry replaces the first. The one-line report is left unshaped
// and stored as CP1252.
TEST_F(LogsTest, OverwriteFlagKeepsOnlyTheLastRun) {
    ctx.logs.runLog = true;
    ctx.report.SetText("erster Lauf");
    WriteLogFile(ctx);
    ctx.logs.overwrite = true;
    ctx.report.SetText("Keine Löschaktionen ausgewählt");
    WriteLogFile(ctx);
    EXPECT_EQ(RunLog(), "L\xF6schvorgang vom: 03.05.2012, 07:08:09\r\n" + kHyphens +
                            "\r\nKeine L\xF6schaktionen ausgew\xE4hlt\r\n\r\n" + kHashes +
                            "\r\n\r\n");
}

TEST_F(LogsTest, AnUnwritableLogIsToldOnceWithItsPathAndTheProgramGoesOn) {
    // Read-only permission bits do not stop root, so that case is skipped when running as root.
    const bool rootWritesAnyway = ::geteuid() == 0;  // a missing write right means nothing to root
    for (const std::string folder :
         {"C:\\gibt es nicht", "C:\\Kehrwisch\\Datei", "C:\\Nur lesen"}) {
        if (folder == "C:\\Nur lesen" && rootWritesAnyway) continue;
        test::TestPrefix fresh;
        // A file where the folder should be stops root too.
        fresh.WriteFile("C:\\Kehrwisch\\Datei", "keine Ordner\r\n");
        std::filesystem::create_directories(fresh.Host("C:\\Nur lesen"));
        std::filesystem::permissions(fresh.Host("C:\\Nur lesen"),
                                     std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        Session& session = fresh.session();
        session.logs.folder = folder;
        session.logs.errorLog = true;
        session.logs.runLog = true;
        // What a two-action run writes: its framing lines, a line per action, the run log; then
        // a second run that starts the error log anew.
        for (int line = 0; line < 6; ++line) WriteErrorLogFile(session, "x");
        WriteLogFile(session);
        WriteErrorLogFile(session, "y", true);
        WriteLogFile(session);
        const auto& told = fresh.ui().messages;
        // Nine writes fail, yet only two boxes appear, one for the error log and one for the run
        // log, even across the new-file call.
        ASSERT_EQ(told.size(), 2u) << folder;
        EXPECT_EQ(told[0].title, " Fehler in Kehrwisch");
        EXPECT_EQ(told[0].kind, MessageKind::Exclamation);
        EXPECT_EQ(told[0].text.rfind("Es trat ein Fehler bei WriteErrorLogFile auf.", 0), 0u);
        EXPECT_NE(told[0].text.find(folder + "\\KehrwischError.log: "), std::string::npos)
            << told[0].text;
        EXPECT_EQ(told[1].text.rfind("Es trat ein Fehler bei WriteLogFile auf.", 0), 0u);
        EXPECT_NE(told[1].text.find(folder + "\\Kehrwisch.log: "), std::string::npos)
            << told[1].text;
        // Trying to write below a path that is a file must leave that file as it was.
        EXPECT_EQ(test::ReadHostFile(fresh.Host("C:\\Kehrwisch\\Datei")), "keine Ordner\r\n");
    }
}

/// The same logs on a disk that holds only a few more bytes.
class FullDiskTest : public LogsTest {
  protected:
    // Both sessions log, but only `full` writes through the failing file system. Both logs start
    // as "alt\r\n", and only 10 more bytes fit.
    FullDiskTest() {
        for (Session* session : {&ctx, &full}) {
            session->logs.folder = "C:\\Kehrwisch";
            session->logs.errorLog = true;
            session->logs.runLog = true;
        }
        prefix.WriteFile("C:\\Kehrwisch\\KehrwischError.log", "alt\r\n");
        prefix.WriteFile("C:\\Kehrwisch\\Kehrwisch.log", "alt\r\n");
        failing.bytesLeft = 10;
        full.report.SetText("Bericht");
    }
    // The first two lines of the message: the heading naming the writer and the error line.
    std::string FailureOf(std::size_t message) {
        const std::string& text = Messages().at(message).text;
        return text.substr(0, text.find('\n', text.find('\n') + 1));
    }

    // Wraps the prefix's files, and its one budget is shared by everything `full` writes.
    test::FailingFileSystem failing{p.files()};
    Session full{Services{p.registry(), failing, p.system(), p.recycleBin(), clock, p.random(),
                          prefix.ui(), p.internet()}};
};

// Starting the error log anew and overwriting the run log each replace a whole file. An atomic
// write that does not fit changes nothing, so both logs keep "alt\r\n".
TEST_F(FullDiskTest, ALogThatIsWrittenAnewStaysAsItWasAndTheUserIsToldOnce) {
    full.logs.overwrite = true;
    WriteErrorLogFile(full, "---------- Beginn des Löschvorgangs", true);
    WriteLogFile(full);
    EXPECT_EQ(prefix.ErrorLog(), "alt\r\n");
    EXPECT_EQ(RunLog(), "alt\r\n");
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(FailureOf(0), "Es trat ein Fehler bei WriteErrorLogFile auf.\nFehler: 112");
    EXPECT_EQ(FailureOf(1), "Es trat ein Fehler bei WriteLogFile auf.\nFehler: 112");
}

// The stamped line is longer than the 10 bytes left, so only "03.05.2012" is appended. The budget
// then drops to 0, and the run log append adds nothing.
TEST_F(FullDiskTest, AnAppendThatDoesNotFitKeepsWhatFittedAndSaysSo) {
    WriteErrorLogFile(full, "Info: eine lange Zeile");
    EXPECT_EQ(prefix.ErrorLog(), "alt\r\n03.05.2012");
    WriteLogFile(full);
    EXPECT_EQ(RunLog(), "alt\r\n");
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(FailureOf(1), "Es trat ein Fehler bei WriteLogFile auf.\nFehler: 112");
}

/// A window that writes an error-log line of its own whenever it shows a message.
class LoggingUserInterface : public test::FakeUserInterface {
  public:
    // Must be set before any message is shown, as ShowMessage dereferences it.
    Session* session = nullptr;
    // Records the box first, then logs. Logging calls back into WriteErrorLogFile while it is
    // still reporting its own failure.
    void ShowMessage(std::string_view text, std::string_view title, MessageKind kind) override {
        FakeUserInterface::ShowMessage(text, title, kind);
        WriteErrorLogFile(*session, "Info: Meldung gezeigt");
    }
};

TEST_F(FullDiskTest, TheErrorBoxOfTheErrorLogLeadsToNoFurtherLine) {
    LoggingUserInterface ui;
    Session session{Services{p.registry(), failing, p.system(), p.recycleBin(), clock, p.random(),
                             ui, p.internet()}};
    session.logs = full.logs;
    ui.session = &session;
    // No byte fits, so both the first line and the line written from inside the box fail.
    failing.bytesLeft = 0;
    WriteErrorLogFile(session, "Info: x");
    // The nested failure is not reported again.
    EXPECT_EQ(ui.messages.size(), 1u) << "no box about the box";
    // With room again, the earlier failure does not keep later lines out.
    failing.bytesLeft = 1000;
    WriteErrorLogFile(session, "Info: y");
    EXPECT_NE(prefix.ErrorLog().find("Info: y"), std::string::npos) << "the next line is written";
}

}  // namespace
}  // namespace kw
