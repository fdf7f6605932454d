// A folder step's counts, sizes and log lines when not everything can go: a file in use, a
// folder that cannot be read, an excluded folder, a read-only file and a link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "cleaners/Steps.h"
#include "deletion/EngineHelpers.h"
#include "platform/InUseChild.h"
#include "session/Session.h"
#include "support/TestPrefix.h"
#include "support/UnreadableFolder.h"
#include "text/TextCodec.h"

namespace kw::test {
namespace {

// UnreadableFolder makes this folder unreadable, so x.tmp inside it can be neither listed nor
// deleted.
constexpr const char* kLocked = "C:\\work\\locked";

// Overlapping matches also count, because each search resumes one character after the previous
// hit.
std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(FilesStepSizesTest, WhatStaysIsMeasuredBeforeAndAfterAndLoggedByEachPass) {
    TestPrefix prefix;
    prefix.WriteFile("C:\\work\\a.tmp", std::string(100, 'a'));
    prefix.WriteFile("C:\\work\\held.db", std::string(40, 'h'));
    prefix.WriteFile("C:\\work\\ro.tmp", std::string(30, 'r'));
    prefix.WriteFile("C:\\work\\keep\\k.tmp", std::string(11, 'k'));
    prefix.WriteFile("C:\\work\\locked\\x.tmp", std::string(7, 'x'));
    prefix.WriteFile("C:\\work\\sub\\deep\\d.tmp", std::string(20, 'd'));
    prefix.WriteFile("C:\\outside.txt", std::string(1000, 'o'));
    // Read-only file: the step still deletes it, since sizeAfter (40 + 11) leaves out its 30
    // bytes.
    ASSERT_EQ(::chmod(prefix.Host("C:\\work\\ro.tmp").c_str(), 0444), 0);
    // The link points outside the tree; it is counted and removed, but its 1000-byte target is
    // neither measured nor deleted.
    std::filesystem::create_symlink(prefix.Host("C:\\outside.txt"),
                                    prefix.Host("C:\\work\\sub\\link.lnk"));
    // The child process keeps held.db open so that deleting it fails; the ASSERT makes sure this
    // setup really holds.
    InUseChild child(prefix.Host("C:\\work\\held.db"));
    ASSERT_TRUE(child.IsHolding());

    UnreadableFolder files(prefix.platform().files(), kLocked);
    auto session = prefix.SessionWith({.files = &files});
    const Step steps[] = {FilesStep{.folder = "C:\\work", .excludedFolders = "C:\\work\\keep"}};
    const StepsOutcome outcome = RunSteps(*session, steps);

    EXPECT_EQ(outcome.count, 4) << "a.tmp, ro.tmp, the link and d.tmp";
    // x.tmp is missing from the sum because its folder cannot be read: 100 + 40 + 30 + 11 + 20 =
    // 201.
    EXPECT_EQ(outcome.sizeBefore, 100 + 40 + 30 + 11 + 20) << "a link measures nothing";
    EXPECT_EQ(outcome.sizeAfter, 40 + 11);
    // The bytes added are sizeBefore minus sizeAfter: 201 - 51 = 150.
    EXPECT_EQ(session->run.bytesTotal, 150);
    EXPECT_TRUE(prefix.Exists("C:\\work\\held.db"));
    EXPECT_TRUE(prefix.Exists("C:\\work\\locked\\x.tmp"));
    EXPECT_TRUE(prefix.Exists("C:\\outside.txt"));
    // sub goes whole, since the step removes both d.tmp and the link in it.
    EXPECT_FALSE(prefix.Exists("C:\\work\\sub"));

    const std::string log = Cp1252ToUtf8(prefix.ErrorLog());
    // Each failure is logged once per pass, which makes two lines each and four in all.
    EXPECT_EQ(Occurrences(log, "Fehler bei KillFile: C:\\work\\held.db"), 2u) << log;
    EXPECT_EQ(Occurrences(log, "Fehler bei DeleteFiles (Dir): C:\\work\\locked"), 2u) << log;
    EXPECT_EQ(Occurrences(log, "Fehler bei"), 4u) << log;
}

}  // namespace
}  // namespace kw::test
