/*
 * Assembles the About window's texts from the language's messages and fixed program constants.
 * GetAboutText builds the version line first through AboutVersionLine, because the mail link's
 * subject reuses it. PercentEncoded makes that subject fit into the link.
 */
#include "run/AboutText.h"

#include "run/StartState.h"
#include "session/Language.h"
#include "session/MessageIds.h"

namespace kw {
namespace {

constexpr std::string_view kTitle = "Kehrwisch";
constexpr std::string_view kMaker = "dem Kehrwisch-Projekt";
constexpr std::string_view kHomePageGerman = "https://kehrwisch.example/de/";
constexpr std::string_view kHomePageEnglish = "https://kehrwisch.example/en/";
constexpr std::string_view kForum = "https://kehrwisch.example/forum/";
constexpr std::string_view kMail = "info@kehrwisch.example";

/// Characters of a mailto subject that must be escaped.
std::string PercentEncoded(std::string_view text) {
    // Each byte outside letters, digits and "-._~" becomes "%" and two hex digits. A space (32,
    // 0x20) gives 2 from c >> 4 and 0 from c & 15, so "%20"; each byte of a multi-byte character
    // is encoded on its own.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string AboutVersionLine(std::string_view suffix) {
    const std::string numbers = std::to_string(kVersionMajor) + "." +
                                std::to_string(kVersionMinor) + "." +
                                std::to_string(kVersionRevision);
    // An empty suffix is shown as the word Final, as in "Version 1.6.1 Final  (Build: …)". A given
    // suffix is appended directly, so any space before it must be part of the suffix.
    if (suffix.empty()) return "Version " + numbers + " Final  (Build: " + kBuildNumber + ")";
    return "Version " + numbers + std::string(suffix) + "  (Build: " + kBuildNumber + ")";
}

AboutText GetAboutText(const Language& language) {
    AboutText about;
    about.caption = language.Message(msg::kAboutTitle) + " " + std::string(kTitle);
    about.okButton = language.Message(msg::kOk);
    about.updateButton = language.Message(msg::kUpdateInfo);
    about.description = language.Message(msg::kAboutDescription);
    about.featureLine = language.Message(msg::kAboutFeatures);
    about.warningLabel = language.Message(msg::kAboutWarning);
    about.disclaimer = language.Message(msg::kAboutDisclaimer);
    about.homePageLabel = language.Message(msg::kHomePage);
    about.mailLabel = language.Message(msg::kMail);
    about.forumLabel = language.Message(msg::kForum);
    about.versionLine = AboutVersionLine(kVersionSuffix);
    about.titleLine =
        std::string(kTitle) + " " + language.Message(msg::kAboutBy) + " " + std::string(kMaker);
    // The German home page goes with the built-in table; any other loaded language gets the
    // English one.
    about.homePage = std::string(language.IsBuiltIn() ? kHomePageGerman : kHomePageEnglish);
    about.forum = std::string(kForum);
    about.mailAddress = std::string(kMail);
    // The subject is the title, a space and the version line, percent-encoded so that spaces and
    // parentheses survive in the link.
    about.mailUrl = "mailto:" + std::string(kMail) +
                    "?subject=" + PercentEncoded(std::string(kTitle) + " " + about.versionLine);
    return about;
}

}  // namespace kw
