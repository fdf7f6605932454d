/*
 * Tests for the DeleteFiles engine and its helpers: which names a filter takes, how file and
 * folder ages are counted in calendar days, which folders the guard refuses, and how subfolders,
 * the start folder, links and FIFOs are handled. Each test builds files under a fresh TestPrefix,
 * where Windows paths map to host paths through Host, then calls DeleteFiles or a helper on the
 * Session made from it. It then checks the host tree, the returned count and the error log.
 * Setting ctx->run.preview turns a run into a listing in ctx->preview that deletes nothing, and
 * several tests compare that listing with a real run.
 */
#include "deletion/DeleteFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "DeletionFixture.h"
#include "deletion/FolderSize.h"
#include "deletion/ProtectedFolders.h"
#include "support/FolderSpellings.h"

namespace kw {
namespace {

namespace fs = std::filesystem;
using test::TestPrefix;
using testing::HasSubstr;
using testing::Not;

constexpr const char* kTemp = "C:\\users\\tester\\Temp";

// Direct entries of a host folder by name. The error_code overload gives an empty set for a
// missing or unreadable folder instead of throwing, so a folder that was deleted compares equal to
// {}.
std::set<std::string> NamesIn(const std::string& hostFolder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(hostFolder, ec))
        names.insert(entry.path().filename().string());
    return names;
}

// symlink_status does not follow links, so a dangling link or a FIFO counts as present; only a
// path with nothing at it gives false.
bool HostLinkOrFileExists(const std::string& hostPath) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(hostPath, ec));
}

// Each test gets its own prefix and a Session over it, so no file or log line leaks between tests.
class DeleteFilesTest : public testing::Test {
  protected:
    TestPrefix prefix;
    std::unique_ptr<Session> ctx = prefix.SessionWith();

    std::string Host(const std::string& windowsPath) const { return prefix.Host(windowsPath); }
    std::string Log() const { return test::ErrorLogText(prefix); }
    // By default the whole tree under Temp is emptied and emptied subfolders go, while Temp itself
    // stays.
    double EmptyTemp(std::string_view filter = "", bool withSubfolders = true,
                     bool deleteEmptySubfolders = true, bool deleteStartFolder = false) {
        return DeleteFiles(*ctx, {.folder = kTemp,
                                  .filter = filter,
                                  .withSubfolders = withSubfolders,
                                  .deleteEmptySubfolders = deleteEmptySubfolders,
                                  .deleteStartFolder = deleteStartFolder});
    }
};

// One filter with the count DeleteFiles must return and the names that must be left in Temp.
struct EngineFilterCase {
    const char* filter;
    double count;
    std::set<std::string> left;
};

class DeleteFilesFilterTest : public DeleteFilesTest,
                              public testing::WithParamInterface<EngineFilterCase> {};

// No subfolders and no removal of folders, so only the five files at the top are involved and the
// count is files alone.
TEST_P(DeleteFilesFilterTest, DeletesWhatTheFilterTakes) {
    for (const char* name : {"a.tmp", "b.TMP", "README", "c.txt", "d.log"})
        prefix.WriteFile(std::string(kTemp) + "\\" + name);
    EXPECT_EQ(EmptyTemp(GetParam().filter, false, false), GetParam().count);
    EXPECT_EQ(NamesIn(Host(kTemp)), GetParam().left);
}

// "*.tmp" also takes b.TMP, so the match ignores case (2 of 5). In ">*.txt|>*.log" each ">" part
// names what to keep, so 3 go. ">*.*" keeps every name with a dot and deletes only README, while
// "*.*" as an include takes README too.
INSTANTIATE_TEST_SUITE_P(
    Filters, DeleteFilesFilterTest,
    testing::Values(EngineFilterCase{"", 5, {}}, EngineFilterCase{"*.*", 5, {}},
                    EngineFilterCase{"*.tmp", 2, {"README", "c.txt", "d.log"}},
                    EngineFilterCase{">*.txt|>*.log", 3, {"c.txt", "d.log"}},
                    EngineFilterCase{">*.*", 1, {"a.tmp", "b.TMP", "c.txt", "d.log"}}));

// Local time is UTC in these cases; "now" is 10 March 2024, 00:01.
class DeleteFilesAgeTest : public testing::Test {
  protected:
    // A fixed clock makes "now" independent of when the test runs; ages are measured against it.
    TestPrefix prefix;
    test::FixedClock clock;
    std::unique_ptr<Session> ctx = prefix.SessionWith({.clock = &clock});

