// The six Internet Explorer actions over an IE profile in a test prefix: cookie files with their
// index.dat, cached pages, history, typed addresses and form entries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "cleaners/CookieKeepList.h"
#include "cleaners/UrlCacheCookies.h"
#include "cleaners/ie/IECleaner.h"
#include "cleaners/ie/PendingFileRenames.h"
#include "config/ConfigStore.h"
#include "platform/posix/IndexDat.h"
#include "support/FakeRegistry.h"
#include "support/FileSizeLimit.h"
#include "support/IndexDatFixture.h"
#include "support/ReportLines.h"
#include "support/TestPrefix.h"
#include "text/TextCodec.h"

namespace kw::test {
namespace {

using platform::RegData;
using platform::RegRoot;
using testing::HasSubstr;
using testing::Not;

// Windows paths of user tester inside the test prefix; each constant below builds on this one.
const std::string kLocal = "C:\\users\\tester\\AppData\\Local";
const std::string kCookies = kLocal + "\\Microsoft\\Windows\\INetCookies";
const std::string kCache = kLocal + "\\Microsoft\\Windows\\INetCache";
const std::string kContent = kCache + "\\Content.IE5";
const std::string kHistory = kLocal + "\\Microsoft\\Windows\\History";
const std::string kHistoryIE5 = kHistory + "\\History.IE5";
const std::string kLastActive = kLocal + "\\Microsoft\\Internet Explorer\\Recovery\\Last Active";
// Source URL names of the two cookie entries that WriteCookies puts into the cookie index. Keep
// lists in the tests name kKept.
const std::string kKept = "Cookie:tester@www.example.com/";
const std::string kTracker = "Cookie:tester@tracker.example.net/ads/";

/// Protected Storage and disk-cleanup handlers that write down every call made on them.
class RecordingComponents : public platform::InternetComponents {
  public:
    // URL cache and URL history are forwarded to the wrapped components. The state callback is
    // called each time a handler is created, and its text goes into the record, so a test can see
    // what was on disk at that moment.
    RecordingComponents(platform::InternetComponents& real, std::function<std::string()> state)
        : real_(real), state_(std::move(state)) {}

    // One line per call on any handler or storage, in the order made; tests compare or clear it
    // between runs.
    std::vector<std::string> calls;
    // The items that every ReadItems call returns.
    std::vector<platform::ProtectedItem> items;

    platform::UrlCache& urlCache() override { return real_.urlCache(); }
    std::unique_ptr<platform::UrlHistory> CreateUrlHistory(platform::WinError& error) override {
        return real_.CreateUrlHistory(error);
    }
    std::unique_ptr<platform::VolumeCacheHandler> CreateVolumeCleaner(
        std::string_view clsid, platform::WinError& error) override {
        // Creation always succeeds. A CLSID starting with "{8E6E" gives a handler named "offline",
        // and any other gives "temp".
        error = 0;
        const std::string name = clsid.starts_with("{8E6E") ? "offline" : "temp";
        calls.push_back("create " + name + " " + state_());
        return std::make_unique<Handler>(name, calls);
    }
    std::unique_ptr<platform::ProtectedStorage> CreateProtectedStorage(
        platform::WinError& error) override {
        error = 0;
        return std::make_unique<Storage>(*this);
    }

  private:
    struct Handler : platform::VolumeCacheHandler {
        Handler(std::string name, std::vector<std::string>& calls) : name(name), calls(calls) {}
        platform::WinError Initialize(std::string_view key, std::string_view volume) override {
            // Records the volume and the key's last part after its final backslash, e.g.
            // "...\\VolumeCaches\\Internet Cache Files" gives "Internet Cache Files".
            calls.push_back(name + " Initialize " + std::string(volume) + " " +
                            std::string(key.substr(key.rfind('\\') + 1)));
            return 0;
        }
        platform::WinError GetSpaceUsed(std::uint64_t& space) override {
            // Fixed sizes, 1000 for temp and 200 for offline, show which amount each later Purge
            // receives.
            space = name == "temp" ? 1000 : 200;
            calls.push_back(name + " GetSpaceUsed");
            return 0;
        }
        platform::WinError Purge(std::uint64_t space) override {
            calls.push_back(name + " Purge " + std::to_string(space));
            return 0;
        }
        platform::WinError Deactivate() override {
            calls.push_back(name + " Deactivate");
            return 0;
        }
        std::string name;
        std::vector<std::string>& calls;
    };
    struct Storage : platform::ProtectedStorage {
        explicit Storage(RecordingComponents& owner) : owner(owner) {}
        std::vector<platform::ProtectedItem> ReadItems(std::string_view subtype) override {
            owner.calls.push_back("ReadItems " + std::string(subtype));
            // DeleteItem only records the name, so every read returns the same full list.
            return owner.items;
        }
        platform::WinError DeleteItem(const platform::ProtectedItem& item) override {
            owner.calls.push_back("DeleteItem " + item.name);
            return 0;
        }
        RecordingComponents& owner;
    };
    // Held by reference: the wrapped components must outlive this object.
    platform::InternetComponents& real_;
    std::function<std::string()> state_;
};

class InternetExplorerTest : public ::testing::Test {
  protected:
    // Turns on the error log, which Log() reads and many tests check.
    void SetUp() override { ctx().logs.errorLog = true; }
    Session& ctx() { return prefix.session(); }
    // The error log is kept in CP1252; it is turned into UTF-8 so it can be compared with the
    // German texts below.
    std::string Log() { return Cp1252ToUtf8(prefix.ErrorLog()); }

