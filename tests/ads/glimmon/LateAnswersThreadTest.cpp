#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "ads/glimmon/GlimmonFullscreenAdWrapper.h"
#include "ads/glimmon/InterstitialAd.h"
#include "ads/glimmon/RewardedVideoAd.h"
#include "tests/ads/glimmon/GlimmonFixture.h"
#include "tests/ads/glimmon/LateService.h"

namespace ads::test {
namespace {

constexpr int THREADS = 8;
constexpr int ACTIONS = 4000;

// What a worker hands the main thread: a caller's request, or an answer of the service that may
// come late, out of order or twice.
enum class Action { ShowRewarded, Request, Fill, Display, CloseWatched, CloseUnwatched, Fail, Count };

// Eight threads queue shows and service answers in shuffled orders against a service that
// answers only when told: reward after hide, hide without show, duplicate closes, failures in
// the middle. Every caller hears exactly one answer, on the main thread, and nothing is left
// waiting for an answer that can no longer come.
class LateAnswersThreadTest : public GlimmonFixture {
protected:
    LateAnswersThreadTest() {
        Config()->AutoLoadRewardedVideoAfterClose = false;
        Config()->AutoLoadInterstitialAfterClose = false;
        Service.Start();
        mainThread = std::this_thread::get_id();
    }

    // A new caller; its answers are counted under its number.
    std::pair<std::function<void()>, std::function<void()>> Caller(int id, bool rewarded) {
        auto answer = [this, id](bool granted) {
            if (std::this_thread::get_id() != mainThread) offMainThread = true;
            ++answers[id];
            if (granted) ++grants;
        };
        callers[id] = rewarded;
        return {[answer] { answer(true); }, [answer] { answer(false); }};
    }

    void Run(Action action, LateFullScreenAd& ad, int caller) {
        switch (action) {
            case Action::ShowRewarded: {
                auto [success, fail] = Caller(caller, true);
                Glimmon::RewardedVideo().Show(success, fail, "storm");
                break;
            }
            case Action::Request: {
                auto [success, fail] = Caller(caller, false);
                GlimmonFullscreenAdWrapper::ShowFullscreenAd(success, fail, "storm");
                break;
            }
            case Action::Fill:
                ad.Fill();
                break;
            case Action::Display:
                ad.Display();
                break;
            case Action::CloseWatched:
                ++closes;
                ad.Close(true);
                break;
            case Action::CloseUnwatched:
                ++closes;
                ad.Close(false);
                break;
            case Action::Fail:
                ad.Fail();
                break;
            case Action::Count:
                break;
        }
    }

    LateService Service;
    std::thread::id mainThread;
    std::map<int, int> answers;
    std::map<int, bool> callers;
    int grants = 0;
    // A success needs a close: nothing pays twice for one.
    int closes = 0;
    bool offMainThread = false;
};

TEST_F(LateAnswersThreadTest, EveryCallerHearsOneAnswerHoweverTheServiceAnswers) {
    std::atomic<int> nextCaller{0};
    std::atomic<int> ran{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t) {
        workers.emplace_back([&, t] {
            std::mt19937 random(static_cast<std::uint32_t>(t + 1));
            std::uniform_int_distribution<int> pick(0, static_cast<int>(Action::Count) - 1);
            for (int k = 0; k < ACTIONS / THREADS; ++k) {
                const auto action = static_cast<Action>(pick(random));
                const bool rewardedAd = random() % 2 == 0;
                const int caller = nextCaller++;
                kernel::MainThreadDispatcher::Enqueue([this, action, rewardedAd, caller, &ran] {
                    Run(action, rewardedAd ? Service.LateRewarded : Service.LateInterstitial, caller);
                    ++ran;
                });
            }
        });
    }
    for (auto& worker : workers) worker.join();
    ASSERT_TRUE(StepUntil([&] { return ran.load() == ACTIONS; }));

    // The last shows still under way end with a close each; nothing else is waiting then.
    Service.LateRewarded.Close(true);
    Service.LateInterstitial.Close(true);
    closes += 2;
    EXPECT_FALSE(offMainThread);
    for (const auto& [id, rewarded] : callers) EXPECT_EQ(answers[id], 1) << "caller " << id;
    EXPECT_LE(grants, closes);

    // Nobody is stuck: a new rewarded show goes to the service and is answered once.
    const int shows = Service.LateRewarded.Shows;
    auto [success, fail] = Caller(-1, true);
    Glimmon::RewardedVideo().Show(success, fail, "after");
    EXPECT_EQ(Service.LateRewarded.Shows, shows + 1);
    Service.LateRewarded.Display();
    Service.LateRewarded.Close(true);
    Service.LateRewarded.Close(true);
    EXPECT_EQ(answers[-1], 1);

    // Answers after the facade is gone reach no one.
    const auto before = answers;
    Glimmon::RewardedVideo().Show(success, fail, "torn down");
    Restart();
    for (auto* ad : {&Service.LateRewarded, &Service.LateInterstitial}) {
        ad->Display();
        ad->Close(true);
        ad->Fail();
    }
    EXPECT_EQ(answers, before);
}

}  // namespace
}  // namespace ads::test
