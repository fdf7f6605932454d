// The text-file procedures of the cleaner: cookies.txt, prefs.js, liprefs.js, localstore.rdf,
// downloads.rdf.
#include <string>

#include "cleaners/mozilla/MozillaTextFiles.h"
#include "cleaners/mozilla/NetscapeActions.h"
#include "deletion/DeletionMethods.h"
#include "session/ErrorBox.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/Session.h"

namespace kw {
namespace {

using platform::WinError;

std::optional<std::string> ReadText(Session& ctx, const std::string& path, WinError& error) {
    error = 0;
    return ctx.services.files.ReadFile(path, error);
}

/// Applies an edit to a text file and, outside a preview, writes the changed text back. The
/// number of removed entries; 0 when the file is missing or could not be changed.
double EditTextFile(Session& ctx, std::string_view procedure, const std::string& path,
                    TextEdit (*edit)(std::string_view)) {
    if (!FileExists(ctx, path)) return 0;
    WinError error = 0;
    const std::optional<std::string> text = ReadText(ctx, path, error);
    if (text) {
        const TextEdit result = edit(*text);
        if (result.count == 0 || ctx.run.preview) return result.count;
        error = ctx.services.files.WriteFileAtomic(path, result.text);
        if (error == 0) return result.count;
    }
    ShowErrorBox(ctx, procedure, static_cast<long>(error), platform::WinErrorText(error));
    return 0;
}

void LogCookieFileError(Session& ctx, WinError error, int step, const std::string& path) {
    WriteErrorLogFile(ctx, "Fehler bei GetCookieAnzahlNN (" + std::to_string(error) +
                               ") in Zeile: " + std::to_string(step) + path + "(" +
                               platform::WinErrorText(error) + ")");
}

/// Deletes a file by the run's method, a second time when the first did not take it.
bool KillFileTwice(Session& ctx, const std::string& path) {
    KillFile(ctx, path);
    if (FileExists(ctx, path)) KillFile(ctx, path);
    return !FileExists(ctx, path);
}

/// Replaces cookies.txt by the kept cookies: the old file goes by the run's deletion method,
/// and the new text is written first, so that a failure never loses the kept cookies.
bool ReplaceCookieFile(Session& ctx, const std::string& path, const std::string& text) {
    const std::string fresh = path + ".neu";
    WinError error = ctx.services.files.WriteFileAtomic(fresh, text);
    if (error != 0) {
        LogCookieFileError(ctx, error, 6, path);
        return false;
    }
    if (!KillFileTwice(ctx, path)) {
        if (ctx.services.files.DeleteFile(fresh) != 0)
            WriteErrorLogFile(ctx, "Fehler bei GetCookieAnzahlNN - nicht gelöscht: " + fresh);
        LogCookieFileError(ctx, platform::kErrorAccessDenied, 5, path);
        return false;
    }
    error = ctx.services.files.Move(fresh, path);
    if (error != 0) LogCookieFileError(ctx, error, 6, path);
    return error == 0;
}

}  // namespace

double GetCookieAnzahlNN(Session& ctx, NetscapeProfileRun& run, const std::string& path) {
    if (!FileExists(ctx, path)) return 0;
    WinError error = 0;
    const std::optional<std::string> text = ReadText(ctx, path, error);
    if (!text) {
        LogCookieFileError(ctx, error, 2, path);
        return 0;
    }
    if (run.keep.EntryCount() > 0)
        WriteErrorLogFile(ctx, "Info: " + std::to_string(run.keep.EntryCount()) +
                                   " Cookies(NN) beim Löschen auslassen");
    std::vector<std::string> dropped;
    const TextEdit edit = DropCookies(*text, run.keep, dropped);
    if (ctx.run.preview) {
        for (const std::string& key : dropped) ctx.preview.Add(key);
        return edit.count;
    }
    if (run.keep.Empty()) {
        if (KillFileTwice(ctx, path)) return edit.count;
        LogCookieFileError(ctx, platform::kErrorAccessDenied, 5, path);
        return 0;
    }
    if (edit.count == 0) return 0;
    return ReplaceCookieFile(ctx, path, edit.text) ? edit.count : 0;
}

double Delete_prefs_js(Session& ctx, const std::string& profile) {
    return EditTextFile(ctx, "Delete_prefs_js", BuildPath(profile, "prefs.js"),
                        RemoveLastPageVisited);
}

double Delete_urls_prefs_js(Session& ctx, const std::string& path) {
    return EditTextFile(ctx, "Delete_urls_prefs_js", path, RemoveUrlHistory);
}

double Delete_localstore_rdf(Session& ctx, const std::string& profile) {
    return EditTextFile(ctx, "Delete_localstore_rdf", BuildPath(profile, "localstore.rdf"),
                        RemoveUrlbarHistory);
}

double CountRdfDownloads(Session& ctx, const std::string& path) {
    if (!FileExists(ctx, path)) return 0;
    WinError error = 0;
    const std::optional<std::string> text = ReadText(ctx, path, error);
    if (text) return CountRdfDownloadsIn(*text);
    ShowErrorBox(ctx, "CountRdfDownloads", static_cast<long>(error), platform::WinErrorText(error));
    return 0;
}

}  // namespace kw
