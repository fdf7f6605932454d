#pragma once
// The help window that explains the command line and lists every code.

#include <array>
#include <string>

namespace kw {

class ActionTable;
class Language;

struct HelpWindowText {
    std::string caption;
    std::array<std::string, 7> labels;    ///< the explanation, "wichtig:", ... (messages 256-262)
    std::array<std::string, 2> examples;  ///< the two example command lines
    std::string closeButton;
    /// One line per code: "/" & code & TAB & "- " & explanation & CR LF.
    std::string codeList;
};

/// The codes are those of the table in its help order, then ALL and the switches INI, SHUTDOWN and
/// HIDDEN.
HelpWindowText GetHelpWindowText(const ActionTable& table, const Language& language);

/// The help window as text for a terminal, lines ended by LF.
std::string HelpAsPlainText(const HelpWindowText& help);

}  // namespace kw
