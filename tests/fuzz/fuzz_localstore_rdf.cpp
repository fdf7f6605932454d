// The localstore.rdf cutter and the downloads.rdf counter: any bytes, and the cutter only ever
// removes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "cleaners/mozilla/MozillaTextFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kw::TextEdit edit = kw::RemoveUrlbarHistory(text);
    KW_FUZZ_CHECK(edit.text.size() <= text.size());
    KW_FUZZ_CHECK(edit.count >= 0);
    KW_FUZZ_CHECK(kw::CountRdfDownloadsIn(text) >= 0);
    return 0;
}
