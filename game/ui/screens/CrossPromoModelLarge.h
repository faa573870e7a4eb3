#pragma once

#include <optional>
#include <string>

#include "game/ui/screens/CrossPromoModel.h"

namespace game {

// The large panel of the victory popup variant: the drawn game's second token and a large image.
class CrossPromoModelLarge : public CrossPromoModel {
public:
    std::optional<std::string> GetCrossPromo() { return PickImage(1, true); }
};

}  // namespace game
