#pragma once
// A test prefix with plug-in files in its program folder C:\Kehrwisch, fakes for the running
// processes and the programs started, and the run of one plug-in for real or as a preview.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Processes.h"
#include "platform/ProgramStarter.h"
#include "plugins/ClearPlugIn.h"
#include "session/PreviewList.h"
#include "support/PreviewLines.h"
#include "support/TestPrefix.h"
#include "text/TextCodec.h"

namespace kw::test {

/// Processes as the test sets them; records which were asked to end.
class FakeProcesses : public platform::Processes {
  public:
    std::vector<platform::ProcessEntry> running;
    std::vector<int> terminated;
    std::vector<int> protectedIds = {1};

    std::vector<platform::ProcessEntry> List() override { return running; }
    bool Terminate(const platform::ProcessEntry& process) override {
        terminated.push_back(process.id);
        return true;
    }
    std::vector<int> ProtectedIds() override { return protectedIds; }
};

/// Records the programs it is asked to start.
class FakeProgramStarter : public platform::ProgramStarter {
  public:
    struct Start {
        std::string program;
        std::vector<std::string> arguments;
    };
    std::vector<Start> started;

    bool Start(std::string_view program, const std::vector<std::string>& arguments) override {
        started.push_back({std::string(program), arguments});
        return true;
    }
};

class PlugInTest : public ::testing::Test {
  protected:
    static constexpr const char* kShipped = "C:\\Kehrwisch\\KehrwischPlugIns.ini";
    static constexpr const char* kOwn = "C:\\Kehrwisch\\OwnPlugins.ini";

    void SetUp() override {
        ctx().logs.errorLog = true;
        ctx().processes = &processes;
        ctx().programs = &programs;
    }

    Session& ctx() { return prefix.session(); }

    /// Runs the plug-in for real under box 1 and returns the report box.
    const std::string& Run(const std::string& name) {
        ctx().run.preview = false;
        outcome = RunPlugIn(ctx(), 1, name);
        return ctx().report.Text();
    }

    /// Runs the plug-in as a preview and returns the preview list, each group as "[heading]"
    /// followed by its entries.
    std::vector<std::string> Preview(const std::string& name) {
        ctx().run.preview = true;
        ctx().preview.Clear();
        outcome = RunPlugIn(ctx(), 1, name);
        ctx().run.preview = false;
        return PreviewLines(ctx().preview);
    }

    /// The error log in UTF-8.
    std::string Log() { return Cp1252ToUtf8(prefix.ErrorLog()); }

    std::string Read(const std::string& windowsPath) {
        return ReadHostFile(prefix.Host(windowsPath));
    }

    TestPrefix prefix;
    PlugInOutcome outcome;  ///< of the last run
    FakeProcesses processes;
    FakeProgramStarter programs;
};

}  // namespace kw::test
