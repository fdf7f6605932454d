#include "deletion/DeleteFiles.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "config/ConfigStore.h"
#include "config/SpecialFolders.h"
#include "deletion/DeletionMethods.h"
#include "deletion/EngineHelpers.h"
#include "deletion/FolderSize.h"
#include "deletion/ProtectedFolders.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/RunStop.h"
#include "session/Session.h"
#include "session/SharedFolderNotes.h"
#include "text/TextCodec.h"
#include "text/Wildcard.h"

namespace kw {
namespace {

using platform::EntryKind;
using platform::FileSystem;
using platform::WinError;

constexpr std::string_view kLineBreak = "\r\n";

template <typename Visit>
void ForEachElement(std::string_view list, Visit visit) {
    for (;;) {
        const std::size_t bar = list.find('|');
        visit(list.substr(0, bar));
        if (bar == std::string_view::npos) return;
        list.remove_prefix(bar + 1);
    }
}

bool NameMatches(const std::string& upperName, std::string_view element) {
    const std::string upperElement = UpperCase(element);
    return upperName == upperElement || WildcardMatch(upperName, upperElement);
}

// The first character of an exclusion element, whatever it is (one UTF-8 sequence).
std::string_view WithoutFirstCharacter(std::string_view element) {
    if (element.empty()) return element;
    std::size_t length = 1;
    while (length < element.size() && (static_cast<unsigned char>(element[length]) & 0xC0) == 0x80)
        ++length;
    return element.substr(length);
}

bool TakesEveryName(std::string_view element) {
    return element == "*.*" ||
           (!element.empty() && element.find_first_not_of('*') == std::string_view::npos);
}

// An include list with an element that takes every name is no filter at all: "*" must not
// open a protected folder that "*.*" cannot.
bool IsWithoutFilter(std::string_view filter) {
    if (filter.empty()) return true;
    if (filter.find('>') != std::string_view::npos) return false;
    bool everyName = false;
    ForEachElement(filter, [&](std::string_view element) {
        everyName = everyName || TakesEveryName(element);
    });
    return everyName;
}

std::int64_t AgeInDays(Session& ctx, const platform::LocalDateTime& date) {
    platform::Clock& clock = ctx.services.clock;
    return CalendarDayNumber(clock.ToLocal(clock.Now())) - CalendarDayNumber(date);
}

// Why the guard would refuse the folder with this filter; "" when it lets it through.
std::string_view GuardRefusal(const ProtectedFolders& protectedFolders, std::string_view folder,
                              std::string_view filter) {
    std::string_view reason;
    if (IsWithoutFilter(filter))
        reason = "System-Verzeichnis ohne Filter nicht erlaubt: ";
    else if (filter.find('>') != std::string_view::npos)
        reason = "System-Verzeichnis mit Ausschlussfilter nicht erlaubt: ";
    else
        return "";
    return protectedFolders.Contains(folder) ? reason : "";
}

// Refuses a protected folder that the filter would empty; true when the run may go on.
bool PassesGuard(Session& ctx, const ProtectedFolders& protectedFolders, std::string_view folder,
                 std::string_view filter, std::string_view procedure = "DeleteFiles") {
    const std::string_view reason = GuardRefusal(protectedFolders, folder, filter);
    if (reason.empty()) return true;
    WriteErrorLogFile(ctx, "Fehler bei " + std::string(procedure) + " - " + std::string(reason) +
                               std::string(folder));
    if (ctx.run.preview) ctx.preview.Add(std::string(reason) + std::string(folder));
    return false;
}

// An emptied protected folder (a desktop without files) stays. True unless removal failed.
// A preview lists the files; the folders they would leave empty stay, unlisted.
bool RemoveEmptyFolder(Session& ctx, const ProtectedFolders& protectedFolders,
                       const std::string& folder) {
    if (ctx.run.preview || protectedFolders.Contains(folder)) return true;
    FileSystem& files = ctx.services.files;
    const auto attributes = files.GetAttributes(folder);
    // A flag that cannot be cleared shows as the removal's own failure. Folders keep only the
    // hidden and system flags; without them there is nothing to clear.
    if (!attributes || (*attributes & ~platform::attr::kDirectory) != 0)
        static_cast<void>(files.SetAttributes(folder, platform::attr::kNormal));
    const std::string path =
        ctx.run.method == DeletionMethod::Secure ? ScrambleFolderName(ctx, folder) : folder;
    const WinError error = files.RemoveDirectory(WithoutTrailingBackslash(path));
    if (error == platform::kErrorSuccess) return true;
    WriteErrorLogFile(ctx, "Fehler bei DeleteFiles (Dir): " + path + std::string(kLineBreak) +
                               ErrorNumberText(error));
    if (attributes && files.SetAttributes(path, *attributes & ~platform::attr::kDirectory) !=
                          platform::kErrorSuccess)
        WriteErrorLogFile(
            ctx, "Fehler bei DeleteFiles (Dir) - Attribute nicht wiederhergestellt: " + path);
    return false;
}

constexpr long kDefaultSharedMinAgeHours = 24;
constexpr long kLongestSharedMinAgeHours = 24L * 366 * 100;

// A folder that all users share (/tmp) holds other users' entries and the working files of
// running programs, which on this host are mostly not held open. Only the running user's own
// entries go there, and none that a program uses or that changed lately.
struct SharedRule {
    std::string folder;  ///< where the walk began, as the notes name it
    long recentHours = 0;
    std::int64_t recentSince = 0;  ///< entries changed at or after this moment stay
};

// "SharedTempMinAge": hours an entry of a shared folder must be unchanged; missing: 24, 0 (or
// less): the age does not matter.
long SharedMinAgeHours(Session& ctx) {
    const std::string text = GetConfig(ctx, kSection, "SharedTempMinAge", true);
    if (text.empty()) return kDefaultSharedMinAgeHours;
    return std::clamp(NumberOfText(text), 0L, kLongestSharedMinAgeHours);
}

std::optional<SharedRule> SharedRuleOf(Session& ctx, std::string_view folder) {
    if (folder.empty() || !ctx.services.files.IsInSharedFolder(folder)) return std::nullopt;
    const long hours = SharedMinAgeHours(ctx);
    return SharedRule{std::string(folder), hours, ctx.services.clock.Now() - hours * 3600L};
}

std::int64_t LastChange(const platform::FindData& entry) {
    return std::max(entry.lastWriteTime.seconds, entry.changeTime.seconds);
}

// Why an entry of a shared folder stays, if it does.
std::optional<SharedEntryKept> SharedKeepReason(Session& ctx, const SharedRule& rule,
                                                const platform::FindData& entry,
                                                const std::string& path) {
    if (entry.ownedByOtherUser) return SharedEntryKept::OtherUser;
    if (rule.recentHours > 0 && LastChange(entry) >= rule.recentSince)
        return SharedEntryKept::Recent;
    if ((entry.kind == EntryKind::File || entry.IsDirectory()) &&
        ctx.services.files.IsInUse(WithoutTrailingBackslash(path)))
        return SharedEntryKept::InUse;
    return std::nullopt;
}

// Kept entries are neither entered, nor listed, nor counted; the run tells their number once.
bool KeptInSharedFolder(Session& ctx, const std::optional<SharedRule>& rule,
                        const platform::FindData& entry, const std::string& path) {
    if (!rule) return false;
    const auto why = SharedKeepReason(ctx, *rule, entry, path);
    if (!why) return false;
    NoteSharedEntryKept(ctx, rule->folder, *why, path, rule->recentHours);
    return true;
}

struct ListedFile {
    std::string name;
    std::uint64_t size = 0;  ///< as listed; 0 without a tally
};

struct Collected {
    /// Read to its end; kept open while the folder's files and subfolders are worked through, so
    /// that they are reached through the folder that was listed: a folder swapped for a link
    /// since cannot lead the deletion out of the tree.
    std::unique_ptr<platform::DirectoryListing> listing;
    std::vector<ListedFile> files;
    std::vector<std::string> subfolders;
};

platform::FindDetail ListingDetail(const DeletionTally* tally) {
    return tally ? platform::FindDetail::Sizes : platform::FindDetail::Names;
}

// What stays the same for every folder of one DeleteFiles call.
struct Walk {
    ProtectedFolders protectedFolders;  ///< looked up once per call, not once per folder
    platform::DeleteAheadRule deleteAhead;
    platform::FindDetail detail;
    std::optional<SharedRule> shared;  ///< the walk is in a folder that all users share
};

// The folder a walk in a shared folder began in goes only when it is the user's and unused.
bool StartFolderMayGo(Session& ctx, const Walk& walk, std::string_view folder) {
    if (!walk.shared) return true;
    const std::string_view path = WithoutTrailingBackslash(folder);
    const auto entry = ctx.services.files.Stat(path);
    return entry && !entry->ownedByOtherUser && !ctx.services.files.IsInUse(path);
}

// In a shared folder every entry is looked at: its owner and age decide.
Walk WalkOf(Session& ctx, std::string_view folder, const DeletionTally* tally,
            platform::DeleteAheadRule deleteAhead) {
    std::optional<SharedRule> shared = SharedRuleOf(ctx, folder);
    const platform::FindDetail detail = shared ? platform::FindDetail::Sizes : ListingDetail(tally);
    // The thread that deletes ahead judges by names alone.
    if (shared) deleteAhead = {};
    return {ProtectedFolders(ctx), std::move(deleteAhead), detail, std::move(shared)};
}

// The whole listing is read before anything is deleted or entered. With a tally the listing
// carries sizes, and everything the folder holds is measured, also what stays, but for what a
// shared folder keeps: that is not the user's to count.
bool Collect(Session& ctx, const Walk& walk, std::string_view folder, std::string_view filter,
             bool withSubfolders, std::string_view excludedFolders, bool takeFiles,
             DeletionTally* tally, Collected& out) {
    WinError error = platform::kErrorSuccess;
    out.listing = ctx.services.files.List(folder, walk.detail, error);
    if (!out.listing) return false;
    const bool measure = tally && tally->measureBefore;
    platform::FindData entry;
    while (out.listing->Next(entry)) {
        if (entry.IsDotEntry()) continue;
        if (entry.IsDirectory() && !withSubfolders) continue;
        const bool taken = entry.IsDirectory() ||
                           (takeFiles && (filter.empty() || FilterMatches(entry.name, filter)));
        if (walk.shared && taken &&
            KeptInSharedFolder(ctx, walk.shared, entry, BuildPath(folder, entry.name))) {
            if (tally) tally->leftSomething = true;
            continue;
        }
        if (entry.IsDirectory()) {
            std::string path = BuildPath(folder, entry.name);
            if (excludedFolders.empty() || NotInFolderList(path, excludedFolders))
                out.subfolders.push_back(std::move(path));
            else if (measure)
                tally->bytesBefore += GetFolderSize(ctx, path, true);
            continue;
        }
        if (measure) tally->bytesBefore += static_cast<double>(entry.size);
        // A link is a name of its own here: it is deleted as the link, its target never seen.
        if (!taken) continue;
        if (entry.kind == EntryKind::Special) {
            WriteErrorLogFile(ctx,
                              "Info: DeleteFiles - Socket, FIFO oder Gerätedatei nicht "
                              "gelöscht: " +
                                  BuildPath(folder, entry.name));
            if (tally) tally->leftSomething = true;
            continue;
        }
        out.files.push_back({std::move(entry.name), entry.size});
    }
    return true;
}

// Whatever a subfolder holds that the walk does not enter is measured on its own.
void MeasureSkipped(Session& ctx, std::string_view folder, DeletionTally* tally) {
    if (!tally) return;
    tally->leftSomething = true;
    if (tally->measureBefore) tally->bytesBefore += GetFolderSize(ctx, folder, true);
}

// The files of a folder that the walk is sure to hand to the plain method when it comes there,
// unless it is stopped first, may go while it works elsewhere. The rule takes exactly those.
platform::DeleteAheadRule DeleteAheadRuleOf(Session& ctx, const DeleteRequest& request,
                                            const DeletionTally* tally) {
    if (ctx.run.preview || ctx.run.method != DeletionMethod::Normal || request.fileAgeDays != 0 ||
        request.folderAgeDays != 0)
        return {};
    // Without a tally a window learns each file's bytes by its name, before it goes.
    if (!tally && ctx.services.ui.ShowsWindows()) return {};
    return [filter = std::string(request.filter), stop = ctx.stop,
            cancel = &ctx.run.cancelAsked](std::string_view name) {
        if ((stop && stop->Requested()) || cancel->load(std::memory_order_relaxed)) return false;
        return (filter.empty() || FilterMatches(name, filter)) && !IsHeldByWindows(name);
    };
}

// The folder the walk enters next is read, and where it can be its files deleted, while this
// one's files go: work in two folders needs no lock of each other. Only that one folder is ever
// ahead, so a stop leaves nothing gone beyond it.
void ListNextSoon(Session& ctx, const Walk& walk, std::string_view next, std::string_view filter) {
    if (next.empty()) return;
    const bool refused =
        walk.deleteAhead && !GuardRefusal(walk.protectedFolders, next, filter).empty();
    ctx.services.files.ListSoon(next, walk.detail,
                                refused ? platform::DeleteAheadRule{} : walk.deleteAhead);
}

// `next`: the folder the walk enters after this one and all below it ("" for none).
double EmptyFolder(Session& ctx, const Walk& walk, const DeleteRequest& request,
                   DeletionTally* tally, std::string_view next = "") {
    const auto& [folder, fileAgeDays, filter, withSubfolders, deleteEmptySubfolders,
                 deleteStartFolder, excludedFolders, folderAgeDays] = request;
    const ProtectedFolders& protectedFolders = walk.protectedFolders;
    if (folder.empty() || folder == "\\") return 0;
    if (!PassesGuard(ctx, protectedFolders, folder, filter)) {
        MeasureSkipped(ctx, folder, tally);
        return 0;
    }

    const bool takeFiles =
        folderAgeDays == 0 || AgeInDays(ctx, GetFileDate(ctx, folder)) >= folderAgeDays;
    Collected collected;
    if (!Collect(ctx, walk, folder, filter, withSubfolders, excludedFolders, takeFiles, tally,
                 collected)) {
        // Asked only now: a folder that opens exists.
        if (!ctx.services.files.Stat(WithoutTrailingBackslash(folder)))
            WriteErrorLogFile(
                ctx, "Fehler bei DeleteFiles - Pfad existiert nicht: " + std::string(folder));
        if (tally) tally->leftSomething = true;
        return 0;
    }

    const std::vector<std::string>& subfolders = collected.subfolders;
    ListNextSoon(ctx, walk, subfolders.empty() ? next : subfolders.front(), filter);

    double count = 0;
    for (const ListedFile& file : collected.files) {
        if (RunStopped(ctx)) return count;
        const std::string path = BuildPath(folder, file.name);
        if (fileAgeDays != 0 && AgeInDays(ctx, GetFileDate(ctx, path)) < fileAgeDays) continue;
        // The listing gives sizes only when the caller measures.
        const auto listedSize = tally ? std::optional(file.size) : std::nullopt;
        if (KillListedFile(ctx, path, *collected.listing, file.name, listedSize)) {
            ++count;
            if (tally) tally->bytesFreed += static_cast<double>(file.size);
        } else if (tally) {
            tally->leftSomething = true;
        }
    }

    for (std::size_t i = 0; i < subfolders.size(); ++i) {
        if (RunStopped(ctx)) return count;
        const std::string& subfolder = subfolders[i];
        count += EmptyFolder(ctx, walk,
                             {.folder = subfolder,
                              .fileAgeDays = fileAgeDays,
                              .filter = filter,
                              .withSubfolders = true,
                              .deleteEmptySubfolders = deleteEmptySubfolders,
                              .folderAgeDays = folderAgeDays},
                             tally, i + 1 < subfolders.size() ? subfolders[i + 1] : next);
        if (!deleteEmptySubfolders) continue;
        if (FolderHasEntries(ctx, subfolder)) continue;
        if (!RemoveEmptyFolder(ctx, protectedFolders, subfolder) && tally)
            tally->leftSomething = true;
    }
    collected.listing.reset();

    if (deleteStartFolder && !RunStopped(ctx) && !FolderHasEntries(ctx, folder) &&
        StartFolderMayGo(ctx, walk, folder) &&
        !RemoveEmptyFolder(ctx, protectedFolders, std::string(folder)) && tally)
        tally->leftSomething = true;
    return count;
}

double CountDeletable(Session& ctx, const Walk& walk, std::string_view folder) {
    if (folder.empty() || folder == "\\") return 0;
    if (!PassesGuard(ctx, walk.protectedFolders, folder, "")) return 0;
    Collected collected;
    if (!Collect(ctx, walk, folder, "", true, "", true, nullptr, collected)) return 0;
    double count = static_cast<double>(collected.files.size());
    for (const std::string& subfolder : collected.subfolders)
        count += CountDeletable(ctx, walk, subfolder);
    return count;
}

}  // namespace

double DeleteFiles(Session& ctx, const DeleteRequest& request, DeletionTally* tally) {
    const Walk walk = WalkOf(ctx, request.folder, tally, DeleteAheadRuleOf(ctx, request, tally));
    double count = EmptyFolder(ctx, walk, request, tally);
    // Files that went ahead in a folder the walk did not come to after all (a stopped run) are
    // gone all the same.
    for (const platform::DeletedAhead& file : ctx.services.files.SettleDeletionsAhead()) {
        ++count;
        ctx.run.progress.files += 1;
        // Bytes count where the walk would have known them: from a listing with sizes.
        if (!tally) continue;
        ctx.run.progress.bytes += static_cast<double>(file.size);
        if (tally->measureBefore) tally->bytesBefore += static_cast<double>(file.size);
        tally->bytesFreed += static_cast<double>(file.size);
    }
    return count;
}

bool PassesSystemFolderGuard(Session& ctx, std::string_view folder, std::string_view filter,
                             std::string_view procedure) {
    return PassesGuard(ctx, ProtectedFolders(ctx), folder, filter, procedure);
}

double CountDeletableFiles(Session& ctx, std::string_view folder) {
    return CountDeletable(ctx, WalkOf(ctx, folder, nullptr, {}), folder);
}

bool FilterMatches(std::string_view fileName, std::string_view filterList) {
    const std::string upperName = UpperCase(fileName);
    const bool exclusion = filterList.find('>') != std::string_view::npos;
    bool taken = exclusion;
    ForEachElement(filterList, [&](std::string_view element) {
        if (!exclusion) {
            if (element == "*.*" || NameMatches(upperName, element)) taken = true;
        } else if (NameMatches(upperName, WithoutFirstCharacter(element))) {
            taken = false;
        }
    });
    return taken;
}

bool NotInFolderList(std::string_view path, std::string_view folderList) {
    if (folderList.empty()) return true;
    bool listed = false;
    ForEachElement(folderList, [&](std::string_view element) {
        listed = listed || EqualsIgnoreCase(path, element);
    });
    return !listed;
}

platform::LocalDateTime GetFileDate(Session& ctx, std::string_view path) {
    const auto info = ctx.services.files.Stat(WithoutTrailingBackslash(path));
    if (!info || info->lastWriteTime == platform::FileTime{}) return {};
    // Windows 9x cannot open a folder to read its times.
    if (info->IsDirectory() && GetWindowsVersionName(ctx) == "Win9x") return {};
    return ctx.services.clock.ToLocal(info->lastWriteTime.seconds);
}

std::int64_t AgeInDays(Session& ctx, std::string_view path) {
    return AgeInDays(ctx, GetFileDate(ctx, path));
}

}  // namespace kw