    IndexDatFixtureEntry WithFile(IndexDatFixtureEntry entry, const std::string& path) {
        return WriteEntryFile(prefix, std::move(entry), path);
    }
    void WriteIndex(const std::string& folder, const IndexDatFixture& fixture) {
        WriteIndexDat(prefix, folder, fixture);
    }

    // Two indexed cookie files, one kept and one tracker, plus STRAY003.txt, which is on disk but
    // has no index entry.
    void WriteCookies() {
        IndexDatFixture cookies;
        cookies.entries = {
            WithFile(CookieEntry(kKept, "KEEP0001.txt"), kCookies + "\\KEEP0001.txt"),
            WithFile(CookieEntry(kTracker, "GONE0002.txt"), kCookies + "\\GONE0002.txt")};
        WriteIndex(kCookies, cookies);
        prefix.WriteFile(kCookies + "\\STRAY003.txt", "cookie data");
    }
    // One indexed page in subfolder 6MA1TNN4 plus an unindexed logo[1].png beside it, giving two
    // cache files.
    void WriteCache() {
        IndexDatFixture pages;
        pages.subfolders = {"6MA1TNN4"};
        pages.entries = {WithFile(PageEntry("http://www.example.com/", "index[1].html", 0),
                                  kContent + "\\6MA1TNN4\\index[1].html")};
        WriteIndex(kContent, pages);
        prefix.WriteFile(kContent + "\\6MA1TNN4\\logo[1].png", "png");
    }
    // Two visited URLs in the history index, a desktop.ini in that folder, and one recovery file
    // under Last Active.
    void WriteHistory() {
        IndexDatFixture history;
        history.entries = {HistoryEntry("Visited: tester@http://www.example.com/"),
                           HistoryEntry("Visited: tester@http://tracker.example.net/")};
        WriteIndex(kHistoryIE5, history);
        prefix.WriteFile(kHistoryIE5 + "\\desktop.ini", "[.ShellClassInfo]");
        prefix.WriteFile(kLastActive + "\\{0A1B2C3D}.dat", "tabs");
    }

    /// The cookie entries of the URL cache, sorted.
    std::vector<std::string> CookieNames() {
        std::vector<std::string> names;
        for (const platform::UrlCacheEntry& e : CookieEntries(ctx()))
            names.push_back(e.sourceUrlName);
        std::sort(names.begin(), names.end());
        return names;
    }
    // Runs the action in preview mode on a cleared list, then flattens each group into a
    // "[heading]" line followed by its non-empty entries. run.itemTotal is not reset here.
    std::vector<std::string> PreviewLines(const std::function<void(Session&)>& action) {
        ctx().run.preview = true;
        ctx().preview.Clear();
        action(ctx());
        ctx().run.preview = false;
        std::vector<std::string> lines;
        for (const PreviewList::Group& group : ctx().preview.Groups()) {
            lines.push_back("[" + group.heading + "]");
            for (const std::string& entry : group.entries)
                if (!entry.empty()) lines.push_back(entry);
        }
        return lines;
    }
    /// Wine opens an index only when this holds; otherwise it deletes the container.
    bool WineKeeps(const std::string& folder) {
        // Reads the host file behind folder\index.dat and tells whether IndexDat::Parse accepts
        // it; the reason text is dropped.
        const std::string bytes = ReadHostFile(prefix.Host(folder + "\\index.dat"));
        std::string why;
        return platform::IndexDat::Parse({bytes.begin(), bytes.end()}, why).has_value();
    }

