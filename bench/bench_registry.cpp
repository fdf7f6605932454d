// Measures the registry over Wine's hive files: loading and saving a 20 MB user.reg, the
// memory that costs, and whether deleting values one by one at index 0 stays linear.
// Run: build/bench_registry

#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/posix/WineRegistry.h"

using kw::platform::RegData;
using kw::platform::Registry;
using kw::platform::RegRoot;
using kw::platform::WineRegistry;

namespace {

// The offset between 1601 and 1970 in 100-nanosecond units, so seconds times 10,000,000 plus this
// gives a Windows file time.
constexpr std::uint64_t kFileTimeOf1970 = 116444736000000000ULL;

// Wall time and the process's CPU time: the machine may be busy with other work.
struct Clocks {
    // Both start clocks are read when the object is built, so assigning a fresh Clocks() restarts
    // the measurement.
    double wall = 0, cpu = 0;
    std::chrono::steady_clock::time_point wallStart = std::chrono::steady_clock::now();
    double cpuStart = CpuSeconds();

    static double CpuSeconds() {
        timespec ts;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        // CPU time of all threads of this process, not just the calling one.
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
    }
    Clocks Elapsed() const {
        Clocks c;
        c.wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        c.cpu = CpuSeconds() - cpuStart;
        return c;
    }
};

// Linux reports ru_maxrss in kilobytes; it only ever grows, so it is the high-water mark up to
// this call.
long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The second field of statm is resident pages; a failed read leaves 0, which prints as 0 MB.
long CurrentRssKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The result is cut at 255 characters; every format used here is far shorter.
std::string Format(const char* format, auto... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// A hex list as Wine wraps it: after a comma once the line passes 76 columns.
void AppendHex(std::string& out, const std::string& head, const std::string& bytes) {
    // count tracks the current column, starting after the head. Each byte adds two columns and its
    // comma one more, so with the 11-character head "Blob"=hex: the first break falls after about
    // 22 bytes. The continuation line starts at column 2 because of its two-space indent.
    std::size_t count = head.size();
    out += head;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += Format("%02x", static_cast<unsigned char>(bytes[i]));
        count += 2;
        if (i + 1 < bytes.size()) {
            out += ',';
            // No break follows the last byte, so a list never ends in a backslash.
            if (++count > 76) {
                out += "\\\n  ";
                count = 2;
            }
        }
    }
    out += '\n';
}

void AppendKeyLine(std::string& out, const std::string& path, unsigned seconds) {
    // The seconds % 9999991 term adds a sub-second part that differs from key to key. It stays
    // below one second, so the whole seconds still match the bracket line.
    std::uint64_t time = seconds * 10000000ULL + kFileTimeOf1970 + seconds % 9999991;
    // The file time is written as its high 32 bits in hex and then the low 32 bits padded to 8
    // digits.
    out += "\n[" + path +
           Format("] %u\n#time=%llx%08llx\n", seconds, static_cast<unsigned long long>(time >> 32),
                  static_cast<unsigned long long>(time & 0xFFFFFFFF));
}

// Applications' keys as Wine writes them, sorted, until the file reaches `targetBytes`.
void WriteUserReg(const std::string& path, std::size_t targetBytes) {
    std::ofstream file(path, std::ios::binary);
    std::string out =
        "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
        "#arch=win64\n";
    std::size_t written = 0;
    unsigned seconds = 1600000000;
    // The size is checked only before each vendor, so the file overshoots targetBytes by up to one
    // vendor's ten products. The header counts towards the first vendor's block.
    for (int vendor = 0; written + out.size() < targetBytes; ++vendor) {
        for (int product = 0; product < 10; ++product) {
            // Zero-padded numbers keep the keys in lexicographic order. Within a product, the
            // subkeys Recent File List, Settings and Window, and each key's value names, are also
            // emitted in sorted order.
            std::string base = Format("Software\\\\Vendor%04d\\\\Product%02d", vendor, product);
            AppendKeyLine(out, base + "\\\\Recent File List", seconds++);
            for (int i = 1; i <= 9; ++i)
                out += Format(
                    "\"File%d\"=\"C:\\\\users\\\\tester\\\\Documents\\\\Report %05d-%d.docx\"\n", i,
                    vendor, i);
            out += "\"MRUList\"=\"abcdefghi\"\n";
            AppendKeyLine(out, base + "\\\\Settings", seconds++);
            std::string blob;
            // Blob lengths vary from 64 to 160 bytes, so the hex lists wrap onto different numbers
            // of lines.
            for (int i = 0; i < 64 + (vendor + product) % 97; ++i)
                blob += static_cast<char>((i * 37 + vendor) & 0xFF);
            AppendHex(out, "\"Blob\"=hex:", blob);
            out += Format("\"Counter\"=dword:%08x\n", vendor * 10 + product);
            out += "\"Flags\"=dword:00000003\n";
            out += Format("\"InstallPath\"=\"C:\\\\Program Files\\\\Vendor%04d\\\\Product%02d\"\n",
                          vendor, product);
            out += "\"Language\"=str(2):\"%SystemRoot%\\\\system32\\\\de-DE\"\n";
            out += Format("\"Name\"=\"Caf\\xe9 Gr\\xfc\\xdf\\x00e9e \\\"%d\\\"\"\n", product);
            out += "\"Paths\"=str(7):\"C:\\\\a\\0D:\\\\b\\0\"\n";
            AppendKeyLine(out, base + "\\\\Window", seconds++);
            AppendHex(out, "\"Placement\"=hex:", std::string(44, '\x2c'));
            out += "\"State\"=dword:00000001\n";
        }
        // Each vendor's text is flushed and cleared, so memory holds one vendor at a time rather
        // than 20 MB.
        file << out;
        written += out.size();
        out.clear();
    }
}

/// The time to delete every value from the front, or nothing when a step failed.
std::optional<Clocks> DeleteFront(const std::string& folder, int count) {
    std::string text =
        "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
        "[List] 1600000000\n";
    // The seven-digit names keep the values in sorted order in the file.
    for (int i = 0; i < count; ++i) text += Format("\"v%07d\"=dword:00000001\n", i);
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/user.reg", std::ios::binary) << text;
    WineRegistry registry(folder, {folder + "/no-server"});
    // Loaded outside the measurement.
    if (registry.OpenKey(RegRoot::CurrentUser, "List") != 0) return std::nullopt;
    // The clock is read after the batch's scope closes, so whatever the batch does on destruction
    // is inside the measurement.
    Clocks clocks;
    {
        Registry::Batch batch(registry);
        std::string name;
        // The loop always asks for index 0. Each deletion moves the next value to the front, and
        // it ends when enumeration reports an error at an empty key.
        while (registry.EnumValue(RegRoot::CurrentUser, "List", 0, name) == 0) {
            RegData data;
            // A value that stays would be enumerated again for ever.
            if (registry.QueryValue(RegRoot::CurrentUser, "List", name, data) != 0 ||
                registry.DeleteValue(RegRoot::CurrentUser, "List", name) != 0)
                return std::nullopt;
        }
    }
    return clocks.Elapsed();
}

// Bytes in which two files differ (and whether their sizes match), read in chunks.
std::size_t DifferingBytes(const std::string& a, const std::string& b, bool& sameSize) {
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    // Sizes are compared separately because the loop compares only the overlapping bytes of each
    // chunk, offset by offset.
    sameSize = std::filesystem::file_size(a) == std::filesystem::file_size(b);
    std::size_t differing = 0;
    std::string ba(1 << 20, '\0'), bb(1 << 20, '\0');
    // The loop ends once either stream hits end of file; the shorter file's last partial chunk is
    // still counted through gcount.
    while (fa && fb) {
        fa.read(ba.data(), static_cast<std::streamsize>(ba.size()));
        fb.read(bb.data(), static_cast<std::streamsize>(bb.size()));
        std::size_t n = static_cast<std::size_t>(std::min(fa.gcount(), fb.gcount()));
        for (std::size_t i = 0; i < n; ++i) differing += ba[i] != bb[i];
    }
    return differing;
}

}  // namespace

