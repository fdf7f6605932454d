// How a plug-in line is read: its command, its fields, and the words of EXECUTE's parameters.
#include "plugins/PlugInLine.h"

#include <gtest/gtest.h>

#include "plugins/CommandWords.h"

namespace kw::test {
namespace {

// The key's beginning decides, whatever digits or suffix follow, and only a bare SHUTDOWN is a
// command; CHECK, VAR and Info lines carry no command.
TEST(PlugInLineTest, CommandIsFoundByTheBeginningOfTheKeyInAnyCase) {
    const struct {
        const char* line;
        PlugInCommand command;
    } cases[] = {
        {"KEY1=HKEY_CURRENT_USER|Software\\x", PlugInCommand::Key},
        {"file_tmp=C:\\x|*.tmp", PlugInCommand::File},
        {"Execute12=notepad.exe", PlugInCommand::Execute},
        {"SEARCHDIR=C:\\x|Cache*", PlugInCommand::SearchDir},
        {"XmlFile1=C:\\x.xml|list", PlugInCommand::XmlFile},
        {"INIFILE=C:\\x.ini|s|k", PlugInCommand::IniFile},  // not FILE: the key starts with INI
        {"TEXTFILE2=C:\\x.txt|a", PlugInCommand::TextFile},
        {"TASK=firefox.exe", PlugInCommand::Task},
        {"KILLPROCESS1=firefox", PlugInCommand::KillProcess},
        {"RegCreate=HKEY_CURRENT_USER|x", PlugInCommand::RegCreate},
        {"SHUTDOWN", PlugInCommand::ShutDown},
        {"shutdown", PlugInCommand::ShutDown},
        {"SHUTDOWN=1", PlugInCommand::None},  // a key with a value is no command
        {"Info=Löscht KEY-Dateien", PlugInCommand::None},
        {"CHECK1=C:\\x.exe", PlugInCommand::None},
        {"VAR1=abc", PlugInCommand::None},
        {"", PlugInCommand::None},
    };
    for (const auto& c : cases) EXPECT_EQ(CommandOfLine(c.line), c.command) << c.line;
}

// Every '|' splits; only the first field loses "key=", a line without '=' keeps its first field
// whole, "FILE=" gives one empty field and an empty line gives none. LineValue is the text after
// the first '=', or the whole line when there is none.
TEST(PlugInLineTest, FieldsSplitAtBarsAndTheFirstLosesItsKey) {
    using Fields = std::vector<std::string>;
    EXPECT_EQ(LineFields("FILE1=C:\\a|*.tmp:*.log|SUBFOLDER"),
              (Fields{"C:\\a", "*.tmp:*.log", "SUBFOLDER"}));
    // Only the first "=" of the first field belongs to the key.
    EXPECT_EQ(LineFields("TEXTFILE=C:\\a=b|x=y"), (Fields{"C:\\a=b", "x=y"}));
    EXPECT_EQ(LineFields("C:\\no key|x"), (Fields{"C:\\no key", "x"}));
    EXPECT_EQ(LineFields("FILE="), (Fields{""}));
    EXPECT_TRUE(LineFields("").empty());
    EXPECT_EQ(LineValue("TASK=firefox.exe"), "firefox.exe");
    EXPECT_EQ(LineValue("SHUTDOWN"), "SHUTDOWN");
}

// Quotes of either kind group words and vanish even mid-word, an empty quoted pair is an empty
// word, $, *, ~ and backticks stay literal, a backslash is no escape, and an unclosed quote runs
// to the end.
TEST(CommandWordsTest, SplitLikeAShellWithoutExpansion) {
    using Words = std::vector<std::string>;
    const struct {
        const char* text;
        Words words;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"-a  -b\t-c", {"-a", "-b", "-c"}},
        {"\"C:\\Program Files\\x.txt\" /q", {"C:\\Program Files\\x.txt", "/q"}},
        {"'a b' \"c d\"", {"a b", "c d"}},
        {"pre\"fix and\"post", {"prefix andpost"}},
        {"\"\" x", {"", "x"}},
        {"$HOME * ~ `id` ;rm", {"$HOME", "*", "~", "`id`", ";rm"}},
        {"C:\\dir\\", {"C:\\dir\\"}},
        {"\"it's\"", {"it's"}},
        {"\"unclosed quote", {"unclosed quote"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitCommandWords(c.text), c.words) << c.text;
}

}  // namespace
}  // namespace kw::test
