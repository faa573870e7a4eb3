#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/ui/screens/Shown.h"

namespace game {

// One dot of the shop's page row.
class PageIndicatorElement : public engine::Component {
public:
    // Visible while the dot is on.
    engine::Ref<engine::GameObject> indicator;

    void SetState(bool on) { SetShown(indicator, on); }

    void Serialize(engine::Fields& fields) override { fields.Field("indicator", indicator); }
};

}  // namespace game
