#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ads/applovin/BusinessBannerAd.h"
#include "tests/ads/applovin/ApplovinFixture.h"

namespace ads::test {
namespace {

using kernel::InitializationResult;
using Response = IConsentSource::UserResponse;

// The consent module as the seam shows it: ready or not, answering one response for every key.
class FakeConsent : public IConsentSource {
public:
    bool IsReady = true;
    InitializationResult Result = InitializationResult::Initialized;
    Response Answer = Response::Yes;

    bool Ready() const override { return IsReady; }
    Response GetConsent(const std::string&) override { return Answer; }
    Area CurrentArea() override { return Area::Safe; }
    void WhenReady(std::function<void(InitializationResult)> callback) override { callback(Result); }
    void WhenConsentUpdated(std::function<void()> handler) override { Updated.push_back(std::move(handler)); }
    // A later update of the consent, as the consent platform makes it.
    void Update(Response answer) {
        Answer = answer;
        for (const auto& handler : Updated) handler();
    }
    std::vector<std::function<void()>> Updated;
};

class ApplovinMediationServiceTest : public ApplovinFixture {
protected:
    InitializationResult Start(const std::string& key, std::shared_ptr<FakeConsent> consent = nullptr) {
        ServiceConfig()._maxSdkKey = key;
        if (consent) ApplovinMediationService::SetConsentSource(consent);
        Service().Initialize();
        Run(0.5);
        return Service().State().Value();
    }
};

TEST_F(ApplovinMediationServiceTest, EmptyKeyFailsWithoutAnySdkCall) {
    EXPECT_EQ(Start(""), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Service().FailureReason(), kernel::FailureReason::InvalidConfig);
    EXPECT_TRUE(Logged("Application ID is invalid!", engine::LogType::Error));
    EXPECT_TRUE(Max().Calls().empty());
    EXPECT_EQ(Service().Banner(), nullptr);
    EXPECT_NE(Service().AppOpen(), nullptr);
    EXPECT_NE(Service().Mrec(), nullptr);
}

TEST_F(ApplovinMediationServiceTest, KeyOfBlanksStartsTheSdkAndMakesEveryAdObject) {
    EXPECT_EQ(Start("  "), InitializationResult::Initialized);
    EXPECT_EQ(Calls("InitializeSdk"), 1);
    EXPECT_EQ(Calls("SetMuted true"), 1);
    EXPECT_EQ(Calls("SetCreativeDebuggerEnabled false"), 1);
    EXPECT_NE(Service().Banner(), nullptr);
    EXPECT_NE(Service().Interstitial(), nullptr);
    EXPECT_NE(Service().RewardedVideo(), nullptr);
    EXPECT_TRUE(Amazon().IsInitialized());
}

TEST_F(ApplovinMediationServiceTest, ConsentAnswerReachesTheSdk) {
    const std::pair<Response, int> rows[] = {{Response::Yes, 1}, {Response::No, 0}, {Response::Unknown, -1}};
    for (const auto& [answer, expected] : rows) {
        SCOPED_TRACE(static_cast<int>(answer));
        Restart();
        auto consent = std::make_shared<FakeConsent>();
        consent->Answer = answer;
        Start("key", consent);
        EXPECT_EQ(Max().HasUserConsent(), expected);
        EXPECT_EQ(Calls("SetHasUserConsent"), expected < 0 ? 0 : 1);
    }
}

TEST_F(ApplovinMediationServiceTest, LaterConsentUpdatesReachTheSdk) {
    auto consent = std::make_shared<FakeConsent>();
    Start("key", consent);
    ASSERT_EQ(Max().HasUserConsent(), 1);
    consent->Update(Response::No);
    EXPECT_EQ(Max().HasUserConsent(), 0);
    consent->Update(Response::Unknown);  // leaves the SDK's consent as it was
    EXPECT_EQ(Max().HasUserConsent(), 0);
    consent->Update(Response::Yes);
    EXPECT_EQ(Max().HasUserConsent(), 1);
    EXPECT_EQ(Calls("SetHasUserConsent"), 3);
}

TEST_F(ApplovinMediationServiceTest, FailedConsentModuleStillStartsTheSdkAfterTheWarning) {
    auto consent = std::make_shared<FakeConsent>();
    consent->IsReady = false;
    consent->Result = InitializationResult::FailedToInitialize;
    EXPECT_EQ(Start("key", consent), InitializationResult::Initialized);
    EXPECT_TRUE(
        Logged("DataUsageConsentManager is required for ApplovinMediationService. Will continue after "
               "DataUsageConsentManager initialization",
               engine::LogType::Warning));
}

TEST_F(ApplovinMediationServiceTest, WithoutAmazonAdapterAmazonIsNeverStarted) {
    ServiceConfig().AmazonAdapterEnabled = false;
    EXPECT_EQ(Start("key"), InitializationResult::Initialized);
    EXPECT_FALSE(Amazon().IsInitialized());
}

TEST_F(ApplovinMediationServiceTest, SecondInitializedEventIsIgnored) {
    Start("key");
    auto* banner = Service().Banner();
    Max().OnSdkInitializedEvent().Raise(sdk::MaxSdkConfiguration{false, {}, "US"});
    EXPECT_EQ(Service().Banner(), banner);
    EXPECT_EQ(Service().State().Value(), InitializationResult::Initialized);
}

TEST_F(ApplovinMediationServiceTest, RegistersWithTheFacadeUnlessAnotherServiceCameFirst) {
    ApplovinMediationService::Inject();
    EXPECT_EQ(Glimmon::Service(), &Service());
    Restart();
    DummyMediationService::Instance().RegisterToModule();
    ApplovinMediationService::Inject();
    EXPECT_EQ(Glimmon::Service(), &DummyMediationService::Instance());
}

class ApplovinSdkFailureTest : public ApplovinFixture {
protected:
    ApplovinSdkFailureTest() : ApplovinFixture({{"sdk", {{"max", {{"initSucceeds", false}}}}}}) {}
};

TEST_F(ApplovinSdkFailureTest, FailedStartStillMakesTheAdObjectsAndFollowsNoConsentUpdate) {
    auto consent = std::make_shared<FakeConsent>();
    ApplovinMediationService::SetConsentSource(consent);
    ServiceConfig()._maxSdkKey = "key";
    Service().Initialize();
    Run(0.5);
    EXPECT_EQ(Service().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Service().FailureReason(), kernel::FailureReason::Unknown);
    EXPECT_NE(Service().Banner(), nullptr);
    EXPECT_NE(Service().RewardedVideo(), nullptr);
    EXPECT_TRUE(consent->Updated.empty());
}

}  // namespace
}  // namespace ads::test
