// How DeletePlugInReg scales: one key with n values and n/10 subkeys of 10 values each, deleted
// through a path spec, at n = 10,000 and at n = 100,000. Linear cost gives a ratio near 10.
// Twice: the whole key, and a value pattern that matches every other value (and the values of
// every other subkey), so that each deletion happens behind entries that stay.
// The time spent inside the registry service is measured apart, so that the share of the
// recursion itself and that of the hive (lookups, deletions, the final save) can be told.

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "SilentUserInterface.h"
#include "config/RegistryPathSpec.h"
#include "platform/posix/PosixPlatform.h"
#include "session/Session.h"

namespace {

using Clock = std::chrono::steady_clock;
using kw::platform::RegData;
using kw::platform::RegRoot;
using kw::platform::WinError;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Forwards to the real registry and adds up the time spent there; `saving` is the end of the
// outermost batch, where the hive file is written.
class TimedRegistry : public kw::platform::Registry {
  public:
    explicit TimedRegistry(kw::platform::Registry& real) : real_(real) {}
    Clock::duration inside{}, saving{};
    long calls = 0;

    WinError OpenKey(RegRoot r, std::string_view k) override {
        return Time([&] { return real_.OpenKey(r, k); });
    }
    WinError CreateKey(RegRoot r, std::string_view k, bool& c) override {
        return Time([&] { return real_.CreateKey(r, k, c); });
    }
    WinError DeleteKey(RegRoot r, std::string_view k) override {
        return Time([&] { return real_.DeleteKey(r, k); });
    }
    WinError EnumKey(RegRoot r, std::string_view k, std::uint32_t i, std::string& n) override {
        return Time([&] { return real_.EnumKey(r, k, i, n); });
    }
    WinError EnumValue(RegRoot r, std::string_view k, std::uint32_t i, std::string& n) override {
        return Time([&] { return real_.EnumValue(r, k, i, n); });
    }
    WinError QueryValue(RegRoot r, std::string_view k, std::string_view n, RegData& d) override {
        return Time([&] { return real_.QueryValue(r, k, n, d); });
    }
    WinError SetValue(RegRoot r, std::string_view k, std::string_view n,
                      const RegData& d) override {
        return Time([&] { return real_.SetValue(r, k, n, d); });
    }
    WinError DeleteValue(RegRoot r, std::string_view k, std::string_view n) override {
        return Time([&] { return real_.DeleteValue(r, k, n); });
    }
    WinError CountSubkeys(RegRoot r, std::string_view k, std::uint32_t& c) override {
        return Time([&] { return real_.CountSubkeys(r, k, c); });
    }
    WinError CountValues(RegRoot r, std::string_view k, std::uint32_t& c) override {
        return Time([&] { return real_.CountValues(r, k, c); });
    }
    bool CanWrite(RegRoot r) override { return real_.CanWrite(r); }
    WinError Flush() override {
        return Time([&] { return real_.Flush(); });
    }
    std::string LastErrorText() const override { return real_.LastErrorText(); }
    std::vector<std::string> UnreadableHives() const override { return real_.UnreadableHives(); }

  protected:
    void BeginBatch() override { batch_ = std::make_unique<Batch>(real_); }
    WinError EndBatch() override {
        Clock::time_point start = Clock::now();
        const WinError error = batch_ ? batch_->End() : kw::platform::kErrorSuccess;
        batch_.reset();
        saving += Clock::now() - start;
        inside += Clock::now() - start;
        return error;
    }

  private:
    template <typename Call>
    WinError Time(Call call) {
        ++calls;
        Clock::time_point start = Clock::now();
        WinError result = call();
        inside += Clock::now() - start;
        return result;
    }

