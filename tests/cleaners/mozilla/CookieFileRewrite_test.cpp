// cookies.txt with a keep list is rewritten so that a kill at any moment leaves the old file or
// the new one, and a leftover of a run killed in the old way is taken up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "cleaners/mozilla/MozillaCleaner.h"
#include "cleaners/mozilla/MozillaFixture.h"
#include "config/ConfigStore.h"
#include "support/ForwardingFileSystem.h"
#include "text/TextCodec.h"

namespace kw::test {
namespace {

const std::string kOld =
    "# Netscape HTTP Cookie File\n"
    "www.keep.org\tFALSE\t/\tFALSE\t1999999999\ta\t1\n"
    ".other.net\tTRUE\t/\tFALSE\t1999999999\tz\t2\n"
    ".third.net\tTRUE\t/\tFALSE\t1999999999\ty\t3\n";
const std::string kKept =
    "# Netscape HTTP Cookie File\nwww.keep.org\tFALSE\t/\tFALSE\t1999999999\ta\t1\n";

/// Checks before and after every change of the file system that cookies.txt holds either the
/// old or the new text: what a kill at that moment would leave behind.
class KillPointFileSystem : public ForwardingFileSystem {
  public:
    KillPointFileSystem(platform::FileSystem& inner, std::string hostCookies)
        : ForwardingFileSystem(inner), hostCookies_(std::move(hostCookies)) {}
    // Each entry names the moment ("before move", "after write", ...) and the text found in
    // cookies.txt then.
    std::vector<std::string> violations;

    platform::WinError DeleteFile(std::string_view path) override {
        return Watched("delete", [&] { return ForwardingFileSystem::DeleteFile(path); });
    }
    platform::WinError Move(std::string_view from, std::string_view to) override {
        return Watched("move", [&] { return ForwardingFileSystem::Move(from, to); });
    }
    platform::WinError WriteFileAtomic(std::string_view path, std::string_view contents) override {
        return Watched("write",
                       [&] { return ForwardingFileSystem::WriteFileAtomic(path, contents); });
    }
    platform::WinError SetTimes(std::string_view path, const platform::FileTime& c,
                                const platform::FileTime& a, const platform::FileTime& w) override {
        return Watched("times", [&] { return ForwardingFileSystem::SetTimes(path, c, a, w); });
    }

  private:
    template <typename Step>
    platform::WinError Watched(const char* step, Step run) {
        Check(std::string("before ") + step);
        const platform::WinError error = run();
        Check(std::string("after ") + step);
        return error;
    }
    void Check(const std::string& when) {
        const std::string text = HostExists(hostCookies_) ? ReadHostFile(hostCookies_) : "<none>";
        if (text != kOld && text != kKept) violations.push_back(when + ": " + text);
    }
    std::string hostCookies_;
};

// The parameter is cast to DeletionMethod: 1 normal, 2 recycle bin, 3 secure.
class CookieFileRewriteTest : public testing::TestWithParam<int> {
  protected:
    CookieFileRewriteTest() {
        prefix_.session().logs.errorLog = true;
        SetConfig(prefix_.session(), kSection, "Netscape", profile_.folder() + ";;");
        SetConfig(prefix_.session(), kSection, "Save_Cookie_NN", "www.keep.org - a;;");
    }
    double RunCookies(Session& session) {
        NetscapeFlags flags;
        flags.Set(NetscapeFlags::Cookies, true);
        session.run.method = static_cast<DeletionMethod>(GetParam());
        const double before = session.run.itemTotal;
        Clear_Netscape(session, flags);
        return session.run.itemTotal - before;
    }
    std::string Log() { return Cp1252ToUtf8(prefix_.ErrorLog()); }
    std::string Cookies() { return profile_.Host("cookies.txt"); }

    TestPrefix prefix_;
    FirefoxProfile profile_{prefix_};
};

TEST_P(CookieFileRewriteTest, AKillAtAnyMomentLeavesTheOldOrTheNewFile) {
    profile_.WriteText("cookies.txt", kOld);
    // The old file is opened before the run so its original bytes stay readable through this
    // descriptor after cookies.txt is replaced.
    const int oldFile = ::open(Cookies().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(oldFile, 0);
    platform::PosixPlatform& p = prefix_.platform();
    KillPointFileSystem files(p.files(), Cookies());
    // Same services as the prefix's session, except that file changes go through the checking
    // wrapper.
    Session session(Services{p.registry(), files, p.system(), p.recycleBin(), p.clock(), p.random(),
                             prefix_.ui(), p.internet()});
    session.logs = prefix_.session().logs;

    EXPECT_EQ(RunCookies(session), 2);

    EXPECT_EQ(files.violations, std::vector<std::string>{});
    EXPECT_EQ(ReadHostFile(Cookies()), kKept);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(profile_.Host()))
        names.push_back(entry.path().filename().string());
    // Only cookies.txt remains in the profile folder: no temporary or leftover file.
    EXPECT_EQ(names, std::vector<std::string>{"cookies.txt"});
    // The secure method overwrote the old cookies where they lay.
    std::string oldBytes(kOld.size(), '\0');
    ASSERT_EQ(::pread(oldFile, oldBytes.data(), oldBytes.size(), 0),
              static_cast<ssize_t>(kOld.size()));
    ::close(oldFile);
    // Only the secure method changes the old file's bytes; the other two leave them as they were.
    EXPECT_EQ(oldBytes == kOld, GetParam() != 3);
}

TEST_P(CookieFileRewriteTest, ALeftoverAloneIsTheCookieFile) {
    // Only the leftover exists, holding all three cookies; it is taken as the cookie file.
    profile_.WriteText("cookies.txt.neu", kOld);

    prefix_.session().run.preview = true;
    EXPECT_EQ(RunCookies(prefix_.session()), 2);
    // A preview counts the two cookies it would delete but leaves the leftover untouched.
    EXPECT_EQ(ReadHostFile(Cookies() + ".neu"), kOld);
    prefix_.session().run.preview = false;
    EXPECT_EQ(RunCookies(prefix_.session()), 2);

    EXPECT_EQ(ReadHostFile(Cookies()), kKept);
    EXPECT_FALSE(HostExists(Cookies() + ".neu"));
    EXPECT_NE(Log().find("Info: Cookies eines abgebrochenen Laufs übernommen: "),
              std::string::npos);
}

TEST_P(CookieFileRewriteTest, ALeftoverBesideTheCookieFileGoes) {
    profile_.WriteText("cookies.txt", kOld);
    profile_.WriteText("cookies.txt.neu", kKept);

    // The count of two shows the old cookies.txt, not the already-kept leftover, was cleaned; the
    // leftover is removed.
    EXPECT_EQ(RunCookies(prefix_.session()), 2);

    EXPECT_EQ(ReadHostFile(Cookies()), kKept);
    EXPECT_FALSE(HostExists(Cookies() + ".neu"));
}

INSTANTIATE_TEST_SUITE_P(
    Methods, CookieFileRewriteTest, testing::Values(1, 2, 3), [](const auto& info) {
        // Names each instance after its deletion method instead of its number.
        return std::string(info.param == 1 ? "Normal" : info.param == 2 ? "RecycleBin" : "Secure");
    });

}  // namespace
}  // namespace kw::test