    void SetUp() override { clock.now = clock.FromLocal({2024, 3, 10, 0, 1, 0}); }
    // The file is written first and dated afterwards, because writing sets the time to the real
    // present.
    void WriteDated(const std::string& windowsPath, const platform::LocalDateTime& date) {
        prefix.WriteFile(windowsPath);
        test::SetHostWriteTime(prefix.Host(windowsPath), clock.FromLocal(date));
    }
};

// An age limit in days and the names that must remain after a run with it.
struct AgeCase {
    std::int16_t fileAgeDays;
    std::set<std::string> left;
};

class FileAgeTest : public DeleteFilesAgeTest, public testing::WithParamInterface<AgeCase> {};

// Ages count calendar days, not 24-hour spans. "yesterday" is only two minutes old but one day
// old, so a limit of 1 takes it. "seven" (3 March) is 7 days old: a limit of 7 takes it and a
// limit of 8 keeps it, so a file stays while its age is below the limit.
TEST_P(FileAgeTest, CountsCalendarDays) {
    const std::string folder = std::string(kTemp) + "\\";
    WriteDated(folder + "today", {2024, 3, 10, 0, 0, 30});
    WriteDated(folder + "yesterday", {2024, 3, 9, 23, 59, 0});  // one day old at 00:01
    WriteDated(folder + "six", {2024, 3, 4, 23, 59, 59});
    WriteDated(folder + "seven", {2024, 3, 3, 0, 0, 0});
    WriteDated(folder + "future", {2024, 3, 11, 12, 0, 0});
    // A time that reads as unknown counts as very old.
    prefix.WriteFile(folder + "undated");
    // Write time 0 reads as unknown. No case keeps "undated", so it goes under every limit.
    test::SetHostWriteTime(prefix.Host(folder + "undated"), 0);

    // No withSubfolders: only the files directly in Temp are judged.
    DeleteFiles(*ctx, {.folder = kTemp, .fileAgeDays = GetParam().fileAgeDays});
    EXPECT_EQ(NamesIn(prefix.Host(kTemp)), GetParam().left);
}

// Limit 0 turns the age test off, so even "today" and "future" go. "future" has a negative age and
// stays under any nonzero limit.
INSTANTIATE_TEST_SUITE_P(Limits, FileAgeTest,
                         testing::Values(AgeCase{0, {}}, AgeCase{1, {"today", "future"}},
                                         AgeCase{7, {"today", "yesterday", "six", "future"}},
                                         AgeCase{
                                             8, {"today", "yesterday", "six", "seven", "future"}}));

// The folder's own date decides whether its files go. young is 1 day old under a 30-day limit, so
// a.tmp stays. old is dated 1 January, 69 days back, so b.tmp goes, and the count is 1.
TEST_F(DeleteFilesAgeTest, YoungFolderKeepsItsFilesButItsSubfoldersAreStillVisited) {
    const std::string folder = std::string(kTemp) + "\\young";
    WriteDated(folder + "\\a.tmp", {2020, 1, 1, 0, 0, 0});
    WriteDated(folder + "\\old\\b.tmp", {2020, 1, 1, 0, 0, 0});
    // Folder times are set after their contents exist, because creating an entry inside a folder
    // resets its write time.
    test::SetHostWriteTime(prefix.Host(folder + "\\old"), clock.FromLocal({2024, 1, 1, 0, 0, 0}));
    test::SetHostWriteTime(prefix.Host(folder), clock.FromLocal({2024, 3, 9, 0, 0, 0}));

    EXPECT_EQ(DeleteFiles(*ctx, {.folder = folder, .withSubfolders = true, .folderAgeDays = 30}),
              1);
    EXPECT_TRUE(prefix.Exists(folder + "\\a.tmp"));
    EXPECT_FALSE(prefix.Exists(folder + "\\old\\b.tmp"));
}

