/*
 * Carries out two plug-in commands on a prepared line: EXECUTE starts a program through the
 * session's program starter, and REGCREATE creates a registry key or writes a value. Both split
 * the line with LineFields, so the first field has already lost its key and "=". In a preview,
 * EXECUTE only records an entry and REGCREATE writes nothing. DwordOf turns the data of a
 * REG_DWORD value into the signed 32-bit number that is written.
 */
#include "plugins/PlugInProgramCommands.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "config/RegistryAccess.h"
#include "deletion/EngineHelpers.h"
#include "platform/ProgramStarter.h"
#include "plugins/CommandWords.h"
#include "plugins/PlugInLine.h"
#include "session/ErrorBox.h"
#include "session/ErrorLog.h"
#include "session/Session.h"
#include "text/TextCodec.h"

namespace kw {
namespace {

// VB's CLng: a decimal number, or hexadecimal after "&H", within 32 bits.
std::optional<std::int32_t> DwordOf(std::string_view text) {
    // Hex after "&H" may use the full unsigned 32 bits and wraps into the signed result, so
    // "&HFFFFFFFF" gives -1. A decimal must fit int32 as it stands, so "4294967295" gives no
    // number.
    int base = 10;
    if (text.size() > 2 && (text.substr(0, 2) == "&H" || text.substr(0, 2) == "&h")) {
        text.remove_prefix(2);
        base = 16;
    }
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    // Empty text or trailing characters, as in "12a", give no number.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    if (base == 16 && value >= 0 && value <= 0xFFFFFFFFll)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

void ExecutePlugInCommand(Session& ctx, std::string_view line) {
    const std::vector<std::string> fields = LineFields(line);
    const std::string_view program = Field(fields, 1), parameters = Field(fields, 2);
    // A line without a program does nothing, in a preview as well.
    if (program.empty()) return;
    if (ctx.run.preview) {
        std::string entry = "Execute:" + std::string(program);
        // The parameters are shown whenever the line has a second field, even an empty one, so
        // "EXECUTE=a.exe|" lists "Execute:a.exe|".
        if (fields.size() >= 2) entry += "|" + std::string(parameters);
        ctx.preview.Add(entry);
        return;
    }
    // Failures are not reported, as the shell's were not.
    if (ctx.programs) ctx.programs->Start(program, SplitCommandWords(parameters));
}

void RegCreate(Session& ctx, std::string_view line, std::string_view name) {
    // An empty line is logged as faulty. A line with fewer than two fields, and any line in a
    // preview, is passed by without a log line.
    if (line.empty()) {
        WriteErrorLogFile(
            ctx, "Fehler bei PlugIn: " + std::string(name) + " - fehlerhafte RegCreate-Angaben");
        return;
    }
    const std::vector<std::string> fields = LineFields(line);
    if (fields.size() < 2 || ctx.run.preview) return;
    // A root name that RegRootFromName rejects is logged the same way as an empty line.
    const std::optional<RegRoot> root = RegRootFromName(Field(fields, 1));
    if (!root) {
        WriteErrorLogFile(
            ctx, "Fehler bei PlugIn: " + std::string(name) + " - fehlerhafte RegCreate-Angaben");
        return;
    }
    const std::string_view subkey = Field(fields, 2), valueName = Field(fields, 3),
                           data = Field(fields, 4);
    WinError error = platform::kErrorSuccess;
    // With only root and subkey, just the key is created. A failure is logged with the
    // access-denied code, since RegKeyCreate reports no error number.
    if (fields.size() < 4) {
        if (RegKeyCreate(ctx, *root, subkey) == KeyCreateResult::Failed)
            error = platform::kErrorAccessDenied;
    } else if (UpperCase(Field(fields, 5)) == "REG_DWORD") {
        const std::optional<std::int32_t> number = DwordOf(data);
        if (!number) {
            // Data that is no valid number shows error 13 in a box and writes nothing, with no
            // error-log line.
            ShowErrorBox(ctx, "RegCreate", 13, "Typen unverträglich");
            return;
        }
        error = RegValueSet(ctx, *root, subkey, valueName, *number);
    } else {
        error = RegValueSet(ctx, *root, subkey, valueName, data);
    }
    // A failed write is logged with the plug-in's name and the text of the error number.
    if (error != platform::kErrorSuccess)
        WriteErrorLogFile(ctx,
                          "Fehler bei PlugIn: " + std::string(name) +
                              " - Registry-Eintrag nicht geschrieben: " + ErrorNumberText(error));
}

}  // namespace kw
