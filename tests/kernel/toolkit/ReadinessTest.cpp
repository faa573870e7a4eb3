#include "kernel/toolkit/FailureReason.h"
#include "kernel/toolkit/IAsyncInitialize.h"
#include "kernel/toolkit/IInitializeHandler.h"
#include "kernel/toolkit/IUserResponseHandler.h"
#include "kernel/toolkit/InitializationResult.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace kernel::test {
namespace {

static_assert(std::is_abstract_v<IAsyncInitialize> && std::is_abstract_v<IInitializeHandler> &&
              std::is_abstract_v<IUserResponseHandler>);

TEST(Readiness, OnlyInitializedAndFailedToInitializeAreFinal) {
    struct Case {
        InitializationResult Result;
        bool Final;
    };
    for (const Case& c :
         {Case{InitializationResult::Initialized, true}, Case{InitializationResult::FailedToInitialize, true},
          Case{InitializationResult::Initializing, false}, Case{InitializationResult::NotInitialized, false}})
        EXPECT_EQ(IsFinal(c.Result), c.Final) << ToString(c.Result);
}

TEST(Readiness, FailureReasonsAreWrittenByName) {
    EXPECT_EQ(ToString(FailureReason::NoInternet), "NoInternet");
    EXPECT_EQ(ToString(FailureReason::InvalidConfig), "InvalidConfig");
    EXPECT_EQ(ToString(FailureReason::NoService), "NoService");
}

}  // namespace
}  // namespace kernel::test
