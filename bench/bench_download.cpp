// A large download from an HTTP server on loopback through the program's client (the update
// window's piece size), to be timed against `curl -o` of the same address:
//
//   bench_download serve PORT BYTES   the server (address /big, BYTES bytes), until stopped
//   bench_download get URL FILE       one download through the client into FILE (a host path)
//
// For example:
//   bench_download serve 18080 104857600 &
//   /usr/bin/time -v bench_download get http://127.0.0.1:18080/big /tmp/a.bin
//   /usr/bin/time -v curl -s -o /tmp/b.bin http://127.0.0.1:18080/big
//
// `get` exits with 0 when the whole file arrived, 1 otherwise.

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/posix/PollSocketLoop.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixNetwork.h"
#include "support/http/LoopbackHttpServer.h"
#include "update/DataConnection.h"
#include "update/UpdateDownload.h"

namespace {

int Serve(int port, std::uint64_t bytes) {
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);  // the server's threads inherit the mask
    kw::test::LoopbackHttpServer server(port);
    if (!server.listening()) {
        std::fprintf(stderr, "cannot listen on port %d\n", port);
        return 1;
    }
    kw::test::ScriptedReply reply = kw::test::ScriptedReply::Status(
        "HTTP/1.0 200 OK", "Content-Length: " + std::to_string(bytes) + "\r\n");
    reply.generatedBytes = bytes;
    server.Serve("/big", reply);
    std::printf("%s/big\n", server.Address().c_str());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stop, &signal);
    return 0;
}

class Outcome : public kw::DataConnectionEvents {
  public:
    void Disconnected(std::int32_t) override { done = complete = true; }
    void DownloadFailed(std::int32_t why, std::int32_t) override {
        std::fprintf(stderr, "download failed: %d\n", why);
        done = true;
    }
    bool done = false;
    bool complete = false;
};

int Get(const std::string& url, const std::string& hostFile) {
    // A prefix of nothing but drive Z: (the host's root) names the file as the client needs it.
    namespace fs = std::filesystem;
    const fs::path prefix =
        fs::temp_directory_path() / ("kehrwisch-bench-download-" + std::to_string(::getuid()));
    std::error_code error;
    fs::create_directories(prefix / "dosdevices", error);
    fs::create_directory_symlink("/", prefix / "dosdevices" / "z:", error);

    kw::platform::PosixFileSystem files(prefix.string());
    kw::platform::PosixNetwork network;
    kw::platform::PollSocketLoop loop;
    Outcome outcome;
    kw::DataConnection connection({network, loop, files}, outcome);
    connection.FileName = files.ToWindowsPath(fs::absolute(hostFile).string());
    connection.PacketSize = kw::UpdateDownload::kPacketSize;
    connection.FetchURLString(url);
    while (!outcome.done && loop.RunOnce(10000)) {
    }
    return outcome.complete && connection.ReceivedBytes() == connection.DownloadLength() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "serve" && argc == 4)
        return Serve(std::atoi(argv[2]), std::strtoull(argv[3], nullptr, 10));
    if (mode == "get" && argc == 4) return Get(argv[2], argv[3]);
    std::fprintf(stderr, "usage: %s serve PORT BYTES | get URL FILE\n", argv[0]);
    return 2;
}
