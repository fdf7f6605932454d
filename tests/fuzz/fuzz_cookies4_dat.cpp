// Opera's tagged cookies4.dat: any bytes end the walk with a count and a reason, and a damaged
// file names the record where it breaks: the file cut there is sound and counts the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "cleaners/opera/OperaTaggedFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (std::uint32_t tag :
         {kw::kOperaCookieRecordTag, std::uint32_t{0x01}, std::uint32_t{0x80}}) {
        const kw::TaggedRecordCount count = kw::CountTaggedRecords(bytes, tag);
        KW_FUZZ_CHECK(count.records >= 0 && count.records <= static_cast<double>(size));
        KW_FUZZ_CHECK(count.offset <= size);
        constexpr std::size_t kHeaderSize = 12;  // a damage behind it lies in the records
        if (count.problem.empty() || count.offset < kHeaderSize) continue;
        const kw::TaggedRecordCount sound =
            kw::CountTaggedRecords(bytes.substr(0, count.offset), tag);
        KW_FUZZ_CHECK(sound.problem.empty());
        KW_FUZZ_CHECK(sound.records == count.records);
    }
    return 0;
}
