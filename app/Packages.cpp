#include "app/Packages.h"

#include "ads/applovin/RegisterApplovin.h"
#include "ads/glimmon/RegisterGlimmon.h"
#include "consent/DataUsageConsentManager.h"
#include "engine/animation/RegisterAnimation.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/camera/RegisterCamera.h"
#include "engine/core/Registry.h"
#include "engine/debug/RegisterDebug.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/render/RegisterRender.h"
#include "engine/ui/RegisterUi.h"
#include "game/combat/RegisterCombat.h"
#include "game/flow/RegisterFlow.h"
#include "game/integrations/tallyon/RegisterTallyon.h"
#include "haptics/RegisterHaptics.h"
#include "kernel/toolkit/DateTimeUtility.h"
#include "kernel/toolkit/KernelRegistration.h"
#include "localization/RegisterLocalization.h"

namespace app {

void RegisterPackages(engine::Registry& registry) {
    // Lowest first: the engine's packages, then the system's.
    engine::RegisterAudio(registry);
    engine::RegisterCamera(registry);
    engine::RegisterDebug(registry);
    engine::RegisterPhysics(registry);
    engine::RegisterAnimation(registry);
    engine::ui::RegisterUi(registry);
    engine::render::RegisterRender(registry);
    kernel::RegisterKernel(registry);
    kernel::RegisterNetworkTime(registry);
    localization::RegisterLocalization(registry);
    consent::RegisterConsent(registry);
    haptics::RegisterHaptics(registry);
    game::RegisterCombat(registry);
    ads::RegisterGlimmon(registry);
    ads::RegisterApplovin(registry);
    game::RegisterTallyon(registry);
    // The start-up sequence of the first scene starts the packages above in its own order.
    game::RegisterFlow(registry);
}

}  // namespace app
