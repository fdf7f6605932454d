// XMLFILE, TEXTFILE and INIFILE over files of a fixture prefix, each with its preview twin.
#include <gmock/gmock.h>

#include "PlugInFixture.h"
#include "plugins/PlugInIniCommand.h"
#include "plugins/PlugInTextCommands.h"
#include "support/FailingFileSystem.h"

namespace kw::test {
namespace {

using ::testing::HasSubstr;

// Every Twin call writes this file fresh and then reads it back.
constexpr const char* kFile = "C:\\Daten\\file";

class TextCommandsTest : public PlugInTest {
  protected:
    // count is what the command returns. removed is the number of bytes it reports as taken out of
    // the file.
    struct Result {
        double count = 0, removed = 0;
        std::string text;
    };
    /// Runs the command as a preview (which must leave the file as it is and count the same)
    /// and then for real.
    template <typename Command>
    Result Twin(const std::string& contents, Command command) {
        // The file is written only once, so the preview must leave it untouched for the real run
        // to start from the same contents. That is checked right after the preview.
        prefix.WriteFile(kFile, contents);
        Result preview, real;
        ctx().run.preview = true;
        preview.count = command(preview.removed);
        ctx().run.preview = false;
        EXPECT_EQ(Read(kFile), contents);
        real.count = command(real.removed);
        real.text = Read(kFile);
        // Preview and real run must agree on both numbers, because the preview is shown as a
        // forecast of the real run.
        EXPECT_EQ(preview.count, real.count);
        EXPECT_EQ(preview.removed, real.removed);
        return real;
    }
    Result Xml(const std::string& contents, const std::string& tag) {
        return Twin(contents, [&](double& removed) {
            return DeleteXML(ctx(), std::string("XMLFILE=") + kFile + "|" + tag, removed, "P",
                             XmlCount::LineBreaks);
        });
    }
    Result Text(const std::string& contents, const std::string& fields) {
        return Twin(contents, [&](double& removed) {
            return DeletePlugInText(ctx(), std::string("TEXTFILE=") + kFile + "|" + fields, removed,
                                    "P");
        });
    }
    Result Ini(const std::string& contents, const std::string& fields) {
        // Section, key pattern and option follow the file after "|".
        return Twin(contents, [&](double& removed) {
            return DeletePlugInIni(ctx(), std::string("INIFILE=") + kFile + "|" + fields, removed);
        });
    }
};

TEST_F(TextCommandsTest, XmlElementsAreEmptiedKeepingTheirTagsAndLayout) {
    // The list element holds two items over CRLF lines indented with tabs.
    const std::string list =
        "<a>\r\n\t<list>\r\n\t\t<item>1</item>\r\n\t\t<item>2</item>\r\n\t</list>\r\n</a>";
    Result r = Xml(list, "list");
    // The first "\r" and the last "\t" of the old content stay as layout, and the items between
    // them go.
    EXPECT_EQ(r.text, "<a>\r\n\t<list>\r\t</list>\r\n</a>");
    // Count is 3 for this content, which holds three line breaks, in the XmlCount::LineBreaks
    // mode.
    EXPECT_EQ(r.count, 3);
    // removed equals the byte difference between the old file and the new one.
    EXPECT_EQ(r.removed, list.size() - r.text.size());
    // Emptied once, the element has nothing more to give: the file is not written again.
    r = Xml(r.text, "list");
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.removed, 0);

