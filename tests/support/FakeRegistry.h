#pragma once
// A registry that forwards to a real one and fails chosen calls on demand: keys that cannot be
// deleted, values that cannot be deleted or written (as without the rights to them).

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Registry.h"

namespace kw::test {

class FakeRegistry : public platform::Registry {
  public:
    explicit FakeRegistry(platform::Registry& real) : real_(real) {}

    /// Subkey paths (any case) whose DeleteKey fails with kErrorAccessDenied.
    std::set<std::string> undeletableKeys;
    /// Value names (any case) whose DeleteValue fails with kErrorAccessDenied.
    std::set<std::string> undeletableValues;
    /// When set, every SetValue fails with this error.
    platform::WinError failWrites = platform::kErrorSuccess;
    int batchesBegun = 0;

    platform::WinError OpenKey(platform::RegRoot root, std::string_view subkey) override;
    platform::WinError CreateKey(platform::RegRoot root, std::string_view subkey,
                                 bool& created) override;
    platform::WinError DeleteKey(platform::RegRoot root, std::string_view subkey) override;
    platform::WinError EnumKey(platform::RegRoot root, std::string_view subkey, std::uint32_t index,
                               std::string& name) override;
    platform::WinError EnumValue(platform::RegRoot root, std::string_view subkey,
                                 std::uint32_t index, std::string& name) override;
    platform::WinError QueryValue(platform::RegRoot root, std::string_view subkey,
                                  std::string_view name, platform::RegData& data) override;
    platform::WinError SetValue(platform::RegRoot root, std::string_view subkey,
                                std::string_view name, const platform::RegData& data) override;
    platform::WinError DeleteValue(platform::RegRoot root, std::string_view subkey,
                                   std::string_view name) override;
    platform::WinError CountSubkeys(platform::RegRoot root, std::string_view subkey,
                                    std::uint32_t& count) override;
    platform::WinError CountValues(platform::RegRoot root, std::string_view subkey,
                                   std::uint32_t& count) override;
    bool CanWrite(platform::RegRoot root) override;
    platform::WinError Flush() override;
    std::string LastErrorText() const override;
    std::vector<std::string> UnreadableHives() const override;

  protected:
    void BeginBatch() override;
    platform::WinError EndBatch() override;

  private:
    platform::Registry& real_;
    std::vector<std::unique_ptr<platform::Registry::Batch>> batches_;
    std::string lastError_;
};

}  // namespace kw::test
