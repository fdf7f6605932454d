// Variables of plug-in lines ($VAR…$ and $PATH…$ tokens): input is the line to replace, a line
// feed and the lines of its section, as a plug-in file holds them. However the definitions refer
// to each other, a replacement ends, and its work stays within its bound: the stop check it makes
// for every token (RunStopped) runs no more often than the bytes it may produce
// (kExpansionWorkLimit, plus one last value) and three times per definition allow. A replaced
// line is never longer than a plug-in line may be, a failed one is empty, and a line replaced
// again gives the same text: each variable is resolved once.
//
// Definitions may read INI files and the registry: the target runs over a bare prefix of its
// own in a temp folder, where C:\vars.ini and HKEY_CURRENT_USER\Software\Fuzz give such
// references something to find.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "platform/StopRequest.h"
#include "platform/posix/PosixPlatform.h"
#include "plugins/PlugInFiles.h"
#include "plugins/PlugInVariables.h"
#include "session/HeadlessUserInterface.h"
#include "session/Session.h"

namespace {

namespace fs = std::filesystem;

// Never asks to stop; counts how often it is asked.
class CountingStop : public kw::platform::StopRequest {
  public:
    bool Requested() const override {
        ++asked;
        return false;
    }
    mutable std::size_t asked = 0;
};

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The prefix, its platform and a session over it, made once for the whole run.
struct Fixture {
    Fixture() {
        std::string root = (fs::temp_directory_path() / "kw-fuzz-variables.XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        prefix = root;
        WriteText(prefix / "drive_c/windows/system32/.keep", "");
        WriteText(prefix / "drive_c/vars.ini",
                  "[S]\r\nK=C:\\from\\ini\r\nNested=$VAR1$\\in\\ini\r\n");
        WriteText(prefix / "system.reg",
                  "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n");
        WriteText(prefix / "userdef.reg",
                  "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\.Default\n\n"
                  "#arch=win32\n");
        WriteText(prefix / "user.reg",
                  "WINE REGISTRY Version 2\n;; All keys relative to "
                  "\\\\User\\\\S-1-5-21-0-0-0-1000\n\n#arch=win32\n\n"
                  "[Software\\\\Fuzz] 1700000000\n@=\"C:\\\\default\"\n"
                  "\"V\"=\"$VAR2$\\\\from\\\\registry\"\n");
        fs::create_directories(prefix / "dosdevices");
        fs::create_symlink("../drive_c", prefix / "dosdevices/c:");
        const kw::platform::HostEnvironment env = {
            {"HOME", (prefix / "home").string()},
            {"USER", "fuzz"},
            {"TMPDIR", (prefix / "tmp").string()},
            {"XDG_DATA_HOME", (prefix / "home/.local/share").string()},
            {"KEHRWISCH_PREFIX", prefix.string()},
            {"KEHRWISCH_TRASH_MOUNTS", ""},
        };
        std::string error;
        platform = kw::platform::PosixPlatform::Open(prefix.string(), env, error);
        if (!platform) std::abort();
        kw::platform::PosixPlatform& p = *platform;
        session = std::make_unique<kw::Session>(kw::Services{p.registry(), p.files(), p.system(),
                                                             p.recycleBin(), p.clock(), p.random(),
                                                             ui, p.internet()});
        session->stop = &stop;
    }
    ~Fixture() {
        session.reset();
        platform.reset();
        std::error_code ec;
        fs::remove_all(prefix, ec);
    }

    fs::path prefix;
    std::unique_ptr<kw::platform::PosixPlatform> platform;
    std::ostringstream messages;
    kw::HeadlessUserInterface ui{messages};
    CountingStop stop;
    std::unique_ptr<kw::Session> session;
};

std::vector<std::string> LinesOf(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        lines.emplace_back(text.substr(0, newline));
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view line = input.substr(0, newline);
    const std::vector<std::string> section =
        LinesOf(newline == std::string_view::npos ? "" : input.substr(newline + 1));

    kw::PlugInVariables variables(*fixture.session, section);
    const std::size_t bound =
        kw::kExpansionWorkLimit + kw::kPlugInLineLimit + 3 * section.size() + 1;
    for (kw::VariableMode mode : {kw::VariableMode::Var, kw::VariableMode::Path}) {
        fixture.messages.str("");
        fixture.stop.asked = 0;
        kw::Expansion outcome = kw::Expansion::Done;
        const std::string replaced = variables.Replace(line, mode, outcome);
        KW_FUZZ_CHECK(fixture.stop.asked <= bound);
        KW_FUZZ_CHECK(outcome != kw::Expansion::Stopped);
        if (outcome != kw::Expansion::Done) {
            KW_FUZZ_CHECK(replaced.empty());
            continue;
        }
        KW_FUZZ_CHECK(replaced.size() <= kw::kPlugInLineLimit);
        kw::Expansion again = kw::Expansion::Done;
        KW_FUZZ_CHECK(variables.Replace(line, mode, again) == replaced);
        KW_FUZZ_CHECK(again == kw::Expansion::Done);
    }
    return 0;
}
