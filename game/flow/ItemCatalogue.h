#pragma once

#include <memory>
#include <vector>

#include "engine/core/Resource.h"
#include "game/ui/screens/RankItem.h"
#include "game/ui/screens/WeaponItem.h"

namespace game {

// The authored item catalogue: every item asset by kind.
class ItemCatalogue final : public engine::Resource {
public:
    void Serialize(engine::Fields& fields) override {
        fields.Field("weapons", weapons);
        fields.Field("ranks", ranks);
    }

    std::vector<std::shared_ptr<WeaponItem>> weapons;
    std::vector<std::shared_ptr<RankItem>> ranks;
};

}  // namespace game
