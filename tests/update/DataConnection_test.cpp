/*
 * Tests a callback-driven HTTP/1.0 download against a loopback server whose replies are scripted
 * per path. The Recorder turns each event into a short text and sets `done` on the three events
 * that end a fetch; `Fetch` starts `FetchURLString` and runs the loop until then. SetUp gives the
 * connection ID 7 and a temporary file, and `Downloaded` reads that file back. The cases cover the
 * request text, body lengths, redirects, the failure codes, size limits, reuse after a failure and
 * destruction inside a callback. The header parser and the address splitter are also tested on
 * their own.
 */
#include "update/DataConnection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "UpdateFixture.h"
#include "update/FailureText.h"
#include "update/HttpAddress.h"
#include "update/ReplyHeader.h"

namespace kw::test {
namespace {

/// The events in order, as short texts.
class Recorder : public DataConnectionEvents {
  public:
    void Connected(std::int32_t id) override { Add("Connected", id); }
    void QuerySent(std::int32_t id) override { Add("QuerySent", id); }
    // Pieces are counted rather than recorded, so the event list stays the same however the body
    // is split. `count` is the running total: a 100-byte cap read in 64-byte packets ends with
    // 100, not 36.
    void BytesReceived(std::int32_t count, std::int32_t id) override {
        lastCount = count;
        ++pieces;
        (void)id;
    }
    void ObjectMoved(std::string_view url, std::int32_t id) override {
        Add("ObjectMoved " + std::string(url), id);
        // `ObjectMoved`, `Disconnected` and `DownloadFailed` each end a fetch, so each sets
        // `done`, which stops `RunUntil` in `Fetch`.
        done = true;
    }
    void Disconnected(std::int32_t id) override {
        Add("Disconnected", id);
        done = true;
    }
    void DownloadFailed(std::int32_t why, std::int32_t id) override {
        Add("DownloadFailed " + std::to_string(why), id);
        done = true;
    }

    std::vector<std::string> events;
    std::int32_t lastCount = 0;
    int pieces = 0;
    bool done = false;

  private:
    void Add(const std::string& event, std::int32_t id) {
        // Every recorded event must carry the ID that SetUp gives the connection.
        EXPECT_EQ(id, 7);
        events.push_back(event);
    }
};

class DataConnectionTest : public UpdateTest {
  protected:
    void SetUp() override {
        UpdateTest::SetUp();
        connection.ID = 7;
        connection.FileName = TempFile("download.bin");
    }

    /// Fetches `target` from the server and runs the loop until the download is over.
    void Fetch(const std::string& target) {
        connection.FetchURLString(server.Address() + target);
        RunUntil([this] { return events.done; });
    }
    std::string Downloaded() { return ReadHostFile(Host(connection.FileName)); }

    Recorder events;
    // `connection` keeps a reference to `events`, which is declared first and so built first. This
    // is also why the tests reset it by assignment (`events = Recorder()`) instead of replacing
    // the object.
    DataConnection connection{{network, *loop, ctx().services.files}, events};
};

using Events = std::vector<std::string>;

TEST_F(DataConnectionTest, AReplyWithALengthIsWrittenToTheFile) {
    server.Serve("/file", ScriptedReply::Ok("hello world"));
    Fetch("/file");
    // A body with a length ends with `Disconnected` once all 11 bytes are in, and after that the
    // socket handle reads -1.
    EXPECT_EQ(events.events, (Events{"Connected", "QuerySent", "Disconnected"}));
    EXPECT_EQ(Downloaded(), "hello world");
    EXPECT_EQ(connection.HTTPReply(), 200);
    EXPECT_EQ(connection.DownloadLength(), 11);
    EXPECT_EQ(connection.ReceivedBytes(), 11);
    EXPECT_EQ(events.lastCount, 11);
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_EQ(connection.SocketHandle(), -1);
}

TEST_F(DataConnectionTest, TheRequestCarriesTheWholeAddressAndThePort) {
    server.Serve("/file?x=1", ScriptedReply::Ok("x"));
    Fetch("/file?x=1");
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The request line carries the whole address, scheme and port included. The Host line has only
    // the host, and the port shows in `Port`.
    EXPECT_EQ(requests[0], "GET " + server.Address() +
                               "/file?x=1 HTTP/1.0\r\n"
                               "Accept: */*\r\n"
                               "User-Agent: Kehrwisch Online-Update\r\n"
                               "Host: 127.0.0.1\r\n"
                               "Pragma: no-cache\r\n"
                               "Cache-Control: no-cache\r\n\r\n");
    EXPECT_EQ(connection.Port, server.port());
    EXPECT_EQ(connection.Hostname, "127.0.0.1");
}

TEST_F(DataConnectionTest, AllowCacheLeavesTheNoCacheLinesOut) {
    server.Serve("/file", ScriptedReply::Ok("x"));
    connection.AllowCache = true;
    Fetch("/file");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].find("no-cache"), std::string::npos);
}

