/*
 * Scans a message from left to right and at each position tries "$Enter$", then "$Tab$", then each
 * given placeholder in order; any other character is copied as it is. The scan resumes after an
 * inserted text, so placeholders inside values are never expanded. A blank of the message itself
 * just before "$Enter$" is taken back out of the output, and one blank just after it is skipped.
 */
#include "text/MessageText.h"

namespace kw {
namespace {

constexpr std::string_view kEnter = "$Enter$";
constexpr std::string_view kTab = "$Tab$";

}  // namespace

std::string ExpandMessage(std::string_view message, std::initializer_list<MessageValue> values) {
    std::string out;
    out.reserve(message.size());
    bool lastWasMessageBlank = false;  // a blank of the message itself, not of an inserted text
    std::size_t i = 0;
    while (i < message.size()) {
        const std::string_view rest = message.substr(i);
        if (rest.starts_with(kEnter)) {
            // Only a blank copied from the message is removed here; a blank that ends an inserted
            // value stays.
            if (lastWasMessageBlank) out.pop_back();
            out += "\r\n";
            i += kEnter.size();
            if (i < message.size() && message[i] == ' ') ++i;
            lastWasMessageBlank = false;
            continue;
        }
        if (rest.starts_with(kTab)) {
            out += '\t';
            i += kTab.size();
            lastWasMessageBlank = false;
            continue;
        }
        const MessageValue* match = nullptr;
        for (const MessageValue& value : values) {
            // The first listed placeholder that matches wins, so if "$P$" is listed before
            // "$Path$" the longer one is never reached. An empty placeholder is skipped because it
            // would match everywhere without advancing.
            if (!value.placeholder.empty() && rest.starts_with(value.placeholder)) {
                match = &value;
                break;
            }
        }
        if (match) {
            out += match->text;
            i += match->placeholder.size();
            lastWasMessageBlank = false;
            continue;
        }
        out += message[i];
        lastWasMessageBlank = message[i] == ' ';
        ++i;
    }
    return out;
}

}  // namespace kw
