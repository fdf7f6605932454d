#pragma once
// The update server's reply to the version query:
//   Kehrwisch Final: major.minor.revision.suffix.build     (the first line)
//   Kehrwisch Beta: major.minor.revision.suffix.build      (optional)
//   Plugin Build: nnnn                                     (optional, anywhere)
// Lines end with a line feed; a carriage return before it is tolerated.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kw {

/// One version as the server names it.
struct VersionRecord {
    std::int16_t major = 0;
    std::int16_t minor = 0;
    std::int16_t revision = 0;
    std::string suffix;  ///< "" for a final release, " Beta 7" for a beta
    std::int16_t build = 0;

    /// major.minor.revision & suffix & "  (Build: " & build & ")".
    std::string Text() const;
};

/// Splits the five fields at "." (at most five parts: the build is everything after the fourth
/// dot); the numbers are read like Val() into 16 bits.
VersionRecord ParseVersionFields(std::string_view text);

struct VersionReply {
    std::optional<VersionRecord> final;
    std::optional<VersionRecord> beta;
    std::string plugInBuild;  ///< the four characters after "Plugin Build: ", or ""
};

/// Whether the text is a version reply: its first line names the final version. (A page of
/// another kind, a proxy's error page say, is no reply, whatever dots it holds.)
bool IsValidVersionReply(std::string_view reply);

/// The records the reply holds; a line that is missing leaves its record empty.
VersionReply ParseVersionReply(std::string_view reply);

/// A number read like Val() and kept within 16 bits, as the program stored builds.
std::int16_t SixteenBitNumber(std::string_view text);

}  // namespace kw
