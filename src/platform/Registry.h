#pragma once
// The registry as the core sees it: roots, backslash key paths below them, typed values.
// Every call names its key by path; there are no open handles to leak (each call opens,
// uses and closes, as the program always did). Key and value names are UTF-8 and compared
// without regard to case; link keys are followed when a path is resolved.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WinError.h"

namespace kw::platform {

enum class RegRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };

enum class RegType : std::uint32_t {
    None = 0,
    Sz = 1,
    ExpandSz = 2,
    Binary = 3,
    Dword = 4,
    DwordBigEndian = 5,
    Link = 6,
    MultiSz = 7,
    Qword = 11,
};

/// A value's type and its data exactly as Windows stores it: strings as UTF-16LE including the
/// terminating NUL, a DWORD as 4 little-endian bytes.
struct RegData {
    RegType type = RegType::None;
    std::vector<std::uint8_t> bytes;

    static RegData FromString(std::string_view utf8, RegType type = RegType::Sz);
    /// Strings of a REG_MULTI_SZ, each terminated, with the closing empty string.
    static RegData FromMultiString(const std::vector<std::string>& utf8Strings);
    static RegData FromDword(std::uint32_t value);
    static RegData FromBinary(std::vector<std::uint8_t> data);

    /// The UTF-8 text of a string value up to its first NUL.
    std::string AsString() const;
    /// The strings of a REG_MULTI_SZ (an empty string ends the list).
    std::vector<std::string> AsMultiString() const;
    /// The 32-bit value of a REG_DWORD (0 when the data is shorter).
    std::uint32_t AsDword() const;

    bool operator==(const RegData&) const = default;
};

/// UTF-8 <-> UTF-16 as the registry keeps names and strings. An unpaired surrogate survives the
/// round trip (as its three-byte form); a byte that is not UTF-8 reads as the Latin-1 character.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

class Registry {
  public:
    virtual ~Registry() = default;

    /// 0 when the key exists (and can be read), else kErrorFileNotFound or another error.
    [[nodiscard]] virtual WinError OpenKey(RegRoot root, std::string_view subkey) = 0;
    /// Creates the key and its missing parents. `created` tells whether it was new.
    [[nodiscard]] virtual WinError CreateKey(RegRoot root, std::string_view subkey,
                                             bool& created) = 0;
    /// Deletes a key that has no subkeys (kErrorAccessDenied when it has some, as Windows).
    [[nodiscard]] virtual WinError DeleteKey(RegRoot root, std::string_view subkey) = 0;

    /// The name of subkey number `index` in enumeration order; kErrorNoMoreItems past the end.
    /// Deleting an entry moves the later ones up by one, as on Windows.
    [[nodiscard]] virtual WinError EnumKey(RegRoot root, std::string_view subkey,
                                           std::uint32_t index, std::string& name) = 0;
    /// The name of value number `index`; "" is the default value. kErrorNoMoreItems past the end.
    [[nodiscard]] virtual WinError EnumValue(RegRoot root, std::string_view subkey,
                                             std::uint32_t index, std::string& name) = 0;

    [[nodiscard]] virtual WinError QueryValue(RegRoot root, std::string_view subkey,
                                              std::string_view name, RegData& data) = 0;
    /// Writes into an existing key (kErrorFileNotFound when the key is missing).
    [[nodiscard]] virtual WinError SetValue(RegRoot root, std::string_view subkey,
                                            std::string_view name, const RegData& data) = 0;
    [[nodiscard]] virtual WinError DeleteValue(RegRoot root, std::string_view subkey,
                                               std::string_view name) = 0;

    [[nodiscard]] virtual WinError CountSubkeys(RegRoot root, std::string_view subkey,
                                                std::uint32_t& count) = 0;
    [[nodiscard]] virtual WinError CountValues(RegRoot root, std::string_view subkey,
                                               std::uint32_t& count) = 0;

    /// Whether this user may change what lies under `root` at all: the rights to its hive, not
    /// whether a change would succeed now (Wine running for the prefix is no lack of rights).
    virtual bool CanWrite(RegRoot root) = 0;

    /// Makes the changes so far durable (the hive files are replaced atomically). Changes are
    /// also flushed when the outermost `Batch` ends and after every change made outside a batch.
    [[nodiscard]] virtual WinError Flush() = 0;

    /// Why the last failing call failed, in words for the error log ("" when nothing failed):
    /// e.g. which hive file and line could not be parsed, or that Wine holds the prefix.
    virtual std::string LastErrorText() const = 0;

    /// One text per hive that was read with lines it could not read, naming the file and the
    /// first such line ("file:line: message"). Such a hive is read as far as it can be, as Wine
    /// reads it, and never written while those lines are there: a save would lose them.
    virtual std::vector<std::string> UnreadableHives() const = 0;

    /// Groups many changes into one save of each touched hive, so that deleting n values costs
    /// O(n) and not n rewrites of the file.
    class Batch {
      public:
        explicit Batch(Registry& registry) : registry_(registry) { registry_.BeginBatch(); }
        ~Batch() { (void)End(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        /// Ends the batch now. The outermost one saves what was changed in it and returns the
        /// save's result (LastErrorText names the file); an inner one leaves the save to the
        /// outermost and returns 0.
        [[nodiscard]] WinError End() {
            if (!open_) return kErrorSuccess;
            open_ = false;
            return registry_.EndBatch();
        }

      private:
        Registry& registry_;
        bool open_ = true;
    };

  protected:
    virtual void BeginBatch() = 0;
    [[nodiscard]] virtual WinError EndBatch() = 0;
};

}  // namespace kw::platform