int main() {
    char pattern[] = "/tmp/kw-bench-registry.XXXXXX";
    // mkdtemp replaces the Xs in pattern itself, so pattern then holds the created folder's name.
    if (!mkdtemp(pattern)) return 1;
    const std::string folder = pattern;
    const std::string userReg = folder + "/user.reg";

    WriteUserReg(userReg, 20 * 1024 * 1024);
    // The untouched copy is what the saved file is compared against after SetValue.
    std::filesystem::copy_file(userReg, folder + "/original.reg");
    const auto size = std::filesystem::file_size(userReg);
    const long rssBefore = CurrentRssKb();
    const long peakBefore = PeakRssKb();

    WineRegistry registry(folder, {folder + "/no-server"});
    Clocks clocks;
    // A nonzero WinError means failure, both here and in the report and exit status below.
    kw::platform::WinError loaded = registry.OpenKey(RegRoot::CurrentUser, "Software");
    const Clocks load = clocks.Elapsed();
    const long rssLoaded = CurrentRssKb();

    clocks = Clocks();
    const int lookups = 100000;
    int lookupsFailed = 0;
    for (int i = 0; i < lookups; ++i) {
        RegData data;
        // The path uses single backslashes; the doubled ones in the file are its escaped form.
        // Vendor i % 1000 is looked up whether or not the file reached that many vendors, and
        // misses count as failures.
        if (registry.QueryValue(
                RegRoot::CurrentUser,
                Format("Software\\Vendor%04d\\Product%02d\\Settings", i % 1000, i % 10),
                "InstallPath", data) != 0)
            ++lookupsFailed;
    }
    const Clocks lookup = clocks.Elapsed();

    clocks = Clocks();
    // Counter of Vendor0500\Product05 was written as 5005 = 0000138d and becomes abcdef01. All 8
    // hex digits change and the length stays the same, so a faithful save differs in exactly 8
    // bytes.
    kw::platform::WinError saved =
        registry.SetValue(RegRoot::CurrentUser, "Software\\Vendor0500\\Product05\\Settings",
                          "Counter", RegData::FromDword(0xabcdef01));
    const Clocks save = clocks.Elapsed();
    const long peakAfter = PeakRssKb();
    bool sameSize = false;
    std::size_t differing = DifferingBytes(folder + "/original.reg", userReg, sameSize);

    const std::optional<Clocks> delete10k = DeleteFront(folder + "/d1", 10000);
    const std::optional<Clocks> delete100k = DeleteFront(folder + "/d2", 100000);

    std::printf("registry over Wine hive files                         wall        CPU\n");
    auto row = [](const char* what, const Clocks& c) {
        std::printf("  %-46s %8.3f s %8.3f s\n", what, c.wall, c.cpu);
    };
    std::printf("  %-46s %8.1f MB\n", "user.reg size", static_cast<double>(size) / 1048576.0);
    std::printf("  %-46s %8ld MB\n", "RSS before loading", rssBefore / 1024);
    std::printf("  %-46s %8ld MB\n", "peak RSS before loading (ru_maxrss)", peakBefore / 1024);
    row(loaded ? "load FAILED" : "load (read + parse)", load);
    std::printf("  %-46s %8ld MB\n", "RSS after loading", rssLoaded / 1024);
    std::printf("  %-46s %8.2f us %7.2f us\n",
                lookupsFailed ? "QueryValue FAILED" : "QueryValue on the loaded hive, per call",
                lookup.wall / lookups * 1e6, lookup.cpu / lookups * 1e6);
    row(saved ? "save FAILED" : "one SetValue = save (write, fsync, rename)", save);
    std::printf("  %-46s %8s\n", "saved file = original but the changed value",
                sameSize && differing > 0 && differing <= 8 ? "yes" : "NO");
    std::printf("  %-46s %8ld MB\n", "peak RSS (ru_maxrss)", peakAfter / 1024);
    if (delete10k && delete100k) {
        row("delete 10,000 values at index 0 (one batch)", *delete10k);
        row("delete 100,000 values at index 0 (one batch)", *delete100k);
        // With 10 times the values, a linear deletion gives about 10x here; a cost that grows with
        // the remaining values would approach 100x.
        std::printf("  %-46s %8.1f x %8.1f x\n", "ratio (10x the values; linear = 10x)",
                    delete100k->wall / delete10k->wall, delete100k->cpu / delete10k->cpu);
    } else {
        std::printf("  delete values at index 0 FAILED\n");
    }

    std::filesystem::remove_all(folder);
    // Any failed step gives exit status 1, though the full report is printed first.
    return loaded || lookupsFailed || saved || !delete10k || !delete100k ? 1 : 0;
}
