#pragma once
// The list window `frmList` in plug-in mode ("4"), without widgets: the plug-ins of both files,
// the check which of their programs are installed, and the new choice "Aktivieren" makes.

#include <string>
#include <vector>

#include "cleaners/CheckList.h"
#include "config/ListWindowSize.h"

namespace kw {

struct Session;

class PlugInListWindow {
  public:
    /// `boxCaptions`: the captions of the main window's plug-in boxes; a plug-in that has one is
    /// listed ticked.
    PlugInListWindow(Session& session, std::vector<std::string> boxCaptions)
        : session_(session), boxCaptions_(std::move(boxCaptions)) {}

    /// Without a plug-in file the window does not open; `NoPlugInFileText` (message 154) is
    /// shown instead, " Kehrwisch", information.
    static bool CanOpen(Session& session);
    static std::string NoPlugInFileText(Session& session);

    /// The own file's plug-ins, then those of the shipped file that the own file does not
    /// define, each group sorted without regard to case; "Versionsinfo" is never listed.
    void Load();
    CheckList& List() { return list_; }
    const CheckList& List() const { return list_; }
    /// The tooltip of an item: the plug-in's description ("" for none).
    std::string Description(std::size_t index) const;

    /// "Prüfen": ticks each plug-in one of whose CHECK lines finds its registry key or file,
    /// unticks it when all of them fail; a plug-in without CHECK lines keeps its tick.
    void Check();

    /// "Aktivieren": the new value of the setting `PlugIns` from the ticked items (newly
    /// activated ones ticked, those activated before keep their state). The caller applies it.
    std::string Apply();

    ListWindowSize Size() const;
    void StoreSize(const ListWindowSize& size);
    std::string Caption() const;       ///< "  Kehrwisch - PlugIns auswählen"
    std::string CounterLabel() const;  ///< "gewählte PlugIns:"
    std::string ApplyCaption() const;  ///< "Aktivieren"
    std::string CheckCaption() const;  ///< "Prüfen"
    std::string CheckToolTip() const;

  private:
    /// What one CHECK line tells: found, not found, nothing (the item keeps its tick and the
    /// next line is asked), or stop asking (the tick stays as it is).
    enum class Found { Yes, No, Skip, Stop };
    Found CheckLine(const std::string& item, std::string_view value);

    Session& session_;
    std::vector<std::string> boxCaptions_;
    CheckList list_;
    std::vector<std::string> descriptions_;
};

}  // namespace kw
