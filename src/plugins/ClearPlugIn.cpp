/*
 * Runs one plug-in section for the real run or the preview. RunPlugIn looks the section up and
 * hands it to PlugInRun. PlugInRun first checks the interval, then reads ClearMode and the age
 * settings. It then passes each line through RunLine, which expands its variables with Prepare and
 * executes it with RunCommand. Counts and sizes build up in count_ and size_ for the final report.
 * MethodOverride swaps the run's deletion method only around FILE and SEARCHDIR commands. A
 * plug-in ends early when a line stops it, and then the closing report and the "Last" timestamp
 * are skipped.
 */
#include "plugins/ClearPlugIn.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cleaners/ActionFrame.h"
#include "cleaners/Steps.h"
#include "config/IniFile.h"
#include "config/IniLines.h"
#include "config/SpecialFolders.h"
#include "plugins/PlugInCategory.h"
#include "plugins/PlugInFileCommands.h"
#include "plugins/PlugInFiles.h"
#include "plugins/PlugInIniCommand.h"
#include "plugins/PlugInInterval.h"
#include "plugins/PlugInLine.h"
#include "plugins/PlugInProgramCommands.h"
#include "plugins/PlugInTextCommands.h"
#include "plugins/PlugInVariables.h"
#include "plugins/ProcessControl.h"
#include "session/ActionReport.h"
#include "session/ActionTable.h"
#include "session/ErrorLog.h"
#include "session/MessageIds.h"
#include "session/Session.h"
#include "text/MessageText.h"
#include "text/TextCodec.h"
#include "text/Trim.h"

