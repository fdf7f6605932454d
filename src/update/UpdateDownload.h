#pragma once
// The download of the update window: the "Update" buttons, the progress, "Abbrechen", and the
// hand-over of a verified download to the main window, which starts it at exit.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Network.h"
#include "update/DataConnection.h"

namespace kw {

struct Session;
struct UpdateState;
struct UpdateWindowModel;

/// What the update window does for its download.
class UpdateDownloadView {
  public:
    virtual ~UpdateDownloadView() = default;
    /// The model changed.
    virtual void Changed() = 0;
    /// The download is complete and its signature verified; the main window has its update
    /// request. Close the window, and end the program when `endProgram` (a program setup).
    virtual void Finished(bool endProgram) = 0;
};

class UpdateDownload : private DataConnectionEvents {
  public:
    /// The signature file beside a download is read up to this size.
    static constexpr std::int32_t kSignatureLimit = 4096;
    static constexpr std::int32_t kPacketSize = 10000;

    /// `watcher` delivers the socket notifications (the window's event loop); a verified
    /// download becomes `update.request`.
    UpdateDownload(Session& ctx, UpdateState& update, UpdateWindowModel& model,
                   platform::SocketWatcher& watcher, UpdateDownloadView& view);
    ~UpdateDownload() override;

    /// "Update" button `index` (0 final, 1 beta, 2 plug-in file): downloads its setup into the
    /// temp folder, then "<setup>.sig" beside it. An earlier download is dropped without a word.
    void Start(int index);
    /// "Abbrechen".
    void Cancel();

  private:
    enum class Phase { Setup, Signature };

    void BytesReceived(std::int32_t lByteCount, std::int32_t id) override;
    void Disconnected(std::int32_t id) override;
    void DownloadFailed(std::int32_t why, std::int32_t id) override;
    void Complete();
    void Refuse();
    void Fail(std::string_view reason);
    std::string ProgressText(std::int64_t seconds, double received, double length) const;

    Session& ctx_;
    UpdateState& update_;
    UpdateWindowModel& model_;
    platform::SocketWatcher& watcher_;
    UpdateDownloadView& view_;
    std::unique_ptr<DataConnection> connection_;
    Phase phase_ = Phase::Setup;
    std::string address_;
    std::string file_;  ///< Windows path of the setup in the temp folder
    std::int64_t startTime_ = 0;
    std::int32_t setupBytes_ = 0;  ///< the setup's size, once it is complete
};

/// The parameters a setup is started with: "/S /run /askebay /noshortcut /D=" & the program
/// folder & "\" (not doubled for a drive root).
std::string SetupParameters(const Session& ctx);

}  // namespace kw
