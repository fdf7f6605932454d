#include "ui/GuiSession.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/posix/InstanceLock.h"
#include "run/Context.h"
#include "ui/HelpDialog.h"
#include "ui/Icons.h"
#include "ui/MainWindow.h"
#include "ui/QtText.h"
#include "ui/QtUserInterface.h"
#include "ui/WindowInstance.h"

namespace kw::ui {
namespace {

constexpr int kStopWatchInterval = 200;  // milliseconds

bool HasDisplay(const platform::HostEnvironment& env) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (auto it = env.find(name); it != env.end() && !it->second.empty()) return true;
    return false;
}

/// The application on the display, or none when no display can be reached. A display that
/// cannot be reached must not end the program (an unattended run started with a stale DISPLAY):
/// Qt then falls back to its offscreen platform and the program goes on without windows.
std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv,
                                              const platform::HostEnvironment& env) {
    if (!HasDisplay(env)) return nullptr;
    const bool platformChosen = env.count("QT_QPA_PLATFORM") > 0;
    if (!platformChosen)
        qputenv("QT_QPA_PLATFORM",
                env.count("WAYLAND_DISPLAY") ? "wayland;xcb;offscreen" : "xcb;offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    if (platformChosen) return app;
    qunsetenv("QT_QPA_PLATFORM");
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) return nullptr;
    return app;
}

}  // namespace

std::unique_ptr<GuiSession> GuiSession::Open(int& argc, char** argv,
                                             const platform::HostEnvironment& env,
                                             platform::FileSystem& files) {
    auto app = OpenApplication(argc, argv, env);
    if (!app) return nullptr;
    std::unique_ptr<GuiSession> session(
        new GuiSession(std::move(app), files, platform::WindowSocketPath(env)));
    return session;
}

void GuiSession::ShowStartFailure(int& argc, char** argv, const platform::HostEnvironment& env,
                                  const std::string& text) {
    const auto app = OpenApplication(argc, argv, env);
    if (!app) return;
    QApplication::setWindowIcon(ProgramIcon());
    QMessageBox box(QMessageBox::Critical, QStringLiteral(" Kehrwisch"), Shown(text),
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("startFailureBox"));
    box.exec();
}

GuiSession::GuiSession(std::unique_ptr<QApplication> app, platform::FileSystem& files,
                       std::string socketPath)
    : app_(std::move(app)),
      ui_(std::make_unique<QtUserInterface>(files)),
      socketPath_(std::move(socketPath)) {
    QApplication::setApplicationName(QStringLiteral("Kehrwisch"));
    QApplication::setWindowIcon(ProgramIcon());
}

GuiSession::~GuiSession() = default;

UserInterface& GuiSession::ui() { return *ui_; }

bool GuiSession::ClaimWindow() {
    instance_ = std::make_unique<WindowInstance>(Q(socketPath_));
    return instance_->Claim();
}

int GuiSession::RunMainWindow(Context& ctx, const CommandLine& commandLine) {
    ui_->SetLanguage(&ctx.language);
    MainWindow window(ctx, commandLine, ui_.get());
    window.ShowAtStart();
    if (instance_)
        QObject::connect(instance_.get(), &WindowInstance::FrontWanted, &window,
                         [&window] { window.BringToFront(); });
    // SIGINT and SIGTERM only note a stop (a run in progress stops by itself): the window then
    // closes without its questions.
    QTimer stopWatch;
    QObject::connect(&stopWatch, &QTimer::timeout, [&ctx] {
        // quit() would close the windows first, and the window's exit step could ask a question.
        if (ctx.stop && ctx.stop->Requested()) QApplication::exit(0);
    });
    stopWatch.start(kStopWatchInterval);
    return QApplication::exec();
}

void GuiSession::ShowHelp(Context& ctx) {
    HelpDialog help(ctx.actionTable, ctx.language, nullptr);
    help.exec();
}

}  // namespace kw::ui
