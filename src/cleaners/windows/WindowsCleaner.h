#pragma once
// The Windows cleaner: the recycle bin, the temp folders, the usage lists that Windows keeps in
// the registry and in the Recent folder, and the clipboard.

namespace kw {

struct Session;

/// `Clear_Windows`: runs the action of box win(`index`), 1 to 11, for real or as a preview, and
/// reports it in the report box or the preview list. Any other index is shown in a message box.
void Clear_Windows(Session& ctx, int index);

}  // namespace kw
