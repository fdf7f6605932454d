/*
 * Reads the update server's version reply. IsValidVersionReply only checks that the first line
 * holds the final prefix and that a dot appears anywhere in the text. ParseVersionReply finds each
 * prefix anywhere in the reply and hands the rest of that line to ParseVersionFields.
 * ParseVersionFields splits the line at dots into five fields and reads each number through
 * SixteenBitNumber. Text writes a record back in the form the window labels use.
 */
#include "update/VersionReply.h"

#include <algorithm>
#include <array>
#include <limits>

#include "text/LeadingNumber.h"

namespace kw {
namespace {

constexpr std::string_view kFinalPrefix = "Kehrwisch Final: ";
constexpr std::string_view kBetaPrefix = "Kehrwisch Beta: ";
constexpr std::string_view kPlugInPrefix = "Plugin Build: ";
constexpr std::size_t kPlugInBuildLength = 4;

/// The text from `from` to the next line feed (or the end), without a carriage return.
std::string_view RestOfLine(std::string_view reply, std::size_t from) {
    // With no line feed ahead, find gives npos, and npos - from still exceeds what is left, so
    // substr takes the rest of the text.
    std::string_view line = reply.substr(from, reply.find('\n', from) - from);
    // This keeps a CRLF reply from leaving "\r" at the end of the last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::optional<VersionRecord> RecordAfter(std::string_view reply, std::string_view prefix) {
    // The first occurrence anywhere counts, not only one at the start of a line.
    const std::size_t at = reply.find(prefix);
    if (at == std::string_view::npos) return std::nullopt;
    return ParseVersionFields(RestOfLine(reply, at + prefix.size()));
}

}  // namespace

std::string VersionRecord::Text() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision) +
           suffix + "  (Build: " + std::to_string(build) + ")";
}

std::int16_t SixteenBitNumber(std::string_view text) {
    const long number = LeadingNumber(text);
    // Out-of-range numbers are clamped rather than wrapped: 40000 becomes 32767.
    return static_cast<std::int16_t>(std::clamp<long>(number,
                                                      std::numeric_limits<std::int16_t>::min(),
                                                      std::numeric_limits<std::int16_t>::max()));
}

VersionRecord ParseVersionFields(std::string_view text) {
    std::array<std::string_view, 5> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Only the first four fields end at a dot. "1.6.1. Beta 6.1048" gives 1, 6, 1, " Beta 6"
        // and 1048. With fewer dots, the later fields stay empty.
        const std::size_t dot = i + 1 < fields.size() ? text.find('.') : std::string_view::npos;
        fields[i] = text.substr(0, dot);
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    VersionRecord record;
    record.major = SixteenBitNumber(fields[0]);
    record.minor = SixteenBitNumber(fields[1]);
    record.revision = SixteenBitNumber(fields[2]);
    record.suffix = std::string(fields[3]);
    record.build = SixteenBitNumber(fields[4]);
    return record;
}

bool IsValidVersionReply(std::string_view reply) {
    // The dot check covers the whole reply, not just the first line.
    return RestOfLine(reply, 0).find(kFinalPrefix) != std::string_view::npos &&
           reply.find('.') != std::string_view::npos;
}

VersionReply ParseVersionReply(std::string_view reply) {
    VersionReply parsed;
    parsed.final = RecordAfter(reply, kFinalPrefix);
    parsed.beta = RecordAfter(reply, kBetaPrefix);
    if (const std::size_t at = reply.find(kPlugInPrefix); at != std::string_view::npos)
        parsed.plugInBuild =
            std::string(reply.substr(at + kPlugInPrefix.size(), kPlugInBuildLength));
    return parsed;
}

}  // namespace kw
