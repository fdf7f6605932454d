// The profiles.ini reader of the browsers: any bytes, every section named once (however its case
// is written), and every section can be asked for the keys the profile lookup reads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "cleaners/mozilla/ProfileIni.h"
#include "text/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text =
        kw::TextFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    const kw::ProfileIni ini(text);
    const std::vector<std::string>& names = ini.SectionNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = i + 1; j < names.size(); ++j)
            KW_FUZZ_CHECK(!kw::EqualsIgnoreCase(names[i], names[j]));
        for (const char* key : {"Path", "IsRelative", "Name", "Default"})
            KW_FUZZ_CHECK(ini.Value(names[i], key).size() <= text.size());
    }
    return 0;
}
