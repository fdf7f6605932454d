// Preview and real runs started from the window over a Firefox profile of the test prefix.

#include <QLabel>
#include <QTreeWidget>
#include <filesystem>

#include "WindowFixture.h"
#include "cleaners/mozilla/MozillaFixture.h"
#include "cleaners/office/OfficeCleaner.h"
#include "cleaners/windows/WindowsCleaner.h"
#include "config/ConfigStore.h"
#include "deletion/DeletionMethods.h"
#include "ui/PreviewWindow.h"

namespace kw::test {
namespace {

class Runs : public WindowTest {
  protected:
    // The profile gets a cookie database with seven rows, and the Netscape setting points at its
    // folder, followed by ";;".
    Runs() {
        profile.WriteCookies();
        SetConfig(ctx(), kSection, "Netscape", profile.folder() + ";;");
    }

    // Counts the rows of the profile's cookie database on the host side; it is 7 before any real
    // run and 0 after one.
    long long Cookies() {
        FixtureDb db(profile.Host("cookies.sqlite"), "");
        return db.Number("SELECT COUNT(*) FROM moz_cookies");
    }

    /// Ticks the Netscape cookies in their panel.
    void ChooseNetscapeCookies() {
        // Category 2 is the panel that holds the box netscape1.
        ClickCategory(2);
        Click(Box("netscape1"));
    }

    // EXPECT rather than ASSERT, so a missing window comes back as nullptr and each caller decides
    // whether to stop.
    ui::PreviewWindow* RunPreview() {
        Click(Find<QPushButton>("Preview"));
        ui::PreviewWindow* preview = window->Preview();
        EXPECT_NE(preview, nullptr);
        return preview;
    }

    // Gathers column 0 of each top-level row, in the tree's order.
    static QStringList TopLevelTexts(QTreeWidget* tree) {
        QStringList texts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) texts << tree->topLevelItem(i)->text(0);
        return texts;
    }

    FirefoxProfile profile{prefix};
};

TEST_F(Runs, APreviewListsWhatARunWouldDeleteAndDeletesNothing) {
    Start();
    ChooseNetscapeCookies();
    ui::PreviewWindow* preview = RunPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowTitle(), "Kehrwisch - Vorschau");
    // Preview mode stays on while the window is open, and the close button turns it off again.
    EXPECT_TRUE(ctx().run.preview) << "preview mode lasts while the window is open";
    EXPECT_EQ(Cookies(), 7);

    auto* tree = preview->findChild<QTreeWidget*>("previewTree");
    const QStringList groups = TopLevelTexts(tree);
    // One group for the ticked action and, after it, the total line.
    ASSERT_EQ(groups.size(), 2) << groups.join('|').toStdString();
    EXPECT_EQ(groups[0], "Cookies des Netscape/Mozilla - Profile 1");
    EXPECT_EQ(groups[1], "7 Einträge/Dateien") << "the total line comes last";
    QTreeWidgetItem* cookies = tree->topLevelItem(0);
    // Seven cookie rows and then the group's own count line, which makes eight children.
    ASSERT_EQ(cookies->childCount(), 8) << "each cookie of the database, then the count";
    EXPECT_EQ(cookies->child(7)->text(0), "7 Einträge/Dateien");
    EXPECT_EQ(tree->topLevelItem(0)->checkState(0), Qt::Checked);
    // A preview writes no summary to the report.
    EXPECT_EQ(Report().find("Gelöschte Anzahl"), std::string::npos) << "no summary";
    EXPECT_TRUE(preview->findChild<QPushButton*>("closeButton")->isEnabled());

    Click(preview->findChild<QPushButton*>("closeButton"));
    EXPECT_FALSE(ctx().run.preview);
    // The preview is only gone once the deferred deletions have been processed; until then
    // Preview() would still return it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->Preview(), nullptr);
}

