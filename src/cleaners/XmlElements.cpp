/*
 * Checks XML held as bytes for well-formedness and records where each element lies. Reader walks
 * the text once from left to right, switching between character data (Text) and markup (Markup),
 * and fills in an element's offsets when its tags close. open_ holds the indexes of elements still
 * waiting for their end tag, so an end tag can only match the innermost one. The first failure
 * stops the walk and writes the line and reason into the caller's string. The stored names are
 * views into the text, so the text must outlive the result.
 */
#include "cleaners/XmlElements.h"

namespace kw {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Any byte of a multi-byte character may be part of a name.
bool IsNameStart(char c) {
    return IsAsciiLetter(c) || c == '_' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c) || c == '-' || c == '.'; }

class Reader {
  public:
    Reader(std::string_view text, std::string& why) : text_(text), why_(why) {}

    std::optional<std::vector<XmlElement>> Elements() {
        // A leading UTF-8 byte order mark is skipped, and offsets still count from the first byte
        // of the file.
        if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
        while (at_ < text_.size()) {
            // Each branch either consumes at least one byte or fails, so the loop always ends.
            if (text_[at_] != '<' ? !Text() : !Markup()) return std::nullopt;
        }
        if (!open_.empty()) {
            Fail("<" + std::string(elements_[open_.back()].name) + "> endet nicht");
            return std::nullopt;
        }
        if (elements_.empty()) {
            Fail("kein Element");
            return std::nullopt;
        }
        return std::move(elements_);
    }

  private:
    bool Is(std::string_view what) const { return text_.substr(at_, what.size()) == what; }

    // Says what fails in which line; false.
    bool Fail(const std::string& what) {
        std::size_t line = 1;
        for (std::size_t i = 0; i < at_ && i < text_.size(); ++i) line += text_[i] == '\n';
        why_ = "Zeile " + std::to_string(line) + ": " + what;
        return false;
    }

    // Moves past `close`, which ends the markup begun at `at_` (`skip` characters long).
    bool SkipTo(std::size_t skip, std::string_view close, std::string_view what) {
        // The search starts past the opener, so "<!-->" does not close on its own dashes: "-->"
        // sits at offset 2, and the search begins at 4.
        const std::size_t end = text_.find(close, at_ + skip);
        if (end == std::string_view::npos) return Fail(std::string(what) + " endet nicht");
        at_ = end + close.size();
        return true;
    }

    void SkipSpace() {
        while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
    }

    std::string_view Name() {
        const std::size_t start = at_;
        if (at_ < text_.size() && IsNameStart(text_[at_]))
            while (++at_ < text_.size() && IsNameChar(text_[at_])) {
            }
        return text_.substr(start, at_ - start);
    }

    // "&name;", "&#n;" or "&#xh;" at `at_`.
    bool Reference() {
        ++at_;
        std::size_t digits = 0;
        if (Is("#x")) {
            for (at_ += 2; at_ < text_.size() && IsHexDigit(text_[at_]); ++at_) ++digits;
        } else if (Is("#")) {
            for (++at_; at_ < text_.size() && IsDigit(text_[at_]); ++at_) ++digits;
        } else {
            // For a named entity only the name's length counts; the name is not checked against
            // any list.
            digits = Name().size();
        }
        if (digits == 0 || !Is(";")) return Fail("\"&\" ohne Entität");
        ++at_;
        return true;
    }

    bool Text() {
        // Before the root element opens and after it closes, only white space may stand between
        // markup.
        const bool inRoot = !open_.empty();
        while (at_ < text_.size() && text_[at_] != '<') {
            if (!inRoot && !IsSpace(text_[at_])) return Fail("Text außerhalb des Wurzelelements");
            if (text_[at_] == '&') {
                if (!Reference()) return false;
            } else if (Is("]]>")) {
                return Fail("\"]]>\" im Text");
            } else {
                ++at_;
            }
        }
        return true;
    }

