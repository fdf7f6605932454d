// Registry path specs of plug-in lines: any text is taken apart into root, subkey and pattern;
// a subkey never ends in a backslash, and a pattern never stands for every value.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "config/RegistryPathSpec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view spec(reinterpret_cast<const char*>(data), size);
    const kw::RegistryPathSpec parsed = kw::ParseRegistryPathSpec(spec);
    KW_FUZZ_CHECK(parsed.subkey.empty() || parsed.subkey.back() != '\\');
    KW_FUZZ_CHECK(parsed.pattern != "*" && parsed.pattern != "*.*");
    KW_FUZZ_CHECK(parsed.rootName.size() <= spec.size());
    return 0;
}
