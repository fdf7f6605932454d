#pragma once
// The list window `frmList` in own-folder mode ("2"), without widgets: one entry per own folder
// with a path; "Zurücksetzen" removes the ticked ones.

#include <set>
#include <string>
#include <vector>

#include "cleaners/CheckList.h"
#include "config/ListWindowSize.h"

namespace kw {

struct Session;

class OwnListWindow {
  public:
    explicit OwnListWindow(Session& session) : session_(session) {}

    /// "(" & n & ") - " & path per own folder with a path, none ticked.
    void Load();
    CheckList& List() { return list_; }
    const CheckList& List() const { return list_; }
    /// The numbers of the ticked own folders, for their removal.
    std::set<int> TickedFolders() const;

    ListWindowSize Size() const;
    void StoreSize(const ListWindowSize& size);
    std::string Caption() const;       ///< "  Kehrwisch - Eigene Ordner zurücksetzen"
    std::string CounterLabel() const;  ///< "gewählte Ordner:"
    std::string ApplyCaption() const;  ///< "Zurücksetzen"

  private:
    Session& session_;
    CheckList list_;
    std::vector<int> numbers_;
};

}  // namespace kw
