/*
 * Maps POSIX locale names such as "de_AT.UTF-8" to a Windows locale identifier and to number
 * separators, without touching the process locale. Split reduces a name to language and territory.
 * The one Find template looks that pair up in either table and falls back to the language's
 * default row. LcidOfLocale and SeparatorsOfLocale then apply their own defaults when even the
 * language is unknown, while LocaleName picks which environment variable supplies the name.
 */
#include "platform/posix/HostLocale.h"

namespace kw::platform {
namespace {

struct LocaleParts {
    std::string_view language;   // "de"
    std::string_view territory;  // "AT", or ""
};

// Codeset and modifier are cut off first: "de_AT.UTF-8@euro" becomes "de_AT", giving language "de"
// and territory "AT"; "C" or "" come back whole as the language with no territory.
LocaleParts Split(std::string_view locale) {
    std::size_t end = locale.find_first_of(".@");
    std::string_view name = locale.substr(0, end);
    std::size_t underscore = name.find('_');
    if (underscore == std::string_view::npos) return {name, ""};
    return {name.substr(0, underscore), name.substr(underscore + 1)};
}

struct LcidEntry {
    std::string_view language;
    std::string_view territory;  // "" = the language's default
    std::uint32_t lcid;
};

// Rows with an empty territory are the language defaults Find falls back to; two names may share
// one value, as "nb" and "no" do.
constexpr LcidEntry kLcids[] = {
    {"de", "", 0x0407},   {"de", "CH", 0x0807}, {"de", "AT", 0x0C07}, {"de", "LU", 0x1007},
    {"de", "LI", 0x1407}, {"en", "", 0x0409},   {"en", "GB", 0x0809}, {"en", "AU", 0x0C09},
    {"en", "CA", 0x1009}, {"en", "NZ", 0x1409}, {"en", "IE", 0x1809}, {"fr", "", 0x040C},
    {"fr", "BE", 0x080C}, {"fr", "CA", 0x0C0C}, {"fr", "CH", 0x100C}, {"fr", "LU", 0x140C},
    {"nl", "", 0x0413},   {"nl", "BE", 0x0813}, {"cs", "", 0x0405},   {"it", "", 0x0410},
    {"it", "CH", 0x0810}, {"es", "", 0x0C0A},   {"es", "MX", 0x080A}, {"ca", "", 0x0403},
    {"da", "", 0x0406},   {"el", "", 0x0408},   {"fi", "", 0x040B},   {"hu", "", 0x040E},
    {"ja", "", 0x0411},   {"ko", "", 0x0412},   {"nb", "", 0x0414},   {"no", "", 0x0414},
    {"pl", "", 0x0415},   {"pt", "", 0x0816},   {"pt", "BR", 0x0416}, {"ru", "", 0x0419},
    {"hr", "", 0x041A},   {"sk", "", 0x041B},   {"sv", "", 0x041D},   {"tr", "", 0x041F},
    {"uk", "", 0x0422},   {"sl", "", 0x0424},   {"zh", "", 0x0804},   {"zh", "TW", 0x0404},
};

constexpr std::uint32_t kEnglishUnitedStates = 0x0409;

enum class Style { Comma, Dot, Space, Apostrophe };

struct SeparatorEntry {
    std::string_view language;
    std::string_view territory;
    Style style;
};

// Comma: 1,234.5   Dot: 1.234,5   Space: 1 234,5 (no-break space)   Apostrophe: 1'234.5
constexpr SeparatorEntry kSeparators[] = {
    {"en", "", Style::Comma},        {"ja", "", Style::Comma},
    {"ko", "", Style::Comma},        {"zh", "", Style::Comma},
    {"he", "", Style::Comma},        {"th", "", Style::Comma},
    {"es", "MX", Style::Comma},      {"de", "", Style::Dot},
    {"nl", "", Style::Dot},          {"it", "", Style::Dot},
    {"es", "", Style::Dot},          {"ca", "", Style::Dot},
    {"da", "", Style::Dot},          {"el", "", Style::Dot},
    {"pt", "", Style::Dot},          {"tr", "", Style::Dot},
    {"sl", "", Style::Dot},          {"hr", "", Style::Dot},
    {"id", "", Style::Dot},          {"ro", "", Style::Dot},
    {"fr", "", Style::Space},        {"cs", "", Style::Space},
    {"pl", "", Style::Space},        {"ru", "", Style::Space},
    {"sv", "", Style::Space},        {"fi", "", Style::Space},
    {"nb", "", Style::Space},        {"no", "", Style::Space},
    {"sk", "", Style::Space},        {"uk", "", Style::Space},
    {"hu", "", Style::Space},        {"de", "CH", Style::Apostrophe},
    {"fr", "CH", Style::Apostrophe}, {"it", "CH", Style::Apostrophe},
};

// The entry for language and territory, else the language's default entry.
template <typename Entry, std::size_t N>
const Entry* Find(const Entry (&table)[N], const LocaleParts& parts) {
    // A territory match returns at once wherever it sits, while a default row is only remembered:
    // "de_AT" finds its own row, "de_BE" ends on the "de" row and "xx_YY" on nullptr.
    const Entry* fallback = nullptr;
    for (const Entry& entry : table) {
        if (entry.language != parts.language) continue;
        if (entry.territory == parts.territory) return &entry;
        if (entry.territory.empty()) fallback = &entry;
    }
    return fallback;
}

}  // namespace

std::string LocaleName(const HostEnvironment& env, const std::string& category) {
    // The candidates are tried in this order, so a non-empty LC_ALL hides both the category's
    // variable and LANG.
    for (const std::string& name : {std::string("LC_ALL"), category, std::string("LANG")}) {
        auto found = env.find(name);
        // An empty variable counts as unset.
        if (found != env.end() && !found->second.empty()) return found->second;
    }
    return "";
}

std::uint32_t LcidOfLocale(std::string_view locale) {
    const LcidEntry* entry = Find(kLcids, Split(locale));
    // A language without a row ("C", "POSIX", an empty name) gives 0x0409, the same value the "en"
    // row holds.
    return entry ? entry->lcid : kEnglishUnitedStates;
}

NumberSeparators SeparatorsOfLocale(std::string_view locale) {
    const SeparatorEntry* entry = Find(kSeparators, Split(locale));
    // An unknown language takes the Dot style, so it shares the final return with the table's Dot
    // rows.
    switch (entry ? entry->style : Style::Dot) {
        case Style::Comma:
            return {",", "."};
        case Style::Space:
            // The thousands separator is the no-break space as the narrow string literal encodes
            // it, so it can be longer than one byte.
            return {"\u00A0", ","};
        case Style::Apostrophe:
            return {"'", "."};
        case Style::Dot:
            break;
    }
    return {".", ","};
}

}  // namespace kw::platform
