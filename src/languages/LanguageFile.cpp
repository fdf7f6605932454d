/*
 * Turns the bytes of a language file into numbered entries: the whole file is decoded to text
 * first and then cut into lines. Each line gives one entry, one error text naming the file and the
 * line, or nothing, so the caller decides what to log.
 */
#include "languages/LanguageFile.h"

#include <charconv>
#include <optional>

#include "text/TextCodec.h"
#include "text/Trim.h"

namespace kw {
namespace {

// Gives the key as a non-negative int. It gives nothing when the key is empty, starts with a
// minus, has anything after the digits, or is too large for an int, because from_chars then
// reports out of range.
std::optional<int> MessageNumber(std::string_view key) {
    int number = 0;
    const char* end = key.data() + key.size();
    auto [stop, error] = std::from_chars(key.data(), end, number);
    if (key.empty() || key.front() == '-' || error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

std::string WithoutQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '"') out += c;
    return out;
}

}  // namespace

LanguageFileContents ParseLanguageFile(std::string_view bytes, std::string_view fileName) {
    LanguageFileContents contents;
    const std::string text = DecodeEightBitFile(bytes);
    std::string_view rest = text;
    for (int lineNumber = 1; !rest.empty(); ++lineNumber) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A final newline leaves rest empty, so the loop ends without counting one more blank
        // line.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.starts_with(';') || Trim(line, kSpacesAndTabs).empty()) continue;

        auto report = [&](std::string message) {
            contents.errors.push_back(std::string(fileName) + ":" + std::to_string(lineNumber) +
                                      ": " + message);
        };
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            report("Zeile ohne '=' übersprungen");
            continue;
        }
        const std::string_view key = Trim(line.substr(0, equals), kSpacesAndTabs);
        const std::optional<int> number = MessageNumber(key);
        if (!number) {
            report("'" + std::string(key) + "' ist keine Meldungsnummer, Zeile übersprungen");
            continue;
        }
        contents.entries.push_back({*number, WithoutQuotes(line.substr(equals + 1))});
    }
    return contents;
}

}  // namespace kw
