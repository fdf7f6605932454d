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
    bool keepKey = true;  ///< the spec's own key stays, even empty (unless "|DELETEMAINKEY")
    /// The value that only orders the others ("MRUList"): deleted, neither counted nor listed.
    /// "": every value counts.
    std::string orderValue = "";
};

/// Empties a folder tree by a filter list and an age (`DeleteFiles`; in a real run a second
/// pass takes what the first could not; a preview lists every file of the tree), removes the
/// emptied subfolders but keeps the folder and the excluded folders; counts the files and measures
/// the bytes freed.
struct FilesStep {
    std::string folder = "";
    std::string filter = "";           ///< filter list; "": every file
    std::string excludedFolders = "";  ///< "|"-separated
    std::int16_t fileAgeDays = 0;
};

using Step = std::variant<RegistryStep, FilesStep>;

/// What the steps of one action gave together.
struct StepsOutcome {
    double count = 0;
    double sizeBefore = kNoSize;  ///< real run with files steps: the folders' bytes before
    double sizeAfter = 0;         ///< and after
};

/// Runs the steps in order, for real or (`session.run.preview`) listing what they would delete,
/// and adds the bytes freed to the run's total. Reporting is the caller's.
StepsOutcome RunSteps(Session& session, std::span<const Step> steps);

}  // namespace kw
