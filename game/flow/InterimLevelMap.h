#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/ILevelMap.h"

namespace game {

// Stands in for the level map until the map screen is joined to the game: nothing is shown,
// and the game goes on by itself once the screen has been uncovered, so that the next level
// still follows. Its waits run on the host (the popup flow's manager).
class InterimLevelMap final : public ILevelMap {
public:
    explicit InterimLevelMap(engine::Component& host) : _host(&host) {}

    void Show(int lastPlayedLevel, std::function<void()> onContinueClicked) override;
    void Hide() override { _open = false; }
    bool IsOpen() const override { return _open; }

private:
    engine::Ref<engine::Component> _host;
    bool _open = false;
};

}  // namespace game
