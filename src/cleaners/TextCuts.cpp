#include "cleaners/TextCuts.h"

#include <optional>
#include <string>
#include <vector>

#include "cleaners/FileText.h"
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

std::string Procedure(const FileAccess& access, std::string_view name) {
    return std::string(access.procedure) + std::string(name);
}

std::optional<std::string> ReadWholeFile(Session& ctx, std::string_view path,
                                         const FileAccess& access, std::string_view name) {
    platform::WinError error = platform::kErrorSuccess;
    std::optional<std::string> bytes = ctx.services.files.ReadFile(path, error);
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
    const platform::WinError error = ctx.services.files.WriteFileAtomic(path, bytes);
    if (error == platform::kErrorSuccess) return true;
    TellFileFailure(
        ctx, Procedure(access, name),
        "Fehler (" + std::to_string(error) + ") beim Schreiben der " + std::string(access.kind),
        path, error);
    return false;
}

constexpr FileAccess kXmlAccess{"PlugIn: ", "XML-Datei"};
constexpr FileAccess kTextAccess{"Text-PlugIn: ", "Text-Datei"};

// Looks no further than the next tag: a search to the file's end for every tag would make a
// long file take the square of its length.
bool IsSelfClosing(std::string_view text, std::size_t tag) {
    const std::size_t next = text.find('<', tag + 1);
    return text.substr(tag, next == npos ? npos : next - tag).find("/>") != npos;
}

// The position of the tag that closes the element opened at `open`, or npos. Self-closing
// children, comments, declarations and processing instructions open no element.
std::size_t ClosingTag(const std::string& text, std::size_t open) {
    int depth = 1;
    std::size_t at = open;
    while (depth > 0) {
        at = text.find('<', at + 1);
        if (at == npos || at + 1 >= text.size()) return npos;
        if (text.compare(at, 4, "<!--") == 0) {
            at = text.find("-->", at + 4);
            if (at == npos) return npos;
        } else if (text[at + 1] == '/') {
            --depth;
        } else if (text[at + 1] != '!' && text[at + 1] != '?' && !IsSelfClosing(text, at)) {
            ++depth;
        }
    }
    return at;
}

double CountIn(std::string_view part, std::string_view what) {
    double count = 0;
    for (std::size_t at = part.find(what); at != npos; at = part.find(what, at + what.size()))
        ++count;
    return count;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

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
    const std::string open = "<" + InFileEncoding(step.tag, *text) + ">";
    const std::size_t start = text->find(open);
    if (start == npos) return 0;
    const std::size_t end = ClosingTag(*text, start);
    const std::size_t content = start + open.size();
    // An element without content (also one emptied by an earlier run) has nothing to give.
    if (end == npos || end <= content) return 0;

    const std::string_view counted = std::string_view(*text).substr(content, end - content - 1);
    double count = 0;
    if (step.count == XmlCount::LineBreaks)
        count = counted.size() > 1 ? CountIn(counted, "\r\n") : 0;
    else
        count = CountIn(counted, "name=\"URL\"") / 2;

    // The line break after the opening tag and the tabs before the closing tag keep the layout;
    // any other first character belongs to the content (a child's "<" kept alone would break
    // the file).
    const std::size_t keptEnd = content + (IsBlank((*text)[content]) ? 1 : 0);
    std::size_t tail = end;
    while (tail > keptEnd && (*text)[tail - 1] == '\t') --tail;
    const std::string result = text->substr(0, keptEnd) + text->substr(tail);
    if (result.size() == text->size()) return count;
    if (!ctx.run.preview && !WriteWholeFile(ctx, path, result, kXmlAccess, name)) return 0;
    removed += static_cast<double>(text->size() - result.size());
    return count;
}

double CutText(Session& ctx, const TextCutStep& step, double& removed) {
    const std::string_view path = step.path, name = step.owner;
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

    std::string text = *original;
    std::string begin = InFileEncoding(step.begin, text), end = InFileEncoding(step.end, text);
    // Positions are found in a copy folded to one case, cuts made in the text itself.
    const bool ignoreCase = step.ignoreCase;
    if (ignoreCase) begin = AsciiLowerCase(begin), end = AsciiLowerCase(end);
    const auto folded = [&](const std::string& t) { return ignoreCase ? AsciiLowerCase(t) : t; };
    // One pass that copies what stays: erasing in place would move the rest of the file once
    // per cut.
    double count = 0;
    std::string result;
    const std::string search = folded(text);
    std::size_t from = 0;
    for (std::size_t at; (at = search.find(begin, from)) != npos;) {
        const std::size_t stop = end.empty() ? at + begin.size() : search.find(end, at);
        if (stop == npos) break;
        result.append(text, from, at - from);
        from = end.empty() ? stop : stop + end.size();
        ++count;
    }
    text = result.append(text, from);
    if (text.size() == original->size()) return 0;
    if (!ctx.run.preview && !WriteWholeFile(ctx, path, text, kTextAccess, name)) return 0;
    removed += static_cast<double>(original->size() - text.size());
    return count;
}

}  // namespace kw
