// The keep list as an SQL condition: every browser database applies it this way, with the kept
// names bound as parameters (never inside the statement).

#include <gtest/gtest.h>

#include "cleaners/CookieKeepList.h"

namespace kw::test {
namespace {

struct KeepSqlCase {
    std::vector<std::string> entries;
    std::string condition;
    std::vector<std::string> params;
};

TEST(CookieKeepSql, NamesTheColumnsAndBindsTheEntries) {
    const KeepSqlCase cases[] = {
        {{}, "", {}},
        {{"a.de - sid"}, "NOT (host_key || ' - ' || name IN (?))", {"a.de - sid"}},
        {{"a.de - *", "b.de - *"}, "NOT (host_key IN (?, ?))", {"a.de", "b.de"}},
        {{"a.de - sid", "b.de - *", "c'.de - x"},
         "NOT (host_key || ' - ' || name IN (?, ?) OR host_key IN (?))",
         {"a.de - sid", "c'.de - x", "b.de"}},
    };
    for (const KeepSqlCase& c : cases) {
        std::vector<std::string> params{"first"};
        EXPECT_EQ(CookieKeepRules(c.entries).SqlCondition("host_key", "name", params), c.condition);
        std::vector<std::string> expected{"first"};
        expected.insert(expected.end(), c.params.begin(), c.params.end());
        EXPECT_EQ(params, expected) << c.condition;
    }
}

}  // namespace
}  // namespace kw::test
