/*
 * Assembles the help window's texts from the language's messages and the action table, and
 * flattens them into text for a terminal. GetHelpWindowText fills the caption, the labels, the
 * examples and one line per code. HelpAsPlainText then reads those fields back in a fixed layout.
 */
#include "run/HelpText.h"

#include "session/ActionTable.h"
#include "session/Language.h"
#include "session/MessageIds.h"

namespace kw {
namespace {

constexpr std::string_view kSwitches[] = {"ALL", "INI", "SHUTDOWN", "HIDDEN"};

// The four switches are matched first. A code the table does not know gets message number 0.
int HelpMessageOf(const ActionTable& table, std::string_view code) {
    if (code == "ALL") return msg::kHelpAll;
    if (code == "INI") return msg::kHelpIni;
    if (code == "SHUTDOWN") return msg::kShutDownMenu;
    if (code == "HIDDEN") return msg::kHelpHidden;
    const ActionSpec* action = table.FindActionByCode(code);
    return action ? action->helpMessage : 0;
}

}  // namespace

HelpWindowText GetHelpWindowText(const ActionTable& table, const Language& language) {
    HelpWindowText help;
    help.caption = language.Message(msg::kHelpTitle) + " Kehrwisch";
    // The seven labels are consecutive messages, so label i takes kHelpFirstLabel + i. For
    // example, label 3 takes kHelpFirstLabel + 3.
    for (std::size_t i = 0; i < help.labels.size(); ++i)
        help.labels[i] = language.Message(msg::kHelpFirstLabel + static_cast<int>(i));
    help.examples = {"C:\\Kehrwisch\\Kehrwisch.exe /IECO/IEV", "C:\\Kehrwisch\\Kehrwisch.exe /ALL"};
    help.closeButton = language.Message(msg::kHelpClose);
    std::vector<std::string_view> codes = table.HelpCodeOrder();
    // The switches are appended after the table's codes, so they always end the list.
    codes.insert(codes.end(), std::begin(kSwitches), std::end(kSwitches));
    for (std::string_view code : codes) {
        help.codeList += "/";
        help.codeList += code;
        help.codeList += "\t- " + language.Message(HelpMessageOf(table, code)) + "\r\n";
    }
    return help;
}

std::string HelpAsPlainText(const HelpWindowText& help) {
    const auto& l = help.labels;
    // Uses labels 0 to 6 in order. Labels 1 and 2 share a line, and labels 5 and 6 each explain
    // the example printed above them.
    std::string text = help.caption + "\n\n" + l[0] + "\n" + l[1] + " " + l[2] + "\n" + l[3] +
                       "\n\n" + l[4] + "\n" + help.examples[0] + "\n    " + l[5] + "\n" +
                       help.examples[1] + "\n    " + l[6] + "\n\n";
    // Dropping each CR turns the code list's CR LF line ends into plain LF.
    for (char c : help.codeList)
        if (c != '\r') text += c;
    return text;
}

}  // namespace kw
