#pragma once

#include <memory>

#include "game/ui/screens/Bindings.h"
#include "game/ui/screens/TopBarModel.h"
#include "game/ui/screens/TopBarView.h"
#include "game/ui/zeltmark/ViewModelOf.h"
#include "kernel/toolkit/NumberAnimator.h"

namespace game {

class TopBarViewModel : public ViewModelOf<TopBarView, TopBarModel> {
public:
    static const int MoneyIndicatorReset;
    static const int MoneyIndicatorOpen;

protected:
    void Bind() override;
    void Unbind() override;
    // Counts on real time, also while the game is paused.
    void OnFrame() override;

private:
    // The level in the interface language. The label's localized view gives it its font, and
    // the bare "{0}" text at its first showing and at a language switch: the level goes back
    // then and in every frame.
    void ShowLevel();

    std::unique_ptr<kernel::NumberAnimator> moneyAnimator;
    Bindings _bindings;
};

}  // namespace game
