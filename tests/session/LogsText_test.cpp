/*
 * Checks how GetLogText lays out a report for the run log. A report of three or more lines is
 * shaped: each line with at least three tab-separated fields keeps its first three fields, and its
 * caption is padded with blanks to 34 characters, the caption width of the reference line. Shorter
 * reports and all other lines pass through unchanged.
 */
#include <gtest/gtest.h>

#include "session/RunLog.h"

namespace kw {
namespace {

TEST(GetLogTextTest, OneOrTwoLinesStayAsTheyAre) {
    // At most two lines come back byte for byte, even when each has three fields, as in the last
    // input.
    for (const char* report :
         {"", "Keine Löschaktionen ausgewählt", "Cookies\t  1 Datei\t1 KB", "a\t1\t2\r\nb\t3\t4"})
        EXPECT_EQ(GetLogText(report), report);
}

TEST(GetLogTextTest, PadsCaptionFieldToReferenceWidth) {
    // "Cookies" has 7 characters, so 27 blanks bring it to 34. "Verlauf" with its own trailing
    // blanks ends at the same width, and the second and third fields are left untouched.
    const std::string report =
        "Cookies\t  1 Datei       \t2,000 KB\r\n"
        "Ausführen-Einträge im Startmenü   \t  3 Einträge       \t------\r\n"
        "Verlauf    \t  0 Dateien       \t0 Byte";
    const std::string expected =
        "Cookies                           \t  1 Datei       \t2,000 KB\r\n"
        "Ausführen-Einträge im Startmenü   \t  3 Einträge       \t------\r\n"
        "Verlauf                           \t  0 Dateien       \t0 Byte";
    EXPECT_EQ(GetLogText(report), expected);
}

TEST(GetLogTextTest, CaptionWithUmlautsIsMeasuredInCharacters) {
    // 7 characters, 9 bytes: padded with 27 blanks, not 25
    const std::string shaped = GetLogText("x\r\ny\r\nÖffnen\t1\t2");
    // "Öffnen" is 6 characters but 7 bytes in UTF-8; the expected 28 blanks bring it to 34
    // characters.
    EXPECT_EQ(shaped, "x\r\ny\r\nÖffnen" + std::string(28, ' ') + "\t1\t2");
}

TEST(GetLogTextTest, ShapesOnlyLinesWithThreeFields) {
    // The plain line and the two-field line stay as they are. The caption longer than 34
    // characters is neither cut nor padded. The five-field line loses its fourth and fifth fields,
    // and its caption is padded to 34.
    const std::string report =
        "Nur Text\r\n"
        "Gelöschte Anzahl:\t12\r\n"
        "Lang genug für die Spalte, länger als die Referenz\t1\t2\r\n"
        "Mit Blanks am Ende      \t1\t2\t3\t4";
    const std::string expected =
        "Nur Text\r\n"
        "Gelöschte Anzahl:\t12\r\n"
        "Lang genug für die Spalte, länger als die Referenz\t1\t2\r\n"
        "Mit Blanks am Ende                \t1\t2";
    EXPECT_EQ(GetLogText(report), expected);
}

}  // namespace
}  // namespace kw
