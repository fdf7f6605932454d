#include "run/HelpText.h"

#include "session/ActionTable.h"
#include "session/Language.h"

namespace kw {
namespace {

constexpr int kMsgCaption = 255;
constexpr int kMsgFirstLabel = 256;
constexpr int kMsgClose = 263;

int HelpMessageOf(std::string_view code) {
    if (code == "ALL") return kHelpMessageAll;
    if (code == "INI") return kHelpMessageIni;
    if (code == "SHUTDOWN") return kMenuShutDownCaption;
    if (code == "HIDDEN") return kHelpMessageHidden;
    const ActionSpec* action = FindActionByCode(code);
    return action ? action->helpMessage : 0;
}

}  // namespace

HelpWindowText GetHelpWindowText(const Language& language) {
    HelpWindowText help;
    help.caption = language.Message(kMsgCaption) + " Kehrwisch";
    for (std::size_t i = 0; i < help.labels.size(); ++i)
        help.labels[i] = language.Message(kMsgFirstLabel + static_cast<int>(i));
    help.examples = {"C:\\Kehrwisch\\Kehrwisch.exe /IECO/IEV", "C:\\Kehrwisch\\Kehrwisch.exe /ALL"};
    help.closeButton = language.Message(kMsgClose);
    for (std::string_view code : HelpCodeOrder()) {
        help.codeList += "/";
        help.codeList += code;
        help.codeList += "\t- " + language.Message(HelpMessageOf(code)) + "\r\n";
    }
    return help;
}

std::string HelpAsPlainText(const HelpWindowText& help) {
    const auto& l = help.labels;
    std::string text = help.caption + "\n\n" + l[0] + "\n" + l[1] + " " + l[2] + "\n" + l[3] +
                       "\n\n" + l[4] + "\n" + help.examples[0] + "\n    " + l[5] + "\n" +
                       help.examples[1] + "\n    " + l[6] + "\n\n";
    for (char c : help.codeList)
        if (c != '\r') text += c;
    return text;
}

}  // namespace kw
