#include "game/combat/BonusModeBase.h"

#include "engine/core/Fields.h"
#include "game/combat/ICombatFlow.h"

namespace game {

void BonusModeBase::Serialize(engine::Fields& fields) {
    fields.Field("victoryStopDuration", victoryStopDuration);
}

void BonusModeBase::OnEnable() {
    if (auto* selected = CombatFlow::Current().WeaponSelected())
        _weaponSelected = selected->Subscribe([this](StationaryWeaponType type) { OnWeaponSelected(type); });
    shownCars = ShownCarsList::Parse(CombatFlow::Current().PlayerText(HistoryKey()));
}

void BonusModeBase::OnDisable() {
    if (auto* selected = CombatFlow::Current().WeaponSelected()) selected->Unsubscribe(_weaponSelected);
    _weaponSelected = {};
}

void BonusModeBase::Initialize(const StationaryWeaponSettings& settings, CompletionAction completion) {
    weaponSettings = settings;
    onCompleted = std::move(completion);
}

void BonusModeBase::CountKill(const engine::Component& car) {
    if (!IsEnemyCar(car)) return;
    ++killCount;
    CombatFlow::Current().AddGroundKill();
    if (killCount < enemyCount || finished) return;
    finished = true;
    StopGun();
    SaveHistory();
    StopPlayer([this] { Complete(); });
}

void BonusModeBase::FinishLevel() {
    if (finished) return;
    finished = true;
    SaveHistory();
    StopGun();
    Complete();
    OnFinishedAtRoadEnd();
}

void BonusModeBase::SaveHistory() {
    CombatFlow::Current().SetPlayerText(HistoryKey(), shownCars.ToJson());
}

void BonusModeBase::Complete() {
    if (_completed) return;
    _completed = true;
    if (onCompleted) onCompleted(true);
}

}  // namespace game