// GetFileDate gives the local write time of a file, or of a folder when the path ends in a
// backslash. A path with nothing at it gives 1899-12-30 00:00.
TEST_F(DeleteFilesAgeTest, FileDateIsTheLocalLastWriteTimeOrTheZeroDate) {
    WriteDated("C:\\users\\tester\\Temp\\a.tmp", {2023, 7, 14, 8, 30, 15});
    EXPECT_EQ(GetFileDate(*ctx, "C:\\users\\tester\\Temp\\a.tmp"),
              (platform::LocalDateTime{2023, 7, 14, 8, 30, 15}));
    test::SetHostWriteTime(prefix.Host(kTemp), clock.FromLocal({2022, 2, 2, 2, 2, 2}));
    EXPECT_EQ(GetFileDate(*ctx, "C:\\users\\tester\\Temp\\"),
              (platform::LocalDateTime{2022, 2, 2, 2, 2, 2}));
    EXPECT_EQ(GetFileDate(*ctx, "C:\\users\\tester\\Temp\\missing"),
              (platform::LocalDateTime{1899, 12, 30, 0, 0, 0}));
}

// One folder with a filter, the wording of the expected refusal, the expected count and,
// optionally, the place the files are written.
struct GuardCase {
    const char* folder;
    const char* filter;
    const char* refusal;  ///< nullptr: the folder is emptied by the filter
    double count;
    const char* seed = nullptr;  ///< where the files go when `folder` is spelt differently
};

class ProtectedFolderTest : public DeleteFilesTest,
                            public testing::WithParamInterface<GuardCase> {};

// Two files are seeded, and only a.tmp matters. When the run is refused it must stay and the log
// must name the folder as it was given; otherwise it must go and the log must say nothing of
// protected folders.
TEST_P(ProtectedFolderTest, NeedsAnIncludeFilter) {
    const GuardCase& c = GetParam();
    const std::string folder = c.seed ? c.seed : c.folder;
    prefix.WriteFile(folder + "\\a.tmp");
    prefix.WriteFile(folder + "\\keep.ini");

    EXPECT_EQ(DeleteFiles(*ctx, {.folder = c.folder, .filter = c.filter}), c.count);
    if (c.refusal) {
        EXPECT_TRUE(prefix.Exists(folder + "\\a.tmp"));
        EXPECT_THAT(Log(), HasSubstr("Fehler bei DeleteFiles - System-Verzeichnis " +
                                     std::string(c.refusal) + " nicht erlaubt: " + c.folder));
    } else {
        EXPECT_FALSE(prefix.Exists(folder + "\\a.tmp"));
        EXPECT_THAT(Log(), Not(HasSubstr("System-Verzeichnis")));
    }
}

// An include filter such as "*.tmp" opens a protected folder. An empty filter, "*", "*.*", or a
// list with "*.*" in it counts as no filter, and an exclusion filter is refused in its own words.
// "c:\WINDOWS\" and "C:\" are spellings of C:\windows and C:, so the files are seeded at the
// canonical path.
INSTANTIATE_TEST_SUITE_P(
    Folders, ProtectedFolderTest,
    testing::Values(GuardCase{"C:\\windows", "*.tmp", nullptr, 1},
                    GuardCase{"C:\\windows", "", "ohne Filter", 0},
                    GuardCase{"c:\\WINDOWS\\", "*.*", "ohne Filter", 0, "C:\\windows"},
                    // "*" takes every name just as "*.*" does.
                    GuardCase{"C:\\windows", "*", "ohne Filter", 0},
                    GuardCase{"C:\\windows", "*.tmp|*.*", "ohne Filter", 0},
                    GuardCase{"C:\\windows", ">*.ini", "mit Ausschlussfilter", 0},
                    GuardCase{"C:\\windows\\system32", "", "ohne Filter", 0},
                    GuardCase{"C:\\Program Files", "", "ohne Filter", 0},
                    GuardCase{"C:\\users\\tester\\AppData\\Roaming", "", "ohne Filter", 0},
                    GuardCase{"C:\\users\\tester\\Documents", "", "ohne Filter", 0},
                    GuardCase{"C:\\users\\tester\\Desktop", "", "ohne Filter", 0},
                    GuardCase{"C:\\ProgramData", "", "ohne Filter", 0},
                    GuardCase{"C:\\", "", "ohne Filter", 0, "C:"},
                    GuardCase{"C:", ">*.ini", "mit Ausschlussfilter", 0},
                    GuardCase{"C:\\", "*.tmp", nullptr, 1, "C:"},
                    // Subfolders of protected folders are not protected themselves.
                    GuardCase{"C:\\windows\\temp", "", nullptr, 2}));

