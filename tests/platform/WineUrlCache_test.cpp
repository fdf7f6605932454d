// The URL cache of a prefix: the three containers read as one walk, entries deleted with their
// files, the history counted and cleared, nothing changed while Wine runs for the prefix, an
// index sound whatever step of its rewrite a full disk stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/posix/IndexDat.h"
#include "support/FileSizeLimit.h"
#include "support/IndexDatFixture.h"
#include "support/LockHolder.h"
#include "support/TestPrefix.h"

namespace kw::test {
namespace {

using platform::UrlCacheEntry;

// Windows paths in the prefix of the cookie, page and history containers; prefix.Host gives the
// host path of each.
const std::string kCookies = "C:\\users\\tester\\AppData\\Local\\Microsoft\\Windows\\INetCookies";
const std::string kCache =
    "C:\\users\\tester\\AppData\\Local\\Microsoft\\Windows\\INetCache\\Content.IE5";
const std::string kHistory =
    "C:\\users\\tester\\AppData\\Local\\Microsoft\\Windows\\History\\History.IE5";

class WineUrlCacheTest : public ::testing::Test {
  protected:
    // The cache is reached through the prefix's platform on each call.
    platform::UrlCache& cache() { return prefix.platform().internet().urlCache(); }

    // WriteEntryFile creates the entry's file in the prefix at path and gives the entry back.
    IndexDatFixtureEntry WithFile(IndexDatFixtureEntry entry, const std::string& path) {
        return WriteEntryFile(prefix, std::move(entry), path);
    }
    void WriteIndex(const std::string& folder, const IndexDatFixture& fixture) {
        WriteIndexDat(prefix, folder, fixture);
    }
    // URLs in the order in which Entries walks the containers.
    std::vector<std::string> Urls() {
        std::vector<std::string> urls;
        for (const UrlCacheEntry& e : cache().Entries()) urls.push_back(e.sourceUrlName);
        return urls;
    }
    /// The index as Wine would open it: nothing when it would throw it away.
    std::optional<platform::IndexDat> Reread(const std::string& folder) {
        // why receives the reason when IndexDat::Parse refuses the bytes.
        std::string bytes = ReadHostFile(prefix.Host(folder + "\\index.dat")), why;
        auto index = platform::IndexDat::Parse({bytes.begin(), bytes.end()}, why);
        // A refused index fails the test here, and callers stop on the empty optional with
        // ASSERT_TRUE.
        EXPECT_TRUE(index) << why;
        return index;
    }

    // Five entries in all: two cookies with files, one page with its file in subfolder 6MA1TNN4,
    // and two history entries without files.
    void WriteProfile() {
        IndexDatFixture cookies;
        cookies.entries = {
            WithFile(CookieEntry("Cookie:tester@www.example.com/", "KEEP0001.txt"),
                     kCookies + "\\KEEP0001.txt"),
            WithFile(CookieEntry("Cookie:tester@tracker.example.net/ads/", "GONE0002.txt"),
                     kCookies + "\\GONE0002.txt")};
        WriteIndex(kCookies, cookies);
        IndexDatFixture pages;
        pages.subfolders = {"6MA1TNN4"};
        pages.entries = {WithFile(PageEntry("http://www.example.com/", "index[1].html", 0),
                                  kCache + "\\6MA1TNN4\\index[1].html")};
        WriteIndex(kCache, pages);
        IndexDatFixture history;
        history.entries = {HistoryEntry("Visited: tester@http://www.example.com/"),
                           HistoryEntry("Visited: tester@http://tracker.example.net/")};
        WriteIndex(kHistory, history);
    }

    TestPrefix prefix;
};

TEST_F(WineUrlCacheTest, WalksCookiesHistoryAndPagesWithTheirFiles) {
    WriteProfile();
    // Cookies come first (0 and 1), then history (2 and 3), then pages (4).
    const std::vector<UrlCacheEntry> entries = cache().Entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].type, platform::kCookieCacheEntry);
    EXPECT_EQ(entries[2].type, platform::kUrlHistoryCacheEntry);
    EXPECT_EQ(entries[2].localFileName, "");
    // A page's local file name joins the container, its subfolder and its file name; type 1 is
    // compared as is.
    EXPECT_EQ(entries[4],
              (UrlCacheEntry{"http://www.example.com/", kCache + "\\6MA1TNN4\\index[1].html", 1}));
    // The kept cookie may be either of the two cookie entries, so it is searched for.
    bool keepFound = false;
    for (const UrlCacheEntry& e : entries)
        keepFound = keepFound ||
                    e == UrlCacheEntry{"Cookie:tester@www.example.com/",
                                       kCookies + "\\KEEP0001.txt", platform::kCookieCacheEntry};
    EXPECT_TRUE(keepFound);
}

