#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/animation/Tweens.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "game/ui/screens/ButtonEffects.h"
#include "game/ui/screens/CrossPromoViewModelSmall.h"
#include "game/ui/screens/MapView.h"
#include "game/ui/screens/ScreenServices.h"
#include "game/ui/screens/Shown.h"
#include "kernel/toolkit/SaturatingInt.h"

namespace game {

void OnOffIndicator::SetSpriteForState() {
    if (image) image->Sprite = state ? passed : notPassed;
}

void OnOffIndicator::Serialize(engine::Fields& fields) {
    fields.Field("state", state);
    fields.Field("image", image);
    fields.Field("notPassed", notPassed);
    fields.Field("passed", passed);
}

void LevelPinView::SetPinText(const std::string& text) {
    if (levelTextView) levelTextView->SetText(text);
}

void LevelPinView::SetLootBoxLevel(bool isLootBoxLevel, bool collected) {
    SetShown(lootBoxIndicator, isLootBoxLevel);
    if (lootBoxIcon) lootBoxIcon->SetState(collected);
}

void LevelPinView::OnDisable() {
    SetShown(lootBoxIndicator, false);
    SetShown(difficultyIndicator, false);
}

void LevelPinView::Serialize(engine::Fields& fields) {
    OnOffIndicator::Serialize(fields);
    fields.Field("levelTextView", levelTextView);
    fields.Field("lootBoxIndicator", lootBoxIndicator);
    fields.Field("lootBoxIcon", lootBoxIcon);
    fields.Field("difficultyIndicator", difficultyIndicator);
}

void MapView::PinTrail::Serialize(engine::Fields& fields) {
    fields.Field("scroll", scroll);
    fields.Field("highlight", highlight);
    fields.Field("pinView", pinView);
    fields.Field("indicators", indicators);
}

void MapView::Serialize(engine::Fields& fields) {
    fields.Field("shopButton", shopButton);
    fields.Field("continueButton", continueButton);
    fields.Field("mapScrollRect", mapScrollRect);
    fields.Field("trailPoints", trailPoints);
    fields.Field("loopBackPinTrail", loopBackPinTrail);
    fields.Field("crossPromoViewModel", crossPromoViewModel);
}

void MapView::OnWake() {
    if (!HasPins())
        engine::Log::Error("The level map \"" + GetGameObject().Name() + "\" has no pins and is not used");
}

void MapView::OnEnable() {
    if (shopButton) _buttons.OnClick(*shopButton, [this] { OnShopButtonClick(); });
    if (continueButton) _buttons.OnClick(*continueButton, [this] { ContinueButtonClick(); });
}

void MapView::OnDisable() {
    _buttons.Clear();
    if (crossPromoViewModel) crossPromoViewModel->Close();
}

void MapView::OnShopButtonClick() {
    if (IScreenFlow* flow = ScreenServices::Current().Flow) flow->ShowShopPopup({});
}

void MapView::ContinueButtonClick() {
    if (continueCallback) continueCallback();
}

void MapView::Initialize(int lastPlayedLevel, std::function<void()> onContinueClicked) {
    IRemoteSettings* settings = ScreenServices::Current().Settings;
    if (crossPromoViewModel && settings && settings->CrossPromoEnabled()) {
        crossPromoViewModel->tokenType = CrossPromoModelSmall::CrossPromoTokenType::Map;
        crossPromoViewModel->Open();
    }
    continueCallback = std::move(onContinueClicked);
    playedLevel = std::max(lastPlayedLevel, 0);
    StopRoutine(_animation);
    if (!HasPins()) {
        // Without pins there is nothing to walk; the player can still go on.
        if (shopButton) ButtonEffects::PopIn(shopButton->GetGameObject(), 0.2f);
        if (continueButton) ButtonEffects::PopIn(continueButton->GetGameObject(), 0.2f);
        return;
    }
    BuildPage();
    _animation = StartRoutine(AnimateToNextLevel());
}

void MapView::BuildPage() {
    const int n = static_cast<int>(trailPoints.size());
    const int level = playedLevel;
    levelRangeFactor = level / n;
    minLevel = n * levelRangeFactor;
    maxLevel = kernel::SaturatingInt::Add(n, minLevel);
    // In 64 bits: the page of a level position near the top of int reaches past it.
    for (int k = 0; k < n; ++k) {
        const std::int64_t i = static_cast<std::int64_t>(minLevel) + k;
        PinTrail& trail = trailPoints[static_cast<std::size_t>(k)];
        SetHighlightState(trail, false, false);
        LevelPinView* pin = trail.pinView.Get();
        IEconomy* economy = ScreenServices::Current().Economy;
        if (pin) {
            pin->SetPinText(std::to_string(i + 1));
            pin->SetLootBoxLevel(economy && economy->HasLootBox(kernel::SaturatingInt::Add(minLevel, k + 1)),
                                 i < level);
        }
        const bool passed = k < level % n;
        for (auto& dot : trail.indicators) {
            if (dot) dot->SetState(passed);
            if (pin) pin->SetState(passed);
        }
    }
    if (mapScrollRect)
        mapScrollRect->SetVerticalNormalizedPosition(trailPoints[static_cast<std::size_t>(level % n)].scroll);

    PinTrail* previous = nullptr;
    if (levelRangeFactor == 0) {
        // No level won yet: there is no previous pin.
        if (level > 0) previous = &trailPoints[static_cast<std::size_t>(level - 1)];
    } else {
        PinTrail& loopBack = loopBackPinTrail;
        IEconomy* economy = ScreenServices::Current().Economy;
        if (LevelPinView* pin = loopBack.pinView.Get()) {
            pin->GetGameObject().SetActive(true);
            pin->SetPinText(std::to_string(minLevel));
            pin->SetLootBoxLevel(economy && economy->HasLootBox(minLevel), minLevel < level);
            pin->SetState(true);
        }
        for (auto& dot : loopBack.indicators) {
            if (!dot) continue;
            dot->GetGameObject().SetActive(true);
            dot->SetState(true);
        }
        previous = level % n == 0 ? &loopBack : &trailPoints[static_cast<std::size_t>(level % n - 1)];
    }
    if (previous) SetHighlightState(*previous, true, false);
}

engine::Routine MapView::AnimateToNextLevel() {
    engine::Log::Info("Animate map for next level");
    SetShown(continueButton, false);
    SetShown(shopButton, false);
    co_await engine::SecondsRealtime(0.5);
    const int n = static_cast<int>(trailPoints.size());
    PinTrail& next = trailPoints[static_cast<std::size_t>(playedLevel % n)];
    if (levelRangeFactor > 0 && playedLevel % n == 0) SetHighlightState(loopBackPinTrail, false, false);
    const double delay = next.indicators.empty() ? 0.0 : 1.0 / static_cast<double>(next.indicators.size());
    for (auto& dot : next.indicators) {
        if (dot) dot->SetState(true);
        co_await engine::SecondsRealtime(delay);
    }
    SetHighlightState(next, true, true);
    if (shopButton) ButtonEffects::PopIn(shopButton->GetGameObject(), 0.2f);
    if (continueButton) ButtonEffects::PopIn(continueButton->GetGameObject(), 0.2f);
}

void MapView::SetHighlightState(PinTrail& pinTrail, bool highlighted, bool animated) {
    if (!pinTrail.highlight) return;
    engine::GameObject& ring = *pinTrail.highlight;
    engine::Transform& scaled = ring.GetTransform();
    // Nothing here stops a ring animation already running: a ring shown at full size while it
    // shrinks goes on shrinking from there.
    if (highlighted) {
        ring.SetActive(true);
        if (!animated || engine::Tweens::IsTweening(&scaled)) {
            scaled.SetLocalScale({1, 1, 1});
            return;
        }
        engine::Tweens::Scale(scaled, 1.0f, 0.25f).SetEase(engine::Ease::OutBack).OnComplete([&scaled] {
            engine::Tweens::Scale(scaled, 1.2f, 0.5f)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
        });
        return;
    }
    engine::Ref<engine::GameObject> hidden(&ring);
    engine::Tweens::Scale(scaled, 0.0f, 0.25f).SetEase(engine::Ease::InBack).OnComplete([hidden] {
        SetShown(hidden, false);
    });
}

}  // namespace game
