#pragma once
// A test prefix whose session is the run control's whole Context.

#include "run/Context.h"
#include "support/TestPrefix.h"

namespace kw::test {

class ContextPrefix : public TestPrefix {
  public:
    ContextPrefix()
        : TestPrefix([](const Services& services) { return std::make_unique<Context>(services); }) {
    }

    Context& context() { return static_cast<Context&>(session()); }
};

}  // namespace kw::test
