#include "game/integrations/fanfaro/FanfaroCrossPromoSource.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/Settings.h"
#include "game/integrations/download/FileUtilities.h"
#include "game/integrations/fanfaro/Fanfaro.h"
#include "game/integrations/fanfaro/FanfaroHelpers.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpSettings.h"

namespace game {
namespace {

template <typename Record>
std::vector<std::string> Tokens(const std::vector<Record>& records) {
    std::vector<std::string> tokens;
    for (const auto& record : records) tokens.push_back(record.Token);
    return tokens;
}

std::vector<std::string> Names(const std::vector<PromoImages>& images) {
    std::vector<std::string> names;
    for (const auto& image : images) names.push_back(image.Name);
    return names;
}

}  // namespace

std::optional<std::vector<PromotedGame>> FanfaroCrossPromoSource::GetCrossPromo() {
    Fanfaro* fanfaro = Fanfaro::Instance();
    if (!fanfaro) return std::nullopt;
    const CrossPromo promo = fanfaro->GetCrossPromo();
    if (!promo.Games) return std::nullopt;
    // Every game stays, in its place: the panels draw a game by its position in the list.
    std::vector<PromotedGame> games;
    for (const OtherGame& game : *promo.Games)
        games.push_back({Tokens(game.iOSTokens), Tokens(game.AndroidTokens), Names(game.LargeImages),
                         Names(game.SmallImages)});
    return games;
}

std::shared_ptr<engine::ui::Sprite> FanfaroCrossPromoSource::GetCacheSprite(const std::string& imageName) {
    // The names come from the remote list; Fanfaro never fetched one that leaves the folder.
    if (!FileUtilities::IsSafeRelativePath(imageName)) {
        engine::Log::Warning("Cross-promotion image name refused: \"" + imageName + "\"");
        return nullptr;
    }
    return FileUtilities::GetCacheSprite(std::string(FanfaroHelpers::FolderCrossPromo) + "/" + imageName,
                                         INITIAL_TEXTURE_SIZE, INITIAL_TEXTURE_SIZE);
}

std::string FanfaroCrossPromoSource::TrackerLinkAddress() const {
    std::string address = engine::Engine::Current().GetSettings().GetString(TRACKER_URL_SETTING);
    // The panels append "/" and the token themselves.
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

void FanfaroCrossPromoSource::SendWebRequest(const std::string& url) {
    // Nothing waits for the answer; the request ends on its own within the HTTP time limit.
    platform::HttpClient::Get(url, platform::HttpSettings::From(engine::Engine::Current().GetSettings()));
}

}  // namespace game
