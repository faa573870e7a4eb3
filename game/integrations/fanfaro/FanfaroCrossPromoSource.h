#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/screens/ICrossPromoSource.h"

namespace game {

// The cross-promotion panels' source in the game: Fanfaro's promoted games, their images in
// the persistent "CrossPromo" folder (seeded and downloaded by Fanfaro), and the attribution
// tracker at the setting "game.crossPromoTrackerUrl". A missing image reads as no picture, which
// the panels take as nothing to show yet and look again a second later. Main thread.
class FanfaroCrossPromoSource final : public ICrossPromoSource {
public:
    static constexpr const char* TRACKER_URL_SETTING = "game.crossPromoTrackerUrl";
    // The size the texture is made at before the decoder gives it the image's own.
    static constexpr int INITIAL_TEXTURE_SIZE = 4;

    std::optional<std::vector<PromotedGame>> GetCrossPromo() override;
    std::shared_ptr<engine::ui::Sprite> GetCacheSprite(const std::string& imageName) override;
    std::string TrackerLinkAddress() const override;
    void SendWebRequest(const std::string& url) override;
};

}  // namespace game
