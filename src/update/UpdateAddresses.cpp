/*
 * Builds the update server's addresses from the setting "UpdateServer" and fixed paths, and the
 * path of the local plug-in file. A setup's address is derived from the version record the check
 * found. Its last path segment later becomes the download's file name in the temp folder.
 */
#include "update/UpdateAddresses.h"

#include "config/ConfigStore.h"
#include "session/FileHelpers.h"
#include "session/ProgramVersion.h"
#include "session/Session.h"
#include "update/UpdateWindowModel.h"

namespace kw {
namespace {

std::string SafeNamePart(std::string_view text) {
    std::string out;
    for (char c : text) {
        const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        if (safe) out += c;
    }
    return out;
}

// Major 5, minor 2, revision 7 and suffix "Final 1" give
// "/filedl/Setup_Kehrwisch_5.2.7_Final1.exe".
std::string SetupPath(const VersionRecord& record, std::string_view suffix) {
    return "/filedl/Setup_Kehrwisch_" + std::to_string(record.major) + "." +
           std::to_string(record.minor) + "." + std::to_string(record.revision) + "_" +
           SafeNamePart(suffix) + ".exe";
}

}  // namespace

std::string UpdateServer(Session& ctx) {
    std::string server = GetConfig(ctx, kSection, kUpdateServerKey);
    while (!server.empty() && (server.back() == '/' || server.back() == ' ')) server.pop_back();
    return server.empty() ? std::string(kDefaultUpdateServer) : server;
}

std::string VersionQueryAddress(Session& ctx) {
    return UpdateServer(ctx) + "/checkversion.php?prog=kw&build=" + kBuildNumber;
}

std::string DownloadAddress(Session& ctx, const UpdateWindowModel& model, int index) {
    // Any index other than 0 or 1 keeps the plug-in setup's path.
    std::string path = "/filedl/" + std::string(kPlugInSetupName) + ".exe";
    if (index == 0) path = SetupPath(model.finalRecord, model.finalRecord.suffix);
    if (index == 1) {
        std::string suffix = model.betaRecord.suffix;
        // " Beta " is joined to "Beta" before the remaining blanks are dropped, so "rc Beta 3"
        // turns into "rcBeta3".
        for (std::size_t at = suffix.find(" Beta "); at != std::string::npos;
             at = suffix.find(" Beta ", at))
            suffix.replace(at, 6, "Beta");
        path = SetupPath(model.betaRecord, suffix);
    }
    return UpdateServer(ctx) + path;
}

std::string ChangelogAddress(Session& ctx) {
    return UpdateServer(ctx) + "/versionsinfo.php?prog=kw" +
           (ctx.language.IsBuiltIn() ? "" : "&lang=en");
}

std::string HomepageAddress(const Session& ctx) {
    return std::string(kHomePage) + (ctx.language.IsBuiltIn() ? "" : "?lang=en");
}

std::string PlugInFilePath(const Session& ctx) {
    return BuildPath(ctx.dataFolder, kPlugInFileName);
}

}  // namespace kw
