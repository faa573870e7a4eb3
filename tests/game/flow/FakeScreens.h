#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "game/flow/IGameScreens.h"
#include "game/flow/PopupRequest.h"
#include "game/flow/PopupType.h"

namespace game::test {

// The screens as the flow sees them: each open and close is noted, and the test plays the
// player's part by running a popup's close action.
class FakeScreens final : public IGameScreens {
public:
    void Open(PopupType type, const PopupRequest& request) override {
        Opened.push_back(type);
        Requests[type] = request;
        if (!IsOpen(type)) open.push_back(type);
        Activated().Raise(type);
    }
    void Close(PopupType type, bool, std::function<void()> onClosed = {}) override {
        if (!IsOpen(type)) return;
        std::erase(open, type);
        Deactivated().Raise(type);
        if (onClosed) onClosed();
    }
    bool IsOpen(PopupType type) const override {
        return std::find(open.begin(), open.end(), type) != open.end();
    }
    void SetTopBarMoney(int money) override { TopBarMoney = money; }
    void SetTopBarLevel(int level) override { TopBarLevel = level; }
    void SetLevelIndicatorVisible(bool) override {}
    void ShowMoney(bool) override {}
    void ShowTargetLock(bool) override {}
    void OpenTopBar() override {}
    void ShowMap(int, std::function<void()> onContinueClicked) override {
        mapOpen = true;
        MapContinue = std::move(onContinueClicked);
    }
    void HideMap() override { mapOpen = false; }
    bool IsMapOpen() const override { return mapOpen; }

    // The model's close action, as the player's continue runs it.
    void RunCloseAction(PopupType type) {
        auto action = Requests[type].onClosed;
        ASSERT_TRUE(action) << "no close action";
        action();
    }

    std::vector<PopupType> Opened;
    std::map<PopupType, PopupRequest> Requests;
    std::function<void()> MapContinue;
    int TopBarMoney = -1;
    int TopBarLevel = -1;

private:
    std::vector<PopupType> open;
    bool mapOpen = false;
};

}  // namespace game::test
