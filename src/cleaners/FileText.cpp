/*
 * Matches text to the encoding that a file's bytes show, and reports file failures through
 * TellOnce, keyed by procedure and error code.
 */
#include "cleaners/FileText.h"

#include "session/TellOnce.h"
#include "text/TextCodec.h"
#include "text/Utf8.h"

namespace kw {
namespace {

bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

std::string InFileEncoding(std::string_view text, std::string_view fileBytes) {
    // Text stays UTF-8 when it is plain ASCII, when the file starts with a UTF-8 byte-order mark
    // or when the file is well-formed UTF-8. Otherwise it is converted to Windows-1252 to match
    // the file's bytes.
    if (IsAscii(text) || fileBytes.starts_with("\xEF\xBB\xBF") || IsWellFormedUtf8(fileBytes))
        return std::string(text);
    return Utf8ToCp1252(text);
}

void TellFileFailure(Session& ctx, std::string_view procedure, std::string_view failure,
                     std::string_view path, platform::WinError error) {
    // The message reads "failure path: error text".
    TellOnce(ctx, procedure, static_cast<long>(error), "",
             std::string(failure) + " " + std::string(path) + ": " + platform::WinErrorText(error));
}

}  // namespace kw