    kw::platform::Registry& real_;
    std::unique_ptr<Batch> batch_;
};

void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string Padded(int number, int width) {
    std::string digits = std::to_string(number);
    return std::string(static_cast<std::size_t>(width) - digits.size(), '0') + digits;
}

// Values and subkey items end in "x" and "y" by turns (a subkey's items all alike): the
// pattern "*x" takes every other one.
std::string UserReg(int values, int subkeys) {
    std::string text =
        "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
        "#arch=win32\n\n[Software\\\\Bench\\\\Big] 1700000000\n";
    for (int v = 0; v < values; ++v)
        text += "\"Value" + Padded(v, 6) + (v % 2 ? "y" : "x") +
                "\"=\"C:\\\\some\\\\recent\\\\file" + std::to_string(v) + ".txt\"\n";
    for (int s = 0; s < subkeys; ++s) {
        text += "\n[Software\\\\Bench\\\\Big\\\\Sub" + Padded(s, 5) + "] 1700000000\n";
        for (int v = 0; v < 10; ++v)
            text += "\"Item" + std::to_string(v) + (s % 2 ? "y" : "x") + "\"=dword:00000001\n";
    }
    return text;
}

struct Result {
    double load = 0, total = 0, cpu = 0, inside = 0, saving = 0;
    double count = 0;
    long calls = 0;
};

struct Deletion {
    const char* label;
    const char* spec;
    bool everyOther;  // the path pattern matches every other value and subkey
};

constexpr Deletion kDeletions[] = {
    {"the whole key", "HKEY_CURRENT_USER|Software\\Bench\\Big|DELETEMAINKEY", false},
    {"every other value", "HKEY_CURRENT_USER|Software\\Bench\\Big|*x", true},
};

bool Run(const Deletion& deletion, int values, int subkeys, Result& result) {
    std::string root = (std::filesystem::temp_directory_path() / "kwbench.XXXXXX").string();
    if (!mkdtemp(root.data())) return false;
    WriteFile(root + "/drive_c/windows/system32/.keep", "");
    WriteFile(root + "/system.reg",
              "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n");
    WriteFile(root + "/userdef.reg",
              "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\.Default\n\n"
              "#arch=win32\n");
    WriteFile(root + "/user.reg", UserReg(values, subkeys));
    // A hive written a moment ago is re-checked byte for byte on every call (its time stamp
    // cannot tell a second write within the same tick); real hives are older than that.
    for (const char* hive : {"/system.reg", "/user.reg", "/userdef.reg"})
        std::filesystem::last_write_time(
            root + hive, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    std::filesystem::create_directories(root + "/dosdevices");
    std::filesystem::create_symlink("../drive_c", root + "/dosdevices/c:");
    kw::platform::HostEnvironment env = {
        {"HOME", root + "/home"},   {"USER", "bench"},
        {"TMPDIR", root + "/tmp"},  {"XDG_DATA_HOME", root + "/home/.local/share"},
        {"KEHRWISCH_PREFIX", root},
    };

    bool ok = false;
    std::string error;
    Clock::time_point start = Clock::now();
    auto platform = kw::platform::PosixPlatform::Open(root, env, error);
    if (platform) {
        TimedRegistry registry(platform->registry());
        SilentUserInterface ui;
        kw::Session ctx(kw::Services{registry, platform->files(), platform->system(),
                                     platform->recycleBin(), platform->clock(), platform->random(),
                                     ui, platform->internet()});
        registry.OpenKey(RegRoot::CurrentUser, "Software\\Bench\\Big");  // the hive is read
        result.load = Seconds(Clock::now() - start);
        registry.inside = registry.saving = {};
        registry.calls = 0;

        start = Clock::now();
        std::clock_t cpuStart = std::clock();
        result.count = kw::DeletePlugInReg(ctx, deletion.spec, true);
        result.cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        result.total = Seconds(Clock::now() - start);
        result.inside = Seconds(registry.inside);
        result.saving = Seconds(registry.saving);
        result.calls = registry.calls;
        const double all = values + 10.0 * subkeys;
        ok = deletion.everyOther
                 ? result.count == (values + 1) / 2 + 10.0 * ((subkeys + 1) / 2)
                 : result.count == all &&
                       registry.OpenKey(RegRoot::CurrentUser, "Software\\Bench\\Big") != 0;
    } else {
        std::fprintf(stderr, "cannot open the prefix: %s\n", error.c_str());
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return ok;
}

void Print(const char* label, int values, int subkeys, const Result& r) {
    std::printf(
        "  %s: %d values + %d subkeys x 10 values\n"
        "    prefix opened, hive read: %8.3f s\n"
        "    DeletePlugInReg:  %8.3f s  (%.3f s CPU; %.0f deleted, %ld registry calls)\n"
        "      in the registry %8.3f s  (of which saving the hive %.3f s)\n"
        "      in the deleter  %8.3f s\n",
        label, values, subkeys, r.load, r.total, r.cpu, r.count, r.calls, r.inside, r.saving,
        r.total - r.inside);
}

}  // namespace

// The run with the least CPU time of three: the machine may be busy with other work, which
// stretches the wall-clock times.
bool Best(const Deletion& deletion, int values, int subkeys, Result& best) {
    for (int i = 0; i < 3; ++i) {
        Result r;
        if (!Run(deletion, values, subkeys, r)) return false;
        if (i == 0 || r.cpu < best.cpu) best = r;
    }
    return true;
}

int main() {
    for (const Deletion& deletion : kDeletions) {
        Result small, large;
        if (!Best(deletion, 10000, 1000, small) || !Best(deletion, 100000, 10000, large)) {
            std::fprintf(stderr, "%s: the deletion did not delete what it matches\n",
                         deletion.label);
            return 1;
        }
        std::printf("%s (%s)\n", deletion.label, deletion.spec);
        Print("small", 10000, 1000, small);
        Print("large", 100000, 10000, large);
        std::printf(
            "  ratio large/small: DeletePlugInReg %.1fx, registry %.1fx, deleter %.1fx "
            "(linear: 10x)\n",
            large.total / small.total, large.inside / small.inside,
            (large.total - large.inside) / (small.total - small.inside));
    }
    return 0;
}