    TestPrefix prefix;
};

TEST_F(InternetExplorerTest, AKeptCookieKeepsItsFileAndItsEntryAndAllOthersGo) {
    WriteCookies();
    SetConfig(ctx(), kSection, kKeepListIE, "Cookie:tester@www.example.com;;");
    Clear_IECookies(ctx());

    EXPECT_TRUE(prefix.Exists(kCookies + "\\KEEP0001.txt"));
    EXPECT_FALSE(prefix.Exists(kCookies + "\\GONE0002.txt"));
    EXPECT_FALSE(prefix.Exists(kCookies + "\\STRAY003.txt"));
    EXPECT_EQ(CookieNames(), std::vector<std::string>{kKept});
    EXPECT_TRUE(WineKeeps(kCookies));
    EXPECT_EQ(ReadHostFile(prefix.Host(kCookies + "\\index.dat")).find("tracker"),
              std::string::npos);
    // One cookie is logged as skipped: the one named by the keep list.
    EXPECT_THAT(Log(), HasSubstr("Info: 1 Cookies(IE) beim Löschen auslassen"));
    // Two cookies are counted, GONE0002.txt and the unindexed STRAY003.txt; the kept one is not.
    EXPECT_THAT(ctx().report.Text(),
                HasSubstr(ResultLine("Cookies des IE", Counted("2 Cookies", "22 Byte"))));
}

TEST_F(InternetExplorerTest, ACookieFolderNamedOnlyInShellFoldersKeepsTheKeptCookie) {
    // With the Cookies value gone from User Shell Folders, only Shell Folders names the cookie
    // folder. The result must match the first test's.
    ASSERT_EQ(prefix.platform().registry().DeleteValue(
                  platform::RegRoot::CurrentUser,
                  "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                  "Cookies"),
              0u);
    WriteCookies();
    SetConfig(ctx(), kSection, kKeepListIE, "Cookie:tester@www.example.com;;");
    Clear_IECookies(ctx());

    EXPECT_TRUE(prefix.Exists(kCookies + "\\KEEP0001.txt"));
    EXPECT_FALSE(prefix.Exists(kCookies + "\\GONE0002.txt"));
    EXPECT_EQ(CookieNames(), std::vector<std::string>{kKept});
    EXPECT_TRUE(WineKeeps(kCookies));
}

TEST_F(InternetExplorerTest, TheKeepListKeepsOnlyNamesFollowedBySeparatorsInExactCase) {
    struct Case {
        const char* keepList;
        bool keepsWww, keepsTracker;
        const char* logLine;  ///< "" when the list is empty and nothing is logged
    };
    // An empty list keeps nothing and logs nothing. A name without a trailing ";;" counts 0
    // entries. The upper-cased user name counts 1 entry but keeps no file. The last case's tracker
    // entry lacks the trailing "/" of its URL and still keeps that cookie.
    const Case cases[] = {
        {"", false, false, ""},
        {"Cookie:tester@www.example.com", false, false, "Info: 0 Cookies(IE)"},
        {"Cookie:TESTER@www.example.com;;", false, false, "Info: 1 Cookies(IE)"},
        {"Cookie:tester@www.example.com;;Cookie:tester@tracker.example.net/ads;;", true, true,
         "Info: 2 Cookies(IE)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keepList);
        // Each case writes the cookies and the index again and deletes the error log, so the
        // checked line comes from this case only.
        WriteCookies();
        std::filesystem::remove(prefix.Host("C:\\Kehrwisch\\KehrwischError.log"));
        SetConfig(ctx(), kSection, kKeepListIE, c.keepList);
        Clear_IECookies(ctx());
        EXPECT_EQ(prefix.Exists(kCookies + "\\KEEP0001.txt"), c.keepsWww);
        EXPECT_EQ(prefix.Exists(kCookies + "\\GONE0002.txt"), c.keepsTracker);
        std::vector<std::string> expected;
        // The expected list is sorted, and "tracker" sorts before "www", so kTracker comes first.
        if (c.keepsTracker) expected.push_back(kTracker);
        if (c.keepsWww) expected.push_back(kKept);
        EXPECT_EQ(CookieNames(), expected);
        if (*c.logLine)
            EXPECT_THAT(Log(), HasSubstr(c.logLine));
        else
            EXPECT_THAT(Log(), Not(HasSubstr("Cookies(IE)")));
        EXPECT_TRUE(WineKeeps(kCookies));
    }
}

TEST_F(InternetExplorerTest, TheCookiePreviewListsEachCountedFileOnceAndChangesNothing) {
    WriteCookies();
    SetConfig(ctx(), kSection, kKeepListIE, "Cookie:tester@www.example.com;;");
    // The index bytes are saved so that the last check shows the preview wrote nothing.
    const std::string index = ReadHostFile(prefix.Host(kCookies + "\\index.dat"));
    const std::vector<std::string> lines = PreviewLines(Clear_IECookies);
    EXPECT_THAT(lines,
                testing::IsSupersetOf({std::string("[Cookies des IE]"), kCookies + "\\GONE0002.txt",
                                       kCookies + "\\STRAY003.txt"}));
    // The index entry of a cookie file is no item of its own.
    EXPECT_THAT(lines, Not(testing::Contains(std::string("GONE0002.txt"))));
    EXPECT_THAT(lines, Not(testing::Contains(HasSubstr("KEEP0001"))));
    EXPECT_THAT(lines, Not(testing::Contains(HasSubstr("index.dat"))));
    // The two items are GONE0002.txt and STRAY003.txt; the kept file and index.dat are not
    // counted.
    EXPECT_EQ(ctx().run.itemTotal, 2);
    EXPECT_TRUE(prefix.Exists(kCookies + "\\GONE0002.txt"));
    EXPECT_EQ(ReadHostFile(prefix.Host(kCookies + "\\index.dat")), index);
}

// The default components provide no disk-cleanup handlers, so each of the eight handler steps logs
// an error. The loose file still goes, and index.dat stays byte for byte.
TEST_F(InternetExplorerTest, WithoutDiskCleanupHandlersEachOfTheirStepsLogsOneLine) {
    WriteCache();
    const std::string index = ReadHostFile(prefix.Host(kContent + "\\index.dat"));
    Clear_IECache(ctx());
    EXPECT_FALSE(prefix.Exists(kContent + "\\6MA1TNN4\\logo[1].png"));
    EXPECT_EQ(ReadHostFile(prefix.Host(kContent + "\\index.dat")), index);
    std::vector<std::string> steps;
    const std::string log = Log();
    const std::string marker = "Error Clear IE Cache: ";
    // Takes the text after each marker up to the next '\r', since log lines end in CR LF.
    for (std::size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1))
        steps.push_back(log.substr(at + marker.size(), log.find('\r', at) - at - marker.size()));
    // Handlers are created offline first, then temp. GetSpace and Purge go temp first, and
    // Deactivate runs in the reverse of creation.
    EXPECT_EQ(steps,
              (std::vector<std::string>{"CLSID_OffLineCleaner", "CLSID_TemporaryCleaner",
                                        "GetSpaceTemp", "GetSpaceOffline", "PurgeTemp",
                                        "PurgeOffline", "DeactivateOffline", "DeactivateTemp"}));
    EXPECT_THAT(log, HasSubstr("Clear IE Cache with old System in Beta 9 - normales Löschen"));
    EXPECT_THAT(ctx().report.Text(),
                HasSubstr(ResultLine("Cache des IE", Counted("2 Dateien", "14 Byte"))));
}

TEST_F(InternetExplorerTest, TheCachePreviewCountsFilesButIndexDatAndCreatesNoHandler) {
    WriteCache();
    // The empty state text keeps the records short; the preview session uses the recording
    // components.
    RecordingComponents components(prefix.platform().internet(), [] { return ""; });
    const auto session = prefix.SessionWith({.internet = &components});
    Session& preview = *session;
    preview.run.preview = true;
    Clear_IECache(preview);
    ASSERT_EQ(preview.preview.Groups().size(), 1u);
    EXPECT_EQ(preview.preview.Groups()[0].heading, "Cache des IE");
    EXPECT_THAT(preview.preview.Groups()[0].entries,
                testing::Contains("Detailansicht nicht möglich"));
    // Two items, index[1].html and logo[1].png; index.dat is not counted.
    EXPECT_EQ(preview.run.itemTotal, 2);
    // An empty record shows that the preview neither created a handler nor called one.
    EXPECT_TRUE(components.calls.empty());
    EXPECT_TRUE(prefix.Exists(kContent + "\\6MA1TNN4\\logo[1].png"));
}

TEST_F(InternetExplorerTest, TheHandlersRunAfterASecureDeletionAndKeepOfflinePagesWhenAsked) {
    WriteCache();
    // The system hive gets the Internet Cache Files volume-cache key with Autorun set to 1.
    prefix.AddSystemReg(
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\VolumeCaches\\\\"
        "Internet Cache Files] 1700000000\n\"Autorun\"=dword:00000001\n");
    // "no files" at creation time shows that the secure deletion of the cache files ran before any
    // handler was made.
    RecordingComponents components(prefix.platform().internet(), [&] {
        return prefix.Exists(kContent + "\\6MA1TNN4\\logo[1].png") ? "files" : "no files";
    });
    const auto session = prefix.SessionWith({.internet = &components});
    Session& run = *session;

    run.run.method = DeletionMethod::Secure;
    Clear_IECache(run);
    EXPECT_EQ(components.calls, (std::vector<std::string>{
                                    "create offline no files", "create temp no files",
                                    "temp Initialize C:\\ Internet Cache Files",
                                    "temp GetSpaceUsed", "offline GetSpaceUsed", "temp Purge 1000",
                                    "offline Purge 200", "offline Deactivate", "temp Deactivate"}));
    EXPECT_THAT(Log(), HasSubstr("Clear IE Cache with new System in Beta 10 - sicheres Löschen"));
    EXPECT_THAT(Log(), Not(HasSubstr("Error Clear IE Cache")));

    WriteCache();
    components.calls.clear();
    // Second pass: normal deletion, with ieOffline on.
    run.run.method = DeletionMethod::Normal;
    run.cleaning.ieOffline = true;
    Clear_IECache(run);
    // The offline handler is still created and deactivated but never purged. Here the files are
    // left to the handlers; the recording ones delete nothing, so the logo stays and the report
    // counts 0 files.
    EXPECT_THAT(components.calls, Not(testing::Contains(HasSubstr("offline Purge"))));
    EXPECT_THAT(components.calls, testing::Contains("offline Deactivate"));
    EXPECT_TRUE(prefix.Exists(kContent + "\\6MA1TNN4\\logo[1].png"));
    EXPECT_THAT(run.report.Text(),
                HasSubstr(ResultLine("Cache des IE", Counted("0 Dateien", "0 Byte"))));
}

TEST_F(InternetExplorerTest, TheHistoryCountsUrlsAndRecoveryFilesNotTheFilesOfItsFolder) {
    WriteHistory();
    const std::vector<std::string> lines = PreviewLines(Clear_IEVerlauf);
    // The count line says 3: the two indexed URLs plus the recovery file. desktop.ini is neither
    // listed nor counted, and the preview leaves it.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"[Verlauf des IE]", "Detailansicht nicht möglich",
                                        kLastActive + "\\{0A1B2C3D}.dat", "3 Einträge/Dateien"}));
    EXPECT_EQ(ctx().run.itemTotal, 3);
    EXPECT_TRUE(prefix.Exists(kHistoryIE5 + "\\desktop.ini"));

