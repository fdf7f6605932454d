// The cookies.txt cutter: every cookie it drops is named, and what it keeps is never more than
// the file held.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "cleaners/CookieKeepList.h"
#include "cleaners/mozilla/MozillaTextFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const kw::CookieKeepRules keepNone(std::vector<std::string>{});
    static const kw::CookieKeepRules keepSome(
        std::vector<std::string>{"www.heise.de - lang", ".example.com - *"});
    for (const kw::CookieKeepRules* keep : {&keepNone, &keepSome}) {
        std::vector<std::string> dropped;
        const kw::TextEdit edit = kw::DropCookies(text, *keep, dropped);
        KW_FUZZ_CHECK(edit.count == static_cast<int>(dropped.size()));
        // A last line without a line feed gets one.
        KW_FUZZ_CHECK(edit.text.size() <= text.size() + 1);
    }
    return 0;
}
