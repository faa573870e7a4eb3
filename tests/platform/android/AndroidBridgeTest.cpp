#include "platform/android/AndroidBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace platform::android {
namespace {

const JavaCall READ_ACTIVITY{JavaCallKind::GetStaticField, std::string(PLAYER_CLASS),
                             std::string(CURRENT_ACTIVITY_FIELD)};
const JavaCall GET_INFO{JavaCallKind::CallStatic, std::string(ADVERTISING_ID_CLIENT_CLASS),
                        std::string(GET_ADVERTISING_ID_INFO_METHOD)};
const JavaCall GET_ID{JavaCallKind::Call, std::string(ADVERTISING_ID_INFO_CLASS), std::string(GET_ID_METHOD)};

AndroidBridgeSettings WithId(std::string id) {
    AndroidBridgeSettings settings;
    settings.AdvertisingId.Id = std::move(id);
    return settings;
}

AndroidBridgeSettings WithoutService(std::string message) {
    AndroidBridgeSettings settings;
    settings.AdvertisingId.ServiceAvailable = false;
    settings.AdvertisingId.FailureMessage = std::move(message);
    return settings;
}

TEST(AndroidBridge, AnswersTheConfiguredIdAndKeepsActivityAndInfo) {
    AndroidBridge bridge(WithId("38400000-8cf0-11bd-b23e-10b96e40000d"));

    auto first = bridge.GetAdvertisingId();
    ASSERT_TRUE(first.Ok()) << first.Error;
    EXPECT_EQ(first.Id, "38400000-8cf0-11bd-b23e-10b96e40000d");
    EXPECT_EQ(bridge.Calls(), (std::vector<JavaCall>{READ_ACTIVITY, GET_INFO, GET_ID}));

    bridge.ClearCalls();
    auto second = bridge.GetAdvertisingId();
    EXPECT_EQ(second.Id, first.Id);
    EXPECT_EQ(bridge.Calls(), (std::vector<JavaCall>{GET_ID}));
}

TEST(AndroidBridge, EmptyIdIsASuccessWithoutId) {
    AndroidBridge bridge(WithId(""));
    auto result = bridge.GetAdvertisingId();
    EXPECT_TRUE(result.Ok());
    EXPECT_TRUE(result.Id.empty());
}

TEST(AndroidBridge, MissingServiceFailsAtTheInfoCallEveryTime) {
    AndroidBridge bridge(WithoutService("service not available"));

    auto first = bridge.GetAdvertisingId();
    EXPECT_FALSE(first.Ok());
    EXPECT_EQ(first.Error, "service not available");
    EXPECT_TRUE(first.Id.empty());
    EXPECT_EQ(bridge.Calls(), (std::vector<JavaCall>{READ_ACTIVITY, GET_INFO}));

    // No info object was obtained, so the next query asks for one again; the activity stays.
    bridge.ClearCalls();
    EXPECT_FALSE(bridge.GetAdvertisingId().Ok());
    EXPECT_EQ(bridge.Calls(), (std::vector<JavaCall>{GET_INFO}));
}

TEST(AndroidBridge, FailureWithoutTextStillReadsAsFailure) {
    AndroidBridge bridge(WithoutService(""));
    auto result = bridge.GetAdvertisingId();
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.Error, ADVERTISING_SERVICE_NOT_AVAILABLE);
}

TEST(AndroidBridge, QueryFromAWorkerIsRecorded) {
    AndroidBridge bridge(WithId("id"));
    AdvertisingIdResult result;
    std::thread worker([&] { result = bridge.GetAdvertisingId(); });
    worker.join();
    EXPECT_EQ(result.Id, "id");
    EXPECT_EQ(bridge.Calls().size(), 3u);
}

}  // namespace
}  // namespace platform::android
