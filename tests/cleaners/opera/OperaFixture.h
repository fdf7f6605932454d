#pragma once
// Opera profiles for the tests: the files of a profile in the test prefix, and cookies4.dat
// written byte by byte in Opera's tagged format, not through the code under test.

#include <cstdint>
#include <string>

#include "support/TestPrefix.h"

namespace kw::test {

/// The bytes of a file in Opera's tagged format; records and flags are appended in order.
class TaggedBytes {
  public:
    /// The header: format version 1, the application's version, the tag and length sizes.
    explicit TaggedBytes(unsigned tagSize = 1, unsigned lengthSize = 2,
                         std::uint32_t fileVersion = 0x1000);
    TaggedBytes& Record(std::uint32_t tag, const std::string& payload);
    TaggedBytes& Flag(std::uint32_t tag);
    const std::string& Bytes() const { return bytes_; }

    /// A field inside a payload, in the sizes of the usual header (1-byte tag, 2-byte length).
    static std::string Field(std::uint8_t tag, const std::string& value);

  private:
    void Put(std::uint32_t value, unsigned width);
    unsigned tagSize_, lengthSize_;
    std::string bytes_;
};

/// A cookies4.dat as Opera writes it: com > example (two cookies) > www, whose path "forum"
/// holds a third; flags close the paths and domains.
std::string ThreeOperaCookies();

/// `lines` lines of text, each ending with a line feed.
std::string TextLines(int lines);

/// An Opera profile folder in the test prefix.
class OperaProfileFolder {
  public:
    OperaProfileFolder(TestPrefix& prefix,
                       std::string folder = "C:\\users\\tester\\AppData\\Roaming\\Opera\\Opera");
    const std::string& folder() const { return folder_; }  ///< Windows path, no trailing "\"
    std::string Path(const std::string& relative) const { return folder_ + "\\" + relative; }
    void Write(const std::string& relative, const std::string& contents) const;
    bool Has(const std::string& relative) const;
    std::string Read(const std::string& relative) const;

    /// Every trace the five actions delete: 3 cookies, 2 + 1 cache files, history of 9 lines in
    /// global.dat and 2 entries in global_history.dat, 4 typed URLs in opera.dir and 2 in
    /// typed_history.xml, the download list; and operaprefs.ini, which stays.
    void WriteTraces() const;

  private:
    TestPrefix& prefix_;
    std::string folder_;
};

}  // namespace kw::test
