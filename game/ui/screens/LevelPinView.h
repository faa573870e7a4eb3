#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/screens/OnOffIndicator.h"

namespace game {

// A level's pin on the map: its number, and a box marker when its win awards a loot box.
class LevelPinView : public OnOffIndicator {
public:
    engine::Ref<engine::ui::Text> levelTextView;
    engine::Ref<engine::GameObject> lootBoxIndicator;
    // Passed once the box was collected.
    engine::Ref<OnOffIndicator> lootBoxIcon;
    engine::Ref<engine::GameObject> difficultyIndicator;

    void SetPinText(const std::string& text);
    void SetLootBoxLevel(bool isLootBoxLevel, bool collected);

    void Serialize(engine::Fields& fields) override;

protected:
    void OnDisable() override;
};

}  // namespace game
