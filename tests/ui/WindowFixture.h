#pragma once
// A started program over a test prefix and its main window, shown on the offscreen screen, and
// what a user does with it: clicks, double-clicks, menu entries.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "run/CommandLine.h"
#include "run/Context.h"
#include "run/OwnFolders.h"
#include "run/Startup.h"
#include "support/ContextPrefix.h"
#include "ui/MainWindow.h"
#include "ui/QtText.h"
#include "wiring/StandardCleaners.h"

namespace kw::test {

/// Runs `answer` on the next modal window once it is open (the window's own dialogs).
inline void WhenModalOpens(std::function<void(QWidget*)> answer) {
    QTimer::singleShot(0, [answer] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        answer(modal);
    });
}

class WindowTest : public ::testing::Test {
  protected:
    /// Starts the program (the interactive road) and shows its window with the real cleaners,
    /// those of `replaced` in the place of the real ones that declare the same array.
    void Start() {
        ctx().cleaners = standard.List();
        for (Cleaner* replacement : replaced)
            for (Cleaner*& cleaner : ctx().cleaners)
                if (&cleaner->Boxes() == &replacement->Boxes()) cleaner = replacement;
        ctx().dispatch = &dispatch;
        ASSERT_EQ(StartUp(ctx(), commandLine), StartRoad::Interactive);
        window = std::make_unique<ui::MainWindow>(ctx(), commandLine);
        window->ShowAtStart();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override {
        if (window) {
            ui().answers.push_back(Answer::No);  // the save question, should it come
            window->close();
        }
    }

    Context& ctx() { return prefix.context(); }
    FakeUserInterface& ui() { return prefix.ui(); }

    template <typename T>
    T* Find(const QString& name) {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QCheckBox* Box(const QString& name) { return Find<QCheckBox>(name); }
    QListWidget* List() { return Find<QListWidget>(QStringLiteral("List1")); }
    QAction* Menu(const QString& name) { return Find<QAction>(name); }
    std::string Report() {
        return ui::S(Find<QPlainTextEdit>(QStringLiteral("txt_report"))->toPlainText());
    }

    /// A click on a check box's square, as a user makes it.
    void Click(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    /// The list row of an array's category (no row before it is left out).
    int RowOf(const BoxArrayDeclaration& boxes) {
        return ctx().actionTable.CategoryOf(ArrayOf(ctx(), boxes)) - 1;
    }
    void ClickCategory(const BoxArrayDeclaration& boxes) { ClickCategory(RowOf(boxes)); }
    void DoubleClickCategory(const BoxArrayDeclaration& boxes) {
        DoubleClickCategory(RowOf(boxes));
    }
    void ClickCategory(int row) {
        QListWidget* list = List();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    void DoubleClickCategory(int row) {
        QListWidget* list = List();
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    QColor CategoryColour(int row) { return List()->item(row)->foreground().color(); }

    ContextPrefix prefix;
    StandardCleaners standard{[this] { ctx().menu.shutDown = true; }};
    std::vector<Cleaner*> replaced;  ///< a test's own cleaners, for the real ones of their arrays
    Dispatch dispatch{.createOwnFolderBoxes = &SetOwnCheckBoxes};
    CommandLine commandLine;
    std::unique_ptr<ui::MainWindow> window;
};

inline const QColor kRed(0xff, 0, 0);
inline const QColor kBlue(0, 0, 0xff);

}  // namespace kw::test
