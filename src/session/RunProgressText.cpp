/*
 * Builds the run's status line from the progress counters: the preview or the deletion wording,
 * "Datei" only for exactly one file, the size only once bytes were counted, and the cancel note
 * once it was asked for.
 */
#include "session/RunProgressText.h"

#include "session/Session.h"
#include "session/UserNumbers.h"

namespace kw {

std::string RunProgressText(Session& session) {
    const RunProgress& progress = session.run.progress;
    std::string text = session.run.preview ? "Bisher gefunden: " : "Bisher gelöscht: ";
    text += FormatThousands(session, progress.files);
    text += progress.files == 1 ? " Datei" : " Dateien";
    if (progress.bytes > 0) text += " (" + FormatByteSize(session, progress.bytes) + ")";
    if (session.run.cancelAsked) text += " – wird nach dieser Datei abgebrochen …";
    return text;
}

}  // namespace kw
