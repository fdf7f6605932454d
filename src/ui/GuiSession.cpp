#include "ui/GuiSession.h"

#include <QApplication>

#include "run/Context.h"
#include "ui/HelpDialog.h"
#include "ui/Icons.h"
#include "ui/MainWindow.h"
#include "ui/QtUserInterface.h"

namespace kw::ui {
namespace {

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
    return std::unique_ptr<GuiSession>(new GuiSession(argc, argv, files));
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
    return QApplication::exec();
}

void GuiSession::ShowHelp(Context& ctx) {
    HelpDialog help(ctx.language, nullptr);
    help.exec();
}

}  // namespace kw::ui
