// The language file reader: any bytes give entries and, for every line it skips, one
// "file:line: message".
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "languages/LanguageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const kw::LanguageFileContents contents = kw::ParseLanguageFile(bytes, "Test.lng");
    for (const std::string& error : contents.errors) KW_FUZZ_CHECK(error.starts_with("Test.lng:"));
    return 0;
}
