#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "game/flow/IGameScreens.h"
#include "game/flow/ILevelMap.h"

namespace game {

class TopBarModel;
class ViewModel;

// The game scene's screens for the game flow, over the view-models of its registry
// (GameUIModule): each popup's model is given the request before its view-model opens, and the
// framework's opening and closing events are passed on by popup type. Main thread.
class GameScreens final : public IGameScreens {
public:
    explicit GameScreens(std::unique_ptr<ILevelMap> map);
    ~GameScreens() override;
    GameScreens(const GameScreens&) = delete;
    GameScreens& operator=(const GameScreens&) = delete;

    // The popup type of a view-model; Untracked for the top bar and every other screen.
    static PopupType TypeOf(const ViewModel& viewModel);

    void Open(PopupType type, const PopupRequest& request) override;
    void Close(PopupType type, bool animated, std::function<void()> onClosed = {}) override;
    bool IsOpen(PopupType type) const override;

    void SetTopBarMoney(int money) override;
    void SetTopBarLevel(int level) override;
    void SetLevelIndicatorVisible(bool visible) override;
    void ShowMoney(bool show) override;
    void ShowTargetLock(bool show) override;
    void OpenTopBar() override;

    void ShowMap(int lastPlayedLevel, std::function<void()> onContinueClicked) override;
    void HideMap() override;
    bool IsMapOpen() const override;

private:
    static TopBarModel* TopBar();

    std::unique_ptr<ILevelMap> _map;
    engine::Subscription _activated;
    engine::Subscription _deactivated;
};

}  // namespace game
