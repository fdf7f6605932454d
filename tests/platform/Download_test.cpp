// What the download client needs of the platform: files written in pieces that cannot be
// redirected into someone else's file, mapped files, and the reachability of a host.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixNetwork.h"
#include "support/TestPrefix.h"

namespace kw::platform {
namespace {

namespace fs = std::filesystem;
using test::ReadHostFile;
using test::TempDir;
using test::TestPrefix;
using test::WriteHostFile;

// Each test writes under C:\dl in its own prefix. "outside" is a separate temporary folder for
// link targets that must stay untouched.
class DownloadFileTest : public testing::Test {
  protected:
    void SetUp() override { prefix.MakeFolder("C:\\dl"); }
    std::string Host(const std::string& name) { return prefix.Host("C:\\dl\\" + name); }

    std::unique_ptr<OutputFile> Create(const std::string& name, WinError& error) {
        return files.CreateForWriting("C:\\dl\\" + name, error);
    }

    TestPrefix prefix;
    PosixFileSystem files{prefix.root()};
    TempDir outside;
};

// The old file is longer than anything written and starts at mode 0644. The result therefore shows
// both that the file is emptied and that its mode is narrowed to 0600. Restart drops the "first"
// piece, leaving only "new".
TEST_F(DownloadFileTest, PiecesGoToAPrivateFileThatCanStartAgain) {
    WriteHostFile(Host("setup.exe"), "an older download, longer than the new one");
    ::chmod(Host("setup.exe").c_str(), 0644);
    // Starts as a failure so the check below proves the call itself reports success.
    WinError error = kErrorNotSupported;
    auto file = Create("setup.exe", error);
    ASSERT_TRUE(file);
    EXPECT_EQ(error, kErrorSuccess);
    EXPECT_EQ(file->Write("first", 5), kErrorSuccess);
    EXPECT_EQ(file->Restart(), kErrorSuccess);
    EXPECT_EQ(file->Write("new", 3), kErrorSuccess);
    EXPECT_EQ(file->Close(), kErrorSuccess);
    EXPECT_EQ(ReadHostFile(Host("setup.exe")), "new");
    struct stat status {};
    ASSERT_EQ(::stat(Host("setup.exe").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// A symbolic link and a second hard link both lead to the victim. Creating through either must
// fail and leave "keep me" in place. A folder that does not exist reports path not found.
TEST_F(DownloadFileTest, NeverThroughALinkNorIntoAFileWithFurtherNames) {
    const std::string target = outside / "victim";
    WriteHostFile(target, "keep me");
    fs::create_symlink(target, Host("linked.exe"));
    fs::create_hard_link(target, Host("hardlinked.exe"));
    for (const char* name : {"linked.exe", "hardlinked.exe"}) {
        SCOPED_TRACE(name);
        WinError error = kErrorSuccess;
        EXPECT_FALSE(Create(name, error));
        EXPECT_NE(error, kErrorSuccess);
    }
    EXPECT_EQ(ReadHostFile(target), "keep me");
    WinError error = kErrorSuccess;
    EXPECT_FALSE(files.CreateForWriting("C:\\no folder\\x.exe", error));
    EXPECT_EQ(error, kErrorPathNotFound);
}

// The file holds 100003 bytes, so the check reaches well past any small size. An empty file maps
// to empty contents rather than failing.
TEST_F(DownloadFileTest, AMappedFileShowsItsContents) {
    WriteHostFile(Host("a.bin"), std::string(100000, 'm') + "end");
    WriteHostFile(Host("empty.bin"), "");
    WinError error = kErrorSuccess;
    const auto mapped = files.MapFile("C:\\dl\\a.bin", error);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->Contents().size(), 100003u);
    EXPECT_TRUE(mapped->Contents().ends_with("end"));
    const auto empty = files.MapFile("C:\\dl\\empty.bin", error);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Contents().empty());
    EXPECT_FALSE(files.MapFile("C:\\dl\\missing.bin", error));
    EXPECT_EQ(error, kErrorFileNotFound);
}

/// A TCP socket bound to a free port on loopback.
int LoopbackSocket(int& port) {
    // Port 0 in the value-initialized address lets the kernel choose a free port, which
    // getsockname then reads back in network byte order.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    return fd;
}

// Tells whether this process may open an unprivileged ICMP datagram socket, which Linux allows
// only for groups in its ping group range.
bool IcmpAllowed() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// The first port is closed right after binding, so nothing listens there and Ping can answer only
// by an echo, which the expectation ties to IcmpAllowed. A name under the reserved ".invalid"
// domain never resolves. A listening port answers whether echoes are allowed or not.
TEST(Reachability, AnEchoOrTheServersPortAnswers) {
    PosixNetwork network;
    int closed = 0;
    ::close(LoopbackSocket(closed));
    // Loopback answers an echo at once; without echoes only a listening port answers.
    EXPECT_EQ(network.Ping("127.0.0.1", closed).has_value(), IcmpAllowed());
    EXPECT_FALSE(network.Ping("no-such-host.invalid", 80).has_value());

    int port = 0;
    const int listening = LoopbackSocket(port);
    ASSERT_EQ(::listen(listening, 4), 0);
    EXPECT_TRUE(network.Ping("127.0.0.1", port).has_value());
    ::close(listening);
}

}  // namespace
}  // namespace kw::platform