TEST_F(WineUrlCacheTest, DeletingAnEntryTakesItsFileAndKeepsTheIndexSound) {
    WriteProfile();
    // A URL with no entry, Cookie:nobody@nowhere/, does not stop the call from returning 0.
    EXPECT_EQ(cache().DeleteEntries({"Cookie:tester@tracker.example.net/ads/",
                                     "http://www.example.com/", "Cookie:nobody@nowhere/"}),
              0u);
    EXPECT_FALSE(prefix.Exists(kCookies + "\\GONE0002.txt"));
    EXPECT_FALSE(prefix.Exists(kCache + "\\6MA1TNN4\\index[1].html"));
    EXPECT_TRUE(prefix.Exists(kCookies + "\\KEEP0001.txt"));
    EXPECT_EQ(Urls(), (std::vector<std::string>{"Cookie:tester@www.example.com/",
                                                "Visited: tester@http://www.example.com/",
                                                "Visited: tester@http://tracker.example.net/"}));
    ASSERT_TRUE(Reread(kCookies));
    ASSERT_TRUE(Reread(kCache));
    const std::string bytes = ReadHostFile(prefix.Host(kCookies + "\\index.dat"));
    // The removed cookie's URL text is gone from the bytes of the index, not only from its entry
    // list.
    EXPECT_EQ(bytes.find("tracker"), std::string::npos);
}

// The index is rewritten in place, records and slots first and the header last. A disk that
// refuses every write at or past some byte stops the rewrite at that step, wherever it lies:
// at the start, inside and at the end of each range the rewrite writes. Whatever was written,
// the index still reads, the kept cookie is there, an entry is either gone or whole, and the
// failure names the file.
TEST_F(WineUrlCacheTest, ARewriteStoppedAtAnyStepLeavesTheIndexSound) {
    const std::string keep = "Cookie:tester@www.example.com/";
    const std::vector<std::string> gone = {"Cookie:tester@tracker.example.net/ads/",
                                           "Cookie:tester@ads.example.org/"};
    const auto writeCookies = [&] {
        IndexDatFixture cookies;
        cookies.entries = {
            WithFile(CookieEntry(keep, "KEEP0001.txt"), kCookies + "\\KEEP0001.txt"),
            WithFile(CookieEntry(gone[0], "GONE0002.txt"), kCookies + "\\GONE0002.txt"),
            WithFile(CookieEntry(gone[1], "GONE0003.txt"), kCookies + "\\GONE0003.txt")};
        WriteIndex(kCookies, cookies);
    };
    // The steps: the ranges the rewrite writes, found by doing the same on a copy.
    writeCookies();
    // The copy is taken before the real cache is touched, so removing entries from it changes only
    // memory.
    std::optional<platform::IndexDat> copy = Reread(kCookies);
    ASSERT_TRUE(copy);
    // Entries is copied first because Remove changes the list being walked.
    for (const platform::IndexDatEntry& entry : std::vector(copy->Entries()))
        if (entry.url != keep) ASSERT_TRUE(copy->Remove(entry));
    std::vector<std::size_t> limits;
    // For each range TakeChanges reports, the limits are its start, its middle and its end.
    for (const platform::IndexDat::Range& range : copy->TakeChanges())
        for (std::size_t at :
             {range.offset, range.offset + range.length / 2, range.offset + range.length})
            limits.push_back(at);
    // At least two ranges are expected, giving six limits or more.
    ASSERT_GE(limits.size(), 6u);

    std::size_t stopped = 0;
    for (std::size_t limit : limits) {
        SCOPED_TRACE("no write at or past byte " + std::to_string(limit));
        // The index and files are written afresh before each limit, so each step starts from the
        // same three cookies.
        writeCookies();
        platform::WinError error = platform::kErrorSuccess;
        {
            // The size limit lasts only for the DeleteEntries call; rereading and checking run
            // without it.
            FileSizeLimit full(limit);
            error = cache().DeleteEntries(gone);
        }
        const std::optional<platform::IndexDat> index = Reread(kCookies);
        ASSERT_TRUE(index);
        std::vector<std::string> urls;
        for (const platform::IndexDatEntry& entry : index->Entries()) urls.push_back(entry.url);
        EXPECT_EQ(std::count(urls.begin(), urls.end(), keep), 1);
        EXPECT_TRUE(prefix.Exists(kCookies + "\\KEEP0001.txt"));
        // A call that succeeded must have removed both unwanted cookies.
        if (error == platform::kErrorSuccess) {
            EXPECT_EQ(urls, std::vector<std::string>{keep});
            continue;
        }
        ++stopped;
        EXPECT_NE(cache().LastErrorText().find("cannot write " + kCookies + "\\index.dat"),
                  std::string::npos)
            << cache().LastErrorText();
    }
    // All limits but at most one must stop the rewrite.
    EXPECT_GE(stopped, limits.size() - 1) << "only a limit past every range lets it through";
}

