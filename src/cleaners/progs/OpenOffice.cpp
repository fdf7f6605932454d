#include "cleaners/progs/OpenOffice.h"

#include <optional>
#include <string>

#include "cleaners/ActionFrame.h"
#include "cleaners/RewriteFile.h"
#include "cleaners/Steps.h"
#include "cleaners/progs/ProgsBoxes.h"
#include "cleaners/progs/ProgsCleaner.h"
#include "config/IniFile.h"
#include "config/SpecialFolders.h"
#include "session/ActionReport.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/MessageIds.h"
#include "session/Session.h"
#include "text/MessageText.h"
#include "text/Replace.h"
#include "text/TextCodec.h"

namespace kw {
namespace {

constexpr auto npos = std::string_view::npos;
// Relative to an installation folder for 1.1, and to the OpenOffice.org2 folder in AppData for
// 2.0.
constexpr std::string_view kCommonXcu = "user\\registry\\data\\org\\openoffice\\Office\\Common.xcu";
constexpr std::string_view kHistoryNode = "node oor:name=\"History\"";
constexpr std::string_view kHistoryOpen = "<History>";
constexpr std::string_view kHistoryClose = "</History>";

// Folder paths built here are later joined by plain concatenation, so they must end in exactly one
// backslash.
std::string WithBackslash(std::string path) {
    if (!path.ends_with('\\')) path += '\\';
    return path;
}

void ReportCaptionOnly(Session& ctx, std::string_view caption) {
    ReportActionResult(ctx, {.caption = caption, .kind = CountKind::CaptionOnly});
}

/// The result line of one installation; real runs add the bytes freed to the run's total.
void ReportInstallation(Session& ctx, std::string_view caption, double count, double before,
                        double after) {
    ReportFreedResult(ctx, {.pictureArray = kProgsBoxes.pictureName,
                            .index = kOpenOffice,
                            .caption = caption,
                            .count = count,
                            .sizeBefore = before,
                            .sizeAfter = after});
}

/// The history of the common.xml `path` of an OpenOffice 1.0 user installation: the entries it
/// held and the bytes it lost (in a preview: would lose).
double CutCommonXml(Session& ctx, const std::string& path, double& removed) {
    platform::WinError error = platform::kErrorSuccess;
    const std::optional<std::string> text = ctx.services.files.ReadFile(path, error);
    // An unreadable file logs its error code and counts nothing, so the installation reports 0
    // entries and 0 bytes.
    if (!text) {
        WriteErrorLogFile(ctx, "Fehler bei Clear_OpenOffice_1_0: " + path + " nicht lesbar (" +
                                   std::to_string(error) + ")");
        return 0;
    }
    const double count = GetOpenOfficeCount(*text);
    // No history entries means nothing is cut and the file is left untouched.
    if (count == 0) return 0;
    const std::size_t open = text->find(kHistoryOpen);
    // A nonzero count guarantees "<History>" was found, so `open` is a real position here and the
    // search for the end starts after it.
    const std::size_t close = text->find(kHistoryClose, open);
    // Without its end the history cannot be cut without breaking the file.
    if (close == npos) return 0;
    // Keeps everything up to and including "<History>", puts a line break in place of the list,
    // and resumes at "</History>". For example, "<History><List><URL>a</URL></List></History>"
    // becomes "<History>\r\n</History>".
    const std::string cut =
        text->substr(0, open + kHistoryOpen.size()) + "\r\n" + text->substr(close);
    error = RewriteFile(ctx, path, cut);
    if (error != platform::kErrorSuccess) {
        WriteErrorLogFile(ctx, "Fehler bei Clear_OpenOffice_1_0: " + path + " nicht geschrieben (" +
                                   std::to_string(error) + ")");
        return 0;
    }
    // Bytes lost = old length minus new length. Because two bytes of "\r\n" are added, this is the
    // length of the removed list minus 2.
    removed = static_cast<double>(text->size()) - static_cast<double>(cut.size());
    return count;
}

/// `Clear_OpenOffice_1_0`: the installation folder names its user folder in configmgr.ini.
void ClearVersion10(Session& ctx, const std::string& caption, const std::string& installation) {
    const std::string heading = caption + " 1.0.x";
    AnnounceAction(ctx, heading);
    // A folder that sversion.ini names but that no longer exists gets a caption-only line with the
    // "path wrong" message.
    if (!FolderExists(ctx, installation))
        return ReportCaptionOnly(ctx, ctx.language.Message(msg::kOpenOfficePathWrong));
    std::string user =
        ReadIniValue(ctx, installation + "program\\configmgr.ini", "Bootstrap", "CFG_UserDataURL");
    user = WithBackslash(
        Replaced(Replaced(user, "${$BootstrapFile:UserInstallation}/", installation), "/", "\\"));
    const std::string common = user + "instance\\org\\openoffice\\office\\common.xml";
    if (!FileExists(ctx, common))
        return ReportCaptionOnly(
            ctx, ExpandMessage(ctx.language.Message(msg::kCommonXmlMissing), {{"$Path$", user}}));
    double removed = 0;
    const double count = CutCommonXml(ctx, common, removed);
    // The report gets the bytes removed as the size before and 0 as the size after, so the freed
    // amount equals `removed`.
    ListWithoutDetails(ctx, removed);
    ReportInstallation(ctx, heading, count, removed, 0);
}

/// Empties the node "History" of a Common.xcu and reports it under `heading`.
void EmptyHistoryNode(Session& ctx, const std::string& heading, const std::string& path,
                      std::string_view owner) {
    // Counts the URL pairs of the node and passes `owner` on to the step.
    const Step steps[] = {XmlStep{.path = path,
                                  .tag = std::string(kHistoryNode),
                                  .count = XmlCount::UrlPairs,
                                  .owner = std::string(owner)}};
    const StepsOutcome outcome = RunSteps(ctx, steps);
    ListWithoutDetails(ctx, outcome.removed);
    ReportInstallation(ctx, heading, outcome.count, outcome.removed, 0);
}

/// `Clear_OpenOffice_1_1`.
void ClearVersion11(Session& ctx, const std::string& caption, const std::string& installation) {
    const std::string heading = caption + " 1.1.x";
    AnnounceAction(ctx, heading);
    EmptyHistoryNode(ctx, heading, installation + std::string(kCommonXcu), caption);
}

/// The installations of 1.0 and 1.1 that "sversion.ini" in AppData lists.
void ClearListedInstallations(Session& ctx, const std::string& caption) {
    // Without a known AppData folder the whole listed-installations pass is skipped silently, with
    // no result line.
    const std::string appData = GetSpecialFolder(ctx, "AppData");
    if (appData.empty()) return;
    const std::string ini = BuildPath(appData, "sversion.ini");
    platform::WinError error = platform::kErrorSuccess;
    const std::optional<std::string> bytes =
        FileExists(ctx, ini) ? ctx.services.files.ReadFile(ini, error) : std::nullopt;
    if (!bytes) {
        WriteErrorLogFile(ctx, "Fehler bei OO: " + ctx.language.Message(msg::kSversionMissing));
        return;
    }
    bool found = false;
    const std::string text = DecodeEightBitFile(*bytes);
    // Walks the decoded text line by line. A last line without '\n' still counts, because `end`
    // then falls back to the text size.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == npos) end = text.size();
        std::string_view line = std::string_view(text).substr(start, end - start);
        start = end + 1;
        // Handles CRLF files by dropping the '\r' that the '\n' split leaves behind.
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::size_t url = line.find("file:///");
        if (url == npos) continue;
        const std::string installation =
            WithBackslash(Replaced(Replaced(line.substr(url + 8), "/", "\\"), "%20", " "));
        // The 1.0 and 1.1 checks are independent, so a line that matched both would run both
        // cleaners on the same folder.
        if (line.find("OpenOffice.org 1.0") != npos) {
            ClearVersion10(ctx, caption, installation);
            found = true;
        }
        if (line.find("OpenOffice.org 1.1") != npos) {
            ClearVersion11(ctx, caption, installation);
            found = true;
        }
    }
    // Reached when sversion.ini was read but no line named a 1.0 or 1.1 installation with a file
    // URL.
    if (!found) ReportCaptionOnly(ctx, ctx.language.Message(msg::kOpenOfficePathWrong));
}

/// The user installation of OpenOffice 2.0; where it is missing, its line counts nothing.
void ClearVersion20(Session& ctx, const std::string& caption) {
    const std::string heading = caption + " 2.0";
    AnnounceAction(ctx, heading);
    bool error = false;
    const std::string path = ReplacePathVariables(
        ctx, "$AppDataDir$\\OpenOffice.org2\\" + std::string(kCommonXcu), error);
    if (error) WriteErrorLogFile(ctx, "Fehler bei OpenOffice 2.0");
    // A missing 2.0 installation still gets a result line with zero counts, unlike a missing 1.0
    // folder, which gets a caption-only line.
    if (error || !FileExists(ctx, path)) return ReportInstallation(ctx, heading, 0, 0, 0);
    EmptyHistoryNode(ctx, heading, path, "OpenOffice 2.0");
}

}  // namespace

double GetOpenOfficeCount(std::string_view text) {
    const std::size_t history = text.find(kHistoryOpen);
    if (history == npos) return 0;
    const std::size_t list = text.find("<List", history);
    if (list == npos) return 0;
    const std::size_t listEnd = text.find("</List>", list);
    if (listEnd == npos) return 0;
    // `list + 5` skips the five characters of "<List", so the entries run from just after it up to
    // "</List>".
    const std::string_view entries = text.substr(list + 5, listEnd - list - 5);
    double count = 0;
    // Each match advances past the four characters of "<URL" before searching again, so matches
    // never overlap. For example, "<URL>a</URL><URL>b</URL>" counts 2.
    for (std::size_t at = entries.find("<URL"); at != npos; at = entries.find("<URL", at + 4))
        ++count;
    return count;
}

void ClearOpenOffice(Session& ctx) {
    // Each installation has a preview group of its own, as it has a result line of its own.
    const std::string caption = BoxCaption(ctx, kProgsBoxes, kOpenOffice);
    // The listed 1.0 and 1.1 installations run first, then the 2.0 one, each with its own heading
    // and result line.
    ClearListedInstallations(ctx, caption);
    ClearVersion20(ctx, caption);
}

}  // namespace kw
