#include "cleaners/mozilla/NetscapeProfileWindow.h"

#include "cleaners/mozilla/NetscapeProfiles.h"
#include "session/MessageIds.h"

namespace kw {

const ProfileListSource& NetscapeProfileList() {
    static const ProfileListSource source{.titleMessage = msg::kProfileWindowTitle,
                                          .chosen = &ChosenNetscapeProfiles,
                                          .addFound = &AddNetscapeProfiles,
                                          .store = &StoreChosenNetscapeProfiles,
                                          .exists = &PathExists};
    return source;
}

}  // namespace kw