TEST_F(WineUrlCacheTest, AFileWrittenSinceBelongsToAnotherEntryAndStays) {
    IndexDatFixture cookies;
    IndexDatFixtureEntry entry = CookieEntry("Cookie:tester@a.example/", "A.txt");
    // The file is written now, after the entry's write date, so it is taken as another entry's
    // file.
    prefix.WriteFile(kCookies + "\\A.txt");
    entry.writeDate = 0x2821;  // 1.1.2000
    cookies.entries = {entry};
    WriteIndex(kCookies, cookies);
    // The entry is still removed and the call succeeds; only the file stays.
    EXPECT_EQ(cache().DeleteEntries({"Cookie:tester@a.example/"}), 0u);
    EXPECT_TRUE(prefix.Exists(kCookies + "\\A.txt"));
    EXPECT_TRUE(Urls().empty());
}

TEST_F(WineUrlCacheTest, NothingChangesWhileWineRunsForThePrefix) {
    WriteProfile();
    const std::string before = ReadHostFile(prefix.Host(kCookies + "\\index.dat"));
    // The lock is held for the prefix as a running wineserver would hold it, and it lasts for the
    // whole test.
    LockHolder server(DebianWineServerLock(prefix.root(), prefix.root() + "/tmp"));
    ASSERT_TRUE(server.locked());
    // Deleting is refused with a sharing violation before anything is written, and the error text
    // gives the server's pid.
    EXPECT_EQ(cache().DeleteEntries({"Cookie:tester@tracker.example.net/ads/"}),
              platform::kErrorSharingViolation);
    EXPECT_NE(cache().LastErrorText().find("Wine is running for this prefix (wineserver pid " +
                                           std::to_string(server.pid()) + ")"),
              std::string::npos);
    EXPECT_EQ(ReadHostFile(prefix.Host(kCookies + "\\index.dat")), before);
    EXPECT_TRUE(prefix.Exists(kCookies + "\\GONE0002.txt"));
    EXPECT_EQ(Urls().size(), 5u);  // reading goes on
}

TEST_F(WineUrlCacheTest, TheHistoryIsCountedInItsContainerAndClearedInEveryOne) {
    WriteProfile();
    IndexDatFixture daily;
    // A daily history container under History.IE5, holding one more visit.
    daily.entries = {HistoryEntry(":2024010120240102: tester@http://www.example.com/")};
    WriteIndex(kHistory + "\\MSHist012024010120240102", daily);
    platform::WinError error = 1;
    auto history = prefix.platform().internet().CreateUrlHistory(error);
    ASSERT_TRUE(history);
    // Count sees only the two entries of History.IE5, not the daily one.
    EXPECT_EQ(history->Count(), 2u);
    // Clear empties the daily container too, and its index still parses afterwards.
    EXPECT_EQ(history->Clear(), 0u);
    EXPECT_EQ(history->Count(), 0u);
    ASSERT_TRUE(Reread(kHistory + "\\MSHist012024010120240102"));
    EXPECT_TRUE(Reread(kHistory + "\\MSHist012024010120240102")->Entries().empty());
    EXPECT_EQ(Urls().size(), 3u);  // cookies and pages stay
}

TEST_F(WineUrlCacheTest, ABrokenOrLinkedIndexIsLeftAlone) {
    WriteProfile();
    const std::string cookiesIndex = prefix.Host(kCookies + "\\index.dat");
    std::string broken = ReadHostFile(cookiesIndex);
    // One bit of a byte is flipped in the copy kept in broken, so the bytes can be compared
    // afterwards.
    broken[40] ^= 1;  // the block counter no longer matches the bitmap
    WriteHostFile(cookiesIndex, broken);
    const std::string target = prefix.root() + "/elsewhere.dat";
    // The cache index is moved elsewhere and replaced by a symlink to it.
    std::filesystem::rename(prefix.Host(kCache + "\\index.dat"), target);
    std::filesystem::create_symlink(target, prefix.Host(kCache + "\\index.dat"));
    const std::string targetBefore = ReadHostFile(target);

    // Neither the damaged cookies index nor the linked cache index is read; only the history's two
    // entries are listed.
    EXPECT_EQ(Urls().size(), 2u);  // the history alone
    EXPECT_NE(cache().DeleteEntries(
                  {"Cookie:tester@tracker.example.net/ads/", "http://www.example.com/"}),
              0u);
    EXPECT_NE(cache().LastErrorText().find("index.dat"), std::string::npos);
    // Neither the damaged index nor the link's target is written by the failed delete.
    EXPECT_EQ(ReadHostFile(cookiesIndex), broken);
    EXPECT_EQ(ReadHostFile(target), targetBefore);
}

