#pragma once
// The texts and addresses of the About window `frmAbout`.

#include <string>
#include <string_view>

namespace kw {

class Language;

struct AboutText {
    std::string caption;  ///< "   Info zu" & the program title
    std::string okButton, updateButton;
    std::string description, featureLine, warningLabel, disclaimer;
    std::string homePageLabel, mailLabel, forumLabel;
    std::string versionLine;  ///< "Version 1.6.1 Beta 6  (Build: 1048)"
    std::string titleLine;    ///< the program title, "Programm von" and the maker
    std::string homePage;     ///< in German while the built-in German table is loaded
    std::string forum;
    std::string mailAddress;
    std::string mailUrl;  ///< a new e-mail whose subject is the title and the version line
};

AboutText GetAboutText(const Language& language);

/// "Version " & major "." minor "." revision & suffix & "  (Build: " & build & ")", or with an
/// empty suffix "Version 1.6.1 Final  (Build: 1048)".
std::string AboutVersionLine(std::string_view suffix);

}  // namespace kw