// In preview the refusal becomes the only entry of the group, worded as in the log but without the
// "Fehler bei DeleteFiles" prefix.
TEST_F(DeleteFilesTest, PreviewShowsTheRefusal) {
    ctx->run.preview = true;
    ctx->preview.SetHeading("Temp");
    EXPECT_EQ(DeleteFiles(*ctx, {.folder = "C:\\windows"}), 0);
    ASSERT_EQ(ctx->preview.Groups().size(), 1u);
    EXPECT_THAT(ctx->preview.Groups()[0].entries,
                testing::ElementsAre("System-Verzeichnis ohne Filter nicht erlaubt: C:\\windows"));
}

// Only the guard is asked here: a run over the host's root must never be a test step. Every way
// of writing a protected folder (and a link to it) is that folder; its subfolders are not.
TEST_F(DeleteFilesTest, ProtectionHoldsForEverySpellingOfTheFolder) {
    const std::string home = prefix.hostEnvironment()["HOME"];
    // Pairs of a Windows path and the host folder it stands for; "Z:" is the host root and the
    // home folder is reached through ToWindowsPath.
    const std::vector<std::pair<std::string, std::string>> folders = {
        {"Z:", "/"},
        {ctx->services.files.ToWindowsPath(home), home},
        {"C:", Host("C:")},
        {"C:\\windows", Host("C:\\windows")},
        {"C:\\users\\tester", Host("C:\\users\\tester")},
        {"C:\\users\\tester\\Documents", Host("C:\\users\\tester\\Documents")},
    };
    fs::create_directories(Host("C:\\links"));
    int links = 0;
    for (const auto& [windowsFolder, hostFolder] : folders) {
        EXPECT_TRUE(IsSystemFolder(*ctx, windowsFolder)) << windowsFolder;
        // Every other spelling of a protected folder is protected, but a child named beneath that
        // spelling is not.
        for (const test::Spelling& spelling : test::OtherSpellings(windowsFolder, hostFolder)) {
            EXPECT_TRUE(IsSystemFolder(*ctx, spelling.path)) << spelling.path;
            EXPECT_FALSE(IsSystemFolder(*ctx, spelling.path + "\\kw-sub")) << spelling.path;
        }
        // A directory link placed outside the folder, named by its own Windows path, is judged by
        // where it points.
        const std::string link = Host("C:\\links\\") + std::to_string(++links);
        fs::create_directory_symlink(hostFolder, link);
        EXPECT_TRUE(IsSystemFolder(*ctx, ctx->services.files.ToWindowsPath(link))) << link;
    }
    // The trailing "." resolves to C:\windows\temp, a subfolder, so it is open. A host-style path
    // below home is open too.
    EXPECT_FALSE(IsSystemFolder(*ctx, "C:\\windows\\temp\\."));
    EXPECT_FALSE(IsSystemFolder(*ctx, home + "/.cache"));
}

// D: reaches drive_d through a dosdevices link. Unlike C:, its root is emptied even with no
// filter.
TEST(DeleteFilesOtherDrive, RootOfAnotherDriveIsNotProtected) {
    TestPrefix prefix;
    fs::create_directories(prefix.root() + "/drive_d");
    fs::create_symlink("../drive_d", prefix.root() + "/dosdevices/d:");
    test::WriteHostFile(prefix.root() + "/drive_d/x.tmp", "x");
    auto ctx = prefix.SessionWith();
    EXPECT_EQ(DeleteFiles(*ctx, {.folder = "D:\\"}), 1);
    EXPECT_FALSE(test::HostExists(prefix.root() + "/drive_d/x.tmp"));
}

// Excluded folders are a "|" list compared without case. Only Temp\Low is kept; x\Low is not
// excluded, so b.tmp goes and the emptied x goes with it. The count of 2 is c.tmp and b.tmp, with
// no folders.
TEST_F(DeleteFilesTest, ExcludedFolderIsADirectSubfolderMatchedIgnoringCase) {
    prefix.WriteFile("C:\\users\\tester\\Temp\\Low\\a.tmp");
    prefix.WriteFile("C:\\users\\tester\\Temp\\x\\Low\\b.tmp");
    prefix.WriteFile("C:\\users\\tester\\Temp\\c.tmp");

    EXPECT_EQ(DeleteFiles(*ctx, {.folder = kTemp,
                                 .withSubfolders = true,
                                 .deleteEmptySubfolders = true,
                                 .excludedFolders = "C:\\Other|C:\\USERS\\TESTER\\TEMP\\LOW"}),
              2);
    EXPECT_TRUE(prefix.Exists("C:\\users\\tester\\Temp\\Low\\a.tmp"));
    EXPECT_FALSE(prefix.Exists("C:\\users\\tester\\Temp\\x"));
    EXPECT_FALSE(prefix.Exists("C:\\users\\tester\\Temp\\c.tmp"));
}

