#include "engine/time/BackgroundWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace engine::test {
namespace {

using namespace std::chrono_literals;

// A worker that holds its token until released, as a request to a server that never answers.
class HeldWork {
public:
    explicit HeldWork(BackgroundWork::Duration limit = BackgroundWork::Duration::max())
        : _worker([this, work = BackgroundWork::Begin(limit)]() mutable {
              _release.get_future().wait();
              work.End();
          }) {}
    ~HeldWork() { Release(); }
    void Release() {
        if (_released.exchange(true)) return;
        _release.set_value();
        _worker.join();
    }
    bool Running() const { return !_released; }

private:
    std::promise<void> _release;
    std::atomic<bool> _released{false};
    std::thread _worker;
};

class BackgroundWorkThreadTest : public ::testing::Test {
protected:
    BackgroundWorkThreadTest() {
        BackgroundWork::SetSettling(true);
        BackgroundWork::SetStopFlag(&Stop);
    }
    ~BackgroundWorkThreadTest() override {
        BackgroundWork::SetStopFlag(nullptr);
        BackgroundWork::SetSettling(false);
    }
    std::atomic<bool> Stop{false};
};

TEST_F(BackgroundWorkThreadTest, SettlingWaitsForTheAnswer) {
    std::atomic<bool> answered{false};
    std::thread worker([&answered, work = BackgroundWork::Begin()]() mutable {
        std::this_thread::sleep_for(50ms);
        answered = true;
        work.End();
    });
    BackgroundWork::Settle();
    EXPECT_TRUE(answered);
    worker.join();
}

TEST_F(BackgroundWorkThreadTest, AWaitEndsAtTheCallersLimitOrAStopWhileTheWorkGoesOn) {
    {
        HeldWork never(100ms);
        BackgroundWork::Settle();
        EXPECT_TRUE(never.Running());
    }
    {
        HeldWork never;
        std::thread signal([this] {
            std::this_thread::sleep_for(50ms);
            Stop = true;
        });
        BackgroundWork::Settle();
        EXPECT_TRUE(never.Running());
        signal.join();
    }
}

TEST_F(BackgroundWorkThreadTest, WorkSentTogetherIsWaitedForOnceTheGroupCloses) {
    std::atomic<int> answered{0};
    std::thread first, second;
    {
        BackgroundWork::Group together;
        for (auto* worker : {&first, &second}) {
            *worker = std::thread([&answered, work = BackgroundWork::Begin()]() mutable {
                std::this_thread::sleep_for(50ms);
                ++answered;
                work.End();
            });
            // Inside the group this returns at once, so the second is sent before either ends.
            BackgroundWork::Settle();
        }
        EXPECT_LT(answered.load(), 2);
    }
    EXPECT_EQ(answered, 2);
    first.join();
    second.join();
}

TEST_F(BackgroundWorkThreadTest, ATokenEndedByBothSidesCountsOnce) {
    auto token = BackgroundWork::Begin();
    std::thread other([&token] { token.End(); });
    token.End();
    other.join();
    HeldWork next(50ms);
    BackgroundWork::Settle();  // ends at next's limit: the double end took nothing else with it
    EXPECT_TRUE(next.Running());
}

TEST(BackgroundWorkOffThreadTest, WithoutSettlingNothingWaits) {
    HeldWork never;
    BackgroundWork::Settle();
    EXPECT_TRUE(never.Running());
}

}  // namespace
}  // namespace engine::test
