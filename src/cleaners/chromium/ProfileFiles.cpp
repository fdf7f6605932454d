/*
 * Reads three Chromium JSON texts into plain values: the profile folders and names of Local State,
 * the profile name of Preferences, and the bookmark addresses of Bookmarks. Each reader first
 * calls ParseObject, which turns unparsable text and any non-object top level into a discarded
 * value. It then looks members up only through Member and StringMember, so a missing or wrongly
 * typed member gives null or "" instead of an exception.
 */
#include "cleaners/chromium/ProfileFiles.h"

#include <nlohmann/json.hpp>

namespace kw::chromium {
namespace {

using Json = nlohmann::json;

/// The JSON object of the text; a discarded value for anything else.
Json ParseObject(std::string_view text) {
    // The last argument turns exceptions off, so broken text gives a discarded value; valid JSON
    // that is no object is discarded on the next line.
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!json.is_object()) return Json(Json::value_t::discarded);
    return json;
}

const Json* Member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::string StringMember(const Json& object, const char* key) {
    const Json* value = Member(object, key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : "";
}

/// Bookmark folders nest; a depth bound keeps a hostile file from exhausting the stack.
constexpr int kMaxBookmarkDepth = 200;

void CollectUrls(const Json& node, int depth, std::vector<std::string>& urls) {
    // The root is depth 0, so nodes down to depth 200 are visited and anything deeper is dropped
    // with all it holds.
    if (depth > kMaxBookmarkDepth) return;
    if (node.is_object()) {
        if (StringMember(node, "type") == "url") {
            std::string url = StringMember(node, "url");
            if (!url.empty()) urls.push_back(std::move(url));
        }
        // Every structured member is searched, not only "children", and duplicate addresses are
        // all kept.
        for (const auto& [key, value] : node.items())
            if (value.is_structured()) CollectUrls(value, depth + 1, urls);
    } else if (node.is_array()) {
        for (const Json& value : node) CollectUrls(value, depth + 1, urls);
    }
}

}  // namespace

// Besides the header's cases, ":" and NUL are refused too: "Profile 1" passes, while "C:x" and
// "a/b" do not.
bool IsPlainFolderName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::optional<std::vector<NamedProfile>> ProfilesOfLocalState(std::string_view json) {
    const Json state = ParseObject(json);
    if (state.is_discarded()) return std::nullopt;
    std::vector<NamedProfile> profiles;
    const Json* profile = Member(state, "profile");
    const Json* cache = profile != nullptr ? Member(*profile, "info_cache") : nullptr;
    if (cache == nullptr || !cache->is_object()) return profiles;
    for (const auto& [folder, info] : cache->items())
        if (IsPlainFolderName(folder)) profiles.push_back({folder, StringMember(info, "name")});
    return profiles;
}

std::string ProfileNameOfPreferences(std::string_view json) {
    const Json preferences = ParseObject(json);
    if (preferences.is_discarded()) return "";
    const Json* profile = Member(preferences, "profile");
    return profile != nullptr ? StringMember(*profile, "name") : "";
}

std::optional<std::vector<std::string>> BookmarkUrls(std::string_view json) {
    const Json bookmarks = ParseObject(json);
    if (bookmarks.is_discarded()) return std::nullopt;
    std::vector<std::string> urls;
    CollectUrls(bookmarks, 0, urls);
    return urls;
}

}  // namespace kw::chromium