// a\b\c empties and goes, then b and a after it, along with the empty a\d. e keeps keep.txt, which
// "*.tmp" does not take. g keeps the FIFO, which is never deleted and only logged as Info. The
// count is the single file.
TEST_F(DeleteFilesTest, EmptiedSubfoldersGoBottomUpAndKeptFilesKeepTheirFolders) {
    prefix.WriteFile("C:\\users\\tester\\Temp\\a\\b\\c\\f.tmp");
    prefix.MakeFolder("C:\\users\\tester\\Temp\\a\\d");
    prefix.WriteFile("C:\\users\\tester\\Temp\\e\\keep.txt");
    prefix.MakeFolder("C:\\users\\tester\\Temp\\g");
    ASSERT_EQ(mkfifo(Host("C:\\users\\tester\\Temp\\g\\pipe.tmp").c_str(), 0600), 0);

    EXPECT_EQ(EmptyTemp("*.tmp"), 1);
    EXPECT_EQ(NamesIn(Host(kTemp)), (std::set<std::string>{"e", "g"}));
    EXPECT_TRUE(HostLinkOrFileExists(Host("C:\\users\\tester\\Temp\\g\\pipe.tmp")));
    EXPECT_THAT(Log(), HasSubstr("Info: DeleteFiles - Socket, FIFO oder Gerätedatei nicht "
                                 "gelöscht: C:\\users\\tester\\Temp\\g\\pipe.tmp"));
}

// The first run leaves keep.txt, so Temp stays. The second takes keep.txt (count 1) and then the
// empty Temp. The third finds no path, returns 0 and logs it.
TEST_F(DeleteFilesTest, StartFolderGoesOnlyWhenEmptyAndTheSecondCallFindsNothing) {
    prefix.WriteFile("C:\\users\\tester\\Temp\\a\\f.tmp");
    prefix.WriteFile("C:\\users\\tester\\Temp\\keep.txt");
    EXPECT_EQ(EmptyTemp("*.tmp", true, true, true), 1);
    EXPECT_TRUE(prefix.Exists(kTemp));

    EXPECT_EQ(EmptyTemp("", true, true, true), 1);
    EXPECT_FALSE(prefix.Exists(kTemp));
    EXPECT_EQ(EmptyTemp("", true, true, true), 0);
    EXPECT_THAT(Log(),
                HasSubstr("Fehler bei DeleteFiles - Pfad existiert nicht: " + std::string(kTemp)));
}

// No folder, or a bare "\", returns 0 before anything is touched and before anything is logged.
TEST_F(DeleteFilesTest, NoFolderGivenMeansNothingDoneAndNothingLogged) {
    EXPECT_EQ(DeleteFiles(*ctx, {.withSubfolders = true,
                                 .deleteEmptySubfolders = true,
                                 .deleteStartFolder = true}),
              0);
    EXPECT_EQ(DeleteFiles(*ctx, {.folder = "\\",
                                 .withSubfolders = true,
                                 .deleteEmptySubfolders = true,
                                 .deleteStartFolder = true}),
              0);
    EXPECT_EQ(Log(), "");
}

// A tree with everything the engine must treat with care: a read-only file, links, a FIFO.
class DeleteFilesTreeTest : public DeleteFilesTest {
  protected:
    // The tree holds 3 plain files at three depths, a read-only file, an empty folder, a FIFO,
    // links to a folder and to a file outside Temp, and a dangling link.
    void SetUp() override {
        prefix.WriteFile("C:\\users\\tester\\Temp\\a.tmp");
        prefix.WriteFile("C:\\users\\tester\\Temp\\sub\\b.tmp");
        prefix.WriteFile("C:\\users\\tester\\Temp\\sub\\deeper\\c.tmp");
        prefix.WriteFile("C:\\users\\tester\\Temp\\ro.tmp");
        // The read-only attribute is set through the Session's files service, so the engine sees
        // it as it would any attribute it reads.
        ASSERT_EQ(ctx->services.files.SetAttributes("C:\\users\\tester\\Temp\\ro.tmp",
                                                    platform::attr::kReadOnly),
                  platform::kErrorSuccess);
        prefix.MakeFolder("C:\\users\\tester\\Temp\\empty");
        mkfifo(Host("C:\\users\\tester\\Temp\\pipe").c_str(), 0600);
        // Outside the emptied folder: a folder and a file that links point at.
        test::WriteHostFile(prefix.root() + "/outside/secret.txt", "secret");
        fs::create_directory_symlink(prefix.root() + "/outside",
                                     Host("C:\\users\\tester\\Temp\\folderlink"));
        fs::create_symlink(prefix.root() + "/outside/secret.txt",
                           Host("C:\\users\\tester\\Temp\\sub\\filelink"));
        fs::create_symlink(prefix.root() + "/nowhere", Host("C:\\users\\tester\\Temp\\dangling"));
    }

