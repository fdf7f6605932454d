// The text-file procedures of the cleaner: cookies.txt, prefs.js, liprefs.js, localstore.rdf,
// downloads.rdf.
#include <memory>
#include <string>

#include "cleaners/RewriteFile.h"
#include "cleaners/mozilla/MozillaTextFiles.h"
#include "cleaners/mozilla/NetscapeActions.h"
#include "deletion/DeletionMethods.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/Session.h"
#include "session/TellOnce.h"

namespace kw {
namespace {

using platform::WinError;

std::optional<std::string> ReadText(Session& ctx, const std::string& path, WinError& error) {
    error = 0;
    return ctx.services.files.ReadFile(path, error);
}

/// A text file that could not be read or written, told with its path once per run (prefs.js is
/// read by two actions).
void ShowFileError(Session& ctx, std::string_view procedure, WinError error,
                   const std::string& path) {
    TellOnce(ctx, procedure, static_cast<long>(error), "",
             path + ": " + platform::WinErrorText(error));
}

/// Applies an edit to a text file and writes the changed text back (a preview writes nothing).
/// The number of removed entries; 0 when the file is missing or could not be changed.
double EditTextFile(Session& ctx, std::string_view procedure, const std::string& path,
                    TextEdit (*edit)(std::string_view)) {
    if (!FileExists(ctx, path)) return 0;
    WinError error = 0;
    const std::optional<std::string> text = ReadText(ctx, path, error);
    if (text) {
        const TextEdit result = edit(*text);
        if (result.count == 0) return 0;
        error = RewriteFile(ctx, path, result.text);
        if (error == 0) return result.count;
    }
    ShowFileError(ctx, procedure, error, path);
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

/// Replaces cookies.txt by the kept cookies in one rename over the old file (after fsync), so
/// that a crash leaves the old file or the new one, never neither. The secure method overwrites
/// the old content through a handle opened before, once the name belongs to the new text.
bool ReplaceCookieFile(Session& ctx, const std::string& path, const std::string& text) {
    platform::FileSystem& files = ctx.services.files;
    // A browser that holds the file would write its own copy back.
    if (files.IsInUse(path)) {
        LogCookieFileError(ctx, platform::kErrorSharingViolation, 5, path);
        return false;
    }
    std::unique_ptr<platform::OverwriteFile> old;
    std::string why;
    if (ctx.run.method == DeletionMethod::Secure) {
        WinError openError = 0;
        old = files.OpenForOverwrite(path, openError, why);
    }
    const WinError error = files.WriteFileAtomic(path, text);
    if (error != 0) {
        // Nothing was written through it: closing it cannot lose anything.
        if (old) static_cast<void>(old->Close());
        LogCookieFileError(ctx, error, 6, path);
        return false;
    }
    // A failed pass writes its own error-log line; the kept cookies are in place either way.
    if (old)
        static_cast<void>(OverwriteOpenFile(ctx, *old, path));
    else if (!why.empty())
        WriteErrorLogFile(ctx, "Fehler bei GetCookieAnzahlNN - alter Inhalt nicht überschrieben (" +
                                   why + "): " + path);
    return true;
}

/// Earlier versions wrote the kept cookies to "cookies.txt.neu" and deleted cookies.txt before
/// renaming it: a crash between left the kept cookies there alone. Such a file becomes
/// cookies.txt again; beside a cookies.txt it is the unfinished copy of some of its lines and
/// goes. The path to read: the leftover itself in a preview, which changes nothing.
std::string TakeUpLeftover(Session& ctx, const std::string& path) {
    const std::string leftover = path + ".neu";
    if (!FileExists(ctx, leftover)) return path;
    const bool alone = !FileExists(ctx, path);
    if (ctx.run.preview) return alone ? leftover : path;
    if (!alone) {
        if (KillFileTwice(ctx, leftover))
            WriteErrorLogFile(ctx, "Info: unfertige Kopie gelöscht: " + leftover);
        else
            LogCookieFileError(ctx, platform::kErrorAccessDenied, 5, leftover);
        return path;
    }
    const WinError error = ctx.services.files.Move(leftover, path);
    if (error != 0) {
        LogCookieFileError(ctx, error, 1, leftover);
        return leftover;
    }
    WriteErrorLogFile(ctx, "Info: Cookies eines abgebrochenen Laufs übernommen: " + path);
    return path;
}

}  // namespace

double GetCookieAnzahlNN(Session& ctx, NetscapeProfileRun& run, const std::string& cookieFile) {
    const std::string path = TakeUpLeftover(ctx, cookieFile);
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
    ShowFileError(ctx, "CountRdfDownloads", error, path);
    return 0;
}

}  // namespace kw
