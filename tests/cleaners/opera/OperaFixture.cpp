/*
 * Builds test inputs for the Opera cleaner by hand. TaggedBytes appends a big-endian header to one
 * byte string, then tag/length/payload records or bare flag tags. Field builds the nested fields
 * that sit inside a payload, and ThreeOperaCookies combines both to lay out a cookie file.
 * OperaProfileFolder ties a Windows folder in a TestPrefix to relative file names: it creates the
 * folder when constructed and sends writes, existence checks and reads through Path. WriteTraces
 * fills such a folder with a set of profile files.
 */
#include "cleaners/opera/OperaFixture.h"

#include "support/TempDir.h"

namespace kw::test {

// The header is always 12 bytes: 4 for fileVersion, 4 for the fixed 0x2000, then 2 each for the
// two widths. A reader takes those widths for every later tag and length.
TaggedBytes::TaggedBytes(unsigned tagSize, unsigned lengthSize, std::uint32_t fileVersion)
    : tagSize_(tagSize), lengthSize_(lengthSize) {
    // fileVersion goes first because the reader checks it before anything else. TaggedBytes(1, 2,
    // 0x2000) therefore fails at offset 0 with that number printed in decimal.
    Put(fileVersion, 4);
    Put(0x2000, 4);
    Put(tagSize, 2);
    Put(lengthSize, 2);
}

// Writes the lowest `width` bytes of value, most significant first. For example, Put(0x0102, 2)
// appends 0x01 then 0x02, and Put(0x2000, 4) appends 00 00 20 00.
void TaggedBytes::Put(std::uint32_t value, unsigned width) {
    for (unsigned i = width; i-- > 0;) bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Appends a tag in tagSize_ bytes, the payload length in lengthSize_ bytes, then the payload. With
// the default sizes, Record(0x03, "abc") adds 03 00 03 'a' 'b' 'c', which is 6 bytes.
TaggedBytes& TaggedBytes::Record(std::uint32_t tag, const std::string& payload) {
    Put(tag, tagSize_);
    Put(static_cast<std::uint32_t>(payload.size()), lengthSize_);
    bytes_ += payload;
    return *this;
}

// Appends a tag with no length and no payload, so a reader has to recognise flags by their tag
// before it tries to read a length.
TaggedBytes& TaggedBytes::Flag(std::uint32_t tag) {
    Put(tag, tagSize_);
    return *this;
}

// Uses a 1-byte tag and a 2-byte big-endian length whatever sizes the enclosing object uses. This
// is why Field can be static and can be nested in payloads of a TaggedBytes(2, 4).
std::string TaggedBytes::Field(std::uint8_t tag, const std::string& value) {
    std::string field(1, static_cast<char>(tag));
    field += static_cast<char>(value.size() >> 8);
    field += static_cast<char>(value.size() & 0xFF);
    return field + value;
}

std::string ThreeOperaCookies() {
    using T = TaggedBytes;
    // Domain records (tag 0x01) each carry one name field, and path records (0x02) carry a 0x1D
    // field.
    auto domain = [](const std::string& name) { return T::Field(0x1E, name); };
    // A cookie record's payload is three fields in a row: name (0x10), value (0x11) and a 4-byte
    // 0x12 field.
    auto cookie = [](const std::string& name, const std::string& value) {
        return T::Field(0x10, name) + T::Field(0x11, value) +
               T::Field(0x12, std::string("\x77\x35\x94\x00", 4));
    };
    // There are three 0x03 records, two under example and one under www's path. The closing flags
    // are one 0x85 for the single path and three 0x84 for the three domains, matching the nesting
    // in the header comment.
    return TaggedBytes()
        .Record(0x01, domain("com"))
        .Record(0x01, domain("example"))
        .Record(0x03, cookie("id", "42"))
        .Record(0x03, cookie("lang", "de") + std::string(1, '\x99'))  // the secure flag inside
        .Record(0x01, domain("www"))
        .Record(0x02, T::Field(0x1D, "forum"))
        .Record(0x03, cookie("session", "abc"))
        .Flag(0x85)
        .Flag(0x84)
        .Flag(0x84)
        .Flag(0x84)
        .Bytes();
}

std::string TextLines(int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

// The folder is created here, so Has and AddProfile-style tests can rely on it existing before any
// file is written into it.
OperaProfileFolder::OperaProfileFolder(TestPrefix& prefix, std::string folder)
    : prefix_(prefix), folder_(std::move(folder)) {
    prefix_.MakeFolder(folder_);
}

void OperaProfileFolder::Write(const std::string& relative, const std::string& contents) const {
    prefix_.WriteFile(Path(relative), contents);
}

bool OperaProfileFolder::Has(const std::string& relative) const {
    return prefix_.Exists(Path(relative));
}

std::string OperaProfileFolder::Read(const std::string& relative) const {
    // Maps the Windows path to its host path and reads that file directly, bypassing the code
    // under test.
    return ReadHostFile(prefix_.Host(Path(relative)));
}

void OperaProfileFolder::WriteTraces() const {
    Write("operaprefs.ini", "Opera Preferences version 2.1\n\n[User Prefs]\nLanguage=de\n");
    Write("cookies4.dat", ThreeOperaCookies());
    Write("cache\\g_0000\\opr00001.tmp", "12345");
    Write("cache\\dcache4.url", "123");
    Write("opcache\\opr00A01.tmp", "1234567");
    Write("global.dat", TextLines(9));
    Write("global_history.dat",
          "Heise\nhttp://www.heise.de/\n1262300000\n-1\n"
          "Beispiel\nhttp://www.example.com/\n1262300100\n3\n");
    // vlink4.dat and download.dat below are header-only tagged files: valid, but holding no
    // records.
    Write("vlink4.dat", TaggedBytes().Bytes());
    Write("sessions\\autosave.win", "[session]\nwindow count=1\n");
    Write("opera.dir", TextLines(5));
    Write("typed_history.xml",
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<typed_history>\n"
          "  <typed_history_item content=\"heise.de\" type=\"text\" "
          "last_typed=\"2026-01-01T10:00:00Z\"/>\n"
          "  <typed_history_item content=\"http://example.com/\" type=\"selected\" "
          "last_typed=\"2026-01-02T10:00:00Z\"/>\n"
          "</typed_history>\n");
    Write("download.dat", TaggedBytes().Bytes());
}

}  // namespace kw::test
