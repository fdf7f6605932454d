/*
 * Removes text from other programs' files in two ways: EmptyXmlElement empties one XML element
 * found by its opening tag, and CutText cuts begin-to-end stretches. Each reads the whole file and
 * computes the new bytes with a pure function that needs no session, EmptiedXmlElement or
 * CutTextOf. It writes back only when the size changed, and adds the bytes taken out to removed.
 * Read and write failures go through TellFileFailure, with the procedure and the file kind.
 * Missing details or a missing file are written to the error log.
 */
#include "cleaners/TextCuts.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cleaners/FileText.h"
#include "cleaners/RewriteFile.h"
#include "cleaners/XmlElements.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/Session.h"
#include "text/AsciiCase.h"
#include "text/TextCodec.h"

namespace kw {
namespace {

constexpr auto npos = std::string::npos;

struct FileAccess {
    std::string_view procedure;  ///< "PlugIn: " & name or "Text-PlugIn: " & name
    std::string_view kind;       ///< "XML-Datei" or "Text-Datei"
};

// For example, kXmlAccess with the name "Foo" gives "PlugIn: Foo".
std::string Procedure(const FileAccess& access, std::string_view name) {
    return std::string(access.procedure) + std::string(name);
}

std::optional<std::string> ReadWholeFile(Session& ctx, std::string_view path,
                                         const FileAccess& access, std::string_view name) {
    platform::WinError error = platform::kErrorSuccess;
    std::optional<std::string> bytes = ctx.services.files.ReadFile(path, error);
    // The message carries the status number; for example, error 5 gives "Fehler (5) beim Lesen der
    // Text-Datei".
    if (!bytes)
        TellFileFailure(
            ctx, Procedure(access, name),
            "Fehler (" + std::to_string(error) + ") beim Lesen der " + std::string(access.kind),
            path, error);
    return bytes;
}

// A change that cannot be written took nothing away.
bool WriteWholeFile(Session& ctx, std::string_view path, std::string_view bytes,
                    const FileAccess& access, std::string_view name) {
    // In a preview RewriteFile succeeds without writing, so callers count the same in both kinds
    // of run.
    const platform::WinError error = RewriteFile(ctx, path, bytes);
    if (error == platform::kErrorSuccess) return true;
    TellFileFailure(
        ctx, Procedure(access, name),
        "Fehler (" + std::to_string(error) + ") beim Schreiben der " + std::string(access.kind),
        path, error);
    return false;
}

constexpr FileAccess kXmlAccess{"PlugIn: ", "XML-Datei"};
constexpr FileAccess kTextAccess{"Text-PlugIn: ", "Text-Datei"};

double CountIn(std::string_view part, std::string_view what) {
    double count = 0;
    // The search resumes after each match, so matches never overlap: "\r\n\r\n" counts 2, and
    // "aaa" holds "aa" once.
    for (std::size_t at = part.find(what); at != npos; at = part.find(what, at + what.size()))
        ++count;
    return count;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<XmlEmptying> EmptiedXmlElement(std::string_view text, std::string_view openTag,
                                             XmlCount count, std::string& why) {
    // A text that does not parse into elements yields nullopt with the reason in why, so the
    // caller leaves the file alone.
    const std::optional<std::vector<XmlElement>> elements = XmlElementsOf(text, why);
    if (!elements) return std::nullopt;
    XmlEmptying result{std::string(text), 0};
    const auto element = std::find_if(elements->begin(), elements->end(), [&](const XmlElement& e) {
        // The opening tag is compared byte for byte from the element's start up to its content, so
        // attributes and their spacing must match exactly.
        return text.substr(e.start, e.contentBegin - e.start) == openTag;
    });
    // An element without content (also one emptied by an earlier run) has nothing to give.
    if (element == elements->end() || element->contentEnd == element->contentBegin) return result;
    const std::size_t content = element->contentBegin, end = element->contentEnd;

    // The last byte of the content is left out of the count. For example, the content "\r\nx\r\n"
    // is 5 bytes; its first 4 bytes hold one CR LF, so LineBreaks counts 1.
    const std::string_view counted = text.substr(content, end - content - 1);
    if (count == XmlCount::LineBreaks)
        result.count = counted.size() > 1 ? CountIn(counted, "\r\n") : 0;
    else
        result.count = CountIn(counted, "name=\"URL\"") / 2;

    // The line break after the opening tag and the tabs before the closing tag keep the layout;
    // any other first character belongs to the content (a child's "<" kept alone would break
    // the file).
    const std::size_t keptEnd = content + (IsBlank(text[content]) ? 1 : 0);
    std::size_t tail = end;
    while (tail > keptEnd && text[tail - 1] == '\t') --tail;
    result.text = std::string(text.substr(0, keptEnd)).append(text.substr(tail));
    return result;
}

double EmptyXmlElement(Session& ctx, const XmlStep& step, double& removed) {
    const std::string_view path = step.path, name = step.owner;
    if (step.tag.empty()) {
        WriteErrorLogFile(ctx,
                          "Fehler bei PlugIn: " + std::string(name) + " - fehlerhafte XML-Angaben");
        return 0;
    }
    if (!FileExists(ctx, path)) {
        WriteErrorLogFile(ctx, "Fehler bei PlugIn: " + std::string(name) +
                                   " - XML-Datei nicht gefunden: " + std::string(path));
        return 0;
    }
    const std::optional<std::string> text = ReadWholeFile(ctx, path, kXmlAccess, name);
    if (!text) return 0;
    std::string why;
    const std::optional<XmlEmptying> emptied =
        EmptiedXmlElement(*text, "<" + InFileEncoding(step.tag, *text) + ">", step.count, why);
    if (!emptied) {
        WriteErrorLogFile(ctx, "Fehler bei PlugIn: " + std::string(name) +
                                   " - XML-Datei nicht lesbar, nicht geändert: " +
                                   std::string(path) + " - " + why);
        return 0;
    }
    // An unchanged size means nothing was taken out. The file is then not rewritten, and the count
    // is returned as computed.
    if (emptied->text.size() == text->size()) return emptied->count;
    if (!WriteWholeFile(ctx, path, emptied->text, kXmlAccess, name)) return 0;
    // Only a successful write, or a preview, adds the bytes taken out.
    removed += static_cast<double>(text->size() - emptied->text.size());
    return emptied->count;
}

TextCutting CutTextOf(std::string_view text, std::string_view beginText, std::string_view endText,
                      bool ignoreCase) {
    // Both texts are converted to the file's encoding first. For example, "ä" becomes one
    // Windows-1252 byte in a file that is not UTF-8.
    std::string begin = InFileEncoding(beginText, text), end = InFileEncoding(endText, text);
    // Positions are found in a copy folded to one case, cuts made in the text itself.
    if (ignoreCase) begin = AsciiLowerCase(begin), end = AsciiLowerCase(end);
    // Offsets found in search are used on text, so the fold must keep each byte at its place, as
    // folding ASCII letters alone does.
    const std::string search = ignoreCase ? AsciiLowerCase(text) : std::string(text);
    // One pass that copies what stays: erasing in place would move the rest of the file once
    // per cut.
    TextCutting cut;
    std::size_t from = 0;
    // An empty begin cuts nothing; without an end, each begin alone is cut.
    for (std::size_t at; !begin.empty() && (at = search.find(begin, from)) != npos;) {
        // The end follows the begin: "<!--*-->" does not end inside its own "<!--" in "<!-->".
        const std::size_t stop =
            end.empty() ? at + begin.size() : search.find(end, at + begin.size());
        // A begin with no end after it stops the cutting. The rest of the file, that begin
        // included, stays.
        if (stop == npos) break;
        cut.text.append(text, from, at - from);
        // Example: in "a<!--x-->b", the begin "<!--" is found at 1 and the end "-->" at 6. "a" is
        // copied, from becomes 9, and the final append adds "b", giving "ab" with a count of 1.
        from = end.empty() ? stop : stop + end.size();
        ++cut.count;
    }
    cut.text.append(text, from);
    return cut;
}

double CutText(Session& ctx, const TextCutStep& step, double& removed) {
    const std::string_view path = step.path, name = step.owner;
    // An empty begin would match nothing useful, so incomplete details are logged and the file is
    // not read.
    if (path.empty() || step.begin.empty()) {
        WriteErrorLogFile(
            ctx, "Fehler bei Text-PlugIn: " + std::string(name) + " - unvollständige Angaben");
        return 0;
    }
    if (!FileExists(ctx, path)) {
        WriteErrorLogFile(ctx, "Fehler bei Text-PlugIn: " + std::string(name) +
                                   " - Text-Datei nicht gefunden: " + std::string(path));
        return 0;
    }
    const std::optional<std::string> original = ReadWholeFile(ctx, path, kTextAccess, name);
    if (!original) return 0;

    const TextCutting cut = CutTextOf(*original, step.begin, step.end, step.ignoreCase);
    const std::string& text = cut.text;
    // An unchanged size means no begin, or no begin followed by its end, was found, so the file is
    // not touched.
    if (text.size() == original->size()) return 0;
    if (!WriteWholeFile(ctx, path, text, kTextAccess, name)) return 0;
    // The bytes taken out are added only after the write succeeded, or in a preview.
    removed += static_cast<double>(original->size() - text.size());
    return cut.count;
}

}  // namespace kw
