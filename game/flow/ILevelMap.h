#pragma once

#include <functional>

namespace game {

// The level map as the game's screens show it between two levels. The map is a screen of its
// own, outside the view-model registry; GameScreens reaches it only through this.
class ILevelMap {
public:
    virtual ~ILevelMap() = default;

    // Shows the map at the won-level count; `onContinueClicked` runs when the player goes on.
    virtual void Show(int lastPlayedLevel, std::function<void()> onContinueClicked) = 0;
    virtual void Hide() = 0;
    virtual bool IsOpen() const = 0;
};

}  // namespace game
