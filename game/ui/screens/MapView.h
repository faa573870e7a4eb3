#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/screens/Bindings.h"
#include "game/ui/screens/LevelPinView.h"

namespace game {

class CrossPromoViewModelSmall;

// The level map between two levels: one authored page of pins joined by trails of dots,
// repeated endlessly with the level numbers running on. Opening it scrolls to the next level,
// lights the trail to it and then offers the shop and continue.
class MapView : public engine::Component {
public:
    // A pin with its ring and the trail of dots leading to it, in walking order.
    struct PinTrail {
        // The map's vertical scroll position that centres this pin.
        float scroll = 0;
        engine::Ref<engine::GameObject> highlight;
        engine::Ref<LevelPinView> pinView;
        std::vector<engine::Ref<OnOffIndicator>> indicators;

        void Serialize(engine::Fields& fields);
    };

    engine::Ref<engine::ui::Button> shopButton;
    engine::Ref<engine::ui::Button> continueButton;
    engine::Ref<engine::ui::ScrollRect> mapScrollRect;
    // The page's pins by index; their count is the page size.
    std::vector<PinTrail> trailPoints;
    // Stands before the first pin from the second page on, for the previous page's last level.
    PinTrail loopBackPinTrail;
    engine::Ref<CrossPromoViewModelSmall> crossPromoViewModel;
    std::function<void()> continueCallback;
    int levelRangeFactor = 0;
    int playedLevel = 0;
    int minLevel = 0;
    int maxLevel = 0;

    // Builds the page for that number of won levels and starts the opening animation.
    void Initialize(int lastPlayedLevel, std::function<void()> onContinueClicked);
    // Grows (then pulses) or shrinks the pin's ring; the rings follow the game's time scale.
    void SetHighlightState(PinTrail& pinTrail, bool highlighted, bool animated);
    // A map without pins is refused: it shows its buttons at once and nothing else.
    bool HasPins() const { return !trailPoints.empty(); }

    void Serialize(engine::Fields& fields) override;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShopButtonClick();
    void ContinueButtonClick();
    void BuildPage();
    engine::Routine AnimateToNextLevel();

    Bindings _buttons;
    engine::RoutineHandle _animation;
};

}  // namespace game