    // Children with children of their own, self-closing ones and comments do not end the
    // element early.
    r = Xml("<r><l a=\"1\">\n\t<x><y/><z>1</z></x><!-- <c> --><w/>\n</l><after/></r>", "l a=\"1\"");
    EXPECT_EQ(r.text, "<r><l a=\"1\">\n</l><after/></r>");
    // Content that starts with a child is taken whole: a "<" alone would break the file.
    r = Xml("<r><l><x>1</x></l></r>", "l");
    EXPECT_EQ(r.text, "<r><l></l></r>");
}

TEST_F(TextCommandsTest, XmlWithoutTheElementItsEndOrContentChangesNothing) {
    // The cases are: the element is missing, the end tag is missing, the content is already empty,
    // and text has no end tag.
    for (const char* contents : {"<r><m>1</m></r>", "<r><l>1<x>", "<r><l></l></r>", "<r><l>1"}) {
        const Result r = Xml(contents, "l");
        EXPECT_EQ(r.text, contents);
        EXPECT_EQ(r.count, 0) << contents;
    }
    double removed = 0;
    // A missing file returns 0 and logs "not found". A line without "|tag" returns 0 and logs
    // faulty details.
    EXPECT_EQ(DeleteXML(ctx(), "XMLFILE=C:\\Daten\\none.xml|l", removed, "P", XmlCount::LineBreaks),
              0);
    EXPECT_EQ(DeleteXML(ctx(), std::string("XMLFILE=") + kFile, removed, "P", XmlCount::LineBreaks),
              0);
    const std::string log = Log();
    EXPECT_THAT(log,
                HasSubstr("Fehler bei PlugIn: P - XML-Datei nicht gefunden: C:\\Daten\\none.xml"));
    EXPECT_THAT(log, HasSubstr("Fehler bei PlugIn: P - fehlerhafte XML-Angaben"));
    // These errors go only to the log; no message reaches the UI.
    EXPECT_TRUE(prefix.ui().messages.empty());
}

TEST_F(TextCommandsTest, XmlCountsUrlEntriesInTheirOwnMode) {
    // Four URL entries in the l element.
    prefix.WriteFile(
        kFile, "<l>\n<p name=\"URL\"/><p name=\"URL\"/><p name=\"URL\"/><p name=\"URL\"/>\n</l>");
    double removed = 0;
    // In UrlPairs mode the four entries count as 2, one per pair.
    EXPECT_EQ(
        DeleteXML(ctx(), std::string("XMLFILE=") + kFile + "|l", removed, "P", XmlCount::UrlPairs),
        2);
}

TEST_F(TextCommandsTest, TextIsCutByBeginAndEndOrRemovedWherever) {
    // The begin is "[" and the end is "]". "[a]" and "[b]" are 3 bytes each, so 6 are removed in 2
    // hits; "[c" has no end and stays.
    Result r = Text("keep [a] keep [b] keep [c", "[*]");
    EXPECT_EQ(r.text, "keep  keep  keep [c");
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.removed, 6);
    // With NonCaseSensitive, all three spellings go (count 3). Without it, only the exact "secret"
    // goes (count 1).
    r = Text("Secret x SECRET y secret", "secret|NonCaseSensitive");
    EXPECT_EQ(r.text, " x  y ");
    EXPECT_EQ(r.count, 3);
    r = Text("Secret x SECRET y secret", "secret");
    EXPECT_EQ(r.text, "Secret x SECRET y ");
    EXPECT_EQ(r.count, 1);
    // A begin without a later end removes nothing.
    r = Text("only <begin here", "<begin*end>");
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.text, "only <begin here");
    // The end is looked for after the begin, never inside it.
    r = Text("a <!-->b--> c", "<!--*-->");
    EXPECT_EQ(r.text, "a  c");
    EXPECT_EQ(r.count, 1);
    r = Text("<!-->", "<!--*-->");
    EXPECT_EQ(r.count, 0);
    // Umlauts of the plug-in line match the file in the file's own encoding.
    r = Text("Grüße\nxGrüßex", "Grüße");
    EXPECT_EQ(r.text, "\nxx");
    // Here the file holds ü and ß as the single bytes \xFC and \xDF, yet the UTF-8 "Grüße" of the
    // line still matches them.
    r = Text(
        "Gr\xFC\xDF"
        "e!",
        "Grüße");
    EXPECT_EQ(r.text, "!");
}

TEST_F(TextCommandsTest, TextWithoutFileOrTextIsRefused) {
    double removed = 0;
    // A missing file returns 0 and is logged.
    EXPECT_EQ(DeletePlugInText(ctx(), "TEXTFILE=C:\\Daten\\none.txt|x", removed, "P"), 0);
    // An end with no begin is refused as incomplete details, even though the file is also missing.
    EXPECT_EQ(DeletePlugInText(ctx(), "TEXTFILE=C:\\Daten\\none.txt|*end", removed, "P"), 0);
    const std::string log = Log();
    EXPECT_THAT(log, HasSubstr("Fehler bei Text-PlugIn: P - Text-Datei nicht gefunden: "
                               "C:\\Daten\\none.txt"));
    EXPECT_THAT(log, HasSubstr("Fehler bei Text-PlugIn: P - unvollständige Angaben"));
}

