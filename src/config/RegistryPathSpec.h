#pragma once
// Registry path specs: "root|subkey[|value pattern][|DELETEMAINKEY]", and the recursive
// deletion of what a spec names.

#include <optional>
#include <string>
#include <string_view>

#include "platform/Registry.h"

namespace kw {

struct Session;

struct RegistryPathSpec {
    std::string rootName;  ///< field 1 without any text up to its first "="
    std::optional<platform::RegRoot> root;
    std::string subkey;
    std::string pattern;  ///< "" = every value ("*" and "*.*" become "")
    bool deleteMainKey = false;
};

RegistryPathSpec ParseRegistryPathSpec(std::string_view spec);

/// `DeletePlugInReg`: deletes the matching values of the key and of all its subkeys, and every
/// subkey that ends up empty; the key itself too when it ends up empty and `keepKey` is false
/// or the path spec holds "|DELETEMAINKEY". Returns the number of values with data deleted (1 when
/// only an empty key went). A preview changes nothing and counts the same; it lists one line per
/// counted entry (the value with its data, or the key). An unknown root, a missing key or a spec
/// without a subkey (which would name a whole hive) yield 0.
double DeletePlugInReg(Session& ctx, std::string_view spec, bool keepKey);

struct RegistryListDeletion {
    bool keepKey = false;
    /// A value that only orders the list's entries ("MRUList"): deleted with them, but neither
    /// counted nor listed. "" when every value counts.
    std::string_view orderValue;
};
/// `DeletePlugInReg` for a list that Windows keeps: the same, with its order value left out.
double DeleteRegistryList(Session& ctx, std::string_view spec, const RegistryListDeletion& how);

}  // namespace kw
