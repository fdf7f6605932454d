// The text cuts of TEXTFILE plug-in lines and the programs' text files: input is a flag byte
// (bit 0: any case), the begin text, a line feed, the end text, a line feed and the file's bytes.
// A cut only takes text out, at least its begin and end per stretch (an end is never found
// inside its begin); it counts nothing exactly when it changes nothing; any case cuts as a text
// whose ASCII letters are all lower case is cut. A second cut may find more, since taking a
// stretch out can join the text around it into a new one ("aabb" less "ab" is "ab"): only a
// begin of one ASCII character without an end leaves nothing for a second cut.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "cleaners/FileText.h"
#include "cleaners/TextCuts.h"
#include "text/AsciiCase.h"

namespace {

// Whether `kept` is `text` with pieces taken out.
bool IsTakenFrom(std::string_view kept, std::string_view text) {
    std::size_t at = 0;
    for (char c : text)
        if (at < kept.size() && kept[at] == c) ++at;
    return at == kept.size();
}

std::string_view NextLine(std::string_view& input) {
    const std::size_t newline = input.find('\n');
    const std::string_view line = input.substr(0, newline);
    input = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool ignoreCase = (data[0] & 1) != 0;
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string_view begin = NextLine(input);
    const std::string_view end = NextLine(input);
    const std::string_view text = input;

    const kw::TextCutting cut = kw::CutTextOf(text, begin, end, ignoreCase);
    const std::size_t stretch =
        kw::InFileEncoding(begin, text).size() + kw::InFileEncoding(end, text).size();
    KW_FUZZ_CHECK(cut.count >= 0);
    KW_FUZZ_CHECK(cut.text.size() + cut.count * static_cast<double>(stretch) <= text.size());
    KW_FUZZ_CHECK((cut.count == 0) == (cut.text == text));
    KW_FUZZ_CHECK(IsTakenFrom(cut.text, text));

    if (ignoreCase) {
        const kw::TextCutting lower = kw::CutTextOf(
            kw::AsciiLowerCase(text), kw::AsciiLowerCase(begin), kw::AsciiLowerCase(end), false);
        KW_FUZZ_CHECK(lower.count == cut.count);
        KW_FUZZ_CHECK(lower.text == kw::AsciiLowerCase(cut.text));
    }
    // The begin's encoding follows the text's, which a cut can change for other bytes.
    if (begin.size() == 1 && static_cast<unsigned char>(begin[0]) < 0x80 && end.empty())
        KW_FUZZ_CHECK(kw::CutTextOf(cut.text, begin, end, ignoreCase).count == 0);
    return 0;
}
