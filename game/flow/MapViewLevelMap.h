#pragma once

#include "engine/core/Ref.h"
#include "game/flow/ILevelMap.h"

namespace game {

class MapView;

// The level map screen: open while its object is active.
class MapViewLevelMap final : public ILevelMap {
public:
    explicit MapViewLevelMap(engine::Ref<MapView> map) : _map(std::move(map)) {}

    void Show(int lastPlayedLevel, std::function<void()> onContinueClicked) override;
    void Hide() override;
    bool IsOpen() const override;

private:
    engine::Ref<MapView> _map;
};

}  // namespace game
