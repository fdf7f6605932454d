#pragma once
// `SetOwnLen`: the caption of an own folder's box, the path shortened to the width of a
// category's caption.

#include <functional>
#include <string>
#include <string_view>

namespace kw {

/// The path, or when it is wider than "Ausführen-Einträge im Startmenü ww" (by `width`) as many
/// of its first characters as fit, followed by "...".
std::string SetOwnLen(std::string_view path, const std::function<double(std::string_view)>& width);

}  // namespace kw
