#pragma once
// Shared set-up of the configuration tests: a prefix, its Session, the store's INI file.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/TestPrefix.h"

namespace kw::test {

/// A second Session over the prefix's services, with the registry, the system facts or the user
/// interface replaced where given (for fakes that fail or answer on demand).
inline std::unique_ptr<Session> ContextOver(TestPrefix& prefix,
                                            platform::Registry* registry = nullptr,
                                            platform::SystemFacts* system = nullptr,
                                            UserInterface* ui = nullptr) {
    platform::PosixPlatform& p = prefix.platform();
    auto ctx = std::make_unique<Session>(Services{registry ? *registry : p.registry(), p.files(),
                                                  system ? *system : p.system(), p.recycleBin(),
                                                  p.clock(), p.random(), ui ? *ui : prefix.ui()});
    ctx->programFolder = "C:\\Kehrwisch";
    ctx->logs.folder = "C:\\Kehrwisch";
    ctx->logs.errorLog = true;
    return ctx;
}

class ConfigTest : public ::testing::Test {
  protected:
    void SetUp() override { prefix.session().logs.errorLog = true; }

    Session& ctx() { return prefix.session(); }
    std::string IniHostPath() const { return prefix.Host("C:\\Kehrwisch\\Kehrwisch.ini"); }
    std::string IniContents() const { return ReadHostFile(IniHostPath()); }
    /// Puts the store into INI mode over a file with these bytes.
    void UseIniFile(const std::string& bytes) {
        WriteHostFile(IniHostPath(), bytes);
        ctx().store.iniMode = true;
    }

    TestPrefix prefix;
};

}  // namespace kw::test
