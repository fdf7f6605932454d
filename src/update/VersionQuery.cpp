/*
 * Fetches the update server's version reply, trying up to kVersionQueryAttempts times. Each
 * attempt builds its own socket loop and a DataConnection that keeps the body in memory, starts
 * the fetch and pumps the loop until ReplyEvents reports an end or the attempt's deadline passes.
 * Only a transfer that ends in a disconnect yields its buffer; anything else moves on to the next
 * attempt.
 */
#include "update/VersionQuery.h"

#include <chrono>

#include "session/Session.h"
#include "update/DataConnection.h"
#include "update/UpdateAddresses.h"

namespace kw {
namespace {

constexpr std::int32_t kReadSize = 2048;

class ReplyEvents : public DataConnectionEvents {
  public:
    // This is the only event that sets complete; a failure or a moved object only ends the wait.
    void Disconnected(std::int32_t) override { done = complete = true; }
    void DownloadFailed(std::int32_t, std::int32_t) override { done = true; }
    void ObjectMoved(std::string_view, std::int32_t) override { done = true; }

    bool done = false;
    bool complete = false;
};

/// One attempt: the reply's body, or nothing.
std::optional<std::string> Attempt(Session& ctx, platform::Network& network,
                                   const std::string& address) {
    using Clock = std::chrono::steady_clock;
    const std::unique_ptr<platform::SocketLoop> loop = network.NewLoop();
    ReplyEvents events;
    DataConnection connection({network, *loop, ctx.services.files}, events);
    connection.ToBuffer = true;
    connection.PacketSize = kReadSize;
    connection.FetchURLString(address);
    // The deadline is fixed once per attempt, so the attempt's whole wait is capped, not each loop
    // pass.
    const auto deadline = Clock::now() + std::chrono::milliseconds(kVersionQueryAttemptMs);
    while (!events.done) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // The time left is recomputed each pass and becomes RunOnce's timeout; the wait also ends
        // as soon as RunOnce returns false.
        if (left <= 0 || !loop->RunOnce(static_cast<int>(left))) break;
    }
    if (!events.complete) return std::nullopt;
    return connection.GetBuffer();
}

}  // namespace

std::string VersionQuery(Session& ctx, platform::Network* network) {
    if (!network) return "";
    const std::string address = VersionQueryAddress(ctx);
    for (int attempt = 0; attempt < kVersionQueryAttempts; ++attempt) {
        // Pending window events run before every attempt, so the window keeps answering between
        // tries.
        ctx.services.ui.ProcessPendingEvents();
        if (std::optional<std::string> reply = Attempt(ctx, *network, address)) return *reply;
    }
    return "";
}

}  // namespace kw
