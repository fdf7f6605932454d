/*
 * Exercises WineRegistry over system.reg, user.reg and userdef.reg in a temporary prefix folder.
 * It covers how the roots map onto these hives and follow #link keys, how names match and sort,
 * and what is refused. It also covers how batches delay saving, how saves replace files and clean
 * up after themselves, and how files that are edited from outside, broken or built for another
 * architecture are handled. The fixture writes each hive as a fixed header plus a body. Its
 * helpers read string values, list subkeys and values by enumerating from index 0, and reopen the
 * registry to prove data reached the files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/posix/WineRegistry.h"
#include "support/TempDir.h"

namespace kw::platform {
namespace {

using test::HostExists;
using test::ReadHostFile;
using test::TempDir;
using test::WriteHostFile;

// The machine hive is 32-bit like the user hive's header, so the architecture check between them
// passes.
constexpr const char* kSystemHeader =
    "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n";
constexpr const char* kUserHeader =
    "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
    "#arch=win32\n";
// The .Default user hive, reached under HKEY_USERS as ".default".
constexpr const char* kDefaultHeader =
    "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\.Default\n\n#arch=win32\n";

// "\Registry\Machine\System\ControlSet001" as a hex(6) list.
std::string LinkData(std::u16string_view target) {
    // Each UTF-16 unit becomes two little-endian bytes written as hex pairs. 'A' (0x41) gives
    // "41,00": the low byte 41 comes first, then the high byte 00. A following '\' (0x5c) adds
    // ",5c,00".
    std::string out;
    const char* hex = "0123456789abcdef";
    for (char16_t unit : target) {
        for (int shift : {0, 8}) {
            // The comma goes before every pair but the first, so the list has no trailing comma.
            if (!out.empty()) out += ',';
            out += hex[(unit >> (shift + 4)) & 0xF];
            out += hex[(unit >> shift) & 0xF];
        }
    }
    return out;
}

class RegistryTest : public testing::Test {
  protected:
    std::string Host(const char* file) const { return temp_ / file; }
    void WriteSystem(const std::string& body) {
        WriteHostFile(Host("system.reg"), kSystemHeader + body);
    }
    void WriteUser(const std::string& body) { WriteHostFile(Host("user.reg"), kUserHeader + body); }
    void WriteDefault(const std::string& body) {
        WriteHostFile(Host("userdef.reg"), kDefaultHeader + body);
    }

    /// The string value, or "<error N>".
    std::string Text(RegRoot root, const std::string& key, const std::string& name) {
        RegData data;
        WinError e = registry_->QueryValue(root, key, name, data);
        // Any non-zero error shows as "<error N>", so a failed lookup still compares as text.
        // Missing keys and values give "<error 2>" in these tests.
        return e ? "<error " + std::to_string(e) + ">" : data.AsString();
    }
    std::vector<std::string> Subkeys(RegRoot root, const std::string& key) {
        std::vector<std::string> names;
        std::string name;
        // Enumeration stops at the first non-zero result, so a key without subkeys yields an empty
        // list rather than a failure.
        for (std::uint32_t i = 0; registry_->EnumKey(root, key, i, name) == 0; ++i)
            names.push_back(name);
        return names;
    }
    std::vector<std::string> Values(RegRoot root, const std::string& key) {
        std::vector<std::string> names;
        std::string name;
        for (std::uint32_t i = 0; registry_->EnumValue(root, key, i, name) == 0; ++i)
            names.push_back(name);
        return names;
    }
    WinError Set(RegRoot root, const std::string& key, const std::string& name,
                 const std::string& text) {
        return registry_->SetValue(root, key, name, RegData::FromString(text));
    }
    ino_t Inode(const char* file) const {
        struct stat st;
        // Returns 0 when the file is missing, so a missing file also compares unequal to a saved
        // inode.
        return stat(Host(file).c_str(), &st) == 0 ? st.st_ino : 0;
    }
    void Reopen() {
        // A fresh WineRegistry holds nothing from the old one, so what it reads came from the
        // files.
        registry_ = std::make_unique<WineRegistry>(temp_.path(),
                                                   std::vector<std::string>{temp_ / "server"});
    }

    TempDir temp_;
    // Built with the same empty "server" temp folder that Reopen uses, so no running server is
    // found and writes are allowed.
    std::unique_ptr<WineRegistry> registry_ =
        std::make_unique<WineRegistry>(temp_.path(), std::vector<std::string>{temp_ / "server"});
};

TEST_F(RegistryTest, RootsMapToTheirHivesAndFollowLinks) {
    WriteSystem(
        "\n[Software\\\\Classes\\\\.txt] 1\n@=\"txtfile\"\n"
        "\n[System\\\\ControlSet001\\\\Hardware Profiles\\\\Current\\\\Software\\\\Fonts] 1\n"
        "\"LogPixels\"=\"96\"\n"
        "\n[System\\\\CurrentControlSet] 1\n#link\n\"SymbolicLinkValue\"=hex(6):" +
        LinkData(u"\\Registry\\Machine\\System\\ControlSet001") + "\n");
    WriteUser("\n[Software\\\\Mine] 1\n\"who\"=\"user\"\n");
    WriteDefault("\n[Software\\\\Mine] 1\n\"who\"=\"default\"\n");
    // ClassesRoot reads Software\Classes of the machine hive. CurrentConfig reads
    // System\CurrentControlSet\Hardware Profiles\Current, reached here through the link. Users
    // offers the user hive under its SID and userdef.reg under ".default", and any other SID is
    // missing. The user hive has no Classes key of its own.
    struct Case {
        RegRoot root;
        const char* key;
        const char* name;
        const char* expected;
    } cases[] = {
        {RegRoot::ClassesRoot, ".txt", "", "txtfile"},
        {RegRoot::LocalMachine, "Software\\Classes\\.txt", "", "txtfile"},
        {RegRoot::CurrentConfig, "Software\\Fonts", "LogPixels", "96"},
        {RegRoot::LocalMachine,
         "System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts", "LogPixels",
         "96"},
        {RegRoot::CurrentUser, "Software\\Mine", "who", "user"},
        {RegRoot::Users, "S-1-5-21-0-0-0-1000\\Software\\Mine", "who", "user"},
        {RegRoot::Users, ".default\\Software\\Mine", "who", "default"},
        {RegRoot::Users, "S-1-5-4\\Software\\Mine", "who", "<error 2>"},
        {RegRoot::CurrentUser, "Software\\Classes\\.txt", "", "<error 2>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(c.root, c.key, c.name), c.expected) << c.key;
    // The link key is listed next to its target as an ordinary subkey.
    EXPECT_EQ(Subkeys(RegRoot::LocalMachine, "System"),
              (std::vector<std::string>{"ControlSet001", "CurrentControlSet"}));
}

TEST_F(RegistryTest, CurrentControlSetMayAlsoBeStoredDirectly) {
    WriteSystem(
        "\n[System\\\\CurrentControlSet\\\\Hardware Profiles\\\\Current\\\\Software] 1\n"
        "\"x\"=\"direct\"\n");
    // With no link, CurrentConfig finds a key stored under that name itself.
    EXPECT_EQ(Text(RegRoot::CurrentConfig, "Software", "x"), "direct");
}

TEST_F(RegistryTest, WritesThroughALinkLandInItsTarget) {
    WriteSystem("\n[System\\\\CurrentControlSet] 1\n#link\n\"SymbolicLinkValue\"=hex(6):" +
                LinkData(u"\\Registry\\Machine\\System\\ControlSet001") + "\n");
    bool created = false;
    // The new key is created in the link's target, so it shows under ControlSet001 and is still
    // there after a reopen.
    ASSERT_EQ(registry_->CreateKey(RegRoot::CurrentConfig, "Software\\New", created), 0u);
    EXPECT_TRUE(created);
    ASSERT_EQ(Set(RegRoot::CurrentConfig, "Software\\New", "v", "1"), 0u);
    EXPECT_EQ(Text(RegRoot::LocalMachine,
                   "System\\ControlSet001\\Hardware Profiles\\Current\\Software\\New", "v"),
              "1");
    Reopen();
    EXPECT_EQ(Text(RegRoot::CurrentConfig, "Software\\New", "v"), "1");
}

TEST_F(RegistryTest, LinkLoopsAndBrokenLinksFindNothing) {
    WriteSystem("\n[Loop] 1\n#link\n\"SymbolicLinkValue\"=hex(6):" +
                LinkData(u"\\Registry\\Machine\\Loop") +
                "\n\n[Nowhere] 1\n#link\n\"SymbolicLinkValue\"=hex(6):" +
                LinkData(u"\\Registry\\Other\\X") + "\n\n[Empty] 1\n#link\n");
    // Loop points at itself, Nowhere at a root that does not exist, and Empty has #link but no
    // target value. Each of them, and a path through the loop, reads as a missing key.
    for (const char* key : {"Loop", "Loop\\Sub", "Nowhere", "Empty"})
        EXPECT_EQ(registry_->OpenKey(RegRoot::LocalMachine, key), kErrorFileNotFound) << key;
    // LastErrorText describes only the last call, the one for Empty.
    EXPECT_EQ(registry_->LastErrorText(), "HKEY_LOCAL_MACHINE\\Empty: no such key");
}

TEST_F(RegistryTest, UsersHoldsTheTwoUsersAndNothingElse) {
    // With no hive files at all, HKEY_USERS still lists its two fixed keys and nothing else.
    EXPECT_EQ(Subkeys(RegRoot::Users, ""),
              (std::vector<std::string>{".Default", "S-1-5-21-0-0-0-1000"}));
    std::uint32_t count = 0;
    EXPECT_EQ(registry_->CountSubkeys(RegRoot::Users, "", count), 0u);
    EXPECT_EQ(count, 2u);
    // created starts true to show that a refused CreateKey sets it to false.
    bool created = true;
    EXPECT_EQ(registry_->CreateKey(RegRoot::Users, "S-1-5-21-9", created), kErrorAccessDenied);
    EXPECT_FALSE(created);
    EXPECT_EQ(Set(RegRoot::Users, "", "v", "x"), kErrorAccessDenied);
    EXPECT_EQ(registry_->DeleteKey(RegRoot::Users, ".Default"), kErrorAccessDenied);
}

TEST_F(RegistryTest, NamesMatchWithoutRegardToCaseAndKeepTheirSpelling) {
    // The hive's "\xc4" escape reads as "Ä".
    WriteUser("\n[Software\\\\\\xc4rger] 1\n\"Wert\"=\"1\"\n");
    // Key and value names match with case folded, non-ASCII letters included: "äRGER" finds
    // "Ärger".
    EXPECT_EQ(Text(RegRoot::CurrentUser, "SOFTWARE\\\u00e4RGER", "wERT"), "1");
    bool created = true;
    // A different spelling finds the existing key, so created stays false. The set below then
    // changes the existing "Wert" instead of adding "WERT".
    ASSERT_EQ(registry_->CreateKey(RegRoot::CurrentUser, "software\\\u00e4rger", created), 0u);
    EXPECT_FALSE(created);
    ASSERT_EQ(Set(RegRoot::CurrentUser, "software\\\u00c4RGER", "WERT", "2"), 0u);
    EXPECT_EQ(Subkeys(RegRoot::CurrentUser, "Software"), (std::vector<std::string>{"\u00c4rger"}));
    EXPECT_EQ(Values(RegRoot::CurrentUser, "Software\\\u00c4rger"),
              (std::vector<std::string>{"Wert"}));
    EXPECT_EQ(Text(RegRoot::CurrentUser, "Software\\\u00c4rger", "Wert"), "2");
}

TEST_F(RegistryTest, NewEntriesTakeTheirSortedPlaces) {
    bool created = false;
    for (const char* key : {"K\\b", "K\\_x", "K\\A", "K\\c", "K\\Zed"})
        ASSERT_EQ(registry_->CreateKey(RegRoot::CurrentUser, key, created), 0u) << key;
    for (const char* name : {"z", "", "M", "a"})
        ASSERT_EQ(Set(RegRoot::CurrentUser, "K", name, "v"), 0u);
    // Wine folds to lower case: "_" sorts before the letters.
    EXPECT_EQ(Subkeys(RegRoot::CurrentUser, "K"),
              (std::vector<std::string>{"_x", "A", "b", "c", "Zed"}));
    // The default value "" sorts first, and "a", "M" and "z" follow regardless of case.
    EXPECT_EQ(Values(RegRoot::CurrentUser, "K"), (std::vector<std::string>{"", "a", "M", "z"}));
}

TEST_F(RegistryTest, DeletingEntryZeroMovesTheNextOnesUp) {
    std::string body = "\n[List] 1\n";
    // The names v100 to v149 and k100 to k119 have fixed-width numbers, so they sort in the order
    // they are expected to be deleted.
    for (int i = 0; i < 50; ++i) body += "\"v" + std::to_string(100 + i) + "\"=dword:00000001\n";
    for (int i = 0; i < 20; ++i) body += "\n[List\\\\k" + std::to_string(100 + i) + "] 1\n";
    WriteUser(body);
    int deleted = 0;
    {
        Registry::Batch batch(*registry_);
        std::string name;
        // The loop always asks for index 0. After each deletion the next entry moves up, so every
        // entry is visited once, and the name check proves the order.
        while (registry_->EnumValue(RegRoot::CurrentUser, "List", 0, name) == 0) {
            ASSERT_EQ(name, "v" + std::to_string(100 + deleted));
            ASSERT_EQ(registry_->DeleteValue(RegRoot::CurrentUser, "List", name), 0u);
            ++deleted;
        }
        while (registry_->EnumKey(RegRoot::CurrentUser, "List", 0, name) == 0)
            ASSERT_EQ(registry_->DeleteKey(RegRoot::CurrentUser, "List\\" + name), 0u);
        // Inside the batch nothing has been saved, so the last value is still in the file.
        EXPECT_NE(ReadHostFile(Host("user.reg")).find("v149"), std::string::npos);  // not yet
    }
    EXPECT_EQ(deleted, 50);
    // After the batch not one "v1…" name remains in the file, so all 50 deletions were saved.
    EXPECT_EQ(ReadHostFile(Host("user.reg")).find("v1"), std::string::npos);
    // count starts at 1, so the 0 below shows that CountValues wrote it.
    std::uint32_t count = 1;
    EXPECT_EQ(registry_->CountValues(RegRoot::CurrentUser, "List", count), 0u);
    EXPECT_EQ(count, 0u);
}

TEST_F(RegistryTest, DeleteKeyRefusesKeysWithSubkeysAndRoots) {
    WriteUser("\n[Parent\\\\Child] 1\n");
    EXPECT_EQ(registry_->DeleteKey(RegRoot::CurrentUser, "Parent"), kErrorAccessDenied);
    // The error text names the key and the reason.
    EXPECT_EQ(registry_->LastErrorText(), "HKEY_CURRENT_USER\\Parent: the key has subkeys");
    // Both an empty path and a lone backslash name a root, and deleting a root is refused.
    EXPECT_EQ(registry_->DeleteKey(RegRoot::CurrentUser, ""), kErrorAccessDenied);
    EXPECT_EQ(registry_->DeleteKey(RegRoot::ClassesRoot, "\\"), kErrorAccessDenied);
    EXPECT_EQ(registry_->DeleteKey(RegRoot::CurrentUser, "Missing"), kErrorFileNotFound);
    // With its child gone, the parent can be deleted.
    EXPECT_EQ(registry_->DeleteKey(RegRoot::CurrentUser, "Parent\\Child"), 0u);
    EXPECT_EQ(registry_->DeleteKey(RegRoot::CurrentUser, "Parent"), 0u);
    EXPECT_EQ(registry_->OpenKey(RegRoot::CurrentUser, "Parent"), kErrorFileNotFound);
}

TEST_F(RegistryTest, ValuesNeedTheirKey) {
    WriteUser("\n[K] 1\n");
    // SetValue does not create a missing key.
    EXPECT_EQ(Set(RegRoot::CurrentUser, "Missing", "v", "x"), kErrorFileNotFound);
    EXPECT_EQ(registry_->DeleteValue(RegRoot::CurrentUser, "K", "v"), kErrorFileNotFound);
    EXPECT_EQ(registry_->LastErrorText(), "HKEY_CURRENT_USER\\K: no value \"v\"");
    EXPECT_EQ(Text(RegRoot::CurrentUser, "K", "v"), "<error 2>");
    std::string name;
    // A key without values or subkeys answers index 0 with kErrorNoMoreItems, which ends the
    // helpers' loops.
    EXPECT_EQ(registry_->EnumValue(RegRoot::CurrentUser, "K", 0, name), kErrorNoMoreItems);
    EXPECT_EQ(registry_->EnumKey(RegRoot::CurrentUser, "K", 0, name), kErrorNoMoreItems);
}

TEST_F(RegistryTest, NamesWineWouldRefuseAreRefused) {
    bool created = true;
    // A key name of 256 characters is refused and one of 255 is accepted. For value names the
    // limit is 16383 characters, and 16384 is refused.
    EXPECT_EQ(registry_->CreateKey(RegRoot::CurrentUser, "K\\" + std::string(256, 'k'), created),
              kErrorInvalidParameter);
    // A refused CreateKey also sets created to false.
    EXPECT_FALSE(created);
    ASSERT_EQ(registry_->CreateKey(RegRoot::CurrentUser, "K\\" + std::string(255, 'k'), created),
              0u);
    EXPECT_EQ(Set(RegRoot::CurrentUser, "K", std::string(16384, 'v'), "x"), kErrorInvalidParameter);
    EXPECT_EQ(Set(RegRoot::CurrentUser, "K", std::string(16383, 'v'), "x"), 0u);
}

TEST_F(RegistryTest, EveryTypeSurvivesASaveAndALoad) {
    WriteUser("\n[Types] 1\n");
    // The list includes odd data: an Sz without terminator, a two-byte Dword, and a type made by
    // casting a number to RegType with 300 bytes, long enough to need continuation lines. Each
    // must come back with the same type and bytes.
    const RegData values[] = {
        RegData::FromString("text \"quoted\" \\ \u00e9\t", RegType::Sz),
        RegData::FromString("%TEMP%\\x", RegType::ExpandSz),
        RegData::FromMultiString({"one", "", "three"}),
        RegData::FromDword(0xfeedbeef),
        RegData::FromBinary({0, 1, 2, 255}),
        RegData{RegType::None, {}},
        RegData{RegType::Qword, {1, 2, 3, 4, 5, 6, 7, 8}},
        RegData{RegType::Sz, {'x', 0}},  // not terminated
        RegData{RegType::Dword, {1, 2}},
        RegData{static_cast<RegType>(0x12345), std::vector<std::uint8_t>(300, 0xab)},
    };
    for (std::size_t i = 0; i < std::size(values); ++i)
        ASSERT_EQ(
            registry_->SetValue(RegRoot::CurrentUser, "Types", "v" + std::to_string(i), values[i]),
            0u);
    // Reopening makes every value be read back from the saved file.
    Reopen();
    for (std::size_t i = 0; i < std::size(values); ++i) {
        RegData data;
        ASSERT_EQ(
            registry_->QueryValue(RegRoot::CurrentUser, "Types", "v" + std::to_string(i), data),
            0u);
        EXPECT_EQ(data, values[i]) << i;
    }
}

TEST_F(RegistryTest, AMissingHiveReadsEmptyAndAWriteCreatesIt) {
    // With no user.reg the root opens and is empty; only keys below it are missing.
    EXPECT_EQ(registry_->OpenKey(RegRoot::CurrentUser, ""), 0u);
    EXPECT_EQ(registry_->OpenKey(RegRoot::CurrentUser, "Software"), kErrorFileNotFound);
    EXPECT_TRUE(Subkeys(RegRoot::CurrentUser, "").empty());
    bool created = false;
    ASSERT_EQ(registry_->CreateKey(RegRoot::CurrentUser, "Software\\Kehrwisch", created), 0u);
    EXPECT_TRUE(created);
    ASSERT_EQ(Set(RegRoot::CurrentUser, "Software\\Kehrwisch", "Options", "/TMP"), 0u);
    std::string text = ReadHostFile(Host("user.reg"));
    // The new file starts with the header, without an #arch line, followed by the new key line.
    // That line is checked only up to the space after the key name.
    EXPECT_EQ(text.rfind("WINE REGISTRY Version 2\n"
                         ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
                         "\n[Software\\\\Kehrwisch] ",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("\"Options\"=\"/TMP\"\n"), std::string::npos);
    EXPECT_FALSE(HostExists(Host("system.reg")));  // only the changed hive is written
    Reopen();
    EXPECT_EQ(Text(RegRoot::CurrentUser, "Software\\Kehrwisch", "Options"), "/TMP");
}

TEST_F(RegistryTest, OnlyChangedHivesAreWrittenAndSavesAreAtomic) {
    WriteSystem("\n[M] 1\n\"v\"=\"m\"\n");
    WriteUser("\n[U] 1\n\"v\"=\"u\"\n");
    // This mode must survive the save, which replaces the file.
    chmod(Host("user.reg").c_str(), 0600);
    ino_t system = Inode("system.reg");
    ino_t user = Inode("user.reg");
    // Reading the machine hive must not cause it to be rewritten.
    EXPECT_EQ(Text(RegRoot::LocalMachine, "M", "v"), "m");
    ASSERT_EQ(Set(RegRoot::CurrentUser, "U", "v", "changed"), 0u);
    EXPECT_EQ(Inode("system.reg"), system);
    EXPECT_NE(Inode("user.reg"), user);  // replaced by rename, never rewritten in place
    struct stat st;
    ASSERT_EQ(stat(Host("user.reg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Only the two hives may remain in the folder, so the save's temporary file is gone.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(temp_.path()))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"system.reg", "user.reg"}));  // no temp files
}

// A save killed before its rename leaves its temporary file; the next save takes away those of
// processes that are gone, and nothing else.
TEST_F(RegistryTest, ASaveRemovesTheTemporaryFilesOfDeadSaves) {
    WriteUser("\n[U] 1\n");
    // A child that exits at once and is reaped leaves a pid that belongs to no running process.
    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    ASSERT_GT(dead, 0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    const auto leftover = [](pid_t pid, const char* rest) {
        char name[64];
        // Builds names the way a save does: ".kw-", the pid in hex, the rest and ".tmp". A pid of
        // 0x1f4 with rest "r" gives ".kw-1f4-r.tmp".
        std::snprintf(name, sizeof name, ".kw-%x-%s.tmp", static_cast<unsigned>(pid), rest);
        return std::string(name);
    };
    const std::string deadSave = leftover(dead, "65f0a1b2-0");
    // These are kept: a file of this process, one of the running parent, one whose rest lacks the
    // form a save gives, and two names outside the pattern.
    const std::vector<std::string> kept = {
        leftover(getpid(), "65f0a1b2-1"),   // this process's own
        leftover(getppid(), "65f0a1b2-2"),  // a process that runs
        leftover(dead, "65f0a1b2-x"),       // not the name a save gives
        ".kw-zz.tmp",
        "notes.tmp",
    };
    WriteHostFile(Host(deadSave.c_str()), std::string(1000, 'h'));
    for (const std::string& name : kept) WriteHostFile(Host(name.c_str()), "k");
    // A symlink bearing a dead pid's name is left alone too.
    std::filesystem::create_symlink("user.reg", Host(leftover(dead, "65f0a1b2-3").c_str()));

    // The save is what triggers the cleanup.
    ASSERT_EQ(Set(RegRoot::CurrentUser, "U", "v", "x"), 0u);

    EXPECT_FALSE(HostExists(Host(deadSave.c_str())));
    for (const std::string& name : kept) EXPECT_TRUE(HostExists(Host(name.c_str()))) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(Host(leftover(dead, "65f0a1b2-3").c_str())));
}

TEST_F(RegistryTest, ASymlinkedHiveStaysALink) {
    WriteHostFile(temp_ / "elsewhere/user.reg", std::string(kUserHeader) + "\n[U] 1\n");
    // user.reg is a link to a hive elsewhere in the folder.
    std::filesystem::create_symlink(temp_ / "elsewhere/user.reg", Host("user.reg"));
    ASSERT_EQ(Set(RegRoot::CurrentUser, "U", "v", "x"), 0u);
    // The save writes the new contents to the link's target and leaves the link in place, rather
    // than replacing it with a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(Host("user.reg")));
    EXPECT_NE(ReadHostFile(temp_ / "elsewhere/user.reg").find("\"v\"=\"x\""), std::string::npos);
}

TEST_F(RegistryTest, BatchesSaveOnceWhenTheOutermostEnds) {
    WriteUser("\n[K] 1\n");
    std::string before = ReadHostFile(Host("user.reg"));
    {
        // With nested batches, the end of the inner one saves nothing; only the end of the outer
        // one saves.
        Registry::Batch outer(*registry_);
        {
            Registry::Batch inner(*registry_);
            ASSERT_EQ(Set(RegRoot::CurrentUser, "K", "a", "1"), 0u);
        }
        ASSERT_EQ(Set(RegRoot::CurrentUser, "K", "b", "2"), 0u);
        EXPECT_EQ(ReadHostFile(Host("user.reg")), before);
        EXPECT_EQ(Text(RegRoot::CurrentUser, "K", "a"), "1");  // visible before the save
    }
    std::string after = ReadHostFile(Host("user.reg"));
    // One save wrote both values, next to each other in the order they were set.
    EXPECT_NE(after.find("\"a\"=\"1\"\n\"b\"=\"2\"\n"), std::string::npos) << after;
}

TEST_F(RegistryTest, SeesFilesEditedBetweenCalls) {
    WriteUser("\n[K] 1\n\"v\"=\"1\"\n");
    EXPECT_EQ(Text(RegRoot::CurrentUser, "K", "v"), "1");
    // Same size, written at once: the time stamp alone cannot tell.
    WriteUser("\n[K] 1\n\"v\"=\"2\"\n");
    // The edit is seen even though size and time stamp may match the last read.
    EXPECT_EQ(Text(RegRoot::CurrentUser, "K", "v"), "2");
    WriteUser("\n[K] 1\n\"v\"=\"three\"\n");
    EXPECT_EQ(Text(RegRoot::CurrentUser, "K", "v"), "three");
    // Removing the file empties the hive, and writing it again brings the key back.
    std::filesystem::remove(Host("user.reg"));
    EXPECT_EQ(registry_->OpenKey(RegRoot::CurrentUser, "K"), kErrorFileNotFound);
    WriteUser("\n[K] 1\n\"v\"=\"back\"\n");
    EXPECT_EQ(Text(RegRoot::CurrentUser, "K", "v"), "back");
    // Our own save, then an edit of the same size right after it.
    ASSERT_EQ(Set(RegRoot::CurrentUser, "K", "v", "ours"), 0u);
    std::string saved = ReadHostFile(Host("user.reg"));
    std::string edited = saved;
    // "ours" and "them" have the same length, so the edit keeps the size of the file just saved.
    edited.replace(edited.find("ours"), 4, "them");
    WriteHostFile(Host("user.reg"), edited);
    // An outside edit right after our own save is seen, not hidden by the state just written.
    EXPECT_EQ(Text(RegRoot::CurrentUser, "K", "v"), "them");
}

TEST_F(RegistryTest, AFileChangedDuringABatchWinsOverUnsavedChanges) {
    WriteUser("\n[K] 1\n\"v\"=\"1\"\n");
    {
        Registry::Batch batch(*registry_);
        // The change is held in memory; the batch has not saved it yet.
        ASSERT_EQ(Set(RegRoot::CurrentUser, "K", "mine", "x"), 0u);
        WriteUser("\n[K] 1\n\"v\"=\"theirs\"\n");
        // A read during the batch sees the outside edit, and the unsaved "mine" is dropped along
        // with the old contents.
        EXPECT_EQ(Text(RegRoot::CurrentUser, "K", "v"), "theirs");
    }
    // When the batch ends the file stays as the other writer left it, without "mine".
    EXPECT_EQ(ReadHostFile(Host("user.reg")),
              std::string(kUserHeader) + "\n[K] 1\n\"v\"=\"theirs\"\n");
}

// As Wine does, lines that cannot be read are skipped and the rest is read; the file is then
// never written, since a save would lose those lines.
TEST_F(RegistryTest, AHiveWithUnreadableLinesIsReadWithoutThemAndNeverChanged) {
    WriteSystem("\n[M] 1\n\"v\"=\"fine\"\n");
    const std::string broken = std::string(kUserHeader) +
                               "\n[K] 1\n\"a\"=\"before\"\n\"v\"=\"unterminated\n\"b\"=\"after\"\n"
                               "[Broken\n\"lost\"=\"1\"\n[Next] 1\n\"c\"=dword:zz\n\"d\"=\"ok\"\n";
    WriteHostFile(Host("user.reg"), broken);
    const std::string unreadable = Host("user.reg") +
                                   ":8: unterminated string (no closing quote) (and 3 more "
                                   "unreadable lines); the file is read without them and not "
                                   "changed";
    EXPECT_TRUE(registry_->UnreadableHives().empty());  // not read yet
    EXPECT_EQ(Values(RegRoot::CurrentUser, "K"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Values(RegRoot::CurrentUser, "Next"), (std::vector<std::string>{"d"}));
    EXPECT_EQ(Subkeys(RegRoot::CurrentUser, ""), (std::vector<std::string>{"K", "Next"}));
    // Reading the hive recorded this one file with its message.
    EXPECT_EQ(registry_->UnreadableHives(), std::vector<std::string>{unreadable});

    bool created = false;
    // Every change to the broken hive is refused with kErrorCantWrite, through either root that
    // reaches it. Flush writes nothing and still reports success.
    EXPECT_EQ(registry_->CreateKey(RegRoot::CurrentUser, "New", created), kErrorCantWrite);
    EXPECT_EQ(registry_->LastErrorText(), unreadable);
    EXPECT_EQ(Set(RegRoot::CurrentUser, "K", "v", "x"), kErrorCantWrite);
    EXPECT_EQ(registry_->DeleteValue(RegRoot::CurrentUser, "K", "a"), kErrorCantWrite);
    EXPECT_EQ(registry_->DeleteKey(RegRoot::Users, "S-1-5-21-0-0-0-1000\\Next"), kErrorCantWrite);
    EXPECT_EQ(registry_->Flush(), 0u);
    EXPECT_EQ(ReadHostFile(Host("user.reg")), broken);
    // The refused changes left the keys read earlier as they were.
    EXPECT_EQ(Subkeys(RegRoot::CurrentUser, ""), (std::vector<std::string>{"K", "Next"}));
    EXPECT_EQ(Set(RegRoot::LocalMachine, "M", "v", "changed"), 0u);  // other hives work on
    // Once the file is replaced by a readable one, it is read afresh, writes go through and the
    // unreadable list empties.
    WriteUser("\n[K] 1\n\"v\"=\"repaired\"\n");
    EXPECT_EQ(Set(RegRoot::CurrentUser, "K", "v", "mine"), 0u);
    EXPECT_TRUE(registry_->UnreadableHives().empty());
}

TEST_F(RegistryTest, AFileThatIsNoHiveFailsEveryCall) {
    WriteHostFile(Host("user.reg"), "REGEDIT4\n[K]\n");
    EXPECT_EQ(registry_->OpenKey(RegRoot::CurrentUser, "K"), kErrorBadDb);
    EXPECT_EQ(registry_->LastErrorText().rfind(Host("user.reg") + ":1: not a Wine registry", 0),
              0u);
    EXPECT_EQ(Set(RegRoot::CurrentUser, "", "v", "x"), kErrorBadDb);
    // The file is left as it was.
    EXPECT_EQ(ReadHostFile(Host("user.reg")), "REGEDIT4\n[K]\n");
}

TEST_F(RegistryTest, AHiveThatIsNoFileCannotBeRead) {
    // A directory in the hive's place cannot be read. CreateKey fails as well, and the directory
    // stays.
    std::filesystem::create_directory(Host("user.reg"));
    EXPECT_EQ(registry_->OpenKey(RegRoot::CurrentUser, ""), kErrorCantRead);
    EXPECT_EQ(registry_->LastErrorText().rfind("cannot read " + Host("user.reg") + ": ", 0), 0u);
    bool created = false;
    EXPECT_EQ(registry_->CreateKey(RegRoot::CurrentUser, "K", created), kErrorCantRead);
    EXPECT_TRUE(std::filesystem::is_directory(Host("user.reg")));
}

TEST_F(RegistryTest, AUserHiveOfAnotherArchitectureIsRefused) {
    WriteHostFile(Host("system.reg"),
                  "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n");
    WriteUser("\n[K] 1\n");
    EXPECT_EQ(registry_->OpenKey(RegRoot::CurrentUser, "K"), kErrorBadDb);
    EXPECT_EQ(registry_->LastErrorText(), Host("user.reg") + ":4: #arch=win32 does not match " +
                                              Host("system.reg") + " (win64)");
    EXPECT_EQ(Set(RegRoot::CurrentUser, "K", "v", "x"), kErrorBadDb);
    // A machine hive that names no architecture is a 32-bit one, as Wine takes it.
    WriteHostFile(Host("system.reg"), "WINE REGISTRY Version 2\n");
    EXPECT_EQ(registry_->OpenKey(RegRoot::CurrentUser, "K"), 0u);
    std::filesystem::remove(Host("system.reg"));
    // With no machine hive at all, the user hive is accepted as well.
    EXPECT_EQ(registry_->OpenKey(RegRoot::CurrentUser, "K"), 0u);
}

TEST_F(RegistryTest, KeepsTheStyleOfHandWrittenKeyLines) {
    // One key line has no time stamp and one has. After a change both keep their form, and the
    // changed key keeps its stamp.
    WriteUser("\n[Plain]\n\"v\"=\"1\"\n\n[Stamped] 1700000000\n\"w\"=\"2\"\n");
    ASSERT_EQ(Set(RegRoot::CurrentUser, "Stamped", "w", "3"), 0u);
    EXPECT_EQ(
        ReadHostFile(Host("user.reg")),
        std::string(kUserHeader) + "\n[Plain]\n\"v\"=\"1\"\n\n[Stamped] 1700000000\n\"w\"=\"3\"\n");
}

}  // namespace
}  // namespace kw::platform
