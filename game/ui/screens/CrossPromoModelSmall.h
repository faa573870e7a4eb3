#pragma once

#include <optional>
#include <string>

#include "game/ui/screens/CrossPromoModel.h"

namespace game {

// The small panel, on the level map and in the victory popup; each place has its own token.
class CrossPromoModelSmall : public CrossPromoModel {
public:
    enum class CrossPromoTokenType { Map = 0, WinSmall = 1 };

    int tokenIndex = 0;

    std::optional<std::string> GetCrossPromo(CrossPromoTokenType forType);
};

}  // namespace game