TEST_F(Runs, TheTreeOpensAsLastLeftAndRemembersTheChoice) {
    // A stored "1" makes the tree open expanded. Collapsing it and leaving with Escape stores "0"
    // and ends preview mode.
    SetConfig(ctx(), kSection, "PreviewExpand", "1");
    Start();
    ChooseNetscapeCookies();
    ui::PreviewWindow* preview = RunPreview();
    auto* tree = preview->findChild<QTreeWidget*>("previewTree");
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());

    Click(preview->findChild<QPushButton*>("collapseButton"));
    EXPECT_FALSE(tree->topLevelItem(0)->isExpanded());
    QTest::keyClick(preview, Qt::Key_Escape);
    EXPECT_EQ(GetConfig(ctx(), kSection, "PreviewExpand"), "0");
    EXPECT_FALSE(ctx().run.preview);
}

TEST_F(Runs, ARealRunReportsAndMarksTheAction) {
    Start();
    ChooseNetscapeCookies();
    Click(Find<QPushButton>("loeschen"));
    EXPECT_EQ(Cookies(), 0);
    const std::string report = Report();
    EXPECT_NE(report.find("Gelöschte Anzahl:"), std::string::npos) << report;
    // The report line has two spaces between the count and the word.
    EXPECT_NE(report.find("7  Einträge/Dateien"), std::string::npos) << report;
    EXPECT_NE(report.find("Cookies"), std::string::npos);
    // After the run, the label next to the box holds a pixmap as the done mark.
    auto* mark = Find<QLabel>("netscape_pic1");
    EXPECT_FALSE(mark->pixmap().isNull()) << "the done mark";
    EXPECT_TRUE(Find<QPushButton>("loeschen")->isEnabled()) << "the buttons come back";
    EXPECT_FALSE(window->Running());
}

TEST_F(Runs, NothingChosenSaysSo) {
    Start();
    // With nothing ticked, the report is exactly this one line and the database is left untouched.
    Click(Find<QPushButton>("loeschen"));
    EXPECT_EQ(Report(), "Keine Löschaktionen ausgewählt");
    EXPECT_EQ(Cookies(), 7);
}

TEST_F(Runs, WhileThePreviewIsOpenNothingIsDeleted) {
    Start();
    ChooseNetscapeCookies();
    RunPreview();
    // The preview from the line above is still open, so this click deletes no cookie.
    Click(Find<QPushButton>("loeschen"));
    EXPECT_EQ(Cookies(), 7);
}

}  // namespace
}  // namespace kw::test

namespace kw::test {
namespace {

/// A Windows cleaner that lets the window's events run and, meanwhile, clicks "Löschen" again.
class BusyRun : public WindowTest {
  protected:
    // Takes the place of the Windows cleaner. While it runs, it lets queued events through,
    // records whether "loeschen" is enabled and clicks it again. One call in total shows that this
    // click started no second run.
    class BusyCleaner : public WindowsCleaner {
      public:
        explicit BusyCleaner(BusyRun& test) : test_(test) {}
        void Run(Session& session, const Selection&) override {
            ++test_.cleanerCalls;
            session.services.ui.ProcessPendingEvents();
            auto* button = test_.Find<QPushButton>("loeschen");
            test_.enabledDuringRun = button->isEnabled();
            button->click();
        }

      private:
        BusyRun& test_;
    };

    // Set before Start, so the run uses busy instead of the real Windows cleaner.
    void SetUp() override { replaced = {&busy}; }

    BusyCleaner busy{*this};
    int cleanerCalls = 0;
    bool enabledDuringRun = true;
};

TEST_F(BusyRun, NoSecondRunStartsWhileOneRuns) {
    Start();
    // Category 4 holds the box win2, which ticks the Windows action that busy replaces.
    ClickCategory(4);
    Click(Box("win2"));
    Click(Find<QPushButton>("loeschen"));
    EXPECT_EQ(cleanerCalls, 1);
    EXPECT_FALSE(enabledDuringRun);
    EXPECT_TRUE(Find<QPushButton>("loeschen")->isEnabled());
}

}  // namespace
}  // namespace kw::test

