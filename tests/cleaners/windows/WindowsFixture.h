#pragma once
// A test prefix for the Windows cleaner: its actions run for real or as a preview, their lines
// in the report box and the preview list, and the registry read back through the platform.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cleaners/windows/WindowsCleaner.h"
#include "session/ReportBox.h"
#include "support/PreviewLines.h"
#include "support/TestPrefix.h"

namespace kw::test {

/// A result line as the report box shows it: the caption padded to its column, then the tail.
inline std::string ResultLine(const std::string& caption, const std::string& tail) {
    std::string column = caption;
    PadToReportWidth(column, ReportTextWidth(kReportReferenceCaption) + 3);
    return column + tail;
}

/// "\t  <n> <word>       \t<size>": the count and size columns of a result line.
inline std::string Counted(const std::string& countAndWord, const std::string& size) {
    return "\t  " + countAndWord + "       \t" + size;
}

class WindowsCleanerTest : public ::testing::Test {
  protected:
    Session& ctx() { return prefix.session(); }

    /// Runs the action for real and returns the report box.
    const std::string& Run(int index) {
        ctx().run.preview = false;
        Clear_Windows(ctx(), index);
        return ctx().report.Text();
    }

    /// Runs the action as a preview and returns the lines of the preview list, each group as
    /// its heading followed by its entries.
    std::vector<std::string> Preview(int index) {
        ctx().run.preview = true;
        ctx().preview.Clear();
        Clear_Windows(ctx(), index);
        ctx().run.preview = false;
        return PreviewLines(ctx().preview);
    }

    /// A second Session over the prefix with some services replaced by fakes.
    std::unique_ptr<Session> ContextWith(platform::Registry* registry,
                                         platform::RecycleBin* recycleBin = nullptr,
                                         UserInterface* ui = nullptr) {
        platform::PosixPlatform& p = prefix.platform();
        auto context = std::make_unique<Session>(
            Services{registry ? *registry : p.registry(), p.files(), p.system(),
                     recycleBin ? *recycleBin : p.recycleBin(), p.clock(), p.random(),
                     ui ? *ui : prefix.ui()});
        context->logs.folder = "C:\\Kehrwisch";
        context->logs.errorLog = true;
        return context;
    }

    bool HasKey(const std::string& key) {
        return ctx().services.registry.OpenKey(platform::RegRoot::CurrentUser, key) == 0;
    }
    std::uint32_t ValueCount(const std::string& key) {
        std::uint32_t count = 0;
        ctx().services.registry.CountValues(platform::RegRoot::CurrentUser, key, count);
        return count;
    }

    TestPrefix prefix;
};

}  // namespace kw::test
