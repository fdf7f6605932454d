/*
 * Gives Mozilla cleaner tests a test prefix holding one Firefox profile that is already chosen in
 * the config, with helpers to pick actions, set the keep list, run Clear_Netscape and read the
 * profile's databases and the error log. The constructor turns the error log on and chooses the
 * profile before any test body runs. Run measures its result as the change of the session's item
 * total across one call, so earlier runs in the same test do not count.
 */
#pragma once
// A test prefix with one chosen Firefox profile, for running the Netscape/Mozilla cleaner.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "cleaners/mozilla/MozillaCleaner.h"
#include "cleaners/mozilla/MozillaFixture.h"
#include "config/ConfigStore.h"
#include "text/TextCodec.h"

namespace kw::test {

inline NetscapeFlags Only(std::initializer_list<NetscapeFlags::Action> actions) {
    NetscapeFlags flags;
    for (NetscapeFlags::Action action : actions) flags.Set(action, true);
    return flags;
}

class CleanerTest : public ::testing::Test {
  protected:
    CleanerTest() {
        ctx().logs.errorLog = true;
        Choose({profile_.folder()});
    }
    Session& ctx() { return prefix_.session(); }
    void Choose(const std::vector<std::string>& folders) {
        std::string value;
        for (const std::string& folder : folders) value += folder + ";;";
        SetConfig(ctx(), kSection, "Netscape", value);
    }
    void Keep(const std::string& value) { SetConfig(ctx(), kSection, "Save_Cookie_NN", value); }
    /// Runs the cleaner; the number of items it deleted (in a preview: counted).
    double Run(const NetscapeFlags& flags) {
        const double before = ctx().run.itemTotal;
        Clear_Netscape(ctx(), flags);
        return ctx().run.itemTotal - before;
    }
    FixtureDb Db(const std::string& file) { return FixtureDb(profile_.Host(file), ""); }
    FixtureDb Places() { return Db("places.sqlite"); }
    std::string Log() { return Cp1252ToUtf8(prefix_.ErrorLog()); }

    TestPrefix prefix_;
    FirefoxProfile profile_{prefix_};
};

}  // namespace kw::test
