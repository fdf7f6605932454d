// The preview is the twin of the real run. Over the whole demo prefix with every action ticked,
// the preview changes nothing, counts per action what the run then deletes, and lists one
// detail line per counted item where it lists details at all.
#include <gtest/gtest.h>

#include <sstream>

#include "DemoPrefix.h"
#include "run/ClearingRun.h"
#include "run/CommandLine.h"
#include "run/Startup.h"
#include "support/FakeUserInterface.h"

namespace kw::test {
namespace {

struct ActionCount {
    std::string caption;
    double count;
    bool operator==(const ActionCount&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ActionCount& a) {
    return out << a.caption << ": " << a.count;
}

std::string Listed(const std::vector<ActionCount>& counts) {
    std::ostringstream text;
    for (const ActionCount& count : counts) text << count << "; ";
    return text.str();
}

/// The number at the start of `text` ("1.234 Einträge" reads 1234), or -1.
double LeadingNumber(std::string_view text) {
    double number = -1;
    for (char c : text) {
        if (c == '.') continue;
        if (c < '0' || c > '9') break;
        number = (number < 0 ? 0 : number * 10) + (c - '0');
    }
    return number;
}

/// The paths that differ between two snapshots (added, removed or changed).
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    std::vector<std::string> changed;
    for (const auto& [path, facts] : before) {
        const auto now = after.find(path);
        if (now == after.end() || now->second != facts) changed.push_back(path);
    }
    for (const auto& [path, facts] : after)
        if (!before.contains(path)) changed.push_back(path);
    return changed;
}

std::string CaptionOf(std::string heading) {
    const std::size_t profile = heading.find(" - Profile ");
    if (profile != std::string::npos) heading.erase(profile);
    return heading;
}

class PreviewTwinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(demo.built());
        ctx = demo.MakeContext(ui);
        ASSERT_EQ(StartUp(*ctx, CommandLine{{}, demo.work().path()}), StartRoad::Interactive);
        for (const BoxArray array : ctx->actionTable.Arrays())
            for (ActionBox& box : ctx->actions.Boxes(array))
                box.ticked = box.available && box.visible;
    }

    // Only the actions that found something are compared: one that finds nothing may say so in
    // words of its own ("Cache-Ordner des Netscape nicht gefunden!").

    /// The count of every preview group, in the order of the run.
    std::vector<ActionCount> PreviewCounts() {
        const std::string countWord = " " + ctx->language.Message(158);
        std::vector<ActionCount> counts;
        for (const PreviewList::Group& group : ctx->preview.Groups()) {
            double count = 0;
            if (!group.entries.empty() && group.entries.back().ends_with(countWord))
                count = LeadingNumber(group.entries.back());
            if (count != 0) counts.push_back({CaptionOf(group.heading), count});
        }
        return counts;
    }

    /// The count of every result line of the report box, in the order of the run.
    std::vector<ActionCount> ReportCounts() {
        std::vector<ActionCount> counts;
        std::string_view text = ctx->report.Text();
        while (!text.empty()) {
            const std::size_t end = text.find("\r\n");
            const std::string_view line = text.substr(0, end);
            text = end == std::string_view::npos ? "" : text.substr(end + 2);
            const std::size_t tab = line.find("\t  ");
            if (tab == std::string_view::npos || line.starts_with("Gelöschte")) continue;
            std::string caption(line.substr(0, tab));
            while (!caption.empty() && caption.back() == ' ') caption.pop_back();
            const double count = LeadingNumber(line.substr(tab + 3));
            if (count != 0) counts.push_back({caption, count});
        }
        return counts;
    }

    DemoPrefix demo;
    FakeUserInterface ui;
    std::unique_ptr<Context> ctx;
};

TEST_F(PreviewTwinTest, PreviewCountsWhatTheRunDeletesAndChangesNothing) {
    const std::vector<std::string> logs = {demo.work() / "prefix/drive_c/Kehrwisch"};
    const auto before = Snapshot(demo.work().path(), logs);

    const std::string total = RunPreview(*ctx);
    const std::vector<ActionCount> previewed = PreviewCounts();
    ctx->run.preview = false;
    EXPECT_EQ(Changed(before, Snapshot(demo.work().path(), logs)), std::vector<std::string>{})
        << "the preview changed files";

    const std::string noDetails = ctx->language.Message(363);
    for (const PreviewList::Group& group : ctx->preview.Groups()) {
        const std::vector<std::string>& entries = group.entries;
        if (entries.empty() ||
            std::find(entries.begin(), entries.end(), noDetails) != entries.end())
            continue;
        const double count = LeadingNumber(entries.back());
        if (count < 0) continue;  // an action that counts nothing (a program started)
        EXPECT_EQ(static_cast<double>(entries.size() - 1), count)
            << group.heading << ": the details do not match the count";
    }

    RunClearing(*ctx);
    const std::vector<ActionCount> deleted = ReportCounts();
    ASSERT_EQ(previewed.size(), deleted.size()) << Listed(previewed) << "\n" << Listed(deleted);
    for (std::size_t i = 0; i < deleted.size(); ++i) {
        EXPECT_TRUE(deleted[i].caption.starts_with(previewed[i].caption.substr(0, 20)))
            << previewed[i] << " / " << deleted[i];
        // A result line may show a dash for its count (a list that is one file).
        if (deleted[i].count >= 0) {
            EXPECT_EQ(previewed[i].count, deleted[i].count) << previewed[i] << " / " << deleted[i];
        }
    }
    EXPECT_EQ(total, std::to_string(static_cast<int>(ctx->run.itemTotal)) + " " +
                         ctx->language.Message(158));
    EXPECT_GT(ctx->run.itemTotal, 40);
}

}  // namespace
}  // namespace kw::test
