/*
 * Starts the privacy policy module against a local HTTP server and checks its result, the texts it
 * holds, its log lines and the popups it opens. A test picks routes, addresses and limits first,
 * then calls Start, which does not step the engine: what is already in Result afterwards was
 * decided inside the call. Otherwise StepUntil advances the engine until the result arrives. The
 * repeatable fixture makes network waits block inside Start, so its tests also measure real time.
 */
#include <gtest/gtest.h>

#include "consent/PrivacyPolicyView.h"
#include "engine/camera/Screen.h"
#include "engine/time/BackgroundWork.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "tests/consent/ConsentFixture.h"
#include "tests/platform/net/HttpTestServer.h"

namespace consent::test {
namespace {

using engine::LogType;
using IR = kernel::InitializationResult;

// A base class rather than a member, because bases are built in the order they are listed: the
// server is then running when ConsentTest's constructor is given its address, and it is destroyed
// after ConsentTest.
struct LoopbackServer {
    platform::test::HttpTestServer Server;
};

class PrivacyPolicyTest : protected LoopbackServer, public ConsentTest {
protected:
    void Start() {
        PrivacyPolicy::Instance().Initialize();
        PrivacyPolicy::Instance().WhenReady([this](IR result) { Result = result; });
    }
    // Both addresses point at the server, but the paths have no route until a test adds one;
    // without Serve they answer 404.
    PrivacyPolicyTest() : ConsentTest(Server.Url("")) {
        Config()->privacyPolicyTextFetchURL = Server.Url("/privacy.md");
        Config()->termsAndConditionsTextFetchURL = Server.Url("/terms.md");
    }
    void Serve(const std::string& privacy, const std::string& terms) {
        Server.Route("/privacy.md", privacy);
        Server.Route("/terms.md", terms);
    }
    std::shared_ptr<PrivacyPolicyConfig> Config() { return PrivacyPolicy::Config(); }
    bool Logged(LogType type, const std::string& line) {
        // The qualifier is needed: this overload hides the base's Logged, so an unqualified call
        // with three arguments would not compile.
        return ConsentTest::Logged(type, "PrivacyPolicy", line);
    }
    // Finds popups among the active scene's root objects and leaves out those already being
    // destroyed, so a popup on its way out is not counted as open.
    std::vector<PrivacyPolicyView*> Popups() {
        std::vector<PrivacyPolicyView*> views;
        for (auto* root : Engine->Scenes().ActiveScene().RootObjects())
            if (auto* view = root->GetComponent<PrivacyPolicyView>(); view && !root->IsDestroying())
                views.push_back(view);
        return views;
    }

    std::optional<IR> Result;
};

TEST_F(PrivacyPolicyTest, OnlineBothTextsAreFetchedWithinTheLimit) {
    Serve("# Privacy\nWe care.", "# Terms\nBe nice.");
    Start();
    // 2.4 stays just under the module's limit of 2.5 seconds, so a result in time cannot be the
    // time-out.
    ASSERT_TRUE(StepUntil([&] { return Result.has_value(); }, 2.4));
    EXPECT_EQ(Result, IR::Initialized);
    EXPECT_EQ(PrivacyPolicy::PrivacyPolicyText(), "# Privacy\nWe care.");
    EXPECT_EQ(PrivacyPolicy::TermsAndConditionsText(), "# Terms\nBe nice.");
}

TEST_F(PrivacyPolicyTest, ASlowServerTimesTheModuleOutAndKeepsWhatArrived) {
    Server.Route("/privacy.md", "early");
    // One text arrives and the other never does, so the module fails as a whole while the text
    // that came is kept.
    Config()->termsAndConditionsTextFetchURL = Server.Url("/never");
    Start();
    // The limit is 2.5 s of the engine's real-time clock, which the test advances.
    ASSERT_TRUE(StepUntil([&] { return Result.has_value(); }, 3.0));
    EXPECT_EQ(Result, IR::FailedToInitialize);
    EXPECT_EQ(PrivacyPolicy::Instance().FailureReason(), kernel::FailureReason::Timeout);
    EXPECT_GE(Engine->GetTime().RealtimeSinceStartup(), 2.5);
    EXPECT_EQ(PrivacyPolicy::PrivacyPolicyText(), "early");
}

// A repeatable run (the game on its virtual clock) waits for network answers where they are
// asked for; the module's limits hold there too.
class RepeatablePrivacyPolicyTest : public PrivacyPolicyTest {
protected:
    // The switch is static and outlives the fixture, so the destructor must turn it off again or
    // later tests would run with blocking waits.
    RepeatablePrivacyPolicyTest() { engine::BackgroundWork::SetSettling(true); }
    ~RepeatablePrivacyPolicyTest() override { engine::BackgroundWork::SetSettling(false); }

