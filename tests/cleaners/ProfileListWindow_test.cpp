// The shared profile window over a browser's own source of profiles: the stored choice that still
// exists comes first and ticked, the other profiles found follow, and applying stores the ticked
// ones in list order.
#include "cleaners/ProfileListWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "session/Session.h"
#include "support/TestPrefix.h"

namespace kw::test {
namespace {

std::vector<std::string> stored;
const std::vector<std::string> kFound = {"C:\\p\\zwei", "C:\\p\\eins", "C:\\p\\drei"};

const ProfileListSource kSource{
    .titleMessage = 238,
    .chosen = [](Session&) { return stored; },
    .addFound =
        [](Session&, std::vector<std::string>& list) {
            for (const std::string& profile : kFound)
                if (std::find(list.begin(), list.end(), profile) == list.end())
                    list.push_back(profile);
        },
    .store = [](Session&, const std::vector<std::string>& profiles) { stored = profiles; },
    .exists = [](Session&, std::string_view folder) { return folder != "C:\\weg"; },
};

std::vector<std::string> Texts(const CheckList& list) {
    std::vector<std::string> texts;
    for (const CheckList::Item& item : list.Items())
        texts.push_back(item.text + (item.ticked ? " [x]" : ""));
    return texts;
}

TEST(ProfileListWindow, ChosenFirstThenFoundAndApplyStoresTheTickedInOrder) {
    TestPrefix prefix;
    stored = {"C:\\p\\eins", "C:\\weg"};
    ProfileListWindow window(prefix.session(), kSource);
    window.Load();
    EXPECT_EQ(Texts(window.List()),
              (std::vector<std::string>{"C:\\p\\eins [x]", "C:\\p\\zwei", "C:\\p\\drei"}));
    EXPECT_EQ(stored, std::vector<std::string>{"C:\\p\\eins"}) << "a vanished profile drops out";

    window.List().SetTicked(2, true);
    window.List().SetTicked(0, false);
    window.Apply();
    EXPECT_EQ(stored, std::vector<std::string>{"C:\\p\\drei"});
    EXPECT_FALSE(window.List().ApplyEnabled());
    EXPECT_EQ(window.Caption(), "  Kehrwisch - Auswahl der Netscape-Profile");
}

}  // namespace
}  // namespace kw::test
