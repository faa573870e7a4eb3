#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {
class Sprite;
}

namespace game {

// One promoted game as the cross-promotion panels read it.
struct PromotedGame {
    std::vector<std::string> iOSTokens;
    // The attribution tracker tokens; each panel uses its own position.
    std::vector<std::string> AndroidTokens;
    // Image file names in the "CrossPromo" folder of the app's storage.
    std::vector<std::string> LargeImages;
    std::vector<std::string> SmallImages;
};

// The cross-promotion configuration, its images and the attribution service's tracker, as
// the panels reach them. The integrations implement it over the cross-promotion module; the
// flow installs it for the game scene.
class ICrossPromoSource {
public:
    virtual ~ICrossPromoSource() = default;

    // The promoted games in configured order; none while the configuration has no game list.
    virtual std::optional<std::vector<PromotedGame>> GetCrossPromo() = 0;
    // The picture of an image file of the "CrossPromo" folder; none for a name that is not a
    // plain relative path inside it, or a file that is missing or cannot be decoded.
    virtual std::shared_ptr<engine::ui::Sprite> GetCacheSprite(const std::string& imageName) = 0;
    // The tracker link's address, to which "/" and the token are appended.
    virtual std::string TrackerLinkAddress() const = 0;
    // A GET whose answer and errors are ignored.
    virtual void SendWebRequest(const std::string& url) = 0;
};

}  // namespace game
