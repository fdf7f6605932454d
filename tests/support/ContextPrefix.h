#pragma once
// A test prefix whose session is the run control's whole Context.

#include <memory>

#include "run/Context.h"
#include "support/TestPrefix.h"

namespace kw::test {

class ContextPrefix : public TestPrefix {
  public:
    ContextPrefix()
        : TestPrefix([this](const Services& services) {
              auto context = std::make_unique<Context>(services);
              context->launch.executable = Host("C:\\Kehrwisch\\kehrwisch");
              return context;
          }) {}

    Context& context() { return static_cast<Context&>(session()); }
    std::unique_ptr<Context> ContextWith(const ServiceSwaps& swaps) {
        return std::unique_ptr<Context>(static_cast<Context*>(SessionWith(swaps).release()));
    }
};

}  // namespace kw::test