    // Reset by hand, since PreviewLines leaves the preview's total in place.
    ctx().run.itemTotal = 0;
    Clear_IEVerlauf(ctx());
    // The real run removes desktop.ini even though it was never counted. The Last Active folder
    // itself stays.
    EXPECT_FALSE(prefix.Exists(kHistoryIE5 + "\\desktop.ini"));
    EXPECT_FALSE(prefix.Exists(kLastActive + "\\{0A1B2C3D}.dat"));
    EXPECT_TRUE(prefix.Exists(kLastActive));
    EXPECT_TRUE(WineKeeps(kHistoryIE5));
    platform::WinError error = 0;
    // The history seen through the URL history interface must be empty afterwards.
    EXPECT_EQ(prefix.platform().internet().CreateUrlHistory(error)->Count(), 0u);
    EXPECT_THAT(ctx().report.Text(), HasSubstr(ResultLine("Verlauf des IE", "\t  3 Einträge")));
}

TEST_F(InternetExplorerTest, TypedAddressesGoByTheirTwoPatterns) {
    // Four TypedURLs values: url1, url2, Url3 and other.
    prefix.AddUserReg(
        "[Software\\\\Microsoft\\\\Internet Explorer\\\\TypedURLs] 1700000000\n"
        "\"url1\"=\"http://www.example.com/\"\n\"url2\"=\"http://shop.example/\"\n"
        "\"Url3\"=\"http://bank.example/\"\n\"other\"=\"x\"\n");
    // Three of the four values are counted.
    EXPECT_EQ(PreviewLines(Clear_IEURLs).size(), 5u);  // heading, 3 values, count
    EXPECT_EQ(ctx().run.itemTotal, 3);
    Clear_IEURLs(ctx());
    EXPECT_THAT(ctx().report.Text(),
                HasSubstr(ResultLine("URLs des IE", Counted("3 Einträge", "------"))));
    RegData data;
    platform::Registry& registry = ctx().services.registry;
    const std::string key = "Software\\Microsoft\\Internet Explorer\\TypedURLs";
    EXPECT_EQ(registry.QueryValue(RegRoot::CurrentUser, key, "other", data), 0u);
    // "other" stays and "Url3" goes, along with url1 and url2.
    EXPECT_NE(registry.QueryValue(RegRoot::CurrentUser, key, "Url3", data), 0u);

    // A second run finds nothing left and reports 0 entries.
    ctx().report.SetText("");
    Clear_IEURLs(ctx());
    EXPECT_THAT(ctx().report.Text(),
                HasSubstr(ResultLine("URLs des IE", Counted("0 Einträge", "------"))));
}

