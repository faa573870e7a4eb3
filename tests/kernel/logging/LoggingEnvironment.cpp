#include <gtest/gtest.h>

#include "kernel/logging/LogManager.h"
#include "tests/kernel/logging/LoggingFixture.h"

namespace kernel::test {
namespace {

// The registry reads its configuration once per process, on first use; this makes that first
// use happen with the test resources in place, whichever test runs first.
class LoggingEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        TestEngine engine;
        LogManager::GlobalLevel();
    }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new LoggingEnvironment);

}  // namespace
}  // namespace kernel::test
