/*
 * Wraps a real registry and passes each call through, except that it can refuse chosen deletions
 * and all value writes, report its own error text, and count the batches begun. Keys in
 * undeletableKeys and value names in undeletableValues are compared case-insensitively and yield
 * access denied. When failWrites is not success, each SetValue returns it. Batches open on the
 * wrapped registry and nest, the latest ending first.
 */
#include "support/FakeRegistry.h"

#include "text/TextCodec.h"

namespace kw::test {
namespace {

// A linear scan in which a name matches when it is equal ignoring case.
bool ContainsIgnoreCase(const std::set<std::string>& names, std::string_view name) {
    for (const std::string& n : names)
        if (EqualsIgnoreCase(n, name)) return true;
    return false;
}

}  // namespace

using platform::RegData;
using platform::RegRoot;
using platform::WinError;

WinError FakeRegistry::OpenKey(RegRoot root, std::string_view subkey) {
    return real_.OpenKey(root, subkey);
}

WinError FakeRegistry::CreateKey(RegRoot root, std::string_view subkey, bool& created) {
    return real_.CreateKey(root, subkey, created);
}

WinError FakeRegistry::DeleteKey(RegRoot root, std::string_view subkey) {
    // Compared with the whole subkey path as passed, not with its last part.
    if (ContainsIgnoreCase(undeletableKeys, subkey)) return platform::kErrorAccessDenied;
    return real_.DeleteKey(root, subkey);
}

WinError FakeRegistry::EnumKey(RegRoot root, std::string_view subkey, std::uint32_t index,
                               std::string& name) {
    return real_.EnumKey(root, subkey, index, name);
}

WinError FakeRegistry::EnumValue(RegRoot root, std::string_view subkey, std::uint32_t index,
                                 std::string& name) {
    return real_.EnumValue(root, subkey, index, name);
}

WinError FakeRegistry::QueryValue(RegRoot root, std::string_view subkey, std::string_view name,
                                  RegData& data) {
    return real_.QueryValue(root, subkey, name, data);
}

WinError FakeRegistry::SetValue(RegRoot root, std::string_view subkey, std::string_view name,
                                const RegData& data) {
    if (failWrites != platform::kErrorSuccess) {
        // Kept for LastErrorText, which then reports it instead of the wrapped registry's text.
        lastError_ = "Schreiben abgelehnt (Test)";
        return failWrites;
    }
    return real_.SetValue(root, subkey, name, data);
}

WinError FakeRegistry::DeleteValue(RegRoot root, std::string_view subkey, std::string_view name) {
    // Only the value name is compared, so such a value is protected under any key.
    if (ContainsIgnoreCase(undeletableValues, name)) return platform::kErrorAccessDenied;
    return real_.DeleteValue(root, subkey, name);
}

WinError FakeRegistry::CountSubkeys(RegRoot root, std::string_view subkey, std::uint32_t& count) {
    return real_.CountSubkeys(root, subkey, count);
}

WinError FakeRegistry::CountValues(RegRoot root, std::string_view subkey, std::uint32_t& count) {
    return real_.CountValues(root, subkey, count);
}

bool FakeRegistry::CanWrite(RegRoot root) { return real_.CanWrite(root); }

WinError FakeRegistry::Flush() { return real_.Flush(); }

std::string FakeRegistry::LastErrorText() const {
    // Once set, this text wins over the wrapped registry's own.
    return lastError_.empty() ? real_.LastErrorText() : lastError_;
}

void FakeRegistry::BeginBatch() {
    // Counted so that a test can check that batches were used.
    ++batchesBegun;
    // Each Batch is built on the wrapped registry and kept until EndBatch, so batches can nest.
    batches_.push_back(std::make_unique<platform::Registry::Batch>(real_));
}

WinError FakeRegistry::EndBatch() {
    // An EndBatch without an open batch is not an error.
    if (batches_.empty()) return platform::kErrorSuccess;
    // The innermost batch ends first, and its result is returned.
    const WinError error = batches_.back()->End();
    batches_.pop_back();
    return error;
}

std::vector<std::string> FakeRegistry::UnreadableHives() const { return real_.UnreadableHives(); }

}  // namespace kw::test
