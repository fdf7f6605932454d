#pragma once
// The preview list: what a preview run would delete, grouped under a heading per action.

#include <string>
#include <vector>

namespace kw {

class PreviewList {
  public:
    struct Group {
        std::string heading;
        std::vector<std::string> entries;
    };

    /// Empties the list for a new preview (the last heading is forgotten).
    void Clear();
    /// The heading under which the next entries are grouped.
    void SetHeading(std::string heading) { heading_ = std::move(heading); }
    const std::string& Heading() const { return heading_; }
    /// `ShowPreview`: opens a group when the heading changed, then adds the entry unless it is
    /// empty or repeats the entry directly before it in the same group.
    void Add(const std::string& entry);

    const std::vector<Group>& Groups() const { return groups_; }
    unsigned Revision() const { return revision_; }

  private:
    std::vector<Group> groups_;
    std::string heading_;
    std::string lastHeading_;
    std::string lastEntry_;
    bool haveGroup_ = false;
    unsigned revision_ = 0;
};

}  // namespace kw