TEST_F(InternetExplorerTest, AutoCompleteCountsFormEntriesPasswordsAndProtectedStorage) {
    // Storage1 holds two values and Storage2 holds one.
    prefix.AddUserReg(
        "[Software\\\\Microsoft\\\\Internet Explorer\\\\IntelliForms\\\\Storage1] 1700000000\n"
        "\"A1B2\"=hex:01\n\"C3D4\"=hex:02\n"
        "[Software\\\\Microsoft\\\\Internet Explorer\\\\IntelliForms\\\\Storage2] 1700000000\n"
        "\"E5F6\"=hex:03\n");
    RecordingComponents components(prefix.platform().internet(), [] { return ""; });
    // Three protected items named a, b and c, which every read returns.
    components.items = {{"t", "s", "a"}, {"t", "s", "b"}, {"t", "s", "c"}};
    const auto session = prefix.SessionWith({.internet = &components});
    Session& run = *session;
    const std::string storage1 = "Software\\Microsoft\\Internet Explorer\\IntelliForms\\Storage1";
    const std::string storage2 = "Software\\Microsoft\\Internet Explorer\\IntelliForms\\Storage2";

    run.run.preview = true;
    Clear_IEAutoComplete(run);
    // The preview only reads items, under the subtype shown below, and deletes none; Storage1 can
    // still be opened.
    EXPECT_EQ(run.run.itemTotal, 5);  // 3 values, 3 items counted as 2 entries
    EXPECT_EQ(components.calls,
              std::vector<std::string>{"ReadItems E161255A-37C3-11D2-BCAA-00C04FD929DB"});
    EXPECT_EQ(run.services.registry.OpenKey(RegRoot::CurrentUser, storage1), 0u);

    run.run.preview = false;
    // With noIEAutoCompletePW set, Storage1 goes and Storage2 stays. The report counts 4, and item
    // c is among the deleted ones.
    run.cleaning.noIEAutoCompletePW = true;
    components.calls.clear();
    Clear_IEAutoComplete(run);
    EXPECT_THAT(run.report.Text(), HasSubstr(ResultLine("AutoComplete-Einträge des IE",
                                                        Counted("4 Einträge", "------"))));
    EXPECT_THAT(components.calls, testing::Contains("DeleteItem c"));
    EXPECT_NE(run.services.registry.OpenKey(RegRoot::CurrentUser, storage1), 0u);
    EXPECT_EQ(run.services.registry.OpenKey(RegRoot::CurrentUser, storage2), 0u);
}

