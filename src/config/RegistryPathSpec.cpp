#include "config/RegistryPathSpec.h"

#include <vector>

#include "config/FolderText.h"
#include "config/RegistryAccess.h"
#include "session/ActionReport.h"
#include "session/RunStop.h"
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

/// Deletes a key's tree the same way in a preview and in a real run: only the points of change
/// (`RemoveValue`, `RemoveKey`) and the preview lines know the difference, so a preview counts
/// and lists exactly what the run deletes.
class RegistryTreeDeleter {
  public:
    RegistryTreeDeleter(Session& ctx, const RegistryPathSpec& spec, std::string_view orderValue)
        : ctx_(ctx),
          registry_(ctx.services.registry),
          spec_(spec),
          root_(*spec.root),
          orderValue_(orderValue) {}

    struct Outcome {
        double count = 0;
        bool keyRemoved = false;
    };

    Outcome Delete(const std::string& subkey, bool keepKey) {
        Outcome outcome;
        if (registry_.OpenKey(root_, subkey) != platform::kErrorSuccess) return outcome;
        std::size_t left = 0;  // entries that stay: the key stays with them
        for (const std::string& name : List(subkey, &platform::Registry::EnumKey)) {
            const Outcome child = Delete(subkey + "\\" + name, false);
            outcome.count += child.count;
            if (!child.keyRemoved) ++left;
        }
        for (const std::string& name : List(subkey, &platform::Registry::EnumValue)) {
            if (!spec_.pattern.empty() && !WildcardMatch(name, spec_.pattern)) {
                ++left;
                continue;
            }
            const std::string data = RegValueText(ctx_, root_, subkey, name);
            if (!RemoveValue(subkey, name)) {
                ++left;
                continue;
            }
            // A value without data and the list's order value are no entries of their own.
            if (data.empty() || (!orderValue_.empty() && EqualsIgnoreCase(name, orderValue_)))
                continue;
            ShowPreview(ctx_, spec_.rootName + "\\" + subkey + "\\" + name + ": " + data);
            ++outcome.count;
        }
        if (keepKey || left > 0 || !RemoveKey(subkey)) return outcome;
        outcome.keyRemoved = true;
        if (outcome.count == 0) {
            // A key that held nothing else is the entry itself.
            ShowPreview(ctx_, spec_.rootName + "\\" + subkey);
            outcome.count = 1;
        }
        return outcome;
    }

  private:
    using Enumerate = platform::WinError (platform::Registry::*)(platform::RegRoot,
                                                                 std::string_view, std::uint32_t,
                                                                 std::string&);

    /// The names of the subkeys or values, all read before anything is deleted.
    std::vector<std::string> List(const std::string& subkey, Enumerate enumerate) {
        std::vector<std::string> names;
        std::string name;
        for (std::uint32_t i = 0;
             (registry_.*enumerate)(root_, subkey, i, name) == platform::kErrorSuccess; ++i)
            names.push_back(name);
        return names;
    }

    bool RemoveValue(const std::string& subkey, const std::string& name) {
        return Removed([&] { return registry_.DeleteValue(root_, subkey, name); });
    }
    bool RemoveKey(const std::string& subkey) {
        return Removed([&] { return registry_.DeleteKey(root_, subkey); });
    }
    // The point of change: only what is gone counts (a registry that Wine holds refuses the
    // change); a preview deletes nothing and counts every entry as gone.
    template <typename Delete>
    bool Removed(Delete remove) {
        if (RunStopped(ctx_)) return false;
        return ctx_.run.preview || remove() == platform::kErrorSuccess;
    }

    Session& ctx_;
    platform::Registry& registry_;
    const RegistryPathSpec& spec_;
    platform::RegRoot root_;
    std::string_view orderValue_;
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
    return DeleteRegistryList(ctx, spec, {.keepKey = keepKey, .orderValue = ""});
}

double DeleteRegistryList(Session& ctx, std::string_view spec, const RegistryListDeletion& how) {
    if (spec.empty()) return 0;
    bool keepKey = how.keepKey;
    RegistryPathSpec parsed = ParseRegistryPathSpec(spec);
    // An empty subkey would name the whole hive: a typo must not wipe a user's registry.
    if (!parsed.root || NamesNoKey(parsed.subkey)) return 0;
    if (parsed.deleteMainKey) keepKey = false;
    platform::Registry::Batch batch(ctx.services.registry);
    const double count =
        RegistryTreeDeleter(ctx, parsed, how.orderValue).Delete(parsed.subkey, keepKey).count;
    // Nothing is deleted until it is saved: a save that fails deleted nothing.
    return EndBatchSaved(ctx, batch, "DeletePlugInReg") ? count : 0;
}

}  // namespace kw
