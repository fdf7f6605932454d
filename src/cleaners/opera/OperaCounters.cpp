/*
 * Counts what the Opera actions are about to delete: the lines of a text file, the occurrences of
 * a marker, and the cookie records of a tagged binary file. Each count that reads a file loads it
 * whole through ReadCountedFile. ReadCountedFile returns nothing for a missing file or folder and
 * logs any other read error under the calling procedure's name. A file that is not returned counts
 * 0.
 */
#include "cleaners/opera/OperaCounters.h"

#include <optional>
#include <string>

#include "cleaners/opera/OperaTaggedFile.h"
#include "platform/WinError.h"
#include "session/ErrorLog.h"
#include "session/Session.h"

namespace kw {
namespace {

/// The file's bytes; nothing for a missing file, and for one that cannot be read, which is
/// logged with the procedure's name.
std::optional<std::string> ReadCountedFile(Session& ctx, std::string_view path,
                                           std::string_view procedure) {
    platform::WinError error = platform::kErrorSuccess;
    std::optional<std::string> bytes = ctx.services.files.ReadFile(path, error);
    // Not-found errors, for the file or for a folder above it, stay out of the log; both still
    // return nothing.
    if (!bytes && error != platform::kErrorFileNotFound && error != platform::kErrorPathNotFound)
        WriteErrorLogFile(ctx, "Fehler bei " + std::string(procedure) + ": " + std::string(path) +
                                   " (" + platform::WinErrorText(error) + ")");
    return bytes;
}

}  // namespace

double CountTextLines(std::string_view text) {
    double lines = 0;
    for (char c : text)
        if (c == '\n') ++lines;
    // A trailing line feed ends the last line rather than starting a new one: "a\nb" and "a\nb\n"
    // both count 2, and "" counts 1.
    return text.ends_with('\n') ? lines : lines + 1;
}

double CountOccurrences(std::string_view text, std::string_view what) {
    double count = 0;
    // The next search starts after the whole match, so overlapping occurrences count once: "aaa"
    // searched for "aa" gives 1.
    for (std::size_t at = text.find(what); at != std::string_view::npos;
         at = text.find(what, at + what.size()))
        ++count;
    return count;
}

double CountLines(Session& ctx, std::string_view path) {
    const std::optional<std::string> text = ReadCountedFile(ctx, path, "CountLines");
    return text ? CountTextLines(*text) : 0;
}

double CountOperaCookies(Session& ctx, std::string_view path) {
    const std::optional<std::string> bytes = ReadCountedFile(ctx, path, "CountOperaCookies");
    if (!bytes) return 0;
    const TaggedRecordCount count = CountTaggedRecords(*bytes, kOperaCookieRecordTag);
    if (!count.problem.empty())
        WriteErrorLogFile(ctx, "Fehler bei CountOperaCookies: " + std::string(path) + ", Byte " +
                                   std::to_string(count.offset) + ": " + count.problem +
                                   " - gezählt bis dahin: " +
                                   std::to_string(static_cast<long long>(count.records)));
    return count.records;
}

double CountTypedHistory(Session& ctx, std::string_view path) {
    const std::optional<std::string> text = ReadCountedFile(ctx, path, "CountTypedHistory");
    return text ? CountOccurrences(*text, "<typed_history_item content=") : 0;
}

}  // namespace kw
