#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ads/glimmon/QVAdmostBridge.h"
#include "kernel/module/QVUtility.h"
#include "sdk/admost/Admost.h"
#include "tests/ads/glimmon/GlimmonFixture.h"

namespace ads::test {
namespace {

using Result = kernel::InitializationResult;
using UserResponse = IConsentSource::UserResponse;
using Area = IConsentSource::Area;

// A consent module that the test finishes by hand.
class FakeConsent : public IConsentSource {
public:
    bool Finished = false;
    UserResponse Response = UserResponse::Yes;
    Area Region = Area::Safe;
    std::vector<std::string> Asked;

    void WhenReady(std::function<void(Result)> callback) override {
        if (Finished) return callback(Result::Initialized);
        _waiting.push_back(std::move(callback));
    }
    bool Ready() const override { return Finished; }
    UserResponse GetConsent(const std::string& key) override {
        Asked.push_back(key);
        return Response;
    }
    Area CurrentArea() override { return Region; }

    void Finish() {
        Finished = true;
        for (auto& callback : std::exchange(_waiting, {})) callback(Result::Initialized);
    }

private:
    std::vector<std::function<void(Result)>> _waiting;
};

// The SDK answers as soon as its worker runs; its attribution id is a fixed one.
class QVAdmostBridgeTest : public GlimmonFixture {
protected:
    explicit QVAdmostBridgeTest(nlohmann::json sdk = nlohmann::json::object(),
                                std::string resources = RESOURCES)
        : GlimmonFixture(Settings(std::move(sdk)), std::move(resources)) {}

    static nlohmann::json Settings(nlohmann::json sdk) {
        nlohmann::json settings{
            {"sdk", {{"admost", {{"startDelaySeconds", 0}}}, {"adjust", {{"adid", "a1b2c3d4e5f6"}}}}}};
        settings.merge_patch(sdk);
        return settings;
    }

