#pragma once
// The cleaners of the program, built in one place for the composition root and the fixtures that
// run the whole program (tests/program/DemoPrefix, tests/ui/WindowFixture.h). A new cleaner is
// one line in the constructor.

#include <functional>
#include <memory>
#include <vector>

#include "cleaners/Cleaner.h"

namespace kw {

class StandardCleaners {
  public:
    /// `requestShutDown` is what a plug-in's shut-down line asks of the run control.
    explicit StandardCleaners(std::function<void()> requestShutDown);
    ~StandardCleaners();

    /// Every cleaner, for `Context::cleaners`; the run control calls them in the order of their
    /// boxes, not of this list.
    std::vector<Cleaner*> List() const;

  private:
    std::vector<std::unique_ptr<Cleaner>> cleaners_;
};

}  // namespace kw
