#pragma once
// Shared set-up of the configuration tests: a prefix, its Session, the store's INI file.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/TestPrefix.h"

namespace kw::test {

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
