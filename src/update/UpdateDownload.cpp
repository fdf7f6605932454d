/*
 * Drives one update download in two phases over a single DataConnection. The setup goes into the
 * temp folder first, then "<setup>.sig" beside it, with the connection's file name, size limit and
 * address switched between the phases. Disconnected moves to the signature phase, then verifies
 * and either completes or refuses. Every step updates the shared model and calls view_.Changed().
 * A verified download becomes update_.request.
 */
#include "update/UpdateDownload.h"

#include "config/PlugInFileLimit.h"
#include "config/SpecialFolders.h"
#include "session/Session.h"
#include "update/DownloadStatus.h"
#include "update/FailureText.h"
#include "update/PlugInDownload.h"
#include "update/Signature.h"
#include "update/UpdateAddresses.h"
#include "update/UpdateState.h"
#include "update/UpdateWindowModel.h"

namespace kw {
namespace {

constexpr const char* kTitle = " Online-Update";
constexpr const char* kFailed = "Download fehlgeschlagen !\r\n";
constexpr const char* kNotSigned =
    "Die Datei ist nicht vom Hersteller signiert (die Signatur fehlt oder passt nicht). "
    "Sie wurde gelöscht und wird nicht gestartet.";

}  // namespace

UpdateDownload::UpdateDownload(Session& ctx, UpdateState& update, UpdateWindowModel& model,
                               platform::SocketWatcher& watcher, UpdateDownloadView& view)
    : ctx_(ctx), update_(update), model_(model), watcher_(watcher), view_(view) {}

UpdateDownload::~UpdateDownload() = default;

void UpdateDownload::Start(int index) {
    address_ = DownloadAddress(ctx_, model_, index);
    // The busy state is set before the network check so that Fail can reset it.
    model_.statusVisible = true;
    model_.busy = true;
    model_.progress = 0;
    model_.cancelVisible = true;
    model_.closeEnabled = false;
    view_.Changed();
    if (!update_.network) {
        Fail(UpdateFailureText(kFailConnect));
        return;
    }
    DataConnectionEvents& events = *this;
    connection_ = std::make_unique<DataConnection>(
        DataConnectionServices{*update_.network, watcher_, ctx_.services.files}, events);
    // The file name is the address's last path segment, so ".../filedl/Setup_KehrwischPlugins.exe"
    // is saved as "Setup_KehrwischPlugins.exe" under the temp folder.
    file_ = GetTempDir(ctx_) + address_.substr(address_.rfind('/') + 1);
    phase_ = Phase::Setup;
    startTime_ = ctx_.services.clock.Now();
    connection_->FileName = file_;
    connection_->AutoRedirect = true;
    connection_->AllowCache = false;
    connection_->PacketSize = kPacketSize;
    // A plug-in file is held to the plug-in files' limit: a larger one is never taken whole.
    connection_->MaxDownload = IsPlugInDownload(address_) ? PlugInDownloadByteLimit(ctx_) : -1;
    connection_->FetchURLString(address_);
}

void UpdateDownload::Cancel() {
    model_.busy = false;
    if (connection_ && connection_->IsConnected()) connection_->Disconnect();
    model_.status = ReceivedStatus(0);
    model_.progress = 0;
    model_.cancelVisible = false;
    model_.closeEnabled = true;
    view_.Changed();
}

void UpdateDownload::BytesReceived(std::int32_t lByteCount, std::int32_t) {
    // Bytes of the .sig fetch are not shown, so the status keeps the setup's progress.
    if (phase_ != Phase::Setup) return;
    const std::int32_t length = connection_->DownloadLength();
    if (length < 0) {
        model_.status = ReceivedStatus(lByteCount);
    } else {
        const std::int64_t elapsed = ctx_.services.clock.Now() - startTime_;
        // The time left is the elapsed time scaled by bytes left per byte received: 10 elapsed
        // with 2500 of 10000 bytes gives 10 * 7500 / 2500 = 30. With no bytes yet it is 0 rather
        // than a division by zero.
        const std::int64_t left = lByteCount > 0 ? elapsed * (length - lByteCount) / lByteCount : 0;
        model_.status = ProgressText(left, lByteCount, length);
        model_.progress = length > 0 ? static_cast<double>(lByteCount) / length : 0;
    }
    view_.Changed();
}

void UpdateDownload::Disconnected(std::int32_t) {
    if (phase_ == Phase::Signature) {
        if (IsSignedDownload(ctx_, file_))
            Complete();
        else
            Refuse();
        return;
    }
    setupBytes_ = connection_->ReceivedBytes();
    // A plug-in download is capped one byte over the limit, so a larger file shows as too large
    // here, and its .sig is never fetched.
    if (IsPlugInDownload(address_) && IsTooLargeForPlugInFile(ctx_, setupBytes_)) {
        (void)ctx_.services.files.DeleteFile(file_);
        Fail(PlugInDownloadTooLargeText(ctx_, file_));
        return;
    }
    phase_ = Phase::Signature;
    connection_->FileName = file_ + std::string(kSignatureSuffix);
    connection_->MaxDownload = kSignatureLimit;
    connection_->FetchURLString(address_ + std::string(kSignatureSuffix));
}

void UpdateDownload::DownloadFailed(std::int32_t why, std::int32_t) {
    // A failed fetch in the signature phase means no usable signature, so the setup and any
    // partial .sig are deleted. An abort, or a failure of the setup itself, only reports.
    if (phase_ == Phase::Signature && why != kFailAborted)
        Refuse();
    else
        Fail(UpdateFailureText(why));
}

void UpdateDownload::Complete() {
    // Received and length are both set to the setup's size, which gives the full status with the
    // total time taken.
    model_.status = ProgressText(ctx_.services.clock.Now() - startTime_, setupBytes_, setupBytes_);
    model_.progress = 1;
    model_.busy = false;
    model_.cancelVisible = false;
    update_.request = {true, file_, SetupParameters(ctx_)};
    view_.Changed();
    // A plug-in download does not end the program.
    view_.Finished(!IsPlugInDownload(address_));
}

void UpdateDownload::Refuse() {
    (void)ctx_.services.files.DeleteFile(file_);
    (void)ctx_.services.files.DeleteFile(file_ + std::string(kSignatureSuffix));
    Fail(kNotSigned);
}

void UpdateDownload::Fail(std::string_view reason) {
    model_.busy = false;
    model_.cancelVisible = false;
    model_.closeEnabled = true;
    view_.Changed();
    ctx_.services.ui.ShowMessage(kFailed + std::string(reason), kTitle, MessageKind::Exclamation);
}

std::string UpdateDownload::ProgressText(std::int64_t seconds, double received,
                                         double length) const {
    return ProgressStatus(seconds, received, length, ctx_.services.system.DecimalSeparator());
}

std::string SetupParameters(const Session& ctx) {
    const std::string& folder = ctx.programFolder;
    // A folder ending in a backslash gets none added: "C:\" gives "/D=C:\", while "C:\Prog" gives
    // "/D=C:\Prog\".
    const bool root = !folder.empty() && folder.back() == '\\';
    return "/S /run /askebay /noshortcut /D=" + folder + (root ? "" : "\\");
}

}  // namespace kw
