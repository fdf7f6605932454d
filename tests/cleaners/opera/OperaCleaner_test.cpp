/*
 * Tests the Opera cleaner end to end. The fixture writes a profile folder of trace files and
 * stores it in the "Opera" setting as folder, cache folder and active flag joined by "|", with
 * several profiles joined by "||". Each test calls Clear_Opera with a five-flag OperaFlags, one
 * flag per OperaAction. Run returns how much the session's item total grew, so one call's count
 * can be read on its own. Besides counts, the tests check report lines, preview groups, deleted
 * files and the error log. The last tests go through OperaCleaner, whose boxes pick actions by
 * index and whose MigrateSettings turns an OperaDir setting into the "Opera" format.
 */
#include "cleaners/opera/OperaCleaner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "cleaners/opera/OperaActions.h"
#include "cleaners/opera/OperaFixture.h"
#include "config/ConfigStore.h"
#include "support/ReportLines.h"
#include "support/TempDir.h"
#include "text/TextCodec.h"

namespace kw::test {
namespace {

namespace fs = std::filesystem;

OperaFlags Only(std::initializer_list<OperaAction> actions) {
    OperaFlags flags{};
    // Action values start at 1, so action n sets flag n-1; for example, Cookies sets flags[0].
    for (OperaAction action : actions) flags[static_cast<std::size_t>(action) - 1] = true;
    return flags;
}

// All five actions at once.
constexpr OperaFlags kAll = {true, true, true, true, true};

/// Every file below a host folder with its contents.
std::map<std::string, std::string> Files(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files[entry.path().string()] = ReadHostFile(entry.path());
    return files;
}

class OperaCleanerTest : public ::testing::Test {
  protected:
    OperaCleanerTest() {
        // The error log is switched on so that failures and info lines can be checked. The chosen
        // profile is active and has no separate cache folder.
        ctx().logs.errorLog = true;
        Choose(profile.folder() + "| |1");
    }
    Session& ctx() { return prefix.session(); }
    void Choose(const std::string& value) { SetConfig(ctx(), kSection, "Opera", value); }
    double Run(const OperaFlags& flags) {
        const double before = ctx().run.itemTotal;
        Clear_Opera(ctx(), flags);
        // The difference keeps earlier runs in the same test out of the result.
        return ctx().run.itemTotal - before;
    }
    std::string Log() { return Cp1252ToUtf8(prefix.ErrorLog()); }
    const std::string& Report() { return ctx().report.Text(); }
    // The preview group headings in the order the cleaner created them.
    std::vector<std::string> Headings() {
        std::vector<std::string> headings;
        for (const auto& group : ctx().preview.Groups()) headings.push_back(group.heading);
        return headings;
    }