    bool Markup() {
        // Order matters: the "<!" and "<?" forms and "</" must be tested before the fallback,
        // because StartTag would read "!" or "/" as a missing element name.
        if (Is("<!--")) return SkipTo(4, "-->", "Kommentar");
        if (Is("<?")) return SkipTo(2, "?>", "Verarbeitungsanweisung");
        if (Is("<![CDATA[")) {
            if (open_.empty()) return Fail("CDATA außerhalb des Wurzelelements");
            return SkipTo(9, "]]>", "CDATA-Abschnitt");
        }
        // The test is case sensitive: "<!doctype" falls through to StartTag and fails there as a
        // "<" without an element name.
        if (Is("<!DOCTYPE")) return DocumentType();
        if (Is("</")) return EndTag();
        return StartTag();
    }

    // Up to its ">", past quoted texts, its internal subset in brackets and comments there.
    bool DocumentType() {
        // Allowed once, and only before the root element starts.
        if (!elements_.empty() || seenDocumentType_) return Fail("Dokumenttyp an falscher Stelle");
        seenDocumentType_ = true;
        int brackets = 0;
        for (at_ += 9; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (c == '"' || c == '\'') {
                const std::size_t close = text_.find(c, at_ + 1);
                if (close == std::string_view::npos) break;
                at_ = close;
            } else if (Is("<!--")) {
                if (!SkipTo(4, "-->", "Kommentar")) return false;
                // SkipTo leaves at_ past "-->"; the step back makes up for the loop's ++at_.
                --at_;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                ++at_;
                return true;
            }
        }
        return Fail("Dokumenttyp endet nicht");
    }

    bool AttributeValue() {
        const char quote = text_[at_++];
        while (at_ < text_.size() && text_[at_] != quote) {
            if (text_[at_] == '<') return Fail("\"<\" in einem Attributwert");
            if (text_[at_] == '&') {
                if (!Reference()) return false;
            } else {
                ++at_;
            }
        }
        if (at_ >= text_.size()) return Fail("Attributwert endet nicht");
        ++at_;
        return true;
    }

    bool StartTag() {
        // Once the root has closed, open_ is empty while elements_ is not, so a second start tag
        // at top level fails.
        if (open_.empty() && !elements_.empty()) return Fail("zweites Wurzelelement");
        XmlElement element;
        element.start = at_++;
        element.name = Name();
        // The depth is the count of open ancestors, read before this element is pushed.
        element.depth = static_cast<int>(open_.size());
        if (element.name.empty()) return Fail("\"<\" ohne Elementnamen");
        for (;;) {
            const std::size_t beforeSpace = at_;
            SkipSpace();
            if (Is(">") || Is("/>")) break;
            // Each attribute needs white space before it: "<a b='1'c='2'>" fails at "c" because
            // at_ has not moved.
            if (at_ == beforeSpace || Name().empty())
                return Fail("fehlerhaftes Attribut in <" + std::string(element.name) + ">");
            SkipSpace();
            if (!Is("=")) return Fail("Attribut ohne \"=\"");
            ++at_;
            SkipSpace();
            if (!Is("\"") && !Is("'")) return Fail("Attributwert ohne Anführungszeichen");
            if (!AttributeValue()) return false;
        }
        // For "<a/>" the content is empty and both ends are already final; otherwise they wait for
        // EndTag.
        const bool empty = Is("/>");
        at_ += empty ? 2 : 1;
        element.contentBegin = at_;
        if (empty) element.contentEnd = element.end = at_;
        if (!empty) open_.push_back(elements_.size());
        elements_.push_back(element);
        return true;
    }

    bool EndTag() {
        const std::size_t start = at_;
        at_ += 2;
        const std::string_view name = Name();
        SkipSpace();
        // Only the innermost open element may close. White space is allowed before ">" but not
        // before the name, so "</ a>" fails.
        if (open_.empty() || elements_[open_.back()].name != name || !Is(">"))
            return Fail("unerwartetes </" + std::string(name) + ">");
        XmlElement& element = elements_[open_.back()];
        open_.pop_back();
        element.contentEnd = start;
        element.end = ++at_;
        return true;
    }

    std::string_view text_;
    std::string& why_;
    std::size_t at_ = 0;
    std::vector<XmlElement> elements_;
    std::vector<std::size_t> open_;  ///< the elements whose end tag is still to come
    bool seenDocumentType_ = false;
};

}  // namespace

std::optional<std::vector<XmlElement>> XmlElementsOf(std::string_view text, std::string& why) {
    // why is emptied first, so it holds text only after a failure.
    why.clear();
    return Reader(text, why).Elements();
}

}  // namespace kw
