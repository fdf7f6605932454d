#include "session/HeadlessUserInterface.h"

#include <string>

namespace kw {
namespace {

std::string TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

void HeadlessUserInterface::Write(std::string_view title, std::string_view text) {
    std::string line = TrimBlanks(title);
    if (!line.empty()) line += ": ";
    for (char c : text)
        if (c != '\r') line += c;
    out_ << line << '\n';
    out_.flush();
}

void HeadlessUserInterface::ShowMessage(std::string_view text, std::string_view title,
                                        MessageKind) {
    Write(title, text);
}

Answer HeadlessUserInterface::AskYesNo(std::string_view text, std::string_view title) {
    Write(title, std::string(text) + " [Nein]");
    return Answer::No;
}

std::string HeadlessUserInterface::ChooseFolder(std::string_view, std::string_view title) {
    Write(title, "[kein Ordner gewählt]");
    return "";
}

}  // namespace kw
