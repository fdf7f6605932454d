// The prefs.js cutters: they only ever remove, and the history cutter leaves nothing for a
// second pass.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "cleaners/mozilla/MozillaTextFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kw::TextEdit lastPage = kw::RemoveLastPageVisited(text);
    KW_FUZZ_CHECK(lastPage.text.size() <= text.size());
    KW_FUZZ_CHECK((lastPage.count == 0) == (lastPage.text == text));
    const kw::TextEdit urls = kw::RemoveUrlHistory(text);
    KW_FUZZ_CHECK(urls.text.size() <= text.size());
    KW_FUZZ_CHECK(kw::RemoveUrlHistory(urls.text).count == 0);
    return 0;
}
