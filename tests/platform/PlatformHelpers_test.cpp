/*
 * Tests several small platform helpers that share no state. They cover the case folding of UTF-8
 * text, uniform draws with rejection from a scripted RandomSource, the mapping from errno values
 * to Windows error codes and their German texts, and PosixClock's round trip between moments and
 * local dates.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <deque>

#include "platform/Clock.h"
#include "platform/WinError.h"
#include "platform/posix/PosixClock.h"
#include "text/CaseFold.h"

namespace kw::platform {
namespace {

TEST(FoldCase, FoldsLettersOfTheCommonScriptsAndKeepsTheLength) {
    // Every pair folds to the same byte length: ß is left as it is, and both σ and ς fold to Σ.
    // Bytes that are not valid UTF-8 pass through untouched.
    const std::pair<const char*, const char*> cases[] = {
        {"temp.TMP", "TEMP.TMP"},
        {"äöü ÄÖÜ ß", "ÄÖÜ ÄÖÜ ß"},
        {"ÿ", "Ÿ"},
        {"łžĳ", "ŁŽĲ"},
        {"ωσς", "ΩΣΣ"},
        {"яё", "ЯЁ"},
        {"€ 日本", "€ 日本"},
        {"a\xFF"
         "b\xC3",
         "A\xFF"
         "B\xC3"},  // broken UTF-8 stays as it is
    };
    for (const auto& [text, folded] : cases) {
        EXPECT_EQ(FoldCase(text), folded) << text;
        EXPECT_EQ(FoldCase(text).size(), std::strlen(text)) << text;
    }
    EXPECT_TRUE(EqualsFolded("C:\\Users\\Jörg", "c:\\USERS\\JÖRG"));
    EXPECT_FALSE(EqualsFolded("a", "b"));
}

// Bytes from a script, so that every draw is known.
class ScriptedSource : public RandomSource {
  public:
    // The scripted draws are used in order, one per Fill call.
    std::deque<std::uint32_t> draws;
    int fills = 0;
    void Fill(std::uint8_t* data, std::size_t length) override {
        // Uniform must ask for exactly four bytes per draw. A failing ASSERT here returns only
        // from Fill.
        ASSERT_EQ(length, sizeof(std::uint32_t));
        ASSERT_FALSE(draws.empty());
        std::memcpy(data, &draws.front(), length);
        draws.pop_front();
        ++fills;
    }
};

// There are 255 results and 2^32 = 255 × 16843009 + 1, so only the draw 0xFFFFFFFF falls outside
// the last full block and is drawn again. The next draw, 5, then gives 1 + 5 % 255 = 6, after two
// fills in all.
TEST(Uniform, RejectsTheDrawsThatWouldFavourSmallResults) {
    ScriptedSource source;
    // 2^32 leaves remainder 1 when divided into 255 parts: the top draw is the one left over.
    source.draws = {0xFFFFFFFFu, 5};
    EXPECT_EQ(source.Uniform(1, 255), 6u);
    EXPECT_EQ(source.fills, 2);

    // Draw 254 gives 255, and draw 255 wraps to 1. The full range returns the draw itself, and a
    // range with low equal to high returns low whatever the draw.
    const struct {
        std::uint32_t low, high, draw, expected;
    } cases[] = {
        {1, 255, 0, 1},   {1, 255, 254, 255},
        {1, 255, 255, 1}, {0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu},
        {7, 7, 12345, 7}, {25, 0, 26, 0},  // bounds the wrong way round
    };
    for (const auto& c : cases) {
        source.draws = {c.draw};
        EXPECT_EQ(source.Uniform(c.low, c.high), c.expected) << c.low << ".." << c.high;
    }
}

// Several errno values share one Windows code. EHOSTDOWN, which is not in the table, is checked
// only through the text of the code it maps to, and an unknown code gets the fallback text.
TEST(WinError, ErrnoValuesHaveTheirWindowsMeaning) {
    const std::pair<int, WinError> cases[] = {
        {0, kErrorSuccess},
        {ENOENT, kErrorFileNotFound},
        {ENOTDIR, kErrorPathNotFound},
        {EACCES, kErrorAccessDenied},
        {EPERM, kErrorAccessDenied},
        {EROFS, kErrorAccessDenied},
        {EEXIST, kErrorAlreadyExists},
        {ENOTEMPTY, kErrorDirNotEmpty},
        {ENOSPC, kErrorDiskFull},
        {EDQUOT, kErrorDiskFull},
        {EBUSY, kErrorSharingViolation},
        {EXDEV, 17},
        {ENAMETOOLONG, 206},
        {EIO, 1117},
    };
    for (const auto& [err, code] : cases) EXPECT_EQ(WinErrorFromErrno(err), code) << err;
    EXPECT_EQ(WinErrorText(kErrorFileNotFound),
              "Das System kann die angegebene Datei nicht finden.");
    EXPECT_EQ(WinErrorText(kErrorAccessDenied), "Zugriff verweigert.");
    EXPECT_EQ(WinErrorText(WinErrorFromErrno(EHOSTDOWN)),
              "Ein an das System angeschlossenes Gerät funktioniert nicht.");
    EXPECT_EQ(WinErrorText(99999), "Unbekannter Fehler.");
}

// Each moment must survive the trip to local time and back. A year of 1969 is allowed because
// moment 0 falls on the day before in zones west of UTC.
TEST(PosixClock, LocalTimesGoBackToTheSameMoment) {
    PosixClock clock;
    for (std::int64_t moment :
         {std::int64_t{0}, std::int64_t{951782400}, std::int64_t{1700000000}, clock.Now()}) {
        LocalDateTime local = clock.ToLocal(moment);
        EXPECT_EQ(clock.FromLocal(local), moment) << moment;
        EXPECT_GE(local.year, 1969);
    }
    // A date the core writes as a time stamp before the epoch.
    const LocalDateTime old{1899, 12, 30, 0, 0, 0};
    // A date before the epoch makes FromLocal produce a negative moment, which must still map back
    // to the same date.
    EXPECT_EQ(clock.ToLocal(clock.FromLocal(old)), old);
}

}  // namespace
}  // namespace kw::platform
