// `Get_Folder`: the folder chooser of the own folders, the Opera folder and the link dialog.
#include "config/SpecialFolders.h"
#include "session/Session.h"

namespace kw {

std::string Get_Folder(Session& ctx, std::string_view startFolder, std::string_view title) {
    return ctx.services.ui.ChooseFolder(startFolder, title);
}

}  // namespace kw