TEST_F(WineUrlCacheTest, AnEntryWhoseFileLiesOutsideItsFolderIsToldAndSkipped) {
    const std::string victim = "C:\\users\\tester\\Documents\\victim.txt";
    IndexDatFixture cookies;
    cookies.entries = {
        // Five levels up from INetCookies is the profile: with the victim's date, Wine's rule
        // (the file is still the entry's) would delete it.
        WithFile(
            CookieEntry("Cookie:tester@evil.example/", "..\\..\\..\\..\\..\\Documents\\victim.txt"),
            victim),
        WithFile(CookieEntry("Cookie:tester@tracker.example.net/ads/", "GONE0002.txt"),
                 kCookies + "\\GONE0002.txt")};
    WriteIndex(kCookies, cookies);
    IndexDatFixture pages;
    // The page container's subfolder climbs out of Content.IE5.
    pages.subfolders = {"..\\..\\.."};
    pages.entries = {WithFile(PageEntry("http://evil.example/", "victim.txt", 0),
                              "C:\\users\\tester\\AppData\\victim.txt")};
    WriteIndex(kCache, pages);

    // Both entries whose files lie outside their folder are left out of the walk, and the error
    // text names the skipped page.
    EXPECT_EQ(Urls(), (std::vector<std::string>{"Cookie:tester@tracker.example.net/ads/"}));
    EXPECT_NE(cache().LastErrorText().find("the entry http://evil.example/ is skipped"),
              std::string::npos)
        << cache().LastErrorText();
    // The sound cookie is still deleted, and the call returns kErrorInvalidName for the entries it
    // skipped.
    EXPECT_EQ(
        cache().DeleteEntries({"Cookie:tester@evil.example/",
                               "Cookie:tester@tracker.example.net/ads/", "http://evil.example/"}),
        platform::kErrorInvalidName);
    EXPECT_NE(cache().LastErrorText().find(kCache + "\\index.dat: the entry http://evil.example/"),
              std::string::npos)
        << cache().LastErrorText();
    EXPECT_TRUE(prefix.Exists(victim));
    EXPECT_TRUE(prefix.Exists("C:\\users\\tester\\AppData\\victim.txt"));
    EXPECT_FALSE(prefix.Exists(kCookies + "\\GONE0002.txt"));  // the sound entry goes
    ASSERT_TRUE(Reread(kCookies));
    // The cookies index keeps the one refused entry, which IndexDat lists apart from Entries, and
    // no other entry.
    ASSERT_EQ(Reread(kCookies)->Refused().size(), 1u);
    EXPECT_TRUE(Reread(kCookies)->Entries().empty());
}

TEST_F(WineUrlCacheTest, ADamagedIndexIsToldAndNothingOfItRemoved) {
    IndexDatFixture cookies;
    for (int i = 0; i < 4; ++i)
        cookies.entries.push_back(
            WithFile(CookieEntry("Cookie:tester@site" + std::to_string(i) + ".example/",
                                 "C" + std::to_string(i) + ".txt"),
                     kCookies + "\\C" + std::to_string(i) + ".txt"));
    // The index is built in memory so its bytes can be changed before it is written.
    std::vector<std::uint8_t> bytes = BuildIndexDat(cookies);
    // The first record (behind the hash table) grown over the three after it.
    const std::uint32_t first = 0x4000 + 0x20 * 128;
    bytes[first + 4] = 8;
    WriteHostFile(prefix.Host(kCookies + "\\index.dat"), AsText(bytes));

    // Reading still lists all four entries, even though the index is damaged.
    EXPECT_EQ(Urls().size(), 4u);
    // Deleting is refused with kErrorBadDb and the error text names the index; the file's bytes
    // and all four cookie files stay as they were.
    EXPECT_EQ(cache().DeleteEntries({"Cookie:tester@site0.example/"}), platform::kErrorBadDb);
    EXPECT_NE(cache().LastErrorText().find(kCookies + "\\index.dat: damaged index: "),
              std::string::npos)
        << cache().LastErrorText();
    EXPECT_EQ(ReadHostFile(prefix.Host(kCookies + "\\index.dat")), AsText(bytes));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(prefix.Exists(kCookies + "\\C" + std::to_string(i) + ".txt"));
}

}  // namespace
}  // namespace kw::test
