#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "ads/applovin/UnitInterstitialAd.h"
#include "kernel/toolkit/MainThreadDispatcher.h"
#include "tests/ads/applovin/ApplovinFixture.h"

namespace ads::test {
namespace {

constexpr int THREADS = 8;
constexpr int CALLBACKS = 10000;

// SDK callbacks raised from worker threads at once: each reaches its own unit exactly once, on
// the main thread, in the order its thread raised it, and none reaches another unit.
class ApplovinStormThreadTest : public ApplovinFixture {};

TEST_F(ApplovinStormThreadTest, EveryCallbackArrivesOnceAtItsOwnUnit) {
    StartSdk();
    const std::vector<std::string> ids = {"storm-a", "storm-b", "storm-c", "stranger"};
    std::vector<std::unique_ptr<UnitInterstitialAd>> units;
    std::map<std::string, std::vector<double>> received;
    std::map<std::string, int> clicks;
    const auto mainThread = std::this_thread::get_id();
    bool offMain = false;
    for (int i = 0; i < 3; ++i) {
        auto unit = std::make_unique<UnitInterstitialAd>(ids[i]);
        unit->Initialize();
        const std::string id = ids[i];
        unit->RevenueDataObtained().Subscribe([&, id](IAd::Record, IAd::RevenueRecord revenue) {
            offMain |= std::this_thread::get_id() != mainThread;
            received[id].push_back(revenue->Revenue());
        });
        unit->Clicked().Subscribe([&, id] { ++clicks[id]; });
        units.push_back(std::move(unit));
    }

    // Callback n goes to ids[n % 4]; every fifth one is a click, the others pay n as revenue.
    std::vector<int> order(CALLBACKS);
    for (int n = 0; n < CALLBACKS; ++n) order[n] = n;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    auto& events = Max().Interstitial();
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t) {
        workers.emplace_back([&, t] {
            for (int k = t; k < CALLBACKS; k += THREADS) {
                const int n = order[k];
                sdk::MaxAdInfo info;
                info.AdUnitIdentifier = ids[n % 4];
                info.Revenue = n;
                if (n % 5 == 0)
                    events.OnAdClickedEvent.Raise(info.AdUnitIdentifier, info);
                else
                    events.OnAdRevenuePaidEvent.Raise(info.AdUnitIdentifier, info);
            }
        });
    }
    for (auto& worker : workers) worker.join();
    Frame(0.02);

    EXPECT_FALSE(offMain);
    for (int i = 0; i < 3; ++i) {
        std::vector<double> expected;
        int expectedClicks = 0;
        for (int k = 0; k < CALLBACKS; ++k) {
            const int n = order[k];
            if (n % 4 != i) continue;
            if (n % 5 == 0)
                ++expectedClicks;
            else
                expected.push_back(n);
        }
        auto got = received[ids[i]];
        ASSERT_EQ(got.size(), expected.size()) << ids[i];
        // Per raising thread, the arrival order is the raising order.
        for (int t = 0; t < THREADS; ++t) {
            std::vector<double> sent, arrived;
            for (int k = t; k < CALLBACKS; k += THREADS)
                if (order[k] % 4 == i && order[k] % 5 != 0) sent.push_back(order[k]);
            for (double value : got)
                if (std::find(sent.begin(), sent.end(), value) != sent.end()) arrived.push_back(value);
            EXPECT_EQ(arrived, sent) << ids[i] << " thread " << t;
        }
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected) << ids[i];
        EXPECT_EQ(clicks[ids[i]], expectedClicks) << ids[i];
    }
}

// Ends the process with a failure when the scope is still running after `limit`: a hang fails
// the run instead of holding it up.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : _thread([this, limit] {
              std::unique_lock lock(_mutex);
              if (!_done.wait_for(lock, limit, [this] { return _finished; })) {
                  std::fprintf(stderr, "Watchdog: still running after %lld s, taken as a hang\n",
                               static_cast<long long>(limit.count()));
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(_mutex);
            _finished = true;
        }
        _done.notify_all();
        _thread.join();
    }

private:
    std::mutex _mutex;
    std::condition_variable _done;
    bool _finished = false;
    std::thread _thread;
};

// Units destroyed from queued main-thread actions while their SDK callbacks keep arriving from
// other threads: nothing waits on a lock another holds.
TEST_F(ApplovinStormThreadTest, DestroyingUnitsDuringACallbackStormNeverHangs) {
    constexpr int ROUNDS = 1000;
    StartSdk();
    Watchdog watchdog(std::chrono::seconds(180));
    std::atomic<bool> stop{false};
    auto& events = Max().Interstitial();
    std::vector<std::thread> workers;
    // Half the storm's threads: enough to keep callbacks arriving in every round, few enough
    // that the sanitizer runs stay short.
    for (int t = 0; t < THREADS / 2; ++t) {
        workers.emplace_back([&, t] {
            sdk::MaxAdInfo info;
            info.AdUnitIdentifier = "doomed-" + std::to_string(t % 2);
            while (!stop.load()) {
                events.OnAdRevenuePaidEvent.Raise(info.AdUnitIdentifier, info);
                events.OnAdClickedEvent.Raise(info.AdUnitIdentifier, info);
                // Enough to keep callbacks arriving in every round without flooding the queue.
                std::this_thread::yield();
            }
        });
    }
    int revenues = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        auto unit = std::make_shared<std::unique_ptr<UnitInterstitialAd>>(
            std::make_unique<UnitInterstitialAd>("doomed-" + std::to_string(round % 2)));
        (*unit)->Initialize();
        (*unit)->RevenueDataObtained().Subscribe([&](IAd::Record, IAd::RevenueRecord) { ++revenues; });
        kernel::MainThreadDispatcher::Enqueue([unit] { unit->reset(); });
        Frame(0.001);
        ASSERT_FALSE(*unit) << round;
    }
    stop = true;
    for (auto& worker : workers) worker.join();
    Frame(0.001);
    EXPECT_GT(revenues, 0);
}

}  // namespace
}  // namespace ads::test
