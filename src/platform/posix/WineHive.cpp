/*
 * Parses Wine's text registry files ("WINE REGISTRY Version 2") into a Hive tree of HiveKey
 * objects and writes the tree back. Each key keeps its subkeys and values sorted by case-folded
 * name. HiveReader walks the text line by line: a bracketed key line sets the current key, '#'
 * lines set options, and value lines fill the current key. A line it cannot read is counted and
 * skipped, and the rest of the file is still read. HiveWriter writes the tree back depth first,
 * escaping names and strings to pure ASCII and wrapping hex data. CompareNames, built on
 * FoldNameUnit, gives the order that FindByName's search and both sides depend on.
 */
#include "platform/posix/WineHive.h"

#include <charconv>
#include <cstring>

#include "text/Utf8.h"

namespace kw::platform {
namespace {

constexpr std::string_view kFirstLine = "WINE REGISTRY Version 2";
// These value types have text forms of their own; any other type is read and written as hex(n).
constexpr std::uint32_t kTypeSz = 1;
constexpr std::uint32_t kTypeExpandSz = 2;
constexpr std::uint32_t kTypeBinary = 3;
constexpr std::uint32_t kTypeDword = 4;
constexpr std::uint32_t kTypeMultiSz = 7;
// 10,000,000 ticks per second makes a tick 100 nanoseconds; key stamps in the file hold whole
// seconds.
constexpr std::uint64_t kTicksPerSecond = 10000000;

// The control characters written as C escapes; the rest are written in octal.
constexpr std::string_view kEscapeLetters = "abtnvfre";
// This array is indexed in step with kEscapeLetters: the letter at index i stands for the unit at
// index i, so 't' at index 2 is tab and 'e' is escape.
constexpr char16_t kEscapedUnits[] = u"\a\b\t\n\v\f\r\x1b";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::size_t SkipBlanks(std::string_view s, std::size_t pos) {
    while (pos < s.size() && IsBlank(s[pos])) ++pos;
    return pos;
}

bool OnlyBlanksFrom(std::string_view s, std::size_t pos) { return SkipBlanks(s, pos) == s.size(); }

// Reads 1 to `maxDigits` hex digits at s[pos]; false when there are none or too many.
bool ReadHexNumber(std::string_view s, std::size_t& pos, int maxDigits, std::uint64_t& value) {
    value = 0;
    int digits = 0;
    while (pos < s.size() && HexDigit(s[pos]) >= 0) {
        // The digit limit is checked before the shift, so a limit of 16 keeps the value within 64
        // bits.
        if (++digits > maxDigits) return false;
        value = value << 4 | static_cast<std::uint64_t>(HexDigit(s[pos++]));
    }
    return digits > 0;
}

// Returns the index of the entry equal to `name` with `found` set; otherwise it returns the index
// where `name` would be inserted to keep the list sorted. Checking the last entry first makes
// sorted input cost one comparison: with "a" and "b" present, a new "c" compares above "b" and
// gets index 2.
template <class List, class NameOf>
std::size_t FindByName(const List& list, std::u16string_view name, bool& found, NameOf nameOf) {
    // Files and additions come sorted, so the end is the usual place.
    found = false;
    std::size_t count = list.size();
    if (count == 0) return 0;
    int last = CompareNames(nameOf(list[count - 1]), name);
    if (last < 0) return count;
    if (last == 0) {
        found = true;
        return count - 1;
    }
    // The last entry is already known to compare above `name`, so count - 1 is a valid upper bound
    // for the insertion point.
    std::size_t low = 0, high = count - 1;
    while (low < high) {
        std::size_t mid = low + (high - low) / 2;
        int c = CompareNames(nameOf(list[mid]), name);
        if (c == 0) {
            found = true;
            return mid;
        }
        if (c < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

// Decodes the UTF-8 sequence that `lead` starts (its other bytes at s[pos]) as UTF-16.
bool AppendUtf8Char(unsigned char lead, std::string_view s, std::size_t& pos, std::u16string& out) {
    // The lead byte gives the count of continuation bytes: 0xC2–0xDF one, 0xE0–0xEF two, 0xF0–0xF4
    // three. Bytes 0x80–0xC1 and 0xF5 and above get 0 and are refused.
    int extra = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : 0;
    if (extra == 0 || pos + static_cast<std::size_t>(extra) > s.size()) return false;
    // Keeps the lead byte's payload bits: with one extra byte the mask 0x3F >> 1 = 0x1F keeps five
    // bits, and with three it keeps three bits.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        auto c = static_cast<unsigned char>(s[pos++]);
        if ((c & 0xC0) != 0x80) return false;
        cp = cp << 6 | (c & 0x3F);
    }
    constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, such as E0 80 80 decoding to 0, which is below 0x800, and values
    // above the Unicode range.
    if (cp < kMinimum[extra] || cp > 0x10FFFF) return false;
    AppendUtf16(out, cp);
    return true;
}

std::u16string_view KeyName(const std::unique_ptr<HiveKey>& key) { return key->name; }
std::u16string_view ValueName(const HiveValue& value) { return value.name; }

// ---- reader ----

class HiveReader {
  public:
    // The reader keeps views into `text` and `fileName` and a reference to `hive`, so all three
    // must outlive it.
    HiveReader(std::string_view text, std::string_view fileName, std::uint64_t now, Hive& hive)
        : text_(text), fileName_(fileName), now_(now), hive_(hive) {}

    bool Read(std::string& error);

  private:
    bool NextLine();
    bool Fail(std::string_view message);
    bool ReadKeyLine(std::string_view line);
    bool ReadOption(std::string_view line);
    bool ReadValue(std::string_view line);
    bool ReadData(std::string_view line, std::size_t pos, std::uint32_t& type,
                  std::vector<std::uint8_t>& data);
    bool ReadQuoted(std::string_view s, std::size_t& pos, char endChar, std::u16string& out);
    bool ReadHexList(std::string_view line, std::size_t pos, std::vector<std::uint8_t>& out);
    void StampNewKeys(std::uint64_t time);

    std::string_view text_;
    std::string_view fileName_;
    std::uint64_t now_;
    Hive& hive_;
    std::string lineError_;  // "file:line: message" of the line being read

    std::size_t next_ = 0;  // start of the next line in text_
    std::string_view line_;
    int lineNumber_ = 0;

    HiveKey* current_ = nullptr;       // key of the block being read
    std::vector<HiveKey*> path_;       // keys of the last key line, path_[0] = root
    std::vector<HiveKey*> unstamped_;  // keys made by the last key line, still without time
    std::uint64_t blockTime_ = 0;      // time of the last key line's stamp
    std::u16string text16_;            // scratch for decoded names and strings
    std::vector<std::uint8_t> bytes_;  // scratch for hex data
};

// Lines end at LF, and a CR before it is dropped, so CRLF files read the same. next_ moves past
// the LF, or past the end when the last line has none, so the next call returns false.
bool HiveReader::NextLine() {
    if (next_ >= text_.size()) return false;
    const char* start = text_.data() + next_;
    const void* nl = std::memchr(start, '\n', text_.size() - next_);
    std::size_t end =
        nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - text_.data()) : text_.size();
    line_ = text_.substr(next_, end - next_);
    if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
    next_ = end + 1;
    ++lineNumber_;
    return true;
}

bool HiveReader::Fail(std::string_view message) {
    lineError_ =
        std::string(fileName_) + ":" + std::to_string(lineNumber_) + ": " + std::string(message);
    return false;
}

bool HiveReader::Read(std::string& error) {
    // A wrong first line fails the whole file, unlike later lines, which are only skipped.
    if (!NextLine() || line_ != kFirstLine) {
        lineNumber_ = 1;
        Fail("not a Wine registry file (the first line must be \"WINE REGISTRY Version 2\")");
        error = std::move(lineError_);
        return false;
    }
    // path_ starts with the root, so a key line's keys are found at depth 1 and below.
    path_.push_back(&hive_.root);
    while (NextLine()) {
        std::string_view line = line_.substr(SkipBlanks(line_, 0));
        if (line.empty() || line[0] == ';') {
            // Without any CR it ends in: the writer ends it with "\n", and a header ending in
            // "\r\r\n" would otherwise lose one CR per save.
            if (lineNumber_ == 2 && line.starts_with(";;"))
                hive_.header = line_.substr(0, line_.find_last_not_of('\r') + 1);
            continue;
        }
        bool ok = true;
        switch (line[0]) {
            case '[':
                ok = ReadKeyLine(line);
                // Wine drops the values of a key it could not read, with a message each.
                if (!ok) current_ = nullptr;
                break;
            case '#':
                ok = ReadOption(line);
                break;
            case '@':
            case '"':
                // Values before any key line, or after a key line that failed, are refused one by
                // one.
                ok = current_ ? ReadValue(line) : Fail("value without a key line before it");
                break;
            default:
                ok = Fail("unrecognised line");
        }
        // As Wine does, the line is skipped and the rest read; the first one is remembered.
        if (!ok) {
            // Only the first unreadable line's message is kept, together with a count of all of
            // them.
            if (hive_.unreadableLines++ == 0) hive_.firstUnreadable = std::move(lineError_);
            lineError_.clear();
        }
    }
    // The last key line's new keys get their time here, as no later key line will stamp them.
    StampNewKeys(blockTime_);
    return true;
}

// Keys made by a key line are stamped only once their block's time is settled. That time comes
// from a #time option if one follows, otherwise from the line's own stamp or now_.
void HiveReader::StampNewKeys(std::uint64_t time) {
    for (HiveKey* key : unstamped_) key->modified = time;
    unstamped_.clear();
}

bool HiveReader::ReadKeyLine(std::string_view line) {
    // The previous block's new keys are stamped before this line changes blockTime_.
    StampNewKeys(blockTime_);
    std::size_t pos = 1;
    if (!ReadQuoted(line, pos, ']', text16_)) return false;
    pos = SkipBlanks(line, pos);
    // An optional count of seconds may follow the closing bracket; without it, new keys get now_.
    bool hasStamp = pos < line.size();
    blockTime_ = now_;
    if (hasStamp) {
        std::uint64_t seconds = 0;
        std::size_t digits = 0;
        // At most 20 digits are read; a longer number leaves a digit behind and fails the check
        // below.
        while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9' && digits < 20) {
            seconds = seconds * 10 + static_cast<std::uint64_t>(line[pos++] - '0');
            ++digits;
        }
        if (digits == 0 || !OnlyBlanksFrom(line, pos))
            return Fail("malformed key line (text after the key's time stamp)");
        blockTime_ = static_cast<std::uint32_t>(seconds) * kTicksPerSecond + kFileTimeOf1970;
    }

    // Walk the path; a sorted file repeats the previous line's leading keys.
    std::u16string_view path = text16_;
    std::size_t depth = 0;
    bool reusing = true;
    HiveKey* key = &hive_.root;
    while (!path.empty()) {
        std::size_t cut = path.find(u'\\');
        std::u16string_view name = path.substr(0, cut);
        path = cut == std::u16string_view::npos ? std::u16string_view() : path.substr(cut + 1);
        // Leading or doubled separators give empty names, which are skipped.
        if (name.empty()) continue;
        ++depth;
        // While the leading names match the previous line's keys, those keys are taken from path_
        // without a search. After [a\\b\\c], the line [a\\b\\d] reuses a and b and looks up only
        // d.
        if (reusing && depth < path_.size() && CompareNames(path_[depth]->name, name) == 0) {
            key = path_[depth];
            continue;
        }
        // At the first difference, path_ is cut back to the shared part. Each following key is
        // then found or made and appended.
        if (reusing) path_.resize(depth);
        reusing = false;
        bool created = false;
        // New keys start with time 0 and get their real time from StampNewKeys.
        key = &key->SubkeyOrNew(name, 0, created);
        if (created) unstamped_.push_back(key);
        path_.push_back(key);
    }
    // If every name matched, path_ is cut to this line's depth, dropping the previous line's
    // deeper keys: [a] after [a\\b] keeps the root and a.
    if (reusing) path_.resize(depth + 1);
    current_ = key;
    // These flags record whether this key had a stamp and a #time option, so that the writer
    // repeats only what the file had.
    current_->writeStamp = hasStamp;
    current_->writeTime = false;
    return true;
}

bool HiveReader::ReadOption(std::string_view line) {
    if (!current_) {
        // Before any key line only #arch counts. It must be win32 or win64 and agree with any
        // earlier #arch.
        if (!line.starts_with("#arch=")) return true;  // other global options mean nothing
        std::string_view arch = line.substr(6);
        if (arch != "win32" && arch != "win64") return Fail("unknown architecture");
        if (!hive_.arch.empty() && hive_.arch != arch) return Fail("mismatched architecture");
        hive_.arch = std::string(arch);
        hive_.archLine = lineNumber_;
        return true;
    }
    if (line.starts_with("#time=")) {
        std::size_t pos = 6;
        std::uint64_t time = 0;
        if (!ReadHexNumber(line, pos, 16, time) || !OnlyBlanksFrom(line, pos))
            return Fail("malformed #time option");
        current_->writeTime = true;
        // A nonzero #time replaces the block time for the keys this key line created. A #time of 0
        // leaves them to the line's stamp or now_.
        if (time != 0) StampNewKeys(time);
    } else if (line.starts_with("#class=")) {
        std::size_t pos = 8;
        // "#class=" is seven characters, so the quote must be at index 7 and the string starts at
        // index 8.
        if (line.size() < pos || line[7] != '"') return Fail("malformed #class option");
        if (!ReadQuoted(line, pos, '"', text16_)) return false;
        if (!OnlyBlanksFrom(line, pos)) return Fail("malformed #class option");
        current_->className = text16_;
    } else if (line.starts_with("#link")) {
        current_->link = true;
    }
    return true;  // unknown key options are ignored, as Wine does
}

bool HiveReader::ReadValue(std::string_view line) {
    std::size_t pos = 1;
    std::u16string name;
    // A line starting with '@' is the key's default value, which has the empty name.
    if (line[0] == '"') {
        if (!ReadQuoted(line, pos, '"', text16_)) return false;
        name = text16_;
    }
    pos = SkipBlanks(line, pos);
    if (pos >= line.size() || line[pos] != '=') return Fail("malformed value name");
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    if (!ReadData(line, SkipBlanks(line, pos + 1), type, data)) return false;

    bool found = false;
    // A repeated name replaces the earlier value's type and data, so the last one in the file
    // wins.
    std::size_t index = current_->FindValue(name, found);
    if (found) {
        current_->values[index].type = type;
        current_->values[index].data = std::move(data);
    } else {
        current_->values.Insert(index, HiveValue{std::move(name), type, std::move(data)});
    }
    return true;
}

bool HiveReader::ReadData(std::string_view line, std::size_t pos, std::uint32_t& type,
                          std::vector<std::uint8_t>& data) {
    struct StringForm {
        std::string_view tag;
        std::uint32_t type;
    };
    // A bare quote is a plain string. The tagged forms carry types 1, 2 and 7, and all share the
    // same string decoding.
    static constexpr StringForm kStringForms[] = {{"\"", kTypeSz},
                                                  {"str:\"", kTypeSz},
                                                  {"str(2):\"", kTypeExpandSz},
                                                  {"str(7):\"", kTypeMultiSz}};
    std::string_view text = line.substr(pos);
    for (const StringForm& form : kStringForms) {
        if (!text.starts_with(form.tag)) continue;
        std::size_t at = pos + form.tag.size();
        if (!ReadQuoted(line, at, '"', text16_)) return false;
        if (!OnlyBlanksFrom(line, at)) return Fail("malformed value (text after the string)");
        type = form.type;
        // Strings are stored as little-endian UTF-16 with a zero unit at the end, so "ab" becomes
        // 61 00 62 00 00 00.
        data.reserve(text16_.size() * 2 + 2);
        for (char16_t unit : text16_) {
            data.push_back(static_cast<std::uint8_t>(unit & 0xFF));
            data.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
        data.insert(data.end(), {0, 0});  // the terminator the text leaves implied
        return true;
    }
    if (text.starts_with("dword:")) {
        std::size_t at = pos + 6;
        std::uint64_t value = 0;
        if (!ReadHexNumber(line, at, 8, value) || !OnlyBlanksFrom(line, at))
            return Fail("malformed dword value");
        type = kTypeDword;
        // The DWORD is stored least significant byte first: dword:00000102 gives 02 01 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            data.push_back(static_cast<std::uint8_t>(value >> shift));
        return true;
    }
    if (text.starts_with("hex:")) {
        type = kTypeBinary;
        return ReadHexList(line, pos + 4, data);
    }
    if (text.starts_with("hex(")) {
        std::size_t at = pos + 4;
        std::uint64_t number = 0;
        // The type is at most eight hex digits followed by "):", so it fits 32 bits; hex(b): gives
        // type 11.
        if (!ReadHexNumber(line, at, 8, number) || line.substr(at, 2) != "):")
            return Fail("malformed value type");
        type = static_cast<std::uint32_t>(number);
        return ReadHexList(line, at + 2, data);
    }
    return Fail("unknown value type");
}

// Decodes an escaped string from s[pos] up to `endChar`; pos ends after it. Non-ASCII bytes
// must be UTF-8 (Wine writes only ASCII; hand-made files may hold UTF-8).
bool HiveReader::ReadQuoted(std::string_view s, std::size_t& pos, char endChar,
                            std::u16string& out) {
    out.clear();
    while (true) {
        if (pos >= s.size())
            return Fail(endChar == ']' ? "malformed key line (no closing ])"
                                       : "unterminated string (no closing quote)");
        auto c = static_cast<unsigned char>(s[pos]);
        if (c == static_cast<unsigned char>(endChar)) {
            ++pos;
            return true;
        }
        if (c == '\\') {
            if (++pos >= s.size()) return Fail("unreadable escape at the end of the line");
            char e = s[pos];
            if (std::size_t named = kEscapeLetters.find(e); named != std::string_view::npos) {
                out += kEscapedUnits[named];
                ++pos;
                continue;
            }
            switch (e) {
                case 'x': {
                    ++pos;
                    std::uint32_t unit = 0;
                    int digits = 0;
                    // \x takes up to four hex digits, so "\x41g" gives 'A' then 'g'. An \x with no
                    // digit after it stands for a plain 'x'.
                    while (digits < 4 && pos < s.size() && HexDigit(s[pos]) >= 0) {
                        unit = unit * 16 + static_cast<std::uint32_t>(HexDigit(s[pos++]));
                        ++digits;
                    }
                    out += digits ? static_cast<char16_t>(unit) : u'x';
                    continue;
                }
                default:
                    // An octal escape reads up to three digits starting at the first one, so
                    // "\101" gives 'A' and "\0015" gives unit 1 then '5'.
                    if (e >= '0' && e <= '7') {
                        std::uint32_t unit = 0;
                        for (int digits = 0;
                             digits < 3 && pos < s.size() && s[pos] >= '0' && s[pos] <= '7';
                             ++digits)
                            unit = unit * 8 + static_cast<std::uint32_t>(s[pos++] - '0');
                        out += static_cast<char16_t>(unit);
                        continue;
                    }
                    // The escaped character then takes the shared path below, which appends it and
                    // steps past it.
                    c = static_cast<unsigned char>(e);  // any other escaped character is itself
            }
        }
        ++pos;
        // ASCII bytes become one unit each; other bytes start a UTF-8 sequence whose continuation
        // bytes follow at pos.
        if (c < 0x80)
            out += static_cast<char16_t>(c);
        else if (!AppendUtf8Char(c, s, pos, out))
            return Fail("invalid UTF-8 in a string");
    }
}

// Comma-separated hex bytes; a backslash at the end of a line continues on the next one.
bool HiveReader::ReadHexList(std::string_view line, std::size_t pos,
                             std::vector<std::uint8_t>& out) {
    while (true) {
        // Each byte is one or two hex digits, followed by optional blanks and one optional comma.
        while (pos < line.size() && HexDigit(line[pos]) >= 0) {
            std::uint64_t byte = 0;
            if (!ReadHexNumber(line, pos, 2, byte)) return Fail("malformed hex data");
            out.push_back(static_cast<std::uint8_t>(byte));
            pos = SkipBlanks(line, pos);
            if (pos < line.size() && line[pos] == ',') ++pos;
            pos = SkipBlanks(line, pos);
        }
        if (pos == line.size()) return true;
        if (line[pos] != '\\' || !OnlyBlanksFrom(line, pos + 1)) return Fail("malformed hex data");
        // Continuation lines go through NextLine, so lineNumber_ in later messages counts them
        // too.
        if (!NextLine()) return Fail("hex data continues past the end of the file");
        line = line_;
        pos = SkipBlanks(line, 0);
    }
}

// ---- writer ----

constexpr char kHex[] = "0123456789abcdef";

// Digits are built least significant first and written in reverse, padded with leading zeros to
// minDigits: AppendHex(out, 0x1f, 4) gives "001f".
void AppendHex(std::string& out, std::uint64_t value, int minDigits) {
    char buffer[16];
    int n = 0;
    do {
        buffer[n++] = kHex[value & 0xF];
        value >>= 4;
    } while (value);
    while (n < minDigits) buffer[n++] = '0';
    while (n) out += buffer[--n];
}

// Works like AppendHex in base 8: AppendOctal(out, 1, 3) gives "001".
void AppendOctal(std::string& out, unsigned value, int minDigits) {
    char buffer[8];
    int n = 0;
    do {
        buffer[n++] = static_cast<char>('0' + (value & 7));
        value >>= 3;
    } while (value);
    while (n < minDigits) buffer[n++] = '0';
    while (n) out += buffer[--n];
}

void AppendDecimal(std::string& out, std::uint64_t value) {
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// Wine's escaping: pure ASCII out, `quote1`/`quote2` and backslash escaped.
void AppendEscaped(std::string& out, std::u16string_view s, char quote1, char quote2) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        char16_t c = s[i];
        bool hasNext = i + 1 < s.size();
        // Non-ASCII units become \x escapes. Before a hex digit, four digits are written so the
        // reader, which takes up to four, does not absorb the next character: U+00E9 before 'a'
        // gives "\x00e9a", but alone it gives "\xe9".
        if (c > 127) {
            out += "\\x";
            bool nextIsHex =
                hasNext && s[i + 1] < 128 && HexDigit(static_cast<char>(s[i + 1])) >= 0;
            AppendHex(out, c, nextIsHex ? 4 : 1);
        } else if (c < 32) {
            out += '\\';
            if (std::size_t named = std::u16string_view(kEscapedUnits).find(c);
                named != std::u16string_view::npos)
                out += kEscapeLetters[named];
            else
                AppendOctal(out, c, hasNext && s[i + 1] >= '0' && s[i + 1] <= '7' ? 3 : 1);
        } else {
            // Key names pass '[' and ']' as the quotes, and strings and value names pass '"'
            // twice.
            if (c == '\\' || c == quote1 || c == quote2) out += '\\';
            out += static_cast<char>(c);
        }
    }
}

// Rebuilds units from little-endian byte pairs; an odd last byte is left out.
std::u16string_view UnitsOfData(const std::vector<std::uint8_t>& data, std::u16string& buffer) {
    buffer.clear();
    for (std::size_t i = 0; i + 1 < data.size(); i += 2)
        buffer += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    return buffer;
}

class HiveWriter {
  public:
    explicit HiveWriter(std::string& out) : out_(out) {}
    void WriteKey(const HiveKey& key, bool isBase);

