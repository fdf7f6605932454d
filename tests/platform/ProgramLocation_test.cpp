// Where the program writes and where it finds its shipped data: a build tree, an installed tree,
// and a program folder named by KEHRWISCH_PROGRAM_DIR.
#include "platform/posix/ProgramLocation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"

namespace kw::test {
namespace {

struct LocationCase {
    const char* name;
    const char* executable;     ///< relative to the temp folder
    const char* shippedFile;    ///< made relative to the temp folder ("" none)
    const char* programDir;     ///< KEHRWISCH_PROGRAM_DIR relative to the temp folder ("" unset)
    const char* expectProgram;  ///< relative to the temp folder
    const char* expectData;     ///< relative to the temp folder
    bool own;
};

void PrintTo(const LocationCase& c, std::ostream* out) { *out << c.name; }

class Location : public ::testing::TestWithParam<LocationCase> {};

TEST_P(Location, FindsTheDataAndAFolderToWriteTo) {
    const LocationCase& c = GetParam();
    TempDir temp;
    std::filesystem::create_directories(temp / "usr/share/kehrwisch");
    std::filesystem::create_directories(temp / "build");
    if (*c.shippedFile) WriteHostFile(temp / c.shippedFile, "[Versionsinfo]\r\n");
    platform::HostEnvironment env{{"HOME", temp / "home"}};
    if (*c.programDir) env["KEHRWISCH_PROGRAM_DIR"] = temp / c.programDir;

    const platform::ProgramFolders folders =
        platform::LocateProgramFolders(env, temp / c.executable);
    EXPECT_EQ(folders.program, temp / c.expectProgram);
    EXPECT_EQ(folders.data, temp / c.expectData);
    EXPECT_EQ(folders.programFolderIsOwn, c.own);
}

INSTANTIATE_TEST_SUITE_P(
    Program, Location,
    ::testing::Values(LocationCase{"BuildTree", "build/kehrwisch", "build/KehrwischPlugIns.ini", "",
                                   "build", "build", false},
                      LocationCase{"BuildTreeBesideAnInstalledOne", "usr/bin/kehrwisch",
                                   "usr/bin/KehrwischPlugIns.ini", "", "usr/bin", "usr/bin", false},
                      LocationCase{"InstalledTree", "usr/bin/kehrwisch", "", "",
                                   "home/.local/share/kehrwisch", "usr/share/kehrwisch", true},
                      LocationCase{"InstalledWithProgramDir", "usr/bin/kehrwisch", "", "mine",
                                   "mine", "usr/share/kehrwisch", false},
                      LocationCase{"BuildTreeWithProgramDir", "build/kehrwisch",
                                   "build/KehrwischPlugIns.ini", "mine", "mine", "build", false},
                      LocationCase{"NeitherFindsNothingElse", "opt/kehrwisch", "", "", "opt", "opt",
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Program, RunningExecutableIsThisTest) {
    EXPECT_EQ(std::filesystem::path(platform::RunningExecutable()).filename(), "test_platform");
}

}  // namespace
}  // namespace kw::test
