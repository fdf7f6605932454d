#pragma once
// One window per user, as desktop programs keep it: the first window listens on a local socket
// of the user; a later start that wants a window asks that one to come to the front instead.

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace kw::ui {

class WindowInstance : public QObject {
    Q_OBJECT
  public:
    explicit WindowInstance(QString socketPath);

    /// True when no other window listens: this one now does, for as long as it lives (a socket
    /// left behind by a killed window is replaced). False when another window listens: it was
    /// asked to come to the front.
    bool Claim();

  signals:
    /// A later start asked for the window.
    void FrontWanted();

  private:
    bool AskOtherToFront();

    QString path_;
    QLocalServer server_;
};

}  // namespace kw::ui
