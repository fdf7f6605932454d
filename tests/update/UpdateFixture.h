#pragma once
// A prefix, the real network of the host and an HTTP server on loopback that each test starts
// and stops; socket notifications come from a poll loop that the test runs.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "config/ConfigStore.h"
#include "platform/posix/PosixNetwork.h"
#include "support/TestPrefix.h"
#include "support/http/LoopbackHttpServer.h"
#include "update/UpdateAddresses.h"
#include "update/UpdateState.h"

namespace kw::test {

class UpdateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.listening());
        update.network = &network;
        SetConfig(ctx(), kSection, kUpdateServerKey, server.Address());
    }

    /// Runs the loop until `done` says so (at most a few seconds).
    void RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) loop->RunOnce(50);
    }

    /// A Windows path in the user's temp folder, and its host path.
    std::string TempFile(const std::string& name) { return "C:\\users\\tester\\Temp\\" + name; }
    std::string Host(const std::string& windowsPath) { return prefix.Host(windowsPath); }

    Session& ctx() { return prefix.session(); }
    FakeUserInterface& ui() { return prefix.ui(); }

    TestPrefix prefix;
    LoopbackHttpServer server;
    platform::PosixNetwork network;
    UpdateState update;
    std::unique_ptr<platform::SocketLoop> loop = network.NewLoop();
};

}  // namespace kw::test
