/*
 * Writes the error log. WriteErrorLogFile builds a timestamped line, converts it to Windows-1252
 * and hands it to WriteLogBytes. WriteLogBytes either creates the file anew or appends to it, and
 * reports a failed write through the error box.
 */
#include "session/ErrorLog.h"

#include <cstdio>

#include "session/ErrorBox.h"
#include "session/FileHelpers.h"
#include "session/Session.h"
#include "text/TextCodec.h"

namespace kw {

std::string LogTimestamp(Session& ctx) {
    platform::Clock& clock = ctx.services.clock;
    const platform::LocalDateTime t = clock.ToLocal(clock.Now());
    // 32 bytes hold the 20 characters of "dd.mm.yyyy, hh:nn:ss" plus the terminator, and snprintf
    // truncates rather than overrunning the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d, %02d:%02d:%02d", t.day, t.month, t.year,
                  t.hour, t.minute, t.second);
    return text;
}

std::string LogFilePath(const Session& ctx, std::string_view fileName) {
    return BuildPath(ctx.logs.folder, fileName);
}

void WriteLogBytes(Session& ctx, std::string_view procedure, const std::string& path,
                   std::string_view bytes, bool newFile) {
    platform::FileSystem& files = ctx.services.files;
    const platform::WinError error =
        newFile ? files.WriteFileAtomic(path, bytes) : files.AppendFile(path, bytes);
    // insert sets .second to false when the path was already reported, so each path gets at most
    // one box for the life of ctx.logs. A later success neither shows anything nor clears that
    // record.
    if (error == platform::kErrorSuccess || !ctx.logs.failuresTold.insert(path).second) return;
    ShowErrorBox(ctx, procedure, static_cast<long>(error),
                 path + ": " + platform::WinErrorText(error));
}

void WriteErrorLogFile(Session& ctx, std::string_view text, bool startNewFile) {
    // The error box must never end up writing to this log again while it reports on it.
    if (!ctx.logs.errorLog || ctx.logs.writingErrorLog) return;
    ctx.logs.writingErrorLog = true;

    std::string line = LogTimestamp(ctx);
    line += " - ";
    line += text;
    line += "\r\n";
    WriteLogBytes(ctx, "WriteErrorLogFile", LogFilePath(ctx, kErrorLogFileName), Utf8ToCp1252(line),
                  startNewFile);
    ctx.logs.writingErrorLog = false;
}

}  // namespace kw
