#include "session/ActionTable.h"

#include <array>

#include "text/TextCodec.h"

namespace kw {
namespace {

using A = BoxArray;
using enum Availability;

constexpr ActionSpec kActions[] = {
    {A::IE, 1, "IECO", "IECO", 21, 279},
    {A::IE, 2, "IECA", "IECA", 20, 280},
    {A::IE, 3, "IEV", "IEV", 19, 281},
    {A::IE, 4, "IEU", "IEU", 18, 282},
    {A::IE, 5, "IEAC", "IEAC", 22, 283},
    {A::IE, 6, "", "", 88, 0, Decided},
    {A::Opera, 1, "OPCO", "OPCO", 25, 284},
    {A::Opera, 2, "OPCA", "OPCA", 26, 285},
    {A::Opera, 3, "OPV", "OPV", 27, 286},
    {A::Opera, 4, "OPU", "OPU", 28, 287},
    {A::Opera, 5, "OPD", "OPD", 24, 288},
    {A::Netscape, 1, "NNCO", "NNCO", 34, 289},
    {A::Netscape, 2, "NNCA", "NNCA", 33, 290},
    {A::Netscape, 3, "NNV", "NNV", 32, 291},
    {A::Netscape, 4, "NNU", "NNU", 31, 292},
    {A::Netscape, 5, "NND", "NND", 30, 293},
    {A::Netscape, 6, "NNAC", "NNAC", 339, 341},
    {A::Windows, 1, "RECYCLE", "Recycle", 36, 295, Decided},
    {A::Windows, 2, "TMP", "Tmp", 37, 296},
    {A::Windows, 3, "STMP", "STmp", 104, 352, Decided},
    {A::Windows, 4, "RUN", "Run", 38, 297},
    {A::Windows, 5, "DOCS", "Docs", 39, 294},
    {A::Windows, 6, "OS", "OS", 40, 298},
    {A::Windows, 7, "FF", "FF", 42, 300},
    {A::Windows, 8, "FPC", "FPC", 43, 301},
    {A::Windows, 9, "NDRIVE", "NDRIVE", 44, 302},
    {A::Windows, 10, "LKEY", "LKEY", 45, 303},
    {A::Windows, 11, "ZA", "ZA", 46, 304},
    {A::Own, 1, "OWN1", "Own1", 48, 305, Decided},
    {A::Own, 2, "OWN2", "Own2", 49, 306, Decided},
    {A::Own, 3, "OWN3", "Own3", 50, 307, Decided},
    {A::Own, 4, "OWN4", "Own4", 51, 308, Decided},
    {A::Own, 5, "NOWN", "NOWN", 0, 309},
    {A::Office, 1, "ACC", "Access", 53, 310},
    {A::Office, 2, "EXCEL", "Excel", 54, 311},
    {A::Office, 3, "FP", "FP", 55, 312},
    {A::Office, 4, "PP", "PP", 56, 313},
    {A::Office, 5, "WORD", "Word", 57, 314},
    {A::Office, 6, "PB", "PB", 58, 315},
    {A::Office, 7, "LU", "LU", 41, 299, Decided, false},
    {A::Multimedia, 1, "MP", "MP", 60, 316},
    {A::Multimedia, 2, "REAL", "Real", 61, 317},
    {A::Multimedia, 3, "PE", "PE", 62, 318},
    {A::Multimedia, 4, "PAINT", "PAINT", 63, 319},
    {A::Multimedia, 5, "", "", 0, 0, Never},
    {A::Progs, 1, "AR", "AR", 65, 320},
    {A::Progs, 2, "WP", "WP", 66, 321},
    {A::Progs, 3, "GR", "GR", 67, 322},
    {A::Progs, 4, "GTB", "GTB", 68, 323},
    {A::Progs, 5, "OO", "OO", 69, 324},
    {A::Progs, 6, "WZ", "WZ", 70, 325},
    {A::Progs, 7, "PAV", "PAV", 71, 326},
    {A::PlugIns, 1, "PLI", "PLI", 0, 327},
};

constexpr std::string_view kHelpOrder[] = {
    "IECO", "IECA", "IEV",   "IEU",      "IEAC",   "OPCO",   "OPCA", "OPV",     "OPU",  "OPD",
    "NNCO", "NNCA", "NNV",   "NNU",      "NND",    "NNAC",   "DOCS", "RECYCLE", "TMP",  "STMP",
    "RUN",  "OS",   "LU",    "FF",       "FPC",    "NDRIVE", "LKEY", "ZA",      "OWN1", "OWN2",
    "OWN3", "OWN4", "NOWN",  "ACC",      "EXCEL",  "FP",     "PP",   "WORD",    "PB",   "MP",
    "REAL", "PE",   "PAINT", "AR",       "WP",     "GR",     "GTB",  "OO",      "WZ",   "PAV",
    "PLI",  "ALL",  "INI",   "SHUTDOWN", "HIDDEN",
};

constexpr std::array<std::string_view, kBoxArrayCount> kArrayNames = {
    "ie", "opera", "netscape", "win", "own", "office", "multimedia", "progs", "plugins"};
constexpr std::array<std::string_view, kBoxArrayCount> kPictureNames = {
    "ie_pic",     "opera_pic",      "netscape_pic", "win_pic",    "own_pic",
    "office_pic", "multimedia_pic", "progs_pic",    "plugins_pic"};

}  // namespace

std::string_view ArrayName(BoxArray array) { return kArrayNames[static_cast<int>(array)]; }

std::string_view PictureArrayName(BoxArray array) { return kPictureNames[static_cast<int>(array)]; }

std::span<const ActionSpec> ActionTable() { return kActions; }

const ActionSpec* FindActionOfBox(BoxArray array, int index) {
    if (array == BoxArray::Own && index > 5) index = 5;
    if (array == BoxArray::PlugIns) index = 1;
    for (const ActionSpec& action : kActions)
        if (action.array == array && action.index == index) return &action;
    return nullptr;
}

const ActionSpec* FindActionByCode(std::string_view code) {
    const std::string upper = UpperCase(code);
    for (const ActionSpec& action : kActions)
        if (!action.code.empty() && action.code == upper) return &action;
    return nullptr;
}

std::span<const std::string_view> HelpCodeOrder() { return kHelpOrder; }

}  // namespace kw
