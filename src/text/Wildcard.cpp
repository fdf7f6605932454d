/*
 * Matches a filter pattern against a text after turning both into code points, so "?" and list
 * items stand for one character even when it takes several bytes. WildcardMatch walks text and
 * pattern together. On a mismatch it goes back to the last "*" and lets that star take one more
 * character. MatchList handles one bracket list and tells the caller whether the "[" really opened
 * one.
 */
#include "text/Wildcard.h"

#include <cstdint>
#include <vector>

#include "text/Utf8.h"

namespace kw {
namespace {

// The byte count is an upper bound on the number of code points.
std::vector<char32_t> CodePoints(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) out.push_back(NextCodePoint(s, i));
    return out;
}

// Matches one "[...]" list starting at p[pi] == '['; sets `next` past the "]". A "[" without
// a closing "]" is an ordinary character.
bool MatchList(const std::vector<char32_t>& p, std::size_t pi, char32_t c, std::size_t& next,
               bool& isList) {
    // The list ends at the first "]" after the "[", so "]" cannot be listed. "[]" is an empty list
    // that matches nothing.
    std::size_t end = pi + 1;
    while (end < p.size() && p[end] != U']') ++end;
    if (end >= p.size()) {
        isList = false;
        return false;
    }
    isList = true;
    next = end + 1;
    std::size_t i = pi + 1;
    bool negate = i < end && p[i] == U'!';
    if (negate) ++i;
    bool found = false;
    for (; i < end; ++i) {
        // A range needs a character on both sides of "-" inside the list; in "[a-]" the "-" is an
        // ordinary item.
        if (i + 2 < end && p[i + 1] == U'-') {
            if (c >= p[i] && c <= p[i + 2]) found = true;
            i += 2;
        } else if (p[i] == c) {
            found = true;
        }
    }
    return found != negate;
}

}  // namespace

bool WildcardMatch(std::string_view textUtf8, std::string_view patternUtf8) {
    const std::vector<char32_t> t = CodePoints(textUtf8);
    const std::vector<char32_t> p = CodePoints(patternUtf8);
    // Iterative matching with one backtrack point for the last "*": linear in practice.
    std::size_t ti = 0, pi = 0, starP = SIZE_MAX, starT = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == U'*') {
            // Remembers where the star is and where in the text it started; at first it takes
            // nothing.
            starP = pi++;
            starT = ti;
            continue;
        }
        if (pi < p.size()) {
            bool ok = false;
            std::size_t next = pi + 1;
            if (p[pi] == U'?') {
                ok = true;
            } else if (p[pi] == U'#') {
                ok = t[ti] >= U'0' && t[ti] <= U'9';
            } else if (p[pi] == U'[') {
                bool isList = false;
                ok = MatchList(p, pi, t[ti], next, isList);
                if (!isList) ok = t[ti] == U'[';
            } else {
                ok = p[pi] == t[ti];
            }
            if (ok) {
                ++ti;
                pi = next;
                continue;
            }
        }
        // Without a star, the text cannot match. Otherwise the star takes one more character and
        // the pattern resumes after it. For "*b" on "ab": 'a' fails against 'b', the star takes
        // "a", then 'b' matches.
        if (starP == SIZE_MAX) return false;
        pi = starP + 1;
        ti = ++starT;
    }
    while (pi < p.size() && p[pi] == U'*') ++pi;
    return pi == p.size();
}

}  // namespace kw
