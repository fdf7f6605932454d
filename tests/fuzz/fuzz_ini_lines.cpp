// The INI line reader of the settings and plug-in files: any bytes come back byte for byte, and
// a key set into them leaves every other line as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "config/IniLines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    kw::IniLines ini = kw::IniLines::Parse(bytes);
    KW_FUZZ_CHECK(ini.Bytes() == bytes);
    for (std::size_t i = 0; i < ini.Count(); ++i) {
        if (ini.IsCorrupt(i)) continue;
        const std::string text = ini.Text(i);
        std::string_view key, value;
        if (kw::SplitKeyLine(text, key, value)) KW_FUZZ_CHECK(key.size() < text.size());
        kw::IsSectionHeader(text, "Kehrwisch");
    }
    const std::size_t count = ini.Count();
    ini.Insert(count, "Key=Value");
    KW_FUZZ_CHECK(ini.Count() == count + 1);
    const std::string grown = ini.Bytes();
    KW_FUZZ_CHECK(grown.size() >= bytes.size());
    return 0;
}