TEST_F(TextCommandsTest, IniKeysLoseTheirValuesOrLinesAndSectionsGoWhole) {
    const std::string ini =
        "[Other]\r\nRecent1=stays\r\n[Recent]\r\nRecent1=a.doc\r\nrecent2=b.doc\r\n"
        "RecentEmpty=\r\nSize=3\r\n[Tail]\r\nx=1\r\n";
    // The section is Recent and the key pattern Recent*. Only Recent1 in [Recent] has a value, so
    // count is 1 and removed is 5, the length of "a.doc". recent2 does not match because keys are
    // compared with case, and Recent1 in [Other] is outside the section.
    Result r = Ini(ini, "Recent|Recent*");
    EXPECT_EQ(r.text,
              "[Other]\r\nRecent1=stays\r\n[Recent]\r\nRecent1=\r\nrecent2=b.doc\r\n"
              "RecentEmpty=\r\nSize=3\r\n[Tail]\r\nx=1\r\n");
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.removed, 5);
    // The section name "recent" still finds [Recent], so sections match without case. deletekey
    // removes the matching lines whole, empty RecentEmpty included.
    r = Ini(ini, "recent|Recent*|deletekey");
    EXPECT_EQ(r.text,
              "[Other]\r\nRecent1=stays\r\n[Recent]\r\nrecent2=b.doc\r\nSize=3\r\n"
              "[Tail]\r\nx=1\r\n");
    // The key pattern "*" removes the section with its header. Count is 4, one per key.
    r = Ini(ini, "Recent|*");
    EXPECT_EQ(r.text, "[Other]\r\nRecent1=stays\r\n[Tail]\r\nx=1\r\n");
    EXPECT_EQ(r.count, 4);
    // A section that is not in the file changes nothing and counts nothing.
    r = Ini(ini, "Missing|");
    EXPECT_EQ(r.text, ini);
    EXPECT_EQ(r.count, 0);

    prefix.WriteFile(kFile, ini);
    ctx().run.preview = true;
    // The heading opens the preview group that the entry below is added to.
    ctx().preview.SetHeading("P");
    double removed = 0;
    DeletePlugInIni(ctx(), std::string("INIFILE=") + kFile + "|Recent|Recent*", removed);
    EXPECT_EQ(ctx().preview.Groups().back().entries,
              std::vector<std::string>{std::string("INI:") + kFile + " [Recent] Recent1=a.doc"});
    ctx().run.preview = false;
    EXPECT_EQ(DeletePlugInIni(ctx(), "INIFILE=C:\\Daten\\none.ini|S", removed), 0);
    EXPECT_THAT(Log(),
                HasSubstr("Fehler bei Ini-Plugin - Datei: C:\\Daten\\none.ini nicht gefunden"));
}

TEST_F(TextCommandsTest, AFileThatCannotBeWrittenCountsNothing) {
    prefix.WriteFile(kFile, "secret");
    const std::string host = prefix.Host(kFile);
    // The file is made read-only on the host, so the real write fails.
    ASSERT_EQ(::chmod(host.c_str(), 0444), 0);
    double removed = 0;
    // The text matches, but because the write fails the hit is not counted: 0 entries and 0 bytes.
    EXPECT_EQ(DeletePlugInText(ctx(), std::string("TEXTFILE=") + kFile + "|secret", removed, "P"),
              0);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(Read(kFile), "secret");
    EXPECT_THAT(Log(), HasSubstr(") beim Schreiben der Text-Datei"));
}

// On a full disk every rewrite leaves the file whole, counts nothing and names the file and the
// reason in the error log and in the error box, which an unattended run writes to standard
// error.
TEST_F(TextCommandsTest, AFullDiskIsToldWithTheFileAndTheReason) {
    // Each case gives a line that would change kFile, its starting contents, and the log line
    // expected when the write fails.
    const struct {
        std::string line, contents, logLine;
    } cases[] = {
        {std::string("TEXTFILE=") + kFile + "|secret", "a secret",
         std::string("Fehler bei Text-PlugIn: P - Fehler (112) beim Schreiben der Text-Datei ") +
             kFile + ": Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden."},
        {std::string("XMLFILE=") + kFile + "|list", "<list>\r\n\t<a/>\r\n</list>",
         std::string("Fehler bei PlugIn: P - Fehler (112) beim Schreiben der XML-Datei ") + kFile +
             ": Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden."},
        {std::string("INIFILE=") + kFile + "|Recent|",
         "[Keep]\r\nx=1\r\n[Recent]\r\nFile1=a.doc\r\n",
         std::string("Fehler bei Ini-Plugin - Fehler beim Schreiben der Datei ") + kFile +
             ": Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden."},
    };
    // FailingFileSystem wraps the context's file system with bytesLeft 0 and budgetFor "file".
    // Sessions built on it see each rewrite of kFile fail.
    FailingFileSystem full(ctx().services.files);
    full.bytesLeft = 0;
    full.budgetFor = "file";
    // Only this session writes through `full`; ctx() and prefix.WriteFile still use the normal
    // file system.
    auto session = prefix.SessionWith({.files = &full});
    // An unattended session sends the error box to standard error instead of asking.
    session->run.unattended = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        prefix.WriteFile(kFile, c.contents);
        double removed = 0;
        double count = 0;
        if (c.line.starts_with("TEXTFILE"))
            count = DeletePlugInText(*session, c.line, removed, "P");
        else if (c.line.starts_with("XMLFILE"))
            count = DeleteXML(*session, c.line, removed, "P", XmlCount::LineBreaks);
        else
            count = DeletePlugInIni(*session, c.line, removed);
        // A failed rewrite counts nothing and leaves the contents as they were.
        EXPECT_EQ(count, 0);
        EXPECT_EQ(Read(kFile), c.contents);
        EXPECT_THAT(Log(), HasSubstr(c.logLine));
        ASSERT_FALSE(prefix.ui().messages.empty());
        EXPECT_THAT(prefix.ui().messages.back().text, HasSubstr(std::string(kFile) + ": "));
    }
    // Each of the three cases added exactly one message.
    EXPECT_EQ(prefix.ui().messages.size(), 3u);
}

}  // namespace
}  // namespace kw::test
