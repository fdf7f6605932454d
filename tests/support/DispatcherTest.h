#pragma once
// A test prefix for a cleaner whose actions run through one dispatcher (`Clear_Office(ctx, n)`):
// an action for real or as a preview, its lines in the report box and the preview list, and the
// check every action shares that counts entries of a list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PreviewLines.h"
#include "support/ReportLines.h"
#include "support/TempDir.h"
#include "support/TestPrefix.h"

namespace kw::test {

/// An action that empties a list: its box index, caption and the entries it holds.
struct ListCase {
    const char* name;
    int index;
    const char* caption;
    int count;
};

class DispatcherTest : public ::testing::Test {
  protected:
    using Dispatcher = void (*)(Session&, int);
    DispatcherTest(Dispatcher clear, std::string pictureArray)
        : clear_(clear), pictureArray_(std::move(pictureArray)) {}

    Session& ctx() { return prefix.session(); }

    /// Runs the action for real, with the error log on, and returns the report box.
    const std::string& Run(int index) {
        ctx().run.preview = false;
        ctx().logs.errorLog = true;
        clear_(ctx(), index);
        return ctx().report.Text();
    }

    /// Runs the action as a preview and returns the lines of the preview list.
    std::vector<std::string> Preview(int index) {
        ctx().run.preview = true;
        ctx().logs.errorLog = true;
        ctx().preview.Clear();
        clear_(ctx(), index);
        ctx().run.preview = false;
        return PreviewLines(ctx().preview);
    }

    /// The preview counts the list's entries and leaves the registry as it is; the run deletes
    /// them, marks the action done and a second run finds none.
    void ExpectListCleared(const ListCase& c) {
        const std::string before = ReadHostFile(prefix.UserRegPath());
        const std::vector<std::string> preview = Preview(c.index);
        ASSERT_FALSE(preview.empty());
        EXPECT_EQ(preview.front(), "[" + std::string(c.caption) + "]");
        EXPECT_EQ(preview.back(), std::to_string(c.count) + " Einträge/Dateien");
        EXPECT_EQ(ReadHostFile(prefix.UserRegPath()), before);

        const std::string word = c.count == 1 ? " Eintrag" : " Einträge";
        EXPECT_EQ(Run(c.index),
                  ResultLine(c.caption, Counted(std::to_string(c.count) + word, "------")));
        EXPECT_TRUE(ctx().report.IsMarkedDone(pictureArray_, c.index));
        ctx().report.SetText("");
        EXPECT_EQ(Run(c.index), ResultLine(c.caption, Counted("0 Einträge", "------")));
    }

    TestPrefix prefix;

  private:
    Dispatcher clear_;
    std::string pictureArray_;
};

}  // namespace kw::test
