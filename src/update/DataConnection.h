#pragma once
// `DataConnection`: downloads one address over HTTP/1.0 into a file (or, for short replies, into
// memory). Its socket's notifications are handled one at a time on the thread that owns the
// watcher it is given: the window's event loop, or a poll loop. Progress, completion and
// failure go to the owner as events; every failure is told once, with a code of
// `FailureToString`, and the object stays usable for the next `FetchURLString`.
//
// A server cannot make it loop or eat memory: the header is limited to kHeaderLimit bytes, a
// body in memory to kBufferLimit, any body to 2 GiB (the counts are 32-bit), and a download to
// kRedirectLimit redirects.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Network.h"

namespace kw {

/// The notifications `ProcessMessage` acts on.
inline constexpr int kSocketReadable = 1;
inline constexpr int kSocketWritable = 2;
inline constexpr int kSocketClosed = 32;

/// The events of a `DataConnection`. The owner may disconnect or destroy the connection from
/// within any of them; nothing of the connection runs on afterwards.
class DataConnectionEvents {
  public:
    virtual ~DataConnectionEvents() = default;
    /// The connection to the server is made (not again after a redirect).
    virtual void Connected(std::int32_t /*id*/) {}
    virtual void QuerySent(std::int32_t /*id*/) {}
    /// After every piece of the body written; `lByteCount` = `ReceivedBytes`.
    virtual void BytesReceived(std::int32_t /*lByteCount*/, std::int32_t /*id*/) {}
    /// A 301 or 302 reply with a new location while `AutoRedirect` is false; the download is
    /// over, nothing more follows.
    virtual void ObjectMoved(std::string_view /*sNewUrl*/, std::int32_t /*id*/) {}
    /// The download is complete.
    virtual void Disconnected(std::int32_t /*id*/) {}
    virtual void DownloadFailed(std::int32_t /*why*/, std::int32_t /*id*/) {}
};

struct DataConnectionServices {
    platform::Network& network;
    platform::SocketWatcher& watcher;
    platform::FileSystem& files;
};

class DataConnection {
  public:
    static constexpr std::size_t kHeaderLimit = 32 * 1024;
    static constexpr std::size_t kBufferLimit = 1024 * 1024;
    static constexpr int kRedirectLimit = 5;
    static constexpr int kConnectTimeoutMs = 10000;

    DataConnection(DataConnectionServices services, DataConnectionEvents& events);
    /// Closes socket and file without any event (`Cancel_Connect`).
    ~DataConnection();
    DataConnection(const DataConnection&) = delete;
    DataConnection& operator=(const DataConnection&) = delete;

    // What the owner sets before a download.
    std::string URL;       ///< the address sent in the request line
    std::string Hostname;  ///< host to connect to (name or numeric address)
    std::int32_t Port = 80;
    std::string FileName;     ///< Windows path of the file that receives the body
    std::int32_t ID = 0;      ///< handed back with every event
    bool AllowCache = false;  ///< false: the request asks for no cached copy
    bool AutoRedirect = true;
    std::int32_t MaxDownload = -1;   ///< stop after this many body bytes; negative: no limit
    std::int32_t PacketSize = 1024;  ///< bytes asked for by one receive call
    bool ToBuffer = false;           ///< the body goes to `GetBuffer()`, not to a file

    /// Status code of the last reply; 999 when its status line could not be read.
    std::int32_t HTTPReply() const { return httpReply_; }
    /// The reply's Content-Length; -1 when it has none.
    std::int32_t DownloadLength() const { return downloadLength_; }
    /// Body bytes taken so far, never more than a non-negative `MaxDownload`.
    std::int32_t ReceivedBytes() const { return static_cast<std::int32_t>(received_); }
    std::int32_t RealReceivedBytes() const { return ReceivedBytes(); }
    bool IsConnected() const { return connected_; }
    /// The socket's handle; -1 after a completed close, 0 after `Disconnect` or before any.
    std::int32_t SocketHandle() const { return socketHandle_; }
    /// The body of a download with `ToBuffer`.
    const std::string& GetBuffer() const { return buffer_; }

    /// Takes host and port from the address ("http://host:port/..."), keeps the address as
    /// `URL` and starts `FetchURL`; an address that is not plain http fails with code 11.
    void FetchURLString(std::string_view sURL);
    /// Creates the file, connects (waiting for the connection, at most kConnectTimeoutMs) and
    /// leaves the rest to the socket's notifications.
    void FetchURL();
    /// Aborts an open connection; ends with `DownloadFailed` code 1.
    void Disconnect();
    /// Handles one notification: kSocketReadable, kSocketWritable or kSocketClosed.
    void ProcessMessage(int message);

  private:
    enum class Next { Go, Stop };

    void OnReady(unsigned ready);
    void SendRequest();
    void ReadPending(bool untilEmpty);
    Next TakePiece(const char* data, std::size_t length);
    Next TakeHeader();
    Next TakeBody(const char* data, std::size_t length);
    void FinishClose();
    void EndWithFailure(std::int32_t why);
    /// Ends the download without an event; the error of closing the file.
    [[nodiscard]] platform::WinError End();
    [[nodiscard]] platform::WinError CloseFileAndSocket();
    void CloseSocket();
    std::string Request() const;
    bool LimitMet() const { return MaxDownload >= 0 && received_ >= MaxDownload; }

    DataConnectionServices services_;
    DataConnectionEvents& events_;
    std::shared_ptr<bool> alive_;  ///< false once destroyed: an event's owner may destroy it

    std::unique_ptr<platform::StreamSocket> socket_;
    std::unique_ptr<platform::OutputFile> file_;
    std::string buffer_;
    std::vector<char> piece_;
    std::string request_;
    std::size_t sent_ = 0;
    std::string header_;

    std::int32_t httpReply_ = 0;
    std::int32_t downloadLength_ = -1;
    std::int64_t received_ = 0;
    std::int32_t socketHandle_ = 0;
    int redirects_ = 0;
    bool connected_ = false;
    bool headerPhase_ = true;
    bool redirecting_ = false;
    bool aborted_ = false;
    bool broken_ = false;  ///< the connection failed instead of ending
    bool closed_ = false;  ///< the close has been processed
};

}  // namespace kw