namespace kw::test {
namespace {

/// A run over three files that, after the first one, clicks what a user would click while it
/// works: the box "Alles löschen" (input that must wait) and, when asked to, "Abbrechen".
class CancelledRun : public WindowTest {
  protected:
    // Deletes a.txt and then clicks clear_all. When cancel is set, it clicks "abbrechen" and
    // records the status line before trying b.txt and c.txt. The test expects both to remain after
    // a cancel, so these later calls must not delete.
    class ThreeFilesCleaner : public WindowsCleaner {
      public:
        explicit ThreeFilesCleaner(CancelledRun& test) : test_(test) {}
        void Run(Session& session, const Selection&) override {
            ++test_.windowsRuns;
            KillFile(session, "C:\\work\\a.txt");
            test_.Click(test_.Box("clear_all"));
            if (test_.cancel) {
                test_.Click(test_.Find<QPushButton>("abbrechen"));
                // Read right after the cancel click, while the run is still inside this cleaner.
                test_.statusDuringRun = ui::S(test_.Find<QLabel>("runProgress")->text());
            }
            KillFile(session, "C:\\work\\b.txt");
            KillFile(session, "C:\\work\\c.txt");
        }

      private:
        CancelledRun& test_;
    };
    /// An Office action after the Windows one: it must not start once the run was stopped.
    class RecordingOffice : public OfficeCleaner {
      public:
        // Only counts its calls; a count of 0 shows that the stopped run never reached the Office
        // action.
        explicit RecordingOffice(int& runs) : runs_(runs) {}
        void Run(Session&, const Selection&) override { ++runs_; }

      private:
        int& runs_;
    };

    void SetUp() override {
        // Three files of 2048 bytes each. One deleted file is shown as 2048 / 1024 = "2,000 KB" in
        // the status line.
        replaced = {&files, &recordingOffice};
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            prefix.WriteFile(std::string("C:\\work\\") + name, std::string(2048, 'x'));
        ui().showsWindows = true;  // the window measures the bytes it shows
    }
    bool Exists(const char* name) {
        return std::filesystem::exists(prefix.Host(std::string("C:\\work\\") + name));
    }
    // Category 4 with win2 for the Windows action, then category 6 with office1, which runs after
    // it.
    void TickWindowsAndOffice() {
        ClickCategory(4);
        Click(Box("win2"));
        ClickCategory(6);
        Click(Box("office1"));
    }

    ThreeFilesCleaner files{*this};
    int officeRuns = 0;
    RecordingOffice recordingOffice{officeRuns};
    int windowsRuns = 0;
    // True for the first run in the test and set to false before the second.
    bool cancel = true;
    std::string statusDuringRun;
};

TEST_F(CancelledRun, AbbrechenStopsAfterTheFileInHandAndTheReportSaysWhatWasDone) {
    Start();
    TickWindowsAndOffice();
    EXPECT_FALSE(Find<QWidget>("runStatus")->isVisible()) << "shown during a run only";
    Click(Find<QPushButton>("loeschen"));
    EXPECT_EQ(windowsRuns, 1);
    EXPECT_FALSE(Exists("a.txt"));
    EXPECT_TRUE(Exists("b.txt"));
    EXPECT_TRUE(Exists("c.txt"));
    EXPECT_EQ(officeRuns, 0) << "no further action starts";
    EXPECT_EQ(statusDuringRun,
              "Bisher gelöscht: 1 Datei (2,000 KB) – wird nach dieser Datei abgebrochen …");
    // The clear_all click made during the run changes neither the setting nor the box.
    EXPECT_FALSE(ctx().actions.clearAll) << "a click during the run is dropped";
    EXPECT_FALSE(Box("clear_all")->isChecked());
    const std::string report = Report();
    EXPECT_NE(report.find("abgebrochen (Abbrechen)"), std::string::npos) << report;
    EXPECT_NE(report.find("Gelöschte Anzahl"), std::string::npos) << "the summary";
    EXPECT_FALSE(Find<QWidget>("runStatus")->isVisible());
    EXPECT_TRUE(Find<QPushButton>("loeschen")->isEnabled());

    // The stop belonged to that run: the next one runs to its end.
    cancel = false;
    Click(Find<QPushButton>("loeschen"));
    // The second run deletes b.txt and c.txt and reaches the Office action, and its report has no
    // cancel line.
    EXPECT_EQ(windowsRuns, 2);
    EXPECT_FALSE(Exists("b.txt"));
    EXPECT_FALSE(Exists("c.txt"));
    EXPECT_EQ(officeRuns, 1);
    EXPECT_EQ(Report().find("abgebrochen"), std::string::npos) << Report();
}

}  // namespace
}  // namespace kw::test
