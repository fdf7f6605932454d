/*
 * Prints each message, question and folder request as one line on the given stream. Every question
 * is answered No, and every folder request gets an empty path.
 */
#include "session/HeadlessUserInterface.h"

#include <string>

#include "text/Trim.h"

namespace kw {
namespace {}  // namespace

void HeadlessUserInterface::Write(std::string_view title, std::string_view text) {
    std::string line(Trim(title));
    if (!line.empty()) line += ": ";
    // Dropping each '\r' turns "\r\n" breaks into plain newlines, so a text with several lines
    // keeps its line breaks after the title.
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
