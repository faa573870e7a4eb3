#include "game/flow/MapViewLevelMap.h"

#include "engine/core/GameObject.h"
#include "game/ui/screens/MapView.h"

namespace game {

void MapViewLevelMap::Show(int lastPlayedLevel, std::function<void()> onContinueClicked) {
    if (!_map) return;
    _map->GetGameObject().SetActive(true);
    _map->Initialize(lastPlayedLevel, std::move(onContinueClicked));
}

void MapViewLevelMap::Hide() {
    if (_map) _map->GetGameObject().SetActive(false);
}

bool MapViewLevelMap::IsOpen() const {
    return _map && _map->GetGameObject().ActiveSelf();
}

}  // namespace game