TEST_F(InternetExplorerTest, WithoutProtectedStorageAutoCompleteCountsTheRegistryAlone) {
    prefix.AddUserReg(
        "[Software\\\\Microsoft\\\\Internet Explorer\\\\IntelliForms\\\\Storage2] 1700000000\n"
        "\"E5F6\"=hex:03\n");
    // The default components give no protected storage, so only Storage2's single value counts,
    // reported in the singular "1 Eintrag".
    Clear_IEAutoComplete(ctx());
    EXPECT_THAT(ctx().report.Text(), HasSubstr(ResultLine("AutoComplete-Einträge des IE",
                                                          Counted("1 Eintrag", "------"))));
}

TEST_F(InternetExplorerTest, OnWindows98TheUpperCasedUsersStorageGoesFromBothHives) {
    platform::Registry& registry = ctx().services.registry;
    // These two registry changes make the cleaner treat the system as Windows 98, as the test name
    // says.
    ASSERT_EQ(
        registry.DeleteValue(RegRoot::LocalMachine,
                             "Software\\Microsoft\\Windows NT\\CurrentVersion", "CurrentVersion"),
        0u);
    ASSERT_EQ(
        registry.SetValue(RegRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion",
                          "VersionNumber", RegData::FromString("4.10.2222")),
        0u);
    // The path uses the upper-cased user name TESTER.
    const std::string key =
        "Software\\Microsoft\\Protected Storage System Provider\\TESTER\\Data\\"
        "e161255a-37c3-11d2-bcaa-00c04fd929db\\e161255a-37c3-11d2-bcaa-00c04fd929db";
    bool created = false;
    // Items a to d, each with an inner subkey, exist in both the machine and the user hive.
    for (RegRoot root : {RegRoot::LocalMachine, RegRoot::CurrentUser})
        for (const char* item : {"\\a", "\\b", "\\c", "\\d"})
            ASSERT_EQ(registry.CreateKey(root, key + item + "\\inner", created), 0u);
    Clear_IEAutoComplete(ctx());
    // Four entries are counted although each item exists in both hives; afterwards the key can be
    // opened in neither hive.
    EXPECT_THAT(ctx().report.Text(), HasSubstr(Counted("4 Einträge", "------")));
    for (RegRoot root : {RegRoot::LocalMachine, RegRoot::CurrentUser})
        EXPECT_NE(registry.OpenKey(root, key), 0u);
}

/// The boxes ie(1) to ie(6) as the action table makes them, for selections of a run.
class IndexDatTest : public InternetExplorerTest {
  protected:
    // Six boxes with indexes 1 to 6, of which box 6 (boxes[5]) carries the index.dat caption. Each
    // of the three folders gets an empty fixture index.
    void SetUp() override {
        InternetExplorerTest::SetUp();
        for (int i = 1; i <= 6; ++i) boxes.emplace_back().index = i;
        boxes[5].caption = "index.dat bei Windowsstart leeren";
        for (const std::string& folder : {kCookies, kContent, kHistoryIE5})
            WriteIndex(folder, IndexDatFixture{});
    }
    /// The run takes these boxes and ie(6).
    Selection Taking(std::initializer_list<int> indexes) {
        Selection selection;
        // Index i maps to boxes[i - 1]. Box 6 is always appended, so Taking({1, 2, 3}) gives four
        // boxes.
        for (int i : indexes) selection.boxes.push_back(&boxes[static_cast<std::size_t>(i - 1)]);
        selection.boxes.push_back(&boxes[5]);
        return selection;
    }
    std::vector<std::string> Pending() {
        RegData data;
        ctx().services.registry.QueryValue(RegRoot::LocalMachine, kSessionManager,
                                           kPendingFileRenames, data);
        return PendingFileRenameStrings(data);
    }
    std::vector<ActionBox> boxes;
    const std::vector<std::string> kAll = {"\\??\\" + kCookies + "\\index.dat",    "",
                                           "\\??\\" + kContent + "\\index.dat",    "",
                                           "\\??\\" + kHistoryIE5 + "\\index.dat", ""};
};

TEST_F(IndexDatTest, TheThreeFilesAreRegisteredForTheNextStartOnce) {
    InternetExplorerCleaner ie;
    // Going through the cleaner's Run with boxes 1 to 3 registers all three files.
    ie.Run(ctx(), Taking({1, 2, 3}));
    EXPECT_EQ(Pending(), kAll);
    RegData data;
    ctx().services.registry.QueryValue(RegRoot::LocalMachine, kSessionManager, kPendingFileRenames,
                                       data);
    EXPECT_EQ(data.type, platform::RegType::MultiSz);
    EXPECT_THAT(
        Log(), HasSubstr("Info: index.dat zum Leeren gesetzt: " + kCookies + "\\index.dat (32KB)"));
    EXPECT_THAT(ctx().report.Text(), HasSubstr(ResultLine("index.dat bei Windowsstart leeren",
                                                          Counted("3 Dateien", "------"))));

    // A second call adds no duplicate pairs. Files already listed are logged and not counted.
    ctx().report.SetText("");
    Clear_IndexDat(ctx(), Taking({1, 2, 3}));
    EXPECT_EQ(Pending(), kAll);
    EXPECT_THAT(Log(), HasSubstr("Info - index.dat bereits eingetragen: " + kHistoryIE5 +
                                 "\\index.dat (32KB)"));
    EXPECT_THAT(ctx().report.Text(), HasSubstr(Counted("0 Dateien", "------")));
}

