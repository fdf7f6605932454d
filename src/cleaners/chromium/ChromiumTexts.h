#pragma once
// Every text the Chromium-family cleaner shows or writes, in German and English, in one place:
// the category and box captions, the help lines of the action codes, and the lines it writes to
// the report box (run log) and the error log. The error log is German in every language, as the
// rest of the program writes it.

#include <initializer_list>
#include <string>
#include <string_view>

#include "text/MessageText.h"

namespace kw {

struct Session;

namespace chromium {

enum class Text {
    Category,  ///< the caption of the category
    // The box captions, in the order of the boxes (1..7).
    BoxCookies,
    BoxCache,
    BoxHistory,
    BoxTyped,
    BoxDownloads,
    BoxForms,
    BoxSessions,
    // The help lines of the action codes, in the same order.
    HelpCookies,
    HelpCache,
    HelpHistory,
    HelpTyped,
    HelpDownloads,
    HelpForms,
    HelpSessions,
    // Report box (run log).
    ProfileHeader,  ///< before each profile when several are cleaned: $Browser$, $Profile$
    ProfileInUse,   ///< $Browser$, $Profile$
    ProfileMissing,
    NoProfileFound,
    BadInput,  ///< $Path$, $Why$
    // Reasons of `BadInput` and of the error log.
    WhyFolder,
    WhyFile,
    WhyLink,
    WhyEmpty,
    WhyNotDatabase,
    WhyUnknownSchema,
    WhyLocked,
    // Error log (German only).
    LogProfileInUse,       ///< $Browser$, $Profile$, $Holder$
    LogDatabaseLocked,     ///< $Browser$, $Profile$, $Path$
    LogBadInput,           ///< $Path$, $Why$
    LogFailure,            ///< $Path$, $Why$: a change that failed, nothing changed
    LogFinishFailure,      ///< $Path$, $Why$: VACUUM or checkpoint after the change failed
    LogLocalStateDamaged,  ///< $Path$
    LogBookmarksUnread,    ///< $Path$: favicons all kept
    LogProfileAdded,       ///< $Browser$, $Path$
};

/// The German and the English text.
std::string_view GermanText(Text text);
std::string_view EnglishText(Text text);

/// The text in the language of the session (German for the built-in language, English for any
/// other), its placeholders filled in.
std::string Say(Session& ctx, Text text, std::initializer_list<MessageValue> values = {});

/// An error-log line (always German), its placeholders filled in.
std::string LogLine(Text text, std::initializer_list<MessageValue> values = {});

}  // namespace chromium
}  // namespace kw
