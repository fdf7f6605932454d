// The profiles.ini reader of the browsers: any bytes, every section it names can be asked for
// the keys the profile lookup reads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "cleaners/mozilla/ProfileIni.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text =
        kw::TextFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    const kw::ProfileIni ini(text);
    for (const std::string& section : ini.SectionNames()) {
        KW_FUZZ_CHECK(!section.empty());
        for (const char* key : {"Path", "IsRelative", "Name", "Default"}) ini.Value(section, key);
    }
    return 0;
}