TEST_F(IndexDatTest, KeptCookiesKeepTheirIndexAndThePreviewWritesNothing) {
    // With a kept cookie the cookie index is not registered. The preview lists only the cache and
    // history files and leaves the registry as it was.
    SetConfig(ctx(), kSection, kKeepListIE, "Cookie:tester@www.example.com;;");
    const Selection selection = Taking({1, 2, 3});
    const std::vector<std::string> lines =
        PreviewLines([&](Session& session) { Clear_IndexDat(session, selection); });
    EXPECT_EQ(lines, (std::vector<std::string>{"[index.dat bei Windowsstart leeren]",
                                               kContent + "\\index.dat",
                                               kHistoryIE5 + "\\index.dat", "2 Einträge/Dateien"}));
    EXPECT_THAT(Log(), HasSubstr("zum Leeren gesetzt: " + kContent + "\\index.dat (0KB)"));
    EXPECT_TRUE(Pending().empty());
    Clear_IndexDat(ctx(), selection);
    // The real run then registers the last four strings, the cache and history pairs.
    EXPECT_EQ(Pending(), std::vector<std::string>(kAll.begin() + 2, kAll.end()));
}

TEST_F(IndexDatTest, OnlyTheFilesOfTheTakenActionsAndAMissingOneIsTriedButNotCounted) {
    // With the cache index gone, boxes 2, 3 and 5 register only the history pair. The missing file
    // is logged and not counted.
    std::filesystem::remove(prefix.Host(kContent + "\\index.dat"));
    Clear_IndexDat(ctx(), Taking({2, 3, 5}));
    EXPECT_EQ(Pending(), std::vector<std::string>(kAll.begin() + 4, kAll.end()));
    EXPECT_THAT(Log(), HasSubstr("Info ClearIndex_dat: index.dat nicht gefunden: " + kContent +
                                 "\\index.dat"));
    EXPECT_THAT(ctx().report.Text(), HasSubstr(Counted("1 Datei", "------")));

    ctx().report.SetText("");
    // Boxes 4 and 5 name no index file, so nothing is tried and no result line is written.
    Clear_IndexDat(ctx(), Taking({4, 5}));
    EXPECT_EQ(ctx().report.Text(), "") << "no file tried, no result line";
}

TEST_F(IndexDatTest, ARefusedRegistryWriteIsToldAndNotCounted) {
    // Wraps the real registry and fails every write with access denied.
    FakeRegistry registry(prefix.platform().registry());
    registry.failWrites = platform::kErrorAccessDenied;
    const auto session = prefix.SessionWith({.registry = &registry});
    Session& run = *session;
    Clear_IndexDat(run, Taking({2}));
    // Exactly one message box tells the user about the refused write.
    ASSERT_EQ(prefix.ui().messages.size(), 1u);
    EXPECT_EQ(prefix.ui().messages[0].text,
              "Fehler beim Vorbereiten zum Löschen der 'index.dat'\r\nEvtl. besitzen Sie keine "
              "Administrator-Rechte.\r\nDiese sind für diesen Vorgang unbedingt erforderlich !");
    EXPECT_THAT(Log(), HasSubstr("Error bei index.dat_NT: " + kContent + "\\index.dat - "));
    EXPECT_THAT(run.report.Text(), HasSubstr(Counted("0 Dateien", "------")));
    EXPECT_TRUE(Pending().empty());
}