TEST_F(DataConnectionTest, WithoutALengthTheCloseCompletesTheDownload) {
    // The reply is sent without a Content-Length, so `DownloadLength` stays -1 and the server's
    // close ends the download normally.
    server.Serve("/file", ScriptedReply::Ok("no length given", false));
    Fetch("/file");
    EXPECT_EQ(events.events.back(), "Disconnected");
    EXPECT_EQ(connection.DownloadLength(), -1);
    EXPECT_EQ(Downloaded(), "no length given");
}

TEST_F(DataConnectionTest, ABodyShorterThanItsLengthFails) {
    // The header promises 1000 bytes but only 500 come before the close. That fails with code 0,
    // and the 500 bytes stay in the file.
    server.Serve("/file",
                 {{"HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(500, 'b')}});
    Fetch("/file");
    EXPECT_EQ(events.events.back(), "DownloadFailed 0");
    EXPECT_EQ(connection.ReceivedBytes(), 500);
    EXPECT_EQ(Downloaded().size(), 500u);
}

TEST_F(DataConnectionTest, ARedirectFetchesTheNewAddressIntoTheSameFile) {
    // The spaces around the Location value are trimmed. The 302's own 14-byte body is not written,
    // and the follow-up query reuses the same file without a second `Connected`.
    server.Serve("/old", ScriptedReply::Status("HTTP/1.0 302 Found",
                                               "Location:  " + server.Address() +
                                                   "/new  \r\nContent-Length: 14\r\n"));
    server.Serve("/new", ScriptedReply::Ok("the new place"));
    Fetch("/old");
    EXPECT_EQ(events.events, (Events{"Connected", "QuerySent", "QuerySent", "Disconnected"}));
    EXPECT_EQ(Downloaded(), "the new place");
    EXPECT_EQ(connection.URL, server.Address() + "/new");
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].substr(0, requests[1].find("\r\n")),
              "GET " + server.Address() + "/new HTTP/1.0");
}

TEST_F(DataConnectionTest, WithoutAutoRedirectTheNewLocationIsToldAndNothingWritten) {
    connection.AutoRedirect = false;
    // With redirects off, both 301 and 302 report the Location exactly as given, even a relative
    // one, and write none of the body.
    for (const std::string status : {"HTTP/1.0 301 Moved", "HTTP/1.0 302 Found"}) {
        SCOPED_TRACE(status);
        events = Recorder();
        server.Serve("/old", {{status + "\r\nLocation: /new\r\n\r\nmoved to /new"}});
        Fetch("/old");
        EXPECT_EQ(events.events, (Events{"Connected", "QuerySent", "ObjectMoved /new"}));
        EXPECT_EQ(Downloaded(), "");
        EXPECT_FALSE(connection.IsConnected());
    }
    EXPECT_EQ(server.RequestCount("/new"), 0);
}

TEST_F(DataConnectionTest, RedirectsInACircleEndAfterTheLimit) {
    server.Serve("/loop", ScriptedReply::Status("HTTP/1.0 302 Found", "Location: /loop\r\n"));
    Fetch("/loop");
    EXPECT_EQ(events.events.back(), "DownloadFailed 4");
    // One first request plus `kRedirectLimit` follow-ups reach the server, and then the loop ends
    // with code 4.
    EXPECT_EQ(server.RequestCount("/loop"), DataConnection::kRedirectLimit + 1);
}

TEST_F(DataConnectionTest, RepliesOtherThan200Or206FailWithCode4) {
    // A doubled space in the status line, a reply with no status, and a 302 without a Location all
    // fail like 404 and 500. No bytes are delivered, but `HTTPReply` keeps the last status.
    for (const std::string status : {"HTTP/1.0 404 Not Found", "HTTP/1.0 500 Oops",
                                     "HTTP/1.0  200 OK", "garbage", "HTTP/1.0 302 Found"}) {
        SCOPED_TRACE(status);
        events = Recorder();
        server.Serve("/x", {{status + "\r\nContent-Length: 4\r\n\r\nbody"}});
        Fetch("/x");
        EXPECT_EQ(events.events.back(), "DownloadFailed 4");
        EXPECT_EQ(events.pieces, 0);
        EXPECT_EQ(Downloaded(), "");
    }
    EXPECT_EQ(connection.HTTPReply(), 302) << "302 without a location";
}

TEST_F(DataConnectionTest, MaxDownloadStopsAtTheLimit) {
    server.Serve("/file", ScriptedReply::Ok(std::string(1000, 'm')));
    // 100 of the 1000 bytes are kept. Reaching the cap counts as a normal end, with
    // `Disconnected`, and not as a failure.
    connection.MaxDownload = 100;
    connection.PacketSize = 64;
    Fetch("/file");
    EXPECT_EQ(events.events.back(), "Disconnected");
    EXPECT_EQ(connection.ReceivedBytes(), 100);
    EXPECT_EQ(events.lastCount, 100);
    EXPECT_EQ(Downloaded(), std::string(100, 'm'));
}

TEST_F(DataConnectionTest, AddressesThatAreNotHttpFailWithCode11) {
    // Each address is refused before any connect: wrong or missing scheme, empty host, port 0 or
    // above 65535, a space, https. Code 11 has no text of its own.
    for (const char* address :
         {"ftp://127.0.0.1/x", "127.0.0.1/x", "http:///x", "http://127.0.0.1:0/x",
          "http://127.0.0.1:99999/x", "http://127.0.0.1/a b", "https://127.0.0.1/x"}) {
        SCOPED_TRACE(address);
        events = Recorder();
        connection.FetchURLString(address);
        EXPECT_EQ(events.events, (Events{"DownloadFailed 11"}));
    }
    EXPECT_EQ(FailureToString(kFailNotHttp), "Unknown Error!");
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(DataConnectionTest, AHeaderInTwoPiecesIsJoinedBeforeItIsRead) {
    // The header is split inside a field name, so the connection must gather the pieces up to the
    // blank line before it parses.
    server.Serve("/file", {{"HTTP/1.0 200 OK\r\nConte", "nt-Length: 5\r\n\r\nhello"}, 100});
    Fetch("/file");
    EXPECT_EQ(events.events.back(), "Disconnected");
    EXPECT_EQ(connection.DownloadLength(), 5);
    EXPECT_EQ(Downloaded(), "hello");
}

TEST_F(DataConnectionTest, AHeaderThatNeverEndsIsGivenUp) {
    // 800 filler lines of 72 bytes each come to 57,600 bytes, and the server keeps the connection
    // open. The header never ends, so the connection gives up with code 4 rather than waiting.
    ScriptedReply endless{{"HTTP/1.0 200 OK\r\n"}};
    for (int i = 0; i < 800; ++i) endless.pieces[0] += "X-Filler: " + std::string(60, 'f') + "\r\n";
    endless.keepOpen = true;
    server.Serve("/file", endless);
    Fetch("/file");
    EXPECT_EQ(events.events.back(), "DownloadFailed 4");
    EXPECT_FALSE(connection.IsConnected());
}

TEST_F(DataConnectionTest, AServerThatClosesInTheHeaderHasNotDelivered) {
    // The header has no blank line before the close, and that counts as undelivered (code 0), like
    // a short body.
    server.Serve("/file", {{"HTTP/1.0 200 OK\r\nContent-Length: 5\r\n"}});
    Fetch("/file");
    EXPECT_EQ(events.events.back(), "DownloadFailed 0");
}

TEST_F(DataConnectionTest, DisconnectAbortsWithCode1) {
    server.Serve("/slow",
                 {{"HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nfirst", "second"}, 5000});
    connection.FetchURLString(server.Address() + "/slow");
    RunUntil([this] { return events.pieces > 0; });
    // `Disconnect` reports code 1 at once, inside the call, and the bytes already received stay in
    // the file.
    connection.Disconnect();
    EXPECT_EQ(events.events.back(), "DownloadFailed 1");
    EXPECT_EQ(FailureToString(kFailAborted), "The download has been aborted by the user.");
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_EQ(connection.SocketHandle(), 0);
    EXPECT_EQ(Downloaded(), "first");
}

TEST_F(DataConnectionTest, NoServerFailsWithCode5AndAFileThatCannotBeMadeWith6) {
    std::string address;
    {
        // The server is destroyed at the end of the block, so its address has no listener; the
        // fetch fails with 5 without a `Connected`.
        const LoopbackHttpServer gone;
        address = gone.Address() + "/x";
    }
    connection.FetchURLString(address);
    EXPECT_EQ(events.events, (Events{"DownloadFailed 5"}));

    events = Recorder();
    server.Serve("/x", ScriptedReply::Ok("x"));
    // The file cannot be created in a missing folder, so the fetch fails with 6 before any request
    // is sent.
    connection.FileName = "C:\\no such folder\\download.bin";
    connection.FetchURLString(server.Address() + "/x");
    EXPECT_EQ(events.events, (Events{"DownloadFailed 6"}));
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(DataConnectionTest, TheConnectionCanBeUsedAgainAfterAFailure) {
    server.Serve("/missing", ScriptedReply::Status("HTTP/1.0 404 Not Found"));
    server.Serve("/file", ScriptedReply::Ok("second try"));
    Fetch("/missing");
    events = Recorder();
    // After a 404 the same object fetches again and goes through the full event sequence.
    Fetch("/file");
    EXPECT_EQ(events.events, (Events{"Connected", "QuerySent", "Disconnected"}));
    EXPECT_EQ(Downloaded(), "second try");
}

TEST_F(DataConnectionTest, TheOwnerMayDestroyTheConnectionInAnEvent) {
    // The owner drops its own connection in the first `BytesReceived`. With 16-byte packets of a
    // 4096-byte body, more pieces are pending, so a second callback or a watched socket left
    // behind would show.
    struct Dropping : DataConnectionEvents {
        std::unique_ptr<DataConnection> connection;
        int pieces = 0;
        void BytesReceived(std::int32_t, std::int32_t) override {
            ++pieces;
            connection.reset();
        }
    } owner;
    owner.connection = std::make_unique<DataConnection>(
        DataConnectionServices{network, *loop, ctx().services.files}, owner);
    owner.connection->FileName = TempFile("dropped.bin");
    owner.connection->PacketSize = 16;
    server.Serve("/file", ScriptedReply::Ok(std::string(4096, 'd')));
    owner.connection->FetchURLString(server.Address() + "/file");
    RunUntil([&] { return owner.pieces > 0; });
    EXPECT_EQ(owner.pieces, 1);
    EXPECT_FALSE(loop->RunOnce(0)) << "nothing is watched any more";
}

TEST_F(DataConnectionTest, ABodyInMemoryIsLimited) {
    // With `ToBuffer` set, the body is kept in memory and no file is made. A body one byte over
    // `kBufferLimit` fails with 0, and the buffer never grows past the limit.
    connection.ToBuffer = true;
    server.Serve("/small", ScriptedReply::Ok("Kehrwisch Final: 1.6.1..1048\n"));
    Fetch("/small");
    EXPECT_EQ(connection.GetBuffer(), "Kehrwisch Final: 1.6.1..1048\n");
    EXPECT_FALSE(HostExists(Host(connection.FileName)));

    events = Recorder();
    ScriptedReply huge = ScriptedReply::Status("HTTP/1.0 200 OK");
    huge.generatedBytes = DataConnection::kBufferLimit + 1;
    server.Serve("/huge", huge);
    Fetch("/huge");
    EXPECT_EQ(events.events.back(), "DownloadFailed 0");
    EXPECT_LE(connection.GetBuffer().size(), DataConnection::kBufferLimit);
}

TEST(ReplyHeader, ReadsStatusLengthAndLocation) {
    // Header names match in any case and values are trimmed. A line without a colon is skipped. A
    // status line with no code gives 999, and a missing length leaves the optional empty.
    const ReplyHeader header = ParseReplyHeader(
        "HTTP/1.1 206 Partial Content\r\nCONTENT-LENGTH: 42\r\nlocation:   /a  \r\n"
        "no colon here\r\nX: y\r\n\r\n");
    EXPECT_EQ(header.status, 206);
    EXPECT_EQ(header.contentLength, 42);
    EXPECT_EQ(header.location, "/a");
    EXPECT_EQ(ParseReplyHeader("HTTP/1.0 200\r\n\r\n").status, 200);
    EXPECT_EQ(ParseReplyHeader("HTTP/1.0\r\n\r\n").status, 999);
    EXPECT_FALSE(ParseReplyHeader("HTTP/1.0 200 OK\r\n\r\n").contentLength.has_value());
}

TEST(HttpAddress, SplitsHostAndPort) {
    // The scheme matches in any case and the host is lower-cased. The port defaults to 80, and an
    // empty port or an empty host is refused.
    const std::optional<HttpAddress> address = SplitHttpAddress("HTTP://Update.Example:8080/x/y");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->host, "update.example");
    EXPECT_EQ(address->port, 8080);
    EXPECT_EQ(SplitHttpAddress("http://host")->port, 80);
    EXPECT_FALSE(SplitHttpAddress("http://host:/x"));
    EXPECT_FALSE(SplitHttpAddress("http://:80/x"));
}

}  // namespace
}  // namespace kw::test
