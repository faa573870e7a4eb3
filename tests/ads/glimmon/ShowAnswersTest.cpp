#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/glimmon/GlimmonFullscreenAdWrapper.h"
#include "ads/glimmon/InterstitialAd.h"
#include "ads/glimmon/RewardedVideoAd.h"
#include "tests/ads/glimmon/GlimmonFixture.h"
#include "tests/ads/glimmon/LateService.h"

namespace ads::test {
namespace {

// Every caller of a show hears exactly one answer, however late, early or often the service
// answers. The service is one that answers only when the test says.
class ShowAnswersTest : public GlimmonFixture {
protected:
    ShowAnswersTest() {
        Config()->AutoLoadRewardedVideoAfterClose = false;
        Config()->AutoLoadInterstitialAfterClose = false;
        Service.Start();
    }

    // A caller that notes its answers under its name.
    struct Caller {
        std::vector<std::string>& Answers;
        std::string Name;
        std::function<void()> Success() {
            return [this] { Answers.push_back(Name + " success"); };
        }
        std::function<void()> Fail() {
            return [this] { Answers.push_back(Name + " fail"); };
        }
    };
    void ShowRewarded(Caller& caller) { Glimmon::RewardedVideo().Show(caller.Success(), caller.Fail(), "t"); }
    void Request(Caller& caller) {
        GlimmonFullscreenAdWrapper::ShowFullscreenAd(caller.Success(), caller.Fail(), "t");
    }

    LateService Service;
    std::vector<std::string> answers;
};

TEST_F(ShowAnswersTest, ASecondRewardedShowIsRefusedAndTheFirstKeepsItsAnswer) {
    auto& ad = Service.LateRewarded;
    Caller first{answers, "first"}, second{answers, "second"}, third{answers, "third"};
    ShowRewarded(first);
    ShowRewarded(second);  // before the first is even on screen
    EXPECT_EQ(answers, std::vector<std::string>{"second fail"});
    ad.Display();
    ad.Close(true);
    ad.Close(true);  // a duplicate close pays no one
    EXPECT_EQ(answers, (std::vector<std::string>{"second fail", "first success"}));
    EXPECT_EQ(ad.Shows, 1);

    // A failed show ends the wait too, and a close after it pays no one.
    ShowRewarded(third);
    ad.Fail();
    ad.Close(true);
    EXPECT_EQ(answers, (std::vector<std::string>{"second fail", "first success", "third fail"}));
    EXPECT_EQ(ad.Shows, 2);
    EXPECT_EQ(Count("Glimmon", "Rewarded Video is already showing"), 1);
}

TEST_F(ShowAnswersTest, AChooserRequestThatANewOneReplacesIsAnsweredAsFailed) {
    auto& ad = Service.LateInterstitial;
    ad.Fill();
    Caller first{answers, "first"}, second{answers, "second"}, third{answers, "third"};
    Request(first);   // the interstitial is asked; nothing is on screen yet
    Request(second);  // replaces the first, which hears that it failed
    EXPECT_EQ(answers, std::vector<std::string>{"first fail"});
    ad.Display();
    Request(third);  // the interstitial on screen keeps its request
    ad.Close(true);
    ad.Close(true);
    EXPECT_EQ(answers, (std::vector<std::string>{"first fail", "third fail", "second success"}));
}

// The service outlives the facade here: what it raises after the facade is gone reaches no one.
TEST_F(ShowAnswersTest, AServiceThatOutlivesTheFacadeReachesNothingOfIt) {
    Caller caller{answers, "caller"};
    ShowRewarded(caller);
    Service.LateInterstitial.FailedToLoad().Raise();  // a retry wait is now pending
    Restart();
    auto& ad = Service.LateRewarded;
    ad.Display();
    ad.Close(true);
    ad.FailedToLoad().Raise();
    Service.LateInterstitial.Fill();
    Wait(5);
    EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace ads::test
