/*
 * Shortens a path for a box caption, measuring with the given width function against a fixed
 * reference caption.
 */
#include "ownfolders/OwnCaption.h"

namespace kw {

std::string SetOwnLen(std::string_view path, const std::function<double(std::string_view)>& width) {
    const double room = width("Ausführen-Einträge im Startmenü ww");
    if (width(path) <= room) return std::string(path);
    std::string_view shortened = path;
    while (!shortened.empty() && width(shortened) > room) {
        // Never cut a UTF-8 sequence in two.
        std::size_t cut = shortened.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(shortened[cut]) & 0xC0) == 0x80) --cut;
        shortened = shortened.substr(0, cut);
    }
    return std::string(shortened) + "...";
}

}  // namespace kw
