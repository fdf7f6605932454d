/*
 * Runs the version query and turns the reply into a fresh UpdateWindowModel. The model records
 * which final, beta and plug-in builds the server offers and whether each is newer than the
 * running build or the shipped plug-in file. It also holds the message and the Update buttons to
 * enable. Both entry points fill the running version before check_update, which carries over only
 * those fields. At start-up a newer version either opens the window or, without a display, goes
 * out as one line.
 */
#include "update/UpdateCheck.h"

#include "config/IniFile.h"
#include "config/PlugInFileLimit.h"
#include "session/ErrorLog.h"
#include "session/MessageIds.h"
#include "session/ProgramVersion.h"
#include "session/Session.h"
#include "text/LeadingNumber.h"
#include "update/HttpAddress.h"
#include "update/UpdateAddresses.h"
#include "update/UpdateState.h"
#include "update/VersionQuery.h"
#include "update/VersionReply.h"

namespace kw {
namespace {

constexpr const char* kNewPlugInFile = "Es liegt eine neue Plugin-Datei vor.";
constexpr const char* kWindowTitle = " Kehrwisch Update-Info";

std::string ShippedPlugInBuild(Session& ctx) {
    // Held to the plug-in files' limit like every read of a plug-in file.
    const std::unique_ptr<platform::MappedFile> file = MapPlugInFile(ctx, PlugInFilePath(ctx));
    // A file that cannot be mapped gives "", so the window shows "Build " with no number.
    return file ? IniTextValue(file->Contents(), "Versionsinfo", "Build") : "";
}

/// What the model shows of the running program.
void FillRunningVersion(Session& ctx, UpdateWindowModel& model) {
    model.yourVersion = RunningVersionText(kVersionSuffix);
    model.yourPlugInFile = "Build " + ShippedPlugInBuild(ctx);
}

std::string CheckMessage(Session& ctx, const UpdateWindowModel& model) {
    const Language& language = ctx.language;
    // The cases are tried in this order, so a newer program version outranks a newer plug-in file
    // in the message.
    if (model.newerFinal && model.newerBeta) return language.Message(msg::kUpdateNewerBoth);
    if (model.newerFinal) return language.Message(msg::kUpdateNewerFinal);
    if (model.newerBeta) return language.Message(msg::kUpdateNewerBeta);
    if (!model.newerPlugIn) return language.Message(msg::kUpdateCurrent);
    return kNewPlugInFile;
}

/// The newer version in one line, for a start without a display.
void TellNewerVersion(Session& ctx, const UpdateWindowModel& model) {
    std::string text = model.message;
    if (model.newerFinal)
        text += " " + ctx.language.Message(msg::kUpdateCurrentVersionLabel) + " " +
                model.currentVersion;
    if (model.newerBeta)
        text += " " + ctx.language.Message(msg::kUpdateCurrentBetaLabel) + " " + model.currentBeta;
    text += " " + HomepageAddress(ctx);
    ctx.services.ui.ShowMessage(text, kWindowTitle, MessageKind::Information);
    WriteErrorLogFile(ctx, text);
}

}  // namespace

void LoadUpdateWindow(Session& ctx, platform::Network* network, UpdateWindowModel& model) {
    FillRunningVersion(ctx, model);
    check_update(ctx, network, model, 0);
}

bool check_update(Session& ctx, platform::Network* network, UpdateWindowModel& model, int Status) {
    const std::string reply = VersionQuery(ctx, network);
    // A fresh model keeps anything from an earlier check from surviving. Only the two fields of
    // the running program are carried over, and the model is replaced on failure too.
    UpdateWindowModel checked;
    checked.yourVersion = model.yourVersion;
    checked.yourPlugInFile = model.yourPlugInFile;
    if (!IsValidVersionReply(reply)) {
        checked.message = ctx.language.Message(msg::kUpdateCheckFailed);
        model = checked;
        return false;
    }
    const VersionReply parsed = ParseVersionReply(reply);
    const long running = LeadingNumber(kBuildNumber);
    if (parsed.final) {
        checked.finalRecord = *parsed.final;
        checked.currentVersion = parsed.final->Text();
        checked.newerFinal = parsed.final->build > running;
    }
    checked.betaRowVisible = parsed.beta.has_value();
    if (parsed.beta) {
        checked.betaRecord = *parsed.beta;
        checked.currentBeta = parsed.beta->Text();
        checked.newerBeta = parsed.beta->build > running;
    }
    if (!parsed.plugInBuild.empty()) {
        checked.serverPlugInBuild = parsed.plugInBuild;
        checked.currentPlugInFile = "Build " + parsed.plugInBuild;
    }
    // Without a plug-in build in the reply, serverPlugInBuild keeps the fresh model's value and is
    // compared as it stands.
    checked.newerPlugIn =
        LeadingNumber(ShippedPlugInBuild(ctx)) < LeadingNumber(checked.serverPlugInBuild);
    checked.message = CheckMessage(ctx, checked);
    checked.updateButtons = {checked.newerFinal, checked.newerBeta, checked.newerPlugIn};
    checked.downloadAreaVisible = checked.newerFinal || checked.newerBeta || checked.newerPlugIn;
    model = checked;

    // The plug-in file never counts here: with Status 2 and only a newer plug-in file, the result
    // is false and there is no beep.
    const bool result = Status == 1   ? model.newerFinal
                        : Status == 2 ? model.newerFinal || model.newerBeta
                                      : false;
    if (result) ctx.services.ui.Beep();
    return result;
}

int CheckForUpdateAtStart(Session& ctx, UpdateState& update, int level) {
    if (!update.network) return 0;
    const std::optional<HttpAddress> server = SplitHttpAddress(UpdateServer(ctx));
    // An unreadable server address or no answer to the ping skips the check without a word.
    if (!server || !update.network->Ping(server->host, server->port)) return 0;
    UpdateWindowModel& model = update.window;
    FillRunningVersion(ctx, model);
    if (!check_update(ctx, update.network, model, level)) return 0;
    // The answer is 1 only when a display exists; without one, the finding is told below and 0 is
    // returned.
    if (ctx.services.ui.ShowsWindows()) return 1;
    TellNewerVersion(ctx, model);
    return 0;
}

}  // namespace kw