// PendingFileRenameOperations is saved in system.reg, replaced whole through a temporary file.
// A full disk at any byte of that save leaves the old hive byte for byte or the new one with the
// whole entry, never a torn or missing hive nor a temporary file, and the failure names the
// hive; nothing is counted then.
TEST_F(IndexDatTest, AFullDiskAtAnyByteOfTheSaveLeavesTheOldHiveOrTheNew) {
    // 100 values of 40 characters each make system.reg several kilobytes long, so the loop below
    // cuts the save at many points.
    std::string filler = "[System\\\\CurrentControlSet\\\\Control\\\\Session Manager] 1700000000\n";
    for (int i = 0; i < 100; ++i)
        filler += "\"v" + std::to_string(i) + "\"=\"" + std::string(40, 'x') + "\"\n";
    prefix.AddSystemReg(filler);
    const std::string before = ReadHostFile(prefix.SystemRegPath());
    // The cache pair alone, which a save that succeeds leaves.
    const std::vector<std::string> entry(kAll.begin() + 2, kAll.begin() + 4);
    ctx().logs.errorLog = true;
    std::size_t stopped = 0;
    // From 512 on: the error log, emptied each time, must take its line.
    for (std::size_t limit = 512; limit <= before.size() + 1024; limit += 512) {
        SCOPED_TRACE("files end at byte " + std::to_string(limit));
        WriteHostFile(prefix.SystemRegPath(), before);
        std::filesystem::remove(prefix.Host("C:\\Kehrwisch\\KehrwischError.log"));
        prefix.ui().messages.clear();
        ctx().report.SetText("");
        {
            // The size limit holds only inside this block and is lifted before the checks.
            FileSizeLimit full(limit);
            Clear_IndexDat(ctx(), Taking({2}));
        }
        // No temporary ".kw-" file may be left in the prefix root.
        for (const auto& file : std::filesystem::directory_iterator(prefix.root()))
            EXPECT_FALSE(file.path().filename().string().starts_with(".kw-")) << file.path();
        // Once the limit lets the new hive be written whole, the entry must be counted once.
        if (Pending() == entry) {
            EXPECT_THAT(ctx().report.Text(), HasSubstr(Counted("1 Datei", "------")));
            continue;
        }
        ++stopped;
        EXPECT_EQ(ReadHostFile(prefix.SystemRegPath()), before);
        EXPECT_TRUE(Pending().empty());
        EXPECT_THAT(ctx().report.Text(), HasSubstr(Counted("0 Dateien", "------")));
        EXPECT_THAT(Log(), HasSubstr("Error bei index.dat_NT: " + kContent +
                                     "\\index.dat - cannot save " + prefix.SystemRegPath() + ": "));
        EXPECT_EQ(prefix.ui().messages.size(), 1u);
    }
    // For a 5120-byte hive, the nine limits from 512 to 4608 lie below its size, and at least 10 -
    // 1 = 9 saves must stop.
    EXPECT_GE(stopped, before.size() / 512 - 1);
}

TEST_F(IndexDatTest, AdminRightsAreTheRightToWriteTheMachineHive) {
    InternetExplorerCleaner ie;
    // Box 6 is available while the machine hive is writable. Read-only mode makes it unavailable
    // and disabled and leaves box 1 untouched; the mode is restored afterwards.
    ie.DecideAvailability(ctx(), boxes);
    EXPECT_TRUE(boxes[5].available);
    chmod(prefix.SystemRegPath().c_str(), 0444);
    ie.DecideAvailability(ctx(), boxes);
    EXPECT_FALSE(boxes[5].available);
    EXPECT_FALSE(boxes[5].enabled);
    EXPECT_TRUE(boxes[0].available);
    chmod(prefix.SystemRegPath().c_str(), 0644);
}

TEST_F(IndexDatTest, OnWindows98TheFilesGoIntoWininit) {
    platform::Registry& registry = ctx().services.registry;
    registry.DeleteValue(RegRoot::LocalMachine, "Software\\Microsoft\\Windows NT\\CurrentVersion",
                         "CurrentVersion");
    registry.SetValue(RegRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion",
                      "VersionNumber", RegData::FromString("4.10.2222"));
    // wininit.ini already holds one Rename line. Two calls must append each index file once after
    // it and leave PendingFileRenameOperations empty.
    prefix.WriteFile("C:\\windows\\wininit.ini", "[Rename]\r\nNUL=C:\\old.tmp\r\n");
    Clear_IndexDat(ctx(), Taking({1, 2, 3}));
    Clear_IndexDat(ctx(), Taking({1, 2, 3}));
    EXPECT_EQ(ReadHostFile(prefix.Host("C:\\windows\\wininit.ini")),
              "[Rename]\r\nNUL=C:\\old.tmp\r\nNUL=" + kCookies + "\\index.dat\r\nNUL=" + kContent +
                  "\\index.dat\r\nNUL=" + kHistoryIE5 + "\\index.dat\r\n");
    EXPECT_TRUE(Pending().empty());
    EXPECT_TRUE(HasAdminRights(ctx()));
}

TEST(PendingFileRenames, EmptyTargetsAreReadAndTheListStaysInPairs) {
    // WithPendingDeletion adds a pair with an empty target for "C:\b" to the list given.
    const RegData data = WithPendingDeletion({"\\??\\C:\\a", ""}, "C:\\b");
    EXPECT_EQ(PendingFileRenameStrings(data),
              (std::vector<std::string>{"\\??\\C:\\a", "", "\\??\\C:\\b", ""}));
    // The multi-string data holds 2-byte characters, so its length is even.
    EXPECT_EQ(data.bytes.size() % 2, 0u);
    // The first byte of each of the last two 2-byte units is zero: the empty target's terminator
    // and the list terminator.
    EXPECT_EQ(data.bytes[data.bytes.size() - 4] | data.bytes[data.bytes.size() - 2], 0);
    // An empty multi-string reads as an empty list.
    EXPECT_EQ(PendingFileRenameStrings(RegData::FromMultiString({})), std::vector<std::string>{});
    // A source without target keeps its place as a pair.
    EXPECT_EQ(PendingFileRenameStrings(WithPendingDeletion({"\\??\\C:\\x"}, "C:\\y")),
              (std::vector<std::string>{"\\??\\C:\\x", "", "\\??\\C:\\y", ""}));
}

}  // namespace
}  // namespace kw::test
