#pragma once
// A test prefix whose session is the run control's whole Context, its cleaners recording ones
// that declare the program's arrays (a test wires others where it runs real cleaners).

#include <memory>

#include "run/Cleaners.h"
#include "run/Context.h"
#include "support/StandardArrays.h"
#include "support/TestPrefix.h"

namespace kw::test {

class ContextPrefix : public TestPrefix {
  public:
    ContextPrefix()
        : TestPrefix([this](const Services& services) {
              auto context = std::make_unique<Context>(services);
              context->launch.executable = Host("C:\\Kehrwisch\\kehrwisch");
              context->cleaners = recorders.List();
              RegisterCleaners(*context);
              return context;
          }) {}

    Context& context() { return static_cast<Context&>(session()); }
    std::unique_ptr<Context> ContextWith(const ServiceSwaps& swaps) {
        return std::unique_ptr<Context>(static_cast<Context*>(SessionWith(swaps).release()));
    }

    StandardRecorders recorders;
};

}  // namespace kw::test