  private:
    void WriteValue(const HiveValue& value);
    std::string& out_;
    // The escaped path of the key being written, relative to the base key.
    std::string path_;
    std::u16string units_;
};

void HiveWriter::WriteKey(const HiveKey& key, bool isBase) {
    // Keys with subkeys only are implied by their subkeys' paths.
    if (!key.values.empty() || key.subkeys.empty() || key.className || key.link) {
        out_ += "\n[";
        out_ += path_;
        out_ += ']';
        if (key.writeStamp) {
            out_ += ' ';
            // Turns ticks back into seconds since 1970, the reverse of what the reader does with a
            // stamp.
            auto seconds = static_cast<std::int64_t>(key.modified - kFileTimeOf1970) /
                           static_cast<std::int64_t>(kTicksPerSecond);
            AppendDecimal(out_, static_cast<std::uint32_t>(seconds));
        }
        out_ += '\n';
        if (key.writeTime) {
            out_ += "#time=";
            // The tick count is written in hex, with the high half unpadded and the low half
            // padded to eight digits: 0x01d2345600000001 gives "#time=1d2345600000001".
            AppendHex(out_, key.modified >> 32, 1);
            AppendHex(out_, key.modified & 0xFFFFFFFFu, 8);
            out_ += '\n';
        }
        if (key.className) {
            out_ += "#class=\"";
            AppendEscaped(out_, *key.className, '"', '"');
            out_ += "\"\n";
        }
        if (key.link) out_ += "#link\n";
        for (std::size_t i = 0; i < key.values.size(); ++i) WriteValue(key.values[i]);
    }
    for (std::size_t i = 0; i < key.subkeys.size(); ++i) {
        std::size_t mark = path_.size();
        // Below the base key each level adds the text "\\\\", which the reader decodes to a single
        // backslash separator.
        if (!isBase) path_ += "\\\\";
        AppendEscaped(path_, key.subkeys[i]->name, '[', ']');
        WriteKey(*key.subkeys[i], false);
        // Cutting back to `mark` restores the parent's path before the next subkey.
        path_.resize(mark);
    }
}

void HiveWriter::WriteValue(const HiveValue& value) {
    std::size_t lineStart = out_.size();
    if (value.name.empty()) {
        out_ += "@=";
    } else {
        out_ += '"';
        AppendEscaped(out_, value.name, '"', '"');
        out_ += "\"=";
    }
    const std::vector<std::uint8_t>& data = value.data;
    switch (value.type) {
        case kTypeSz:
        case kTypeExpandSz:
        case kTypeMultiSz:
            // Only a properly terminated string is written as one.
            if (data.size() < 2 || data.size() % 2 || data[data.size() - 1] ||
                data[data.size() - 2])
                break;
            if (value.type != kTypeSz) {
                out_ += "str(";
                AppendHex(out_, value.type, 1);
                out_ += "):";
            }
            out_ += '"';
            // The terminating zero unit is left out of the text, and the reader adds it again.
            AppendEscaped(out_, UnitsOfData(data, units_).substr(0, data.size() / 2 - 1), '"', '"');
            out_ += "\"\n";
            return;
        case kTypeDword:
            // A DWORD of any size other than four bytes falls through to the hex form.
            if (data.size() != 4) break;
            out_ += "dword:";
            AppendHex(out_,
                      static_cast<std::uint32_t>(data[0] | data[1] << 8 | data[2] << 16) |
                          static_cast<std::uint32_t>(data[3]) << 24,
                      8);
            out_ += '\n';
            return;
    }
    if (value.type == kTypeBinary) {
        out_ += "hex:";
    } else {
        out_ += "hex(";
        AppendHex(out_, value.type, 1);
        out_ += "):";
    }
    // Wine counts the commas but not the continuation's own characters.
    std::size_t count = out_.size() - lineStart;
    for (std::size_t i = 0; i < data.size(); ++i) {
        out_ += kHex[data[i] >> 4];
        out_ += kHex[data[i] & 0xF];
        count += 2;
        if (i + 1 < data.size()) {
            out_ += ',';
            // When a comma takes the count past 76, the line ends with a backslash. The next line
            // starts with two blanks, so the count restarts at 2.
            if (++count > 76) {
                out_ += "\\\n  ";
                count = 2;
            }
        }
    }
    out_ += '\n';
}

}  // namespace

// Maps a UTF-16 unit to its lowercase form for case-insensitive names. It covers ASCII, Latin-1,
// Latin Extended-A, Greek, Cyrillic, Armenian, Latin Extended Additional and fullwidth Latin; any
// other unit is returned unchanged.
char16_t FoldNameUnit(char16_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? static_cast<char16_t>(c + 32) : c;
    auto plus = [c](int n) { return static_cast<char16_t>(c + n); };
    // In ranges where capitals and small letters alternate, evenUpper maps an even unit to the
    // next odd one (0x100 to 0x101), and oddUpper does the reverse (0x139 to 0x13A).
    auto evenUpper = [c] { return static_cast<char16_t>(c % 2 == 0 ? c + 1 : c); };
    auto oddUpper = [c] { return static_cast<char16_t>(c % 2 == 1 ? c + 1 : c); };
    // In 0xC0–0xDE only 0xD7, the multiplication sign, is not a capital letter.
    if (c < 0x100) return (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? plus(32) : c;
    if (c < 0x180) {
        if (c == 0x130) return u'i';
        if (c <= 0x137 || (c >= 0x14A && c <= 0x177)) return evenUpper();
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return oddUpper();
        // Capital Y with diaeresis folds to ÿ, which lies in Latin-1 and not next to it.
        if (c == 0x178) return 0xFF;
        return c;
    }
    if (c >= 0x386 && c <= 0x3AB) {
        if (c == 0x386) return 0x3AC;
        if (c >= 0x388 && c <= 0x38A) return plus(37);
        if (c == 0x38C) return 0x3CC;
        if (c == 0x38E || c == 0x38F) return plus(63);
        if (c >= 0x391 && c != 0x3A2) return plus(32);
        return c;
    }
    if (c >= 0x400 && c <= 0x40F) return plus(80);
    if (c >= 0x410 && c <= 0x42F) return plus(32);
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F))
        return evenUpper();
    if (c == 0x4C0) return 0x4CF;
    if (c >= 0x4C1 && c <= 0x4CE) return oddUpper();
    if (c >= 0x531 && c <= 0x556) return plus(48);
    if ((c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF)) return evenUpper();
    if (c >= 0xFF21 && c <= 0xFF3A) return plus(32);
    return c;
}

