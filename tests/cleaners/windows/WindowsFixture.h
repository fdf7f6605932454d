#pragma once
// A test prefix for the Windows cleaner: its actions run for real or as a preview, their lines
// in the report box and the preview list, and the registry read back through the platform.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cleaners/windows/WindowsCleaner.h"
#include "support/PreviewLines.h"
#include "support/ReportLines.h"
#include "support/TestPrefix.h"

namespace kw::test {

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

    bool HasKey(const std::string& key) {
        return ctx().services.registry.OpenKey(platform::RegRoot::CurrentUser, key) == 0;
    }
    std::uint32_t ValueCount(const std::string& key) {
        std::uint32_t count = 0;
        if (ctx().services.registry.CountValues(platform::RegRoot::CurrentUser, key, count) !=
            platform::kErrorSuccess)
            return 0;  // no key, no values
        return count;
    }

    TestPrefix prefix;
};

}  // namespace kw::test