    // The link targets lie outside Temp and must keep both their content and their folder after
    // any run.
    void ExpectOutsideUntouched() const {
        EXPECT_EQ(test::ReadHostFile(prefix.root() + "/outside/secret.txt"), "secret");
        EXPECT_EQ(NamesIn(prefix.root() + "/outside"), (std::set<std::string>{"secret.txt"}));
    }
};

// The preview lists 7 entries: the files and the three links, never the FIFO or a folder. Nothing
// is deleted and ro.tmp keeps its read-only bit.
TEST_F(DeleteFilesTreeTest, PreviewListsWhatTheRunDeletesAndDeletesNothing) {
    ctx->run.preview = true;
    ctx->preview.SetHeading("Temp");
    const double listed = EmptyTemp("", true, true, true);

    const std::string t = std::string(kTemp) + "\\";
    ASSERT_EQ(ctx->preview.Groups().size(), 1u);
    EXPECT_THAT(ctx->preview.Groups()[0].entries,
                testing::UnorderedElementsAre(t + "a.tmp", t + "ro.tmp", t + "folderlink",
                                              t + "dangling", t + "sub\\b.tmp", t + "sub\\filelink",
                                              t + "sub\\deeper\\c.tmp"));
    EXPECT_EQ(listed, 7);
    EXPECT_TRUE(prefix.Exists("C:\\users\\tester\\Temp\\sub\\deeper\\c.tmp"));
    EXPECT_TRUE(prefix.Exists("C:\\users\\tester\\Temp\\empty"));
    EXPECT_TRUE(HostLinkOrFileExists(Host("C:\\users\\tester\\Temp\\dangling")));
    EXPECT_EQ(ctx->services.files.GetAttributes("C:\\users\\tester\\Temp\\ro.tmp").value_or(0) &
                  platform::attr::kReadOnly,
              platform::attr::kReadOnly);

    // Counted without listing, for the caches: the same files.
    EXPECT_EQ(CountDeletableFiles(*ctx, kTemp), listed);

    // The real run must delete exactly as many entries as the preview listed.
    ctx->run.preview = false;
    EXPECT_EQ(EmptyTemp("", true, true, true), listed);
}

// CountDeletableFiles gives 0 for a protected folder, an empty path and a missing path. It still
// logs the refusal, even with preview set.
TEST_F(DeleteFilesTest, TheQuietCountRefusesWhatTheEngineRefuses) {
    prefix.WriteFile("C:\\windows\\x.tmp");
    ctx->run.preview = true;
    EXPECT_EQ(CountDeletableFiles(*ctx, "C:\\windows"), 0);
    EXPECT_EQ(CountDeletableFiles(*ctx, ""), 0);
    EXPECT_EQ(CountDeletableFiles(*ctx, "C:\\gibt es nicht"), 0);
    EXPECT_THAT(Log(), HasSubstr("System-Verzeichnis ohne Filter nicht erlaubt: C:\\windows"));
}

class DeleteFilesMethodTest : public DeleteFilesTreeTest,
                              public testing::WithParamInterface<int> {};

TEST_P(DeleteFilesMethodTest, DeletesLinksAsLinksAndNothingOutside) {
    // The parameter is cast straight to DeletionMethod. Each of the three must delete the same 7
    // entries, removing links themselves rather than what they point at.
    ctx->run.method = static_cast<DeletionMethod>(GetParam());
    EXPECT_EQ(EmptyTemp("", true, true, false), 7);

    ExpectOutsideUntouched();
    // Only the FIFO is left, and the folder that holds it.
    EXPECT_EQ(NamesIn(Host(kTemp)), (std::set<std::string>{"pipe"}));
}

// Methods 1 to 3: all must agree on what goes and what stays.
INSTANTIATE_TEST_SUITE_P(Methods, DeleteFilesMethodTest, testing::Values(1, 2, 3));

}  // namespace
}  // namespace kw
