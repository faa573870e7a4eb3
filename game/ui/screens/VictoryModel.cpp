#include "game/ui/screens/VictoryModel.h"

#include <utility>

#include "engine/routine/Waits.h"
#include "game/ui/screens/ScreenServices.h"
#include "game/ui/screens/TopBarViewModel.h"
#include "game/ui/zeltmark/GameUIModule.h"
#include "kernel/toolkit/SaturatingInt.h"

namespace game {

namespace {
TopBarModel* TopBar() {
    GameUIModule* module = GameUIModule::Instance();
    TopBarViewModel* topBar = module ? module->Get<TopBarViewModel>() : nullptr;
    return topBar ? topBar->Model() : nullptr;
}
int Coins() {
    IPlayerState* player = ScreenServices::Current().Player;
    return player ? player->Coin() : 0;
}
}  // namespace

void VictoryModel::InitializeAdStateTracking() {
    _adState.Start([this](bool ready) { OnAdState(ready); });
}

void VictoryModel::DisposeAdStateTracking() {
    _adState.Stop();
}

void VictoryModel::BeginShowing(engine::Component& host) {
    _host = &host;
    _finished = false;
}

bool VictoryModel::Finish() {
    if (_finished || !_host) return false;
    _finished = true;
    DisposeAdStateTracking();
    CanWatchAd.SetValue(false);
    return true;
}

void VictoryModel::Continue() {
    if (!Finish()) return;
    _host->StartRoutine(ContinueSteps());
}

engine::Routine VictoryModel::ContinueSteps() {
    if (TopBarModel* topBar = TopBar()) topBar->Money.SetValue(Coins());
    EarnedMoney.SetValue(0);
    co_await engine::SecondsRealtime(DefaultAnimationDelay);
    if (TopBarModel* topBar = TopBar()) topBar->ShowMoney.SetValue(false);
    RunCloseAction();
}

void VictoryModel::RewardedContinue() {
    IScreenFlow* flow = ScreenServices::Current().Flow;
    if (!flow || _finished) return;
    flow->ShowRewardedVideo([this] { DoubleReward(); }, {});
}

void VictoryModel::DoubleReward() {
    if (!Finish()) return;
    if (IPlayerState* player = ScreenServices::Current().Player)
        player->SetCoin(kernel::SaturatingInt::Add(player->Coin(), EarnedMoney.Value()));
    EarnedMoney.SetValue(kernel::SaturatingInt::Multiply(EarnedMoney.Value(), 2));
    _host->StartRoutine(DoubleSteps());
}

engine::Routine VictoryModel::DoubleSteps() {
    co_await engine::SecondsRealtime(0.75);
    EarnedMoney.SetValue(0);
    if (TopBarModel* topBar = TopBar()) topBar->Money.SetValue(Coins());
    co_await engine::SecondsRealtime(DefaultAnimationDelay);
    RunCloseAction();
}

void VictoryModel::RunCloseAction() {
    if (auto action = std::exchange(closeAction, nullptr)) action();
}

void AirChaseLevelVictoryModel::RewardedContinue() {
    IScreenFlow* flow = ScreenServices::Current().Flow;
    if (!flow || Finished()) return;
    DisposeAdStateTracking();
    flow->ShowRewardedVideo([this] { DoubleReward(); }, [this] { InitializeAdStateTracking(); });
}

}  // namespace game
