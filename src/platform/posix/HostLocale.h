#pragma once
// The Windows view of the host's locale: a locale identifier and the number separators, from the
// locale names of the environment ("de_DE.UTF-8"). Nothing is set process-wide.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/posix/PosixPlatform.h"

namespace kw::platform {

/// The locale a category uses: LC_ALL, else the category's variable ("LC_NUMERIC"), else LANG;
/// "" when none is set.
std::string LocaleName(const HostEnvironment& env, const std::string& category);

/// The LCID of a locale name; English (United States) for C, POSIX, none and unknown languages.
std::uint32_t LcidOfLocale(std::string_view locale);

struct NumberSeparators {
    std::string thousands;
    std::string decimal;
};

/// The separators a locale writes numbers with; the German ones (".", ",") where the name tells
/// none (C, POSIX, none, unknown languages).
NumberSeparators SeparatorsOfLocale(std::string_view locale);

}  // namespace kw::platform
