/*
 * Runs one HTTP/1.0 GET as a chain of steps driven by socket readiness. FetchURLString checks the
 * address, and FetchURL opens the file and the socket and watches the socket. SendRequest writes
 * the request and then watches for reading only. ReadPending then feeds pieces to TakePiece, which
 * collects the header, lets TakeHeader accept, redirect or refuse the reply, and passes the body
 * to TakeBody. Any step that goes on after raising an event first copies alive_ and checks it
 * afterwards, because the owner may destroy the connection inside the event.
 */
#include "update/DataConnection.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "update/FailureText.h"
#include "update/HttpAddress.h"
#include "update/ReplyHeader.h"

namespace kw {
namespace {

using platform::SocketIo;
using platform::SocketWatcher;

// The largest body the 32-bit counts can report; a larger Content-Length or file body is refused.
constexpr std::int64_t kLargestBody = std::numeric_limits<std::int32_t>::max();
// Caps PacketSize, so that one receive buffer is at most 1 MiB.
constexpr std::int32_t kPieceLimit = 1024 * 1024;
/// Full pieces read in one notification before the loop gets its turn again, so that a fast
/// server does not keep a window from repainting or its cancel button from working.
constexpr int kPiecesPerNotification = 64;

}  // namespace

DataConnection::DataConnection(DataConnectionServices services, DataConnectionEvents& events)
    : services_(services), events_(events), alive_(std::make_shared<bool>(true)) {}

// alive_ is cleared first, so that an OnReady, Disconnect or TakeBody still on the stack stops
// touching members once this object is gone.
DataConnection::~DataConnection() {
    *alive_ = false;
    CloseSocket();
    if (file_) (void)file_->Close();
}

void DataConnection::FetchURLString(std::string_view sURL) {
    const std::optional<HttpAddress> address = SplitHttpAddress(sURL);
    if (!address || !IsPlainRequestTarget(sURL)) {
        // Nothing is fetched: an earlier host must not receive a request meant for another.
        events_.DownloadFailed(kFailNotHttp, ID);
        return;
    }
    // URL keeps the address as it was given; only Hostname comes back lower-cased from
    // SplitHttpAddress.
    URL = std::string(sURL);
    Hostname = address->host;
    Port = address->port;
    FetchURL();
}

// Serves both a fresh fetch and a redirect. With redirecting_ set, the redirect count, the buffer
// and the open file are kept, so the final reply's body lands in the file opened for the first
// request.
void DataConnection::FetchURL() {
    headerPhase_ = true;
    header_.clear();
    received_ = 0;
    downloadLength_ = -1;
    httpReply_ = 0;
    aborted_ = broken_ = closed_ = false;
    if (!redirecting_) {
        redirects_ = 0;
        buffer_.clear();
        if (file_) (void)file_->Close();
        file_.reset();
        if (!ToBuffer) {
            platform::WinError error = platform::kErrorSuccess;
            file_ = services_.files.CreateForWriting(FileName, error);
            if (!file_) {
                events_.DownloadFailed(kFailFile, ID);
                return;
            }
        }
    }
    CloseSocket();
    std::string error;
    socket_ = services_.network.Connect(Hostname, Port, kConnectTimeoutMs, error);
    // The flag is consumed before any event, so that a later FetchURL by the owner starts fresh;
    // here it only keeps a second Connected from being raised.
    const bool redirected = std::exchange(redirecting_, false);
    if (!socket_) {
        connected_ = false;
        (void)CloseFileAndSocket();
        events_.DownloadFailed(kFailConnect, ID);
        return;
    }
    socketHandle_ = socket_->Handle();
    connected_ = true;
    request_ = Request();
    sent_ = 0;
    // Writable readiness drives SendRequest until the whole request is out.
    services_.watcher.Watch(socketHandle_, SocketWatcher::kReadable | SocketWatcher::kWritable,
                            [this](unsigned ready) { OnReady(ready); });
    if (!redirected) events_.Connected(ID);
}

// Setting aborted_ makes FinishClose report code 1 rather than completion or an early close. The
// fields after the alive_ check are left untouched if the owner destroyed the connection in that
// event, and socketHandle_ ends as 0 instead of End's -1.
void DataConnection::Disconnect() {
    if (!connected_) return;
    aborted_ = true;
    redirecting_ = false;
    socket_->ShutdownBoth();
    const std::shared_ptr<bool> alive = alive_;
    FinishClose();
    if (!*alive) return;
    socketHandle_ = 0;
    connected_ = false;
}

void DataConnection::ProcessMessage(int message) {
    switch (message) {
        case kSocketWritable:
            if (connected_) SendRequest();
            break;
        case kSocketReadable:
            if (connected_) ReadPending(false);
            break;
        case kSocketClosed:
            // A close arriving after the close was already processed is ignored. Otherwise the
            // rest of the data is drained until the socket would block, which processes the close.
            if (!connected_ || closed_) break;
            socket_->ShutdownSending();
            ReadPending(true);
            break;
        default:
            break;
    }
}

void DataConnection::OnReady(unsigned ready) {
    const std::shared_ptr<bool> alive = alive_;
    // Writable is handled before readable, and the readable step is skipped if the first one
    // destroyed the object.
    if (ready & SocketWatcher::kWritable) ProcessMessage(kSocketWritable);
    if (*alive && (ready & SocketWatcher::kReadable)) ProcessMessage(kSocketReadable);
}

void DataConnection::SendRequest() {
    if (sent_ == request_.size()) return;
    const SocketIo io = socket_->Send(request_.data() + sent_, request_.size() - sent_);
    if (io.status == SocketIo::Status::WouldBlock) return;
    if (io.status != SocketIo::Status::Done) {
        EndWithFailure(kFailSend);
        return;
    }
    sent_ += io.bytes;
    // After a partial send, the rest goes out on the next writable notification.
    if (sent_ < request_.size()) return;
    // Once the request is fully sent, writable readiness is no longer watched, so it stops waking
    // the loop.
    services_.watcher.Watch(socketHandle_, SocketWatcher::kReadable,
                            [this](unsigned ready) { OnReady(ready); });
    events_.QuerySent(ID);
}

void DataConnection::ReadPending(bool untilEmpty) {
    const auto size = static_cast<std::size_t>(std::clamp(PacketSize, 1, kPieceLimit));
    piece_.resize(size);
    // While draining after a close the loop has no bound; otherwise it reads at most
    // kPiecesPerNotification full pieces.
    for (int round = 0; untilEmpty || round < kPiecesPerNotification; ++round) {
        const SocketIo io = socket_->Receive(piece_.data(), size);
        if (io.status == SocketIo::Status::WouldBlock) {
            if (untilEmpty) FinishClose();
            return;
        }
        if (io.status != SocketIo::Status::Done) {
            // Only Failed marks the connection as broken; Closed is the server's orderly end.
            broken_ = io.status == SocketIo::Status::Failed;
            FinishClose();
            return;
        }
        if (TakePiece(piece_.data(), io.bytes) == Next::Stop) return;
        // A short read means the socket holds nothing more for now, so the loop waits for the next
        // notification.
        if (io.bytes < size && !untilEmpty) return;
    }
}

DataConnection::Next DataConnection::TakePiece(const char* data, std::size_t length) {
    if (!headerPhase_) return TakeBody(data, length);
    // The search starts three bytes back, so that a "\r\n\r\n" split across pieces is still found:
    // with 100 header bytes ending in "\r\n\r", it starts at 97.
    const std::size_t searchFrom = header_.size() >= 3 ? header_.size() - 3 : 0;
    header_.append(data, length);
    const std::size_t end = header_.find("\r\n\r\n", searchFrom);
    if (end == std::string::npos) {
        if (header_.size() <= kHeaderLimit) return Next::Go;
        EndWithFailure(kFailReply);
        return Next::Stop;
    }
    // Bytes after the blank line already belong to the body.
    const std::string body = header_.substr(end + 4);
    header_.resize(end + 4);
    headerPhase_ = false;
    if (TakeHeader() == Next::Stop) return Next::Stop;
    return body.empty() ? Next::Go : TakeBody(body.data(), body.size());
}

DataConnection::Next DataConnection::TakeHeader() {
    const ReplyHeader reply = ParseReplyHeader(header_);
    httpReply_ = reply.status;
    if (reply.contentLength) {
        if (*reply.contentLength > kLargestBody) {
            EndWithFailure(kFailReply);
            return Next::Stop;
        }
        downloadLength_ = static_cast<std::int32_t>(*reply.contentLength);
    }
    // A 200 or 206 starts the body over: the buffer is emptied and the file is rewound before any
    // body byte is taken.
    if (reply.status == 200 || reply.status == 206) {
        if (reply.status == 206) received_ = 0;
        buffer_.clear();
        if (file_ && file_->Restart() != platform::kErrorSuccess) {
            EndWithFailure(kFailFile);
            return Next::Stop;
        }
        return Next::Go;
    }
    const bool moved = (reply.status == 301 || reply.status == 302) && !reply.location.empty();
    // Redirects are counted only with AutoRedirect: redirects_ starts at 0, so five redirects are
    // followed and the sixth (6 > kRedirectLimit) fails with code 4.
    if (!moved || (AutoRedirect &&
                   (++redirects_ > kRedirectLimit || !IsPlainRequestTarget(reply.location)))) {
        EndWithFailure(kFailReply);
        return Next::Stop;
    }
    if (AutoRedirect) {
        // The same host and port and the same file; the request line carries the new address.
        redirecting_ = true;
        URL = reply.location;
        // FetchURL has replaced the socket, so Stop makes ReadPending return instead of reading
        // on.
        FetchURL();
        return Next::Stop;
    }
    (void)End();
    events_.ObjectMoved(reply.location, ID);
    return Next::Stop;
}

DataConnection::Next DataConnection::TakeBody(const char* data, std::size_t length) {
    auto n = static_cast<std::int64_t>(length);
    // The piece is trimmed to the limit: with MaxDownload 1000, received_ 900 and a 300-byte
    // piece, 100 bytes are kept; if received_ is already at 1000, the connection is closed without
    // writing anything.
    if (MaxDownload >= 0 && received_ + n >= MaxDownload) {
        n = std::max<std::int64_t>(0, MaxDownload - received_);
        if (n == 0) {
            socket_->ShutdownBoth();
            FinishClose();
            return Next::Stop;
        }
    }
    // A body in memory is held to kBufferLimit (1 MiB), and a body in a file to kLargestBody.
    if (received_ + n > (ToBuffer ? static_cast<std::int64_t>(kBufferLimit) : kLargestBody)) {
        // More than the client can take: what it has would be reported as complete.
        EndWithFailure(kFailClosedEarly);
        return Next::Stop;
    }
    received_ += n;
    if (!file_) {
        buffer_.append(data, static_cast<std::size_t>(n));
    } else if (file_->Write(data, static_cast<std::size_t>(n)) != platform::kErrorSuccess) {
        EndWithFailure(kFailFile);
        return Next::Stop;
    }
    const std::shared_ptr<bool> alive = alive_;
    events_.BytesReceived(ReceivedBytes(), ID);
    // Stops if the owner destroyed the connection or disconnected it during BytesReceived.
    if (!*alive || !connected_) return Next::Stop;
    if (!LimitMet()) return Next::Go;
    // The limit is reached: no need to wait for the server's close.
    socket_->ShutdownBoth();
    FinishClose();
    return Next::Stop;
}

// closed_ lets only the first close raise an event. The first reason that applies wins: abort,
// then a file error, then an incomplete reply, else completion. For example, Content-Length 5000
// with 3000 bytes received and no MaxDownload gives code 0.
void DataConnection::FinishClose() {
    if (closed_) return;
    const bool fileFailed = End() != platform::kErrorSuccess;
    const bool incomplete = headerPhase_ || broken_ ||
                            (downloadLength_ != -1 && received_ != downloadLength_ && !LimitMet());
    if (aborted_)
        events_.DownloadFailed(kFailAborted, ID);
    else if (fileFailed)
        events_.DownloadFailed(kFailFile, ID);
    else if (incomplete)
        events_.DownloadFailed(kFailClosedEarly, ID);
    else
        events_.Disconnected(ID);
}

void DataConnection::EndWithFailure(std::int32_t why) {
    (void)End();
    events_.DownloadFailed(why, ID);
}

platform::WinError DataConnection::End() {
    connected_ = false;
    closed_ = true;
    // -1 marks a close that was processed, as opposed to the 0 that Disconnect leaves.
    socketHandle_ = -1;
    return CloseFileAndSocket();
}

platform::WinError DataConnection::CloseFileAndSocket() {
    CloseSocket();
    if (!file_) return platform::kErrorSuccess;
    const platform::WinError error = file_->Close();
    file_.reset();
    return error;
}

void DataConnection::CloseSocket() {
    if (!socket_) return;
    services_.watcher.Unwatch(socket_->Handle());
    socket_.reset();
}

std::string DataConnection::Request() const {
    // With HTTP/1.0 and no keep-alive, the server closes after the body, and that close ends the
    // download.
    std::string request = "GET " + URL + " HTTP/1.0\r\n";
    request += "Accept: */*\r\n";
    request += "User-Agent: Kehrwisch Online-Update\r\n";
    request += "Host: " + Hostname + "\r\n";
    if (!AllowCache) request += "Pragma: no-cache\r\nCache-Control: no-cache\r\n";
    return request + "\r\n";
}

}  // namespace kw
