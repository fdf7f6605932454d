/*
 * Splits a parameter text into words, with blanks and tabs as separators and quotes grouping. For
 * example, `a "b c"d ''` gives "a", "b cd" and "" (empty).
 */
#include "plugins/CommandWords.h"

namespace kw {

std::vector<std::string> SplitCommandWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (char c : text) {
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                word += c;
        } else if (c == ' ' || c == '\t') {
            if (inWord) words.push_back(std::move(word));
            // The moved-from word has an unspecified value, so it is cleared before the next word
            // is built.
            word.clear();
            inWord = false;
        } else if (c == '"' || c == '\'') {
            quote = c;
            // inWord is set even before any character, so an empty quoted pair still yields an
            // empty word.
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

}  // namespace kw