// Units that are already equal skip the folding. The first pair that still differs after folding
// decides; if one name is a prefix of the other, the shorter sorts first. "ab" against "AB" gives
// 0, and "a" against "ab" gives -1.
int CompareNames(std::u16string_view a, std::u16string_view b) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        int d = static_cast<int>(FoldNameUnit(a[i])) - static_cast<int>(FoldNameUnit(b[i]));
        if (d) return d;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

std::size_t HiveKey::FindSubkey(std::u16string_view name, bool& found) const {
    return FindByName(subkeys, name, found, KeyName);
}

std::size_t HiveKey::FindValue(std::u16string_view name, bool& found) const {
    return FindByName(values, name, found, ValueName);
}

HiveKey* HiveKey::Subkey(std::u16string_view name) const {
    bool found = false;
    std::size_t index = FindSubkey(name, found);
    return found ? subkeys[index].get() : nullptr;
}

const HiveValue* HiveKey::Value(std::u16string_view name) const {
    bool found = false;
    std::size_t index = FindValue(name, found);
    return found ? &values[index] : nullptr;
}

// A new key is inserted at the index the search returned, so subkeys stay sorted; `created` tells
// the caller whether a key of that name already existed.
HiveKey& HiveKey::SubkeyOrNew(std::u16string_view name, std::uint64_t modifiedTime, bool& created) {
    bool found = false;
    std::size_t index = FindSubkey(name, found);
    created = !found;
    if (found) return *subkeys[index];
    auto key = std::make_unique<HiveKey>();
    key->name = name;
    key->modified = modifiedTime;
    HiveKey& result = *key;
    subkeys.Insert(index, std::move(key));
    return result;
}

bool ParseHive(std::string_view text, std::string_view fileName, std::uint64_t now, Hive& hive,
               std::string& error) {
    return HiveReader(text, fileName, now, hive).Read(error);
}

std::string SerializeHive(const Hive& hive, std::size_t sizeHint) {
    std::string out;
    // With a hint, a sixteenth is added for growth; without one, 4096 bytes are reserved.
    out.reserve(sizeHint ? sizeHint + sizeHint / 16 : 4096);
    out += kFirstLine;
    out += '\n';
    // The ";;" comment line kept from the read file, stored without CRs, then a blank line.
    out += hive.header;
    out += '\n';
    // #arch is written only when the read file had one.
    if (!hive.arch.empty()) {
        out += "\n#arch=";
        out += hive.arch;
        out += '\n';
    }
    // The root is the base, so its children's names start their paths without a separator.
    HiveWriter(out).WriteKey(hive.root, true);
    return out;
}

}  // namespace kw::platform
