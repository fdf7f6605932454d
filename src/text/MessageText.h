#pragma once
// Turning a message of the language tables into the text that is shown.

#include <initializer_list>
#include <string>
#include <string_view>

namespace kw {

/// A placeholder of a message and the text that stands for it: {"$Path$", folder}.
struct MessageValue {
    std::string_view placeholder;
    std::string_view text;
};

/// Expands a message for showing: "$Enter$" becomes CR LF and takes one blank on each side of
/// it with it (messages write " $Enter$ ", " $Enter$" or "$Enter$ "), "$Tab$" becomes TAB, and
/// each given placeholder becomes its text. Inserted texts are never expanded themselves, so a
/// path holding "$Enter$" stays as it is.
std::string ExpandMessage(std::string_view message,
                          std::initializer_list<MessageValue> values = {});

}  // namespace kw
