#pragma once

#include <functional>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "game/ui/screens/RewardedReadyListener.h"
#include "kernel/toolkit/Subject.h"

namespace game {

// A victory popup's values and its two ways out: the plain reward, or the reward doubled by a
// rewarded ad. Each showing pays and closes at most once: after the first way out is taken the
// other is refused and the doubling button is withdrawn.
class VictoryModel {
public:
    static constexpr float DefaultAnimationDelay = 0.5f;

    VictoryModel() = default;
    VictoryModel(const VictoryModel&) = delete;
    VictoryModel& operator=(const VictoryModel&) = delete;
    virtual ~VictoryModel() { DisposeAdStateTracking(); }

    kernel::Subject<int> EarnedMoney{0};
    kernel::Subject<bool> CanWatchAd{true};
    std::function<void()> closeAction;

    void InitializeAdStateTracking();
    void DisposeAdStateTracking();

    void Continue();
    virtual void RewardedContinue();

    // The view-model starts each showing: its object runs the waits.
    void BeginShowing(engine::Component& host);
    bool Finished() const { return _finished; }

protected:
    virtual void OnAdState(bool ready) { CanWatchAd.SetValue(ready); }
    // Claims the way out; false when one was already taken.
    bool Finish();
    void DoubleReward();

private:
    engine::Routine ContinueSteps();
    engine::Routine DoubleSteps();
    void RunCloseAction();

    RewardedReadyListener _adState;
    bool _finished = false;
    engine::Component* _host = nullptr;
};

// The popup with the large cross-promotion panel: the same values and steps.
class VictoryModelWithHalfCP : public VictoryModel {};

// The bonus level's popup: never offers doubling for an empty reward, and follows the ad state
// again after a refused or unwatched ad.
class AirChaseLevelVictoryModel : public VictoryModel {
public:
    void RewardedContinue() override;

protected:
    void OnAdState(bool ready) override { CanWatchAd.SetValue(ready && EarnedMoney.Value() > 0); }
};

}  // namespace game
