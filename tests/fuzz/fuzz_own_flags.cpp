// The own-folder flag texts of the settings ("OwnSubFolder"), which a user or an old version may
// have left in any shape: a change sets the position of its folder and keeps every other one.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "ownfolders/OwnFlags.h"

namespace {

// `after` is `before` with position n set to `c`: the positions before n kept (missing ones
// filled with "1"), those after n kept.
void CheckSet(std::string_view before, std::string_view after, int n, char c) {
    const std::size_t at = static_cast<std::size_t>(n) - 1;
    KW_FUZZ_CHECK(after.size() == std::max(before.size(), at + 1));
    KW_FUZZ_CHECK(after[at] == c);
    for (std::size_t i = 0; i < after.size(); ++i)
        if (i != at) KW_FUZZ_CHECK(after[i] == (i < before.size() ? before[i] : '1'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int n = data[0] % 64 + 1;
    const std::string_view value(reinterpret_cast<const char*>(data + 1), size - 1);
    const kw::OwnFlags flags = kw::OwnFlags::Parse(value);

    CheckSet(flags.withSubfolders, kw::WithFlag(flags.withSubfolders, n, '0'), n, '0');

    const std::string added = kw::FlagsAfterAdd(value, n);
    if (value.empty()) {
        KW_FUZZ_CHECK(added.empty());
    } else {
        const kw::OwnFlags after = kw::OwnFlags::Parse(added);
        CheckSet(flags.withSubfolders, after.withSubfolders, n, '1');
        const kw::OwnSwitches switches = kw::SwitchesForRun(added, n);
        KW_FUZZ_CHECK(switches.withSubfolders && switches.removeEmptied);
    }
    const kw::OwnSwitches off =
        kw::SwitchesForRun(kw::FlagsAfterSubfolderSwitch(value, n, false, n), n);
    KW_FUZZ_CHECK(!off.withSubfolders);

    const std::string removed = kw::FlagsAfterRemoval(value, {n});
    KW_FUZZ_CHECK(removed.size() <= value.size());
    return 0;
}