    QVAdmostBridge& Bridge() { return QVAdmostBridge::Instance(); }
    std::shared_ptr<FakeConsent> UseConsent() {
        auto consent = std::make_shared<FakeConsent>();
        QVAdmostBridge::SetConsentSource(consent);
        return consent;
    }
};

TEST_F(QVAdmostBridgeTest, ConsentAndAreaReachTheStartConfiguration) {
    struct Case {
        UserResponse Response;
        Area Region;
        std::optional<std::string> Consent;
        std::string Gdpr, Ccpa, Line;
    };
    const std::vector<Case> cases{
        {UserResponse::Unknown, Area::Safe, std::nullopt, "0", "0", "Admost consent: Unknown"},
        {UserResponse::No, Area::EuropeEconomicArea, "0", "1", "0", "Admost consent: No"},
        {UserResponse::Yes, Area::California, "1", "0", "1", "Admost consent: Yes"},
    };
    for (const auto& c : cases) {
        Restart();
        auto consent = UseConsent();
        consent->Response = c.Response;
        consent->Region = c.Region;
        consent->Finish();
        QVAdmostBridge::Inject();
        auto started = sdk::Admost::Current().StartedWith();
        ASSERT_TRUE(started.has_value()) << c.Line;
        EXPECT_EQ(started->UserConsent, c.Consent) << c.Line;
        EXPECT_EQ(started->SubjectToGdpr, c.Gdpr) << c.Line;
        EXPECT_EQ(started->SubjectToCcpa, c.Ccpa) << c.Line;
        EXPECT_EQ(started->AndroidAppId, "test-admost-app");
        EXPECT_EQ(started->UserChild, "0");
        EXPECT_EQ(started->HuaweiApp, "0");
        EXPECT_EQ(started->ApiHttps, "1");
        EXPECT_FALSE(started->IosAppId.has_value());
        EXPECT_EQ(consent->Asked, std::vector<std::string>{"Kp0xDAnl9-eipQ"});
        EXPECT_EQ(Count("Admost Bridge", c.Line), 1);
    }
}

TEST_F(QVAdmostBridgeTest, TheStartWaitsForConsent) {
    auto consent = UseConsent();
    QVAdmostBridge::Inject();
    EXPECT_EQ(Count("Admost Bridge",
                    "DataUsageConsentManager is required for QVAdmostBridge. Will continue after "
                    "DataUsageConsentManager initialization",
                    engine::LogType::Warning),
              1);
    EXPECT_FALSE(sdk::Admost::Current().StartedWith().has_value());
    consent->Finish();
    EXPECT_TRUE(sdk::Admost::Current().StartedWith().has_value());
}

TEST_F(QVAdmostBridgeTest, ASuccessfulStartIsReportedOnTheMainThreadBeforeTheAttributionIdIsAsked) {
    QVAdmostBridge::Inject();
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> seen;
    Bridge().WhenReady([&](Result result) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        seen.push_back(std::string(kernel::ToString(result)) +
                       " id=" + sdk::Admost::Current().UserAdjustId());
    });
    EXPECT_TRUE(seen.empty());  // never inside the start
    ASSERT_TRUE(FrameUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, std::vector<std::string>{"Initialized id="});
    EXPECT_EQ(Count("Admost Bridge", "OnInitialized"), 1);
    ASSERT_TRUE(FrameUntil([] { return !sdk::Admost::Current().UserAdjustId().empty(); }));
    EXPECT_EQ(sdk::Admost::Current().UserAdjustId(), "a1b2c3d4e5f6");
    EXPECT_EQ(Count("Admost Bridge", "Admost SDK adjust user id: ****e5f6"), 1);
    for (const auto& entry : Capture->Find(engine::LogType::Info, "a1b2c3d4")) ADD_FAILURE() << entry.Message;
}

TEST_F(QVAdmostBridgeTest, ASecondStartIsRefused) {
    QVAdmostBridge::Inject();
    Bridge().Initialize();
    EXPECT_EQ(Count("Admost Bridge", "Initialization already started or done!", engine::LogType::Error), 1);
}

TEST_F(QVAdmostBridgeTest, AnEmptyApplicationIdIsAnInvalidConfiguration) {
    kernel::QVUtility::LoadConfig<AdmostConfig>()->AndroidAppId.clear();
    QVAdmostBridge::Inject();
    EXPECT_EQ(Bridge().State().Value(), Result::FailedToInitialize);
    EXPECT_EQ(Bridge().FailureReason(), kernel::FailureReason::InvalidConfig);
    EXPECT_EQ(Count("Admost Bridge", "Application ID is invalid!", engine::LogType::Error), 1);
    EXPECT_FALSE(sdk::Admost::Current().StartedWith().has_value());
}

TEST_F(QVAdmostBridgeTest, AnOfflineStartFailsOnceAndStartsLateWhenTheNetworkReturns) {
    Network->Value = platform::net::Reachability::NotReachable;
    Restart();
    int calls = 0;
    Bridge().WhenReady([&](Result result) {
        ++calls;
        EXPECT_EQ(result, Result::FailedToInitialize);
    });
    QVAdmostBridge::Inject();
    EXPECT_EQ(Bridge().FailureReason(), kernel::FailureReason::NoInternet);
    SetNetwork(platform::net::Reachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(FrameUntil([this] { return Bridge().Ready(); }));
    EXPECT_TRUE(Bridge().Ready());
    EXPECT_TRUE(Bridge().LateInitialized());
    EXPECT_EQ(calls, 1);
}

class QVAdmostBridgeFailureTest : public QVAdmostBridgeTest {
protected:
    QVAdmostBridgeFailureTest()
        : QVAdmostBridgeTest(
              {{"sdk", {{"admost", {{"startSucceeds", false}, {"startError", "no config"}}}}}}) {}
};

TEST_F(QVAdmostBridgeFailureTest, AFailedSdkStartIsAThirdPartyFailure) {
    QVAdmostBridge::Inject();
    ASSERT_TRUE(FrameUntil(
        [this] { return Bridge().State().Value() != kernel::InitializationResult::Initializing; }));
    EXPECT_EQ(Bridge().FailureReason(), kernel::FailureReason::ThirdParty);
    EXPECT_EQ(Count("Admost Bridge", "OnInitialized: no config", engine::LogType::Error), 1);
    EXPECT_EQ(sdk::Admost::Current().GetRemoteLong("interstitialLoadCap", 7), 7);
}

// The SDK answers after 1 s of real time; the bridge waits 1 s of game time for it.
class QVAdmostBridgeTimeoutTest : public QVAdmostBridgeTest {
protected:
    QVAdmostBridgeTimeoutTest()
        : QVAdmostBridgeTest({{"sdk", {{"admost", {{"startDelaySeconds", 2}}}}},
                              {"ads", {{"admostStartTimeoutSeconds", 1}}}}) {}
};

TEST_F(QVAdmostBridgeTimeoutTest, AnAnswerPastTheTimeLimitIsIgnored) {
    int calls = 0;
    Bridge().WhenReady([&](Result) { ++calls; });
    QVAdmostBridge::Inject();
    Wait(1.1);
    EXPECT_EQ(Bridge().State().Value(), Result::FailedToInitialize);
    EXPECT_EQ(Bridge().FailureReason(), kernel::FailureReason::Timeout);
    // The late answer comes after two seconds.
    Wait(1.5);
    EXPECT_EQ(Bridge().FailureReason(), kernel::FailureReason::Timeout);
    EXPECT_EQ(Count("Admost Bridge", "OnInitialized"), 0);
    EXPECT_EQ(calls, 1);
}

// A time limit that could never be met is taken as the default one, with a warning.
TEST(QVAdmostBridgeLimitTest, ALimitAtOrBelowZeroTakesTheDefault) {
    for (const double limit : {0.0, -3.0}) {
        SCOPED_TRACE(limit);
        struct Fixture : QVAdmostBridgeTest {
            explicit Fixture(double limit)
                : QVAdmostBridgeTest({{"sdk", {{"admost", {{"startDelaySeconds", 1}}}}},
                                      {"ads", {{"admostStartTimeoutSeconds", limit}}}}) {}
            void TestBody() override {}
            void Check() {
                QVAdmostBridge::Inject();
                Wait(1.5);
                EXPECT_EQ(Bridge().State().Value(), Result::Initialized);
                EXPECT_EQ(Count("Admost Bridge", "OnInitialized"), 1);
                EXPECT_EQ(Capture->Find(engine::LogType::Warning, "admostStartTimeoutSeconds").size(), 1u);
            }
        } fixture(limit);
        fixture.Check();
    }
}

class QVAdmostBridgeWithoutAssetTest : public QVAdmostBridgeTest {
protected:
    QVAdmostBridgeWithoutAssetTest() : QVAdmostBridgeTest({}, "tests/ads/glimmon/data/no-resources") {}
};

TEST_F(QVAdmostBridgeWithoutAssetTest, AMissingAssetFailsWithoutALineOfItsOwn) {
    int calls = 0;
    Bridge().WhenReady([&](Result result) {
        ++calls;
        EXPECT_EQ(result, Result::FailedToInitialize);
    });
    QVAdmostBridge::Inject();
    EXPECT_EQ(Bridge().FailureReason(), kernel::FailureReason::InvalidConfig);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Lines("Admost Bridge", engine::LogType::Error).size() <= 1);  // the base's failure line only
    EXPECT_EQ(Count("Admost Bridge", "Application ID is invalid!", engine::LogType::Error), 0);
}

}  // namespace
}  // namespace ads::test
