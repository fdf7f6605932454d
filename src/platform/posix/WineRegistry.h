#pragma once
// The registry of a Wine prefix, read from and written to its hive files: system.reg
// (HKEY_LOCAL_MACHINE), user.reg (HKEY_CURRENT_USER) and userdef.reg (the default user).
//
// Every call first checks (one stat per hive it touches) whether a file changed on disk and
// reads it again then, so edits made by others between calls are seen. A file that is no hive
// fails every call that needs it; a hive with lines that cannot be read is read without them, as
// Wine reads it, and refuses every change while those lines are there. Neither is written over.
// Changes are saved when the outermost Batch ends, or at once outside a batch; only changed hives
// are written, each atomically (temporary file in the same folder, fsync, rename). While a
// wineserver runs for the prefix, every change is refused: Wine would overwrite it.
//
// Decisions: link keys are followed wherever they occur in a path, also by writes, and lead
// only into the three hives. A change leaves the key's time stamp as the file has it (a saved
// file differs from the old one in the changed lines only); new keys get the current time.
// When a file changes on disk while changes are pending, the file wins and they are dropped.
// HKEY_USERS shows the two users and nothing else. Paths are not redirected to Wow6432Node:
// the program sees the prefix's native view.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Registry.h"

namespace kw::platform {

class WineRegistry : public Registry {
  public:
    /// `serverTempFolders`: where Wine puts its server folders (WineTempFolders).
    WineRegistry(std::string prefixHostPath, std::vector<std::string> serverTempFolders);
    ~WineRegistry() override;

    [[nodiscard]] WinError OpenKey(RegRoot root, std::string_view subkey) override;
    [[nodiscard]] WinError CreateKey(RegRoot root, std::string_view subkey, bool& created) override;
    [[nodiscard]] WinError DeleteKey(RegRoot root, std::string_view subkey) override;
    [[nodiscard]] WinError EnumKey(RegRoot root, std::string_view subkey, std::uint32_t index,
                                   std::string& name) override;
    [[nodiscard]] WinError EnumValue(RegRoot root, std::string_view subkey, std::uint32_t index,
                                     std::string& name) override;
    [[nodiscard]] WinError QueryValue(RegRoot root, std::string_view subkey, std::string_view name,
                                      RegData& data) override;
    [[nodiscard]] WinError SetValue(RegRoot root, std::string_view subkey, std::string_view name,
                                    const RegData& data) override;
    [[nodiscard]] WinError DeleteValue(RegRoot root, std::string_view subkey,
                                       std::string_view name) override;
    [[nodiscard]] WinError CountSubkeys(RegRoot root, std::string_view subkey,
                                        std::uint32_t& count) override;
    [[nodiscard]] WinError CountValues(RegRoot root, std::string_view subkey,
                                       std::uint32_t& count) override;
    /// The hive file is writable or can be created, and its folder takes the replacement file.
    bool CanWrite(RegRoot root) override;
    [[nodiscard]] WinError Flush() override;
    std::string LastErrorText() const override;
    std::vector<std::string> UnreadableHives() const override;

  protected:
    void BeginBatch() override;
    [[nodiscard]] WinError EndBatch() override;

  private:
    struct HiveFile;
    struct Target;

    [[nodiscard]] WinError Resolve(RegRoot root, std::string_view subkey, bool create,
                                   Target& target);
    [[nodiscard]] WinError Walk(int hive, std::u16string_view path, bool create, int hops,
                                Target& target);
    [[nodiscard]] WinError Use(int hive);
    void Refresh(HiveFile& file);
    void Load(HiveFile& file);
    void Forget(HiveFile& file);
    [[nodiscard]] WinError CheckWritable();
    [[nodiscard]] WinError Commit();
    [[nodiscard]] WinError SaveChanged();
    [[nodiscard]] WinError Save(HiveFile& file);
    WinError Fail(WinError code, std::string text);
    [[nodiscard]] WinError RefuseUnreadable(const HiveFile& file);
    [[nodiscard]] WinError KeyFailure(WinError code, RegRoot root, std::string_view subkey);

    std::string prefix_;
    std::vector<std::string> serverTempFolders_;
    std::array<std::unique_ptr<HiveFile>, 3> hives_;
    std::string lastError_;
    unsigned call_ = 0;  // numbers the public calls: each hive is checked once per call
    int batchDepth_ = 0;
    bool batchWritable_ = false;  // no wineserver was found since the outermost batch began
};

}  // namespace kw::platform
