#include "ui/WindowInstance.h"

#include <QLocalSocket>

namespace kw::ui {
namespace {

constexpr int kConnectTimeoutMs = 1000;
constexpr char kFrontRequest[] = "front\n";

}  // namespace

WindowInstance::WindowInstance(QString socketPath) : path_(std::move(socketPath)) {
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            emit FrontWanted();
        }
    });
}

bool WindowInstance::AskOtherToFront() {
    QLocalSocket other;
    other.connectToServer(path_);
    if (!other.waitForConnected(kConnectTimeoutMs)) return false;
    other.write(kFrontRequest);
    other.waitForBytesWritten(kConnectTimeoutMs);
    other.disconnectFromServer();
    return true;
}

bool WindowInstance::Claim() {
    if (AskOtherToFront()) return false;
    // Nobody answers: whatever lies there was left by a window that was killed.
    QLocalServer::removeServer(path_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    // A socket that cannot be made keeps no window from opening.
    static_cast<void>(server_.listen(path_));
    return true;
}

}  // namespace kw::ui
