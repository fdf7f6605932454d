// FILE and SEARCHDIR over a fixture prefix, each with its preview twin.
#include <gmock/gmock.h>

#include <filesystem>

#include "PlugInFixture.h"
#include "plugins/PlugInFileCommands.h"

namespace kw::test {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Folder under the prefix that Make fills and Tree lists.
constexpr const char* kData = "C:\\Daten";

class FileCommandsTest : public PlugInTest {
  protected:
    // Each file gets the five bytes "12345", so freed counts go up 5 per file: one file gives 5,
    // four give 20.
    void Make(std::initializer_list<const char*> files) {
        for (const char* f : files) prefix.WriteFile(std::string(kData) + "\\" + f, "12345");
    }
    // An empty name checks the folder itself.
    bool Has(const std::string& relative) {
        return prefix.Exists(std::string(kData) + (relative.empty() ? "" : "\\" + relative));
    }
    /// Runs a FILE line as a preview and for real; the counts must agree and the preview must
    /// change nothing.
    double FileTwin(const std::string& line) {
        // The tree taken before the preview proves the preview changed nothing. freed is shared by
        // both calls, so only the returned counts are compared, and the real run's count is
        // returned.
        const auto before = Tree();
        double freed = 0;
        ctx().run.preview = true;
        const double listed = DeletePlugInFile(ctx(), line, freed, "P", 0, 0);
        ctx().run.preview = false;
        EXPECT_EQ(Tree(), before) << line;
        const double deleted = DeletePlugInFile(ctx(), line, freed, "P", 0, 0);
        EXPECT_EQ(listed, deleted) << line;
        return deleted;
    }
    // Lists host paths below the folder with '/' and a leading '/', sorted so comparisons do not
    // depend on directory order; a missing folder gives an empty list.
    std::vector<std::string> Tree() {
        std::vector<std::string> entries;
        const std::string root = prefix.Host(kData);
        if (!fs::exists(root)) return entries;
        for (const auto& e : fs::recursive_directory_iterator(root))
            entries.push_back(e.path().string().substr(root.size()));
        std::sort(entries.begin(), entries.end());
        return entries;
    }
};

TEST_F(FileCommandsTest, AFileLineNamingOneFileDeletesThatFileAlone) {
    Make({"a[1].txt", "a1.txt", "A[1].TXT", "b.txt"});
    double freed = 0;
    // The path names one existing file, so *.* and SUBFOLDER+ do not widen it. The result is the
    // number of files deleted.
    EXPECT_EQ(DeletePlugInFile(ctx(), std::string("FILE=") + kData + "\\a[1].txt|*.*|SUBFOLDER+",
                               freed, "P", 0, 0),
              1);
    EXPECT_EQ(freed, 5);
    // run.bytesTotal also grows by the 5 freed bytes.
    EXPECT_EQ(ctx().run.bytesTotal, 5);
    EXPECT_FALSE(Has("a[1].txt"));
    EXPECT_TRUE(Has("a1.txt"));    // "[1]" is no wildcard here
    EXPECT_TRUE(Has("A[1].TXT"));  // nor is another case the same file
    EXPECT_TRUE(Has("b.txt"));
    // A path that does not exist is skipped without a word.
    EXPECT_EQ(DeletePlugInFile(ctx(), "FILE=C:\\Nirgends\\x.txt", freed, "P", 0, 0), 0);
    EXPECT_EQ(Log(), "");
}

TEST_F(FileCommandsTest, FiltersIncludeOrExcludeButNeverMix) {
    Make({"a.tmp", "b.log", "c.ini", "d.dat", "e.txt"});
    // Filters in a FILE line are separated by ':'; two includes delete a.tmp and b.log.
    EXPECT_EQ(FileTwin(std::string("FILE=") + kData + "|*.tmp:*.log"), 2);
    EXPECT_EQ(Tree(), (std::vector<std::string>{"/c.ini", "/d.dat", "/e.txt"}));
    // Two excludes delete everything else in the folder, here only e.txt.
    EXPECT_EQ(FileTwin(std::string("FILE=") + kData + "|>*.ini:>*.dat"), 1);
    EXPECT_EQ(Tree(), (std::vector<std::string>{"/c.ini", "/d.dat"}));
    // An include mixed with an exclude deletes nothing and is logged.
    EXPECT_EQ(FileTwin(std::string("FILE=") + kData + "|*.ini:>*.dat"), 0);
    EXPECT_TRUE(Has("c.ini"));
    EXPECT_THAT(Log(), HasSubstr("Fehler bei PlugIn: P - Filterkombination nicht erlaubt"));
    // IsValidFilter takes a list separated by '|'; the list is valid when all filters include or
    // all exclude.
    EXPECT_FALSE(IsValidFilter("*.tmp|>*.log"));
    EXPECT_TRUE(IsValidFilter(">*.tmp|>*.log"));
    EXPECT_TRUE(IsValidFilter("*.tmp"));
}

TEST_F(FileCommandsTest, ProtectedFoldersNeedAnIncludeFilter) {
    prefix.WriteFile("C:\\windows\\setup.log");
    double freed = 0;
    // Refused in turn: *.* counted as no filter, no filter in upper case, and an exclude after a
    // trailing backslash.
    for (const char* line :
         {"FILE=C:\\windows|*.*", "FILE=C:\\WINDOWS", "FILE=C:\\windows\\|>*.dll"})
        EXPECT_EQ(DeletePlugInFile(ctx(), line, freed, "P", 0, 0), 0) << line;
    EXPECT_TRUE(prefix.Exists("C:\\windows\\setup.log"));
    const std::string log = Log();
    EXPECT_THAT(log, HasSubstr("System-Verzeichnis ohne Filter nicht erlaubt: C:\\windows"));
    EXPECT_THAT(log,
                HasSubstr("System-Verzeichnis mit Ausschlussfilter nicht erlaubt: C:\\windows"));
    // The host's home is protected alike.
    WriteHostFile(prefix.root() + "/home/.bash_history", "ls\n");
    // ToWindowsPath gives the host's home its Windows form, and the same guard refuses it.
    EXPECT_EQ(
        DeletePlugInFile(
            ctx(), "FILE=" + ctx().services.files.ToWindowsPath(prefix.root() + "/home") + "|*.*",
            freed, "P", 0, 0),
        0);
    EXPECT_TRUE(HostExists(prefix.root() + "/home/.bash_history"));
    // With an include filter the file goes.
    EXPECT_EQ(DeletePlugInFile(ctx(), "FILE=C:\\windows|*.log", freed, "P", 0, 0), 1);
}

TEST_F(FileCommandsTest, SubfolderOptionsAndExcludedFolders) {
    Make({"top.tmp", "sub\\a.tmp", "sub\\deep\\b.tmp", "keep1\\c.tmp", "keep2\\d.tmp"});
    const std::string folder = std::string(kData);
    // Folders excluded after SUBFOLDER- are separated by '?', and KEEP2 matches keep2 regardless
    // of case. Three files go (top, sub\a, sub\deep\b) while every folder stays.
    EXPECT_EQ(
        FileTwin("FILE=" + folder + "|*.*|SUBFOLDER-|" + folder + "\\keep1?" + folder + "\\KEEP2"),
        3);
    EXPECT_EQ(Tree(), (std::vector<std::string>{"/keep1", "/keep1/c.tmp", "/keep2", "/keep2/d.tmp",
                                                "/sub", "/sub/deep"}));
    // "subfolder" in lower case and with no sign deletes c.tmp and d.tmp and removes the emptied
    // subfolders, but keeps the named folder itself.
    EXPECT_EQ(FileTwin("FILE=" + folder + "|*.*|subfolder"), 2);
    EXPECT_EQ(Tree(), std::vector<std::string>{});
    EXPECT_TRUE(Has(""));
    Make({"x\\y.tmp"});
    // SUBFOLDER+ also removes the named folder.
    EXPECT_EQ(FileTwin("FILE=" + folder + "|*.*|SUBFOLDER+"), 1);
    EXPECT_FALSE(Has(""));
    // Without an option only the folder's own files go.
    Make({"top.tmp", "sub\\a.tmp"});
    EXPECT_EQ(FileTwin("FILE=" + folder + "|*.tmp"), 1);
    EXPECT_TRUE(Has("sub\\a.tmp"));
}

TEST_F(FileCommandsTest, SearchDirEmptiesMatchingFoldersAtAnyDepth) {
    Make({"Profile\\Cache\\1.bin", "Profile\\Cache\\CacheInner\\2.bin", "Profile\\x\\cache2\\3.bin",
          "Profile\\x\\y\\CACHE\\4.bin", "Profile\\x\\y\\other\\5.bin", "Profile\\cachefile.txt"});
    double freed = 0;
    // Cache* matches folder names at any depth regardless of case: Cache, cache2 and CACHE. Their
    // four files go, 4 times 5 is 20 bytes. CacheInner, inside Cache, is removed while the hit
    // folders stay. cachefile.txt is a file and other does not match, so 5.bin stays.
    EXPECT_EQ(DeletePlugInSearchDir(ctx(), std::string("SEARCHDIR=") + kData + "|Cache*|SUBFOLDER",
                                    freed),
              4);
    EXPECT_EQ(freed, 20);
    EXPECT_EQ(Tree(), (std::vector<std::string>{
                          "/Profile", "/Profile/Cache", "/Profile/cachefile.txt", "/Profile/x",
                          "/Profile/x/cache2", "/Profile/x/y", "/Profile/x/y/CACHE",
                          "/Profile/x/y/other", "/Profile/x/y/other/5.bin"}));
    // Without a subfolder option a hit's own files go; SUBFOLDER+ removes the hit itself.
    Make({"Profile\\Cache\\1.bin", "Profile\\Cache\\sub\\2.bin"});
    // Only 1.bin goes; sub\2.bin stays.
    EXPECT_EQ(DeletePlugInSearchDir(ctx(), std::string("SEARCHDIR=") + kData + "|cache", freed), 1);
    EXPECT_TRUE(Has("Profile\\Cache\\sub\\2.bin"));
    // The count 1 is the remaining 2.bin; both hits, Profile\Cache and x\y\CACHE, are removed.
    EXPECT_EQ(DeletePlugInSearchDir(ctx(), std::string("SEARCHDIR=") + kData + "|CACHE|SubFolder+",
                                    freed),
              1);
    EXPECT_FALSE(Has("Profile\\Cache"));
    EXPECT_FALSE(Has("Profile\\x\\y\\CACHE"));
    // An empty search path deletes nothing, and an info line is logged.
    EXPECT_EQ(DeletePlugInSearchDir(ctx(), "SEARCHDIR=|Cache", freed), 0);
    EXPECT_THAT(
        Log(),
        HasSubstr("Info SearchDir: fehlende Angabe des Suchpfades - Befehl nicht ausgeführt"));
}

TEST_F(FileCommandsTest, SearchDirEntersNoLinkedFolder) {
    Make({"Profile\\keep.bin"});
    fs::create_directories(prefix.Host("C:\\Elsewhere\\Cache"));
    prefix.WriteFile("C:\\Elsewhere\\Cache\\precious.bin");
    // The link inside the folder leads to Elsewhere, which holds a Cache folder; the search does
    // not enter it, so the count is 0.
    fs::create_directory_symlink(prefix.Host("C:\\Elsewhere"), prefix.Host(kData) + "/link");
    double freed = 0;
    EXPECT_EQ(DeletePlugInSearchDir(ctx(), std::string("SEARCHDIR=") + kData + "|Cache|SUBFOLDER+",
                                    freed),
              0);
    EXPECT_TRUE(prefix.Exists("C:\\Elsewhere\\Cache\\precious.bin"));
}

// A link named as the folder of a FILE line stands for the folder it leads to: the guard of
// protected folders decides on that folder, and the link itself stays, whatever the filter.
TEST_F(FileCommandsTest, ALinkNamedAsTheFolderIsGuardedAsItsTargetAndNeverDeleted) {
    const std::string documents = prefix.Host("C:\\users\\tester\\Documents");
    fs::create_directories(documents);
    WriteHostFile(documents + "/letter.doc", "dear");
    WriteHostFile(documents + "/old.tmp", "tmp");
    fs::create_directories(prefix.Host(kData));
    fs::create_directory_symlink(documents, prefix.Host(kData) + "/Docs");
    // Windows path of the prefix's c: drive link.
    const std::string driveC =
        prefix.session().services.files.ToWindowsPath(prefix.root() + "/dosdevices/c:");
    const struct {
        std::string line;
        bool refused;  ///< by the guard, with its error-log line
    } cases[] = {
        {std::string("FILE=") + kData + "\\Docs|*.tmp", false},
        {std::string("FILE=") + kData + "\\Docs|*.*", true},
        {std::string("FILE=") + kData + "\\Docs", true},
        {std::string("FILE=") + kData + "\\Docs|>*.doc|SUBFOLDER+", true},
        {"FILE=" + driveC + "|*.*", true},
        {"FILE=" + driveC + "|*.*|SUBFOLDER+", true},
        {"FILE=" + driveC, true},
    };
    for (const auto& c : cases) {
        // Emptying the error log for each case makes Log hold only this line's output.
        prefix.WriteFile("C:\\Kehrwisch\\KehrwischError.log", "");
        SCOPED_TRACE(c.line);
        FileTwin(c.line);
        // In every case the link, the drive link and letter.doc remain; only *.tmp through the
        // link gets past the guard.
        EXPECT_TRUE(fs::is_symlink(prefix.Host(kData) + "/Docs"));
        EXPECT_TRUE(fs::is_symlink(prefix.root() + "/dosdevices/c:"));
        EXPECT_TRUE(fs::exists(documents + "/letter.doc"));
        EXPECT_EQ(Log().find("System-Verzeichnis") != std::string::npos, c.refused) << Log();
    }
    // A link that leads nowhere, named alone, is a file of its own and goes.
    fs::create_symlink(prefix.root() + "/nowhere", prefix.Host(kData) + "/dangling");
    // A dangling link named as the path counts as one file and is deleted.
    EXPECT_EQ(FileTwin(std::string("FILE=") + kData + "\\dangling"), 1);
    EXPECT_FALSE(fs::is_symlink(prefix.Host(kData) + "/dangling"));
}

}  // namespace
}  // namespace kw::test
