#include "config/RegistryPathSpec.h"

#include "config/FolderText.h"
#include "config/RegistryAccess.h"
#include "session/Session.h"
#include "text/TextCodec.h"
#include "text/Wildcard.h"

namespace kw {
namespace {

constexpr std::string_view kDeleteMainKey = "|DELETEMAINKEY";

std::string_view Field(std::string_view spec, std::size_t index) {
    for (std::size_t i = 0; i < index; ++i) {
        std::size_t bar = spec.find('|');
        if (bar == std::string_view::npos) return {};
        spec.remove_prefix(bar + 1);
    }
    return spec.substr(0, spec.find('|'));
}

bool NamesNoKey(std::string_view subkey) {
    return subkey.find_first_not_of("\\ ") == std::string_view::npos;
}

class RegistryTreeDeleter {
  public:
    RegistryTreeDeleter(Session& ctx, const RegistryPathSpec& spec)
        : ctx_(ctx), registry_(ctx.services.registry), spec_(spec), root_(*spec.root) {}

    double Delete(const std::string& subkey, bool keepKey) {
        if (registry_.OpenKey(root_, subkey) != platform::kErrorSuccess) return 0;
        double count = DeleteSubkeys(subkey) + DeleteValues(subkey);
        if (!keepKey && RegKeyCountValues(ctx_, root_, subkey) == 0 &&
            RegKeyCountSubkeys(ctx_, root_, subkey) == 0) {
            if (ctx_.run.preview) {
                ctx_.preview.Add(spec_.rootName + "\\" + subkey);
            } else {
                // Only a key that is gone counts: a registry that Wine holds refuses the change.
                if (registry_.DeleteKey(root_, subkey) == platform::kErrorSuccess && count == 0)
                    count = 1;
            }
        }
        return count;
    }

  private:
    double DeleteSubkeys(const std::string& subkey) {
        double count = 0;
        std::string name, next;
        for (std::uint32_t i = 0;
             registry_.EnumKey(root_, subkey, i, name) == platform::kErrorSuccess;) {
            count += Delete(subkey + "\\" + name, false);
            // A subkey that is still in its place could not be deleted: step over it once.
            bool stillThere =
                registry_.EnumKey(root_, subkey, i, next) == platform::kErrorSuccess &&
                EqualsIgnoreCase(next, name);
            if (stillThere || ctx_.run.preview) ++i;
        }
        return count;
    }

    double DeleteValues(const std::string& subkey) {
        double count = 0;
        std::string name;
        for (std::uint32_t j = 0;
             registry_.EnumValue(root_, subkey, j, name) == platform::kErrorSuccess;) {
            if (!spec_.pattern.empty() && !WildcardMatch(name, spec_.pattern)) {
                ++j;
                continue;
            }
            const std::string data = RegValueText(ctx_, root_, subkey, name);
            if (ctx_.run.preview) {
                if (!data.empty()) {
                    ctx_.preview.Add(spec_.rootName + "\\" + subkey + "\\" + name + ": " + data);
                    ++count;
                }
                ++j;
            } else if (registry_.DeleteValue(root_, subkey, name) == platform::kErrorSuccess) {
                if (!data.empty()) ++count;
            } else {
                ++j;
            }
        }
        return count;
    }

    Session& ctx_;
    platform::Registry& registry_;
    const RegistryPathSpec& spec_;
    platform::RegRoot root_;
};

}  // namespace

RegistryPathSpec ParseRegistryPathSpec(std::string_view spec) {
    RegistryPathSpec parsed;
    // The switch is no field: "root|key|DELETEMAINKEY" still means every value of the key.
    std::string fields(spec);
    for (std::size_t at; (at = FindIgnoreCase(fields, kDeleteMainKey)) != std::string::npos;) {
        fields.erase(at, kDeleteMainKey.size());
        parsed.deleteMainKey = true;
    }
    std::string_view rootField = Field(fields, 0);
    std::size_t eq = rootField.find('=');
    if (eq != std::string_view::npos) rootField.remove_prefix(eq + 1);
    parsed.rootName = rootField;
    parsed.root = RegRootFromName(rootField);
    parsed.subkey = Field(fields, 1);
    // "Key\" must not turn into "Key\\Sub" for its subkeys.
    while (!parsed.subkey.empty() && parsed.subkey.back() == '\\') parsed.subkey.pop_back();
    parsed.pattern = Field(fields, 2);
    if (parsed.pattern == "*" || parsed.pattern == "*.*") parsed.pattern.clear();
    return parsed;
}

double DeletePlugInReg(Session& ctx, std::string_view spec, bool keepKey) {
    if (spec.empty()) return 0;
    RegistryPathSpec parsed = ParseRegistryPathSpec(spec);
    // An empty subkey would name the whole hive: a typo must not wipe a user's registry.
    if (!parsed.root || NamesNoKey(parsed.subkey)) return 0;
    if (parsed.deleteMainKey) keepKey = false;
    platform::Registry::Batch batch(ctx.services.registry);
    const double count = RegistryTreeDeleter(ctx, parsed).Delete(parsed.subkey, keepKey);
    // Nothing is deleted until it is saved: a save that fails deleted nothing.
    return EndBatchSaved(ctx, batch, "DeletePlugInReg") ? count : 0;
}

}  // namespace kw
