// The run control reaches the cleaners through its entry points.
#include "run/Dispatch.h"

#include <gtest/gtest.h>

#include "cleaners/windows/WindowsCleaner.h"

namespace kw::test {
namespace {

TEST(WindowsDispatch, TheRunCallsTheWindowsCleaner) {
    EXPECT_EQ(BuiltInDispatch().windows, &Clear_Windows);
}

}  // namespace
}  // namespace kw::test