    // Real seconds that Start blocks the main thread.
    double TimedStart() {
        // The steady clock is used because Start blocks the thread that steps the engine, so
        // engine time would not show the wait.
        const auto started = std::chrono::steady_clock::now();
        Start();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
};

TEST_F(RepeatablePrivacyPolicyTest, BothTextsAreAskedForAtOnce) {
    Config()->privacyPolicyTextFetchURL = Server.Url("/slow/1000");
    Config()->termsAndConditionsTextFetchURL = Server.Url("/slow/1001");
    // One after the other would take 2 s.
    EXPECT_LT(TimedStart(), 1.8);
    ASSERT_TRUE(StepUntil([&] { return Result.has_value(); }, 1.0));
    EXPECT_EQ(Result, IR::Initialized);
    EXPECT_EQ(PrivacyPolicy::PrivacyPolicyText(), "slow");
    EXPECT_EQ(PrivacyPolicy::TermsAndConditionsText(), "slow");
}

TEST_F(RepeatablePrivacyPolicyTest, AServerThatNeverAnswersMeetsTheModulesLimitNotTheRequests) {
    Config()->privacyPolicyTextFetchURL = Server.Url("/never");
    Config()->termsAndConditionsTextFetchURL = Server.Url("/never");
    // Shortens the module's limit to half a second. The bound of 3.0 below lies well above it and
    // well under the requests' own 5, so it tells which limit ended the wait.
    Config()->fetchRequestTimeout = 0.5f;
    // The requests' own limit is 5 s.
    EXPECT_LT(TimedStart(), 3.0);
    // The time-out drops both requests still running, without waiting for them.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(StepUntil([&] { return Result.has_value(); }, 1.0));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
    EXPECT_EQ(Result, IR::FailedToInitialize);
    EXPECT_EQ(PrivacyPolicy::Instance().FailureReason(), kernel::FailureReason::Timeout);
}

// An error answer differs from a time-out: each failed text is logged, but the module still
// reports Initialized.
TEST_F(PrivacyPolicyTest, FailedFetchesAreLoggedAndTheModuleIsStillReady) {
    Start();  // no routes: both answer 404
    ASSERT_TRUE(StepUntil([&] { return Result.has_value(); }, 2.4));
    EXPECT_EQ(Result, IR::Initialized);
    EXPECT_TRUE(Logged(LogType::Error, "Privacy Policy couldn't be fetched"));
    EXPECT_TRUE(Logged(LogType::Error, "Terms and conditions couldn't be fetched"));
}

TEST_F(PrivacyPolicyTest, BlankAddressesWarnOrFailByWhetherATextWasAuthored) {
    // Spaces alone count as blank. With an authored text to fall back on this is a warning; the
    // terms have none, so theirs is an error.
    Config()->privacyPolicyTextFetchURL = "  ";
    Config()->termsAndConditionsTextFetchURL = "";
    Config()->privacyPolicyText = "authored";
    Start();
    EXPECT_EQ(Result, IR::Initialized);  // inside the call
    EXPECT_TRUE(Logged(LogType::Warning, "Privacy Policy URL is invalid, using default text"));
    EXPECT_TRUE(Logged(LogType::Error, "Terms and conditions URL is invalid"));
}

TEST_F(PrivacyPolicyTest, OfflineTheModuleFailsAtOnceForWantOfANetwork) {
    Network.Reachable = false;
    Start();
    // Checked without a single frame stepped, so the failure is decided inside Start.
    EXPECT_EQ(Result, IR::FailedToInitialize);
    EXPECT_EQ(PrivacyPolicy::Instance().FailureReason(), kernel::FailureReason::NoInternet);
}

TEST_F(PrivacyPolicyTest, WebpageModeShowsTheOfflineWarningsInPopupsByScreenShape) {
    Config()->SetMode(PrivacyPolicyMode::Webpage);
    Start();
    EXPECT_EQ(Result, IR::Initialized);
    EXPECT_TRUE(Logged(LogType::Info, "Using Offline mode"));
    struct Case {
        int Width, Height;
        float PanelWidth;
    };
    // The wide panel needs a width greater than the height: 1920 by 1080 gives 1600, while the
    // square 1000 by 1000 gets 900 like the portrait screen.
    for (const Case c : {Case{1920, 1080, 1600}, Case{1080, 1920, 900}, Case{1000, 1000, 900}}) {
        // Set before the popup opens, so that the panel is laid out for this shape.
        engine::Screen::Current().SetResolution(c.Width, c.Height);
        PrivacyPolicy::DisplayTermsAndConditions();
        auto popups = Popups();
        // Guards the index below, and holds for later shapes only because each pass closes its own
        // popup.
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0]->Title(), "Terms & Conditions");
        EXPECT_EQ(popups[0]->Text(),
                  "WARNING: YOU ARE IN OFFLINE MODE AND\nNO TERMS AND CONDITIONS TEXT FOUND IN "
                  "CONFIG\nPLEASE ENTER TC "
                  "TEXT");
        auto& panel = popups[0]->GetGameObject().GetTransform().Find("Panel")->GetGameObject();
        EXPECT_FLOAT_EQ(panel.GetComponent<engine::ui::RectTransform>()->SizeDelta.x, c.PanelWidth);
        // The close button plays the animation, whose end destroys the popup.
        auto& close = popups[0]->GetGameObject().GetTransform().Find("Panel/CloseButton")->GetGameObject();
        ASSERT_TRUE(engine::ui::Press(close, [this] { Frame(); }));
        Wait(0.5);
        EXPECT_TRUE(Popups().empty());
    }
    // In this mode the terms appear in the popup and no web page is opened.
    EXPECT_TRUE(Opened.empty());
}

// No route is set, so both fetches fail, yet the module is ready. Displaying the policy opens its
// web address and does not need the text; the debug call opens a popup instead.
TEST_F(PrivacyPolicyTest, OnlineTheDisplayOpensThePageEvenWhenTheFetchFailedWhileTheDebugPopupShowsTheText) {
    Start();
    ASSERT_TRUE(StepUntil([&] { return Result.has_value(); }, 2.4));
    PrivacyPolicy::DisplayPrivacyPolicy();
    EXPECT_EQ(Opened, std::vector<std::string>{"https://example.com/privacy"});
    PrivacyPolicy::ShowPrivacyPopup();
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0]->Title(), "Privacy Policy");
}

}  // namespace
}  // namespace consent::test
