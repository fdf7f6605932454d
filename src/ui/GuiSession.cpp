#include "ui/GuiSession.h"

#include <QApplication>
#include <QTimer>

#include "run/Context.h"
#include "ui/HelpDialog.h"
#include "ui/Icons.h"
#include "ui/MainWindow.h"
#include "ui/QtUserInterface.h"

namespace kw::ui {
namespace {

constexpr int kStopWatchInterval = 200;  // milliseconds

bool HasDisplay(const platform::HostEnvironment& env) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (auto it = env.find(name); it != env.end() && !it->second.empty()) return true;
    return false;
}

}  // namespace

std::unique_ptr<GuiSession> GuiSession::Open(int& argc, char** argv,
                                             const platform::HostEnvironment& env,
                                             platform::FileSystem& files) {
    if (!HasDisplay(env)) return nullptr;
    // A display that cannot be reached must not end the program (an unattended run started with
    // a stale DISPLAY): Qt then falls back to its offscreen platform and the program goes on
    // without windows.
    const bool platformChosen = env.count("QT_QPA_PLATFORM") > 0;
    if (!platformChosen)
        qputenv("QT_QPA_PLATFORM",
                env.count("WAYLAND_DISPLAY") ? "wayland;xcb;offscreen" : "xcb;offscreen");
    std::unique_ptr<GuiSession> session(new GuiSession(argc, argv, files));
    if (platformChosen) return session;
    qunsetenv("QT_QPA_PLATFORM");
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) return nullptr;
    return session;
}

GuiSession::GuiSession(int& argc, char** argv, platform::FileSystem& files)
    : app_(std::make_unique<QApplication>(argc, argv)),
      ui_(std::make_unique<QtUserInterface>(files)) {
    QApplication::setApplicationName(QStringLiteral("Kehrwisch"));
    QApplication::setWindowIcon(ProgramIcon());
}

GuiSession::~GuiSession() = default;

UserInterface& GuiSession::ui() { return *ui_; }

int GuiSession::RunMainWindow(Context& ctx, const CommandLine& commandLine) {
    ui_->SetLanguage(&ctx.language);
    MainWindow window(ctx, commandLine, ui_.get());
    window.ShowAtStart();
    // SIGINT and SIGTERM only note a stop (a run in progress stops by itself): the window then
    // closes without its questions.
    QTimer stopWatch;
    QObject::connect(&stopWatch, &QTimer::timeout, [&ctx] {
        if (ctx.stop && ctx.stop->Requested()) QApplication::quit();
    });
    stopWatch.start(kStopWatchInterval);
    return QApplication::exec();
}

void GuiSession::ShowHelp(Context& ctx) {
    HelpDialog help(ctx.language, nullptr);
    help.exec();
}

}  // namespace kw::ui
