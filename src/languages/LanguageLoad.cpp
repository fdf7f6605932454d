/*
 * Finds, reads and parses a language file and hands its entries to the session's language, which
 * builds the texts. Each failure on that road shows one message box and falls back to the built-in
 * German table. Single bad lines and read errors go to the error log instead. Names that are empty
 * or German never touch the disk.
 */
#include "languages/LanguageLoad.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "languages/LanguageFile.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/Session.h"
#include "text/TextCodec.h"

namespace kw {
namespace {

// Language files hold a few hundred short lines; anything far larger is not one.
constexpr std::uint64_t kMaxLanguageFileSize = 1 << 20;
// A file of garbage must not flood the error log.
constexpr std::size_t kMaxLoggedLines = 10;

// A language name is a bare file name: it never reaches outside the data folder.
bool IsPlainName(std::string_view name) {
    return name.find_first_of("\\/:") == std::string_view::npos;
}

// Only a plain name is looked for: first name.lng straight in the data folder, then in its
// subfolder lng. The first path that exists as a file wins, and a folder of that name is passed
// over.
std::optional<std::string> FindLanguageFile(Session& ctx, std::string_view name) {
    if (!IsPlainName(name)) return std::nullopt;
    const std::string fileName = std::string(name) + ".lng";
    for (const std::string& path : {BuildPath(ctx.dataFolder, fileName),
                                    BuildPath(BuildPath(ctx.dataFolder, "lng"), fileName)}) {
        auto info = ctx.services.files.Stat(path);
        if (info && info->kind == platform::EntryKind::File) return path;
    }
    return std::nullopt;
}

std::optional<std::string> ReadLanguageFile(Session& ctx, const std::string& path) {
    auto info = ctx.services.files.Stat(path);
    // A failed Stat does not stop the read: ReadFile is still tried and logs its own error. The
    // limit 1 << 20 is 1,048,576 bytes.
    if (info && info->size > kMaxLanguageFileSize) {
        WriteErrorLogFile(ctx, "Fehler bei GetLng - " + path + ": zu groß für eine Sprachdatei");
        return std::nullopt;
    }
    platform::WinError error = platform::kErrorSuccess;
    std::optional<std::string> bytes = ctx.services.files.ReadFile(path, error);
    if (!bytes)
        WriteErrorLogFile(ctx, "Fehler bei GetLng - " + path + ": " + std::to_string(error) +
                                   " - " + platform::WinErrorText(error));
    return bytes;
}

void LogSkippedLines(Session& ctx, const std::vector<std::string>& errors,
                     const std::string& path) {
    // At most ten lines are logged. With 25 skipped lines, ten are written and then one line
    // saying 15 more were skipped.
    for (std::size_t i = 0; i < errors.size() && i < kMaxLoggedLines; ++i)
        WriteErrorLogFile(ctx, "Fehler bei GetLng - " + errors[i]);
    if (errors.size() > kMaxLoggedLines)
        WriteErrorLogFile(ctx, "Fehler bei GetLng - " + path + ": " +
                                   std::to_string(errors.size() - kMaxLoggedLines) +
                                   " weitere Zeilen übersprungen");
}

}  // namespace

bool IsBuiltInLanguageName(std::string_view name) {
    return EqualsIgnoreCase(name, "German") || EqualsIgnoreCase(name, "Deutsch");
}

ControlTexts GetLng(Session& ctx, std::string_view name) {
    // The empty name and the built-in names are tested before any lookup, so a file called
    // German.lng is never read.
    if (name.empty() || IsBuiltInLanguageName(name)) return ctx.language.UseBuiltIn();

    if (std::optional<std::string> path = FindLanguageFile(ctx, name)) {
        if (std::optional<std::string> bytes = ReadLanguageFile(ctx, *path)) {
            LanguageFileContents contents = ParseLanguageFile(*bytes, *path);
            LogSkippedLines(ctx, contents.errors, *path);
            return ctx.language.Load(std::string(name), std::move(contents.entries));
        }
    }
    // Reached when the name is not plain, no file exists, the file is too large or it cannot be
    // read; the box says "nicht gefunden" in each of these cases.
    ctx.services.ui.ShowMessage("Sprachdatei: '" + std::string(name) + "' nicht gefunden !",
                                "Kehrwisch", MessageKind::Information);
    return ctx.language.UseBuiltIn();
}

ControlTexts SetLng2Controls(Session& ctx) { return ctx.language.Apply(); }

std::string GetLanguageMessage(Session& ctx, int number) {
    if (!ctx.language.HasNumber(number)) {
        // Subscript out of range: a number that no table holds is a slip of the caller.
        ctx.services.ui.ShowMessage(
            "Fehler bei GetLanguageMessage\nFehler-Nr.: 9\n"
            "Index außerhalb des gültigen Bereichs\n\nText: " +
                std::to_string(number) + " in Sprachdatei nicht gefunden !",
            " Fehler in Kehrwisch", MessageKind::Exclamation);
        return "";
    }
    return ctx.language.Message(number);
}

}  // namespace kw
