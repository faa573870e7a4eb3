#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/screens/ShopItemModel.h"

namespace game {

// One page of the shop: the icon of one entry.
class ShopItemElement : public engine::Component {
public:
    engine::Ref<engine::ui::Image> thumbnail;
    const ShopItemModel* Model = nullptr;

    void Set(const ShopItemModel& model);

    void Serialize(engine::Fields& fields) override { fields.Field("thumbnail", thumbnail); }
};

}  // namespace game