namespace kw {
namespace {

// VB's Val on a trimmed text: the whole number it begins with, 0 when none.
long LeadingNumber(std::string_view text) {
    // from_chars accepts no leading blank or '+', so the trim comes first and "+5" stays 0; on a
    // parse error or overflow from_chars leaves value untouched, so " 12abc" gives 12, "-3" gives
    // -3 and "x" gives 0.
    text = Trim(text);
    long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The deletion method a plug-in's `ClearMode` gives its FILE and SEARCHDIR commands: "1" to
// "3", "4" to "9" as "1"; nothing keeps the run's method.
std::optional<DeletionMethod> MethodOfClearMode(std::string_view clearMode) {
    clearMode = Trim(clearMode);
    // Only the first character counts: "27" takes the method of '2', while "0" or "" keep the
    // run's method.
    if (clearMode.empty() || clearMode[0] < '1' || clearMode[0] > '9') return std::nullopt;
    return clearMode[0] <= '3' ? static_cast<DeletionMethod>(clearMode[0] - '0')
                               : DeletionMethod::Normal;
}

// The run's method for the duration of one command.
class MethodOverride {
  public:
    // With no method the run's method is left as is, yet the destructor still writes back the
    // saved one, so it is restored on every exit from the command's scope, exceptions included.
    MethodOverride(Session& ctx, std::optional<DeletionMethod> method)
        : ctx_(ctx), previous_(ctx.run.method) {
        if (method) ctx.run.method = *method;
    }
    ~MethodOverride() { ctx_.run.method = previous_; }
    // Not copyable, so exactly one object restores the saved method.
    MethodOverride(const MethodOverride&) = delete;
    MethodOverride& operator=(const MethodOverride&) = delete;

  private:
    Session& ctx_;
    DeletionMethod previous_;
};

class PlugInRun {
  public:
    // section_ is declared before variables_, so variables_ is built from the moved-in member and
    // not from the moved-from parameter; reordering the fields would break this.
    PlugInRun(Session& ctx, int index, std::string_view name, PlugInSection section)
        : ctx_(ctx),
          index_(index),
          name_(name),
          section_(std::move(section)),
          variables_(ctx, section_.lines) {}

    PlugInOutcome Outcome() const { return outcome_; }

    void Run() {
        // A plug-in still inside its interval has reported itself, so nothing else of it runs.
        if (InsideInterval()) return;
        ReadSettings();
        BeginPreviewGroup(ctx_, name_);
        ReportActionStart(ctx_, name_);
        // A line that returns false ends the plug-in here, with neither a result report nor a
        // "Last" update.
        for (const std::string& line : section_.lines)
            if (!RunLine(line)) return;
        // The preview shows only the count, and "Last" is written only by a real run, so a preview
        // never moves the interval forward.
        if (ctx_.run.preview) {
            ShowPreviewCount(ctx_, count_);
            return;
        }
        ReportActionResult(ctx_, {.pictureArray = kPlugInBoxes.pictureName,
                                  .index = index_,
                                  .caption = name_,
                                  .count = count_,
                                  .sizeBefore = size_});
        // "Last" is stamped only for plug-ins that have an Interval, so InactiveUntil has a start
        // to count from next time.
        if (!Setting("Interval").empty()) {
            platform::Clock& clock = ctx_.services.clock;
            WriteIniValue(ctx_, section_.file, name_, "Last",
                          FormatLastRun(clock.ToLocal(clock.Now())));
        }
    }

  private:
    std::string Setting(std::string_view key) { return SectionValue(section_, key); }

    bool InsideInterval() {
        const auto due = InactiveUntil(ctx_.services.clock, Setting("Interval"), Setting("Last"));
        if (!due) return false;
        const std::string dueText = FormatDateTimeText(*due);
        const std::string caption =
            name_ + "  -  " + ctx_.language.Message(msg::kInactiveUntil) + dueText;
        // In the preview the caption with its due date becomes the group heading, and no lines are
        // listed under it.
        if (ctx_.run.preview) {
            BeginPreviewGroup(ctx_, caption);
            return true;
        }
        ReportActionResult(ctx_, {.pictureArray = kPlugInBoxes.pictureName,
                                  .index = index_,
                                  .caption = caption,
                                  .kind = CountKind::CaptionOnly});
        WriteErrorLogFile(ctx_, "Restinterval bei PlugIn: " + name_ + " - " + dueText);
        return true;
    }

    void ReadSettings() {
        method_ = MethodOfClearMode(Setting("ClearMode"));
        // Clamped before narrowing, so "40000" becomes 32767 instead of wrapping around.
        fileAgeDays_ = static_cast<std::int16_t>(
            std::clamp<long>(LeadingNumber(Setting("ModFileAge")), INT16_MIN, INT16_MAX));
        folderAgeDays_ = static_cast<std::int32_t>(
            std::clamp<long>(LeadingNumber(Setting("ModFolderAge")), INT32_MIN, INT32_MAX));
    }

    // Variables, then PATH variables, then path variables; a KEY line gets the first only.
    // "" unless `outcome` is Done; a path variable that cannot be resolved is not found.
    std::string Prepare(std::string_view line, PlugInCommand command, Expansion& outcome) {
        std::string prepared(line);
        outcome = Expansion::Done;
        // The search runs on an upper-cased copy so that "$var" and "$Var" are found too, while
        // the replacement works on the original text.
        if (UpperCase(prepared).find("$VAR") != std::string::npos)
            prepared = variables_.Replace(prepared, VariableMode::Var, outcome);
        // A KEY line stops after the $VAR pass and its text never goes through the PATH or
        // path-variable replacement.
        if (outcome != Expansion::Done || command == PlugInCommand::Key) return prepared;
        if (UpperCase(prepared).find("$PATH") != std::string::npos)
            prepared = variables_.Replace(prepared, VariableMode::Path, outcome);
        if (outcome != Expansion::Done) return prepared;
        bool failed = false;
        prepared = ReplacePathVariables(ctx_, prepared, failed);
        if (failed) outcome = Expansion::NotFound;
        return prepared;
    }

    // Runs one line; false when the plug-in stops.
    bool RunLine(const std::string& line) {
        const PlugInCommand command = CommandOfLine(line);
        // Lines that are no command, such as settings, are skipped without stopping the plug-in.
        if (command == PlugInCommand::None) return true;
        if (command == PlugInCommand::Task) return RunTask(LineValue(line));
        if (command == PlugInCommand::ShutDown) return RunShutDown();
        Expansion outcome = Expansion::Done;
        const std::string prepared = Prepare(line, command, outcome);
        const std::string failure =
            std::string(command == PlugInCommand::Execute ? "Fehler bei Execute-PlugIn: "
                                                          : "Fehler bei PlugIn: ");
        // A NotFound or TooLong line is only logged and skipped, and the following lines still
        // run; only Stopped ends the plug-in.
        switch (outcome) {
            case Expansion::Done:
                RunCommand(command, prepared);
                return true;
            case Expansion::NotFound:
                WriteErrorLogFile(ctx_, failure + "Variable bei " + name_ + " nicht gefunden");
                return true;
            case Expansion::TooLong:
                WriteErrorLogFile(
                    ctx_,
                    failure + "Variablen bei " + name_ + " ergeben eine Zeile über " +
                        std::to_string(kPlugInLineLimit) +
                        " Zeichen - Zeile nicht ausgeführt: " + line.substr(0, line.find('=')));
                return true;
            case Expansion::Stopped:
                return false;
        }
        return true;
    }

    void RunCommand(PlugInCommand command, const std::string& line) {
        // Each command reports its own size here, and it is added to size_ once at the end,
        // whatever the command.
        double size = 0;
        switch (command) {
            case PlugInCommand::Key: {
                // A KEY line runs as a single registry step, and only its count is taken.
                const Step step = RegistryStep{.spec = line};
                count_ += RunSteps(ctx_, {&step, 1}).count;
                break;
            }
            case PlugInCommand::File: {
                const MethodOverride method(ctx_, method_);
                count_ += DeletePlugInFile(ctx_, line, size, name_, fileAgeDays_, folderAgeDays_);
                break;
            }
            case PlugInCommand::Execute:
                ExecutePlugInCommand(ctx_, line);
                break;
            case PlugInCommand::SearchDir: {
                // The same walk in a preview: it lists each file the run deletes.
                const MethodOverride method(ctx_, method_);
                count_ += DeletePlugInSearchDir(ctx_, line, size);
                break;
            }
            case PlugInCommand::XmlFile:
                count_ += DeleteXML(ctx_, line, size, name_, XmlCount::LineBreaks);
                ListWithoutDetails(ctx_, size);
                break;
            case PlugInCommand::IniFile:
                count_ += DeletePlugInIni(ctx_, line, size);
                break;
            case PlugInCommand::TextFile:
                count_ += DeletePlugInText(ctx_, line, size, name_);
                ListWithoutDetails(ctx_, size);
                break;
            case PlugInCommand::KillProcess:
                RunKillProcess(LineValue(line));
                break;
            case PlugInCommand::RegCreate:
                // In the preview only a note is added and nothing is created in the registry.
                if (ctx_.run.preview)
                    ctx_.preview.Add("Registry-Eintrag hinzugefügt");
                else
                    RegCreate(ctx_, line, name_);
                break;
            case PlugInCommand::None:
            // Never reached from RunLine, which handles these commands before Prepare; they are
            // listed so the switch covers every value.
            case PlugInCommand::Task:
            case PlugInCommand::ShutDown:
                break;
        }
        size_ += size;
    }

    void RunKillProcess(std::string_view value) {
        if (!ctx_.run.preview) {
            KillProcess(ctx_, value);
            return;
        }
        // KillProcess is called in the preview as well, and the preview line appears only when it
        // returns true.
        if (KillProcess(ctx_, value)) ctx_.preview.Add("KillProcess - " + std::string(value));
    }

    bool RunTask(std::string_view task) {
        // An empty TASK value, or a task that is not running, lets the plug-in go on.
        if (task.empty() || !IsTaskRunning(ctx_, task)) return true;
        if (!ctx_.run.unattended)
            ctx_.services.ui.ShowMessage(
                ExpandMessage(ctx_.language.Message(msg::kTaskStillRunning),
                              {{"$Plugin$", name_}, {"$Task$", task}}),
                " Kehrwisch", MessageKind::Information);
        const std::string caption = name_ + "  -  " + ctx_.language.Message(msg::kTaskActive);
        ReportActionResult(ctx_, {.pictureArray = kPlugInBoxes.pictureName,
                                  .index = index_,
                                  .caption = caption,
                                  .kind = CountKind::CaptionOnly});
        WriteErrorLogFile(ctx_,
                          "Task: " + std::string(task) + " bei PlugIn: " + name_ + " noch aktiv");
        // Returning false skips the remaining lines and the closing report of Run, so the caption
        // above is the plug-in's only result.
        return false;
    }

    bool RunShutDown() {
        // The plug-in keeps running, and the flag only reaches the caller through Outcome.
        outcome_.shutDown = true;
        if (ctx_.run.preview) ctx_.preview.Add(ctx_.language.Message(msg::kShutDownOn));
        return true;
    }

    Session& ctx_;
    int index_;
    std::string name_;
    PlugInSection section_;
    PlugInVariables variables_;
    std::optional<DeletionMethod> method_;
    std::int16_t fileAgeDays_ = 0;
    std::int32_t folderAgeDays_ = 0;
    // Kept as double because the counts from the delete helpers are summed here.
    double count_ = 0;
    double size_ = 0;
    PlugInOutcome outcome_;
};

}  // namespace

PlugInOutcome RunPlugIn(Session& ctx, int index, std::string_view name) {
    PlugInSection section = FindPlugInSection(ctx, name);
    // An unknown or empty section reports a caption without a box index and returns the default
    // outcome, so no shutdown is asked for.
    if (section.lines.empty()) {
        const std::string caption = "PlugIn für [" + std::string(name) + "] nicht gefunden";
        ReportActionResult(ctx, {.caption = caption, .kind = CountKind::CaptionOnly});
        return {};
    }
    PlugInRun run(ctx, index, name, std::move(section));
    run.Run();
    return run.Outcome();
}

}  // namespace kw
