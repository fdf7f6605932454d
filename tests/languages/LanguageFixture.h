#pragma once
// A prefix whose program folder C:\Kehrwisch can hold language files, with the error log on.

#include <gtest/gtest.h>

#include <string>

#include "support/TestPrefix.h"

namespace kw::test {

class LanguageFixture : public ::testing::Test {
  protected:
    void SetUp() override { ctx().logs.errorLog = true; }

    Session& ctx() { return prefix.session(); }
    /// Writes a file of the program folder ("English.lng", "lng\\French.lng").
    void WriteProgramFile(const std::string& relative, const std::string& bytes) {
        prefix.WriteFile("C:\\Kehrwisch\\" + relative, bytes);
    }

    TestPrefix prefix;
};

}  // namespace kw::test