    TestPrefix prefix;
    OperaProfileFolder profile{prefix};
};

TEST_F(OperaCleanerTest, EachActionDeletesItsFilesAndCountsWhatTheyHeld) {
    struct Case {
        OperaAction action;
        double count;
        std::vector<std::string> gone;
        const char* line;
    };
    const Case cases[] = {
        {OperaAction::Cookies, 3, {"cookies4.dat"}, "Cookies des Opera"},
        {OperaAction::Cache,
         3,
         {"cache\\g_0000", "cache\\dcache4.url", "opcache\\opr00A01.tmp"},
         "Cache des Opera"},
        // global.dat: 9 lines of 3; global_history.dat: 8 lines of 4.
        {OperaAction::History,
         3 + 2,
         {"global.dat", "global_history.dat", "vlink4.dat", "sessions\\autosave.win"},
         "Verlauf des Opera"},
        // opera.dir: a header and 4 addresses; typed_history.xml: 2 items.
        {OperaAction::TypedUrls, 4 + 2, {"opera.dir", "typed_history.xml"}, "URLs des Opera"},
        {OperaAction::Downloads, 1, {"download.dat"}, "Download-Liste des Opera"},
    };
    // Each case rewrites the traces and clears the report, so earlier deletions do not matter and
    // starts_with sees only this action's line.
    for (const Case& c : cases) {
        profile.WriteTraces();
        ctx().report.SetText("");
        EXPECT_EQ(Run(Only({c.action})), c.count) << c.line;
        for (const std::string& file : c.gone) EXPECT_FALSE(profile.Has(file)) << file;
        EXPECT_TRUE(Report().starts_with(c.line)) << Report();
        EXPECT_TRUE(ctx().report.IsMarkedDone("opera_pic", static_cast<int>(c.action)));
    }
    // The settings file and the cache folders themselves stay; only their contents go.
    EXPECT_TRUE(profile.Has("operaprefs.ini"));
    EXPECT_TRUE(profile.Has("cache"));
    EXPECT_TRUE(profile.Has("opcache"));
    EXPECT_EQ(Log().find("Fehler"), std::string::npos) << Log();
}

TEST_F(OperaCleanerTest, TheResultLinesCountCookiesFilesAndEntries) {
    profile.WriteTraces();
    Run(kAll);
    // Sizes are the byte lengths of the fixture's files. The download line shows no count, only
    // its 12 bytes.
    const std::string expected =
        ResultLine("Cookies des Opera", Counted("3 Cookies", "127 Byte")) + "\r\n" +
        ResultLine("Cache des Opera", Counted("3 Dateien", "15 Byte")) + "\r\n" +
        ResultLine("Verlauf des Opera", Counted("5 Einträge", "187 Byte")) + "\r\n" +
        ResultLine("URLs des Opera", Counted("6 Einträge", "300 Byte")) + "\r\n" +
        ResultLine("Download-Liste des Opera", "\t  ----------      \t12 Byte");
    EXPECT_EQ(Report(), expected);
    EXPECT_EQ(ctx().run.itemTotal, 3 + 3 + 5 + 6 + 1);
}

TEST_F(OperaCleanerTest, AFractionOfAnEntryIsShownWithTheLocalesDecimalSeparator) {
    // Ten lines at three per entry make 3.333... entries, printed with 14 decimals.
    profile.Write("global.dat", TextLines(10));
    Run(Only({OperaAction::History}));
    EXPECT_NE(Report().find("\t  3,33333333333333 Einträge"), std::string::npos) << Report();

    TestPrefix english;
    // The same count under LANG=en_US.UTF-8 is printed with a point instead of the comma the first
    // prefix uses.
    english.hostEnvironment()["LANG"] = "en_US.UTF-8";
    OperaProfileFolder other(english);
    other.Write("global.dat", TextLines(10));
    SetConfig(english.session(), kSection, "Opera", other.folder() + "| |1");
    Clear_Opera(english.session(), Only({OperaAction::History}));
    EXPECT_NE(english.session().report.Text().find("\t  3.33333333333333 Einträge"),
              std::string::npos)
        << english.session().report.Text();
}

TEST_F(OperaCleanerTest, APreviewCountsWhatTheRunThenDeletesAndChangesNothing) {
    profile.WriteTraces();
    const auto before = Files(prefix.Host(profile.folder()));

    ctx().run.preview = true;
    const double preview = Run(kAll);
    // The preview leaves every file byte for byte, writes no report and makes one group per action
    // in order.
    EXPECT_EQ(Files(prefix.Host(profile.folder())), before);
    EXPECT_EQ(Report(), "");
    EXPECT_EQ(Headings(),
              (std::vector<std::string>{"Cookies des Opera", "Cache des Opera", "Verlauf des Opera",
                                        "URLs des Opera", "Download-Liste des Opera"}));
    const auto& groups = ctx().preview.Groups();
    // The cookies are counted inside their file: the file is listed, the cookies are not.
    EXPECT_EQ(groups[0].entries,
              (std::vector<std::string>{profile.Path("cookies4.dat"), "Detailansicht nicht möglich",
                                        "3 Einträge/Dateien"}));
    // The cache group lists no files, only the note and its count.
    EXPECT_EQ(groups[1].entries,
              (std::vector<std::string>{"Detailansicht nicht möglich", "3 Einträge/Dateien"}));
    EXPECT_EQ(groups[4].entries,
              (std::vector<std::string>{profile.Path("download.dat"), "1 Einträge/Dateien"}));

    ctx().run.preview = false;
    const double real = Run(kAll);
    // The preview's count equals what the real run then deletes: 3 + 3 + 5 + 6 + 1.
    EXPECT_EQ(preview, real);
    EXPECT_EQ(real, 3 + 3 + 5 + 6 + 1);
}

TEST_F(OperaCleanerTest, TwoProfilesTheSecondInactive) {
    OperaProfileFolder second(prefix, "C:\\users\\tester\\Opera zwei");
    profile.WriteTraces();
    second.WriteTraces();
    // The second profile's flag is 0, so only the first profile's cookies go, and only profile 1
    // gets a head line.
    Choose(profile.folder() + "| |1||" + second.folder() + "| |0");
    EXPECT_EQ(Run(Only({OperaAction::Cookies})), 3);
    EXPECT_FALSE(profile.Has("cookies4.dat"));
    EXPECT_TRUE(second.Has("cookies4.dat"));
    EXPECT_TRUE(Report().starts_with("=== Opera Profile 1 =====\r\nCookies des Opera")) << Report();
    EXPECT_EQ(Report().find("Profile 2"), std::string::npos);

    profile.WriteTraces();
    ctx().run.preview = true;
    ctx().report.SetText("");
    Run(Only({OperaAction::Cookies, OperaAction::Downloads}));
    EXPECT_EQ(Report(), "");  // no head lines in a preview
    // With two profiles stored, each preview heading carries its profile's number, even though the
    // second is inactive.
    EXPECT_EQ(Headings(), (std::vector<std::string>{"Cookies des Opera - Profile 1",
                                                    "Download-Liste des Opera - Profile 1"}));
}

TEST_F(OperaCleanerTest, TheSecondProfileOfTwoIsNumberedByItsPlace) {
    OperaProfileFolder second(prefix, "C:\\users\\tester\\Opera zwei");
    second.WriteTraces();
    // The first profile is inactive and the second has its own cache folder. The head line says
    // Profile 2 because of its place in the list, not because it is the first active one.
    Choose(profile.folder() + "| |0||" + second.folder() + "|" + second.Path("cache") + "|1");
    EXPECT_EQ(Run(Only({OperaAction::Cache})), 3);
    EXPECT_TRUE(Report().starts_with("=== Opera Profile 2 =====\r\n")) << Report();
}

TEST_F(OperaCleanerTest, WithoutOperaTheReportSaysSoOnce) {
    Choose("");
    Run(kAll);
    // With no profile stored, the report holds one not-found line however many actions run, and
    // the log gets an info line.
    EXPECT_EQ(Report(), ResultLine("Opera-Ordner nicht gefunden !", ""));
    EXPECT_NE(Log().find("Info: kein Opera-Profile gefunden"), std::string::npos);
    // A stored profile without a folder, and the standard one that is not found.
    ctx().report.SetText("");
    // A stored entry whose folder is blank leads to the same single line.
    Choose(" | |1");
    Run(Only({OperaAction::Cookies}));
    EXPECT_EQ(Report(), ResultLine("Opera-Ordner nicht gefunden !", ""));
}

TEST_F(OperaCleanerTest, MissingFilesCountNothingAndAreNoErrors) {
    // Without trace files nothing counts, yet each action still writes its line and the log holds
    // no error.
    EXPECT_EQ(Run(kAll), 0);
    EXPECT_NE(Report().find("URLs des Opera"), std::string::npos);
    EXPECT_EQ(Log().find("Fehler"), std::string::npos) << Log();
}

TEST_F(OperaCleanerTest, ADamagedCookieFileCountsWhatItCanAndStillGoes) {
    const std::string sound = ThreeOperaCookies();
    // Cutting 20 bytes off three cookies leaves two that can still be read. The file is deleted
    // all the same, and the log names it.
    profile.Write("cookies4.dat", sound.substr(0, sound.size() - 20));
    EXPECT_EQ(Run(Only({OperaAction::Cookies})), 2);
    EXPECT_FALSE(profile.Has("cookies4.dat"));
    EXPECT_NE(Log().find("Fehler bei CountOperaCookies: " + profile.Path("cookies4.dat")),
              std::string::npos)
        << Log();
}

TEST_F(OperaCleanerTest, ACacheFolderThatHoldsTheProfileIsLeftAlone) {
    profile.WriteTraces();
    const std::string parent = "C:\\users\\tester\\AppData\\Roaming\\Opera";
    prefix.WriteFile("C:\\users\\tester\\AppData\\Roaming\\opcache\\x.tmp", "x");
    // The cache folder is set to the profile's parent. The cleaner refuses to empty it and logs
    // the refusal, in preview as in the real run.
    Choose(profile.folder() + "|" + parent + "\\|1");
    ctx().run.preview = true;
    EXPECT_EQ(Run(Only({OperaAction::Cache})), 1);
    ctx().run.preview = false;
    EXPECT_EQ(Run(Only({OperaAction::Cache})), 1);  // only the opcache beside it
    EXPECT_TRUE(profile.Has("cookies4.dat"));
    EXPECT_TRUE(profile.Has("cache\\dcache4.url"));
    EXPECT_NE(Log().find("Cache-Ordner enthält das Profile, nicht geleert: " + parent),
              std::string::npos)
        << Log();
}

TEST_F(OperaCleanerTest, OnTheSeamTheChosenBoxesAreTheActions) {
    profile.WriteTraces();
    // Boxes 1 and 5 select Cookies and Downloads; global.dat, which belongs to History, stays.
    ActionBox cookies, downloads;
    cookies.index = 1;
    downloads.index = 5;
    OperaCleaner cleaner;
    EXPECT_EQ(&cleaner.Boxes(), &kOperaBoxes);
    cleaner.Run(ctx(), Selection{{&cookies, &downloads}});
    EXPECT_FALSE(profile.Has("cookies4.dat"));
    EXPECT_FALSE(profile.Has("download.dat"));
    EXPECT_TRUE(profile.Has("global.dat"));
    EXPECT_EQ(ctx().run.itemTotal, 3 + 1);

    SetConfig(ctx(), kSection, "Opera", "");
    SetConfig(ctx(), kSection, "OperaDir", "C:\\Alt");
    // With "Opera" empty, MigrateSettings builds an active entry from OperaDir with no cache
    // folder.
    cleaner.MigrateSettings(ctx());
    EXPECT_EQ(GetConfig(ctx(), kSection, "Opera"), "C:\\Alt| |1");
}

TEST_F(OperaCleanerTest, NoActionChosenDoesNothing) {
    Choose("");
    // With no action chosen the cleaner does nothing at all, not even the not-found line or a log
    // entry.
    Run(OperaFlags{});
    EXPECT_EQ(Report(), "");
    EXPECT_EQ(Log(), "");
}

}  // namespace
}  // namespace kw::test
