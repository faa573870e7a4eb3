#pragma once

#include <memory>
#include <vector>

#include "engine/core/Resource.h"
#include "game/ui/screens/RankItem.h"

namespace game {

// The authored ranks: each holds from its won-level count on; walked in authored order.
class RankTable final : public engine::Resource {
public:
    struct Entry {
        void Serialize(engine::Fields& fields) {
            fields.Field("level", level);
            fields.Field("rank", rank);
        }
        int level = 0;
        std::shared_ptr<RankItem> rank;
    };

    void Serialize(engine::Fields& fields) override { fields.Field("ranks", ranks); }

    std::vector<Entry> ranks;
};

}  // namespace game
