#pragma once

#include "game/flow/AppSettings.h"
#include "game/ui/screens/IRemoteSettings.h"

namespace game {

// The remote switches of AppSettings that the screens follow, read at each use.
class RemoteSettings final : public IRemoteSettings {
public:
    bool CrossPromoEnabled() const override { return AppSettings::CrossPromoEnabled; }
    bool ForceUpdate() const override { return AppSettings::ForceUpdate; }
};

}  // namespace game
