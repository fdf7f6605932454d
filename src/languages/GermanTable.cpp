// The built-in German texts, numbers 1 to 395.
#include <array>
#include <string>

#include "languages/Language.h"

namespace kw {
namespace {

struct Entry {
    int number;
    const char* text;
};

// Filled in by number; every text the program quotes stands here exactly as it is shown.
constexpr Entry kGerman[] = {
    {156, "Kehrwisch-Logdateien gelöscht"},
    {157, "Größe der Logdateien:$Enter$ $Enter$ Kehrwisch.log:$Tab$$Logsize$$Enter$ KehrwischError.log:$Tab$$Errorsize$$Enter$ $Enter$ Sollen die Logdateien wirklich gelöscht werden ?"},
    {158, "Einträge/Dateien"},
    {160, "Gelöschte Anzahl:"},
    {161, "Gelöschte Datenmenge:"},
    {270, "Eintrag"},
    {271, "Einträge"},
    {272, "Datei"},
    {273, "Dateien"},
    {274, "Cookie"},
    {275, "Cookies"},
    {329, "Löschvorgang vom:"},
};

}  // namespace

const std::string& GermanMessage(int number) {
    static const auto table = [] {
        std::array<std::string, 396> texts;
        for (const Entry& e : kGerman) texts[static_cast<std::size_t>(e.number)] = e.text;
        return texts;
    }();
    static const std::string empty;
    if (number < 1 || number >= static_cast<int>(table.size())) return empty;
    return table[static_cast<std::size_t>(number)];
}

}  // namespace kw
