#pragma once
// Cleaners whose procedure is a list: each action is a few rows of typed steps, run by one
// interpreter. The Windows cleaner's registry lists and folders are written this way; the
// plug-in reader and the Office, multimedia and further-programs cleaners produce the same
// steps.

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "session/ActionReport.h"

namespace kw {

struct Session;

/// Deletes the values a registry path spec names, and the keys they leave empty
/// (`DeletePlugInReg`); counts the values.
struct RegistryStep {
    std::string spec;
    bool keepKey = true;  ///< the path spec's own key stays, even empty (unless "|DELETEMAINKEY")
    /// The value that only orders the others ("MRUList"): deleted, neither counted nor listed.
    /// "": every value counts.
    std::string orderValue = "";
};

/// Empties a folder by a filter list and an age (`DeleteFiles`; in a real run a second pass
/// takes what the first could not; a preview lists every file the run would delete); counts the
/// files and measures the bytes freed. A protected folder is refused before it is measured. By
/// default the whole tree is emptied and the emptied subfolders go, the folder itself and the
/// excluded folders stay.
struct FilesStep {
    std::string folder = "";
    std::string filter = "";           ///< filter list; "": every file
    std::string excludedFolders = "";  ///< "|"-separated
    std::int16_t fileAgeDays = 0;
    std::int32_t folderAgeDays = 0;  ///< only in folders at least this many days old; 0: any
    bool withSubfolders = true;
    bool deleteEmptySubfolders = true;
    bool deleteStartFolder = false;  ///< the folder goes too when it ends up empty
};

/// Deletes one file by its exact name (`KillFile`), when it and its folder are old enough;
/// counts it and measures its bytes.
struct FileStep {
    std::string path = "";
    std::int16_t fileAgeDays = 0;
    std::int32_t folderAgeDays = 0;
};

/// Cuts text out of another program's file (`DeletePlugInText`): every occurrence of `begin`,
/// or with `end` every stretch from a begin to the next end, both included.
struct TextCutStep {
    std::string path = "";
    std::string begin = "";
    std::string end = "";
    bool ignoreCase = false;  ///< ASCII letters in any case
    std::string owner = "";   ///< the plug-in or program named in the error-log lines
};

/// What an emptied XML element counts as entries.
enum class XmlCount {
    LineBreaks = 0,  ///< CR LF pairs: one entry per line
    UrlPairs = 1,    ///< occurrences of name="URL", halved
};

/// Empties the first element with an opening tag of another program's XML file (`DeleteXML`).
struct XmlStep {
    std::string path = "";
    std::string tag = "";  ///< the opening tag without its angle brackets, attributes included
    XmlCount count = XmlCount::LineBreaks;
    std::string owner = "";  ///< the plug-in or program named in the error-log lines
};

using Step = std::variant<RegistryStep, FilesStep, FileStep, TextCutStep, XmlStep>;

/// What the steps of one action gave together.
struct StepsOutcome {
    double count = 0;
    double sizeBefore = kNoSize;  ///< real run with file steps: the files' bytes before
    double sizeAfter = 0;         ///< and after
    double removed = 0;           ///< bytes cut out of text and XML files (also in a preview)
};

/// Runs the steps in order, for real or (`session.run.preview`) listing what they would delete,
/// and adds the bytes freed to the run's total. Reporting is the caller's.
StepsOutcome RunSteps(Session& session, std::span<const Step> steps);

}  // namespace kw
