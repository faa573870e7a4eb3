#include <algorithm>
#include <cctype>

#include "engine/animation/Tweens.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "game/ui/screens/Placement.h"
#include "game/ui/screens/RankItem.h"
#include "game/ui/screens/RankUpViewModel.h"
#include "game/ui/screens/ScreenServices.h"
#include "game/ui/screens/Shown.h"
#include "game/ui/screens/UpperCase.h"
#include "game/ui/zeltmark/GameUIModule.h"

namespace game {

void RankView::SetRank(const RankItem& rank) {
    if (_icon) _icon->Sprite = rank.thumbnail;
    if (_text) _text->SetText(UpperCase(rank.itemName));
}

void RankView::Serialize(engine::Fields& fields) {
    fields.Field("_icon", _icon);
    fields.Field("_text", _text);
}

RankUpModel::RankUpModel() {
    if (GameUIModule* module = GameUIModule::Instance()) _viewModel = module->Get<RankUpViewModel>();
}

void RankUpModel::Close() {
    if (_viewModel) _viewModel->Close(CloseAction);
}

void RankUpView::Serialize(engine::Fields& fields) {
    AnimatedView::Serialize(fields);
    fields.Field("_closeButton", _closeButton);
    fields.Field("_oldRankContainer", _oldRankContainer);
    fields.Field("_newRankContainer", _newRankContainer);
}

void RankUpViewModel::Bind() {
    RankUpView& v = GetView();
    if (v._oldRankContainer) _oldRankPosition = PlacedAt(v._oldRankContainer->GetTransform());
    if (v._newRankContainer) _newRankPosition = PlacedAt(v._newRankContainer->GetTransform());
    RankUpModel& model = *Model();
    if (v._closeButton) _bindings.OnClick(*v._closeButton, [&model] { model.Close(); });
    SetShown(v._closeButton, false);
    const ScreenServices& services = ScreenServices::Current();
    const RankItem* previous = nullptr;
    const RankItem* next = nullptr;
    if (services.Economy && services.Player)
        services.Economy->TryGetRankProgress(services.Player->LastPlayedLevel(), previous, next);
    if (previous && next) {
        engine::Log::Info(previous->itemName + " to " + next->itemName,
                          {.Name = GetGameObject().Name(), .Object = this});
        if (v._oldRankContainer) v._oldRankContainer->SetRank(*previous);
        if (v._newRankContainer) v._newRankContainer->SetRank(*next);
    }
    _slide = StartRoutine(Slide());
}

engine::Routine RankUpViewModel::Slide() {
    co_await engine::SecondsRealtime(0.5);
    RankUpView& v = GetView();
    auto slideTo = [](engine::Transform& badge, float x) {
        return MoveTo(badge, {x, PlacedAt(badge).y}, 0.5f);
    };
    if (v._oldRankContainer) slideTo(v._oldRankContainer->GetTransform(), -1500).SetUnscaled();
    if (v._newRankContainer) {
        engine::Ref<engine::ui::Button> close = v._closeButton;
        slideTo(v._newRankContainer->GetTransform(), 0).SetUnscaled().OnComplete([close] {
            SetShown(close, true);
        });
    } else {
        SetShown(v._closeButton, true);
    }
}

void RankUpViewModel::Unbind() {
    RankUpView& v = GetView();
    _bindings.Clear();
    // The slides go first, or they would carry on from the restored positions.
    if (_slide != engine::RoutineHandle{}) StopRoutine(_slide);
    _slide = {};
    if (v._oldRankContainer) {
        engine::Tweens::Kill(&v._oldRankContainer->GetTransform());
        PlaceAt(v._oldRankContainer->GetTransform(), _oldRankPosition);
    }
    if (v._newRankContainer) {
        engine::Tweens::Kill(&v._newRankContainer->GetTransform());
        PlaceAt(v._newRankContainer->GetTransform(), _newRankPosition);
    }
}

}  // namespace game
